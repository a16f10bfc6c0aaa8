#pragma once
// The four-colour chip board of "Back_38_MG22.xml": a cross of four arms of four fields about
// a centre field carries twelve chips, three of each of four colours. A chip slides along its
// arm, across the empty centre and out along another arm as far as the fields are empty; the
// board is solved when each colour fills the three outer fields of its own arm.
//
// Fields 4g to 4g+3 form arm g (4g next to the centre, 4g+3 the outer end), field 16 is the
// centre; each takes its place from a pick mesh "T_Pole_NN". Chip i has colour i / 3 (red,
// blue, violet, green) and the objects "S_Fis_<Colour>_NN" / "T_Fis_<Colour>_NN", NN = i % 3 + 1.
// A chip is selected and its target chosen on the button's release.
//
// The panel's "a_skip" is not the game's: its scripts run "a_Back_38_MG22_skip2", which
// records the finished id and stops the board.
#include <array>
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_38_MG22 : public CBaseLevel {
 public:
  static constexpr int kFields = 17;
  static constexpr int kCentre = 16;
  static constexpr int kChips = 12;
  static constexpr int kNone = -1;

  struct SBoardField;
  struct SBoardChip {
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    float mProgress = 0.0f;  // of a running move, 0 when still
    // A running move's start; while the chip is the selected one, its own field (it pulses).
    SBoardField* mFrom = nullptr;
    SBoardField* mTo = nullptr;
    int mColour = -1;  // 0 red, 1 blue, 2 violet, 3 green
    float mGlow = 0.0f;
    float mPhase = 0.0f;
  };
  struct SBoardField {
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    qvrmath::Vec3<float> mPosition{0.0f, 0.0f, 0.0f};
    SBoardChip* mChip = nullptr;
    int mMovable = 0;  // a neighbouring field is empty
    float mMarker = 0.0f;
  };

  explicit CLevel_38_MG22(qvrgame::CGameCore* core = nullptr);
  ~CLevel_38_MG22() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // The board's rules, on field indices.
  bool CanMove(int from, int to) const;
  void ComputeMovable();
  int ComputeHomeCount();

  int IsActive() const { return mActive; }
  int HomeCount() const { return mHomeCount; }
  int Selected() const { return mSelected; }
  int Target() const { return mTarget; }
  const SBoardField& Field(int f) const { return mFields[f]; }
  const SBoardChip& Chip(int i) const { return mChips[i]; }
  // The colour of the chip on field f, -1 when it is empty.
  int ColourAt(int f) const { return mFields[f].mChip ? mFields[f].mChip->mColour : -1; }

 private:
  void StartScene();
  void UpdateChip(SBoardChip& chip, float dt);
  // True when the frame's update must end here (a move was started).
  bool UpdateField(int i, float dt, qvrgame::CMouseCursor* cursor);
  int FieldIndex(const SBoardField* field) const;
  bool Empty(int f) const { return mFields[f].mChip == nullptr; }
  // Every field of f's arm from its inner end up to f (with f when `withLast`) is empty.
  bool ArmClearTo(int f, bool withLast) const;

  std::array<SBoardChip, kChips> mChips{};
  std::array<SBoardField, kFields> mFields{};
  qvrgame::CStaticObject3D* mMarker = nullptr;  // "S_Fis_Blue_01", borrowed for the markers
  int mActive = 0;
  int mHomeCount = 0;
  int mSelected = kNone;
  int mTarget = kNone;  // the field of the running move
};
