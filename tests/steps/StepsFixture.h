#pragma once
// The real logic manager with a story written by each test: two levels that start as told,
// an episode template read from an episode file, cut-scenes and mini-game frames in the
// registries, a panel with its fade quad and a profile list in a temporary folder, so that
// a save is a file that appears.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneFactory.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "Device/RenderDevice.h"
#include "support/TempGameFixture.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Roliki/BaseRolik.h"

namespace stepstest {

namespace fs = std::filesystem;

class CFadeQuad : public qvrgame::CStaticObject3D {
 public:
  explicit CFadeQuad(qvrgame::CGameCore* core) : CStaticObject3D(core) {}
  void SetAlpha(float alpha) override { mAlpha = alpha; }
  long Render() override { return 0; }
  float mAlpha = -1.0f;
};

class CPanel : public IScenePanel {
 public:
  explicit CPanel(qvrgame::CStaticObject3D* quad) : mQuad(quad) {}
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  qvrgame::CStaticObject3D* GetAlphaEkran() override { return mQuad; }
  qvrgame::CStaticObject3D* mQuad;
};

// A level without a scene file: how the episode attached it, and whether it was entered.
class CStepLevel : public CBaseLevel {
 public:
  explicit CStepLevel(const std::wstring& name) { SetName(name.c_str()); }
  using CBaseLevel::Load;
  int Load(unsigned long) override { return 1; }
  int UnLoad(unsigned long) override { return 1; }
  long Update(float, qvrgame::CMouseCursor*) override { return 0; }
  long Render() override { return 0; }
  long UpdateWhileFadingIn(float) override { return 0; }
  long UpdateWhileFadingOut(float, qvrgame::CMouseCursor*) override { return 0; }
  long RenderBackAndPanel() override { return 0; }
  int AttachToEpisode(CBaseEpisod*, CBaseBack*) override {
    ++mAttached;
    return 1;
  }
  int ReattachToEpisode(CBaseEpisod*, CBaseBack*) override {
    ++mReattached;
    return 1;
  }
  int StartBack(int) override {
    ++mStarted;
    return 1;
  }
  void FinishPendingWork(const std::wstring&) override {}
  void StopSounds() override {}
  void StopAll() override {}
  int RunOwnAction(const std::wstring&, int, const SActionCommand*, int) override { return 1; }
  int mAttached = 0;
  int mReattached = 0;
  int mStarted = 0;
};

class CStepMiniGame : public CBaseMiniGame {
 public:
  CStepMiniGame(qvrgame::CGameCore* core, const std::wstring& name) : CBaseMiniGame(core) { SetName(name.c_str()); }
  using CBaseMiniGame::Load;
  int Load(unsigned long flags) override {
    ++mLoads;
    return CBaseMiniGame::Load(flags);
  }
  long SpareHook() override {
    ++mHooks;
    return 0;
  }
  int mLoads = 0;
  int mHooks = 0;
};

// One step of a test story.
inline SStepLogic Step(int32_t type, const wchar_t* nameStep, const wchar_t* value, const wchar_t* state = L"") {
  SStepLogic step;
  step.mType = type;
  step.mNameStep = nameStep;
  step.mValue = value;
  step.mNameState = state;
  return step;
}

class StepsFixture : public testsupport::TempGameFixture {
 public:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartGame("steps", {"users"}));
    InstallCoreGlobals();
    InstallPlayer("users", L"Tester");

    mQuad = std::make_unique<CFadeQuad>(mCore.get());
    mPanel = std::make_unique<CPanel>(mQuad.get());
    gScenePanel = mPanel.get();
    mLogic = std::make_unique<CLogic>();
    gLogic = mLogic.get();
    mA = std::make_unique<CStepLevel>(L"Back_A.xml");
    mB = std::make_unique<CStepLevel>(L"Back_B.xml");
    mOther = std::make_unique<CStepLevel>(L"Back_Other.xml");
    gLevels = {mA.get(), mB.get(), mOther.get()};
    gRequestedState = -1;

