// The credits' pages, the notice windows over their screens, the more-games window's
// description and links, and the web links the game opens (http and https only), on the
// sample with the harness's injected input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "AppSetting.h"
#include "Game.h"
#include "Interface/CreditsMenu.h"
#include "Interface/EscMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/NoticeMenus.h"
#include "Interface/OptionsMenu.h"
#include "Interface/WebLink.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Windows/Windows.h"
#include "Xml/TinyXmlWide.h"
#include "qvrgame/GUIControls.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using e2e::FramesUntil;

// Each test here runs a whole game with a home folder of its own, brought to the main menu before
// the test body starts. The helpers turn interface points and named controls into injected pointer
// moves and clicks, then play frames so the game takes them in. Web links go to a recording
// function instead of a browser, and TearDown compares the game's error entries with the number
// kept in mErrors.
class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Removing the folder first clears what an earlier run with the same id may have left.
    mHome = fs::temp_directory_path() / ("brackenmoor-notices-" + std::to_string(::getpid()));
    fs::remove_all(mHome);
    // The harness is made before the first assertion because gtest calls TearDown even after a
    // failed SetUp, and TearDown uses mGame without a null check.
    mGame = std::make_unique<CGameHarness>(fs::path(), mHome);
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(*mGame));
    // The count is taken once the main menu is reached, so entries logged while starting up are
    // not held against the test.
    mErrors = mGame->ErrorEntries();
    // The function returns true, as if a browser had opened the address, so callers see success
    // while mOpened keeps the addresses in order.
    SetWebLinkOpenerForTesting([this](const std::wstring& url) {
      mOpened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The recording function holds this fixture's pointer, so it is replaced by an empty one
    // before the fixture goes away.
    SetWebLinkOpenerForTesting({});
    EXPECT_EQ(mGame->ErrorEntries(), mErrors) << mGame->Log();
    // The game is destroyed before its home folder is deleted, so the files are not removed under
    // a running game.
    mGame.reset();
    fs::remove_all(mHome);
  }
  // WindowPoint converts interface units to window pixels, which is what MoveMouse takes. The
  // frames afterwards let the game notice the pointer before anything is pressed.
  void PointAt(float x, float y) {
    int wx = 0, wy = 0;
    mGame->WindowPoint(x, y, wx, wy);
    mGame->MoveMouse(wx, wy);
    ASSERT_TRUE(mGame->Frames(3));
  }
  void ClickAt(float x, float y) {
    PointAt(x, y);
    mGame->ClickInterface(x, y);
    ASSERT_TRUE(mGame->Frames(2));
  }
  // Aims at the middle of the control's drawn rectangle: left 100, right 300, top 200, bottom 240
  // gives (200, 220). The rectangle is read once, before the pointer's frames are played, so a
  // form that is still sliding should be waited for first.
  void ClickControl(qvrgame::CGUIForm& form, const wchar_t* name) {
    qvrgame::CGUIBaseObject* c = form.GetChild(name);
    ASSERT_NE(c, nullptr) << name;
    const qvrmath::Rect2<float> r = c->GetRectRender2D();
    ClickAt((r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f);
  }
  // The interface point of a spot in the centred space (x right, z up).
  static void ScreenOf(float x, float z, float& sx, float& sy) {
    // The centre of the interface is the origin, and z is subtracted because interface y grows
    // downwards. On a 1024 x 768 interface, (-360, 150) becomes (152, 234).
    sx = gRenderSystem->Get2DWidth() * 0.5f + x;
    sy = gRenderSystem->Get2DHeight() * 0.5f - z;
  }

  fs::path mHome;
  std::unique_ptr<CGameHarness> mGame;
  int mErrors = 0;
  // Addresses handed to the opener, oldest first; empty means that no link got that far.
  std::vector<std::wstring> mOpened;
};

TEST_F(WindowsTest, TheCreditsComeFromTheOptionsAndTheirPagesWrapAndShowTheirPictures) {
  ASSERT_NO_FATAL_FAILURE(e2e::OpenOptions(*mGame));
  ClickControl(*gOptionsMenu, L"BCredits");
  // A show state of 0 means the window has stopped moving, so the button positions read later are
  // final.
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateCredits && gCreditsMenu->GetShowState() == 0; }));
  EXPECT_EQ(gReturnState, kStateMainMenu) << "the credits do not change where the game returns to";
  CCreditsMenu& credits = *gCreditsMenu;
  // This must be fatal, since the checks below index pages 0 to 2 directly.
  ASSERT_EQ(credits.GetPages().size(), 3u);
  qvrgame::CGUIBaseObject* emblem = credits.GetChild(L"Emblem");
  qvrgame::CGUIBaseObject* thanks = credits.GetChild(L"EmblemText");
  ASSERT_NE(emblem, nullptr);
  // The first page is laid out in the centre column, titles on whole numbers; the last,
  // a page of pictures, is not laid out.
  const CCreditsMenu::SEntry& title = credits.GetPages()[0][0];
  EXPECT_EQ(title.mKind, CCreditsMenu::kTitle);
  EXPECT_EQ(title.mText, L"Brackenmoor");
  EXPECT_GT(title.mWidth, 0.0f);
  EXPECT_EQ(title.mY1, std::round(title.mY1));
  const CCreditsMenu::SEntry& left = credits.GetPages()[1][1];
  const CCreditsMenu::SEntry& right = credits.GetPages()[1][2];
  EXPECT_EQ(left.mKind, CCreditsMenu::kTextLeft);
  EXPECT_LT(left.mX2, right.mX1) << "two columns";
  EXPECT_EQ(left.mY1, right.mY1) << "side by side";
  for (const CCreditsMenu::SEntry& e : credits.GetPages()[2]) EXPECT_EQ(e.mWidth, 0.0f);
  EXPECT_EQ(thanks->GetText(), L"Thank you for playing");

  struct SStep {
    const wchar_t* button;
    int page;
    int pictures;
  };
  // With three pages the steps cross both ends: BPlus goes 0 to 1, 2 and back to 0, then BMinus
  // goes from 0 to 2 and on to 1. The emblem and its text are expected on page 2 alone.
  const SStep steps[] = {{L"BPlus", 1, 0}, {L"BPlus", 2, 1}, {L"BPlus", 0, 0}, {L"BMinus", 2, 1}, {L"BMinus", 1, 0}};
  EXPECT_EQ(emblem->GetVisible(), 0);
  for (const SStep& s : steps) {
    ClickControl(credits, s.button);
    EXPECT_EQ(credits.GetPage(), s.page);
    EXPECT_EQ(emblem->GetVisible(), s.pictures);
    EXPECT_EQ(thanks->GetVisible(), s.pictures);
  }
  // Escape leads out to the main menu, not back to the options window from which the credits were
  // opened.
  mGame->Key(VK_ESCAPE);
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateMainMenu; }));
  // Shown again, the credits begin at the first page.
  ASSERT_NO_FATAL_FAILURE(e2e::OpenOptions(*mGame));
  ClickControl(*gOptionsMenu, L"BCredits");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateCredits; }));
  // The last step above left the credits on page 1, so finding page 0 here proves that the page
  // was reset.
  EXPECT_EQ(credits.GetPage(), 0);
  EXPECT_EQ(emblem->GetVisible(), 0);
}

