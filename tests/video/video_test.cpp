// Cut-scene video headless: the sample clip (640 x 360, 30 fps, 4 s, with sound) and the
// silent test clip (160 x 90, 10 fps, 2 s) that tools/gen_video.cpp makes, decoded with the
// frame clock (no player), with the audio clock (dummy audio driver), and broken copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/VideoObject3D.h"
#include "qvrvideo/VideoClip.h"
#include "qvrvideo/VideoPlayer.h"
#include "Xml/TinyXmlWide.h"
#include "support/SampleFolder.h"
#include "support/SteppedAudio.h"

namespace fs = std::filesystem;

namespace {

// Plays the clips at three levels: the clip alone, the clip with a player and sound system, and
// the game's video object made directly or from a Properties element. The clip tests move time
// only through Update or mixed sound, so positions and frame counts can be compared with
// worked-out numbers. Clip bytes are read into a shared string and handed to Open; Play, Update
// and the getters follow in that order. Tests skip when the generated clip they need is absent.
// The scene tests share a fixture that sets up the file system before the body and releases it
// after.
const fs::path kSampleClip = testsupport::SamplePath("Data/Video/sample_cutscene.ogv");
const fs::path kSilentClip = fs::path(BRACKENMOOR_BINARY_DIR) / "tools/video/silent_clip.ogv";

// A file that cannot be opened gives an empty string rather than an error, so callers check that
// it exists first. Binary mode keeps the bytes unchanged on platforms that translate line ends.
std::shared_ptr<const std::string> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return std::make_shared<const std::string>(s.str());
}

// GTEST_SKIP returns from the function it stands in, so this works only directly in a test body,
// not in a helper that returns a value.
#define NEED(path) \
  if (!fs::exists(path)) GTEST_SKIP() << path << " is made by the build's gen_video step"

// Plays with the frame clock in steps of dt until the clip stops; the time of each step.
std::vector<double> PlayOut(qvrvideo::CVideoClip& clip, float dt, int most = 10000) {
  std::vector<double> times;
  // The cap on steps turns a clip that never ends into a failed IsStopped check in the caller
  // instead of an endless loop.
  for (int i = 0; i < most && !clip.IsStopped(); ++i) {
    clip.Update(dt);
    times.push_back(clip.GetTime());
  }
  return times;
}

TEST(Video, SampleClipDecodesWithTheFrameClock) {
  NEED(kSampleClip);
  qvrvideo::CVideoClip clip(nullptr);
  ASSERT_TRUE(clip.Open(Bytes(kSampleClip), L"sample"));
  EXPECT_EQ(clip.GetWidth(), 640);
  EXPECT_EQ(clip.GetHeight(), 360);
  EXPECT_DOUBLE_EQ(clip.GetFps(), 30.0);
  EXPECT_EQ(clip.GetFrameCount(), 120);
  EXPECT_NEAR(clip.GetDuration(), 4.0, 0.05);
  EXPECT_FALSE(clip.IsAudioClock()) << "no player: no sound, frames keep time";
  EXPECT_TRUE(clip.IsStopped()) << "a clip is stopped until played";
  clip.Play(false, 0.0f);
  EXPECT_FALSE(clip.IsStopped());
  EXPECT_EQ(clip.GetDecodedFrames(), 1) << "the first picture is there at once";
  ASSERT_TRUE(clip.HasPicture());
  // Zero-filled, so the non-zero bytes checked below can only have come from CopyPicture.
  std::vector<uint8_t> picture(640 * 360 * 4, 0);
  clip.CopyPicture(picture.data(), 640 * 4);
  EXPECT_EQ(picture[3], 255);
  EXPECT_GT(picture[0] + picture[1] + picture[2], 0);
  // At 1.0 s frames 0..30 have been shown: 31 decoded.
  for (int i = 0; i < 10; ++i) clip.Update(0.1f);
  EXPECT_NEAR(clip.GetTime(), 1.0, 1e-4);
  EXPECT_EQ(clip.GetDecodedFrames(), 31);
  const auto times = PlayOut(clip, 0.1f);
  EXPECT_TRUE(clip.IsStopped());
  EXPECT_EQ(clip.GetDecodedFrames(), 120);
  EXPECT_NEAR(times.back(), 4.0, 0.11) << "ends when its last frame has been shown";
}

