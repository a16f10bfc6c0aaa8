// The sample story as a player goes through it, through the start screen, the main menu and
// the name entry: a new player's game starts at the first
// step, the episode is set up and played on the moor with real clicks, the game is closed
// and everything released; a second run of the game on the files left on disk resumes the
// player at the saved step, with the same progress store, inventory and scene states.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Interface/GamePanel.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

using e2e::FramesUntil;
using e2e::ReadProfile;
using e2e::ScreenPointOf;

CBaseLevel* CurrentBack() {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  return episod ? episod->GetCurrentBack() : nullptr;
}

bool Plays(const std::wstring& back) {
  CBaseLevel* level = CurrentBack();
  const wchar_t* name = level ? level->GetName() : nullptr;
  return gLogic->GetMode() == CLogic::kModeEpisod && gLogic->GetEpisod()->GetMode() == kEpisodPlay && name && back == name;
}

class StorySaveResume : public ::testing::Test {
 protected:
  void SetUp() override {
    mHome = fs::temp_directory_path() / ("brackenmoor-resume-" + std::to_string(::getpid()));
    fs::remove_all(mHome);
  }
  void TearDown() override { fs::remove_all(mHome); }

  // Start-up through the logos, the loading screen and the start screen to the main menu.
  static bool ToMainMenu(CGameHarness& game) {
    e2e::ToMainMenu(game);
    return !::testing::Test::HasFatalFailure();
  }
  // The main menu's Play (a first player types the name): the game of the current player
  // starts, fading in from the menu; a new game's first scene, the tutorial, is walked
  // through to the moor.
  static bool Play(CGameHarness& game, const std::wstring& newName = L"") {
    e2e::PressPlay(game, newName);
    if (::testing::Test::HasFatalFailure()) return false;
    if (!FramesUntil(game, [] { return Plays(L"Back_Moor.xml") || Plays(L"Back_1.xml"); })) return false;
    if (Plays(L"Back_1.xml")) e2e::WalkToMoor(game);
    return !::testing::Test::HasFatalFailure() && FramesUntil(game, [] { return Plays(L"Back_Moor.xml"); });
  }
  // A click on the scene's entry of that pick mesh, once it can be picked.
  static void ClickOn(CGameHarness& game, const wchar_t* pick) {
    SCOPED_TRACE(text::WideToUtf8(pick));
    CBaseLevel* back = CurrentBack();
    ASSERT_NE(back, nullptr);
    const int entry = back->GetTriangleIndex(pick);
    ASSERT_GE(entry, 0);
    // Once the scene takes input again (its opening camera move has ended) and the entry
    // is open.
    ASSERT_TRUE(FramesUntil(game, [&] {
      return back->GetInputBlocks() == 0 && back->IsIdle() && ScreenPointOf(*back, entry).has_value();
    })) << "blocks " << back->GetInputBlocks() << " waits " << back->WaitQueue().size();
    const qvrmath::Vec3<float> at = *ScreenPointOf(*back, entry);
    game.ClickInterface(at.x, at.y);
    ASSERT_TRUE(game.Frames(3, kDt));
  }
  fs::path ProfileFile() const {
    return mHome / "MervaleEntertainment" / "Brackenmoor" / "Users" / CUserList::FileNameForName(L"Walker");
  }

