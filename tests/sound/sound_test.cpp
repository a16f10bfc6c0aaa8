// The game sound system, its managers and the audio device, stepped: sound time is the
// seconds each test mixes (testsupport::MixSeconds). Sounds are WAV files the fixture
// writes, so their lengths are exact; the sample's own list is loaded once as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Audio/AudioDevice.h"
#include "qvrlog/Log.h"
#include "qvrcore/Random.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "support/SteppedAudio.h"
#include "support/ToneWav.h"
#include "support/SampleFolder.h"

namespace fs = std::filesystem;
using qvrgame::kSoundEnded;
using qvrgame::kSoundHeld;
using qvrgame::kSoundPlaying;
using qvrgame::kSoundUnknown;

namespace {

using testsupport::MixSeconds;

// A 16-bit mono WAV of a soft 440 Hz tone.
std::string Wav(double seconds) { return testsupport::ToneWav(seconds, 44100, 8000, 0.0627); }

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the caller's next line reads them.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A game folder with a sound list and sounds of known length, a game core on it, the
// stepped device open.
class SoundTest : public ::testing::Test {
 protected:
  // The order matters: the files must exist before the list is loaded, the sound system needs its
  // file system before Load, and the device is opened before Load so that the samples can be
  // decoded for it.
  void SetUp() override {
    testsupport::UseSteppedAudio();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders; remove_all then clears what an earlier run with the same name may have left.
    mFolder = fs::temp_directory_path() / ("brackenmoor_sound_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mFolder);
    Write(mFolder / "Sounds/short.wav", Wav(0.3));
    Write(mFolder / "Sounds/long.wav", Wav(2.0));
    Write(mFolder / "Sounds/blip.wav", Wav(0.15));
    Write(mFolder / "Sounds/cut.wav", Wav(1.0).substr(0, 30));  // header cut short
    // The length is given because the text holds zero bytes: built from the bare literal, the
    // string would end after "OggS". The 34 bytes are the 33 characters and the closing zero.
    Write(mFolder / "Sounds/garbled.ogg", std::string("OggS\0\0 this is not a sound at all", 34));
    // Three entries can play, three name a file that is bad or absent, and one has no name. The
    // tests below count on these numbers: three errors for a load, and six named entries for the
    // callback.
    Write(mFolder / "Sounds/Sounds.xml", R"(<Sounds>
      <Sound Name="Short" File="short.wav"/>
      <Sound Name="Long" File="long.wav" Group="1"/>
      <Sound Name="Blip" File="blip.wav" Group="2"/>
      <Sound Name="Cut" File="cut.wav"/>
      <Sound Name="Garbled" File="garbled.ogg"/>
      <Sound Name="Missing" File="nowhere.ogg"/>
      <Sound File="nameless.ogg"/>
    </Sounds>)");
    ASSERT_EQ(mCore.GetFileSystem()->Init(mFolder.wstring()), 0);
    mCore.GetFileSystem()->InsertPath(L"Sounds", 0, qvrfile::kFileSound);
    mSound = mCore.GetSound();
    mSound->SetFileSystem(mCore.GetFileSystem());
    ASSERT_EQ(mSound->Init(4), 1) << "the dummy driver must open";
    // The log outlives a single test, so the count is taken just before Load, and tests compare
    // the difference rather than the total.
    mErrorsBefore = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error);
    ASSERT_EQ(mSound->Load(L"Sounds\\Sounds.xml", nullptr), 1);
  }
  // The sound system is released before the file system it was given, and the folder is deleted
  // once both are done with it.
  void TearDown() override {
    mSound->Release();
    mCore.GetFileSystem()->Release();
    fs::remove_all(mFolder);
  }

