#pragma once
// The coloured chips of "Back_10_MG.xml": sixteen chips in four colours on a 4 x 4 grid of
// places joined to their neighbours, and one extra place beside the grid (joined to the
// last place of the second row). One place is always free; a chip clicked next to it
// slides there. Solved when each colour fills its own column: red, blue, green, yellow
// from the left (the extra place counts as the first column).
//
// The chips are "S_red_01", "S_Blue_01", "S_Green_01", "S_Yelow_01", then the same with 02,
// 03 and 04, with the pick meshes "T_" plus the same name; the scene draws them at its
// "WS_Back" entry.
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_10_MG : public CBaseLevel {
 public:
  static constexpr int kChips = 16;
  static constexpr int kPlaces = 17;
  static constexpr int kExtraPlace = 16;
  static constexpr float kSlideSpeed = 6.0f;  // a slide takes 1/6 s

  enum EState { kWaiting = 0, kSolved = 1, kPlaying = 2 };

  struct SPlace {
    std::vector<int> mEdges;
    std::vector<int> mNeighbours;  // in the order the edges were added
    int mFree = 1;
  };
  struct SEdge {
    int mA = 0, mB = 0;
    qvrmath::Vec3<float> mPointA{}, mPointB{};
  };
  struct SChip {
    qvrgame::CStaticObject3D* mModel = nullptr;       // not owned
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    qvrmath::Vec3<float> mHome{};  // the model's position when bound
    int mPlace = 0;
    int mIndex = 0;
    float mProgress = 0.0f;
    qvrmath::Vec3<float> mStart{}, mEnd{};
    float mGlow = 0.0f;
    int mSliding = 0;
  };

  explicit CLevel_10_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_10_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // The grid's place n (0..15) and the extra place 16.
  static qvrmath::Vec3<float> PlacePosition(int n);

  // Read access for tests.
  int GetState() const { return mState; }
  int IsLocked() const { return mLocked; }
  const SChip& Chip(int k) const { return mChips[k]; }
  const SPlace& Place(int n) const { return mPlaces[n]; }
  // The chip standing on place n, -1 when it is free.
  int ChipOnPlace(int n) const;
  bool AnyChipSlides() const;

 private:
  void StartScene();
  void UpdateBoard(float dt, qvrgame::CMouseCursor* cursor);
  void ClickChip(SChip& chip);
  bool IsSolved() const;
  static void MoveChip(SChip& chip, const qvrmath::Vec3<float>& to);

  std::vector<SPlace> mPlaces;
  std::vector<SEdge> mEdges;
  std::vector<SChip> mChips;
  int mState = kWaiting;
  int mReported = 0;
  int mLocked = 0;
};
