// The load-time profile, the logo sequence under a controlled clock, and the loading
// step's pacing, abort and bounded display correction.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "FakeDisplayHost.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "Logo.h"
#include "Text/WideText.h"
#include "Windows/Clock.h"
#include "Xml/TinyXmlWide.h"
#include "ProgressTracker.h"

namespace {

namespace fs = std::filesystem;

// Builds the bytes of a load-time profile: bare 4-byte floats one after another, with no header or
// count.
std::string Floats(std::initializer_list<float> values) {
  std::string bytes;
  for (float v : values) {
    char b[4];
    std::memcpy(b, &v, 4);  // the test machines are little-endian, as the file is
    // The explicit length matters because floats contain zero bytes: 1.0f is 00 00 80 3F in the
    // file, and a string append without it would stop at the first one.
    bytes.append(b, 4);
  }
  return bytes;
}

// Replaces the clock with mNow, so a test moves time by adding to it and never waits. It also
// provides separate user and game folders, the two places where a profile is looked for.
class ClockedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockForTesting([this] { return mNow; });
    // Process id and test name make the folder unique, so tests running in parallel do not share
    // profiles.
    mFolder = fs::temp_directory_path() / ("brackenmoor-load-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mFolder);
    fs::create_directories(mFolder / "user");
    fs::create_directories(mFolder / "game" / "Data");
  }
  void TearDown() override {
    // The clock function captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    platform::SetClockForTesting({});
    fs::remove_all(mFolder);
  }
  std::string UserProfile() const { return (mFolder / "user" / "progressInfo").string(); }
  std::string GameProfile() const { return (mFolder / "game" / "Data" / "progressInfo").string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a tracker opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Starting away from 0 shows that times count from Start: the value saved after five seconds is
  // 5, not 55.
  double mNow = 50.0;
  fs::path mFolder;
};

using ProgressTrackerTest = ClockedTest;

// With no profile in either folder the percentage comes from elapsed time alone: after 5 s it is 1
// - 1 / (5 / 5 + 1) = 0.5. A negative result is no percentage but the sign of a step that came too
// soon.
TEST_F(ProgressTrackerTest, WithoutAProfileTheBarIsEstimatedAndTheTimesAreSaved) {
  CProgressTracker tracker;
  tracker.Start(UserProfile(), GameProfile());
  EXPECT_FALSE(tracker.HasProfile());
  EXPECT_FLOAT_EQ(tracker.Step(), 0.0f);
  mNow += 5.0;
  EXPECT_FLOAT_EQ(tracker.Step(), 50.0f);  // 1 - 1 / (t / 5 + 1)
  mNow += 0.005;
  EXPECT_FLOAT_EQ(tracker.Step(), -100.0f);  // too close to the last step
  mNow += 0.01;
  // Now 15 ms after the last accepted step: t = 5.015 gives 1 - 1 / 2.003, about 50.07 %.
  EXPECT_NEAR(tracker.Step(), 50.1f, 0.05f);
  tracker.Save();
  std::vector<float> saved;
  std::ifstream in(UserProfile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(CProgressTracker::ParseProfile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), saved));
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_FLOAT_EQ(saved[1], 5.0f);

  // The next start follows the profile it wrote.
  CProgressTracker next;
  next.Start(UserProfile(), GameProfile());
  EXPECT_TRUE(next.HasProfile());
}

// Each step takes the next value of the profile divided by the last one: 1/4, 2/4, 4/4. Once the
// values run out the result is held at 99, so the bar does not claim to be full while loading goes
// on.
TEST_F(ProgressTrackerTest, AProfileShorterThanTheStartStaysAtNinetyNine) {
  Write(GameProfile(), Floats({1.0f, 2.0f, 4.0f}) + "\x01\x02");  // a short tail is ignored
  CProgressTracker tracker;
  tracker.Start(UserProfile(), GameProfile());
  ASSERT_TRUE(tracker.HasProfile());
  const float expected[] = {25.0f, 50.0f, 100.0f, 99.0f, 99.0f};
  for (float e : expected) {
    EXPECT_FLOAT_EQ(tracker.Step(), e);
    // 20 ms keeps the steps far enough apart; steps too close together would return -100.
    mNow += 0.02;
  }
  // A user profile wins over the game folder's.
  Write(UserProfile(), Floats({2.0f, 2.0f}));
  CProgressTracker user;
  user.Start(UserProfile(), GameProfile());
  EXPECT_FLOAT_EQ(user.Step(), 100.0f);
}

