// The button lock of the pedestal's close-up on the sample's region: the first playable
// frame, a wrong order, the right order before and after the story allows the lock, the
// skip, and presses while the buttons pop back.
#include "Hall3Fixture.h"

namespace hall3test {
namespace {

constexpr int kDelayFrames = 31;  // half a second and a frame

// Frames until `done` holds (at most two seconds); the number of frames run.
template <class Done>
int FramesUntil(CBaseBack& scene, Done done) {
  int frames = 0;
  while (!done() && frames < 120) concretetest::ConcreteFixture::Frame(scene), ++frames;
  return frames;
}

class ButtonLockTest : public Hall3Fixture {
 protected:
  // The panel made playable (and allowed to open, with `canWin`), its first frame over.
  std::unique_ptr<CRecorded<CRegion_9_1>> PlayablePanel(bool canWin) {
    auto panel = StartButtons();
    panel->RunAction(L"a_run_minigame_scale_b9_reg1", 0, 0, -1);
    if (canWin) panel->RunAction(L"a_run_minigame_b9_reg1", 0, 0, -1);
    PointAt({0.0f, 0.0f, 400.0f});
    Frame(*panel);
    return panel;
  }
  static std::vector<int> Pressed(const CRegion_9_1& panel) {
    std::vector<int> pressed;
    for (int i = 0; i < CRegion_9_1::kButtons; ++i) {
      if (panel.Button(i).mPressed) pressed.push_back(i);
    }
    return pressed;
  }
};

TEST_F(ButtonLockTest, BindsSixButtonsAndIgnoresAPressOnItsFirstPlayableFrame) {
  auto panel = StartButtons();
  for (int i = 0; i < CRegion_9_1::kButtons; ++i) EXPECT_TRUE(panel->Button(i).Present()) << i << sGame->Log();
  EXPECT_EQ(panel->Objects()[panel->GetObjectIndex(L"S_Reg1")].mCustomRender, 1);
  // Shown only: a press does nothing.
  panel->RunAction(L"a_visible_b9_reg1", 0, 0, -1);
  PressButtons(*panel, {1});
  EXPECT_EQ(panel->Count(), 0);
  panel->RunAction(L"a_run_minigame_scale_b9_reg1", 0, 0, -1);
  PointAt(PickAt(panel->Button(1).mPick));
  Down(*panel);
  EXPECT_EQ(panel->Count(), 0) << "the first playable frame lets a press go";
  Up(*panel);
  PressButtons(*panel, {1});
  EXPECT_EQ(panel->Count(), 1);
  EXPECT_EQ(panel->Button(1).mPressIndex, 0);
}

// A wrong order is found on the third press; the buttons stay down half a second, the
// return sound plays, and on the next frame every button is up with the count at zero.
TEST_F(ButtonLockTest, AWrongOrderPopsTheButtonsBack) {
  for (bool canWin : {false, true}) {
    SCOPED_TRACE(canWin);
    auto panel = PlayablePanel(canWin);
    PressButtons(*panel, {1, 3, 4});  // 2, 4, 5: the last two swapped
    EXPECT_EQ(panel->Count(), 0) << "compared at the third press";
    EXPECT_EQ(panel->Runs(canWin ? L"a_dont_now_text1_b9r1" : L"a_dont_now_text2_b9r1"), 1);
    EXPECT_EQ(panel->IsReturning(), 1);
    EXPECT_EQ(Pressed(*panel), (std::vector<int>{1, 3, 4}));
    // Half a second from the press's frame (its release frame counted).
    EXPECT_NEAR(FramesUntil(*panel, [&] { return !panel->IsReturning(); }), 28, 1);
    EXPECT_EQ(Pressed(*panel), (std::vector<int>{1, 3, 4})) << "up on the frame after the return";
    Frame(*panel);
    EXPECT_TRUE(Pressed(*panel).empty());
    EXPECT_EQ(panel->Count(), 0);
    EXPECT_EQ(panel->Runs(L"a_win_game_b9r1"), 0);
  }
}

// The right order before the story allows the lock: the buttons stay down half a second,
// come up with "a_dont_now_text2_b9r1", and the return sound's second delay follows; the
// next attempt counts from zero and, once allowed, opens the lock half a second later.
TEST_F(ButtonLockTest, TheRightOrderOpensOnlyOnceAllowed) {
  auto panel = PlayablePanel(false);
  PressButtons(*panel, {1, 4, 3});
  EXPECT_EQ(panel->Runs(L"a_dont_now_text2_b9r1"), 0) << "not a wrong order";
  EXPECT_EQ(Pressed(*panel), (std::vector<int>{1, 3, 4}));
  EXPECT_NEAR(FramesUntil(*panel, [&] { return panel->Runs(L"a_dont_now_text2_b9r1") > 0; }), 30, 1);
  EXPECT_TRUE(Pressed(*panel).empty());
  EXPECT_EQ(panel->Count(), 0);
  EXPECT_EQ(panel->IsReturning(), 1) << "the second delay";
  Frames(*panel, kDelayFrames);
  EXPECT_EQ(panel->IsReturning(), 0);

  panel->RunAction(L"a_run_minigame_b9_reg1", 0, 0, -1);
  PressButtons(*panel, {1, 4, 3});
  EXPECT_EQ(panel->Runs(L"a_win_game_b9r1"), 0);
  EXPECT_NEAR(FramesUntil(*panel, [&] { return panel->Runs(L"a_win_game_b9r1") > 0; }), 29, 1);
  EXPECT_EQ(panel->IsActive(), 0);
  EXPECT_EQ(panel->IsVisible(), 1);
  Frames(*panel, 60);
  EXPECT_EQ(panel->Runs(L"a_win_game_b9r1"), 1);
}

// The skip shows the solution pressed (buttons 02, 05, 04) and opens the lock half a
// second later; before the story allows the lock it only stops the panel.
TEST_F(ButtonLockTest, TheSkipPressesTheSolution) {
  for (bool canWin : {false, true}) {
    SCOPED_TRACE(canWin);
    auto panel = PlayablePanel(canWin);
    PressButtons(*panel, {0});
    panel->RunAction(L"a_skip_buttons_b9_reg1", 0, 0, -1);
    EXPECT_EQ(panel->IsActive(), 0);
    Frame(*panel);
    if (!canWin) {
      Frames(*panel, 60);
      EXPECT_EQ(panel->Runs(L"a_win_game_b9r1"), 0);
      PressButtons(*panel, {2});
      EXPECT_EQ(Pressed(*panel), std::vector<int>{0}) << "no input after the skip";
      continue;
    }
    EXPECT_EQ(Pressed(*panel), (std::vector<int>{1, 3, 4}));
    EXPECT_NEAR(FramesUntil(*panel, [&] { return panel->Runs(L"a_win_game_b9r1") > 0; }), 29, 1);
    Frames(*panel, 60);
    EXPECT_EQ(panel->Runs(L"a_win_game_b9r1"), 1);
  }
}

// Presses while the buttons pop back are not taken: otherwise the count would pass three
// and never be compared again, and the lock could not be opened any more.
TEST_F(ButtonLockTest, PressesWhileReturningAreNotCounted) {
  auto panel = PlayablePanel(false);
  PressButtons(*panel, {1, 4, 3});  // right, not yet allowed: the buttons stay down
  PressButtons(*panel, {0, 2, 5});
  EXPECT_EQ(panel->Count(), 3);
  Frames(*panel, 3 * kDelayFrames);
  EXPECT_EQ(panel->Count(), 0);
  PressButtons(*panel, {0, 5});  // a wrong order, pressed into its return
  PressButtons(*panel, {2});
  Frames(*panel, 2);
  PressButtons(*panel, {1});
  EXPECT_EQ(panel->Count(), 0);
  Frames(*panel, 2 * kDelayFrames);
  panel->RunAction(L"a_run_minigame_b9_reg1", 0, 0, -1);
  PressButtons(*panel, {1, 4, 3});
  Frames(*panel, kDelayFrames);
  EXPECT_EQ(panel->Runs(L"a_win_game_b9r1"), 1);
}

}  // namespace
}  // namespace hall3test
