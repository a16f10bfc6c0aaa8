// The sample story's first tale (the cottage, the moor, the chest, the stones, the ghost's
// cottage and its tin cup, then the mist, up to the first hall of games) played on the hint alone: the player presses the panel's hint
// button, clicks where it points (a thing in the scene or in the open close-up region, the
// way out towards the next place, a place on the location map), and presses it again. Only
// what the hint cannot point at is done otherwise: the difficulty asked for at the start, the
// standing stones' puzzle skipped with the panel's skip button, a cut-scene watched a moment
// and skipped with its button, the ghost-object notice read and closed. A hint that points
// nowhere while the story goes on fails.
#include <gtest/gtest.h>

#include <string>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Interface/NoticeMenus.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Roliki/BaseRolik.h"
#include "qvrgame/VideoObject3D.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"
#include "Text/WideText.h"

namespace {

using e2e::ClickAt;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryEpisod;

constexpr float kDt = 1.0f / 30.0f;
constexpr int kMaxHints = 40;

// The interface point (x right, y down) of a point of the centred design space.
qvrmath::Vec3<float> Screen(const qvrmath::Vec3<float>& at) {
  return qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(),
                                               {at.x, 0.0f, at.z});
}

// The first tale is over when its episode has ended and the story has gone on, past the mist,
// to the first hall of games.
bool StoryEnded() { return e2e::StoryPlays(L"Back_Hall_1.xml"); }

// The scene takes a hint: the episode plays and the scene (or its open region) is idle.
bool TakesInput() {
  CBaseEpisod* episod = StoryEpisod();
  CBaseLevel* back = StoryBack();
  return episod && back && episod->GetMode() == kEpisodPlay && back->IsIdle() && gRolikOverLevel == nullptr;
}

TEST(HintPlay, TheStoryGoesFromItsStartToItsEndOnTheHintAlone) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::StartNewStory(game));
  ASSERT_NO_FATAL_FAILURE(e2e::ChooseCasual(game));
  // The player ticks "Do not show tips" in the tutorial's first tip and closes it: from
  // here on the hint alone shows the way.
  ASSERT_TRUE(FramesUntil(game, [] { return StoryBack()->GetSceneEventCode() == 12; }, 5.0f, kDt));
  gCurrentUser.mTutorialTipsOn = 0;
  StoryBack()->CloseTutorialHint();

  std::vector<std::string> trail;  // what each hint pointed at, for the failure message
  int hints = 0;
  bool mapUsed = false, regionUsed = false;
  while (!StoryEnded()) {
    ASSERT_LT(hints, kMaxHints) << "the story did not end within " << kMaxHints << " hints";
    // Wait for the scene to take input, as a player does: a scene change fades; a cut-scene
    // is watched a moment and skipped with the overlay's button; the ghost-object notice,
    // which holds the game whenever it comes up, is read and closed with OK; a dialogue is
    // listened to its end.
    float rolikWatched = 0.0f;
    int restingFrames = 0;
    const bool ready = FramesUntil(
        game,
        [&] {
          if (gBeyondMenu && gBeyondMenu->GetVisible()) {
            if (gBeyondMenu->GetShowState() == 0) e2e::ClickControl(game, *gBeyondMenu, L"BOk");
            return false;
          }
          if (gRolikOverLevel && gRolikInterfaceMenu && (rolikWatched += kDt) > 2.0f) {
            const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
            const qvrmath::Vec3<float> at = gRolikInterfaceMenu->GetSkipButton()->GetPosition3D();
            ClickAt(game, w / 2 + at.x, h / 2 - at.z, kDt);
            rolikWatched = 0.0f;
            return false;
          }
          // Half a second at rest: a region's close may start a cut-scene a few frames later.
          const bool resting = TakesInput() && gGamePanel->GetSceneMode() != CGamePanel::kModeDialog;
          restingFrames = resting ? restingFrames + 1 : 0;
          return restingFrames >= 15;
        },
        60.0f, kDt);
    ASSERT_TRUE(ready) << "the game never took input again: state " << gCurrentState << " mode "
                       << StoryEpisod()->GetMode() << " scene "
                       << (StoryBack() ? text::WideToUtf8(StoryBack()->GetName()) : "") << " panel "
                       << gGamePanel->GetSceneMode() << " waits "
                       << testing::PrintToString(StoryBack() ? StoryBack()->WaitQueue() : std::vector<int>{})
                       << " after " << testing::PrintToString(trail);
    if (StoryEnded()) break;
    CBaseLevel& back = *StoryBack();
    const std::string scene = text::WideToUtf8(back.GetName());
    if (gGamePanel->GetSceneMode() == CGamePanel::kModeMiniGame) {
      // The puzzle has no hint: its skip button (a minute and a half to charge).
      trail.push_back(scene + ": skip");
      ASSERT_NO_FATAL_FAILURE(e2e::PressPanelButton(game, L"BSkip", 120.0f, kDt));
      ASSERT_TRUE(FramesUntil(game, [&] { return StoryBack() != &back; }, 20.0f, kDt)) << game.Log();
      continue;
    }
    ++hints;
    ASSERT_NO_FATAL_FAILURE(e2e::PressPanelButton(game, L"BHint", 60.0f, kDt))
        << "in " << scene << " after " << testing::PrintToString(trail);
    ASSERT_TRUE(game.Frames(2, kDt));
    CBaseEpisod& episod = *StoryEpisod();
    if (episod.GetMode() == kEpisodMapOpen || episod.GetMode() == kEpisodMap) {
      // The way on lies on the map: the hint marks a place there.
      ASSERT_TRUE(FramesUntil(game, [] { return gMap->GetShowState() == 0 && gMap->GetHintState() == 2; }, 5.0f, kDt));
      const int target = gMap->GetRouteTarget();
      ASSERT_GE(target, 0) << "the map's hint marks no place";
      const SMapLocation& place = *gMap->Locations()[static_cast<size_t>(target)];
      trail.push_back(scene + ": map " + text::WideToUtf8(place.mName));
      const qvrmath::Vec3<float> at = Screen(gMap->GetHintPosition());
      ClickAt(game, at.x, at.y, kDt);
      mapUsed = true;
      continue;
    }
    // A thing in the open region, or in the scene.
    CBaseBack* marked = &back;
    if (CBaseRegion* region = back.GetOpenRegion(); region && region->GetHintEntry() >= 0) {
      marked = region;
      regionUsed = true;
    }
    const int entry = marked->GetHintEntry();
    ASSERT_GE(entry, 0) << "the hint points nowhere in " << scene << " after: " << testing::PrintToString(trail)
                        << game.Log();
    trail.push_back(scene + ": " + text::WideToUtf8(marked->Objects()[static_cast<size_t>(entry)].mTriangleModel));
    ASSERT_TRUE(FramesUntil(game, [&] { return e2e::ScreenPointOf(*marked, entry).has_value(); }, 5.0f, kDt))
        << "the hint points at what cannot be clicked: " << trail.back();
    const qvrmath::Vec3<float> at = *e2e::ScreenPointOf(*marked, entry);
    ClickAt(game, at.x, at.y, kDt);
  }
  EXPECT_LE(hints, kMaxHints);
  EXPECT_TRUE(regionUsed) << testing::PrintToString(trail);
  RecordProperty("hints", hints);
  (void)mapUsed;
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace
