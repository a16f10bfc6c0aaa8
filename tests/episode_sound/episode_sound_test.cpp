// The episode's sound: its managers, the playlist music with its fades, restart and resume
// from the profile, the global ambient sounds that follow the scenes, and the script's sound
// rows, which stay silent in modes 2 and 8. The sound system runs on the stepped device, which
// mixes nothing here: a sound lasts until it is stopped, and time is driven through the dt
// each update is given, never read from the wall clock.
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "AppSetting.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Roliki/BaseRolik.h"
#include "support/SteppedAudio.h"
#include "support/ToneWav.h"

namespace soundtest {
namespace {

using qvrgame::kSoundEnded;
using qvrgame::kSoundHeld;
using qvrgame::kSoundPlaying;

// A 16-bit mono WAV of a quiet tone: short, since the stepped device never plays it out.
std::string Wav(double seconds) { return testsupport::ToneWav(seconds, 8000, 2000, 0.3); }

// A scene whose hint search is set by hand: 0 means nothing is left to do there, 1 means some work
// remains. The playlist asks this when it decides whether an ended track may come back.
class CHintLevel : public CBaseLevel {
 public:
  explicit CHintLevel(const wchar_t* name) { SetName(name); }
  int FindHintTarget() override { return mHint; }
  int mHint = 0;
};

// The episode holds plain pointers to the two scenes, and it is declared after them so that it is
// destroyed first. The globals and the sound system pointer are valid only between SetUp and
// TearDown.
class EpisodSoundTest : public scenetest::SceneFixture {
 protected:
  static void SetUpTestSuite() { sTrack = Wav(0.5); }
  void SetUp() override {
    // The base goes first because the lines below use the core and the scratch files it prepares.
    scenetest::SceneFixture::SetUp();
    for (const char* name : {"a.wav", "b.wav", "wind.wav", "rain.wav", "drum.wav", "blip.wav"})
      Write(std::string("Sounds/") + name, sTrack);
    // The tests name sounds by the Name given here, not by the file. The bytes are the same in all
    // six files, so only the name tells one sound from another.
    Write("Sounds/Sounds.xml", R"(<Sounds>
      <Sound Name="TrackA" File="a.wav" Group="1"/>
      <Sound Name="TrackB" File="b.wav" Group="1"/>
      <Sound Name="Wind" File="wind.wav"/>
      <Sound Name="Rain" File="rain.wav"/>
      <Sound Name="Drum" File="drum.wav"/>
      <Sound Name="Blip" File="blip.wav"/>
    </Sounds>)");
    mCore->GetFileSystem()->InsertPath(L"Sounds", 0, qvrfile::kFileSound);
    mSound = mCore->GetSound();
    mSound->SetFileSystem(mCore->GetFileSystem());
    // The stepped device has to be chosen before Init, which opens the driver.
    testsupport::UseSteppedAudio();
    // A failed assertion leaves SetUp at once. GoogleTest then skips the test body but still runs
    // TearDown, so the cleanup has to cope with globals and managers that were not set yet.
    ASSERT_EQ(mSound->Init(16), 1) << "the dummy driver must open";
    ASSERT_EQ(mSound->Load(L"Sounds\\Sounds.xml", nullptr), 1);
    gSoundSystem = mSound;
    gGameCore = mCore.get();

    mEpisod.SetBacks({&mMoor, &mMill});
    mEpisod.SetCurrentBack(&mMoor);
    // Play mode is not a scene entry, so an ended track stays silent until a test switches to
    // kEpisodFadeIn.
    mEpisod.SetMode(kEpisodPlay);
    // Ambient sounds and the PlayMusik music use the same manager class but separate instances, so
    // their records do not mix. Playlist tracks are a third thing, kept by the episode itself.
    mEpisod.SetManagers(std::make_unique<qvrgame::CGManagerSound>(mCore.get()),
                        std::make_unique<qvrgame::CGManagerAmbientSound>(mCore.get()),
                        std::make_unique<qvrgame::CGManagerAmbientSound>(mCore.get()));
  }
  void TearDown() override {
    // The order matters: the episode gives up its managers while the core and the sound system
    // they were built on still exist, then forgets the scenes. The globals are cleared before the
    // sound system is released and the base takes the core down.
    mEpisod.Release();
    mEpisod.SetBacks({});
    mEpisod.SetCurrentBack(nullptr);
    mEpisod.SetNextBack(nullptr);
    mEpisod.SetRolik(nullptr);
    gSoundSystem = nullptr;
    gGameCore = nullptr;
    if (mSound) mSound->Release();
    scenetest::SceneFixture::TearDown();
  }
  // Despite its name, IsStop does not answer yes or no here: it gives one of three states.
  // kSoundHeld is what a sound shows while it fades out, between playing and ended.
  int State(const wchar_t* name) { return mSound->IsStop(name); }
  float Level(const wchar_t* name) { return mSound->GetSoundLevel(name); }
  // Fetched anew for each check, since the reference points into the episode's own list. A missing
  // index throws instead of reading past the end.
  const SEpisodGlobalAmbient& Global(size_t i) { return mEpisod.GetGlobalAmbients().at(i); }
  // Splits the time into equal updates, so a test can run past the end of a fade and see that the
  // level stays on its target.
  void Globals(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) mEpisod.UpdateGlobalAmbientSounds(dt);
  }