// The same bad bytes go into both folders, otherwise the fallback to the game folder would hide a
// rejected user profile. Equal neighbours are allowed, as the profile 2, 2 above shows; a falling
// or non-finite value rejects the whole file.
TEST_F(ProgressTrackerTest, BadProfilesAreNoProfile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than one value", "\x01\x02\x03"},
      {"not a number", Floats({1.0f, nan, 3.0f})},
      {"infinite", Floats({1.0f, inf})},
      {"falling", Floats({1.0f, 3.0f, 2.0f})},
      {"last value not above 0", Floats({0.0f, 0.0f})},
      {"negative first value", Floats({-1.0f, 2.0f})},
      {"too many values", std::string((CProgressTracker::kMaxValues + 1) * 4, '\0')},
  };
  for (const auto& c : cases) {
    Write(UserProfile(), c.bytes);
    Write(GameProfile(), c.bytes);
    CProgressTracker tracker;
    tracker.Start(UserProfile(), GameProfile());
    EXPECT_FALSE(tracker.HasProfile()) << c.name;
    EXPECT_FLOAT_EQ(tracker.Step(), 0.0f) << c.name;  // the estimate
  }
  // A bad user profile falls back to a good one in the game folder.
  Write(GameProfile(), Floats({1.0f, 2.0f}));
  // The user file still holds the oversized bytes of the last row, so the profile found here can
  // only be the game folder's.
  CProgressTracker tracker;
  tracker.Start(UserProfile(), GameProfile());
  EXPECT_TRUE(tracker.HasProfile());
}

// A tracker that was started but never stepped has no times and must not create a file. The second
// half makes the target impossible to write and expects what is there to stay.
TEST_F(ProgressTrackerTest, SaveNeedsAStepAndKeepsTheOldFileWhenItCannotWrite) {
  CProgressTracker none;
  none.Start(UserProfile(), GameProfile());
  none.Save();
  EXPECT_FALSE(fs::exists(UserProfile()));

  CProgressTracker tracker;
  const std::string folderAsFile = (mFolder / "user" / "sub").string();
  fs::create_directories(folderAsFile + "/progressInfo");  // a folder where the file should be
  tracker.Start(folderAsFile + "/progressInfo", GameProfile());
  // Without this step Save would write nothing anyway, and the failing write would not be reached.
  tracker.Step();
  tracker.Save();  // a warning, no crash
  EXPECT_TRUE(fs::is_directory(folderAsFile + "/progressInfo"));
}

// Makes pictures with a 1024x512 texture, of which the part up to mU, mV is used: 640 / 1024 =
// 0.625 and 480 / 512 = 0.9375. The count must be at least 1, because the first entry is written
// unconditionally.
std::vector<SLogoPicture> Pictures(int count) {
  std::vector<SLogoPicture> pictures(static_cast<size_t>(count));
  for (SLogoPicture& p : pictures) p.mTextureWidth = 1024, p.mTextureHeight = 512, p.mU = 0.625f, p.mV = 0.9375f;
  // Just the first picture gets its own size; the others leave it unset and so fall back to the
  // texture's size.
  pictures[0].mWidth = 640, pictures[0].mHeight = 480;
  return pictures;
}

