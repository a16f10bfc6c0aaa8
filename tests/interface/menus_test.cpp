// The hint and skip recharge by difficulty, the tip boxes made from the sample's
// "HintMenu.xml", and the modal windows' shared animation and commands, on the windows the
// game's start made.
#include <algorithm>
#include <cmath>

#include "Interface/Dnevnik.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/HintMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Level_1.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GUIMessageBox.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/ScriptFunctions.h"
#include "Game.h"
#include "Text/WideText.h"
#include "PanelFixture.h"

namespace paneltest {
namespace {

using MenuTest = PanelTest;

// The times depend on gCurrentUser.mDifficulty, so SetHintRechargeTimes() is called after each
// change of it and before the getters are read. Difficulty 1 halves both hint times against 0 and
// 2, while the skip has its own step for each value: 60, 90 and 120 s.
TEST_F(MenuTest, RechargeTimesFollowTheDifficulty) {
  struct SCase {
    int difficulty;
    float hint, hogHint, skip;
  };
  const SCase cases[] = {{0, 60, 60, 60}, {1, 30, 30, 90}, {2, 60, 60, 120}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.difficulty);
    gCurrentUser.mDifficulty = c.difficulty;
    mPanel->SetHintRechargeTimes();
    EXPECT_EQ(mPanel->GetHintTime(), c.hint);
    EXPECT_EQ(mPanel->GetHogHintTime(), c.hogHint);
    EXPECT_EQ(mPanel->GetSkipTime(), c.skip);
  }
}

TEST_F(MenuTest, TheHintButtonComesBackWhenChargedAndAHintUsedRestartsItsModesTimer) {
  gCurrentUser.mDifficulty = 1;
  mPanel->SetHintRechargeTimes();
  qvrgame::CGUIBaseObject* hint = mPanel->Control(L"BHint");
  ASSERT_NE(hint, nullptr);
  // At difficulty 1 the hint needs 30 s. The first frame brings the timer to 29.9 + 1/60 = 29.917,
  // so the button stays hidden; twelve more would make 30.117 by plain counting. The exact 31
  // checked below therefore shows that the timer is set on reaching the time, not just added to.
  gCurrentUser.mHintTimer = 29.9f;
  Frame();
  EXPECT_FALSE(hint->GetVisible()) << "still charging";
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_TRUE(hint->GetVisible());
  EXPECT_EQ(gCurrentUser.mHintTimer, 31.0f) << "held past the time, so the ready sound plays once";
  // A hint shown in a hidden-object scene restarts only the hidden-object timer.
  mPanel->SetSceneMode(L"hog", L"");
  // 40 s is past the 30 s of the hidden-object hint, so one frame is enough to bring the button up
  // before its position is read and clicked.
  gCurrentUser.mHogHintTimer = 40.0f;
  Frame();
  const qvrmath::Vec3<float> at = hint->GetPosition3D();
  PointAt(at.x, at.z);
  // The recording episode returns this value from ShowHint(). Its default is 0, so a hint counted
  // as shown has to be asked for here.
  mEpisod.mHintResult = 1;
  Click();
  // Exactly zero, not kDt: the click takes two frames, and no frame time has been added since the
  // restart.
  EXPECT_EQ(gCurrentUser.mHogHintTimer, 0.0f);
  EXPECT_GT(gCurrentUser.mHintTimer, 30.0f);
  // Expert in a mini-game: the skip takes 120 s, the timer goes on where it was.
  mPanel->SetSceneMode(L"minigame", L"MG");
  // 100 s would do for the 90 s of difficulty 1 but not for the 120 s of difficulty 2. The frame
  // then adds just its own kDt, so changing the recharge times leaves the elapsed time alone.
  gCurrentUser.mSkipTimer = 100.0f;
  gCurrentUser.mDifficulty = 2;
  mPanel->SetHintRechargeTimes();
  Frame();
  EXPECT_FALSE(mPanel->Control(L"BSkip")->GetVisible()) << "100 s of 120";
  EXPECT_NEAR(gCurrentUser.mSkipTimer, 100.0f + kDt, 1e-4);
}

// While the diary fades in or out the hint and the skip take no click; the panel's reset at
// a level start clears a fade left over.
TEST_F(MenuTest, TheHintAndTheSkipWaitForTheDiarysFade) {
  ASSERT_NE(gDnevnik, nullptr);
  mEpisod.mHintResult = 1;
  // Each row ties a button to the mode that shows it, the timer that charges it and the record its
  // click ends in. The two records differ because the hint reaches the episode through ShowHint()
  // and the skip through RunCurrentBackAction().
  struct SButton {
    const wchar_t *mode, *list, *button;
    float* timer;
    std::vector<std::wstring>* runs;
    const wchar_t* run;
  };
  const SButton buttons[] = {{L"push", L"", L"BHint", &gCurrentUser.mHintTimer, &mEpisod.mRuns, L"ShowHint"},
                             {L"minigame", L"MG", L"BSkip", &gCurrentUser.mSkipTimer, &mEpisod.mBackRuns, L"a_skip"}};
  // The values stand on both sides of the limit: 0.5 and 0.02 block the click, while 0.01 itself
  // and 0 let it through.
  for (const float fade : {0.5f, 0.02f, 0.01f, 0.0f}) {
    for (const SButton& b : buttons) {
      SCOPED_TRACE(testing::Message() << text::WideToUtf8(b.button) << " at fade " << fade);
      mPanel->SetSceneMode(b.mode, b.list);
      *b.timer = 1000.0f;
      // The records grow over the whole test, so without this a run from an earlier fade would be
      // counted again. The timer is refilled each round too, since a hint that was shown has
      // restarted it.
      b.runs->clear();
      // Frame() updates the input and the panel, not the diary's window, so no diary update runs
      // this fade down during the click.
      gDnevnik->SetFade(fade);
      Frame();
      qvrgame::CGUIBaseObject* button = mPanel->Control(b.button);
      ASSERT_NE(button, nullptr);
      const qvrmath::Vec3<float> at = button->GetPosition3D();
      PointAt(at.x, at.z);
      Click();
      EXPECT_EQ(std::count(b.runs->begin(), b.runs->end(), b.run), fade > 0.01f ? 0 : 1);
    }
  }
  gDnevnik->SetFade(0.7f);
  mPanel->Reset();
  EXPECT_EQ(gDnevnik->GetFade(), 0.0f);
}

TEST_F(MenuTest, AHintMarkerFliesToItsTargetAndEndsAfterThreeAndAHalfSeconds) {
  qvrgame::CStaticObject3D target(gGameCore);
  target.SetPosition3D({-100.0f, 0.0f, -300.0f});
  mPanel->ShowHintAt({-100.0f, 0.0f, -300.0f}, &target, 0);
  EXPECT_TRUE(mPanel->IsMarkerActive(0));
  EXPECT_EQ(mPanel->GetHintTargetPos().z, mPanel->GetBottomOffset() - 320.0f) << "under the bar: drawn above it";
  qvrmath::Mat4<float> m;
  qvrmath::Mat4Identity(m);
  EXPECT_EQ(mPanel->RenderHintEffects(m), 1);
  // 120 frames are 2 s. The 100 further down bring the total to 220, or 3.67 s, just past the
  // marker's 3.5 s.
  for (int i = 0; i < 120; ++i) Frame();
  // Two seconds on, the first star circles the target 75 units away.
  const qvrmath::Vec3<float> star = mPanel->GetStarPosition(0, 0);
  const qvrmath::Vec3<float> centre = mPanel->GetHintTargetPos();
  // The distance is measured in the x-z plane, the plane of the interface; y is depth and is left
  // out.
  EXPECT_NEAR(std::hypot(star.x - centre.x, star.z - centre.z), 75.0f, 0.5f);
  EXPECT_TRUE(target.GetPosition3D() == qvrmath::Vec3<float>(-100.0f, 0.0f, -300.0f)) << "drawn, then put back";
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_FALSE(mPanel->IsMarkerActive(0));
  EXPECT_EQ(mPanel->RenderHintEffects(m), 0) << "the level lets the markers go";
  // The item in the player's hand gets no marker.
  AddLogicItem(L"rope");
  mPanel->AddPredmet(L"rope", L"start", 0, 0);
  mPanel->SelectPredmet(L"rope", nullptr);
  Frame();
  // The last check needs marker 0 to have ended already, as tested above; otherwise the old marker
  // would be taken for a new one.
  mPanel->ShowHintOnPredmet(L"rope");
  EXPECT_FALSE(mPanel->IsPredmetHintShown());
  EXPECT_FALSE(mPanel->IsMarkerActive(0));
}

TEST_F(MenuTest, TipsQueueAndShowOneAtATime) {
  ASSERT_NE(gHintMenu, nullptr);
  CHintMenu& tips = *gHintMenu;
  EXPECT_EQ(tips.SetHint(L"NoSuchTip"), 0);
  EXPECT_EQ(tips.ShowHint({0, 0, 0}, 1, 1, 0, 0.0f, 2.0f, 2, 8), 0) << "no tip chosen";
  EXPECT_EQ(tips.GetQueueSize(), 0u);

  // Showing a tip takes two calls: SetHint() chooses it by name, then ShowHint() queues the chosen
  // one. Both return 1 on success and 0 on failure.
  ASSERT_EQ(tips.SetHint(L"HintFind"), 1);
  ASSERT_EQ(tips.ShowHint({100, 0, 50}, 1, 1, 0, 0.0f, 2.0f, 2, 8), 1);
  ASSERT_EQ(tips.SetHint(L"HintRegion"), 1);
  ASSERT_EQ(tips.ShowHint({-12, 0, 53}, 0, 1, 0, 0.0f, 2.0f, 0, 0), 1);
  EXPECT_EQ(tips.GetQueueSize(), 2u);
  EXPECT_TRUE(tips.IsShown());
  EXPECT_TRUE(tips.IsArrowShown());
  // Box below-left of the target with the arrow pointing up-right at it: (2, 8) turns the
  // arrow by pi/4.
  const qvrmath::Vec3<float> d = tips.GetArrowDirection();
  EXPECT_NEAR(d.x, std::sin(0.7853982f), 1e-5);
  EXPECT_NEAR(d.z, -std::cos(0.7853982f), 1e-5);
  // 40 frames are 0.67 s. The tip is fully up by then, so the 2.0 passed to ShowHint() works as a
  // rate and not as a length in seconds.
  for (int i = 0; i < 40; ++i) tips.Update(kDt, nullptr);
  EXPECT_EQ(tips.GetFront()->mState, SHintMenuItem::kUp);
  EXPECT_EQ(tips.GetFront()->mName, L"HintFind");
  // The player answers the first: it fades out, then the second comes up.
  auto* ok = tips.GetMessageBox()->GetButton(0);
  ASSERT_NE(ok, nullptr);
  const qvrmath::Rect2<float> r = ok->GetRectRender3D();
  PointAt((r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f);
  // Click() would update the panel and not the tips, so the press and the release are fed by hand,
  // each followed by an update of the tip window.
  Input({WM_LBUTTONDOWN});
  tips.Update(kDt, gMouseCursor);
  Input({WM_LBUTTONUP});
  EXPECT_NE(tips.Update(kDt, gMouseCursor) & CHintMenu::kAnswered, 0);
  // IsShown() turns false as soon as the tip is answered, though the tip stays at the front of the
  // queue until its fade-out ends. Code that waits for the queue to empty must look at
  // GetQueueSize().
  EXPECT_FALSE(tips.IsShown());
  EXPECT_EQ(tips.GetFront()->mState, SHintMenuItem::kFadingOut);
  for (int i = 0; i < 40; ++i) tips.Update(kDt, nullptr);
  ASSERT_EQ(tips.GetQueueSize(), 1u);
  EXPECT_EQ(tips.GetFront()->mName, L"HintRegion");
  EXPECT_TRUE(tips.IsShown());

  // Without a fade the tip is up at once and stays queued until it is closed.
  ASSERT_EQ(tips.SetHint(L"HintHint"), 1);
  ASSERT_EQ(tips.ShowHint({0, 0, 0}, 1, 1, 0, 0.0f, 0.0f, 1, 4), 1);
  EXPECT_EQ(tips.GetFront()->mAlpha, 1.0f);
  EXPECT_FALSE(tips.IsArrowShown()) << "(1, 4): the box sits on the target, no arrow";
  const qvrmath::Vec3<float> box = tips.GetMessageBox()->GetPosition3D();
  EXPECT_EQ(box.x, 0.0f);
  EXPECT_EQ(box.z, 0.0f);
  // HintRegion was still queued when HintHint was shown, yet after this one close with a zero fade
  // the queue is empty: no earlier tip comes back.
  tips.CloseHint(0, 0.0f);
  EXPECT_EQ(tips.GetQueueSize(), 0u);
  // Update() also sets kAnswered when nothing is queued, so the bit alone does not prove that the
  // player pressed a button.
  EXPECT_EQ(tips.Update(kDt, nullptr) & CHintMenu::kAnswered, CHintMenu::kAnswered) << "nothing queued";
  // The count is compared with the one taken in SetUp(), so the unknown tip name above must not
  // have logged an error either.
  EXPECT_EQ(mGame.ErrorEntries(), mErrors) << mGame.Log();
}

// The first scene with the game's own tip box, as its start takes it.
class CTipLevel : public CLevel_1 {
 public:
  // The assignment runs after CLevel_1's constructor and so overrides what that left in mTipBox.
  // gHintMenu must exist by then, which is why the scene is built inside the test, after SetUp().
  CTipLevel() { mTipBox = gHintMenu; }
};

TEST_F(MenuTest, ATipClosedWithItsBoxTickedTurnsThePlayersTipsOffInTheProfile) {
  gCurrentUser.mTutorialTipsOn = 1;
  CTipLevel scene;
  scene.OnAction(L"a_hint_Find", 0);
  ASSERT_TRUE(gHintMenu->IsShown());
  ASSERT_NE(gHintMenu->GetMessageBox()->GetCheckBox(), nullptr) << "the sample's tips have the check box";
  gHintMenu->GetMessageBox()->GetCheckBox()->SetCheck(1);
  // The tick by itself is not checked to change anything; the setting is read after the tip's
  // ending action has run.
  EXPECT_EQ(scene.OnAction(L"del_find_B1Ruchka", 0), 1) << "the tip's ending action";
  EXPECT_EQ(gCurrentUser.mTutorialTipsOn, 0);
  EXPECT_FALSE(gHintMenu->IsShown());
  gCurrentUser.mName = L"Walker";
  std::vector<uint8_t> bytes;
  // The profile makes a round trip through a byte vector into a second SUserInfo, so the value
  // checked comes from the written data and not from gCurrentUser.
  ASSERT_TRUE(gCurrentUser.WriteToFile(bytes));
  SUserInfo saved;
  ASSERT_TRUE(saved.ReadFromFile(bytes.data(), bytes.size()));
  EXPECT_EQ(saved.mTutorialTipsOn, 0) << "kept with the player";
  // With the tips off the next tutorial step shows nothing and holds nothing.
  scene.OnAction(L"a_hint_Region", 0);
  EXPECT_EQ(scene.GetSceneEventCode(), 0);
  EXPECT_EQ(gHintMenu->GetQueueSize(), 0u);
}

// One window's open and close, frame by frame at the longest frame time.
int StepsUntilIdle(qvrgame::CGUIForm& form, int (*state)(), float dt) {
  // The state comes through a plain function pointer, so the lambdas passed in capture nothing and
  // read the global windows.
  int steps = 0;
  // State 0 is idle, 1 opening and -1 closing. The cap of 100 keeps a window that never settles
  // from hanging the test; its count then fails the comparison.
  while (state() != 0 && steps < 100) {
    form.Update(dt, nullptr);
    ++steps;
  }
  return steps;
}

TEST_F(MenuTest, ModalWindowsOpenAndCloseWithTheSharedAnimation) {
  ASSERT_NE(gEscMenu, nullptr);
  CEscMenu& menu = *gEscMenu;
  menu.Show();
  EXPECT_EQ(menu.GetShowState(), 1);
  EXPECT_TRUE(menu.GetPosition3D() == qvrmath::Vec3<float>(-412.0f, 0.0f, -216.0f));
  const int opening = StepsUntilIdle(menu, [] { return gEscMenu->GetShowState(); }, 0.05f);
  // pi / 5 = 0.628 s, which is 12.57 frames of 0.05 s, so the 13th ends it. Closing takes pi / 7 =
  // 0.449 s, or 8.98 frames, hence 9 below.
  EXPECT_EQ(opening, 13) << "pi / 5 s at 0.05 s a frame";
  EXPECT_EQ(menu.GetAlpha(), 1.0f);
  EXPECT_EQ(menu.GetScaleX(), 1.0f);
  EXPECT_TRUE(menu.GetPosition3D() == qvrmath::Vec3<float>(4.0f, 0.0f, 4.0f));
  gPendingState = -1;
  // The request starts at the current state, so the -1 found after the closing must have come from
  // gPendingState. It is put back afterwards so that the request does not outlive this part.
  gRequestedState = gCurrentState;
  menu.Hide();
  const int closing = StepsUntilIdle(menu, [] { return gEscMenu->GetShowState(); }, 0.05f);
  EXPECT_EQ(closing, 9) << "pi / 7 s";
  EXPECT_EQ(menu.GetAlpha(), 0.0f);
  EXPECT_EQ(menu.GetScaleX(), 0.5f) << "variant B shrinks to a half";
  EXPECT_EQ(gRequestedState, -1) << "the end of the closing asks for the pending state";
  gRequestedState = gCurrentState;

  // The quit confirmation fades its darkening with it (variant C).
  ASSERT_NE(gExitMenu, nullptr);
  gExitMenu->Show();
  // Six frames make 0.3 s, part of the way through the opening, so the darkening must lie strictly
  // between 0 and its final 0.7.
  for (int i = 0; i < 6; ++i) gExitMenu->Update(0.05f, nullptr);
  ASSERT_NE(gExitMenu->GetDarkening(), nullptr);
  const float halfway = gExitMenu->GetDarkening()->GetAlpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 0.7f);
  StepsUntilIdle(*gExitMenu, [] { return gExitMenu->GetShowState(); }, 0.05f);
  EXPECT_NEAR(gExitMenu->GetDarkening()->GetAlpha(), 0.7f, 1e-6);
}

TEST_F(MenuTest, EveryButtonIsBoundToItsCommand) {
  qvrgame::CScriptFunctions* script = qvrgame::GetScriptFunctions(gGameCore);
  for (const wchar_t* name : {L"EscBCContinue", L"EscBCOptions", L"EscBCExit", L"ExitBCYes", L"ExitBCNo",
                              L"BCasualClick", L"BExpertClick"})
    EXPECT_TRUE(script->HasCommand(name)) << text::WideToUtf8(name);
  struct SCase {
    const wchar_t* command;
    int pending, returnState;
  };
  const SCase cases[] = {{L"EscBCContinue", kStateResumePlay, 0},
                         {L"EscBCOptions", kStateOptions, kStatePauseMenu},
                         {L"EscBCExit", kStateLeavePlay, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.command));
    // Each command sets the menu closing, so every case needs it opened again, here without the
    // animation.
    gEscMenu->ShowAtOnce();
    // Cleared for each case: EscBCOptions leaves kStatePauseMenu in gReturnState, and EscBCExit
    // after it must be seen to end with 0.
    gPendingState = gReturnState = 0;
    ASSERT_TRUE(script->Run(c.command));
    EXPECT_EQ(gPendingState, c.pending);
    EXPECT_EQ(gReturnState, c.returnState);
    EXPECT_EQ(gEscMenu->GetShowState(), -1) << "the menu closes";
  }
  // The difficulty: Casual turns the tips on and the hints quick, Expert the reverse.
  gSelectDifficultyMenu->Show();
  EXPECT_TRUE(gSelectDifficultyMenu->GetVisible());
  ASSERT_TRUE(script->Run(L"BCasualClick"));
  EXPECT_EQ(gCurrentUser.mDifficulty, 1);
  EXPECT_EQ(gCurrentUser.mTutorialTipsOn, 1);
  // The test does not call SetHintRechargeTimes() here, so the command itself has to pass the new
  // difficulty on to the panel.
  EXPECT_EQ(mPanel->GetSkipTime(), 90.0f);
  StepsUntilIdle(*gSelectDifficultyMenu, [] { return gSelectDifficultyMenu->GetShowState(); }, 0.05f);
  EXPECT_FALSE(gSelectDifficultyMenu->GetVisible()) << "it hides itself; play goes on";
  // The window is hidden by now; the command sets the difficulty all the same.
  ASSERT_TRUE(script->Run(L"BExpertClick"));
  EXPECT_EQ(gCurrentUser.mDifficulty, 2);
  EXPECT_EQ(gCurrentUser.mTutorialTipsOn, 0);
  EXPECT_EQ(mPanel->GetHintTime(), 60.0f);
  EXPECT_EQ(mPanel->GetSkipTime(), 120.0f);
}

TEST_F(MenuTest, AWindowTakesNoInputWhileItAnimates) {
  gEscMenu->Show();
  gPendingState = 0;
  gEscMenu->Update(0.05f, nullptr);
  gInputSystem->InputWindowProc(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  gInputSystem->Update();
  // Two updates make 0.1 s of the 0.63 s opening, so the menu is still animating when it meets the
  // key. State 1 rather than -1 shows that Esc did not start the closing.
  gEscMenu->Update(0.05f, nullptr);
  EXPECT_EQ(gEscMenu->GetShowState(), 1) << "Esc during the opening is ignored";
  EXPECT_EQ(gPendingState, 0);
}

}  // namespace
}  // namespace paneltest