  static inline std::string sTrack;  // the bytes of every sound file, made once per suite
  qvrgame::CGameSoundSystem* mSound = nullptr;
  CHintLevel mMoor{L"Back_Moor.xml"};
  CHintLevel mMill{L"Back_Mill.xml"};
  CBaseEpisod mEpisod;
};

// ---- playlist music ----

TEST_F(EpisodSoundTest, PlayMusicCrossFadesToTheNamedTrack) {
  mEpisod.AddMusic(L"TrackA");
  mEpisod.AddMusic(L"TrackB");
  mEpisod.AddMusic(L"TrackA");  // listed twice: the later entry wins
  // The profile stores the track as an index into the playlist. TrackB is entry 1; TrackA is both
  // 0 and 2, so playing it later must give 2.
  mEpisod.PlayMusic(L"TrackB", 1);
  EXPECT_EQ(State(L"TrackB"), kSoundPlaying);
  EXPECT_EQ(gCurrentUser.mMusicTrack, 1);
  EXPECT_EQ(gCurrentUser.mMusicRestartTimer, 150.0f);
  EXPECT_EQ(gCurrentUser.mMusicLevel, 1.0f);

  mEpisod.SetMusicVolume(0.3f, 0.0f);
  // With a fade of zero seconds one update is enough to reach 0.3, however short it is.
  mEpisod.UpdatePlaylist(0.1f);
  EXPECT_FLOAT_EQ(Level(L"TrackB"), 0.3f);

  mEpisod.PlayMusic(L"TrackA", 1);
  EXPECT_EQ(State(L"TrackB"), kSoundHeld) << "the old track fades out";
  EXPECT_EQ(State(L"TrackA"), kSoundPlaying);
  EXPECT_EQ(Level(L"TrackA"), 1.0f);
  EXPECT_EQ(gCurrentUser.mMusicTrack, 2);
  // The 0.3 set for TrackB is not handed on, neither to the new sound nor to the profile.
  EXPECT_EQ(gCurrentUser.mMusicLevel, 1.0f);
  EXPECT_EQ(mEpisod.GetMusicLevel(), 1.0f) << "a new track starts at full level";

  // A name the playlist lacks stops the old track, plays nothing and is logged.
  mEpisod.PlayMusic(L"TrackC", 1);
  // TrackA has already been told to fade when the name turns out to be unknown, so the result is
  // silence and not the old track playing on.
  EXPECT_EQ(State(L"TrackA"), kSoundHeld);
  EXPECT_EQ(Count("PlayMusic. No music TrackC in the playlist"), 1);
}

// The steps run on one track and each starts from the level the one before it left, so their order
// cannot be changed without working out the expected values again.
TEST_F(EpisodSoundTest, MusicLevelFadesOverTheGivenSeconds) {
  mEpisod.AddMusic(L"TrackA");
  mEpisod.PlayMusic(L"TrackA", 1);
  struct Step {
    float setLevel, setSeconds;  // a SetMusicVolume before the update, when setSeconds >= 0
    float dt;
    float expected;
  };
  // From 1.0 to 0.2 in 2 s is 0.4 a second: 0.8 after 0.5 s, 0.6 after 1 s, 0.2 after 2 s, and 5 s
  // more must not go below the target. Later, 0.4 to 0.8 in 2 s gives 0.6 after 1 s, and the fade
  // to 0 in 1 s then passes 0.3 halfway.
  const Step steps[] = {
      {0.2f, 2.0f, 0.5f, 0.8f}, {0, -1, 0.5f, 0.6f}, {0, -1, 1.0f, 0.2f}, {0, -1, 5.0f, 0.2f},
      // Two in a row, the first at once: the second starts from the first's target.
      {0.4f, 0.0f, 0.0f, 0.4f}, {0.8f, 2.0f, 1.0f, 0.6f},
      // A new fade midway starts from the level reached so far.
      {0.0f, 1.0f, 0.5f, 0.3f}, {0, -1, 0.5f, 0.0f},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    if (s.setSeconds >= 0) {
      mEpisod.SetMusicVolume(s.setLevel, s.setSeconds);
      // The profile takes the target at once while the audible level is still moving, so a save in
      // the middle of a fade keeps where the music was heading.
      EXPECT_EQ(gCurrentUser.mMusicLevel, s.setLevel);
    }
    mEpisod.UpdatePlaylist(s.dt);
    EXPECT_NEAR(Level(L"TrackA"), s.expected, 1e-5);
    EXPECT_NEAR(mEpisod.GetMusicLevel(), s.expected, 1e-5);
  }
}

TEST_F(EpisodSoundTest, AnEndedTrackRestartsAtASceneEntryWithWorkLeftOncePer150Seconds) {
  mEpisod.AddMusic(L"TrackA");
  mEpisod.PlayMusic(L"TrackA", 1);
  mEpisod.SetMusicVolume(0.5f, 0.0f);
  mSound->Stop(L"TrackA", 0.0f);  // played to its end
  ASSERT_EQ(State(L"TrackA"), kSoundEnded);

  // The phases share one timer and one track. The seconds are an upper limit, because the loop
  // ends as soon as the track is heard again.
  struct Phase {
    const char* what;
    int mode, hint, seconds;
    bool restarted;
  };
  // PlayMusic set the timer to 150 s. The 200 s in play mode use it up without a restart, and an
  // entry with hint 0 still waits. With hint 1 the first update restarts the track and sets 150 s
  // again. After 149 s one second is left, so the last phase allows two updates to get past zero.
  const Phase phases[] = {
      {"played for 200 s: no scene entry", kEpisodPlay, 1, 200, false},
      {"entering a scene with nothing to hint", kEpisodFadeIn, 0, 1, false},
      {"entering a scene with work left", kEpisodFadeIn, 1, 1, true},
      {"ended again: 149 s later it waits", kEpisodFadeIn, 1, 149, false},
      {"after 150 s it plays again", kEpisodFadeIn, 1, 2, true},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.what);
    mEpisod.SetMode(p.mode);
    mMoor.mHint = p.hint;
    bool restarted = false;
    for (int s = 0; s < p.seconds && !restarted; ++s) {
      mEpisod.UpdatePlaylist(1.0f);
      restarted = State(L"TrackA") == kSoundPlaying;
    }
    EXPECT_EQ(restarted, p.restarted);
    if (restarted) {
      EXPECT_EQ(gCurrentUser.mMusicRestartTimer, 150.0f);
      // Unlike PlayMusic, which begins at full level, a restart keeps the level that was set.
      EXPECT_FLOAT_EQ(Level(L"TrackA"), 0.5f) << "it comes back at the music's level";
      // Ended again so that the next phase starts from silence, with the timer freshly at 150 s.
      mSound->Stop(L"TrackA", 0.0f);
    }
  }
}

