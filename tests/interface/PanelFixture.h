#pragma once
// The game panel as the game's start makes it from the sample (GamePanel.xml, its models
// and its item window), driven directly: a recording episode stands for the running one,
// the pointer is put where a test wants it, and the left and right buttons go through
// the input system as the window's messages would, one frame of input at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSetting.h"
#include "Device/RenderDevice.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/MouseCursor.h"
#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Windows/Windows.h"
#include "Profiles/UserInfo.h"
#include "support/GameHarness.h"

namespace paneltest {

constexpr float kDt = 1.0f / 60.0f;

class CPanelEpisod : public CBaseEpisod {
 public:
  int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
    mRuns.push_back(name);
    return mAccept;
  }
  int RunCurrentBackAction(const std::wstring& name, int, const SActionCommand*, int) override {
    mBackRuns.push_back(name);
    return 1;
  }
  void OnPanelItemCleared(const std::wstring& name) override { mCleared.push_back(name); }
  bool RequestEscMenu() override {
    mRuns.push_back(L"RequestEscMenu");
    return true;
  }
  void OpenSimpleObject(const std::wstring& c, const std::wstring& n, const std::wstring&, const std::wstring&,
                        int) override {
    mOpened.push_back(c + L"/" + n);
  }
  int GetMode() override { return mModeShown; }
  void BuildHogList(std::vector<SHogSlotEntry>& entries, const std::wstring& name) override {
    if (name == mHogName) entries = mHogItems;
  }
  bool IsTrianglePickableAnywhere(const std::wstring& name) override { return name != mNotPickable; }
  int ShowHint() override {
    mRuns.push_back(L"ShowHint");
    return mHintResult;
  }
  void OpenDnevnik() override { mRuns.push_back(L"OpenDnevnik"); }
  void OpenMap() override { mRuns.push_back(L"OpenMap"); }
  bool IsPanelWaitActive() override { return false; }
  int GetBackEventCode() override { return mBackEventCode; }

  int mAccept = 1;
  int mModeShown = kEpisodPlay;
  int mHintResult = 0;
  int mBackEventCode = 0;  // 3: the scene holds the panel's buttons
  std::wstring mHogName = L"room", mNotPickable;
  std::vector<SHogSlotEntry> mHogItems;
  std::vector<std::wstring> mRuns, mBackRuns, mCleared, mOpened;
};

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mGame.Start()) << mGame.Log();
    ASSERT_NE(gGamePanel, nullptr) << mGame.Log();
    mPanel = gGamePanel;
    EXPECT_EQ(gScenePanel, static_cast<IScenePanel*>(mPanel)) << "the panel is the scenes' panel too";
    mErrors = mGame.ErrorEntries();
    gCurrentUser = SUserInfo();
    mPanel->SetEpisod(&mEpisod);
    mPanel->Reset();
  }
  void TearDown() override {
    if (gGamePanel) gGamePanel->SetEpisod(nullptr);
    mGame.Finish();
  }

  // A push item of the logic's table made for the test (the sample's mesh of the oil can).
  void AddLogicItem(const std::wstring& name, int count = 1) {
    SPredmetInfo info = gLogic->GetPushPredmets().at(L"oil_can");
    info.mTextPanel = L"text_" + name;
    info.mCount = count;
    gLogic->PushPredmetForTesting(name) = info;
  }
  static std::wstring Name(int i) { return L"item" + std::to_wstring(i); }

  // The pointer at a point of the interface's 3D space (x right, z up).
  void PointAt(float x, float z) { gMouseCursor->SetPosition3D({x, 0.0f, z}); }
  // One frame of input: the messages, then the input system's frame.
  void Input(std::initializer_list<UINT> messages) {
    for (UINT m : messages) gInputSystem->InputWindowProc(nullptr, m, 0, 0);
    gInputSystem->Update();
  }
  void Frame(std::initializer_list<UINT> messages = {}, float dt = kDt) {
    Input(messages);
    mPanel->Update(dt, gMouseCursor);
  }
  // A left click: pressed in one frame, released in the next.
  void Click() {
    Frame({WM_LBUTTONDOWN});
    Frame({WM_LBUTTONUP});
  }
  void RightClick() {
    Frame({WM_RBUTTONDOWN});
    Frame({WM_RBUTTONUP});
  }
  // Both passes of the panel, as a level draws them: the device's record of the frame.
  const platform::CDrawBatcher& DrawFrame() {
    qvrcore::CRenderSystem& render = *gRenderSystem;
    render.Clear();
    render.Begin();
    mPanel->Render();
    mPanel->RenderOverlay();
    render.End();
    return static_cast<platform::CHeadlessDevice*>(render.GetDevice())->LastFrame();
  }
  int Count(const std::string& text) const {
    const std::string log = mGame.Log();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

  CGameHarness mGame;
  CGamePanel* mPanel = nullptr;
  CPanelEpisod mEpisod;
  int mErrors = 0;
};

}  // namespace paneltest
