// The scene's sounds on the game sound system under SDL's dummy audio driver: what its
// managers play, pause and stop, the random ambient sounds and the global ambient values.
#include <cmath>
#include <cstdlib>

#include "qvrfile/FileSystem.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "GameHelpers.h"
#include "Scene3Fixture.h"
#include "support/ToneWav.h"

using namespace scene3test;

namespace {

// A 16-bit mono WAV of a soft tone.
std::string Wav(double seconds) { return testsupport::ToneWav(seconds, 22050, 6000, 0.1); }

// Puts a working sound system under the scene fixture: six short tones are written to disk, named
// in a sound list built on the spot and loaded, so a test can ask for real playback states by
// name.
class SoundsTest : public Scene3Fixture {
 protected:
  void SetUp() override {
    // SDL reads this when its audio starts, so it has to be set before Init below. The last
    // argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Scene3Fixture::SetUp();
    std::string list = "<Sounds>";
    // The three Crow names are the numbered variants that a random ambient called "Crow" with a
    // count of 3 picks from.
    for (const char* n : {"Wind", "Tune", "Bell", "Crow_01", "Crow_02", "Crow_03"}) {
      Write(std::string("Sounds/") + n + ".wav", Wav(2.0));
      list += std::string("<Sound Name=\"") + n + "\" File=\"" + n + ".wav\"/>";
    }
    Write("Sounds/Sounds.xml", list + "</Sounds>");
    mCore->GetFileSystem()->InsertPath(L"Sounds", 0, qvrfile::kFileSound);
    mSound = mCore->GetSound();
    mSound->SetFileSystem(mCore->GetFileSystem());
    ASSERT_EQ(mSound->Init(4), 1);
    ASSERT_EQ(mSound->Load(L"Sounds\\Sounds.xml", nullptr), 1);
    // A fixed seed makes the drawn intervals and variants repeat from run to run.
    RandomSeed(7);
  }
  void TearDown() override {
    // The scene goes first, while the sound system its managers play through is still up. The base
    // TearDown resets the same pointer again, which does nothing once it is empty.
    mBack.reset();
    mSound->Release();
    Scene3Fixture::TearDown();
  }
  // A held sound counts as playing too, so this tells a started sound from a stopped or unknown
  // one, not an audible from a paused one.
  bool Playing(const wchar_t* name) {
    const int s = mSound->IsStop(name);
    return s == qvrgame::kSoundPlaying || s == qvrgame::kSoundHeld;
  }
  qvrgame::CGameSoundSystem* mSound = nullptr;
};

}  // namespace

TEST_F(SoundsTest, ManagersPlayPauseStopAndStartAgain) {
  ASSERT_TRUE(mBack->HasSoundManagers());
  mBack->StartBack(0);
  mBack->PlaySound(L"Bell", 1.0f, 0.0f, 1);
  mBack->PlayAmbientSound(L"Wind", 0.8f, 0.0f, 0, 0.0f, 0.0f);
  mBack->PlayMusic(L"Tune", 1.0f, 0.0f, 0, 0.0f, 0.0f);
  // Only the bell counts here, since the wind and the tune each go to a manager of their own.
  EXPECT_EQ(mBack->GetSoundManager()->GetCount(), 1u);
  EXPECT_TRUE(Playing(L"Wind"));
  EXPECT_TRUE(Playing(L"Tune"));

  mBack->PauseSounds();
  mBack->PauseAmbientSounds();
  EXPECT_TRUE(mBack->GetSoundManager()->IsPaused());
  EXPECT_TRUE(mBack->GetAmbientManager()->IsPaused());
  // Neither pause call reaches the music.
  EXPECT_FALSE(mBack->GetMusicManager()->IsPaused());
  mBack->UnPauseSounds();
  mBack->UnPauseAmbientSounds();
  EXPECT_FALSE(mBack->GetAmbientManager()->IsPaused());

  mBack->StopAll();
  EXPECT_EQ(mBack->GetSoundManager()->GetCount(), 0u);
  // StopAll drops the bell but keeps the ambient and music records as Stopped; the next StartBack
  // needs them to know what to play again.
  ASSERT_EQ(mBack->GetAmbientManager()->GetRecords().size(), 1u);
  EXPECT_EQ(mBack->GetAmbientManager()->GetRecords()[0].mState, qvrgame::CGManagerAmbientSound::EState::Stopped);
  EXPECT_EQ(mBack->GetMusicManager()->GetRecords()[0].mState, qvrgame::CGManagerAmbientSound::EState::Stopped);
  // The next start plays the scene's ambience and music again.
  mBack->StartBack(0);
  EXPECT_EQ(mBack->GetAmbientManager()->GetRecords()[0].mState, qvrgame::CGManagerAmbientSound::EState::Playing);
  EXPECT_TRUE(Playing(L"Wind"));
  // Stopping by name removes the record itself, so a later start would have nothing to resume.
  mBack->StopAmbientSound(L"Wind", 0.0f);
  mBack->StopMusic(L"Tune", 0.0f);
  EXPECT_TRUE(mBack->GetAmbientManager()->GetRecords().empty());
  EXPECT_TRUE(mBack->GetMusicManager()->GetRecords().empty());
}

