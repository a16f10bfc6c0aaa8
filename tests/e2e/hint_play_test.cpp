// The sample story played from its start to its end on the hint alone: the player presses
// the panel's hint button, clicks where it points (a thing in the scene or in the open
// close-up region, an inventory item and then its place of use, the way out towards the next
// place, a hall's open door or a gallery's plaque, a place on the location map), and presses
// it again. Only what the hint cannot point at is done otherwise: the difficulty asked for at
// the start, a mini-game (the hint does not solve games) skipped with the panel's skip button
// once the hint has led into it, a cut-scene watched a moment and skipped with its button, the
// ghost-object notice read and closed. A hint that points nowhere while the story goes on
// fails. The story is played in parts, each resumed from the game saved at its first step, so
// that each stays within the test runner's limit on a loaded machine.
#include <gtest/gtest.h>

#include <functional>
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

// The longest frame the game takes (a longer one it cuts to this): the player's waits for
// the hint's recharge are most of the play.
constexpr float kDt = 1.0f / 20.0f;

// The interface point (x right, y down) of a point of the centred design space.
qvrmath::Vec3<float> Screen(const qvrmath::Vec3<float>& at) {
  return qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(),
                                               {at.x, 0.0f, at.z});
}

// The scene takes a hint: the episode plays and the scene (or its open region) is idle.
bool TakesInput() {
  CBaseEpisod* episod = StoryEpisod();
  CBaseLevel* back = StoryBack();
  return episod && back && episod->GetMode() == kEpisodPlay && back->IsIdle() && gRolikOverLevel == nullptr;
}

// The story has reached the step: it is at that step or past it (the story's end clears the
// profile and leaves for the main menu).
bool StepReached(const wchar_t* step) {
  return gCurrentState != kStatePlay || (gLogic && gLogic->GetStepIndex() >= gLogic->FindStep(step));
}

// What the hint led to, over a part of the story.
std::string Trail(const std::vector<std::string>& trail) {
  std::string all;
  for (const std::string& t : trail) all += (all.empty() ? "" : ", ") + t;
  return all;
}

struct SHintRun {
  std::vector<std::string> trail;  // what each hint pointed at, and each skip, for failure messages
  int hints = 0;
  bool mapUsed = false, regionUsed = false, itemUsed = false, pairUsed = false;
};

