// The panel's dialogue mode with the sample's dialogue (the ghost of the cottage): the panel
// made by the game's start, driven frame by frame with a recording episode; each frame mixes
// its length of sound on the stepped device, so the voices follow the frame clock.
#include <functional>
#include <utility>

#include "../interface/PanelFixture.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/GeometryObject.h"
#include "Interface/DialogTimeline.h"
#include "support/SteppedAudio.h"

namespace paneltest {
namespace {

constexpr const wchar_t* kGhost = L"Data\\Dialog\\cottage_ghost.xml";

// Runs a hook once, on the first run of one action (the dialogue's own, or a scene action
// the panel runs), as a script would.
class CHookEpisod : public CPanelEpisod {
 public:
  int RunAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) override {
    CPanelEpisod::RunAction(name, mode, query, mask);
    Hook(name);
    return 1;
  }
  int RunCurrentBackAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) override {
    CPanelEpisod::RunCurrentBackAction(name, mode, query, mask);
    Hook(name);
    return 1;
  }
  void Hook(const std::wstring& name) {
    if (name == mHookOn && mHook) std::exchange(mHook, nullptr)();
  }
  std::wstring mHookOn;
  std::function<void()> mHook;
};

class PanelDialogTest : public PanelTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
    mPanel->SetEpisod(&mHooked);
    mPanel->SetSceneMode(L"dialog", L"");
    PointAt(0.0f, 0.0f);  // over the scene, away from the skip button
  }
  // One frame with its sound.
  void DialogFrame(std::initializer_list<UINT> messages = {}) {
    Frame(messages);
    testsupport::MixSeconds(kDt);
  }
  // Frames until the dialogue's clock reaches the time (at most 20 s of them).
  void RunTo(float time) {
    for (int i = 0; i < 1200 && mPanel->GetDialog() && mPanel->GetDialog()->GetTime() < time; ++i) DialogFrame();
  }
  int Voice(const wchar_t* name) { return gSoundSystem->IsStop(name); }
  std::wstring Subtitle() { return mPanel->Control(L"LTextDialog")->GetText(); }
  int Runs(const std::vector<std::wstring>& runs, const wchar_t* name) {
    return static_cast<int>(std::count(runs.begin(), runs.end(), name));
  }

  CHookEpisod mHooked;
};

TEST_F(PanelDialogTest, TheDialoguePlaysItsVoicesSubtitlesAndTalkAndAClickSkipsALine) {
  mPanel->StartDialog(kGhost);
  ASSERT_NE(mPanel->GetDialog(), nullptr) << mGame.Log();
  RunTo(1.0f);
  EXPECT_EQ(Voice(L"Ghost_Voice_1"), qvrgame::kSoundPlaying);
  EXPECT_EQ(Subtitle(), L"Who lets the moor wind into my house?");
  EXPECT_NEAR(mPanel->Control(L"LTextDialog")->GetAlpha(), 0.5f, 0.05f) << "half a second into its fade";
  EXPECT_EQ(mHooked.mBackRuns, (std::vector<std::wstring>{L"a_dialog_start_talk"}));

  // A click on the scene (the release) jumps to the second line's skip point.
  DialogFrame({WM_LBUTTONDOWN});
  DialogFrame({WM_LBUTTONUP});
  EXPECT_NEAR(mPanel->GetDialog()->GetTime(), 4.7f, 0.02f);
  EXPECT_EQ(Voice(L"Ghost_Voice_1"), qvrgame::kSoundHeld) << "the first voice fades out";
  RunTo(5.2f);
  EXPECT_EQ(Voice(L"Ghost_Voice_1"), qvrgame::kSoundEnded);
  EXPECT_EQ(Voice(L"Ghost_Voice_2"), qvrgame::kSoundPlaying);
  EXPECT_EQ(Subtitle(), L"My tin cup… find it, stranger, and sit by my fire a while.");
  EXPECT_EQ(Runs(mHooked.mRuns, L"a_ghost_second_line"), 1) << "the dialogue's action, through the episode";
  EXPECT_EQ(Runs(mHooked.mBackRuns, L"a_dialog_stop_talk"), 1) << "the skip left the first talk span";
  EXPECT_EQ(Runs(mHooked.mBackRuns, L"a_dialog_start_talk"), 2);

  // Played out: the end is run every frame until the scene leaves the mode.
  RunTo(9.5f);
  EXPECT_TRUE(mPanel->GetDialog()->IsFinished());
  const int ends = Runs(mHooked.mBackRuns, L"a_dialog_end");
  EXPECT_GE(ends, 1);
  DialogFrame();
  EXPECT_EQ(Runs(mHooked.mBackRuns, L"a_dialog_end"), ends + 1);
  EXPECT_EQ(Subtitle(), L"");
  mPanel->SetSceneMode(L"push", L"");
  DialogFrame();
  EXPECT_EQ(Runs(mHooked.mBackRuns, L"a_dialog_end"), ends + 1);
}