// The same rule with a level's own hint search: the track comes back while a thing to find
// is left in the scene entered, and not once it is found.
TEST_F(EpisodSoundTest, AnEndedTrackRestartsWhenTheLevelsHintSearchFindsWork) {
  WriteScene("Data/Level/Back_W.xml", "<Object NameModel=\"A\" TriangleModel=\"TA\"/>",
             "<Info><find><Object Name=\"ring\" ind=\"0\"/></find></Info>");
  CBaseLevel well(mCore.get());
  well.SetName(L"Back_W.xml");
  ASSERT_EQ(well.LoadBack(L"Data/Level/Back_W.xml"), 1) << Log();
  // The level and the episode are linked both ways, as the search is reached through the episode's
  // current scene.
  well.SetEpisod(&mEpisod);
  mEpisod.SetBacks({&well});
  mEpisod.SetCurrentBack(&well);
  mEpisod.AddMusic(L"TrackA");
  mEpisod.PlayMusic(L"TrackA", 1);
  mSound->Stop(L"TrackA", 0.0f);
  mEpisod.SetMode(kEpisodFadeIn);
  // In the find progress, 1 stands for a thing still to be found and 3 for one already found.
  for (const int value : {1, 3}) {
    SCOPED_TRACE(value == 1 ? "the ring is still to find" : "the ring is found");
    gCurrentUser.mGameProgress.SetValue(L"find", L"ring", value);
    // Both passes must begin with an ended track. It was stopped before the loop for the first
    // one; the second has to end the track that the first brought back.
    if (value == 1) well.AddItem(L"find", L"ring", nullptr, 0);  // opened as the episode opens it
    else mSound->Stop(L"TrackA", 0.0f);
    // Put below zero in each pass, since the restart in the first pass sets it to 150 s. With the
    // wait out of the way, only the hint search decides.
    gCurrentUser.mMusicRestartTimer = -1.0f;
    mEpisod.UpdatePlaylist(1.0f);
    EXPECT_EQ(State(L"TrackA") == kSoundPlaying, value == 1);

  }
  // The level is local to this test and is destroyed before TearDown runs, so the episode must let
  // go of its address here.
  mEpisod.SetBacks({&mMoor, &mMill});
  mEpisod.SetCurrentBack(&mMoor);
}