TEST_F(WindowsTest, CreditsWithoutPagesShowOnlyTheirForm) {
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc, R"(<Form><Label Name="TextRect" Width="100" Height="40"/></Form>)"));
  CCreditsMenu credits(gGameCore, nullptr);
  ASSERT_GE(credits.LoadFromDocument(doc, L"bare", 9, 0), 0);
  EXPECT_TRUE(credits.GetPages().empty());
  // With no pages there is nothing to wrap to, so both calls must leave the page number at 0.
  credits.NextPage();
  credits.PrevPage();
  EXPECT_EQ(credits.GetPage(), 0);
  credits.Show();
  EXPECT_GE(credits.Render(), 0);
}

// Each notice opens over the screen that hosts it, takes only its OK and hides itself.
TEST_F(WindowsTest, EveryNoticeOpensTakesOnlyItsOkAndHidesItself) {
  gCurrentUser.mGhostCount = 40;
  struct SCase {
    const char* name;
    CNoticeMenu* menu;
    // A plain function pointer gives all the windows one signature, although the damaged profile
    // notice needs a file name to show. The lambdas capture nothing, which is what lets them
    // convert.
    void (*show)();
  };
  // The table copies the global menu pointers, so it has to be built inside the test, after the
  // game's start has created the menus.
  const SCase cases[] = {
      {"no sound", gNoSoundMenu, [] { gNoSoundMenu->Show(); }},
      {"bad window mode", gBadWindowModeMenu, [] { gBadWindowModeMenu->Show(); }},
      {"damaged profile", gUserDestroyMenu, [] { gUserDestroyMenu->Show(std::wstring(L"Walker.usr")); }},
      {"ghosts", gBeyondMenu, [] { gBeyondMenu->Show(); }},
      {"more games", gMoreGames, [] { gMoreGames->Show(); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.menu, nullptr);
    EXPECT_EQ(c.menu->GetVisible(), 0) << "hidden once loaded";
    c.show();
    EXPECT_EQ(c.menu->GetVisible(), 1);
    EXPECT_EQ(c.menu->GetAlpha(), 0.0f) << "there at once, transparent";
    // The cap of 40 updates is about two thirds of a second. A window that never settles ends the
    // loop and then fails the check on its alpha.
    for (int i = 0; i < 40 && c.menu->GetShowState() != 0; ++i) c.menu->Update(1.0f / 60.0f, gMouseCursor);
    EXPECT_EQ(c.menu->GetAlpha(), 1.0f);
    // The test hosts the window: it is updated after the frame that took the click.
    const qvrmath::Rect2<float> ok = c.menu->GetChild(L"BOk")->GetRectRender2D();
    PointAt((ok.left + ok.right) * 0.5f, (ok.top + ok.bottom) * 0.5f);
    mGame->ClickInterface((ok.left + ok.right) * 0.5f, (ok.top + ok.bottom) * 0.5f);
    ASSERT_TRUE(mGame->Frames(1));
    c.menu->Update(1.0f / 60.0f, gMouseCursor);
    // State 0 stands for rest both when shown and when hidden, so without this check a click that
    // did nothing would let the next loop end at once.
    EXPECT_NE(c.menu->GetShowState(), 0) << "OK starts the closing";
    for (int i = 0; i < 40 && c.menu->GetShowState() != 0; ++i) c.menu->Update(1.0f / 60.0f, gMouseCursor);
    EXPECT_EQ(c.menu->GetVisible(), 0);
  }
  EXPECT_EQ(gUserDestroyMenu->GetChild(L"Name")->GetText(), L"Walker") << "the file's name up to its first dot";
}

TEST_F(WindowsTest, TheGhostNoticeHoldsTheGameAndShowsTheFirstOrTheAllTexts) {
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(*mGame, L"Walker"));
  // The episode pointer is tested before its mode because the logic may not have an episode yet
  // while the game is loading.
  ASSERT_TRUE(FramesUntil(*mGame, [] {
    CBaseEpisod* e = gLogic->GetEpisod();
    return gCurrentState == kStatePlay && gLogic->GetMode() == CLogic::kModeEpisod && e && e->GetMode() == kEpisodPlay;
  }));
  struct SCase {
    int countBefore, tipsOn;
    bool shown, first;
  };
  // In order: the first ghost with tips off shows the first text; the same with tips on shows
  // nothing; the ghost added at 39 shows the text for all of them, even with tips on; one added at
  // 40 shows nothing.
  const SCase cases[] = {{0, 0, true, true}, {0, 1, false, false}, {39, 1, true, false}, {40, 0, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.countBefore << " tips " << c.tipsOn);
    gCurrentUser.mGhostCount = c.countBefore;
    gCurrentUser.mTutorialTipsOn = c.tipsOn;
    gGamePanel->AddGhostObject();
    EXPECT_EQ(gBeyondMenu->GetVisible(), c.shown ? 1 : 0);
    // A hidden notice has no OK to click, so the closing steps apply only to the cases that show
    // it.
    if (!c.shown) continue;
    EXPECT_EQ(gBeyondMenu->GetChild(L"TextFirst")->GetVisible(), c.first ? 1 : 0);
    EXPECT_EQ(gBeyondMenu->GetChild(L"TitleAll")->GetVisible(), c.first ? 0 : 1);
    // The game's own Esc waits while the notice is up.
    ASSERT_TRUE(FramesUntil(*mGame, [] { return gBeyondMenu->GetShowState() == 0; }));
    mGame->Key(VK_ESCAPE);
    ASSERT_TRUE(mGame->Frames(3));
    EXPECT_EQ(gCurrentState, kStatePlay);
    ClickControl(*gBeyondMenu, L"BOk");
    // The notice must be fully hidden before the next case, whose visibility check would otherwise
    // see this one.
    ASSERT_TRUE(FramesUntil(*mGame, [] { return gBeyondMenu->GetVisible() == 0; }));
  }
}

