#pragma once
// Scene fixture for the wait queue, the camera zoom and the scene's start: a panel that
// lends overlay models and answers for its item window, a tip box and an episode that
// record what they are asked, and a scene whose inner lists the tests can reach.
#include "../scene2/Scene2Fixture.h"
#include "qvrgame/StaticObject3D.h"

namespace scene3test {

class CWaitPanel : public scene2test::CFakePanel {
 public:
  explicit CWaitPanel(qvrgame::CGameCore* core) : mDirka(core), mEkran2(core), mEkran3(core), mEkran4(core) {}
  bool ShowPredmetMenu(const std::wstring& name) override {
    mShown.push_back(name);
    return mAcceptPredmet;
  }
  int UpdatePredmetMenu(float, qvrgame::CMouseCursor*) override { return mPredmetAnswer; }
  void RenderPredmetMenu() override { ++mPredmetRenders; }
  qvrgame::CStaticObject3D* GetDirka() override { return &mDirka; }
  qvrgame::CStaticObject3D* GetAlphaEkran2() override { return &mEkran2; }
  qvrgame::CStaticObject3D* GetAlphaEkran3() override { return &mEkran3; }
  qvrgame::CStaticObject3D* GetAlphaEkran4() override { return &mEkran4; }

  qvrgame::CStaticObject3D mDirka, mEkran2, mEkran3, mEkran4;
  bool mAcceptPredmet = true;
  int mPredmetAnswer = 0;
  int mPredmetRenders = 0;
  std::vector<std::wstring> mShown;
};

class CFakeTipBox : public CHintMenu {
 public:
  void CloseHint(int atOnce, float) override { mCloses.push_back(atOnce); }
  bool IsCheckBoxChecked() override { return mChecked; }
  int Update(float, qvrgame::CMouseCursor*) override {
    ++mUpdates;
    return mAnswer;
  }
  void Render() override { ++mRenders; }
  std::vector<int> mCloses;
  bool mChecked = false;
  int mAnswer = 0;
  int mUpdates = 0, mRenders = 0;
};

class CZoomEpisod : public scene2test::CFakeEpisod {
 public:
  void OnCameraItemOpen(const std::wstring& name) override { mCameraOpen.push_back(name); }
  void AddPredmet(const std::wstring& name, const std::wstring& place) override { mAdded.push_back(name + L"@" + place); }
  std::vector<std::wstring> mCameraOpen, mAdded;
};

class CWaitBack : public scene2test::CActionBack {
 public:
  using scene2test::CActionBack::CActionBack;
  using CBaseBack::mDelayedActions;
  using CBaseBack::mTipBox;
  using CBaseBack::mZoomRecords;
  using CBaseBack::mZoomTarget;
};

inline SActionCommand Camera(const std::wstring& kind, const std::wstring& object = L"",
                             const std::wstring& action = L"") {
  SActionCommand c = scene2test::Cmd(4, kTypeCameraMove, kind, 0, object);
  c.par3 = action;
  return c;
}

// An action of plain commands, as the episode files give it.
inline SActionInfo Action(std::vector<SActionCommand> commands) {
  SActionInfo a;
  a.commands = std::move(commands);
  return a;
}

class Scene3Fixture : public scene2test::Scene2Fixture {
 protected:
  void SetUp() override {
    scene2test::Scene2Fixture::SetUp();
    mBack.reset();
    mWait = new CWaitBack(mCore.get());
    mBack.reset(mWait);
    ASSERT_EQ(mBack->LoadBack(L"Data/Level/Back_t.xml"), 1);
    mBack->SetName(L"Back_t.xml");
    mWaitPanel = std::make_unique<CWaitPanel>(mCore.get());
    gScenePanel = mWaitPanel.get();
    mBack->AttachToEpisode(&mZoomEpisod, nullptr);
  }
  void TearDown() override {
    gScenePanel = nullptr;
    mBack.reset();
    mWaitPanel.reset();
    scene2test::Scene2Fixture::TearDown();
  }
  // The scene's counts agree with its queue: one per started wait that raises them.
  void ExpectCounts(int n) {
    EXPECT_EQ(mBack->GetPendingWaits(), n);
    EXPECT_EQ(mBack->GetInputBlocks(), n);
  }
  std::vector<std::wstring> SceneRuns() const {
    std::vector<std::wstring> out;
    for (auto& r : mBack->mHooked) out.push_back(r.first);
    return out;
  }

  CWaitBack* mWait = nullptr;
  std::unique_ptr<CWaitPanel> mWaitPanel;
  CZoomEpisod mZoomEpisod;
};

}  // namespace scene3test
