#pragma once
// The game's front end as a player goes through it, with injected input only: the start
// screen's click, the main menu's buttons, the name entry typed in, the pause menu.
#include <gtest/gtest.h>

#include <string>

#include "AppConfig.h"
#include "AppSetting.h"
#include "Game.h"
#include "GameApp.h"
#include "Profiles/UserList.h"
#include "Windows/System.h"
#include "Interface/MainMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/UserMenus.h"
#include "Profiles/UserInfo.h"
#include "ScenePlay.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIForm.h"
#include "support/GameHarness.h"

namespace e2e {

constexpr float kFrame = 1.0f / 60.0f;

// A click on a control of a form, at its centre as the form places it now.
inline void ClickControl(CGameHarness& game, const qvrgame::CGUIForm& form, const wchar_t* name) {
  const qvrgame::CGUIBaseObject* control = form.GetChild(name);
  ASSERT_NE(control, nullptr) << text::WideToUtf8(name);
  const qvrmath::Rect2<float> box = control->GetRectRender2D();
  ClickAt(game, (box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f);
}

// From the game's start: the logos and the loading screen, the start screen clicked, the
// intro (skipped with a click once there is a player) until the main menu takes input.
inline void ToMainMenu(CGameHarness& game) {
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenuAfterLoading && gMainMenu; }, 30.0f))
      << game.Log();
  ASSERT_TRUE(game.Frames(40, kFrame));  // the start screen takes a click after half a second
  ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512.0f, 384.0f));
  if (!gCurrentUser.mName.empty()) {
    ASSERT_NO_FATAL_FAILURE(ClickAt(game, 512.0f, 384.0f));
  }
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; }, 20.0f)) << game.Log();
  // The buttons slide in over the last part of the intro.
  ASSERT_TRUE(FramesUntil(game, [] { return gMainMenu->GetIntroClock() > CMainMenu::kIntroLength + 2.2f; }, 10.0f));
}


// Types a name into the name entry once it has opened (the default name cleared first) and
// presses Enter.
inline void TypeName(CGameHarness& game, const std::wstring& name) {
  ASSERT_NE(gUserNameMenu, nullptr);
  ASSERT_TRUE(FramesUntil(game, [] { return gUserNameMenu->GetVisible() && gUserNameMenu->GetShowState() == 0; }, 3.0f));
  const size_t shown = gUserNameMenu->GetEdit()->GetText().size();
  for (size_t i = 0; i < shown; ++i) {
    game.Key(VK_BACK);
    ASSERT_TRUE(game.Frames(1, kFrame));
  }
  for (wchar_t c : name) game.Post(WM_UNICHAR, static_cast<WPARAM>(c));
  ASSERT_TRUE(game.Frames(2, kFrame));
  game.Key(VK_RETURN);
  ASSERT_TRUE(game.Frames(2, kFrame));
}

// The main menu's Change without a player: the first player's name typed in, back to the
// main menu with that player.
inline void CreateFirstPlayer(CGameHarness& game, const std::wstring& name) {
  ASSERT_TRUE(gCurrentUser.mName.empty()) << "there is a player already";
  ASSERT_NO_FATAL_FAILURE(ClickControl(game, *gMainMenu, L"B_changePlayer"));
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateUserNameFirst; }, 3.0f)) << gCurrentState;
  ASSERT_NO_FATAL_FAILURE(TypeName(game, name));
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateMainMenu; }, 3.0f)) << gCurrentState;
  ASSERT_EQ(gCurrentUser.mName, name);
}

// The main menu's Options, opened and still.
inline void OpenOptions(CGameHarness& game) {
  ASSERT_NO_FATAL_FAILURE(ClickControl(game, *gMainMenu, L"B_options"));
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStateOptions && gOptionsMenu->GetShowState() == 0; }, 3.0f))
      << gCurrentState;
  ASSERT_EQ(gReturnState, kStateMainMenu);
}

// The main menu's Play: a first player types a name before the story starts.
inline void PressPlay(CGameHarness& game, const std::wstring& newName = L"") {
  ASSERT_NO_FATAL_FAILURE(ClickControl(game, *gMainMenu, L"B_play"));
  if (gCurrentState == kStateUserNameThenPlay) {
    ASSERT_NO_FATAL_FAILURE(TypeName(game, newName));
  }
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentState == kStatePlay; }, 5.0f))
      << "state " << gCurrentState << " edit '" << text::WideToUtf8(gUserNameMenu->GetEdit()->GetText()) << "' show "
      << gUserNameMenu->GetShowState() << " vis " << gUserNameMenu->GetVisible() << " pending " << gPendingState << " intro " << gMainMenu->GetIntroClock() << " rect "
      << gMainMenu->GetChild(L"B_play")->GetRectRender2D().left << ","
      << gMainMenu->GetChild(L"B_play")->GetRectRender2D().top;
}

// The game started and a new story begun as the main menu's Play begins it, up to its first
// scene.
inline void StartNewStory(CGameHarness& game) {
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(ToMainMenu(game));
  ASSERT_NO_FATAL_FAILURE(PressPlay(game, L"Player"));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_1.xml"); })) << game.Log();
}

// A game saved by an earlier run: the profile "Player" at the start of that story step,
// written into the per-user folder the harness gives the game, before the game starts.
inline void SaveGameAt(const std::wstring& step, int difficulty = 1) {
  AppConfig config;
  ASSERT_TRUE(config.LoadFromXml(L"DataLoc\\config.xml"));
  std::wstring folder = CompanyFolderForTesting();
  if (!config.GetSaveDir().empty()) folder += L"/" + config.GetSaveDir();
  ASSERT_TRUE(platform::CreateFolder(folder) || platform::FileAccessible(folder));
  SUserInfo user;
  user.mName = L"Player";
  user.mStepName = step;
  user.mDifficulty = difficulty;
  CUserList list(folder);
  ASSERT_TRUE(list.SaveUser(user));
}

// The saved game of a game started on it resumed as its player resumes it: the start screen
// clicked, the intro skipped, and the main menu's Play.
inline void ResumeFromMainMenu(CGameHarness& game) {
  ASSERT_NO_FATAL_FAILURE(ToMainMenu(game));
  ASSERT_EQ(gCurrentUser.mName, L"Player") << "the saved player is not the current one";
  ASSERT_NO_FATAL_FAILURE(PressPlay(game));
}

// A game saved at that step, started and resumed from the main menu.
inline void ResumeSavedGame(CGameHarness& game, const std::wstring& step, int difficulty = 1) {
  ASSERT_NO_FATAL_FAILURE(SaveGameAt(step, difficulty));
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_NO_FATAL_FAILURE(ResumeFromMainMenu(game));
}

}  // namespace e2e