TEST_F(EpisodSoundTest, TheTrackAndItsLevelSurviveSavingAndLoading) {
  mEpisod.AddMusic(L"TrackA");
  mEpisod.AddMusic(L"TrackB");
  mEpisod.PlayMusic(L"TrackB", 1);
  mEpisod.SetMusicVolume(0.4f, 0.0f);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(gCurrentUser.WriteToFile(bytes));

  // A fresh start: the profile is read back, nothing plays, the scripts fill the playlist.
  mSound->StopAll(0.0f);
  // Wiping the profile first proves that the track and level come from the saved bytes and not
  // from memory.
  gCurrentUser = SUserInfo{};
  ASSERT_TRUE(gCurrentUser.ReadFromFile(bytes.data(), bytes.size()));
  EXPECT_EQ(gCurrentUser.mMusicTrack, 1);
  EXPECT_EQ(gCurrentUser.mMusicLevel, 0.4f);

  // This episode is given no managers: the playlist works without them.
  CBaseEpisod next;
  next.SetBacks({&mMoor});
  next.SetCurrentBack(&mMoor);
  next.SetMode(kEpisodFadeIn);
  mMoor.mHint = 1;
  // The saved index 1 names nothing while the list is empty, so the timer stays at 150 s. The call
  // has an effect only after the tracks are added.
  next.ResumeProfileMusic();  // with an empty playlist: nothing to resume
  EXPECT_EQ(gCurrentUser.mMusicRestartTimer, 150.0f);
  next.AddMusic(L"TrackA");
  next.AddMusic(L"TrackB");
  next.ResumeProfileMusic();
  EXPECT_EQ(gCurrentUser.mMusicRestartTimer, 3.0f);
  // The resume does not play at once; it shortens the wait to 3 s. Two updates leave 1 s, and the
  // 1.5 s update goes past zero and starts the track, given a scene entry with work left.
  next.UpdatePlaylist(1.0f);
  next.UpdatePlaylist(1.0f);
  EXPECT_EQ(State(L"TrackB"), kSoundEnded) << "about three seconds after the start";
  next.UpdatePlaylist(1.5f);
  EXPECT_EQ(State(L"TrackB"), kSoundPlaying);
  EXPECT_FLOAT_EQ(Level(L"TrackB"), 0.4f);
  next.SetBacks({});
  next.SetCurrentBack(nullptr);
}

TEST_F(EpisodSoundTest, StartingAnEpisodResumesTheProfilesTrackAndForgetsOldAmbients) {
  mEpisod.AddGlobalAmbientSound(L"Wind");
  mEpisod.AddMusic(L"TrackA");
  // A valid index, with a level and a timer unlike the values a new track gets, so the checks
  // below can tell what Start took over and what it replaced.
  gCurrentUser.mMusicTrack = 0;
  gCurrentUser.mMusicLevel = 0.7f;
  gCurrentUser.mMusicRestartTimer = 90.0f;
  mEpisod.SetBacks({});
  mEpisod.SetCurrentBack(nullptr);
  mEpisod.SetMode(kEpisodNone);
  mEpisod.SetRequestedMode(kEpisodNone);
  mEpisod.Start();
  EXPECT_TRUE(mEpisod.GetGlobalAmbients().empty());
  // The timer becomes 3 s only if entry 0 is found, so the playlist filled before Start has
  // survived it while the ambient records have not.
  EXPECT_EQ(gCurrentUser.mMusicRestartTimer, 3.0f);
  EXPECT_FLOAT_EQ(mEpisod.GetMusicLevel(), 0.7f);
}