TEST_F(SoundsTest, RandomAmbientsPlayAVariantWhenTheirIntervalPasses) {
  mBack->StartBack(0);
  mBack->AddRandomAmbient(L"Crow", 3, 0.5f, 1.0f, 0.0f);
  mBack->AddRandomAmbient(L"Crow", 1, 9.0f, 9.0f, 1.0f);  // a name already listed is ignored
  mBack->AddRandomAmbient(L"Quiet", 0, 0.5f, 0.5f, 1.0f);
  ASSERT_EQ(mBack->RandomAmbients().size(), 2u);
  // The entry that was kept passed 0 as its last argument and still reads 1, so 0 does not mean
  // silent.
  EXPECT_FLOAT_EQ(mBack->RandomAmbients()[0].mVolume, 1.0f);
  for (const SBackRandomAmbient& r : mBack->RandomAmbients()) {
    EXPECT_GE(r.mInterval, r.mMinInterval);
    EXPECT_LE(r.mInterval, r.mMaxInterval);
    EXPECT_LE(r.mElapsed, r.mInterval);
  }
  // 1.1 s is longer than both maximum intervals (1.0 and 0.5), so both entries fall due in this
  // one step whatever was drawn.
  mBack->UpdateAmbientSounds(1.1f);
  EXPECT_EQ(mBack->GetSoundManager()->GetCount(), 1u);  // one crow; the quiet one only times
  EXPECT_TRUE(Playing(L"Crow_01") || Playing(L"Crow_02") || Playing(L"Crow_03"));
  // The timer restarts from zero; the 0.6 s or more beyond the 0.5 s interval is not carried over.
  EXPECT_FLOAT_EQ(mBack->RandomAmbients()[1].mElapsed, 0.0f);
  // Starting again keeps them; attaching forgets them.
  mBack->StartBack(0);
  EXPECT_EQ(mBack->RandomAmbients().size(), 2u);
  mBack->AttachToEpisode(&mZoomEpisod, nullptr);
  EXPECT_TRUE(mBack->RandomAmbients().empty());
}

TEST_F(SoundsTest, GlobalAmbientValues) {
  mBack->SetGlobalAmbientSound(L"Wind", 0.3f);
  mBack->SetGlobalAmbientSound(L"Rain", 0.2f);
  mBack->SetGlobalAmbientSound(L"Wind", 0.6f);
  // The second Wind call overwrote 0.3 with 0.6 instead of adding a third entry.
  ASSERT_EQ(mBack->GlobalAmbients().size(), 2u);
  EXPECT_FLOAT_EQ(mBack->GetGlobalAmbientSound(L"Wind"), 0.6f);
  // Names match by case, and -1 is the answer for a name with no entry.
  EXPECT_FLOAT_EQ(mBack->GetGlobalAmbientSound(L"wind"), -1.0f);
  mBack->RemoveGlobalAmbientSound(L"Wind");
  EXPECT_FLOAT_EQ(mBack->GetGlobalAmbientSound(L"Wind"), -1.0f);
  EXPECT_EQ(mBack->GlobalAmbients()[0].mName, L"Rain");
  // Each start asks for its values afresh.
  mBack->StartBack(0);
  EXPECT_TRUE(mBack->GlobalAmbients().empty());
}