  fs::path mFolder;
  qvrgame::CGameCore mCore;
  qvrgame::CGameSoundSystem* mSound = nullptr;
  int mErrorsBefore = 0;
};

TEST_F(SoundTest, IsStopOverTime) {
  // Each case starts its sound at 0 and reads IsStop at the given times.
  struct SCase {
    const char* what;
    const wchar_t* name;
    // A plain function pointer: the lambdas in the table capture nothing and get the sound system
    // as their argument.
    void (*start)(qvrgame::CGameSoundSystem*);
    std::vector<std::pair<double, int>> readings;
  };
  const SCase cases[] = {
      {"played once", L"Short", [](qvrgame::CGameSoundSystem* s) { s->Play(L"Short", 0, 1); },
       {{0.0, kSoundPlaying}, {0.15, kSoundPlaying}, {0.7, kSoundEnded}}},
      {"looping outlives its length", L"Short", [](qvrgame::CGameSoundSystem* s) { s->PlayLoop(L"Short", 0, 1); },
       {{0.0, kSoundPlaying}, {0.7, kSoundPlaying}}},
      {"never started", L"Long", [](qvrgame::CGameSoundSystem*) {}, {{0.0, kSoundEnded}}},
      {"stopped with a fade is held, then ended", L"Long",
       [](qvrgame::CGameSoundSystem* s) { s->Play(L"Long", 0, 1), s->Stop(L"Long", 0.5f); },
       {{0.0, kSoundHeld}, {0.25, kSoundHeld}, {0.9, kSoundEnded}}},
      {"stopped at once", L"Long", [](qvrgame::CGameSoundSystem* s) { s->Play(L"Long", 0, 1), s->Stop(L"Long", 0.0f); },
       {{0.0, kSoundEnded}}},
      {"restart 0 leaves the sound running", L"Short", [](qvrgame::CGameSoundSystem* s) {
         // By the reading 0.45 s have passed since the first start, more than the sound's 0.3 s,
         // so it has ended. Had the second Play restarted it, it would be only 0.25 s in and still
         // playing.
         s->Play(L"Short", 0, 1);
         MixSeconds(0.2);
         s->Play(L"Short", 0, 0);
       }, {{0.25, kSoundEnded}}},
      {"restart 1 starts it again", L"Short", [](qvrgame::CGameSoundSystem* s) {
         // At the first reading 0.35 s have passed since the first start, so the sound can still
         // be playing only because the second Play began it anew; 0.6 s after that restart it is
         // over.
         s->Play(L"Short", 0, 1);
         MixSeconds(0.2);
         s->Play(L"Short", 0, 1);
       }, {{0.15, kSoundPlaying}, {0.6, kSoundEnded}}},
      {"a fade-in counts as playing", L"Long", [](qvrgame::CGameSoundSystem* s) { s->Play(L"Long", 1.0f, 1); },
       {{0.0, kSoundPlaying}, {0.3, kSoundPlaying}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use one sound system, so whatever the last case left sounding is stopped at once
    // before the next begins.
    mSound->StopAll(0);
    c.start(mSound);
    double now = 0.0;
    for (const auto& [at, expected] : c.readings) {
      // Readings are times since the start function returned, while MixSeconds takes a step, so
      // the difference is mixed: for readings at 0.15 and 0.7 the second step is 0.55 s. Time
      // mixed inside the start function is not counted.
      MixSeconds(at - now);
      now = at;
      EXPECT_EQ(mSound->IsStop(c.name), expected) << "at " << at << " s";
    }
  }
  EXPECT_EQ(mSound->IsStop(L"NoSuchSound"), kSoundUnknown);
  EXPECT_EQ(mSound->IsStop(L"short"), mSound->IsStop(L"Short")) << "names match without regard to case";
}

TEST_F(SoundTest, BadFilesAreLoggedAndReadAsEnded) {
  // cut, garbled and missing: three errors naming their files; the nameless entry is a warning.
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error) - mErrorsBefore, 3);
  for (const wchar_t* name : {L"Cut", L"Garbled", L"Missing"}) {
    // A sound whose file failed stays known by name: Play answers 0, and IsStop reads ended rather
    // than unknown, so code that waits for its end does not wait for ever.
    EXPECT_EQ(mSound->Play(name, 0, 1), 0) << name;
    EXPECT_EQ(mSound->IsStop(name), kSoundEnded);
  }
  // An entry without a name is not registered under its file name instead.
  EXPECT_EQ(mSound->IsStop(L"nameless.ogg"), kSoundUnknown);
  EXPECT_GT(mSound->GetSoundSeconds(L"Short"), 0.29);
  EXPECT_LT(mSound->GetSoundSeconds(L"Short"), 0.31);
}

// Sounds that name one file share its samples: the file is read once, yet each sound plays
// and stops on its own, and each sound of a bad file is reported by its name.
TEST_F(SoundTest, SoundsOfOneFileShareItsSamples) {
  // The two clicks spell the file name in different case and must still share one read. The two
  // lost sounds name one absent file and must still give an error each.
  Write(mFolder / "Sounds/Shared.xml", R"(<Sounds>
    <Sound Name="ClickA" File="short.wav"/>
    <Sound Name="ClickB" File="SHORT.wav" Group="2"/>
    <Sound Name="LostA" File="gone.ogg"/>
    <Sound Name="LostB" File="gone.ogg"/>
  </Sounds>)");
  std::vector<std::wstring> reads;
  // The observer gets a view of the name, so it stores a copy. It also refers to the local list,
  // which is why it is taken off again right after the load.
  mCore.GetFileSystem()->SetReadObserver(
      [&](std::wstring_view name, unsigned long) { reads.emplace_back(name); });
  const int errors = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error);
  ASSERT_EQ(mSound->Load(L"Sounds\\Shared.xml", nullptr), 1);
  mCore.GetFileSystem()->SetReadObserver({});
  EXPECT_EQ(std::count(reads.begin(), reads.end(), L"short.wav"), 1);
  // The second spelling is not read at all: it is matched to the samples the first one brought in.
  EXPECT_EQ(std::count(reads.begin(), reads.end(), L"SHORT.wav"), 0);
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error) - errors, 2) << "LostA and LostB";

  ASSERT_EQ(mSound->Play(L"ClickA", 0, 1), 1);
  // The sounds start 0.2 s apart. After the next 0.2 s ClickA is past its 0.3 s and over, while
  // ClickB is only 0.2 s in, which shows that each keeps its own position.
  MixSeconds(0.2);
  ASSERT_EQ(mSound->Play(L"ClickB", 0, 1), 1);
  EXPECT_NEAR(mSound->GetSoundSeconds(L"ClickB"), 0.3, 0.01);
  MixSeconds(0.2);
  EXPECT_EQ(mSound->IsStop(L"ClickA"), kSoundEnded) << "its own place in the shared samples";
  EXPECT_EQ(mSound->IsStop(L"ClickB"), kSoundPlaying);
  mSound->Stop(L"ClickB", 0.0f);
  EXPECT_EQ(mSound->IsStop(L"ClickB"), kSoundEnded);
  EXPECT_EQ(mSound->Play(L"ClickA", 0, 1), 1) << "the other sound's stop leaves the samples";
  EXPECT_EQ(mSound->Play(L"LostB", 0, 1), 0);
}