// The first argument of StopMusic is the fade in seconds. A nonzero second argument also makes the
// profile forget the track, which then reads -1.
TEST_F(EpisodSoundTest, StopMusicStopsOnlyAListedTrack) {
  mEpisod.AddMusic(L"TrackA");
  mEpisod.StopMusic(1.0f, 1);  // no track: nothing
  EXPECT_EQ(gCurrentUser.mMusicTrack, -1);

  mEpisod.PlayMusic(L"TrackA", 1);
  mEpisod.StopMusic(1.0f, 0);
  EXPECT_EQ(State(L"TrackA"), kSoundHeld);
  EXPECT_EQ(gCurrentUser.mMusicTrack, 0) << "kept for a later restart";
  // A sound already fading can still be cut: a zero fade moves it from held to ended.
  mEpisod.StopMusic(0.0f, 1);
  EXPECT_EQ(State(L"TrackA"), kSoundEnded);
  EXPECT_EQ(gCurrentUser.mMusicTrack, -1);

  // A saved index past this episode's playlist names no track.
  gCurrentUser.mMusicTrack = 5;
  mEpisod.StopMusic(1.0f, 0);
  // The wait is used up and the scene entered has work left, so a usable index would restart the
  // music here. Index 5 in a list of one entry must be neither followed nor reset.
  mEpisod.UpdatePlaylist(200.0f);
  mEpisod.SetMode(kEpisodFadeIn);
  mMoor.mHint = 1;
  mEpisod.UpdatePlaylist(1.0f);
  EXPECT_EQ(gCurrentUser.mMusicTrack, 5);
  EXPECT_EQ(State(L"TrackA"), kSoundEnded);
}

// ---- global ambient sounds ----

TEST_F(EpisodSoundTest, GlobalAmbientsFadeUpAndDownWithTheScenes) {
  // Adding the same name twice leaves one record, which starts silent.
  mEpisod.AddGlobalAmbientSound(L"Wind");
  mEpisod.AddGlobalAmbientSound(L"Wind");
  ASSERT_EQ(mEpisod.GetGlobalAmbients().size(), 1u);
  EXPECT_EQ(Global(0).mLevel, 0.0f);
  // The scene is found without regard to case: the level's own name is Back_Moor.xml.
  mEpisod.SetBackGlobalAmbientSound(L"Wind", 0.5f, L"back_moor.xml");

  // The target is 0.5, so half of the one-second rise gives 0.25. Three more half seconds
  // overshoot the end, and the level has to stop at 0.5.
  Globals(0.5f);  // fading up takes one second
  EXPECT_FLOAT_EQ(Global(0).mLevel, 0.25f);
  EXPECT_EQ(State(L"Wind"), kSoundPlaying);
  EXPECT_FLOAT_EQ(Level(L"Wind"), 0.25f);
  Globals(0.5f, 3);
  EXPECT_FLOAT_EQ(Global(0).mLevel, 0.5f);

  // Switching to a scene that does not list it: down in half a second, then stopped.
  mEpisod.SetNextBack(&mMill);
  // The current scene still lists Wind at 0.5, so the fall shows that the next scene decides as
  // soon as it is set. From 0.5 in half a second is 0.1 per 0.1 s: 0.4, then 0.2, then 0.
  Globals(0.1f);
  EXPECT_NEAR(Global(0).mLevel, 0.4f, 1e-5);
  Globals(0.2f);
  EXPECT_NEAR(Global(0).mLevel, 0.2f, 1e-5);
  EXPECT_EQ(State(L"Wind"), kSoundPlaying);
  Globals(0.2f);
  EXPECT_EQ(Global(0).mLevel, 0.0f);
  EXPECT_NE(State(L"Wind"), kSoundPlaying);
  EXPECT_EQ(mEpisod.GetGlobalAmbients().size(), 1u) << "the record stays";
}

