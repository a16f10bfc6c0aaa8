// The options on the sample with the harness's injected input: volumes heard while the
// sliders move and brought back by Cancel, Apply keeping them and the cursor choice, the
// display controls, a new display mode kept, undone and timed out (on the harness's
// clock) with the window changed once each way, the options over a running game, and the
// bad-window-mode notice over the options.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/EscMenu.h"
#include "Interface/NoticeMenus.h"
#include "Interface/OptionsMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Windows/Windows.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameSoundSystem.h"
#include "support/GameHarness.h"
#include "support/SampleFolder.h"

namespace {

namespace fs = std::filesystem;
using e2e::FramesUntil;
using e2e::ReadProfile;

// Plays the options window of a running game with injected clicks and keys, then compares what the
// live globals, the sound and window systems, the settings file and the saved profile hold. SetUp
// makes a player in an empty home folder and keeps three volumes with Apply; the later checks
// measure against those values. The click helpers run frames themselves, so a check straight after
// a click sees its effect, while window openings and state changes are waited for with
// FramesUntil. TearDown accepts no error logged since SetUp, so the layout test at the end, which
// expects errors, runs its own harness outside this fixture.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders, and
    // the removal below clears what an earlier process with the same id may have left.
    mHome = fs::temp_directory_path() / ("brackenmoor-options-" + std::to_string(::getpid()));
    fs::remove_all(mHome);
    mGame = std::make_unique<CGameHarness>(fs::path(), mHome);
    ASSERT_TRUE(mGame->Start()) << mGame->Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(*mGame));
    ASSERT_NE(gOptionsMenu, nullptr);
    // A player made through the menus, who sets the volumes once and keeps them.
    ASSERT_NO_FATAL_FAILURE(e2e::CreateFirstPlayer(*mGame, L"Walker"));
    OpenFromMainMenu();
    // The three values differ from each other, so sliders wired to the wrong volume would fail the
    // checks below.
    ClickControl(*gOptionsMenu, L"SlayderSound", 0.8f);
    ClickControl(*gOptionsMenu, L"SlayderMusik", 0.6f);
    ClickControl(*gOptionsMenu, L"SlayderSreda", 0.4f);
    ClickControl(*gOptionsMenu, L"BApply");
    ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateMainMenu; }));
    // The kept values are read back because a click only lands near 0.8, 0.6 and 0.4; the tests
    // later compare with these exact floats.
    mSound = gCurrentUser.mSoundVolume, mMusic = gCurrentUser.mMusicVolume, mEffect = gCurrentUser.mEffectVolume;
    ASSERT_NEAR(mSound, 0.8f, 0.02f);
    ASSERT_NEAR(mMusic, 0.6f, 0.02f);
    ASSERT_NEAR(mEffect, 0.4f, 0.02f);
    // Counted last, so that entries logged while the game starts and the player is made are not
    // held against the test.
    mErrors = mGame->ErrorEntries();
  }
  void TearDown() override {
    // Read before the harness is destroyed, since both the count and the log come from it; the
    // home folder goes only after the harness that uses it.
    EXPECT_EQ(mGame->ErrorEntries(), mErrors) << mGame->Log();
    mGame.reset();
    fs::remove_all(mHome);
  }
  // The main menu's Options, clicked.
  void OpenFromMainMenu() { ASSERT_NO_FATAL_FAILURE(e2e::OpenOptions(*mGame)); }
  // A click on a control, `along` of its width from its left edge, the pointer resting on
  // it first.
  void ClickControl(qvrgame::CGUIForm& form, const wchar_t* name, float along = 0.5f) {
    qvrgame::CGUIBaseObject* c = form.GetChild(name);
    ASSERT_NE(c, nullptr) << name;
    const qvrmath::Rect2<float> r = c->GetRectRender2D();
    // A control from 100 to 300 clicked at 0.25 gives x = 100 + 200 * 0.25 = 150, halfway down its
    // height. On a slider this fraction is also the value the tests expect, within 0.02.
    const float x = r.left + (r.right - r.left) * along, y = (r.top + r.bottom) * 0.5f;
    int wx = 0, wy = 0;
    // MoveMouse takes window pixels while ClickInterface takes interface coordinates, so only the
    // move needs the conversion.
    mGame->WindowPoint(x, y, wx, wy);
    mGame->MoveMouse(wx, wy);
    ASSERT_TRUE(mGame->Frames(3));
    mGame->ClickInterface(x, y);
    ASSERT_TRUE(mGame->Frames(2));
  }
  qvrgame::CGUICheckBox* Check(const wchar_t* name) { return gOptionsMenu->GetChildAs<qvrgame::CGUICheckBox>(name); }
  // The file name comes from the game's own naming function, and the name must be the one SetUp
  // gave the player.
  fs::path ProfileFile() const {
    return mHome / "MervaleEntertainment" / "Brackenmoor" / "Users" / CUserList::FileNameForName(L"Walker");
  }
  // Frames until the main menu is back, the states passed through recorded.
  std::vector<int> FramesBackToMainMenu(float seconds = 5.0f) {
    // A state is added only when it differs from the last one, so many frames in the options give
    // one entry. It is recorded before the end test, so the main menu is the last entry on
    // success; after a timeout the list ends with another state, which the callers have to check.
    std::vector<int> states;
    FramesUntil(
        *mGame,
        [&] {
          if (states.empty() || states.back() != gCurrentState) states.push_back(gCurrentState);
          return gCurrentState == kStateMainMenu;
        },
        seconds);
    return states;
  }

  fs::path mHome;
  std::unique_ptr<CGameHarness> mGame;
  int mErrors = 0;
  float mSound = 0, mMusic = 0, mEffect = 0;  // the player's volumes as kept
};

