#pragma once
// The clock of "Back_1_1.xml": two hands, the Angel hand "S_B1_1StrelkaAngel" and the Heart
// hand "S_B1_1StrelkaSerdze" (pick meshes "TM_..."), dragged round the face and snapped to
// the nearest of twelve hour positions when let go. With the story's leave the clock is
// solved when the Angel hand rests at +pi/3 and the Heart hand at -pi/3 (the hands' own
// angle: 0 points up, positive turns anticlockwise); it then runs
// "a_final_clock_minigame_b1_1". A hand the story has placed casts a shadow on the face.
#include <string>

#include "Levels/BaseLevel.h"
#include "MiniGame/StickySpinObj.h"

class CLevel_1_1 : public CBaseLevel {
 public:
  static constexpr int kHours = 12;

  class CClockArrow : public CStickySpinObj {
   public:
    CClockArrow() : CStickySpinObj(nullptr) {}
    void Reset() override;
    void Update(float dt, qvrgame::CMouseCursor* cursor) override;
    // Snap finished, not held, and resting exactly on its winning angle.
    bool IsAtTarget();
    // Turns the hand from where it stands to the angle a, as a snap does.
    void SnapToAnimated(float a);
    void RenderPlacedShadow();
    float GetTarget() const { return mTarget; }
    qvrgame::CStaticObject3D* GetModel() const { return mModel; }
    qvrgame::CTriangleObject3D* GetPick() const { return mPickMesh; }

    CLevel_1_1* mOwner = nullptr;
    float mTarget = 0.0f;
  };

  explicit CLevel_1_1(qvrgame::CGameCore* core = nullptr);
  ~CLevel_1_1() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int IsAngelPlaced() const { return mAngelPlaced; }
  int IsHeartPlaced() const { return mHeartPlaced; }
  CClockArrow& Angel() { return mAngel; }
  CClockArrow& Heart() { return mHeart; }

  // The story allows the clock to be solved; the hands read it.
  static inline int gClockCanWin = 0;

 private:
  void StartScene();
  void BindHand(CClockArrow& hand, const wchar_t* model, const wchar_t* pick, float target);

  int mActive = 0;
  int mAngelPlaced = 0;
  int mHeartPlaced = 0;
  CClockArrow mAngel;
  CClockArrow mHeart;
};