TEST_F(WindowsTest, MoreGamesDescriptionsThatCannotBeUsedAreRefused) {
  struct SCase {
    const char* xml;
    bool usable;
  };
  // The refused descriptions lack, in turn, a link's height, any link, the image, and the expected
  // root element.
  const SCase cases[] = {
      {R"(<MervaleMoreGames><image>b.png</image><links><URL x="40" y="150" width="340" height="360">https://a</URL></links></MervaleMoreGames>)",
       true},
      {R"(<MervaleMoreGames><image>b.png</image><links><URL x="40" y="150" width="340">https://a</URL></links></MervaleMoreGames>)",
       false},
      {R"(<MervaleMoreGames><image>b.png</image><links/></MervaleMoreGames>)", false},
      {R"(<MervaleMoreGames><links><URL x="1" y="1" width="1" height="1">https://a</URL></links></MervaleMoreGames>)",
       false},
      {R"(<MoreGames><image>b.png</image></MoreGames>)", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.xml);
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXmlBytes(doc, c.xml));
    std::vector<CMoreGames::SLink> links;
    std::wstring image, problem;
    EXPECT_EQ(CMoreGames::ReadDescription(doc.RootElement(), links, image, problem), c.usable);
    // A problem text is given exactly when the description is refused.
    EXPECT_EQ(problem.empty(), c.usable);
    if (!c.usable) continue;
    ASSERT_EQ(links.size(), 1u);
    // Centred, y up: the corner (40, 150) of the 800 x 600 banner.
    EXPECT_EQ(links[0].x, -360.0f);
    // The banner's half height less the offset from the top: 300 - 150 = 150. Likewise x is 40 -
    // 400 = -360.
    EXPECT_EQ(links[0].y, 150.0f);
  }
}

