// The dialogue timeline on a game core of its own: dialogue files written by each test, a
// "k_dialog" text group, and voices on the stepped audio device. The test is the clock: each
// step advances the timeline by dt and mixes dt of sound, so a voice ends, and a fade runs
// out, after exactly the seconds the test has stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/TextManager.h"
#include "Interface/DialogTimeline.h"
#include "Logic/BaseEpisod.h"
#include "support/SteppedAudio.h"
#include "support/TempGameFixture.h"
#include "support/ToneWav.h"

namespace {

using qvrgame::kSoundEnded;
using qvrgame::kSoundHeld;
using qvrgame::kSoundPlaying;

// Records the actions the dialogue runs, with the dialogue's clock at each.
class CActionEpisod : public CBaseEpisod {
 public:
  int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
    mRuns.push_back(name);
    return 1;
  }
  std::vector<std::wstring> mRuns;
};

class DialogTimelineTest : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartGame("dialog", {"game/Sounds", "game/Data/Dialog"}));
    InstallCoreGlobals();
    ASSERT_GT(mCore->GetTextManager()->LoadFromBytes(
                  "<Texts><Group Name=\"k_dialog\"><Text Key=\"hello\">Hello there</Text>"
                  "<Text Key=\"bye\">Good night</Text></Group>"
                  "<Group Name=\"Other\"><Text Key=\"hello\">Not a subtitle</Text></Group></Texts>",
                  L"texts.xml"),
              0);
    // A voice of one second and one of four (long enough to be cut by a skip).
    Write("Sounds/short.wav", testsupport::ToneWav(1.0, 8000, 2000, 0.3));
    Write("Sounds/long.wav", testsupport::ToneWav(4.0, 8000, 2000, 0.3));
    Write("Sounds/Sounds.xml",
          "<Sounds><Sound Name=\"VoiceShort\" File=\"short.wav\"/><Sound Name=\"VoiceLong\" File=\"long.wav\"/>"
          "</Sounds>");
    mCore->GetFileSystem()->InsertPath(L"Sounds", 0, qvrfile::kFileSound);
    mSound = mCore->GetSound();
    mSound->SetFileSystem(mCore->GetFileSystem());
    testsupport::UseSteppedAudio();
    ASSERT_EQ(mSound->Init(16), 1);
    ASSERT_EQ(mSound->Load(L"Sounds\\Sounds.xml", nullptr), 1);
    gSoundSystem = mSound;
  }
  void TearDown() override {
    gSoundSystem = nullptr;
    if (mSound) mSound->Release();
    ClearCoreGlobals();
    StopGame();
  }

  // A dialogue file in Data\Dialog loaded into the timeline.
  void Load(const std::string& xml) {
    Write("Data/Dialog/test.xml", xml);
    ASSERT_EQ(mDialog.Load(L"Data\\Dialog\\test.xml"), 1) << Log();
  }
  // Steps of dt: the timeline and the sound move on together.
  void Step(float dt = 0.25f, int times = 1) {
    for (int i = 0; i < times; ++i) {
      mDialog.Update(dt, &mEpisod);
      testsupport::MixSeconds(dt);
    }
  }
  int State(const wchar_t* name) { return mSound->IsStop(name); }

  qvrgame::CGameSoundSystem* mSound = nullptr;
  CDialogTimeline mDialog;
  CActionEpisod mEpisod;
};

TEST_F(DialogTimelineTest, VoicesAndActionsStartOnceWhenTheClockReachesThem) {
  // Times on step boundaries (steps of 0.25 s): each event is due exactly once.
  Load(R"(<Dialog EndTime="5">
    <Sound Time="0" Name="VoiceShort"/>
    <Sound Time="1.5" Name="VoiceLong"/>
    <Action Time="0" Name="a_first"/>
    <Action Time="1" Name="a_second"/>
    <Action Time="1.1" Name="a_third"/>
    <Action Time="9" Name="a_never"/>
  </Dialog>)");
  EXPECT_EQ(State(L"VoiceShort"), kSoundEnded);
  Step();
  EXPECT_EQ(State(L"VoiceShort"), kSoundPlaying) << "a sound at 0 plays on the first update";
  EXPECT_EQ(mEpisod.mRuns, (std::vector<std::wstring>{L"a_first"}));
  Step(0.25f, 3);  // 1.0
  EXPECT_EQ(mEpisod.mRuns, (std::vector<std::wstring>{L"a_first", L"a_second"}));
  EXPECT_EQ(State(L"VoiceShort"), kSoundEnded) << "its one second of sound has been mixed";
  EXPECT_EQ(State(L"VoiceLong"), kSoundEnded);
  Step(0.25f, 2);  // 1.5
  EXPECT_EQ(State(L"VoiceLong"), kSoundPlaying);
  EXPECT_EQ(mEpisod.mRuns, (std::vector<std::wstring>{L"a_first", L"a_second", L"a_third"}));
  Step(0.25f, 4);
  EXPECT_EQ(mEpisod.mRuns.size(), 3u) << "no event runs twice across a step boundary";
  EXPECT_FALSE(mDialog.IsFinished());
}

