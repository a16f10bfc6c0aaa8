// The main menu as the game shows it: the start screen and the intro with their clicks, the
// buttons' states, and a background file with more floating objects than the menu keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Game.h"
#include "Interface/MainMenu.h"
#include "MenuPlay.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "support/GameHarness.h"
#include "support/SampleFolder.h"

namespace {

namespace fs = std::filesystem;
using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::kFrame;

fs::path TempFolder(const char* what) {
  return fs::temp_directory_path() / ("brackenmoor-" + std::string(what) + "-" + std::to_string(::getpid()));
}

// Up to the start screen of a game on that per-user folder.
void ToStartScreen(CGameHarness& game) {
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenuAfterLoading && gMainMenu; }, 30.0f));
  ASSERT_EQ(gMainMenu->GetIntroPhase(), 1);
}

TEST(MainMenu, TheIntroIsSkippedByAClickOnlyOnceThereIsAPlayer) {
  const fs::path home = TempFolder("intro");
  fs::remove_all(home);
  {
    CGameHarness game(fs::path(), home);
    ASSERT_NO_FATAL_FAILURE(ToStartScreen(game));
    // A click before half a second on the start screen does nothing; after it the intro starts.
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512, 384));
    EXPECT_EQ(gMainMenu->GetIntroPhase(), 1);
    ASSERT_TRUE(game.Frames(30, kFrame));
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512, 384));
    EXPECT_EQ(gMainMenu->GetIntroPhase(), 2);
    EXPECT_LT(gMainMenu->GetIntroClock(), 0.2f) << "the click that leaves the start screen does not skip";
    // Without a player further clicks do not skip the intro; the menu takes input after 11.1 s.
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512, 384));
    EXPECT_LT(gMainMenu->GetIntroClock(), 1.0f);
    EXPECT_EQ(gCurrentState, kStateMainMenuAfterLoading);
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; }, 15.0f));
    EXPECT_GT(gMainMenu->GetIntroClock(), CMainMenu::kIntroLength - 3.0f);
    EXPECT_EQ(gMainMenu->GetChild(L"Privet")->GetVisible(), 0) << "no greeting without a player";
    EXPECT_EQ(gMainMenu->GetChild(L"B_extras")->GetVisible(), 0);
    EXPECT_EQ(gMainMenu->GetChild(L"B_guide")->GetVisible(), 1) << "the sample's configuration has a guide link";
    EXPECT_EQ(gMainMenu->GetChild(L"B_moregames")->GetVisible(), 1) << "the sample has its more-games window";
    EXPECT_GE(gMainMenu->GetPuhCount(), 1);
    EXPECT_TRUE(gMainMenu->HasTree());
    EXPECT_TRUE(gMainMenu->HasVideo());
    // A player made on disk before the next start.
    SUserInfo ivy;
    ivy.mName = L"Ivy";
    ASSERT_TRUE(gUserList->SaveUser(ivy));
    ASSERT_TRUE(game.CloseWindow());
    game.Finish();
  }
  {
    CGameHarness game(fs::path(), home);
    ASSERT_NO_FATAL_FAILURE(ToStartScreen(game));
    EXPECT_EQ(gCurrentUser.mName, L"Ivy");
    EXPECT_EQ(gMainMenu->GetChild(L"NameUser")->GetText(), L"Ivy");
    ASSERT_TRUE(game.Frames(40, kFrame));
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512, 384));
    EXPECT_LT(gMainMenu->GetIntroClock(), 0.2f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512, 384));  // one click skips
    EXPECT_GT(gMainMenu->GetIntroClock(), CMainMenu::kIntroLength + 1.0f);
    ASSERT_TRUE(game.Frames(2, kFrame));
    EXPECT_EQ(gCurrentState, kStateMainMenu);
    EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
  }
  fs::remove_all(home);
}

TEST(MainMenu, ABackgroundFileWithTooManyObjectsKeepsThreeDownAndFiveFloating) {
  // The sample with a background file of four "Puh" and six "Plavaet" entries.
  const fs::path folder = TempFolder("mmanim");
  fs::remove_all(folder);
  testsupport::CopySampleFolder(folder);
  std::string anim = "<Objects>";
  for (int i = 0; i < 4; ++i) anim += "<Puh><Properties Num=\"5\" M1=\"MM_Puh\"/></Puh>";
  for (int i = 0; i < 6; ++i) anim += "<Plavaet><Properties NameModel=\"MM_Mist1\"/></Plavaet>";
  anim += "<Plavaet/></Objects>";  // without Properties: skipped
  std::ofstream(folder / "Data" / "Interface" / "main_menu_anim.xml") << anim;
  {
    CGameHarness game(folder);
    ASSERT_NO_FATAL_FAILURE(ToStartScreen(game));
    EXPECT_EQ(gMainMenu->GetPuhCount(), CMainMenu::kPuhSlots);
    EXPECT_EQ(gMainMenu->GetPlavaetCount(), CMainMenu::kPlavaetSlots);
    EXPECT_FALSE(gMainMenu->HasTree());
    const std::string log = game.Log();
    EXPECT_NE(log.find("more than 3 Puh objects"), std::string::npos);
    EXPECT_NE(log.find("more than 5 Plavaet objects"), std::string::npos);
    // The background runs on with its full sets.
    ASSERT_TRUE(game.Frames(30, kFrame));
    EXPECT_EQ(game.ErrorEntries(), 0) << log;
  }
  fs::remove_all(folder);
}

// The logo's glint and the crows come back after a short random wait (1 to 2.2 of their
// units) every time, however large the platform's rand() runs.
TEST(MainMenu, TheGlintAndTheCrowsComeBackAfterAShortWait) {
  const fs::path home = TempFolder("glint");
  fs::remove_all(home);
  {
    CGameHarness game(fs::path(), home);
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
    float glintBefore = gMainMenu->GetGlintClock(), crowBefore = gMainMenu->GetCrowClock();
    int glints = 0, crows = 0;
    for (int i = 0; i < 40 * 30; ++i) {  // 40 s
      ASSERT_TRUE(game.Frames(1, 1.0f / 30.0f));
      const float glint = gMainMenu->GetGlintClock(), crow = gMainMenu->GetCrowClock();
      ASSERT_LE(glint, 2.2f);
      ASSERT_LE(crow, 2.2f);
      glints += glint > glintBefore ? 1 : 0;
      crows += crow > crowBefore ? 1 : 0;
      glintBefore = glint, crowBefore = crow;
    }
    EXPECT_GE(glints, 3) << "the glint came back";
    EXPECT_GE(crows, 1) << "the crows' wait began again";
  }
  fs::remove_all(home);
}

}  // namespace