TEST(Video, PauseStopAndLoop) {
  NEED(kSilentClip);
  qvrvideo::CVideoClip clip(nullptr);
  ASSERT_TRUE(clip.Open(Bytes(kSilentClip), L"silent"));
  EXPECT_FALSE(clip.HasSoundTrack());
  EXPECT_EQ(clip.GetFrameCount(), 20);
  EXPECT_NEAR(clip.GetDuration(), 2.0, 1e-6);
  clip.Play(false, 0.0f);
  clip.Update(0.5f);
  clip.Pause();
  // Ten steps of 0.5 s are 5 s, more than the whole 2 s clip, so a clock that ran on while paused
  // would show.
  for (int i = 0; i < 10; ++i) clip.Update(0.5f);
  EXPECT_NEAR(clip.GetTime(), 0.5, 1e-6) << "paused: the clock stands";
  EXPECT_FALSE(clip.IsStopped());
  clip.UnPause();
  clip.Update(0.25f);
  EXPECT_NEAR(clip.GetTime(), 0.75, 1e-6);
  clip.Stop();
  EXPECT_TRUE(clip.IsStopped());
  clip.Update(1.0f);
  EXPECT_NEAR(clip.GetTime(), 0.75, 1e-6) << "a stopped clip stays where it stopped";
  // Starting part way through.
  clip.Play(false, 1.5f);
  EXPECT_NEAR(clip.GetTime(), 1.5, 1e-6);
  // At 10 frames a second, frames 0 to 15 reach 1.5 s, so the pictures before the starting point
  // count as decoded too.
  EXPECT_EQ(clip.GetDecodedFrames(), 16);
  // Looping wraps the time and never stops by itself.
  clip.Play(true, 0.0f);
  double highest = 0;
  for (int i = 0; i < 100; ++i) {
    clip.Update(0.1f);
    highest = std::max(highest, clip.GetTime());
  }
  EXPECT_FALSE(clip.IsStopped());
  EXPECT_LE(highest, 2.0 + 1e-6);
  EXPECT_LT(clip.GetTime(), 2.0);
}

TEST(Video, AudioClockFollowsTheDeviceAndFreezes) {
  NEED(kSampleClip);
  testsupport::UseSteppedAudio();
  qvrsound::CSoundSystem low;
  ASSERT_TRUE(low.Init(4));
  qvrvideo::CVideoPlayer player;
  player.Init(&low);
  {
    // The inner scope destroys the clip while the player and sound system still live. The player
    // counts the clip for as long as it exists: 1 inside, 0 after the brace.
    qvrvideo::CVideoClip clip(&player);
    ASSERT_TRUE(clip.Open(Bytes(kSampleClip), L"sample"));
    EXPECT_TRUE(clip.HasSoundTrack());
    EXPECT_TRUE(clip.IsAudioClock());
    clip.Play(false, 0.0f);
    for (int i = 0; i < 60; ++i) {  // 0.6 s of sound, mixed 10 ms at a time
      clip.Update(5.0f);  // a huge dt: the audio clock does not care
      testsupport::MixSeconds(0.01);
    }
    // The loop updates before it mixes, so the last 10 ms are seen only by this further Update.
    // Without it the clock would read about 0.59.
    clip.Update(5.0f);
    EXPECT_NEAR(clip.GetTime(), 0.6, 0.001);
    // 0.6 s * 30 is 18, and with frame 0 the count would be 19; the margin of 3 leaves room for
    // decoding slightly ahead or behind.
    EXPECT_NEAR(static_cast<double>(clip.GetDecodedFrames()), clip.GetTime() * 30, 3);
    player.Frozen();
    const double frozenAt = clip.GetTime();
    testsupport::MixSeconds(0.3);
    clip.Update(0.3f);
    EXPECT_DOUBLE_EQ(clip.GetTime(), frozenAt) << "frozen: the sound and the picture stand";
    player.UnFrozen();
    EXPECT_EQ(player.GetClipCount(), 1u);
    // Played to its end (4 s) within 8 s of sound, without hanging.
    for (int i = 0; i < 500 && !clip.IsStopped(); ++i) {
      clip.Update(0.016f);
      player.Update(0.016f);
      testsupport::MixSeconds(0.016);
    }
    EXPECT_TRUE(clip.IsStopped());
    EXPECT_EQ(clip.GetDecodedFrames(), 120);
  }
  EXPECT_EQ(player.GetClipCount(), 0u);
  low.Release();
}