// The constructor takes the fade-in, hold and fade-out times and the skip flag. The quad is
// centred on the origin, so 640 x 480 spans -320 to 320 and -240 to 240, and v runs downwards
// while z runs upwards.
TEST(LogoTest, PhasesFadeInHoldAndFadeOutEachPicture) {
  CLogo logo(0.5f, 2.0f, 0.5f, 0);
  ASSERT_TRUE(logo.Start(Pictures(2), nullptr));
  const qvrcore::SVertexXYZDiffuseTex1* v = logo.Vertices();
  EXPECT_EQ(v[0].x, -320.0f);
  EXPECT_EQ(v[0].z, -240.0f);
  EXPECT_EQ(v[0].v, 0.9375f);
  EXPECT_EQ(v[3].x, 320.0f);
  EXPECT_EQ(v[3].z, 240.0f);
  EXPECT_EQ(v[3].u, 0.625f);
  EXPECT_EQ(v[3].v, 0.0f);

  // Here t is the time added by the call, while time is what has passed within the phase
  // afterwards. Phase 1 is the fade-in, 0 the hold and -1 the fade-out.
  struct SStep {
    float t;
    int index, phase;
    float time, alpha;
    uint32_t colourAlpha;
  };
  // When a phase ends, the next one starts with the whole step and not the remainder: 0.25 + 0.25
  // ends the fade-in, and the hold already stands at 0.25. Likewise 1.95 + 0.05 ends the hold and
  // the fade-out starts at 0.05, with alpha 1 - 0.1^2 = 0.99 and 254 * 0.99 truncated to 251. A
  // change of picture starts at 0 instead.
  const SStep steps[] = {
      {0.25f, 0, 1, 0.25f, 0.25f, 63},  // (0.25 / 0.5)^2, 254 * 0.25 truncated
      {0.25f, 0, 0, 0.25f, 1.0f, 254},  // fade-in over; the same call already holds
      {1.0f, 0, 0, 1.25f, 1.0f, 254},
      {0.7f, 0, 0, 1.95f, 1.0f, 254},
      {0.05f, 0, -1, 0.05f, 0.99f, 251},  // hold over at 2 s; the same call fades on
      {0.2f, 0, -1, 0.25f, 0.75f, 190},
      {0.25f, 1, 1, 0.0f, 0.0f, 0},  // the next picture
  };
  for (const SStep& s : steps) {
    ASSERT_TRUE(logo.Update(s.t, false));
    EXPECT_EQ(logo.Index(), s.index);
    EXPECT_EQ(logo.Phase(), s.phase);
    EXPECT_NEAR(logo.Time(), s.time, 1e-5);
    EXPECT_NEAR(logo.Alpha(), s.alpha, 1e-5);
    EXPECT_EQ(logo.Vertices()[0].colour, (s.colourAlpha << 24) | 0xFFFFFFu);
  }
  // The second picture takes the texture's own size; larger than the design size it is fitted.
  EXPECT_EQ(logo.Vertices()[3].x, 512.0f);
  // The second picture has three phases left and each call outlasts any of them, so three calls
  // are enough. The chain stops at the first false and leaves open which call ends the logo.
  EXPECT_FALSE(logo.Update(10.0f, false) && logo.Update(10.0f, false) && logo.Update(10.0f, false));
  EXPECT_TRUE(logo.IsOver());
  EXPECT_FALSE(logo.Update(0.1f, false));
}

// Both sides shrink by the same factor: 2560 x 1440 becomes 1280 x 720, and the corner is at half
// of that.
TEST(LogoTest, LargePicturesAreFittedIntoTheDesignSize) {
  std::vector<SLogoPicture> pictures(1);
  pictures[0].mTextureWidth = 2560, pictures[0].mTextureHeight = 1440;
  CLogo logo(0.5f, 2.0f, 0.5f, 0);
  ASSERT_TRUE(logo.Start(pictures, nullptr));
  EXPECT_EQ(logo.Vertices()[3].x, 640.0f);
  EXPECT_EQ(logo.Vertices()[3].z, 360.0f);
}

// An allowed click jumps from the fade-in straight to the fade-out, which starts at full alpha and
// not at the level the fade-in had reached. Without permission the picture simply stays in its
// fade-in, at 0.2 s of 0.5 s.
TEST(LogoTest, AClickSkipsToTheFadeOutOnlyWhenAllowed) {
  for (int skip : {0, 1}) {
    // A new input system for each pass keeps the click of one pass out of the next.
    qvrcore::CInputSystem input;
    CLogo logo(0.5f, 2.0f, 0.5f, skip);
    ASSERT_TRUE(logo.Start(Pictures(1), &input));
    logo.Update(0.1f, true);
    input.InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    ASSERT_TRUE(logo.Update(0.1f, true));
    EXPECT_EQ(logo.Phase(), skip ? -1 : 1) << skip;
    if (skip) {
      EXPECT_NEAR(logo.Alpha(), 1.0f - 0.04f, 1e-5);  // 1 - (0.1 / 0.5)^2
    }
  }
}

