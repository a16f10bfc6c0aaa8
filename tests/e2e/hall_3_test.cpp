// The third hall of games as the story reaches it (the saved step set to the hall's): only
// the strongroom door opens at first; the dial lock is played with clicks, the button
// panel's close-up is skipped with the panel's skip button, the clock is played by
// dragging its hands, the bone swap is skipped, the sliding plates are dragged home, the
// water taps are opened in order, the chest's symbol lock is pressed open, and each game
// solved opens the next until the episode ends.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/Level_16.h"
#include "Levels/Level_1_1.h"
#include "Levels/Level_27_MG14.h"
#include "Levels/Level_27_MG17.h"
#include "Levels/Level_29_MG18.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Levels/ConcreteScene.h"
#include "Regions/Region_40_1.h"
#include "Regions/Region_9_1.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::ClickOn;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

int Flag(const wchar_t* name) { return gCurrentUser.mGameProgress.GetValue(L"find", name); }

bool Shown(CBaseBack& back, const wchar_t* name) { return back.Objects()[back.GetObjectIndex(name)].mVisible != 0; }

// A clock hand dragged on screen from its own angle `from` to `to` at distance r from the
// face's centre, in steps, and let go.
void DragHand(CGameHarness& game, const qvrmath::Vec3<float>& centre, float from, float to, float r) {
  auto at = [&](float a) { return e2e::WindowOf(game, {centre.x - r * std::sin(a), centre.y, centre.z + r * std::cos(a)}); };
  auto [x0, y0] = at(from);
  game.MoveMouse(x0, y0);
  ASSERT_TRUE(game.Frames(3));
  game.MouseDown(x0, y0);
  ASSERT_TRUE(game.Frames(2));
  for (int i = 1; i <= 12; ++i) {
    auto [x, y] = at(from + (to - from) * i / 12.0f);
    game.MoveMouse(x, y);
    ASSERT_TRUE(game.Frames(1));
  }
  auto [x1, y1] = at(to);
  game.MouseUp(x1, y1);
  ASSERT_TRUE(game.Frames(30));
}

class Hall3Play : public e2e::HallPlay {
 protected:
  Hall3Play() : HallPlay(L"Back_Hall_3.xml") {}
};