    // The episode: its first start opens Back_A (a resumed one enters the saved scene);
    // Back_A has one thing left to do, Back_B none.
    Write("DataLoc/Episodes/e_test.xml",
          "<Episode Name=\"e_test\"><End Value=\"1\"/>"
          "<Actions><Action Name=\"a_episod_start\" Ref=\"2\"><if><RefQual par_i1=\"2\"/><Actions>"
          "<Open Type=\"Level\" par1=\"Back_A.xml\"/></Actions></if></Action></Actions>"
          "<Back Name=\"Back_A.xml\"><End Value=\"1\"/>"
          "<Actions><Action Name=\"del_find_lamp\"><Delete Type=\"End\" par1=\"Back_A.xml\"/>"
          "<Delete Type=\"End\" par1=\"Episode\"/></Action></Actions>"
          "</Back>"
          "<Back Name=\"Back_B.xml\"><End Value=\"0\"/></Back></Episode>");
    // An episode whose start chooses no scene.
    Write("DataLoc/Episodes/e_idle.xml", "<Episode Name=\"e_idle\"><End Value=\"1\"/><Back Name=\"Back_B.xml\"/></Episode>");
    for (const char* file : {"e_test.xml", "e_idle.xml"}) {
      SEpisodData data;
      const std::wstring wide(file, file + std::char_traits<char>::length(file));
      ASSERT_TRUE(mLogic->LoadEpisodeFile(wide, data, 1)) << file;
      mLogic->AddEpisode(data);
    }
  }

  void TearDown() override {
    // The registries' objects belong to the test, not to the logic's release.
    gLevels.clear();
    gRoliki.clear();
    gMiniGames.clear();
    mLogic.reset();
    gLogic = nullptr;
    gRolikOverLevel = nullptr;
    mA.reset();
    mB.reset();
    mOther.reset();
    mRoliki.clear();
    mMiniGames.clear();
    gScenePanel = nullptr;
    ClearPlayer();
    ClearCoreGlobals();
    StopGame();
  }

  fs::path ProfileFile() const { return mRoot / "users" / "Users" / CUserList::FileNameForName(gCurrentUser.mName); }
  bool ProfileWritten() const { return fs::exists(ProfileFile()); }
  // The profile as the file holds it.
  SUserInfo ProfileOnDisk() const {
    std::ifstream in(ProfileFile(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SUserInfo user;
    EXPECT_TRUE(user.ReadFromFile(bytes.data(), bytes.size()));
    return user;
  }

  // A cut-scene of the registry; with a body its description file is written, else it
  // cannot be read.
  CBaseRolik* AddRolik(const std::wstring& name, const char* body, int hideOnLevel = 0) {
    const std::wstring file = name + L".xml";
    if (body) {
      std::string xml = std::string("<Rolik>") + body;
      if (hideOnLevel) xml += "<HideOnLevel Value=\"1\"/>";
      Write("Data/Roliki/" + std::string(file.begin(), file.end()), xml + "</Rolik>");
    }
    auto rolik = std::make_unique<CBaseRolik>(mCore.get(), name, file);
    rolik->SetName(name.c_str());
    gRoliki[name] = rolik.get();
    mRoliki.push_back(std::move(rolik));
    return mRoliki.back().get();
  }
  CStepMiniGame* AddMiniGame(const std::wstring& name) {
    mMiniGames.push_back(std::make_unique<CStepMiniGame>(mCore.get(), name));
    gMiniGames.push_back(mMiniGames.back().get());
    return mMiniGames.back().get();
  }

  // The usual story: the episode set up, played, then a closing cut-scene.
  void UsualStory() {
    AddRolik(L"r_end", "");
    mLogic->SetSteps({Step(kStepLevel, L"s_init", L"e_test", L"InitEpisod"),
                      Step(kStepLevel, L"s_play", L"e_test", L"CalculateEpisod"),
                      Step(kStepRolik, L"s_end", L"r_end")});
  }
  // Logic frames (update, then draw) until the mode is reached; false when it is not.
  bool RunUntil(int mode, int maxFrames = 200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (mLogic->GetMode() == mode) return true;
      mLogic->Update(kFrame, nullptr);
      mLogic->Render();
    }
    return mLogic->GetMode() == mode;
  }
  // Episode frames until it plays its scene.
  bool RunUntilPlayed(int maxFrames = 200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (mLogic->GetEpisod() && mLogic->GetEpisod()->GetMode() == kEpisodPlay) return true;
      mLogic->Update(kFrame, nullptr);
      mLogic->Render();
    }
    return false;
  }

  std::unique_ptr<CFadeQuad> mQuad;
  std::unique_ptr<CPanel> mPanel;
  std::unique_ptr<CLogic> mLogic;
  std::unique_ptr<CStepLevel> mA, mB, mOther;
  std::vector<std::unique_ptr<CBaseRolik>> mRoliki;
  std::vector<std::unique_ptr<CStepMiniGame>> mMiniGames;
};

}  // namespace stepstest