TEST(Video, BrokenFilesReadAsStopped) {
  NEED(kSampleClip);
  const auto good = Bytes(kSampleClip);
  struct SCase {
    const char* what;
    std::string bytes;
    bool opens;
  };
  std::string flipped = *good;
  // Damage starts a third of the way in, leaving the headers whole so that Open still succeeds.
  // XOR with a non-zero value is sure to change each byte it touches.
  for (size_t i = flipped.size() / 3; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  const SCase cases[] = {
      {"empty", "", false},
      {"not a video", "just some text, certainly not Ogg", false},
      {"cut inside the headers", good->substr(0, 600), false},
      {"cut in half", good->substr(0, good->size() / 2), true},
      {"damaged after the headers", flipped, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    qvrvideo::CVideoClip clip(nullptr);
    const int errors = qvrvideo::VideoLog().CountEntries(qvrcore::LogLevel::Error);
    ASSERT_EQ(clip.Open(std::make_shared<const std::string>(c.bytes), L"broken"), c.opens);
    if (!c.opens) {
      EXPECT_EQ(qvrvideo::VideoLog().CountEntries(qvrcore::LogLevel::Error), errors + 1);
      clip.Play(false, 0.0f);
      EXPECT_TRUE(clip.IsStopped()) << "a clip that did not open ends at once";
      continue;
    }
    clip.Play(false, 0.0f);
    // 200 steps allow 20 s. A cut clip may end early, so only the upper limit is checked: 4 s plus
    // two steps.
    const auto times = PlayOut(clip, 0.1f, 200);
    EXPECT_TRUE(clip.IsStopped()) << "ends, never hangs";
    EXPECT_LE(times.back(), 4.2);
  }
}

TEST(Video, VideoObjectUploadsIntoMemoryHeadless) {
  NEED(kSampleClip);
  qvrgame::CGameCore core;
  ASSERT_EQ(core.GetFileSystem()->Init(testsupport::SampleFolder().wstring()), 0);
  core.GetFileSystem()->InsertPath(L"Data\\Video", 0, qvrfile::kFileVideo);
  qvrgame::CVideoObject3D video(&core);
  EXPECT_LT(video.CreateClip(1280, 720, L"missing", L"no_such_clip.ogv", 0), 0);
  EXPECT_EQ(video.IsStopped(), 1);
  video.Play(0.0f);
  EXPECT_EQ(video.IsStopped(), 1) << "a clip that failed reads as stopped after Play";
  ASSERT_EQ(video.CreateClip(1280, 720, L"sample", L"sample_cutscene.ogv", 0), 0);
  video.SetRender2D(0);
  video.SetAlpha(0.5f);
  video.Play(0.0f);
  const uint64_t first = video.GetUploadCount();
  EXPECT_EQ(first, 1u);
  for (int i = 0; i < 30; ++i) video.Update(1.0f / 30.0f, nullptr);
  EXPECT_EQ(video.GetUploadCount(), 31u) << "one upload per new picture";
  EXPECT_NEAR(video.GetTimeToDisplay(), 1.0f, 1e-3f);
  // The picture keeps the clip's own size, not the 1280 x 720 given to CreateClip, and its alpha
  // byte stays 255 although the object's alpha is 0.5.
  ASSERT_EQ(video.GetMemoryPicture().size(), 640u * 360u * 4u);
  EXPECT_EQ(video.GetMemoryPicture()[3], 255);
  EXPECT_EQ(video.Render(), 0);
  video.Stop(0);
  EXPECT_EQ(video.IsStopped(), 1);
  core.GetFileSystem()->Release();
}

// A scene's video read from its animation-file Properties element.
class SceneVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kSampleClip)) GTEST_SKIP() << kSampleClip << " is made by the build's gen_video step";
    ASSERT_EQ(mCore.GetFileSystem()->Init(testsupport::SampleFolder().wstring()), 0);
    mCore.GetFileSystem()->InsertPath(L"Data\\Video", 0, qvrfile::kFileVideo);
  }
  void TearDown() override { mCore.GetFileSystem()->Release(); }
  // Loads the object from <Properties ...attributes/> as the scene's factory does.
  long Load(qvrgame::CVideoObject3D& video, const std::string& attributes) {
    // The document dies when this returns, so the object must take what it needs from the element
    // during Load. Empty attributes give a Properties element with none.
    TiXmlDocument doc;
    doc.Parse(("<Properties " + attributes + "/>").c_str());
    return video.Load(doc.RootElement(), L"Back_Moor.qvrm", 0, 0);
  }
  // Each test gets a fresh core. Videos are locals of the test body, so they are destroyed before
  // TearDown releases the file system.
  qvrgame::CGameCore mCore;
};