TEST_F(WindowsTest, AMoreGamesLinkLightsUnderThePointerAndOpensOnAClickButNotOnItsBorder) {
  ASSERT_NE(gMoreGames, nullptr) << "the sample's mmg.xml is usable";
  const std::vector<CMoreGames::SLink>& links = gMoreGames->GetLinks();
  ASSERT_EQ(links.size(), 2u);
  const CMoreGames::SLink& link = links[1];
  EXPECT_EQ(link.url, L"https://example.org/mervale/saltmarsh-bells");
  // The link's x and y are its top left corner with y pointing up, so points inside have a smaller
  // y. The edges themselves do not count, while one unit in from both does.
  EXPECT_FALSE(gMoreGames->IsOverLink(link, link.x, link.y - 10.0f)) << "the left border";
  EXPECT_FALSE(gMoreGames->IsOverLink(link, link.x + 10.0f, link.y)) << "the top border";
  EXPECT_TRUE(gMoreGames->IsOverLink(link, link.x + 1.0f, link.y - 1.0f));

  // The main menu's More games opens it over the main menu.
  ClickControl(*gMainMenu, L"B_moregames");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gMoreGames->GetVisible() && gMoreGames->GetShowState() == 0; }));
  float x = 0, y = 0;
  // Half the height is subtracted to reach the link's middle, because y points up from the
  // banner's centre.
  ScreenOf(link.x + link.width * 0.5f, link.y - link.height * 0.5f, x, y);
  int wx = 0, wy = 0;
  mGame->WindowPoint(x, y, wx, wy);
  mGame->MoveMouse(wx, wy);
  // The main menu hosts the window: its frames update it.
  ASSERT_TRUE(mGame->Frames(3));
  // The vector is held by reference, so these reads see the hover marks as the latest frames left
  // them.
  EXPECT_EQ(links[1].hover, 1);
  EXPECT_EQ(links[0].hover, 0);
  EXPECT_TRUE(mOpened.empty()) << "pointing opens nothing";
  mGame->Click(wx, wy);
  ASSERT_TRUE(mGame->Frames(1));
  // Comparing the whole list checks both the address and that one click opened it just once.
  EXPECT_EQ(mOpened, (std::vector<std::wstring>{link.url}));
  // Its OK closes it, and the main menu takes clicks again.
  ClickControl(*gMoreGames, L"BOk");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gMoreGames->GetVisible() == 0; }));
  ClickControl(*gMainMenu, L"B_options");
  EXPECT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateOptions; }, 2.0f));
}