// Pictures are numbered from 001 and the search ends at the first number found neither as .jpg nor
// as .tga. Logo001 loads as .jpg, so its .tga is not asked for, and after both tries for Logo002
// no Logo003 follows.
TEST(LogoTest, NoPicturesNoLogo) {
  CLogo::SetLoaderForTesting([](const std::wstring&, SLogoPicture&) { return false; });
  CLogo logo(0.5f, 2.0f, 0.5f, 0);
  EXPECT_FALSE(logo.Init(L"DataLoc\\Logo", nullptr, nullptr));
  std::vector<std::wstring> asked;
  CLogo::SetLoaderForTesting([&](const std::wstring& file, SLogoPicture& p) {
    asked.push_back(file);
    p.mTextureWidth = p.mTextureHeight = 64;
    return file.find(L"Logo002") == std::wstring::npos && file.find(L".tga") == std::wstring::npos;
  });
  EXPECT_TRUE(logo.Init(L"DataLoc\\Logo", nullptr, nullptr));
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"DataLoc\\Logo\\Logo001.jpg", L"DataLoc\\Logo\\Logo002.jpg",
                                              L"DataLoc\\Logo\\Logo002.tga"}));
  // The loader is shared by all logos and captures the local list, so it must not outlive this
  // test.
  CLogo::SetLoaderForTesting({});
}

// Builds a loading screen with a scripted layout, no logo and a fake display. The folders, reader,
// loader and host must be in place before Init, which already uses them.
class LoadingStepTest : public ClockedTest {
 protected:
  void SetUp() override {
    ClockedTest::SetUp();
    gUserFolder = text::Utf8ToWide((mFolder / "user").string());
    gGameFolder = text::Utf8ToWide((mFolder / "game").string());
    // The reader ignores the file name and returns this layout for any request. The nameless Model
    // in the middle shows that it takes no index: Bar ends up at 1, not 2.
    SetXmlFileReader([](std::wstring_view, std::string& bytes) {
      bytes = "<Models QVRM=\"a.qvrm\"><Model Name=\"Back\"/><Model/><Model Name=\"Bar\" Alpha=\"1\"/></Models>";
      return true;
    });
    CLogo::SetLoaderForTesting([](const std::wstring&, SLogoPicture&) { return false; });
    mScope = std::make_unique<SHostScope>(mHost);
    mScreen = std::make_unique<CLoadProgress>();
    ASSERT_TRUE(mScreen->Init());
  }
  void TearDown() override {
    // The screen goes first, while the host, the hooks and the folders it was built on still
    // exist.
    mScreen.reset();
    mScope.reset();
    SetXmlFileReader({});
    CLogo::SetLoaderForTesting({});
    gUserFolder.clear();
    gGameFolder.clear();
    ClockedTest::TearDown();
  }
  CFakeDisplayHost mHost;
  std::unique_ptr<SHostScope> mScope;
  std::unique_ptr<CLoadProgress> mScreen;
};