TEST_F(PanelDialogTest, TheSkipButtonEndsTheDialogue) {
  mPanel->StartDialog(kGhost);
  RunTo(1.0f);
  qvrgame::CGUIBaseObject* skip = mPanel->Control(L"BSkipDialog");
  ASSERT_NE(skip, nullptr);
  const qvrmath::Vec3<float> at = skip->GetPosition3D();
  PointAt(at.x, at.z);
  DialogFrame({WM_LBUTTONDOWN});
  DialogFrame({WM_LBUTTONUP});
  ASSERT_NE(mPanel->GetDialog(), nullptr);
  EXPECT_TRUE(mPanel->GetDialog()->IsFinished());
  EXPECT_GE(Runs(mHooked.mBackRuns, L"a_dialog_end"), 1);
  EXPECT_EQ(Voice(L"Ghost_Voice_1"), qvrgame::kSoundHeld) << "the voice fades out over a second";
  for (int i = 0; i < 66; ++i) DialogFrame();
  EXPECT_EQ(Voice(L"Ghost_Voice_1"), qvrgame::kSoundEnded);
  // While the scene has not yet left the mode the clock runs on, but the ended dialogue
  // starts no voice and runs no action any more.
  RunTo(6.0f);
  EXPECT_EQ(Voice(L"Ghost_Voice_2"), qvrgame::kSoundEnded) << "the second line never started";
  EXPECT_EQ(Runs(mHooked.mRuns, L"a_ghost_second_line"), 0);
}

TEST_F(PanelDialogTest, ADialogueThatCannotBeReadLeavesThePanelWithoutOne) {
  mPanel->StartDialog(kGhost);
  RunTo(1.0f);
  ASSERT_NE(Subtitle(), L"");
  mPanel->StartDialog(L"Data\\Dialog\\no_such_dialog.xml");
  EXPECT_EQ(mPanel->GetDialog(), nullptr);
  EXPECT_EQ(Subtitle(), L"");
  EXPECT_EQ(Count("no_such_dialog.xml"), 1) << mGame.Log();
  DialogFrame({WM_LBUTTONDOWN});
  DialogFrame({WM_LBUTTONUP});  // nothing to skip, nothing run
  EXPECT_TRUE(mHooked.mBackRuns.size() == 1u) << "only the first dialogue's talk start";

  // The reset deletes a running dialogue.
  mPanel->StartDialog(kGhost);
  ASSERT_NE(mPanel->GetDialog(), nullptr);
  mPanel->Reset();
  EXPECT_EQ(mPanel->GetDialog(), nullptr);
}

// The actions run from inside the dialogue's frame (its own, from inside its update, and
// the scene's talk and end actions) may reset the panel (a scene change) or start the next
// dialogue: the old one is gone or replaced, never used after.
TEST_F(PanelDialogTest, AnActionMayResetThePanelOrStartTheNextDialogue) {
  struct SCase {
    const char* name;
    const wchar_t* action;
    bool startsAnother;
  };
  for (const SCase c : {SCase{"reset by the dialogue's action", L"a_ghost_second_line", false},
                        SCase{"next dialogue from the dialogue's action", L"a_ghost_second_line", true},
                        SCase{"reset at a talk", L"a_dialog_start_talk", false},
                        SCase{"next dialogue at a talk", L"a_dialog_start_talk", true}}) {
    SCOPED_TRACE(c.name);
    mPanel->SetSceneMode(L"dialog", L"");
    mPanel->StartDialog(kGhost);
    bool ran = false;
    mHooked.mHookOn = c.action;
    mHooked.mHook = [&] {
      ran = true;
      if (c.startsAnother) {
        mPanel->StartDialog(kGhost);
      } else {
        mPanel->Reset();
        mPanel->SetSceneMode(L"dialog", L"");
      }
    };
    for (int i = 0; i < 400 && !ran; ++i) DialogFrame();
    ASSERT_TRUE(ran);
    if (c.startsAnother) {
      ASSERT_NE(mPanel->GetDialog(), nullptr);
      EXPECT_EQ(mPanel->GetDialog()->GetTime(), 0.0f) << "the new dialogue, from its start";
    } else {
      EXPECT_EQ(mPanel->GetDialog(), nullptr);
    }
    DialogFrame();
  }
}

// The dialogue mode holds the morph effect (nothing but the dialogue runs), so a scene may
// be left while its morph is on; the panel's reset at the next scene lets go of the object
// the old scene lent it, which that scene's unload deletes.
TEST_F(PanelDialogTest, TheResetLetsGoOfTheMorphedObject) {
  class CProbe : public qvrgame::CBaseGeometryObject {
   public:
    CProbe() : qvrgame::CBaseGeometryObject(nullptr) {}
    long Render() override {
      ++mRenders;
      return 0;
    }
    int mRenders = 0;
  } probe;
  mPanel->StartMorphEffect({0.0f, 0.0f, 0.0f}, &probe);
  for (int i = 0; i < 30; ++i) DialogFrame();
  EXPECT_TRUE(mPanel->IsMorphOn()) << "held while the dialogue runs";
  EXPECT_EQ(mPanel->RenderMorphEffect(), 1);
  EXPECT_EQ(probe.mRenders, 1);
  mPanel->Reset();
  EXPECT_EQ(mPanel->RenderMorphEffect(), 0);
  EXPECT_EQ(probe.mRenders, 1) << "the object is not drawn after the reset";
  EXPECT_EQ(mPanel->GetMorphObject(), nullptr);
}

}  // namespace
}  // namespace paneltest