// A profile file that cannot be read: the notice names it over the main menu once the
// intro has played, and its OK moves the file aside, out of the list for good.
TEST(DamagedProfileNotice, ShowsOverTheMainMenuAndItsOkRemovesTheFile) {
  const fs::path home = fs::temp_directory_path() / ("brackenmoor-damaged-" + std::to_string(::getpid()));
  fs::remove_all(home);
  {
    // The inner block destroys the game before the folder is removed at the end.
    CGameHarness game(fs::path(), home);
    const fs::path users = home / "MervaleEntertainment" / "Brackenmoor" / "Users";
    // The unreadable file is put in place before Start, so the game meets it while starting. That
    // is why this test does not use the fixture, which starts the game in SetUp. The stream is a
    // temporary, so the file is written and closed by the end of its statement.
    fs::create_directories(users);
    { std::ofstream(users / "Broken.dat", std::ios::binary) << "not a profile"; }
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
    ASSERT_TRUE(FramesUntil(game, [] { return gUserDestroyMenu->GetVisible() && gUserDestroyMenu->GetShowState() == 0; }, 5.0f));
    EXPECT_EQ(gUserDestroyMenu->GetChild(L"Name")->GetText(), L"Broken");
    // Only the notice takes clicks: Options behind it stays shut.
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gMainMenu, L"B_options"));
    EXPECT_EQ(gCurrentState, kStateMainMenu);
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gUserDestroyMenu, L"BOk"));
    ASSERT_TRUE(FramesUntil(game, [] { return gUserDestroyMenu->GetVisible() == 0; }, 3.0f));
    ASSERT_TRUE(game.Frames(2));
    EXPECT_FALSE(fs::exists(users / "Broken.dat"));
    EXPECT_FALSE(gUserList->HasDamagedFiles());
  }
  fs::remove_all(home);
}

TEST_F(WindowsTest, OnlyHttpAndHttpsLinksAreOpenedAndTheGuideIsOne) {
  struct SCase {
    const wchar_t* url;
    bool opened;
  };
  // The scheme is matched without regard to case and must stand at the very beginning, so an
  // address that follows other words is refused. A line break inside an otherwise good address
  // refuses it too.
  const SCase cases[] = {
      {L"https://example.org/a", true},   {L"HTTP://example.org/b", true},  {L"file:///etc/passwd", false},
      {L"javascript:alert(1)", false},    {L"ftp://example.org/c", false}, {L"", false},
      {L"https://example.org/\nrm", false}, {L"xdg-open https://x", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::wstring(c.url).size());
    // Cleared for each case, so the size checked below counts this address alone.
    mOpened.clear();
    EXPECT_EQ(OpenGameWebLink(c.url), c.opened);
    EXPECT_EQ(mOpened.size(), c.opened ? 1u : 0u) << "a refused link never reaches the browser";
  }
  mOpened.clear();
  ASSERT_FALSE(gConfigApp.IsGuideUrlEmpty());
  EXPECT_TRUE(OpenGuideLink());
  EXPECT_EQ(mOpened, (std::vector<std::wstring>{L"https://example.org/brackenmoor/guide"}));
  // Refusals are warnings, never errors.
  mErrors = mGame->ErrorEntries();
}

}  // namespace