TEST_F(DialogTimelineTest, TalkSpansSignalTheirStartAndEnd) {
  struct SCase {
    const char* name;
    const char* talks;
    std::vector<float> started, stopped;  // the clock of the steps that raised each
  };
  const SCase cases[] = {
      // Touching spans are one talk: nothing at 3.
      {"touching", R"(<Talk Time1="1" Time2="3"/><Talk Time1="3" Time2="5"/>)", {1.0f}, {5.5f}},
      {"apart", R"(<Talk Time1="1" Time2="2"/><Talk Time1="3" Time2="4"/>)", {1.0f, 3.0f}, {2.5f, 4.5f}},
      {"none", "", {}, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(std::string("<Dialog EndTime=\"7\">") + c.talks + "</Dialog>");
    std::vector<float> started, stopped;
    for (int i = 0; i < 14; ++i) {
      Step(0.5f);
      if (mDialog.IsTalkStarted()) started.push_back(mDialog.GetTime());
      if (mDialog.IsTalkStopped()) stopped.push_back(mDialog.GetTime());
      EXPECT_FALSE(mDialog.IsTalkStarted() && mDialog.IsTalkStopped());
    }
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(stopped, c.stopped);
    EXPECT_EQ(mDialog.GetCurrentTalk(), -1);
  }
}

TEST_F(DialogTimelineTest, SubtitlesShowTheirTextAndFadeInAndOut) {
  Load(R"(<Dialog EndTime="10">
    <Text Time1="2" Time2="6" Text="hello"/>
    <Text Time1="7" Time2="7.5" Text="bye"/>
    <Text Time1="8" Time2="9"/>
  </Dialog>)");
  struct SAt {
    float time;
    const wchar_t* text;
    float fade;
  };
  const SAt at[] = {{1.5f, L"", 1.0f},           {2.5f, L"Hello there", 0.5f}, {4.0f, L"Hello there", 1.0f},
                    {5.5f, L"Hello there", 0.5f}, {6.5f, L"", 1.0f},            {7.25f, L"Good night", 0.25f},
                    {8.5f, L"", 0.5f}};
  for (const SAt& a : at) {
    Step(a.time - mDialog.GetTime());
    SCOPED_TRACE(a.time);
    EXPECT_EQ(mDialog.GetCurrentText(), a.text);
    EXPECT_NEAR(mDialog.GetTextFade(), a.fade, 1e-4f);
  }
  // A language change: the subtitles take the text manager's new texts; the entry without
  // a key stays empty.
  mCore->GetTextManager()->Release();
  ASSERT_GT(mCore->GetTextManager()->LoadFromBytes(
                "<Texts><Group Name=\"k_dialog\"><Text Key=\"hello\">Hallo</Text><Text Key=\"bye\">Gute Nacht</Text>"
                "</Group></Texts>",
                L"texts_de.xml"),
            0);
  mDialog.ReloadTexts();
  EXPECT_EQ(mDialog.GetTexts()[0].mText, L"Hallo");
  EXPECT_EQ(mDialog.GetTexts()[1].mText, L"Gute Nacht");
  EXPECT_EQ(mDialog.GetTexts()[2].mText, L"");
}

TEST_F(DialogTimelineTest, SkipJumpsToEachLaterPointAndFadesTheVoices) {
  Load(R"(<Dialog EndTime="20">
    <Sound Time="0" Name="VoiceLong"/>
    <Sound Time="4.95" Name="VoiceShort"/>
    <SkipTime Time="5"/>
    <SkipTime Time="10"/>
  </Dialog>)");
  EXPECT_EQ(mDialog.GetSkipPoints(), (std::vector<float>{4.9f, 9.9f}));
  Step(0.5f, 4);  // 2.0
  ASSERT_EQ(State(L"VoiceLong"), kSoundPlaying);
  mDialog.Skip();
  EXPECT_FLOAT_EQ(mDialog.GetTime(), 4.9f);
  EXPECT_EQ(State(L"VoiceLong"), kSoundHeld) << "the voice fades out";
  testsupport::MixSeconds(0.31);
  EXPECT_EQ(State(L"VoiceLong"), kSoundEnded) << "over 0.3 s";
  Step(0.1f);  // 5.0: what lies after the skip point still plays
  EXPECT_EQ(State(L"VoiceShort"), kSoundPlaying);
  mDialog.Skip();
  EXPECT_FLOAT_EQ(mDialog.GetTime(), 9.9f);
  EXPECT_FALSE(mDialog.IsFinished());
  mDialog.Skip();  // no later point: the dialogue ends
  EXPECT_TRUE(mDialog.IsFinished());
  EXPECT_FLOAT_EQ(mDialog.GetTime(), 9.9f);
  mDialog.Skip();  // finished: nothing moves
  EXPECT_FLOAT_EQ(mDialog.GetTime(), 9.9f);
}

TEST_F(DialogTimelineTest, StopSoundsFinishesAndFadesOverOneSecond) {
  Load(R"(<Dialog EndTime="20"><Sound Time="0" Name="VoiceLong"/></Dialog>)");
  Step();
  mDialog.StopSounds();
  EXPECT_TRUE(mDialog.IsFinished());
  testsupport::MixSeconds(0.9);
  EXPECT_EQ(State(L"VoiceLong"), kSoundHeld);
  testsupport::MixSeconds(0.2);
  EXPECT_EQ(State(L"VoiceLong"), kSoundEnded);
}

TEST_F(DialogTimelineTest, TheEndIsSignalledEveryUpdatePastIt) {
  Load(R"(<Dialog EndTime="1"/>)");
  Step(0.5f, 2);
  EXPECT_FALSE(mDialog.IsFinished()) << "at the end time itself it is not over";
  for (int i = 0; i < 3; ++i) {
    Step(0.5f);
    EXPECT_TRUE(mDialog.IsFinished());
  }
  // An inactive dialogue does not move.
  mDialog.SetActive(0);
  const float time = mDialog.GetTime();
  Step(0.5f);
  EXPECT_EQ(mDialog.GetTime(), time);
}

TEST_F(DialogTimelineTest, MissingTimesKeepThePreviousOnesAndAMissingEndFollowsTheLastEvent) {
  Load(R"(<dialog>
    <TALK Time2="2"/>
    <Talk Time1="3" Time2="4"/>
    <Talk Time1="5"/>
    <Text Time1="1" Time2="2" Text="hello"/>
    <Text Time1="2.5" Text="bye"/>
    <Sound Name="VoiceShort"/>
    <Action Time="6" Name="a_late"/>
    <Action/>
    <SkipTime/>
    <SkipTime Time="nan"/>
  </dialog>)");
  const auto& talks = mDialog.GetTalks();
  ASSERT_EQ(talks.size(), 3u);
  EXPECT_EQ(talks[0].mStart, 0.0f) << "the first without one takes 0";
  EXPECT_EQ(talks[2].mStart, 5.0f);
  EXPECT_EQ(talks[2].mEnd, 4.0f) << "the previous Talk's Time2";
  EXPECT_EQ(mDialog.GetTexts()[1].mEnd, 2.0f);
  EXPECT_EQ(mDialog.GetSounds()[0].mTime, 0.0f);
  ASSERT_EQ(mDialog.GetActions().size(), 2u);
  EXPECT_EQ(mDialog.GetActions()[1].mTime, 6.0f);
  EXPECT_EQ(mDialog.GetActions()[1].mName, L"");
  EXPECT_TRUE(mDialog.GetSkipPoints().empty());
  EXPECT_EQ(mDialog.GetEndTime(), 6.0f) << "the last event's time";
  EXPECT_EQ(Count("no usable EndTime"), 1) << Log();
  EXPECT_EQ(Count("has no usable Time1"), 1);
  EXPECT_EQ(Count("SkipTime without a usable Time"), 2);
  EXPECT_EQ(Count("Action without a Name"), 1);
  // The dialogue ends by itself after its last event.
  Step(0.5f, 13);
  EXPECT_TRUE(mDialog.IsFinished());
  EXPECT_EQ(mEpisod.mRuns, (std::vector<std::wstring>{L"a_late"})) << "the action without a name runs nothing";
}

TEST_F(DialogTimelineTest, FilesThatCannotBeUsedAreRefused) {
  struct SCase {
    const char* bytes;  // null: no file
    const char* logged;
  };
  const SCase cases[] = {{nullptr, "Dialog Data\\Dialog\\test.xml"},
                         {"<Dialog", "Dialog Data\\Dialog\\test.xml"},
                         {"<Talk Time1=\"1\"/>", "no Dialog element"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.logged);
    std::filesystem::remove(mRoot / "game/Data/Dialog/test.xml");
    if (c.bytes) Write("Data/Dialog/test.xml", c.bytes);
    const int before = Count(c.logged);
    CDialogTimeline dialog;
    EXPECT_EQ(dialog.Load(L"Data\\Dialog\\test.xml"), 0);
    EXPECT_EQ(Count(c.logged), before + 1) << Log();
  }
}

}  // namespace