TEST_F(EpisodSoundTest, WantedLevelsByScene) {
  mEpisod.AddGlobalAmbientSound(L"Wind");
  struct Case {
    const char* what;
    float moor;  // below -1: not listed
    bool withBack;
    float expected;  // after one second
  };
  // A scene without the sound, a negative value and no scene at all must give the same silence.
  // The value -2 is only this table's mark for leaving the sound out; -0.3 really is stored in the
  // scene.
  const Case cases[] = {
      {"listed", 0.8f, true, 0.8f},
      {"not listed", -2.0f, true, 0.0f},
      {"negative", -0.3f, true, 0.0f},
      {"no scene", 0.8f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed first, or the value from the case before would still be listed in the "not listed"
    // case.
    mMoor.RemoveGlobalAmbientSound(L"Wind");
    if (c.moor >= -1.0f) mMoor.SetGlobalAmbientSound(L"Wind", c.moor);
    mEpisod.SetCurrentBack(c.withBack ? &mMoor : nullptr);
    // Six quarter seconds outlast both the one-second rise and the half-second fall, so the level
    // left by the previous case no longer matters.
    Globals(0.25f, 6);
    EXPECT_NEAR(Global(0).mLevel, c.expected, 1e-5);
    EXPECT_EQ(State(L"Wind") == kSoundPlaying, c.expected > 0.0f);
  }
}

TEST_F(EpisodSoundTest, ASilentSoundFadesUpFromNothing) {
  mEpisod.AddGlobalAmbientSound(L"Rain");
  mMoor.SetGlobalAmbientSound(L"Rain", 0.8f);
  Globals(1.0f);
  ASSERT_FLOAT_EQ(Global(0).mLevel, 0.8f);
  mSound->Stop(L"Rain", 0.0f);  // stopped behind the episode's back
  mMoor.SetGlobalAmbientSound(L"Rain", 0.4f);
  // The sound is not playing, so the stored 0.8 no longer counts. Half of the rise from 0 to 0.4
  // gives 0.2, and the same update starts the sound again.
  Globals(0.5f);
  EXPECT_FLOAT_EQ(Global(0).mLevel, 0.2f) << "from 0, not from the 0.8 it had";
  EXPECT_EQ(State(L"Rain"), kSoundPlaying);
}

TEST_F(EpisodSoundTest, ACutSceneScalesTheGlobalAmbients) {
  Write("Data/Roliki/quiet.xml", "<Rolik><VolumeAmbienBack Value=\"0\"/></Rolik>");
  Write("Data/Roliki/half.xml", "<Rolik><VolumeAmbienBack Value=\"0.5\"/></Rolik>");
  CBaseRolik quiet(mCore.get(), L"quiet.xml"), half(mCore.get(), L"half.xml");
  ASSERT_GE(quiet.LoadOwnXML(3), 0);
  ASSERT_GE(half.LoadOwnXML(3), 0);
  mEpisod.AddGlobalAmbientSound(L"Wind");
  mMoor.SetGlobalAmbientSound(L"Wind", 0.6f);
  Globals(0.5f, 3);
  ASSERT_FLOAT_EQ(Global(0).mLevel, 0.6f);

  mEpisod.SetRolik(&half);
  Globals(0.25f, 4);
  EXPECT_FLOAT_EQ(Global(0).mLevel, 0.3f);
  mEpisod.SetRolik(&quiet);
  Globals(0.25f, 4);
  EXPECT_EQ(Global(0).mLevel, 0.0f);
  EXPECT_NE(State(L"Wind"), kSoundPlaying);
  // The cut-scenes are local to this test, so the episode has to drop its pointer before they are
  // unloaded and destroyed.
  mEpisod.SetRolik(nullptr);
  Globals(0.5f, 3);
  EXPECT_FLOAT_EQ(Global(0).mLevel, 0.6f) << "back when the cut-scene is over";
  quiet.UnLoad(3);
  half.UnLoad(3);
}

TEST_F(EpisodSoundTest, SceneValuesGoOnlyToScenesOfTheEpisode) {
  mEpisod.SetBackGlobalAmbientSound(L"Wind", 0.7f, L"BACK_MILL.XML");
  EXPECT_FLOAT_EQ(mMill.GetGlobalAmbientSound(L"Wind"), 0.7f);
  // A scene that does not list the sound answers -1, which keeps it apart from one that lists it
  // at level 0.
  EXPECT_EQ(mMoor.GetGlobalAmbientSound(L"Wind"), -1.0f);
  // An unknown scene name leaves one line in the log and changes no scene: Back_Mill keeps its 0.7
  // until it is removed by its own name.
  mEpisod.SetBackGlobalAmbientSound(L"Wind", 0.7f, L"Back_Nowhere.xml");
  EXPECT_EQ(Count("SetBackGlobalAmbientSound. No level Back_Nowhere.xml"), 1);
  mEpisod.RemoveBackGlobalAmbientSound(L"Wind", L"Back_Nowhere.xml");
  EXPECT_EQ(Count("RemoveBackGlobalAmbientSound. No level Back_Nowhere.xml"), 1);
  EXPECT_FLOAT_EQ(mMill.GetGlobalAmbientSound(L"Wind"), 0.7f);
  mEpisod.RemoveBackGlobalAmbientSound(L"Wind", L"Back_Mill.xml");
  EXPECT_EQ(mMill.GetGlobalAmbientSound(L"Wind"), -1.0f);
}

// ---- stopping everything ----

struct StopCase {
  const char* what;
  void (*run)(CBaseEpisod&);
  bool ambientsFade;  // the manager's sounds fade (held) rather than stop at once
  bool musicStops;    // the playlist track is stopped too
};

class StopAllTest : public EpisodSoundTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopAllTest, StopsTheGlobalAmbientsAndKeepsTheirRecords) {
  mEpisod.AddMusic(L"TrackA");
  mEpisod.PlayMusic(L"TrackA", 1);
  mEpisod.AddGlobalAmbientSound(L"Wind");
  mEpisod.AddGlobalAmbientSound(L"Rain");  // silent: left alone
  mMoor.SetGlobalAmbientSound(L"Wind", 0.5f);
  Globals(0.5f, 3);
  // Drum belongs to the ambient manager, while Wind is a global ambient of the episode. The
  // operations may fade the one and cut the other.
  mEpisod.PlayAmbientSound(L"Drum", 1.0f, 0.0f, 0, 0.0f, 0.0f);
  ASSERT_EQ(State(L"Drum"), kSoundPlaying);