// Plays on the hint alone until `done`; at most `maxHints` presses of the hint button.
void PlayOnHints(CGameHarness& game, const std::function<bool()>& done, int maxHints, SHintRun& run) {
  auto& trail = run.trail;
  while (!done()) {
    ASSERT_LT(run.hints, maxHints) << "the story did not get there within " << maxHints << " hints: "
                                   << Trail(trail);
    // Wait for the scene to take input, as a player does: a scene change fades; a cut-scene
    // is watched a moment and skipped with the overlay's button; the ghost-object notice,
    // which holds the game whenever it comes up, is read and closed with OK; a dialogue is
    // listened to its end.
    float rolikWatched = 0.0f;
    int restingFrames = 0;
    const bool ready = FramesUntil(
        game,
        [&] {
          if (done()) return true;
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
                       << " after " << Trail(trail);
    if (done()) break;
    CBaseLevel& back = *StoryBack();
    const std::string scene = text::WideToUtf8(back.GetName());
    if (gGamePanel->GetSceneMode() == CGamePanel::kModeMiniGame) {
      // The hint led into a game, which it does not solve: the panel's skip, charged (a
      // player who has come this far would wait its minute and a half).
      trail.push_back(scene + ": skip");
      gCurrentUser.mSkipTimer = 1000.0f;
      ASSERT_NO_FATAL_FAILURE(e2e::PressPanelButton(game, L"BSkip", 10.0f, kDt)) << Trail(trail);
      ASSERT_TRUE(FramesUntil(
          game, [&] { return done() || StoryBack() != &back || gGamePanel->GetSceneMode() != CGamePanel::kModeMiniGame; },
          30.0f, kDt))
          << Trail(trail) << game.Log();
      continue;
    }
    ++run.hints;
    ASSERT_NO_FATAL_FAILURE(e2e::PressPanelButton(game, L"BHint", 60.0f, kDt))
        << "in " << scene << " after " << Trail(trail);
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
      run.mapUsed = true;
      continue;
    }
    // A thing in the open region, or in the scene.
    CBaseBack* marked = &back;
    if (CBaseRegion* region = back.GetOpenRegion(); region && region->GetHintEntry() >= 0) {
      marked = region;
      run.regionUsed = true;
    }
    const int entry = marked->GetHintEntry();
    ASSERT_GE(entry, 0) << "the hint points nowhere in " << scene << " after: " << Trail(trail)
                        << game.Log();
    trail.push_back(scene + ": " + text::WideToUtf8(marked->Objects()[static_cast<size_t>(entry)].mTriangleModel));
    // A place of use marked with the inventory item it wants: that item first, then the place.
    std::wstring category, used, paired;
    SBackSimpleItem* item = nullptr;
    const bool known = marked->FindSimpleItemByEntry(entry, &category, &item) && item;
    if (known && gGamePanel->IsPredmetHintShown() && category == L"push") {
      used = item->mName;
      trail.back() += " with " + text::WideToUtf8(used);
      ASSERT_NO_FATAL_FAILURE(e2e::TakeFromBar(game, used, kDt)) << Trail(trail);
    }
    // An item to take up and its place of use in the same scene: the first marker on where to
    // take it, the second on where to use it. The player takes it, then uses it there.
    if (known && category == L"spush" && gGamePanel->GetCursorPredmet() != item->mName) {
      paired = item->mName;
      const SBackSimpleItem* take = marked->FindSimpleItem(L"sfind", paired);
      ASSERT_NE(take, nullptr) << trail.back();
      ASSERT_TRUE(gGamePanel->IsMarkerActive(0) && gGamePanel->IsMarkerActive(1)) << trail.back();
      const std::optional<qvrmath::Vec3<float>> from = e2e::ScreenPointOf(*marked, take->mIndex);
      ASSERT_TRUE(from.has_value()) << "the hint points at what cannot be taken: " << trail.back();
      trail.back() += " from " + text::WideToUtf8(marked->Objects()[static_cast<size_t>(take->mIndex)].mTriangleModel);
      ClickAt(game, from->x, from->y, kDt);
      ASSERT_EQ(gGamePanel->GetCursorPredmet(), paired) << "taken up: " << Trail(trail);
    }
    ASSERT_TRUE(FramesUntil(game, [&] { return e2e::ScreenPointOf(*marked, entry).has_value(); }, 5.0f, kDt))
        << "the hint points at what cannot be clicked: " << trail.back();
    const qvrmath::Vec3<float> at = *e2e::ScreenPointOf(*marked, entry);
    ClickAt(game, at.x, at.y, kDt);
    if (!used.empty()) {
      EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"push", used), 3) << "used on its place: " << Trail(trail);
      EXPECT_TRUE(gGamePanel->GetCursorPredmet().empty()) << "used up";
      run.itemUsed = true;
    }
    if (!paired.empty()) {
      EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"spush", paired), 3) << "used on its place: " << Trail(trail);
      EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"sfind", paired), 3) << "closed with it: " << Trail(trail);
      EXPECT_TRUE(gGamePanel->GetCursorPredmet().empty()) << "used up";
      run.pairUsed = true;
    }
  }
}

// What the part's hints pointed at goes into the test's record; the game closes.
void EndPart(CGameHarness& game, const SHintRun& run) {
  testing::Test::RecordProperty("hints", run.hints);
  testing::Test::RecordProperty("trail", Trail(run.trail));
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

// A part of the story from the game saved at its first step, played until the step after it.
void PlayPart(const wchar_t* from, const wchar_t* until, int maxHints) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(game, from));
  gCurrentUser.mTutorialTipsOn = 0;
  SHintRun run;
  ASSERT_NO_FATAL_FAILURE(PlayOnHints(game, [until] { return StepReached(until); }, maxHints, run));
  ASSERT_NO_FATAL_FAILURE(EndPart(game, run));
}