TEST_F(SoundTest, BadListsLoadNothing) {
  // One list is not well-formed, one is well-formed with another root element, and the third in
  // the loop has no file. Each must make Load answer 0 and add exactly one error.
  Write(mFolder / "Sounds/broken.xml", "<Sounds><Sound Name=");
  Write(mFolder / "Sounds/wrongroot.xml", "<Music/>");
  for (const wchar_t* list : {L"Sounds\\broken.xml", L"Sounds\\wrongroot.xml", L"Sounds\\absent.xml"}) {
    const int errors = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error);
    EXPECT_EQ(mSound->Load(list, nullptr), 0) << list;
    EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error), errors + 1) << list;
  }
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundEnded) << "the sounds loaded before stay";
}

TEST_F(SoundTest, LoadCallbackCountsFirstAndCanStop) {
  // Static, so that the callbacks can fill it without a capture and still convert to the plain
  // function pointer Load takes. It keeps its contents between runs of the test, hence the clear.
  static std::vector<std::pair<int, int>> calls;
  calls.clear();
  auto all = [](int done, int total) { calls.emplace_back(done, total); return 1; };
  EXPECT_EQ(mSound->Load(L"Sounds\\Sounds.xml", all), 1);
  ASSERT_EQ(calls.size(), 7u);  // the count, then the six named entries
  // The total is 6 although the list has seven entries: the nameless one is not counted. A file
  // that fails to load still counts as done.
  EXPECT_EQ(calls.front(), std::make_pair(0, 6));
  EXPECT_EQ(calls.back(), std::make_pair(6, 6));
  calls.clear();
  auto stopAtTwo = [](int done, int total) { calls.emplace_back(done, total); return done < 2 ? 1 : 0; };
  EXPECT_EQ(mSound->Load(L"Sounds\\Sounds.xml", stopAtTwo), 0);
  // The calls are (0, 6), (1, 6) and (2, 6). The third answers 0, which ends the load there and
  // makes Load itself answer 0.
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SoundTest, GroupVolumes) {
  // Values are held to the range 0 to 1: 2.0 reads back as 1 and -1.0 as 0. NaN reads back as 0
  // too, and group 3 reads 1 whatever was set.
  const struct { int group; float set; float expected; } cases[] = {
      {0, 0.5f, 0.5f}, {1, 0.25f, 0.25f}, {2, 2.0f, 1.0f}, {2, -1.0f, 0.0f}, {3, 0.2f, 1.0f}, {1, NAN, 0.0f},
  };
  for (const auto& c : cases) {
    mSound->SetVolume(c.group, c.set);
    EXPECT_FLOAT_EQ(mSound->GetVolume(c.group), c.expected) << "group " << c.group << " set " << c.set;
  }
  mSound->SetVolume(7, 0.5f);  // no such group: nothing happens
  EXPECT_FLOAT_EQ(mSound->GetVolume(7), 0.0f);
  // A sound whose group is silent still plays and ends on time.
  mSound->SetVolume(2, 0.0f);
  mSound->Play(L"Blip", 0, 1);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundPlaying);
  MixSeconds(0.5);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundEnded);
}