  GetParam().run(mEpisod);
  // The global ambients fade in all three cases, even where the manager's own sounds are cut at
  // once.
  EXPECT_EQ(State(L"Wind"), kSoundHeld) << "a one-second fade";
  EXPECT_EQ(State(L"Rain"), kSoundEnded);
  EXPECT_EQ(mEpisod.GetGlobalAmbients().size(), 2u);
  EXPECT_EQ(State(L"TrackA"), GetParam().musicStops ? kSoundHeld : kSoundPlaying);
  // The index stays even when the track itself is stopped, so the music can be brought back later.
  EXPECT_EQ(gCurrentUser.mMusicTrack, 0);
  // Where a fade is expected the check only asks that Drum no longer plays; without a fade it must
  // have ended at once.
  if (GetParam().ambientsFade || GetParam().musicStops)
    EXPECT_NE(State(L"Drum"), kSoundPlaying);
  else
    EXPECT_EQ(State(L"Drum"), kSoundEnded);
}

// The text of each case becomes part of the test's name, so it has to be made of letters, digits
// and underscores only, and be unique.
INSTANTIATE_TEST_SUITE_P(
    Ops, StopAllTest,
    ::testing::Values(StopCase{"StopAllAmbientSounds", [](CBaseEpisod& e) { e.StopAllAmbientSounds(); }, false, false},
                      StopCase{"FadeOutAmbientSounds", [](CBaseEpisod& e) { e.FadeOutAmbientSounds(); }, true, false},
                      StopCase{"FadeOutAll", [](CBaseEpisod& e) { e.FadeOutAll(); }, true, true}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.what); });

