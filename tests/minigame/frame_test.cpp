// The mini-game frame: its window model and button layout, the tip after its delay, the
// closing fade, and a fresh start each time a host loads it.
#include <gtest/gtest.h>

#include "qvrcore/RenderSystem.h"
#include "MiniGameFixture.h"

namespace minigametest {
namespace {

// Drives a mini-game frame by hand through setup, load, timed updates, finish and render, and
// checks what each step leaves behind. Time passes only through the seconds handed to UpdateFrame,
// so delays and fades are counted in frames. The frame reaches its tip box through the global
// gHintMenuMiniGame, which the fixture points at a recorder, and a ticked check box shows up in
// the global gCurrentUser. Log messages are counted as well, because a failed setup still answers
// 0 and can be told apart only by its message and by the null getters.
class FrameTest : public MiniGameFixture {};

// Layout files as the frame finds them: good, missing, malformed, without a hint button.
struct SLayoutCase {
  const char* name;
  const char* layout;  // null: no file
  // Also stands for the close and skip buttons: in these cases they exist exactly when the form
  // does. The hint button has its own flag because a form can load without it.
  bool form;
  bool hint;
  const char* warning;  // null: none
};

// A bad layout costs the frame its buttons but not its window, and LoadWindow still answers 0. The
// last case spells its button "bskip" and still expects a skip button, so button names must match
// without regard to case.
TEST_F(FrameTest, LoadsTheWindowModelAndTheButtonLayout) {
  const SLayoutCase cases[] = {
      {"good", kButtons, true, true, nullptr},
      {"missing", nullptr, false, false, "Load custom MiniGameMenu"},
      {"malformed", "<Form><Button Name=\"BClose\"", false, false, "Load custom MiniGameMenu"},
      {"no root", "<Menu/>", false, false, "Load custom MiniGameMenu"},
      {"no hint button",
       "<Form><Button Name=\"BClose\" Width=\"10\" Height=\"10\"/><Button Name=\"bskip\" Width=\"10\" Height=\"10\"/></Form>",
       true, false, nullptr},
  };
  for (const SLayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("Data/MiniGame/layout_") + c.name + ".xml";
    if (c.layout) Write(file, c.layout);
    // The log keeps growing through the loop, so each case compares the count with the one taken
    // before it.
    const int before = Count("Load custom MiniGameMenu");
    CBaseMiniGame frame(mCore.get());
    EXPECT_EQ(frame.LoadWindow(std::wstring(file.begin(), file.end()).c_str()), 0);
    ASSERT_NE(frame.GetWindowModel(), nullptr);
    // The window quad lies in x and z, which leaves y as depth: the window sits at 250, the form
    // at 300 and the tip at 360.
    EXPECT_FLOAT_EQ(frame.GetWindowModel()->GetPosition3D().y, 250.0f);
    EXPECT_EQ(frame.GetButtonForm() != nullptr, c.form);
    EXPECT_EQ(frame.GetCloseButton() != nullptr, c.form);
    EXPECT_EQ(frame.GetSkipButton() != nullptr, c.form);
    EXPECT_EQ(frame.GetHintButton() != nullptr, c.hint);
    if (c.form) {
      EXPECT_FLOAT_EQ(frame.GetButtonForm()->GetPosition3D().y, 300.0f);
    }
    // The warning field serves only as a yes or no here; the text searched for is the same in each
    // case.
    EXPECT_EQ(Count("Load custom MiniGameMenu") - before, c.warning ? 1 : 0);
  }
}

TEST_F(FrameTest, WithoutALayoutFileItHasAWindowButNoButtons) {
  CBaseMiniGame frame(mCore.get());
  EXPECT_EQ(frame.LoadWindow(nullptr), 0);
  EXPECT_NE(frame.GetWindowModel(), nullptr);
  EXPECT_EQ(frame.GetButtonForm(), nullptr);
  EXPECT_EQ(Count("MiniGame XML is NULL!"), 1);
}

// The file number is the type plus one, so types 0 to 4 give v_01 to v_05 and anything outside
// that range gives null.
TEST_F(FrameTest, InitPicksTheLayoutByButtonsType) {
  EXPECT_STREQ(CBaseMiniGame::ButtonsFile(0), L"Data\\MiniGame\\MGButtons_v_01.xml");
  EXPECT_STREQ(CBaseMiniGame::ButtonsFile(4), L"Data\\MiniGame\\MGButtons_v_05.xml");
  EXPECT_EQ(CBaseMiniGame::ButtonsFile(5), nullptr);
  EXPECT_EQ(CBaseMiniGame::ButtonsFile(-1), nullptr);
  // The fixture writes only v_01. This v_03 holds nothing but a hint button, so a missing close
  // button proves that type 2 opened this file.
  Write("Data/MiniGame/MGButtons_v_03.xml", "<Form><Button Name=\"BHint\" Width=\"10\" Height=\"10\"/></Form>");
  CBaseMiniGame frame(mCore.get());
  frame.SetButtonsType(2);
  EXPECT_EQ(frame.Init(8), 0);
  EXPECT_NE(frame.GetHintButton(), nullptr);
  EXPECT_EQ(frame.GetCloseButton(), nullptr);
}

// A frame that cannot be made whole is logged and kept: Init answers 0 (one damaged frame
// does not stop the game's start), the frame is empty and deletes cleanly (a second Init
// after a failure, too).
TEST_F(FrameTest, InitKeepsTheFrameWithoutItsWindow) {
  struct SCase {
    const char* name;
    int type;
    bool model;
    const char* message;
  } cases[] = {
      {"buttons type 5", 5, true, "Undefined buttons type. Invalid variable &quot;ButtonsType&quot; value"},
      {"buttons type -1", -1, true, "Undefined buttons type."},
      {"no window model", 0, false, "minigame fail load model Alpha_ekran"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file stays gone for the rest of the test, so this case has to come last. Models are read
    // once per game core, so it also relies on the earlier cases failing before they read the
    // model.
    if (!c.model) std::filesystem::remove(mRoot / "game" / "minigame_window.QVRM");
    const int before = Count(c.message);
    auto frame = std::make_unique<CBaseMiniGame>(mCore.get());
    frame->SetButtonsType(c.type);
    EXPECT_EQ(frame->Init(8), 0);
    EXPECT_EQ(frame->Init(8), 0);
    // Two Init calls, one message each: the second call tries again and does not stay silent.
    EXPECT_EQ(Count(c.message) - before, 2) << Log();
    EXPECT_EQ(frame->GetWindowModel(), nullptr);
    EXPECT_EQ(frame->GetButtonForm(), nullptr);
    EXPECT_EQ(frame->Load(3), 1);  // nothing held, nothing to fail
    frame.reset();
  }
}

TEST_F(FrameTest, ASecondLoadWindowReplacesTheFirst) {
  CBaseMiniGame frame(mCore.get());
  ASSERT_EQ(frame.Init(8), 0);
  qvrgame::CGUIForm* first = frame.GetButtonForm();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(frame.Init(8), 0);
  // The new form is not compared with the first, since an allocator may hand out a released
  // address again.
  EXPECT_NE(frame.GetButtonForm(), nullptr);
  EXPECT_NE(frame.GetCloseButton(), nullptr);
  // Release lets go of the buttons with the form's children.
  frame.Release(0);
  EXPECT_EQ(frame.GetCloseButton(), nullptr);
  EXPECT_EQ(frame.GetHintButton(), nullptr);
}

TEST_F(FrameTest, TheTipFollowsItsDelayAndTheWindowFadesWithTheTimer) {
  CProbeGame game(mCore.get(), L"Moor_MG");
  ASSERT_EQ(game.Init(8), 0);
  ASSERT_EQ(game.Load(3), 1);
  EXPECT_EQ(game.GetLoadFlags(), 3);
  EXPECT_EQ(game.GetState(), 0);
  // Four frames of 0.25 s use up the delay. Quarters are exact in binary, so no rounding shifts
  // the frame on which the tip appears.
  for (int i = 0; i < 4; ++i) game.UpdateFrame(0.25f, nullptr);
  EXPECT_EQ(game.GetState(), 0);  // the timer has reached 0; the next frame shows the tip
  EXPECT_TRUE(mTip.mShown.empty());
  EXPECT_FLOAT_EQ(game.GetWindowModel()->GetAlpha(), 0.0f);
  game.UpdateFrame(0.25f, nullptr);
  EXPECT_EQ(game.GetState(), 1);
  ASSERT_EQ(mTip.mShown.size(), 1u);
  EXPECT_EQ(mTip.mShown[0].key, L"Moor_MG_Hint_01");
  EXPECT_FLOAT_EQ(mTip.mShown[0].position.y, 360.0f);
  // The values follow ShowHint's parameters after the position, so 2.0 is the fade.
  EXPECT_EQ(mTip.mShown[0].args, (std::vector<float>{1, 0, 0, 0, 2.0f, 1, 4}));
  for (int i = 0; i < 10; ++i) game.UpdateFrame(0.25f, nullptr);
  EXPECT_EQ(mTip.mShown.size(), 1u);
  // The tip box is updated on every frame, even before its tip is shown: 4 + 1 + 10 = 15.
  EXPECT_EQ(mTip.mUpdates, 15);
  EXPECT_FALSE(game.IsFinished());
}

TEST_F(FrameTest, FinishClosesTheTipAndFadesTheWindowIn) {
  CProbeGame game(mCore.get(), L"G");
  ASSERT_EQ(game.Init(8), 0);
  game.Load(3);
  for (int i = 0; i < 6; ++i) game.UpdateFrame(0.25f, nullptr);
  ASSERT_EQ(game.GetState(), 1);
  mTip.mChecked = true;
  game.Finish();
  EXPECT_EQ(gCurrentUser.mTutorialTipsOn, 0);
  ASSERT_EQ(mTip.mCloses.size(), 1u);
  EXPECT_EQ(mTip.mCloses[0], (std::pair<int, float>{1, 0.0f}));
  EXPECT_EQ(game.GetState(), 2);
  EXPECT_FALSE(game.IsFinished());
  int frames = 0;
  // The bound of 100 frames turns a fade that never ends into a failed check instead of a hang.
  while (!game.IsFinished() && frames < 100) {
    game.UpdateFrame(0.1f, nullptr);
    ++frames;
  }
  EXPECT_TRUE(game.IsFinished());
  EXPECT_GE(frames, 10);  // about a second of fade
  EXPECT_LE(frames, 13);
  EXPECT_FLOAT_EQ(game.GetWindowModel()->GetAlpha(), 1.0f);
  game.UpdateFrame(0.1f, nullptr);
  EXPECT_TRUE(game.IsFinished());
}

// Without Init there is no window model, yet the timer still runs. Load leaves it at its full
// value, so the closing fade has nothing left to cover and one 0.01 s frame ends it.
TEST_F(FrameTest, FinishWithTheWindowAlreadyDarkEndsOnTheNextFrame) {
  CProbeGame game(mCore.get(), L"G");
  game.Load(3);  // the window starts dark
  game.Finish();
  EXPECT_FALSE(game.IsFinished());
  game.UpdateFrame(0.01f, nullptr);
  EXPECT_EQ(game.GetState(), 1);
  EXPECT_TRUE(game.IsFinished());
}

TEST_F(FrameTest, TheTipBoxClosingWithItsCheckBoxTurnsTipsOff) {
  const struct {
    int answer;
    int tipsOn;
  } cases[] = {{0x80 | 0x20, 0}, {0x80, 1}, {0x20, 1}, {0, 1}};
  // Both bits are needed: 0x80 with 0x20 clears the setting, while either one alone leaves it at
  // 1. The setting is global, so each case puts it back to 1 first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    gCurrentUser.mTutorialTipsOn = 1;
    mTip.mAnswer = c.answer;
    CBaseMiniGame frame(mCore.get());
    frame.UpdateFrame(0.1f, nullptr);
    EXPECT_EQ(gCurrentUser.mTutorialTipsOn, c.tipsOn);
  }
}

TEST_F(FrameTest, TheHintButtonShowsTheTipAgainOnlyWhileItsFlagIsSet) {
  for (int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    mTip.mShown.clear();
    CBaseMiniGame frame(mCore.get());
    frame.SetName(L"G");
    ASSERT_EQ(frame.Init(8), 0);
    ASSERT_NE(frame.GetHintButton(), nullptr);
    frame.Load(3);
    for (int i = 0; i < 6; ++i) frame.UpdateFrame(0.25f, nullptr);
    ASSERT_EQ(mTip.mShown.size(), 1u);
    frame.SetHintButtonOn(flag);
    PointAt(-580.0f, -420.0f);
    // A click takes two input updates with a frame after each, so that the form sees the button go
    // down and then come up.
    Press();
    frame.UpdateFrame(0.01f, &mCursor);
    Release();
    frame.UpdateFrame(0.01f, &mCursor);
    EXPECT_EQ(mTip.mShown.size(), flag ? 2u : 1u);
    if (flag) {
      EXPECT_EQ(mTip.mShown.back().key, L"G_Hint_01");
    }
    // A click elsewhere shows nothing.
    PointAt(0.0f, 0.0f);
    Press();
    frame.UpdateFrame(0.01f, &mCursor);
    Release();
    frame.UpdateFrame(0.01f, &mCursor);
    EXPECT_EQ(mTip.mShown.size(), flag ? 2u : 1u);
  }
}

TEST_F(FrameTest, RenderFrameDrawsTheButtonsTheTipAndTheWindow) {
  qvrcore::CRenderSystem* render = mCore->GetRender();
  CBaseMiniGame good(mCore.get());
  ASSERT_EQ(good.Init(8), 0);
  good.Load(3);
  render->Begin();
  EXPECT_EQ(good.RenderFrame(), 0);
  EXPECT_GT(mDevice->CurrentFrame().BatchCount(), 0u);
  render->End();
  EXPECT_EQ(mTip.mRenders, 1);

  // Without window and form (a wrong buttons type) only the tip box is drawn.
  CBaseMiniGame bad(mCore.get());
  bad.SetButtonsType(5);
  EXPECT_EQ(bad.Init(8), 0);
  render->Begin();
  EXPECT_EQ(bad.RenderFrame(), 0);
  // The fake tip box only counts its Render calls, so any batch here would have to come from the
  // window or the form.
  EXPECT_EQ(mDevice->CurrentFrame().BatchCount(), 0u);
  render->End();
  EXPECT_EQ(mTip.mRenders, 2);
}

TEST_F(FrameTest, WithoutATipBoxEveryTipStepIsSkipped) {
  gHintMenuMiniGame = nullptr;
  CProbeGame game(mCore.get(), L"G");
  ASSERT_EQ(game.Init(8), 0);
  game.Load(3);
  for (int i = 0; i < 8; ++i) game.UpdateFrame(0.25f, nullptr);
  // The state moves on even with no tip to show, so the game can still be finished.
  EXPECT_EQ(game.GetState(), 1);
  game.FinishNow();
  EXPECT_TRUE(game.IsFinished());
  EXPECT_EQ(game.RenderFrame(), 0);
  EXPECT_TRUE(mTip.mShown.empty());
}

// Frames are reused: a second start of a finished game begins again with the tip delay.
TEST_F(FrameTest, AReplayedGameStartsAfresh) {
  CProbeGame game(mCore.get(), L"G");
  ASSERT_EQ(game.Init(8), 0);
  game.Load(3);
  for (int i = 0; i < 6; ++i) game.UpdateFrame(0.25f, nullptr);
  ASSERT_EQ(mTip.mShown.size(), 1u);
  game.FinishNow();
  ASSERT_TRUE(game.IsFinished());
  // The probe's UnLoad only records its flags and resets nothing, so the fresh start checked below
  // comes from Load alone.
  game.UnLoad(3);
  ASSERT_EQ(game.Load(3), 1);
  EXPECT_FALSE(game.IsFinished());
  EXPECT_EQ(game.GetFinishing(), 0);
  EXPECT_EQ(game.GetState(), 0);
  EXPECT_FLOAT_EQ(game.GetTimerAlpha(), CBaseMiniGame::kTipDelay);
  // Three seconds run well past the tip delay, which would expose a leftover finish from the first
  // run.
  for (int i = 0; i < 30; ++i) game.UpdateFrame(0.1f, nullptr);
  EXPECT_FALSE(game.IsFinished());
  EXPECT_EQ(mTip.mShown.size(), 2u);  // the tip again, once per run
}

}  // namespace
}  // namespace minigametest