// Two kinds of pause overlap here: one set on a sound by name and one on the whole system. A sound
// runs only when neither holds it, and time mixed while it is held does not use up its length.
TEST_F(SoundTest, PauseAndUnpause) {
  mSound->Play(L"Short", 0, 1);
  mSound->Play(L"Long", 0, 1);
  mSound->PauseSound(L"Short");
  MixSeconds(0.5);  // longer than Short
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundHeld) << "a paused sound keeps its place";
  mSound->PauseAll();
  mSound->Play(L"Blip", 0, 1);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundHeld) << "a sound started during the game's pause waits";
  MixSeconds(0.3);
  // Long and Blip were held by the general pause alone and go on. Short has its own pause as well
  // and needs UnPauseSound.
  mSound->UnPauseAll();
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundHeld) << "UnPauseAll keeps a sound paused by name";
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundPlaying);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundPlaying);
  mSound->UnPauseSound(L"Short");
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundPlaying);
  // Longer than Short's 0.3 s and Blip's 0.15 s, both of which had yet to play from the beginning.
  MixSeconds(0.5);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundEnded);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundEnded);
  // A fade paused half way finishes after the pause, not during it.
  mSound->Play(L"Long", 0, 1);
  // Long lasts 2 s, so within this test only the fade can end it. The 0.6 s mixed during the pause
  // would be enough for the 0.4 s fade if it ran on; after the pause 0.7 s is enough.
  mSound->Stop(L"Long", 0.4f);
  mSound->PauseAll();
  MixSeconds(0.6);
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundHeld);
  mSound->UnPauseAll();
  MixSeconds(0.7);
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundEnded);
}