TEST_F(OptionsTest, SlidersAreHeardAtOnceAndCancelBringsTheProfilesVolumesBack) {
  OpenFromMainMenu();
  const float clock = gMainMenu->GetIntroClock();
  ASSERT_TRUE(mGame->Frames(10));
  EXPECT_GT(gMainMenu->GetIntroClock(), clock) << "the main menu lives on behind the options";
  struct SCase {
    const wchar_t* slider;
    int group;
    // Points at the global itself, so the same case can compare it before the click and again
    // after it.
    float* live;
  };
  // The middle number is the sound system's volume group: 1 follows the music volume, 0 the sound
  // volume and 2 the effect volume.
  const SCase cases[] = {{L"SlayderMusik", 1, &gMusicVolume}, {L"SlayderSound", 0, &gSoundVolume},
                         {L"SlayderSreda", 2, &gEffectVolume}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group);
    EXPECT_NEAR(gOptionsMenu->GetChildAs<qvrgame::CGUISlider>(c.slider)->GetValue(), *c.live, 1e-6) << "shown";
    // 0.25 is well away from the kept 0.8, 0.6 and 0.4, so a slider that ignored the click could
    // not pass.
    ClickControl(*gOptionsMenu, c.slider, 0.25f);
    EXPECT_NEAR(*c.live, 0.25f, 0.02f);
    // Compared exactly: the sound system must hold the same float as the global, without waiting
    // for Apply.
    EXPECT_EQ(gSoundSystem->GetVolume(c.group), *c.live) << "heard at once";
  }
  mGame->Key(VK_ESCAPE);
  FramesBackToMainMenu();
  ASSERT_EQ(gCurrentState, kStateMainMenu);
  // Exact again, because cancelling has to bring back the kept values themselves and not ones
  // worked out from a slider's position.
  EXPECT_EQ(gSoundVolume, mSound);
  EXPECT_EQ(gMusicVolume, mMusic);
  EXPECT_EQ(gEffectVolume, mEffect);
  EXPECT_EQ(gSoundSystem->GetVolume(1), mMusic);
  // The settings file keeps the volumes the player kept, not the cancelled ones.
  EXPECT_NEAR(ReadIniFloat(L"Game", L"MusikVolume", -1.0f), mMusic, 1e-5);
}

