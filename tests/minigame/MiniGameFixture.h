#pragma once
// A game folder with the mini-game frame's window model and button layout, a recording
// tip box installed as the mini-game tip box, and a mini-game that records what its hosts
// do to it.
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/StaticObject3D.h"
#include "Levels/SceneServices.h"
#include "MiniGame/BaseMiniGame.h"

namespace minigametest {

// The window model: one quad over the screen, no picture.
inline const char* kWindowModel =
    "<Models><Model Name=\"Alpha_ekran\"><SubMesh Vertices=\"4\" Indices=\"6\">"
    "<Positions>-640 0 480  640 0 480  640 0 -480  -640 0 -480</Positions>"
    "<Indices>0 1 2  0 2 3</Indices></SubMesh></Model></Models>";

inline const char* kButtons =
    "<Form Name=\"MGButtons\">"
    "<Button Name=\"BClose\" X=\"580\" Z=\"-420\" Width=\"60\" Height=\"60\" Fill=\"FF402828\"/>"
    "<Button Name=\"BSkip\" X=\"480\" Z=\"-420\" Width=\"60\" Height=\"60\" Fill=\"FF283040\"/>"
    "<Button Name=\"BHint\" X=\"-580\" Z=\"-420\" Width=\"60\" Height=\"60\" Fill=\"FF283828\"/>"
    "</Form>";

struct SShownTip {
  std::wstring key;
  qvrmath::Vec3<float> position;
  std::vector<float> args;
};

class CFakeTipBox : public CHintMenu {
 public:
  void CloseHint(int atOnce, float fade) override { mCloses.push_back({atOnce, fade}); }
  bool IsCheckBoxChecked() override { return mChecked; }
  void Render() override { ++mRenders; }
  int SetHint(const std::wstring& key) override {
    mKey = key;
    return 1;
  }
  int ShowHint(const qvrmath::Vec3<float>& p, int a, int b, int c, float d, float fade, int e, int f) override {
    mShown.push_back({mKey, p, {float(a), float(b), float(c), d, fade, float(e), float(f)}});
    return 1;
  }
  int Update(float, qvrgame::CMouseCursor*) override {
    ++mUpdates;
    return mAnswer;
  }
  bool mChecked = false;
  int mAnswer = 0;
  int mRenders = 0, mUpdates = 0;
  std::wstring mKey;
  std::vector<SShownTip> mShown;
  std::vector<std::pair<int, float>> mCloses;
};

// A mini-game as a concrete one is written: its Update runs the frame.
class CProbeGame : public CBaseMiniGame {
 public:
  CProbeGame(qvrgame::CGameCore* core, const wchar_t* name, int fullScreen = 1) : CBaseMiniGame(core) {
    SetName(name);
    mFull = fullScreen;
  }
  long Update(float dt, qvrgame::CMouseCursor* cursor) override {
    ++mUpdates;
    return UpdateFrame(dt, cursor);
  }
  using CBaseMiniGame::Load;
  int Load(unsigned long flags) override {
    ++mLoads;
    return CBaseMiniGame::Load(flags);
  }
  int UnLoad(unsigned long flags) override {
    mUnloads.push_back(static_cast<int>(flags));
    return 1;
  }
  long SpareHook() override { return ++mStarts, 0; }
  int IsFullScreen() override { return mFull; }
  int IsCompleted() override { return mWon; }
  int StopsAmbientSounds() override { return mQuiet; }
  // Finished as a host sees it: the closing fade run to its end.
  void FinishNow() {
    Finish();
    for (int i = 0; i < 200 && !IsFinished(); ++i) UpdateFrame(0.05f, nullptr);
  }
  int mFull = 1, mWon = 0, mQuiet = 0;
  int mUpdates = 0, mLoads = 0, mStarts = 0;
  std::vector<int> mUnloads;
};

class MiniGameFixture : public scenetest::SceneFixture {
 protected:
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    Write("minigame_window.QVRM", kWindowModel);
    Write("Data/MiniGame/MGButtons_v_01.xml", kButtons);
    gHintMenuMiniGame = &mTip;
  }
  void TearDown() override {
    gHintMenuMiniGame = nullptr;
    scenetest::SceneFixture::TearDown();
  }
  // Left button down, then up, each read by the input system as a frame reads it.
  void Press() {
    mCore->GetInput()->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    mCore->GetInput()->Update();
  }
  void Release() {
    mCore->GetInput()->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    mCore->GetInput()->Update();
  }

  CFakeTipBox mTip;
};

}  // namespace minigametest
