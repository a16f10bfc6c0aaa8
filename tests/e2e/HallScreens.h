#pragma once
// A hall's screens in a real window: the story resumed from the main menu at the hall's
// saved step, then the hall's games and close-ups opened as the story opens them.
#include <gtest/gtest.h>

#include <string>

#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Logic/BaseEpisod.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "Screenshot.h"
#include "support/GameHarness.h"

namespace e2e {

class HallWindowTest : public WindowGameTest {
 protected:
  explicit HallWindowTest(int hall) : mHall(hall) {}
  std::wstring SavedStep() const override { return L"s_hall_" + std::to_wstring(mHall) + L"_init"; }
  // The story at the hall, at rest.
  void EnterHall() {
    ASSERT_NO_FATAL_FAILURE(ResumeFromMainMenu(*mGame));
    const std::wstring hall = L"Back_Hall_" + std::to_wstring(mHall) + L".xml";
    ASSERT_TRUE(FramesUntil(*mGame, [&] { return StoryPlays(hall.c_str()) && StoryBack()->IsIdle(); }))
        << mGame->Log();
  }
  // The story's way into a game level (the episode's action), at rest a moment later.
  void OpenLevel(const wchar_t* go, const wchar_t* scene) {
    StoryEpisod()->RunAction(go, 0, nullptr, -1);
    ASSERT_TRUE(FramesUntil(*mGame, [scene] { return StoryPlays(scene) && StoryBack()->IsIdle(); })) << mGame->Log();
    ASSERT_TRUE(mGame->Frames(30));
  }
  // The hall entered and the episode sent to a game level.
  void ShowScene(const wchar_t* go, const wchar_t* scene) {
    ASSERT_NO_FATAL_FAILURE(EnterHall());
    ASSERT_NO_FATAL_FAILURE(OpenLevel(go, scene));
  }
  // A close-up of the hall opened as its item's click opens it, at rest.
  void OpenRegion(const wchar_t* click) {
    CBaseLevel& hall = *StoryBack();
    hall.RunAction(click, 0, 0, -1);
    ASSERT_TRUE(FramesUntil(*mGame, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f));
    ASSERT_TRUE(mGame->Frames(30));
  }

 private:
  int mHall;
};

}  // namespace e2e