// The manager acts on the names it started itself, and the same sound system also plays sounds for
// others. Each step therefore checks one sound of the manager's and one started past it.
TEST_F(SoundTest, SoundManagerStopsOnlyItsOwnSounds) {
  qvrgame::CGManagerSound manager(&mCore);
  manager.Start();
  EXPECT_EQ(manager.Play(L"Long", 0.5f, 0.0f, 1), 1);
  EXPECT_EQ(manager.Play(L"NoSuchSound", 1.0f, 0.0f, 1), 0);
  mSound->Play(L"Short", 0, 1);  // someone else's
  manager.Pause();
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundHeld);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundPlaying);
  manager.UnPause();
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundPlaying);
  manager.Stop(0.0f);
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundEnded);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundPlaying);
  EXPECT_EQ(manager.GetCount(), 0u);
  manager.Play(L"Blip", 1.0f, 0.0f, 1);
  MixSeconds(0.4);
  // Ended sounds leave the manager's list in Update, so the count falls to 0 here and not at the
  // moment Blip ends.
  manager.Update();
  EXPECT_EQ(manager.GetCount(), 0u) << "ended sounds are forgotten";
  // A forgotten name is no longer the manager's: that sound played by someone else stays.
  EXPECT_EQ(manager.Play(L"Long", 1.0f, 0.0f, 1), 1);
  // The manager played Blip earlier but has dropped it, so this new play is not its own. Pause and
  // Stop must reach Long and leave Blip playing.
  mSound->Play(L"Blip", 0, 1);
  manager.Pause();
  manager.Stop(0.0f);
  EXPECT_EQ(mSound->IsStop(L"Long"), kSoundEnded);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundPlaying);
}

TEST_F(SoundTest, AmbientSchedule) {
  using State = qvrgame::CGManagerAmbientSound::EState;
  // Fixes the shared generator, so that whatever is drawn from it repeats from run to run.
  qvrcore::RandomSeed(7);
  qvrgame::CGManagerAmbientSound ambient(&mCore);
  ambient.Start();
  // Blip (0.15 s) three times with 0.2 s between: sounding 0-0.15, 0.35-0.5, 0.7-0.85, then gone.
  ASSERT_EQ(ambient.Play(L"Blip", 1.0f, 0.0f, 3, 0.2f, 0.2f), 1);
  std::vector<int> sounding;  // one reading every 50 ms
  // 24 readings cover 0 to 1.15 s, well past the last play's end at 0.85 s. The first pass mixes
  // nothing and hands Update 0, so that it reads the state right after Play.
  for (int i = 0; i < 24; ++i) {
    if (i > 0) MixSeconds(0.05);
    // Two clocks run side by side: MixSeconds moves the sounds on and Update moves the manager's
    // waiting time. Both must be given the same step or the schedule drifts.
    ambient.Update(i > 0 ? 0.05f : 0.0f);
    sounding.push_back(mSound->IsStop(L"Blip") == kSoundPlaying ? 1 : 0);
  }
  // A start is a reading that sounds after one that does not, or a first reading that sounds.
  // Counting these changes leaves room for a play to begin slightly off a 50 ms mark.
  int starts = 0;
  for (size_t i = 0; i < sounding.size(); ++i)
    if (sounding[i] && (i == 0 || !sounding[i - 1])) ++starts;
  EXPECT_EQ(starts, 3);
  EXPECT_TRUE(ambient.GetRecords().empty()) << "the record goes after its last play";
  EXPECT_FALSE(sounding.back());

  // A seamless loop: StopAll keeps the record, Continue plays it again; Pause holds it.
  ambient.Play(L"Short", 0.8f, 0.0f, 0, 0.0f, 0.0f);
  MixSeconds(0.5);
  ambient.Update(0.5f);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundPlaying);
  ambient.StopAll(1);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundHeld) << "fading out";
  ASSERT_EQ(ambient.GetRecords().size(), 1u);
  EXPECT_EQ(ambient.GetRecords()[0].mState, State::Stopped);
  // Longer than the fade begun by StopAll, so the sound itself has ended, while its record stays
  // in the list.
  MixSeconds(1.2);
  ambient.Update(1.2f);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundEnded);
  EXPECT_EQ(ambient.GetRecords().size(), 1u) << "a stopped record waits for Continue";
  ambient.Continue();
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundPlaying);
  ambient.Pause();
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundHeld);
  ambient.UnPause();
  // Unlike StopAll, stopping by name also removes the record, so Continue would have nothing left
  // to play.
  ambient.StopSound(L"Short", 0.0f);
  EXPECT_EQ(mSound->IsStop(L"Short"), kSoundEnded);
  EXPECT_TRUE(ambient.GetRecords().empty());

  // A repeating sound whose pause is running does not start while the manager is paused.
  ambient.Play(L"Blip", 1.0f, 0.0f, 0, 0.1f, 0.1f);
  // Blip is over after 0.15 s. The Update that follows notices the end and begins the 0.1 s wait.
  MixSeconds(0.25);
  ambient.Update(0.25f);  // ended: now waiting 0.1 s
  ambient.Pause();
  // Half a second of updates is five times the wait, so a waiting time that ran on under Pause
  // would have started Blip by now.
  for (int i = 0; i < 5; ++i) ambient.Update(0.1f);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundEnded);
  ambient.UnPause();
  // After UnPause 0.15 s is more than the wait needs, and the sound starts within this one call.
  ambient.Update(0.15f);
  EXPECT_EQ(mSound->IsStop(L"Blip"), kSoundPlaying);
}