TEST(HintPlay, TheFirstTaleFromTheMainMenuToTheFirstHall) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::StartNewStory(game));
  ASSERT_NO_FATAL_FAILURE(e2e::ChooseCasual(game));
  // The player ticks "Do not show tips" in the tutorial's first tip and closes it: from
  // here on the hint alone shows the way.
  ASSERT_TRUE(FramesUntil(game, [] { return StoryBack()->GetSceneEventCode() == 12; }, 5.0f, kDt));
  gCurrentUser.mTutorialTipsOn = 0;
  StoryBack()->CloseTutorialHint();
  SHintRun run;
  ASSERT_NO_FATAL_FAILURE(PlayOnHints(game, [] { return StepReached(L"s_hall_1_init"); }, 40, run));
  EXPECT_TRUE(run.regionUsed) << Trail(run.trail);
  EXPECT_TRUE(run.itemUsed) << "the oil can taken in the first room and used on the moor: " << Trail(run.trail);
  EXPECT_TRUE(run.pairUsed) << "the cottage's kettle taken up and hung over the fire: " << Trail(run.trail);
  ASSERT_NO_FATAL_FAILURE(EndPart(game, run));
}

// The halls of games, each from its saved start to the next hall's: each hint leads to the
// open door of the next game (or the pedestal of a close-up game), the game is skipped, and
// the last game of a hall leads to the next hall.
struct SHallPart {
  const wchar_t *from, *until;
  int maxHints;
};

class HintPlayHall : public testing::TestWithParam<SHallPart> {};

TEST_P(HintPlayHall, TheHintLeadsThroughEveryGameToTheNextHall) {
  PlayPart(GetParam().from, GetParam().until, GetParam().maxHints);
}

INSTANTIATE_TEST_SUITE_P(HintPlay, HintPlayHall,
                         testing::Values(SHallPart{L"s_hall_1_init", L"s_hall_2_init", 12},
                                         SHallPart{L"s_hall_2_init", L"s_hall_3_init", 14},
                                         SHallPart{L"s_hall_3_init", L"s_hall_4_init", 14},
                                         SHallPart{L"s_hall_4_init", L"s_hall_5_init", 6},
                                         SHallPart{L"s_hall_5_init", L"s_hall_6_init", 8},
                                         SHallPart{L"s_hall_6_init", L"s_hall_7_init", 6},
                                         SHallPart{L"s_hall_7_init", L"s_hall_8_init", 4},
                                         SHallPart{L"s_hall_8_init", L"s_hall_9_init", 6},
                                         SHallPart{L"s_hall_9_init", L"s_hall_10_init", 4}),
                         [](const testing::TestParamInfo<SHallPart>& part) {
                           // "s_hall_3_init" -> "Hall3"
                           const std::string step = text::WideToUtf8(part.param.from);
                           return "Hall" + step.substr(7, step.size() - 12);
                         });

// The gallery: each painting the hint points at, and each scene left by the plaque it points
// at, up to the story's end.
TEST(HintPlay, TheGalleryToTheStorysEnd) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(game, L"s_hall_10_init"));
  gCurrentUser.mTutorialTipsOn = 0;
  const int lastStep = gLogic->FindStep(L"s_hall_10");
  ASSERT_GE(lastStep, 0);
  SHintRun run;
  ASSERT_NO_FATAL_FAILURE(PlayOnHints(
      game, [lastStep] { return gCurrentState != kStatePlay || gLogic->GetStepIndex() > lastStep; }, 20, run));
  EXPECT_NE(gCurrentState, kStatePlay) << "the story's end leaves for the main menu";
  ASSERT_NO_FATAL_FAILURE(EndPart(game, run));
}

}  // namespace