TEST_F(OptionsTest, ApplyKeepsTheVolumesAndTheCursorAndReturnsAtOnceWithoutADisplayChange) {
  OpenFromMainMenu();
  ClickControl(*gOptionsMenu, L"SlayderMusik", 0.5f);
  // The click below toggles the box, so it must start unchecked for the choice to end up as 1.
  ASSERT_EQ(Check(L"CheckCursor")->GetCheck(), 0);
  ClickControl(*gOptionsMenu, L"CheckCursor");
  EXPECT_EQ(gCurrentUser.mSystemCursor, 1) << "at once";
  ClickControl(*gOptionsMenu, L"BApply");
  const std::vector<int> states = FramesBackToMainMenu();
  // The exact list shows that neither the mode change nor the question about keeping it was passed
  // through, not even for a single frame.
  EXPECT_EQ(states, (std::vector<int>{kStateOptions, kStateMainMenu})) << "no display change was asked for";
  // Read from the file rather than from gCurrentUser, which already changed at the click; only the
  // file proves that Apply saved. The sound slider was not touched, so its volume must match to
  // the bit.
  const SUserInfo saved = ReadProfile(ProfileFile());
  EXPECT_NEAR(saved.mMusicVolume, 0.5f, 0.02f);
  EXPECT_EQ(saved.mSoundVolume, mSound);
  EXPECT_EQ(saved.mSystemCursor, 1);

  // Cancel puts the cursor choice back as it was when the options opened.
  OpenFromMainMenu();
  // The kept choice is now 1, so this click clears it, and Cancel must return to 1 rather than to
  // the 0 a new player starts with.
  ClickControl(*gOptionsMenu, L"CheckCursor");
  EXPECT_EQ(gCurrentUser.mSystemCursor, 0);
  ClickControl(*gOptionsMenu, L"BCancel");
  FramesBackToMainMenu();
  EXPECT_EQ(gCurrentUser.mSystemCursor, 1);
}