  std::vector<uint8_t> ProfileBytes() const {
    std::ifstream in(ProfileFile(), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path mHome;
  std::vector<uint8_t> mLeftBytes;
};

TEST_F(StorySaveResume, AGameLeftOnTheMoorResumesThereWithEverythingAsItWas) {
  SUserInfo left;
  {
    CGameHarness game({}, mHome);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_TRUE(ToMainMenu(game)) << game.Log();
    const int errorsBefore = game.ErrorEntries();
    ASSERT_TRUE(gCurrentUser.mName.empty()) << "no player yet";
    ASSERT_TRUE(Play(game, L"Walker")) << game.Log();
    ASSERT_EQ(gCurrentUser.mName, L"Walker") << "the name typed";

    // The story's first step set the episode up and the second one plays it.
    ASSERT_GE(gLogic->FindStep(L"s_moor"), 1);
    EXPECT_EQ(gLogic->GetStepIndex(), gLogic->FindStep(L"s_moor"));
    EXPECT_EQ(gLogic->IsInGame(), 1);
    EXPECT_EQ(gCurrentUser.mStepName, L"s_moor");
    EXPECT_EQ(gCurrentUser.mEpisodName, L"e_moor");
    EXPECT_EQ(ReadProfile(ProfileFile()).mStepName, L"s_moor") << "saved as the first scene was left";

    // The player finds the lantern and the key, and has the oil can in the inventory.
    ClickOn(game, L"TLantern");
    ClickOn(game, L"TKey");
    EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"lantern"), 3);
    EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"key"), 3);
    gLogic->GetEpisod()->AddPredmet(L"oil_can", L"");
    EXPECT_TRUE(gCurrentUser.HasCounter(L"oil_can"));
    ASSERT_NE(gGamePanel, nullptr);
    ASSERT_EQ(gGamePanel->GetInventoryCount(), 1) << "the oil can sits in the panel's bar";
    EXPECT_EQ(gGamePanel->GetInventoryItem(0)->mName, L"oil_can");
    EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();

    // Esc pauses; the pause menu's Exit goes back to the main menu, saving; the main
    // menu's Quit asks, and Yes ends the game.
    game.Key(VK_ESCAPE);
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }))
        << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gEscMenu, L"BExit"));
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; })) << game.Log();
    const std::vector<uint8_t> saved = ProfileBytes();
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gMainMenu, L"B_quit"));
    ASSERT_TRUE(FramesUntil(game, [] { return gExitMenuShown && gExitMenu->GetShowState() == 0; })) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gExitMenu, L"BYes"));
    for (int i = 0; i < 600 && game.Running(); ++i) game.Frames(1, kDt);
    ASSERT_FALSE(game.Running()) << "Yes ends the game";
    game.Finish();
    EXPECT_EQ(ProfileBytes(), saved) << "saved on the way to the main menu; quitting keeps it";
    left = ReadProfile(ProfileFile());
    mLeftBytes = saved;
  }
  EXPECT_EQ(left.mStepName, L"s_moor");
  EXPECT_EQ(left.mEpisodName, L"e_moor");
  EXPECT_EQ(left.mGameProgress.GetValue(L"find", L"lantern"), 3);
  EXPECT_TRUE(left.HasCounter(L"oil_can"));
  EXPECT_TRUE(left.FindScene(L"Back_Moor.xml"));

  {
    CGameHarness game({}, mHome);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_TRUE(ToMainMenu(game)) << game.Log();
    ASSERT_EQ(gCurrentUser.mName, L"Walker") << "the player from the Users folder";
    EXPECT_EQ(gCurrentUser.mStepName, L"s_moor");
    EXPECT_EQ(ProfileBytes(), mLeftBytes) << "the profile as the first run left it";
    ASSERT_TRUE(Play(game)) << game.Log();
    EXPECT_EQ(gLogic->GetStepIndex(), gLogic->FindStep(L"s_moor"));
    // Saved again on arrival, the profile file holds what the first run left.
    gLogic->SaveState(0);
    const SUserInfo arrived = ReadProfile(ProfileFile());
    EXPECT_EQ(arrived.mStepName, left.mStepName);
    EXPECT_EQ(arrived.mEpisodName, left.mEpisodName);
    EXPECT_EQ(arrived.mGameProgress, left.mGameProgress) << "restored, not set up afresh";
    EXPECT_EQ(arrived.mCounters, left.mCounters);
    EXPECT_EQ(arrived.mSceneSaveInfo, left.mSceneSaveInfo);
    // The panel's reset at the level start rebuilt the inventory from the profile.
    ASSERT_EQ(gGamePanel->GetInventoryCount(), 1);
    EXPECT_EQ(gGamePanel->GetInventoryItem(0)->mName, L"oil_can");
    // The scene shows what was found as gone, and what was not as there to be found.
    CBaseLevel* moor = CurrentBack();
    ASSERT_NE(moor, nullptr);
    for (const wchar_t* found : {L"TLantern", L"TKey"}) {
      const SBackObject& e = moor->Objects()[static_cast<size_t>(moor->GetTriangleIndex(found))];
      EXPECT_EQ(e.mState, 3) << text::WideToUtf8(found);
      EXPECT_EQ(e.mVisible, 0) << text::WideToUtf8(found);
    }
    ClickOn(game, L"THK_moor_01");  // the rest of the scene is still to be played: the book
    EXPECT_EQ(gCurrentUser.mGameProgress.GetKuskiLeft(L"hog", L"moor"), 1);
    ASSERT_TRUE(game.CloseWindow());
    game.Finish();
    EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
  }
  // The second run's play is kept too.
  const SUserInfo resumed = ReadProfile(ProfileFile());
  EXPECT_EQ(resumed.mStepName, L"s_moor");
  EXPECT_EQ(resumed.mCounters, left.mCounters);
  EXPECT_EQ(resumed.mGameProgress.GetValue(L"find", L"lantern"), 3);
  EXPECT_EQ(resumed.mGameProgress.GetKuskiLeft(L"hog", L"moor"), 1) << "the book found";
}

}  // namespace
