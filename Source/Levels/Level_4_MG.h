#pragma once
// The magnet game of "Back_4_MG.xml": the player picks up the magnet "A_Magnit" (pick mesh
// "T_Magnit") and moves it over the scene; the small metal things it passes over jump onto
// it and ride along. When the coin has stuck to it, "b4_kluch_finding" runs once. A left
// press takes the magnet; only a right press puts it down, and only once the game was
// started by "b4_mg1_start". Records no finished id.
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_4_MG : public CBaseLevel {
 public:
  enum EState { kWaiting = 0, kStarted = 1, kSkipFlight = 2, kCoinTaken = 3 };

  struct SThing {
    qvrgame::CStaticObject3D* mModel = nullptr;   // not owned
    qvrgame::CStaticObject3D* mShadow = nullptr;  // may be empty
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;
    int mDrawn = 0;  // drawn by the scene's hook (once stuck; for the magnet: active)
    qvrmath::Vec3<float> mStick{};
    float mStickProgress = 0.0f;
    int mAnimating = 0, mStuck = 0;
  };

  explicit CLevel_4_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_4_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mMagnet.mDrawn; }
  int State() const { return mState; }
  int Dragged() const { return mDragged; }
  int LooseLeft() const { return mLoose; }
  const SThing& Magnet() const { return mMagnet; }
  const SThing& Coin() const { return mCoin; }
  const std::vector<SThing>& Things() const { return mThings; }
  // The lowest Z the magnet may take.
  static float LowerLimit();

 private:
  void StartScene();
  SThing Bind(const wchar_t* model, const wchar_t* shadow, const wchar_t* pick);
  void Stick(SThing& thing, const qvrmath::Vec3<float>& at);
  void Follow(SThing& thing, const qvrmath::Vec3<float>& at, float dt);
  void FollowAll(const qvrmath::Vec3<float>& at, float dt);
  void UpdateMagnet(float dt, qvrgame::CMouseCursor* cursor);
  void DrawThing(const SThing& thing);

  SThing mMagnet;
  std::vector<SThing> mThings;
  SThing mCoin;
  int mState = kWaiting;
  qvrmath::Vec3<float> mPosition{};
  qvrmath::Vec3<float> mSkipStart{}, mSkipTarget{};
  float mSkipProgress = 0.0f;
  int mLoose = 0;
  int mReported = 0;
  float mGrabX = 0.0f, mGrabZ = 0.0f;
  int mDragged = 0;
};