TEST_F(OptionsTest, TheDisplayControlsFollowWindowAndFullScreenAndAWindowlessDesktopForcesFullScreen) {
  ASSERT_GT(gWindowedMode.Width, 0) << "the harness's desktop has room for a window";
  // Set before the options open, because the controls are checked right after opening, with no
  // click on them in between.
  gVideoSettings.FullScreen = 0;
  OpenFromMainMenu();
  qvrgame::CGUIBaseObject* left = gOptionsMenu->GetChild(L"BLeft");
  qvrgame::CGUIBaseObject* label = gOptionsMenu->GetChild(L"LSet");
  EXPECT_EQ(Check(L"CheckFull")->GetEnable(), 1);
  EXPECT_EQ(left->GetEnable(), 0) << "no resolution in a window";
  EXPECT_EQ(label->GetVisible(), 0);
  EXPECT_EQ(Check(L"CheckWide")->GetEnable(), 0);
  EXPECT_EQ(Check(L"CheckWide")->GetCheck(), 0);
  ClickControl(*gOptionsMenu, L"CheckFull");
  EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 1);
  EXPECT_EQ(left->GetEnable(), 1);
  EXPECT_EQ(label->GetVisible(), 1);
  ASSERT_FALSE(gOptionsMenu->GetModeTexts().empty());
  // The label has to show the entry of the selected mode, so the index must stay within the list
  // of texts.
  EXPECT_EQ(label->GetText(), gOptionsMenu->GetModeTexts()[static_cast<size_t>(gOptionsMenu->GetSelectedMode())]);
  // Wide screen only where the mode's interface is larger than 1280 x 960.
  const SDisplayModeI& mode = gDisplayModes[static_cast<size_t>(gOptionsMenu->GetSelectedMode())];
  // A copy with the selected mode's size stands for the settings Apply would use, so the expected
  // value is worked out without changing the display.
  qvrcore::SDevInitParams chosen = gVideoSettings;
  chosen.FullScreen = 1, chosen.Width = mode.Width, chosen.Height = mode.Height;
  // ComputeInterfaceSize writes its result into these two globals, so they are saved here and put
  // back once the result is read; otherwise the rest of the test would run with the size of a mode
  // that is not on.
  const float w = gInterfaceWidth, h = gInterfaceHeight;
  ComputeInterfaceSize(chosen);
  // Both limits must hold: an interface of 1280 x 960 is still narrow and leaves the box disabled,
  // while 1600 x 900 exceeds the width and enables it.
  const bool narrow = gInterfaceWidth <= 1280.0f && gInterfaceHeight <= 960.0f;
  gInterfaceWidth = w, gInterfaceHeight = h;
  EXPECT_EQ(Check(L"CheckWide")->GetEnable(), narrow ? 0 : 1);
  ClickControl(*gOptionsMenu, L"BCancel");
  FramesBackToMainMenu();
  EXPECT_EQ(gVideoSettings.FullScreen, 0) << "nothing applied";

  // No window fits: full screen is the only choice, and a click on it says why.
  ASSERT_NE(gBadWindowModeMenu, nullptr);
  const qvrcore::SDevInitParams windowed = gWindowedMode;
  // A size of zero marks a desktop where no window fits. It is set while the options are closed,
  // so that they open with it.
  gWindowedMode.Width = gWindowedMode.Height = 0;
  OpenFromMainMenu();
  EXPECT_EQ(Check(L"CheckFull")->GetEnable(), 0);
  // Checked although gVideoSettings.FullScreen is still 0: the missing window mode decides here,
  // not the setting.
  EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 1);
  EXPECT_EQ(Check(L"CheckFull")->GetAlpha(), 0.5f) << "drawn faded while disabled";
  ClickControl(*gOptionsMenu, L"CheckFull");
  EXPECT_EQ(gBadWindowModeMenu->GetVisible(), 1);
  EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 1) << "unchanged";
  // A show state of 0 means fully open and at rest; the game test below also meets 2 while opening
  // and -2 while closing.
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gBadWindowModeMenu->GetShowState() == 0; }));
  // While the notice is up only it takes input: Esc does not cancel the options.
  mGame->Key(VK_ESCAPE);
  ASSERT_TRUE(mGame->Frames(3));
  EXPECT_EQ(gOptionsMenu->GetShowState(), 0);
  ClickControl(*gBadWindowModeMenu, L"BOk");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gBadWindowModeMenu->GetVisible() == 0; }));
  EXPECT_EQ(gCurrentState, kStateOptions);
  ClickControl(*gOptionsMenu, L"BCancel");
  FramesBackToMainMenu();
  // The window mode is a global, so it is put back for whatever runs next in this process.
  gWindowedMode = windowed;
}