// Init is not called on the sound system, so there is no device. Load still succeeds and registers
// the name, although a.ogg was not written, and the sound reads as ended, so callers waiting for
// it go on.
TEST(SoundNoDevice, NamesAreKnownAndEverySoundReadsAsEnded) {
  qvrgame::CGameCore core;  // the device is never opened
  const fs::path folder = fs::temp_directory_path() / ("brackenmoor_nodevice_" + std::to_string(::getpid()));
  Write(folder / "Sounds.xml", R"(<Sounds><Sound Name="A" File="a.ogg"/></Sounds>)");
  ASSERT_EQ(core.GetFileSystem()->Init(folder.wstring()), 0);
  qvrgame::CGameSoundSystem* sound = core.GetSound();
  sound->SetFileSystem(core.GetFileSystem());
  EXPECT_TRUE(sound->IsNoSound());
  EXPECT_EQ(sound->Load(L"Sounds.xml", nullptr), 1);
  EXPECT_EQ(sound->Play(L"A", 0, 1), 0);
  EXPECT_EQ(sound->IsStop(L"A"), kSoundEnded);
  qvrgame::CGManagerAmbientSound ambient(&core);
  ambient.Play(L"A", 1, 0, 0, 0, 0);
  // The play without end cannot start, so this first update drops its record instead of trying
  // again on each frame.
  ambient.Update(0.1f);
  EXPECT_TRUE(ambient.GetRecords().empty()) << "a loop that cannot sound ends";
  core.GetFileSystem()->Release();
  fs::remove_all(folder);
}