TEST_F(EpisodSoundTest, TheManagersTakeWhatTheScriptsPlay) {
  mEpisod.PlaySound(L"Blip", 0.5f, 0.0f, 1);
  EXPECT_EQ(mEpisod.GetSoundManager()->GetCount(), 1u);
  mEpisod.PauseSounds();
  EXPECT_TRUE(mEpisod.GetSoundManager()->IsPaused());
  mEpisod.UnPauseSounds();
  EXPECT_FALSE(mEpisod.GetSoundManager()->IsPaused());
  mEpisod.StopSounds();
  EXPECT_EQ(State(L"Blip"), kSoundEnded);

  mEpisod.PlayAmbientSound(L"Wind", 1.0f, 0.0f, 0, 0.0f, 0.0f);
  mEpisod.PlayMusik(L"Drum", 1.0f, 0.0f, 0, 0.0f, 0.0f);
  ASSERT_EQ(mEpisod.GetAmbientManager()->GetRecords().size(), 1u);
  ASSERT_EQ(mEpisod.GetMusicManager()->GetRecords().size(), 1u);
  mEpisod.PauseAmbientSounds();
  EXPECT_TRUE(mEpisod.GetAmbientManager()->IsPaused());
  mEpisod.UnPauseAmbientSounds();
  EXPECT_FALSE(mEpisod.GetAmbientManager()->IsPaused());
  // Stopping the whole music manager keeps its records, which is what lets ResumeMusik start Drum
  // again. Stopping one sound by name removes its record, as the empty lists below show.
  mEpisod.StopAllMusik();
  EXPECT_EQ(State(L"Drum"), kSoundEnded);
  mEpisod.ResumeMusik();
  EXPECT_EQ(State(L"Drum"), kSoundPlaying);
  mEpisod.StopMusik(L"Drum", 0.0f);
  mEpisod.StopAmbientSound(L"Wind", 0.0f);
  EXPECT_TRUE(mEpisod.GetAmbientManager()->GetRecords().empty());
  EXPECT_TRUE(mEpisod.GetMusicManager()->GetRecords().empty());

  // Without managers every operation does nothing.
  mEpisod.Release();
  // The plus sign turns each lambda into an ordinary function pointer. Without it each lambda
  // would have its own type and the list could not be deduced.
  for (auto op : {+[](CBaseEpisod& e) { e.PlaySound(L"Blip", 1, 0, 0); },
                  +[](CBaseEpisod& e) { e.PlayAmbientSound(L"Wind", 1, 0, 0, 0, 0); },
                  +[](CBaseEpisod& e) { e.PlayMusik(L"Drum", 1, 0, 0, 0, 0); },
                  +[](CBaseEpisod& e) { e.ResumeAmbientSounds(), e.ResumeMusik(), e.PauseSounds(); },
                  +[](CBaseEpisod& e) { e.StopAllMusik(), e.FadeOutMusik(), e.FadeOutAll(); }})
    op(mEpisod);
  EXPECT_EQ(State(L"Blip"), kSoundEnded);
  EXPECT_EQ(State(L"Wind"), kSoundEnded);
  EXPECT_EQ(State(L"Drum"), kSoundEnded);
}

// ---- the script's sound rows ----

TEST_F(EpisodSoundTest, SoundRowsAreSilentInModes2And8) {
  // These are verbs of a command, not modes. The numbers 2 and 8 occur in both, but have nothing
  // to do with each other.
  constexpr int kRun = 4, kAdd = 2, kStop = 8;
  auto cmd = [](int verb, int type, const wchar_t* name) {
    // Zeroed, so the fields not set here do not carry stray values into ExecuteCommand.
    SActionCommand c{};
    c.verb = verb;
    c.type = type;
    c.par1 = name;
    return c;
  };
  SActionCommand add = cmd(kAdd, kTypeMusic, L"TrackA");
  // Run in mode 2 on purpose: a silent mode must still let the script fill the playlist.
  mEpisod.ExecuteCommand(add, 2, 1);  // adding a track is no sound row
  ASSERT_EQ(mEpisod.GetPlaylist().size(), 1u);

  for (int mode : {0, 2, 8, 4}) {
    SCOPED_TRACE(mode);
    const bool silent = mode == 2 || mode == 8;
    // Ends what the mode before left playing, so a sound heard below was started by this mode's
    // rows.
    mSound->StopAll(0.0f);
    mEpisod.GetSoundManager()->Update();
    SActionCommand rows[] = {cmd(kRun, kTypeSound, L"Blip"), cmd(kRun, kTypeAmbientSound, L"Wind"),
                             cmd(kRun, kTypeMusik, L"Drum"), cmd(kRun, kTypeMusic, L"TrackA")};
    // A row skipped in a silent mode still returns 1, the same as one that was carried out.
    for (SActionCommand& row : rows) EXPECT_EQ(mEpisod.ExecuteCommand(row, mode, 1), 1);
    for (const wchar_t* name : {L"Blip", L"Wind", L"Drum", L"TrackA"})
      EXPECT_EQ(State(name), silent ? kSoundEnded : kSoundPlaying) << std::string(name, name + wcslen(name));

    // The stop rows of the managers are sound rows too.
    mEpisod.PlayAmbientSound(L"Wind", 1.0f, 0.0f, 0, 0.0f, 0.0f);
    SActionCommand stop = cmd(kStop, kTypeAmbientSound, L"Wind");
    mEpisod.ExecuteCommand(stop, mode, 1);
    // The sound was started directly, past the mode check, so there is something to stop in each
    // mode. In modes 2 and 8 the stop row is ignored as well and Wind plays on.
    EXPECT_EQ(State(L"Wind"), silent ? kSoundPlaying : kSoundEnded);
    // Stops Wind where the row was ignored, so neither the sound nor its record reaches the next
    // mode.
    mEpisod.StopAmbientSound(L"Wind", 0.0f);
  }
}

}  // namespace
}  // namespace soundtest