// Full screen asked for from a window, then kept, undone, or left to time out.
TEST_F(OptionsTest, ANewDisplayModeIsKeptUndoneOrTimedOutAndTheWindowChangesOnceEachWay) {
  enum class EAnswer { kYes, kNo, kTimeOut };
  struct SCase {
    const char* name;
    EAnswer answer;
    int fullScreenAfter, windowChanges;
  };
  // Keeping the mode changes the window once; No and the timeout change it twice, to full screen
  // and back.
  const SCase cases[] = {{"yes", EAnswer::kYes, 1, 1}, {"no", EAnswer::kNo, 0, 2}, {"time out", EAnswer::kTimeOut, 0, 2}};
  // New texts while the question is not up change nothing (its seconds are not counted).
  gPendingState = kStateMainMenu;
  gSaveOptionsMenu->ReLoadTexts();
  EXPECT_EQ(gSaveOptionsMenu->GetShowState(), 0);
  EXPECT_EQ(gPendingState, kStateMainMenu);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in a window.
    gVideoSettings.FullScreen = 0;
    // The first case leaves full screen on, so the settings, the profile and the configuration are
    // all brought back to a window before the next one.
    gVideoSettings.Width = gWindowedMode.Width, gVideoSettings.Height = gWindowedMode.Height;
    gCurrentUser.mFullScreen = 0;
    SetConfig();
    ASSERT_TRUE(mGame->Frames(1));
    const qvrcore::SDevInitParams before = gVideoSettings;
    OpenFromMainMenu();
    ClickControl(*gOptionsMenu, L"CheckFull");
    // Counted after the box is ticked and before Apply, so the numbers below cover just the
    // changes that Apply and the answer cause.
    const int changes = gWindowSystem->GetModeChanges();
    ClickControl(*gOptionsMenu, L"BApply");
    std::vector<int> states;
    ASSERT_TRUE(FramesUntil(*mGame, [&] {
      if (states.empty() || states.back() != gCurrentState) states.push_back(gCurrentState);
      return gCurrentState == kStateKeepModeQuestion;
    }));
    EXPECT_EQ(states, (std::vector<int>{kStateOptions, kStateNewModeSetting, kStateKeepModeQuestion}));
    EXPECT_EQ(gVideoSettings.FullScreen, 1) << "the new mode is on";
    EXPECT_EQ(gWindowSystem->GetModeChanges(), changes + 1) << "no flip back to the old mode in between";
    // The seconds stand still while the question opens, on one line.
    CSaveOptionsMenu& question = *gSaveOptionsMenu;
    // Held by reference, since the same text is searched again after the countdown has started; a
    // copy would still be the one-line version.
    const std::wstring& text = question.GetChild(L"Text")->GetText();
    EXPECT_EQ(question.GetCountdown(), CSaveOptionsMenu::kSeconds);
    EXPECT_EQ(text.find(L'\n'), std::wstring::npos) << "one line while it opens";
    ASSERT_TRUE(FramesUntil(*mGame, [&] { return question.GetShowState() == 0; }));
    EXPECT_EQ(question.GetCountdown(), CSaveOptionsMenu::kSeconds);
    // Sixty frames are one second on the harness's clock, taking the countdown from 15 to 14; the
    // tolerance of 0.05 allows three frames.
    ASSERT_TRUE(mGame->Frames(60));
    EXPECT_NEAR(question.GetCountdown(), 14.0f, 0.05f);
    EXPECT_NE(text.find(L"\n 14 "), std::wstring::npos) << "two lines once it runs";
    if (c.answer == EAnswer::kYes) ClickControl(question, L"BYes");
    if (c.answer == EAnswer::kNo) ClickControl(question, L"BNo");
    if (c.answer == EAnswer::kTimeOut) {
      // 13 * 60 frames are 13 more seconds, which leaves about 1 of the 14, so the question must
      // still be up.
      ASSERT_TRUE(mGame->Frames(13 * 60));
      EXPECT_EQ(gCurrentState, kStateKeepModeQuestion) << "a second is still left";
    }
    // The longer limit leaves room for the last second to run out and for the change back to a
    // window.
    FramesBackToMainMenu(20.0f);
    ASSERT_EQ(gCurrentState, kStateMainMenu);
    EXPECT_EQ(gVideoSettings.FullScreen, c.fullScreenAfter);
    EXPECT_EQ(gCurrentUser.mFullScreen, c.fullScreenAfter);
    // Only a mode that was undone must have the old size; a kept full screen has the size of the
    // chosen mode.
    if (!c.fullScreenAfter) {
      EXPECT_EQ(gVideoSettings.Width, before.Width);
      EXPECT_EQ(gVideoSettings.Height, before.Height);
    }
    int w = 0, h = 0, full = 0;
    // Asks the window system itself, as the settings alone could be right while the window was not
    // changed.
    gWindowSystem->GetMode(w, h, full);
    EXPECT_EQ(full, c.fullScreenAfter) << "the window shows the mode kept";
    EXPECT_EQ(gWindowSystem->GetModeChanges(), changes + c.windowChanges);
    EXPECT_EQ(ReadIniInt(L"Video", L"FullScreen", -1), c.fullScreenAfter);
  }
}