TEST(SoundSample, TheSampleListLoadsWithoutErrors) {
  const fs::path sample = testsupport::SampleFolder();
  ASSERT_TRUE(fs::exists(sample / "DataLoc/Sounds/MainMenu.ogg")) << "the build assembles the sample with its sounds";
  testsupport::UseSteppedAudio();
  qvrgame::CGameCore core;
  ASSERT_EQ(core.GetFileSystem()->Init(sample.wstring()), 0);
  core.GetFileSystem()->InsertPath(L"DataLoc\\Sounds", 0, qvrfile::kFileSound);
  qvrgame::CGameSoundSystem* sound = core.GetSound();
  sound->SetFileSystem(core.GetFileSystem());
  ASSERT_EQ(sound->Init(4), 1);
  // The log is shared by the tests of one process, so the counts before and after the load are
  // compared, not tested against zero.
  const int errors = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error);
  const int warnings = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Warning);
  EXPECT_EQ(sound->Load(L"DataLoc\\Sounds\\Sounds.xml", nullptr), 1);
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error), errors);
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Warning), warnings);
  for (const wchar_t* name : {L"I_Klik", L"I_Klik_po_iskomomu_obektu", L"I_Otkrytie_okna", L"AS_Veter_silnyi_out_MM", L"MainMenu"}) {
    // A length above zero shows that the file was found and decoded, not just that its name was
    // listed.
    EXPECT_GT(sound->GetSoundSeconds(name), 0.05) << name;
  }
  EXPECT_EQ(sound->PlayLoop(L"MainMenu", 0.5f, 0), 1);
  EXPECT_EQ(sound->IsStop(L"MainMenu"), kSoundPlaying);
  sound->Release();
  core.GetFileSystem()->Release();
}

// A 16-bit WAV of two channels, each a tone of its own phase step (equal steps: the same
// samples on both).
std::string StereoWav(double seconds, double left, double right) {
  // The mono tone supplies the 44-byte header and the length; its samples are not used. At 0.25 s
  // it holds 11025 frames in 22050 bytes.
  const std::string mono = testsupport::ToneWav(seconds, 44100, 8000, left);
  std::string s = mono.substr(0, 44);
  const uint32_t frames = static_cast<uint32_t>((mono.size() - 44) / 2);
  // Writes a 32-bit value lowest byte first, as WAV headers store it. 11025 stereo frames take
  // 44100 bytes, so the size at offset 4 becomes 44136 and the one at offset 40 becomes 44100.
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 255); };
  put32(4, 36 + frames * 4);
  // Channels and bytes a frame are 16-bit fields, but values this small change only their low
  // byte; the high byte is already 0 in the mono header.
  s[22] = 2;                 // channels
  put32(28, 44100 * 4);      // bytes a second
  s[32] = 4;                 // bytes a frame
  put32(40, frames * 4);
  for (uint32_t i = 0; i < frames; ++i) {
    for (double step : {left, right}) {
      // The sine is cut to a signed 16-bit value first and then taken as unsigned, which keeps the
      // bit pattern of negative samples, so the shift below yields the right high byte.
      const auto v = static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * step)));
      s += static_cast<char>(v & 255), s += static_cast<char>(v >> 8);
    }
  }
  return s;
}