// Follows the estimate by hand: 0.02 s gives 1 - 1 / 1.004, about 0.4 %, and 0.5 s gives 1 - 1 /
// 1.1 = 9.0909 %. The scale is the share still uncovered, so it falls from 1 towards 0 as loading
// advances.
TEST_F(LoadingStepTest, RedrawsOnlyForOnePercentAndAtMostEveryFortyMilliseconds) {
  EXPECT_EQ(mScreen->ModelCount(), 2u);  // a Model without Name adds nothing
  EXPECT_EQ(mScreen->BarIndex(), 1);
  EXPECT_FALSE(mScreen->HasLogo());
  EXPECT_EQ(mScreen->IsDone(), 1);  // no logo: done as soon as loading is

  ASSERT_TRUE(mScreen->Step(0));  // the first step only notes where the bar starts
  EXPECT_EQ(mScreen->RedrawCount(), 0);
  mNow += 0.02;
  mScreen->Step(0);  // 0.4 %: below one percent
  EXPECT_EQ(mScreen->RedrawCount(), 0);
  mNow += 0.48;
  mScreen->Step(0);
  EXPECT_EQ(mScreen->RedrawCount(), 1);
  EXPECT_NEAR(mScreen->BarScale(), 1.0f - 9.0909f / 100.0f, 1e-3);

  // Fast steps (15 ms apart, 0.2 % each) still redraw, each redraw 1 % further on and at
  // least 40 ms after the one before.
  float lastPercent = mScreen->Percent();
  double lastDraw = mNow;
  int redraws = mScreen->RedrawCount();
  // 200 steps of 15 ms take the time from 0.5 s to 3.5 s and the estimate from about 9 % to about
  // 41 %, enough for well over five redraws.
  for (int i = 0; i < 200; ++i) {
    mNow += 0.015;
    mScreen->Step(0);
    if (mScreen->RedrawCount() == redraws) continue;
    redraws = mScreen->RedrawCount();
    EXPECT_GE(mScreen->Percent() - lastPercent, 1.0f);
    // The small allowance covers rounding from adding 0.015 again and again.
    EXPECT_GE(mNow - lastDraw, 0.04 - 1e-9);
    lastPercent = mScreen->Percent();
    lastDraw = mNow;
  }
  EXPECT_GT(redraws, 5);
  mScreen->Finish();
  EXPECT_EQ(mScreen->Percent(), 100.0f);
  EXPECT_TRUE(fs::exists(mFolder / "user" / "progressInfo"));
}

// The abort is sticky: once it is set each later step refuses, whatever its argument.
TEST_F(LoadingStepTest, ClosingTheWindowStopsTheNextStep) {
  EXPECT_TRUE(mScreen->Step(0));
  mScreen->SetAbort();
  EXPECT_FALSE(mScreen->Step(0));
  EXPECT_FALSE(mScreen->Step(1));
}

// Giving up on the device does not stop loading, so the first Step still returns true; an abort
// during the wait makes it return false.
TEST_F(LoadingStepTest, DeviceResetRetriesAreBoundedAndHonourTheAbort) {
  // The desktop turned and the correction keeps failing: the step gives up after the bound.
  mHost.mDesktopWidth = 1080, mHost.mDesktopHeight = 1920;
  // A long supply of "not reset" answers, so that the retry bound ends the loop and not a device
  // that has recovered.
  mHost.mCooperativeLevels.assign(1000, qvrcore::kDeviceNotReset);
  mHost.mFailDeviceAt = -1;
  gVideoSettings = qvrcore::SDevInitParams{};
  gVideoSettings.FullScreen = 1, gVideoSettings.Width = 1920, gVideoSettings.Height = 1080;
  mHost.mModes = {{1920, 1080, 60, 32}, {1080, 1920, 60, 32}};
  // The modes changed after SetUp, so the list is rebuilt. Both orientations are in it, which
  // leaves the device as the cause of each failed correction.
  ASSERT_TRUE(FindGlobalMode());
  EXPECT_TRUE(mScreen->Step(0));
  // The wait comes between attempts, so there is one fewer than there are attempts.
  EXPECT_EQ(mHost.mSleeps, CLoadProgress::kMaxResetAttempts - 1);
  EXPECT_EQ(gDesktopWidth, 1920);  // swapped back after each failed correction

  // A close arriving while it waits stops loading.
  struct CClosingHost : CFakeDisplayHost {
    CLoadProgress* mScreen = nullptr;
    void ProcessMessages() override {
      // The third round of messages brings the close. The loop notices it before sleeping again,
      // hence two sleeps below.
      if (++mPumps == 3) mScreen->SetAbort();
    }
  } closing;
  closing.mDesktopWidth = 1080, closing.mDesktopHeight = 1920;
  closing.mCooperativeLevels.assign(1000, qvrcore::kDeviceNotReset);
  closing.mFailDeviceAt = -1;
  closing.mModes = mHost.mModes;
  closing.mScreen = mScreen.get();
  SetDisplayHostForTesting(&closing);
  // This host is installed without a new scope, so the desktop size from before the turn is set by
  // hand.
  gDesktopWidth = 1920, gDesktopHeight = 1080;
  EXPECT_FALSE(mScreen->Step(0));
  EXPECT_EQ(closing.mSleeps, 2);
  // The closing host is a local and dies at the end of the test, so the fixture's host must be
  // back before TearDown runs.
  SetDisplayHostForTesting(&mHost);
}

}  // namespace
