#pragma once
// A close-up region over a plain parent scene, on the scene test models: the region's
// window form with its close button, and a game panel that lends particle systems and
// records what the region asks of it.
#include <cmath>
#include <numbers>
#include <set>

#include "../scene/SceneFixture.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/ParticleSystem.h"
#include "Levels/BaseRegion.h"
#include "Levels/LogicServices.h"

namespace regiontest {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// A particle system that counts its updates and draws.
class CCountingParticles : public qvrgame::CParticleSystem {
 public:
  using qvrgame::CParticleSystem::CParticleSystem;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override {
    ++mUpdates;
    return qvrgame::CParticleSystem::Update(dt, cursor);
  }
  long Render() override {
    ++mRenders;
    return 0;
  }
  int mUpdates = 0, mRenders = 0;
};

class CRegionPanel : public IScenePanel {
 public:
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  qvrgame::CParticleSystem* GetRegionParticleSystem() override { return mSecond; }
  qvrgame::CParticleSystem* GetRegionParticleSystem2() override { return mGlints; }
  bool HasCursorPredmet() override { return mHolding; }
  void DropCursorPredmet(int mode) override {
    mDrops.push_back(mode);
    mHolding = false;
  }
  bool IsMouseOverPanel(qvrgame::CMouseCursor*, int) override { return mOverPanel; }
  void StopHintEffects() override { ++mHintStops; }
  int RenderHintEffects(qvrmath::Mat4<float> m) override {
    mHintMatrices.push_back(m);
    return mHintActive;
  }
  qvrgame::CParticleSystem* mSecond = nullptr;
  qvrgame::CParticleSystem* mGlints = nullptr;
  bool mHolding = false, mOverPanel = false;
  int mHintStops = 0, mHintActive = 0;
  std::vector<int> mDrops;
  std::vector<qvrmath::Mat4<float>> mHintMatrices;
};

class CTipBox : public CHintMenu {
 public:
  void CloseHint(int atOnce, float) override { mCloses.push_back(atOnce); }
  std::wstring GetCurrentHintName() override { return mName; }
  int Update(float, qvrgame::CMouseCursor*) override { return 0; }  // the tip stays shown
  std::wstring mName;
  std::vector<int> mCloses;
};

// A region that records the actions it runs without holding them.
class CTestRegion : public CBaseRegion {
 public:
  using CBaseRegion::CBaseRegion;
  int OnAction(const std::wstring& name, int mode) override {
    mActions.push_back(name);
    return 1;
  }
  std::vector<std::wstring> mActions;
  using CBaseRegion::mAlphaFades;
  using CBaseRegion::mDimState;
  using CBaseRegion::mHintShown;
};

class RegionFixture : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    WriteScene("Data/Level/Back_p.xml", "<Object NameModel=\"Back\"/>");
    // Entries 0 A (find "a"), 1 B (push "b"), 2 C.
    WriteScene("Data/Regions/Back_p_reg_1.xml",
               "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>"
               "<Object NameModel=\"C\" TriangleModel=\"TC\"/>",
               "<Info><find><Object Name=\"a\" ind=\"0\"/></find><push><Object Name=\"b\" ind=\"1\"/></push></Info>");
    ASSERT_NO_FATAL_FAILURE(LoadRegionForm(mForm));
    mParent = std::make_unique<CBaseBack>(mCore.get());
    mParent->SetName(L"Back_p.xml");
    ASSERT_EQ(mParent->LoadBack(L"Data/Level/Back_p.xml"), 1);
    mRegion = std::make_unique<CTestRegion>(mCore.get());
    mRegion->SetName(L"Back_p_reg_1.xml");
    ASSERT_EQ(mRegion->LoadBack(L"Data/Regions/Back_p_reg_1.xml"), 1) << Log();
    ASSERT_EQ(mRegion->Load(1), 1);
    mPanel.mGlints = &mGlints;
    mPanel.mSecond = &mSecond;
    ASSERT_GE(mGlints.Init(16), 0);
    ASSERT_GE(mSecond.Init(16), 0);
    gScenePanel = &mPanel;
    // The progress store lists the region with a task left, so it is not done at once.
    gCurrentUser.mGameProgress.mBackTasks[L"Back_p.xml"].mChildTasksLeft[L"Back_p_reg_1.xml"] = 1;
  }
  int& TasksLeft() { return gCurrentUser.mGameProgress.mBackTasks[L"Back_p.xml"].mChildTasksLeft[L"Back_p_reg_1.xml"]; }
  void TearDown() override {
    gScenePanel = nullptr;
    gHintMenuPanel = nullptr;
    gRegionForm = nullptr;
    mRegion.reset();
    mParent.reset();
    mForm.reset();
    scenetest::SceneFixture::TearDown();
  }

  // Attached and started with the cursor at a scene point; `frames` updates of dt.
  void Open(float x = -300.0f, float z = -200.0f) {
    ASSERT_EQ(mRegion->AttachToEpisode(&mEpisod, mParent.get()), 1) << Log();
    mRegion->StartBack(0);
    PointAt(x, z);
  }
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) mLast = mRegion->Update(dt, &mCursor);
  }
  // Opened and fully open.
  void OpenFully() {
    Open();
    Run(40);
    ASSERT_EQ(mRegion->GetOpenState(), CBaseRegion::kOpen);
  }
  // A click on the close button (at (350, 250) in the window, which is open at (0, 50)):
  // the press and the release each reach one region update. Answers the release's result.
  long ClickClose() {
    PointAt(350.0f, 300.0f);
    qvrcore::CInputSystem* in = mCore->GetInput();
    in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    in->Update();
    const long pressed = mRegion->Update(1.0f / 60.0f, &mCursor);
    in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    in->Update();
    const long released = mRegion->Update(1.0f / 60.0f, &mCursor);
    in->Update();
    EXPECT_EQ(pressed, 0);
    return released;
  }
  // The window's scale and place in the scene matrix.
  float Scale() const { return mRegion->GetSceneMatrix().m[0]; }
  float X() const { return mRegion->GetSceneMatrix().m[12]; }
  float Z() const { return mRegion->GetSceneMatrix().m[14]; }

  std::unique_ptr<qvrgame::CGUIForm> mForm;
  std::unique_ptr<CBaseBack> mParent;
  std::unique_ptr<CTestRegion> mRegion;
  CBaseEpisod mEpisod;
  CRegionPanel mPanel;
  CCountingParticles mGlints, mSecond;
  long mLast = 0;
};

}  // namespace regiontest
