// The cut-scene's sounds on the dummy audio driver: the sound played along with the
// video and the cut-scene's music, paused and resumed with it, and stopped however the
// cut-scene closes.
#include <cmath>
#include <cstdlib>

#include "RolikFixture.h"
#include "support/ToneWav.h"

namespace cutscenetest {
namespace {

// A mono 16-bit WAV of a quiet tone.
std::string Wav(double seconds) { return testsupport::ToneWav(seconds, 22050, 2000, 0.05); }

class RolikSound : public RolikFixture {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RolikFixture::SetUp();
    Write("Sounds/wind.wav", Wav(8.0));
    Write("Sounds/tune.wav", Wav(8.0));
    Write("Sounds/Sounds.xml", "<Sounds><Sound Name=\"Wind\" File=\"Sounds\\wind.wav\"/>"
                               "<Sound Name=\"Tune\" File=\"Sounds\\tune.wav\" Group=\"1\"/></Sounds>");
    mSound = mCore->GetSound();
    mSound->SetFileSystem(mCore->GetFileSystem());
    ASSERT_EQ(mSound->Init(4), 1) << "the dummy driver must open";
    ASSERT_EQ(mSound->Load(L"Sounds\\Sounds.xml", nullptr), 1);
    WriteRolik("sound.xml", Video("silent_clip.ogv") + "<Sound Name=\"Wind\"/><Music Name=\"Tune\"/>");
  }
  void TearDown() override {
    mSound->Release();
    RolikFixture::TearDown();
  }
  // Starts the cut-scene with the episode's music playing and runs its first frames.
  std::unique_ptr<CBaseRolik> Started() {
    EXPECT_EQ(mSound->Play(L"Tune", 0.0f, 1), 1);
    auto rolik = Play("sound.xml");
    rolik->Update(0.05f, nullptr);
    rolik->Update(0.05f, nullptr);
    EXPECT_EQ(mSound->IsStop(L"Wind"), qvrgame::kSoundPlaying) << "the sound starts with the video";
    return rolik;
  }
  qvrgame::CGameSoundSystem* mSound = nullptr;
};

// However the cut-scene ends, the sound played along with the video stops with it.
TEST_F(RolikSound, TheVideosSoundStopsWhenTheCutSceneCloses) {
  NEED_CLIP(kTwoSecondClip);
  struct Case {
    const char* how;
    void (*close)(CBaseRolik&, CFakeOverlay&);
  };
  const Case cases[] = {
      {"played to its end, then unloaded",
       [](CBaseRolik& r, CFakeOverlay&) {
         ASSERT_GT(RunToFinish(r, 0.1f, 100), 0);
         r.UnLoad(3);
       }},
      {"skipped",
       [](CBaseRolik& r, CFakeOverlay& o) {
         o.mSkipClick = true;
         r.Update(0.05f, nullptr);
       }},
      {"released", [](CBaseRolik& r, CFakeOverlay&) { r.Release(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    mOverlay = CFakeOverlay{};
    auto rolik = Started();
    c.close(*rolik, mOverlay);
    EXPECT_EQ(mSound->IsStop(L"Wind"), qvrgame::kSoundEnded);
    EXPECT_EQ(mSound->IsStop(L"Tune"), qvrgame::kSoundPlaying) << "the episode's music is not the video's";
    mSound->Stop(L"Tune", 0.0f);
  }
}

// The episode's stop with sounds fades out the sound and the cut-scene's music over a
// second; without sounds it stops only the clip (and the sound that plays along with it).
TEST_F(RolikSound, StopWithSoundsFadesTheNamedSounds) {
  NEED_CLIP(kTwoSecondClip);
  auto rolik = Started();
  rolik->StopWithSounds(false);
  EXPECT_TRUE(rolik->GetClip()->IsStopped());
  EXPECT_EQ(mSound->IsStop(L"Tune"), qvrgame::kSoundPlaying);

  rolik = Started();
  rolik->StopWithSounds(true);
  EXPECT_TRUE(rolik->GetClip()->IsStopped());
  EXPECT_NE(mSound->IsStop(L"Tune"), qvrgame::kSoundPlaying);
  EXPECT_NE(mSound->IsStop(L"Wind"), qvrgame::kSoundPlaying);
}

// Pausing holds the clip, its sound and the music; resuming lets all three go on.
TEST_F(RolikSound, PauseHoldsClipSoundAndMusic) {
  NEED_CLIP(kTwoSecondClip);
  auto rolik = Started();
  rolik->Pause();
  EXPECT_EQ(mSound->IsStop(L"Wind"), qvrgame::kSoundHeld);
  EXPECT_EQ(mSound->IsStop(L"Tune"), qvrgame::kSoundHeld);
  const float at = rolik->GetClip()->GetTimeToDisplay();
  for (int i = 0; i < 5; ++i) rolik->Update(0.1f, nullptr);
  EXPECT_FLOAT_EQ(rolik->GetClip()->GetTimeToDisplay(), at);
  rolik->UnPause();
  EXPECT_EQ(mSound->IsStop(L"Wind"), qvrgame::kSoundPlaying);
  EXPECT_EQ(mSound->IsStop(L"Tune"), qvrgame::kSoundPlaying);
  rolik->Update(0.1f, nullptr);
  EXPECT_NEAR(rolik->GetClip()->GetTimeToDisplay(), at + 0.1f, 1e-4f);
}

}  // namespace
}  // namespace cutscenetest