TEST_F(OptionsTest, OverAGameTheOptionsDropInAndReturnToThePauseMenu) {
  ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(*mGame));
  ASSERT_TRUE(FramesUntil(*mGame, [] {
    // The episode may still be null while the game starts, so it is tested before its mode is
    // read.
    CBaseEpisod* e = gLogic->GetEpisod();
    return gCurrentState == kStatePlay && gLogic->GetMode() == CLogic::kModeEpisod && e && e->GetMode() == kEpisodPlay;
  }));
  mGame->Key(VK_ESCAPE);
  // ClickControl takes the button's place once, so the menu must have finished opening before the
  // click.
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
  ClickControl(*gEscMenu, L"BOptions");
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStateOptions; }));
  // The options open from two places, and this state is what tells them apart on the way back.
  EXPECT_EQ(gReturnState, kStatePauseMenu);
  EXPECT_EQ(gOptionsMenu->GetShowState(), 2) << "opening over the game";
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gOptionsMenu->GetShowState() == 0; }));
  EXPECT_EQ(gLogic->GetMode(), CLogic::kModePaused) << "the game is held while the options are up";
  mGame->Key(VK_ESCAPE);
  // One frame is enough to start the closing and too short to finish it, so -2 can be seen.
  ASSERT_TRUE(mGame->Frames(1));
  EXPECT_EQ(gOptionsMenu->GetShowState(), -2) << "closing over the game";
  ASSERT_TRUE(FramesUntil(*mGame, [] { return gCurrentState == kStatePauseMenu && gEscMenu->GetShowState() == 0; }));
  EXPECT_EQ(gLogic->GetMode(), CLogic::kModePaused);
}

// A window that cannot be laid out for a new mode (here the pause menu, given a control
// docked past the right edge) is logged by its name at each change; the change goes on and
// the other windows are laid out without complaint.
TEST(DisplayChangeReLayout, AWindowThatDoesNotFitIsLoggedByNameAndTheChangeGoesOn) {
  const fs::path root = fs::temp_directory_path() / ("brackenmoor-relayout-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // The test edits a form, so it works on a copy and leaves the shared sample as it is.
  testsupport::CopySampleFolder(root / "game");
  {
    const fs::path file = root / "game" / "Data" / "Interface" / "EscMenu.xml";
    std::stringstream text;
    // The whole file is read, and its temporary stream closed, before the same path is opened for
    // writing, which empties it.
    text << std::ifstream(file).rdbuf();
    std::string xml = text.str();
    // The last closing tag belongs to the form itself, so the label becomes its last child.
    const size_t end = xml.rfind("</Form>");
    ASSERT_NE(end, std::string::npos);
    xml.insert(end, R"(<Label Name="Stray" X="2000" Z="0" Width="40" Height="20" Dock="Right"/>)");
    std::ofstream(file, std::ios::binary) << xml;
  }
  {
    // The harness lives in this inner block so that it is gone before the folder is deleted.
    CGameHarness game(root / "game", root / "home");
    ASSERT_TRUE(game.Start()) << game.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(game));
    ASSERT_NO_FATAL_FAILURE(e2e::CreateFirstPlayer(game, L"Walker"));
    const int errors = game.ErrorEntries();
    // Fetches the log anew at each call and counts every place where the text occurs, also inside
    // a longer entry.
    auto entries = [&game](const std::string& entry) {
      const std::string log = game.Log();
      int n = 0;
      for (size_t at = log.find(entry); at != std::string::npos; at = log.find(entry, at + 1)) ++n;
      return n;
    };
    ASSERT_NO_FATAL_FAILURE(e2e::OpenOptions(game));
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gOptionsMenu, L"CheckFull"));
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gOptionsMenu, L"BApply"));
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateKeepModeQuestion; })) << game.Log();
    EXPECT_EQ(entries("EscMenu ReInit."), 1);
    // The failed layout adds exactly one error, so nothing else about the change was logged as
    // one.
    EXPECT_EQ(game.ErrorEntries(), errors + 1) << game.Log();
    ASSERT_TRUE(FramesUntil(game, [] { return gSaveOptionsMenu->GetShowState() == 0; }));
    ASSERT_NO_FATAL_FAILURE(e2e::ClickControl(game, *gSaveOptionsMenu, L"BNo"));
    ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; }));
    EXPECT_EQ(entries("EscMenu ReInit."), 2) << "the way back lays it out again";
    EXPECT_EQ(game.ErrorEntries(), errors + 2) << game.Log();
    // The shorter text also matches the two EscMenu entries, so a total of 2 leaves none for
    // another window.
    EXPECT_EQ(entries("ReInit."), 2) << "no other window";
  }
  fs::remove_all(root);
}

}  // namespace
