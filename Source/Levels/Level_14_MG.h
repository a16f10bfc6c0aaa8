#pragma once
// The notes on the pipes of "Back_14_MG.xml": six notes ("A_Nota_01".."06", pick meshes
// "T_Nota_01".."06") slide up and down six pipes and settle on one of five heights. The
// lever plays the melody: each pipe sounds at its note's height, then each note shows green
// (right), orange (one height off) or red. The melody with every note right solves it.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_14_MG : public CBaseLevel {
 public:
  static constexpr int kNotes = 6;
  static constexpr int kHeights = 5;
  static constexpr float kHeightStep = 58.0f;

  struct SNote {
    qvrgame::CStaticObject3D* mModel = nullptr;  // not owned, like the rest
    qvrgame::CStaticObject3D* mShadow = nullptr;
    qvrgame::CStaticObject3D* mRed = nullptr;
    qvrgame::CStaticObject3D* mOrange = nullptr;
    qvrgame::CStaticObject3D* mGreen = nullptr;
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;
    qvrgame::CStaticObject3D* mEffect = nullptr;
    qvrgame::CStaticObject3D* mWave = nullptr;
    float mZ = 0.0f;  // where it was last put (the model's Z when it was bound)
    float mSolution = 0.0f;
    int mMovable = 1, mSettling = 0;
    float mSettleStart = 0.0f, mSettleTarget = 0.0f, mSettleProgress = 0.0f;
  };

  explicit CLevel_14_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_14_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;

  // Read access for tests.
  const SNote& Note(int k) const { return mNotes[k]; }
  float Height(int level) const { return mHeights[level - 1]; }  // level 1..5
  // The height (1..5) whose band holds z: each level +-29, level 1 above, level 5 below;
  // halfway between two, the upper one.
  int HeightAt(float z) const;
  int IsActive() const { return mActive; }
  int LeverPlaying() const { return mLeverPlaying; }
  int IsBlocked() const { return mBlocked; }
  int SkipSlide() const { return mSkipSlide; }
  int SkipAfterMelody() const { return mSkipAfterMelody; }
  float MelodyTimer() const { return mTimer; }
  int DraggedNote() const { return mDragging ? mDragged : -1; }

 private:
  void StartScene();
  void MoveNote(SNote& note, float z);
  void StartSkipSlide();
  void UpdateSkipSlide(float dt);
  void UpdateNotes(float dt, qvrgame::CMouseCursor* cursor);
  void UpdateMelody(float dt);
  void PlayPipe(int k);
  void ShowColour(int k);

  SNote mNotes[kNotes];
  float mHeights[kHeights] = {};
  int mActive = 0;
  int mSkipSlide = 0, mSkipAfterMelody = 0;
  int mDragging = 0, mDragged = -1;
  int mSettlingNow = 0;
  qvrmath::Vec3<float> mGrab{}, mGrabOffset{};
  int mLeverPlaying = 0, mBlocked = 0;
  float mTimer = 0.0f;
  bool mOnce[9] = {};  // the melody's timed steps: six pipes, three colour shows
};