TEST_F(SceneVideo, BadPropertiesFailWithALogEntry) {
  const char* const cases[] = {
      "",                                            // no File
      "File=\"no_such_clip.ogv\"",                   // missing clip
      "File=\"sample_cutscene.ogv\" Play=\"3\"",     // unknown start mode
      "File=\"sample_cutscene.ogv\" Width=\"-10\"",  // negative size
      "File=\"sample_cutscene.ogv\" Height=\"1e30\"",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    qvrgame::CVideoObject3D video(&mCore);
    const int errors = qvrvideo::VideoLog().CountEntries(qvrcore::LogLevel::Error);
    EXPECT_LT(Load(video, c), 0);
    EXPECT_GT(qvrvideo::VideoLog().CountEntries(qvrcore::LogLevel::Error), errors);
    EXPECT_EQ(video.IsStopped(), 1);
    EXPECT_EQ(video.Render(), 0);
  }
}

TEST_F(SceneVideo, LoopingVideoKeepsItsStartModeAndPlaceThroughTheScenesReset) {
  qvrgame::CVideoObject3D video(&mCore);
  // The attribute is spelled file here and File elsewhere; both must be read.
  ASSERT_EQ(Load(video, "file=\"sample_cutscene.ogv\" X=\"100\" Z=\"-50\" Alpha=\"0.5\" Play=\"2\""), 0);
  EXPECT_EQ(video.GetWidth(), 640.0f) << "no size: the clip's own";
  EXPECT_EQ(video.GetHeight(), 360.0f);
  EXPECT_EQ(video.GetAlpha(), 0.5f);
  EXPECT_EQ(video.GetStartMode(), 2);
  EXPECT_EQ(video.IsStopped(), 0) << "started by its Play mode";
  for (int i = 0; i < 50; ++i) video.Update(0.1f, nullptr);
  EXPECT_EQ(video.IsStopped(), 0) << "5 s of a 4 s clip: it loops";
  // The scene's reset: back to the place read, stopped and started again from the start.
  video.SetPosition3D({0, 0, 0});
  video.LoadTransformForMesh();
  EXPECT_EQ(video.GetPosition3D().x, 100.0f);
  EXPECT_EQ(video.GetPosition3D().z, -50.0f);
  // With start mode 2, Stop restarts the clip rather than leaving it stopped, so IsStopped stays 0
  // and the time goes back to 0.
  video.Stop(0);
  EXPECT_EQ(video.IsStopped(), 0);
  EXPECT_NEAR(video.GetTimeToDisplay(), 0.0f, 1e-3f);
  // Pausing (the scene's pause word) stands the clock still.
  video.Pause();
  for (int i = 0; i < 5; ++i) video.Update(0.1f, nullptr);
  EXPECT_NEAR(video.GetTimeToDisplay(), 0.0f, 1e-3f);
  video.UnPause();
  video.Update(0.5f, nullptr);
  EXPECT_NEAR(video.GetTimeToDisplay(), 0.5f, 0.05f);
}

TEST_F(SceneVideo, VideoWithoutStartModeWaitsForTheScriptAndStopsWithItsSound) {
  const fs::path sounds = testsupport::SamplePath("DataLoc/Sounds/MainMenu.ogg");
  const bool withSound = fs::exists(sounds);
  if (withSound) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before Init opens the audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    mCore.GetFileSystem()->InsertPath(L"DataLoc\\Sounds", 0, qvrfile::kFileSound);
    ASSERT_EQ(mCore.GetSound()->Init(4), 1);
    ASSERT_EQ(mCore.GetSound()->Load(L"DataLoc\\Sounds\\Sounds.xml", nullptr), 1);
  }
  qvrgame::CVideoObject3D video(&mCore);
  ASSERT_EQ(Load(video, "File=\"sample_cutscene.ogv\" Width=\"320\" Height=\"180\" Sound=\"MainMenu\""), 0);
  EXPECT_EQ(video.GetWidth(), 320.0f);
  EXPECT_EQ(video.GetStartMode(), 0);
  EXPECT_EQ(video.IsStopped(), 1) << "waits for the scene's script";
  video.Play(0.0f);
  EXPECT_EQ(video.IsStopped(), 0);
  if (withSound) {
    EXPECT_EQ(mCore.GetSound()->IsStop(L"MainMenu"), qvrgame::kSoundPlaying);
  }
  // With start mode 0, Stop leaves the clip stopped; compare mode 2 above, where it starts over.
  video.Stop(0);
  EXPECT_EQ(video.IsStopped(), 1);
  if (withSound) {
    EXPECT_NE(mCore.GetSound()->IsStop(L"MainMenu"), qvrgame::kSoundPlaying) << "its sound stops with it";
  }
  // Played once, it ends by itself and stays stopped.
  video.Play(0.0f);
  for (int i = 0; i < 60; ++i) video.Update(0.1f, nullptr);
  EXPECT_EQ(video.IsStopped(), 1);
  mCore.GetSound()->Release();
}

}  // namespace