// A sound whose channels are all the same (a mono file, or a stereo one with equal
// channels) is kept as one channel, half the room, and the mixer puts it on both: the
// device's output is byte for byte what SDL_mixer decoded for the device. A stereo sound
// keeps both channels.
TEST(SoundClip, OneChannelKeptForEqualChannelsAndPlayedOnBoth) {
  testsupport::UseSteppedAudio();
  platform::SAudioDeviceInfo info;
  std::string error;
  ASSERT_TRUE(platform::OpenAudioDevice(4, info, error)) << error;
  // The sizes below are worked out for a device of two channels, so another layout must stop the
  // test here.
  ASSERT_EQ(info.mChannels, 2);
  struct Case {
    const char* what;
    std::string wav;
    int channels;
  };
  const Case cases[] = {
      {"mono file", Wav(0.25), 1},
      {"stereo, equal channels", StereoWav(0.25, 0.0627, 0.0627), 1},
      {"stereo", StereoWav(0.25, 0.0627, 0.031), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reference: SDL_mixer decodes the same bytes to the format of the open device. The final
    // 1 makes it free the reader it was given.
    Mix_Chunk* widened = Mix_LoadWAV_RW(SDL_RWFromConstMem(c.wav.data(), static_cast<int>(c.wav.size())), 1);
    ASSERT_NE(widened, nullptr) << Mix_GetError();
    // Copied out because the chunk's buffer goes with Mix_FreeChunk.
    const std::vector<uint8_t> decoded(widened->abuf, widened->abuf + widened->alen);
    Mix_FreeChunk(widened);
    std::shared_ptr<platform::CAudioClip> clip = platform::DecodeAudioClip(c.wav, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), c.channels);
    // Samples kept as one channel are half the size of the device's, so they count twice; with two
    // channels the factor is 1.
    EXPECT_EQ(clip->Samples().size() * static_cast<size_t>(2 / c.channels), decoded.size());
    EXPECT_NEAR(clip->Seconds(), 0.25, 1e-4);
    ASSERT_GT(platform::StartVoice(clip, false, 1.0f, 0.0f, false).mSerial, 0u);
    std::vector<uint8_t> output;
    // A device frame is 4 bytes, two channels of 16 bits. The 100 frames beyond the sound's end
    // show that silence follows, and they also let the voice finish before the next case starts.
    platform::MixAudioFrames(static_cast<int>(decoded.size() / 4) + 100, &output);
    ASSERT_GE(output.size(), decoded.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), output.begin())) << "the same sound";
    EXPECT_TRUE(std::all_of(output.begin() + static_cast<long>(decoded.size()), output.end(), [](uint8_t b) { return b == 0; }))
        << "and then silence";
  }
  platform::CloseAudioDevice();
}

// A music file cut short plays what is there, and says so once, as it is decoded: not at
// each play. The whole file says nothing.
TEST(SoundSample, ACutOggFileIsLoggedOnce) {
  const fs::path sample = testsupport::SamplePath("DataLoc/Sounds/Moor.ogg");
  ASSERT_TRUE(fs::exists(sample)) << sample;
  // The last argument keeps a driver already chosen in the environment; the dummy one is set only
  // when there is none.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path folder = fs::temp_directory_path() / ("brackenmoor_cut_ogg_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::ifstream in(sample, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Write(folder / "whole.ogg", whole);
  // The first half of the bytes still begins with valid headers, so the file opens and decodes up
  // to the cut.
  Write(folder / "half.ogg", whole.substr(0, whole.size() / 2));
  Write(folder / "Sounds.xml", R"(<Sounds><Sound Name="Whole" File="whole.ogg" Group="1"/>
    <Sound Name="Half" File="half.ogg" Group="1"/></Sounds>)");
  qvrgame::CGameCore core;
  ASSERT_EQ(core.GetFileSystem()->Init(folder.wstring()), 0);
  qvrgame::CGameSoundSystem* sound = core.GetSound();
  sound->SetFileSystem(core.GetFileSystem());
  ASSERT_EQ(sound->Init(4), 1);
  // Both counts are taken before Load, as the one warning is expected from decoding, which happens
  // there.
  const int warnings = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Warning);
  const int errors = qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error);
  ASSERT_EQ(sound->Load(L"Sounds.xml", nullptr), 1);
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Warning), warnings + 1) << "half.ogg, once";
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Error), errors);
  EXPECT_GT(sound->GetSoundSeconds(L"Half"), 0.0);
  // What lies before the cut is kept: the half file has a length, shorter than the whole one's.
  EXPECT_LT(sound->GetSoundSeconds(L"Half"), sound->GetSoundSeconds(L"Whole"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sound->Play(L"Half", 0, 1), 1);
    // Stopped at once, so that each of the three rounds begins a fresh play, and none of them may
    // add to the log.
    sound->Stop(L"Half", 0.0f);
  }
  EXPECT_EQ(qvrsound::SoundLog().CountEntries(qvrcore::LogLevel::Warning), warnings + 1) << "not at each play";
  sound->Release();
  core.GetFileSystem()->Release();
  fs::remove_all(folder);
}

}  // namespace