TEST_F(Hall3Play, EachGameOpensTheNextAndTheLastEndsTheEpisode) {
  CGameHarness& game = mGame;
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(game, L"s_hall_3_init"));
  const int errorsBefore = game.ErrorEntries();
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_3.xml") && StoryBack()->IsIdle(); })) << game.Log();
  CBaseLevel& hall = *StoryBack();
  EXPECT_TRUE(Shown(hall, L"Seal_2"));
  EXPECT_TRUE(Shown(hall, L"Seal_3"));

  // The chained games do not open yet: a click there does nothing.
  for (const wchar_t* zone : {L"TPedestal_9", L"TDoor_1_1"}) {
    EXPECT_FALSE(e2e::ScreenPointOf(hall, zone).has_value());
    e2e::ClickScene(game, hall.Objects()[hall.GetTriangleIndex(zone)].mPickMesh->GetPosition3D());
  }
  ASSERT_TRUE(game.Frames(30));
  EXPECT_TRUE(StoryPlays(L"Back_Hall_3.xml"));
  EXPECT_EQ(hall.GetOpenRegion(), nullptr);

  // The dial lock: IV on the left dial, VII on the right.
  ClickOn(game, hall, L"TDoor_16");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_16.xml") && StoryBack()->IsIdle(); })) << game.Log();
  auto* dials = dynamic_cast<CLevel_16*>(StoryBack());
  ASSERT_NE(dials, nullptr);
  ASSERT_EQ(dials->IsActive(), 1);
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  const qvrmath::Vec3<float> left = dials->LeftDial().mPick->GetPosition3D();
  const qvrmath::Vec3<float> right = dials->RightDial().mPick->GetPosition3D();
  for (int i = 0; i < CLevel_16::kLeftOpen; ++i) e2e::ClickScene(game, left);
  for (int i = 0; i < CLevel_16::kRightOpen; ++i) e2e::ClickScene(game, right);
  EXPECT_EQ(dials->LeftDial().mCount, CLevel_16::kLeftOpen);
  EXPECT_EQ(dials->RightDial().mPick, nullptr) << "opened";
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_3.xml") && StoryBack()->IsIdle(); }, 5.0f))
      << game.Log();
  EXPECT_EQ(Flag(L"h3_done_1"), 1);
  EXPECT_FALSE(Shown(hall, L"Seal_2"));
  EXPECT_TRUE(Shown(hall, L"Seal_3"));

  // The button panel, skipped from the game panel once its skip button has charged.
  ClickOn(game, hall, L"TPedestal_9");
  ASSERT_TRUE(FramesUntil(game, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f))
      << game.Log();
  auto* panel = dynamic_cast<CRegion_9_1*>(hall.GetOpenRegion());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return panel->IsActive() != 0; }, 1.0f));
  EXPECT_EQ(panel->CanWin(), 1);
  for (int b = 0; b < CRegion_9_1::kButtons; ++b) EXPECT_FALSE(Shown(*panel, concrete::NumberedName(L"S_Knopka_", b + 1).c_str()));
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModeMiniGame);
  // The region's matrix places its zones on screen.
  qvrgame::CTriangleObject3D* second = panel->Button(1).mPick;
  const qvrmath::Mat4<float> m = second->GetTempMatrix();
  e2e::ClickScene(game, {m(3, 0), m(3, 1), m(3, 2)});
  EXPECT_TRUE(panel->Button(1).mPressed);
  ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game, false));
  EXPECT_EQ(panel->IsActive(), 0) << "skipped";
  ASSERT_TRUE(FramesUntil(game, [&] { return hall.GetOpenRegion() == nullptr && hall.IsIdle(); }, 5.0f)) << game.Log();
  EXPECT_EQ(Flag(L"h3_done_2"), 1);
  EXPECT_FALSE(Shown(hall, L"Seal_3"));
  EXPECT_EQ(gGamePanel->GetSceneMode(), CGamePanel::kModePush);

  // The clock: the Heart hand to two, the Angel hand to ten; solved, the episode ends.
  ClickOn(game, hall, L"TDoor_1_1");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_1_1.xml") && StoryBack()->IsIdle(); })) << game.Log();
  auto* clock = dynamic_cast<CLevel_1_1*>(StoryBack());
  ASSERT_NE(clock, nullptr);
  ASSERT_EQ(clock->IsActive(), 1);
  EXPECT_EQ(CLevel_1_1::gClockCanWin, 1);
  EXPECT_EQ(clock->IsAngelPlaced(), 1);
  const qvrmath::Vec3<float> centre = clock->Angel().GetModel()->GetPosition3D();
  ASSERT_NO_FATAL_FAILURE(DragHand(game, centre, 0.0f, -1.0471976f, 110.0f));
  EXPECT_TRUE(clock->Heart().IsAtTarget());
  ASSERT_NO_FATAL_FAILURE(DragHand(game, centre, 0.0f, 1.0471976f, 200.0f));
  EXPECT_TRUE(clock->Angel().IsAtTarget());
  ASSERT_TRUE(FramesUntil(game, [] { return Flag(L"h3_done_3") == 1; }, 2.0f)) << game.Log();
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_3.xml") && StoryBack()->IsIdle(); }, 5.0f))
      << game.Log();
  EXPECT_FALSE(Shown(hall, L"Seal_4"));

  // The bone swap, skipped from the panel: every bone flies home, then the way back.
  ClickOn(game, hall, L"TOssuary_27");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_27_MG17.xml") && StoryBack()->IsIdle(); })) << game.Log();
  auto* bones = dynamic_cast<CLevel_27_MG17*>(StoryBack());
  ASSERT_NE(bones, nullptr);
  ASSERT_EQ(bones->IsActive(), 1);
  EXPECT_FALSE(Shown(*bones, L"S_Kost_01")) << "drawn by the game";
  ASSERT_NO_FATAL_FAILURE(e2e::SkipFromPanel(game, false));
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B27_MG17"));
  ASSERT_TRUE(FramesUntil(game, [&] { return bones->LockedCount() == CLevel_27_MG17::kBones; }, 5.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_3.xml") && StoryBack()->IsIdle(); }, 5.0f))
      << game.Log();
  EXPECT_EQ(Flag(L"h3_done_4"), 1);
  EXPECT_FALSE(Shown(hall, L"Seal_5"));

  // The sliding plates, each dragged onto its place; the sun whole, back to the hall.
  ClickOn(game, hall, L"TCabinet_27");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_27_MG14.xml") && StoryBack()->IsIdle(); })) << game.Log();
  auto* plates = dynamic_cast<CLevel_27_MG14*>(StoryBack());
  ASSERT_NE(plates, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return plates->CanWin() != 0; }, 1.0f));
  for (int i = 0; i < CLevel_27_MG14::kPlates; ++i) {
    const qvrmath::Vec3<float> at = plates->Plate(i).mModel->GetPosition3D();
    ASSERT_NO_FATAL_FAILURE(e2e::DragScene(game, at, {plates->Plate(i).mTargetX, at.y, at.z}));
  }
  ASSERT_TRUE(FramesUntil(game, [] { return Flag(L"h3_done_5") == 1; }, 2.0f)) << game.Log();
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_3.xml") && StoryBack()->IsIdle(); }, 5.0f))
      << game.Log();
  EXPECT_FALSE(Shown(hall, L"Seal_6"));

  // The water taps, opened in the order that brings every vessel to its mark.
  ClickOn(game, hall, L"TTaps_29");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_29_MG18.xml") && StoryBack()->IsIdle(); })) << game.Log();
  auto* taps = dynamic_cast<CLevel_29_MG18*>(StoryBack());
  ASSERT_NE(taps, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return taps->IsActive() != 0; }, 1.0f));
  for (int t : {1, 1, 1, 3, 3, 2, 4}) {
    SCOPED_TRACE(t);
    e2e::ClickScene(game, taps->Tap(t).mPick->GetPosition3D());
    ASSERT_TRUE(FramesUntil(game, [&] { return taps->IsFlowing() == 0; }, 2.0f));
  }
  ASSERT_TRUE(FramesUntil(game, [] { return Flag(L"h3_done_6") == 1; }, 2.0f)) << game.Log();
  EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(L"B29_MG18"));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Hall_3.xml") && StoryBack()->IsIdle(); }, 5.0f))
      << game.Log();
  EXPECT_FALSE(Shown(hall, L"Seal_7"));
  EXPECT_EQ(Flag(L"h3_done_7"), 0) << "the skip of the button panel left the symbol lock alone";

  // The chest's symbol lock, its symbols pressed in the strip's order; open, the episode
  // ends.
  ClickOn(game, hall, L"TChest_40");
  ASSERT_TRUE(FramesUntil(game, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f))
      << game.Log();
  auto* symbols = dynamic_cast<CRegion_40_1*>(hall.GetOpenRegion());
  ASSERT_NE(symbols, nullptr);
  ASSERT_TRUE(FramesUntil(game, [&] { return symbols->IsStarted() != 0; }, 1.0f));
  for (int b : {0, 3, 4, 1, 2}) {
    const qvrmath::Mat4<float> place = symbols->Symbols().mPicks[b]->GetTempMatrix();
    e2e::ClickScene(game, {place(3, 0), place(3, 1), place(3, 2)});
  }
  EXPECT_EQ(symbols->IsSolved(), 1);
  ASSERT_TRUE(FramesUntil(game, [] { return Flag(L"h3_done_7") == 1; }, 2.0f)) << game.Log();
  ASSERT_TRUE(FramesUntil(game, [] { return !StoryPlays(L"Back_Hall_3.xml"); }, 10.0f)) << "the episode is over";
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace
