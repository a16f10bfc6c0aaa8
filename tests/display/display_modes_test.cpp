// Desktop measures, the windowed size, the mode list, the render parameters and the
// interface size, over scripted desktops.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "FakeDisplayHost.h"

namespace {

// An exact half drops to the integer nearer zero, while anything past it rounds away, so 2.5 gives
// 2 but 2.51 gives 3. The 1066.66 row is the rounding behind the 1067-wide window expected for a
// 1366x768 desktop.
TEST(RoundFloatTest, ExactHalvesGoTowardZero) {
  const struct {
    float in, out;
  } cases[] = {{2.5f, 2.0f}, {-2.5f, -2.0f}, {0.5f, 0.0f}, {-0.5f, 0.0f}, {2.51f, 3.0f},
               {-2.51f, -3.0f}, {2.49f, 2.0f}, {1066.66f, 1067.0f}, {3.0f, 3.0f}, {-7.0f, -7.0f}};
  for (const auto& c : cases) EXPECT_EQ(RoundFloat(c.in), c.out) << c.in;
}

// One scripted desktop and the window size expected for it. The single dpi value goes to both
// axes, and an expected size of 0 x 0 means that no candidate fitted.
struct SWindowCase {
  const char* name;
  int desktopW, desktopH;
  SWorkArea area;
  float dpi;
  int expectW, expectH;
};

// The expected sizes leave room for the window frame inside the work area, not just inside the
// desktop. On 1280x1024 the 80 % candidate gives 1024 x 819.2, rounded to 819. A 1280x960 window
// would not fit there, because the frame makes it wider than the 1280 available.
TEST(ChooseWindowSizeTest, FirstFittingCandidatePerDesktop) {
  const SWindowCase cases[] = {
      {"1920x1080, taskbar at the bottom", 1920, 1080, {0, 0, 1920, 1040}, 1.0f, 1280, 960},
      {"1920x1080, taskbar on the left", 1920, 1080, {60, 0, 1920, 1080}, 1.0f, 1280, 960},
      {"1920x1080 at 200 % scale", 1920, 1080, {0, 0, 1920, 1040}, 2.0f, 1280, 960},
      {"1366x768, taskbar", 1366, 768, {0, 0, 1366, 728}, 1.0f, 1067, 600},
      {"1366x768, no taskbar", 1366, 768, {0, 0, 1366, 768}, 1.0f, 1067, 600},
      {"1280x1024: 80 % of the desktop", 1280, 1024, {0, 0, 1280, 1024}, 1.0f, 1024, 819},
      {"1024x768", 1024, 768, {0, 0, 1024, 728}, 1.0f, 800, 600},
      {"800x600: nothing fits", 800, 600, {0, 0, 800, 560}, 1.0f, 0, 0},
      {"portrait 1080x1920", 1080, 1920, {0, 0, 1080, 1880}, 1.0f, 1024, 768},
  };
  for (const SWindowCase& c : cases) {
    CFakeDisplayHost host;
    host.mDesktopWidth = c.desktopW, host.mDesktopHeight = c.desktopH;
    host.mWorkArea = c.area;
    host.mDpiX = host.mDpiY = c.dpi;
    // The host must be filled in before the scope is built, because building it already reads the
    // desktop measures. Values set later have no effect until UpdateDesktopSize runs.
    SHostScope scope(host);
    ChooseWindowSize();
    EXPECT_EQ(gWindowedMode.Width, c.expectW) << c.name;
    EXPECT_EQ(gWindowedMode.Height, c.expectH) << c.name;
    // Rate and format are expected even in the 800x600 row, where the size stays 0, so they do not
    // depend on a candidate being found.
    EXPECT_EQ(gWindowedMode.RefreshRate, 60) << c.name;
    EXPECT_EQ(gWindowedMode.Format, 22) << c.name;
  }
}

// The first rows pin the frame at scale 1.0 to 6 x 29 pixels: 1280 + 6 = 1286 and 960 + 29 = 989
// just fit, and one pixel more in either direction does not. At scale 1.5 the height 43.5 becomes
// 43, so 960 + 43 = 1003 is the limit.
TEST(WindowExceedsWorkAreaTest, LongerSideAgainstWidthWithTheScaledFrame) {
  const struct {
    SWorkArea area;
    float dpi;
    int w, h;
    bool exceeds;
  } cases[] = {
      {{0, 0, 1286, 989}, 1.0f, 1280, 960, false},  // exactly the frame around it
      {{0, 0, 1286, 989}, 1.0f, 1281, 960, true},
      {{0, 0, 1286, 989}, 1.0f, 1280, 961, true},
      {{0, 0, 1286, 989}, 1.0f, 960, 1280, false},  // a portrait size is compared turned
      {{100, 50, 1386, 1039}, 1.0f, 1280, 960, false},
      {{0, 0, 1289, 1003}, 1.5f, 1280, 960, false},  // frame 9 x 43.5, the half toward zero
      {{0, 0, 1289, 1002}, 1.5f, 1280, 960, true},
      {{0, 0, 1288, 1003}, 1.5f, 1280, 960, true},
  };
  for (const auto& c : cases) {
    CFakeDisplayHost host;
    // The desktop is larger than every work area in the table, which leaves the work area as the
    // limit under test.
    host.mDesktopWidth = 4000, host.mDesktopHeight = 3000;
    host.mWorkArea = c.area;
    host.mDpiX = host.mDpiY = c.dpi;
    SHostScope scope(host);
    EXPECT_EQ(WindowExceedsWorkArea(c.w, c.h), c.exceeds)
        << c.w << "x" << c.h << " in " << c.area.right - c.area.left << "x" << c.area.bottom - c.area.top;
  }
}

// Without a work area from the host the whole desktop is used, starting from the fake's 1920x1080.
// The second half checks that a turned desktop also turns a work area that was reported in the old
// orientation.
TEST(DesktopTest, WorkAreaDefaultsToTheDesktopAndTurnsWithARotation) {
  CFakeDisplayHost host;
  host.mHasWorkArea = false;
  host.mDpiX = 0.0f;  // not positive: 1.0
  SHostScope scope(host);
  EXPECT_EQ(gWorkArea.right, 1920);
  EXPECT_EQ(gWorkArea.bottom, 1080);
  EXPECT_EQ(gDpiScaleX, 1.0f);
  EXPECT_EQ(gSavedDesktopWidth, 1920);

  // The system still reports the landscape work area after the desktop turned.
  host.mHasWorkArea = true;
  host.mWorkArea = {0, 0, 1920, 1040};
  // The host still reports 1920x1080 here, so it is the argument 1 that turns the size. The work
  // area 1920 x 1040 becomes 1040 x 1920 with it.
  UpdateDesktopSize(1);
  EXPECT_EQ(gDesktopWidth, 1080);
  EXPECT_EQ(gDesktopHeight, 1920);
  EXPECT_EQ(gWorkArea.right - gWorkArea.left, 1040);
  EXPECT_EQ(gWorkArea.bottom - gWorkArea.top, 1920);
  EXPECT_EQ(gSavedDesktopWidth, 1920);  // only UpdateDesktopAspect takes the new size
}

// Windowed sizes follow the window: 900x700 becomes 1024 wide and 1024 * 700 / 900, about 796.4,
// high. Full-screen sizes also depend on the desktop's shape: 1280x960 on a 16:9 desktop gets 768
// * 1920 / 1080, about 1365.3, as its width and not a 4:3 size.
TEST(ComputeInterfaceSizeTest, Table) {
  struct SCase {
    const char* name;
    int desktopW, desktopH;
    int full, w, h, wide;
    float iw, ih;
  };
  const SCase cases[] = {
      {"windowed 1024x768", 1920, 1080, 0, 1024, 768, 0, 1024.0f, 768.0f},
      {"windowed 800x600", 1920, 1080, 0, 800, 600, 0, 1024.0f, 768.0f},
      {"windowed 1280x960", 1920, 1080, 0, 1280, 960, 0, 1280.0f, 960.0f},
      {"windowed 1067x600", 1366, 768, 0, 1067, 600, 0, 1280.0f, 768.0f},
      {"windowed 900x700", 1920, 1080, 0, 900, 700, 0, 1024.0f, 1024.0f * 700.0f / 900.0f},
      {"full 1920x1080", 1920, 1080, 1, 1920, 1080, 0, 768.0f * 1920.0f / 1080.0f, 768.0f},
      {"full 1920x1080 wide", 1920, 1080, 1, 1920, 1080, 1, 1280.0f, 768.0f},
      {"full 1024x768", 1024, 768, 1, 1024, 768, 0, 1024.0f, 768.0f},
      {"full 1280x1024", 1280, 1024, 1, 1280, 1024, 0, 1280.0f, 1024.0f},
      {"full 1280x1024 wide", 1280, 1024, 1, 1280, 1024, 1, 1280.0f, 960.0f},
      {"full 1600x1200", 1600, 1200, 1, 1600, 1200, 0, 1280.0f, 960.0f},
      {"full 1280x960 on a 16:9 desktop", 1920, 1080, 1, 1280, 960, 0, 768.0f * 1920.0f / 1080.0f, 768.0f},
      {"full 2560x2048 on a 5:4 desktop", 1280, 1024, 1, 2560, 2048, 0, 1200.0f, 960.0f},
  };
  for (const SCase& c : cases) {
    // The desktop size is written straight into the globals, so this table needs no host or scope.
    gDesktopWidth = c.desktopW, gDesktopHeight = c.desktopH;
    qvrcore::SDevInitParams record;
    record.FullScreen = c.full, record.Width = c.w, record.Height = c.h, record.Wide = c.wide;
    ComputeInterfaceSize(record);
    // The expected widths and heights include quotients that a float cannot hold exactly, hence
    // the tolerance.
    EXPECT_NEAR(gInterfaceWidth, c.iw, 0.01f) << c.name;
    EXPECT_NEAR(gInterfaceHeight, c.ih, 0.01f) << c.name;
  }
}

// Gives each test a mode list, a window size and a desktop mode computed from the same scripted
// host. The list has to be built before the desktop mode is looked up, since that lookup fails for
// a size that is not listed.
class ModeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each entry is width, height, rate and bits. The set is deliberately unsorted and holds a
    // duplicate (1024x768 at 75), too few bits, a size that is too small, and rates of 0 both
    // alone and next to a real one.
    mHost.mModes = {{1920, 1080, 60, 32}, {1920, 1080, 50, 32}, {1024, 768, 75, 32}, {1024, 768, 60, 32},
                    {1024, 768, 75, 32},  {1280, 1024, 60, 16}, {1366, 768, 60, 24}, {640, 480, 60, 32},
                    {800, 600, 0, 32},    {1600, 900, 0, 32},   {1600, 900, 60, 32}};
    mScope = std::make_unique<SHostScope>(mHost);
    ASSERT_TRUE(FindGlobalMode());
    ChooseWindowSize();
    FindDesktopMode();
  }
  void TearDown() override { mScope.reset(); }
  CFakeDisplayHost mHost;
  // Declared after mHost so that it is destroyed first, as it works on that host.
  std::unique_ptr<SHostScope> mScope;
};

// Of the eleven entries four sizes remain: 800x600, 1024x768, 1600x900 and 1920x1080. The 16-bit
// 1280x1024, the 24-bit 1366x768 and 640x480 drop out. A rate of 0 does not remove a mode; it just
// adds no rate, which leaves the list of 800x600 empty.
TEST_F(ModeListTest, KeepsThirtyTwoBitModesFromEightHundredBySixHundredSmallestFirst) {
  ASSERT_EQ(gDisplayModes.size(), 4u);
  EXPECT_EQ(gDisplayModes[0].Width, 800);
  EXPECT_TRUE(gDisplayModes[0].RefreshRates.empty());
  EXPECT_EQ(gDisplayModes[1].Width, 1024);
  // The host gave 75, 60 and 75 again; the rates come out ascending and without the repeat.
  // InitRenderParams relies on this order when it takes the last one.
  EXPECT_EQ(gDisplayModes[1].RefreshRates, (std::vector<int>{60, 75}));
  EXPECT_EQ(gDisplayModes[2].Width, 1600);
  EXPECT_EQ(gDisplayModes[3].RefreshRates, (std::vector<int>{50, 60}));
  EXPECT_EQ(FindDisplayModeIndex(1024, 768), 1);
  EXPECT_EQ(FindDisplayModeIndex(1280, 1024), -1);  // 16 bits only
  EXPECT_EQ(gDesktopMode.Width, 1920);
  EXPECT_EQ(gDesktopMode.RefreshRate, 60);
}

// Runs both the direct choices and the fallbacks. 1366x768 counts as unlisted because the host
// offers it at 24 bits, and the windowed request without a fitting size ends at the desktop's mode
// because 640x480 is not listed either.
TEST_F(ModeListTest, InitRenderParamsTable) {
  struct SCase {
    const char* name;
    int full, w, h;
    bool windowFits;
    bool ok;
    int outFull, outW, outH, outRefresh;
  };
  const SCase cases[] = {
      {"windowed takes the chosen size and the desktop's rate", 0, 640, 480, true, true, 0, 1280, 960, 60},
      {"windowed without a fitting size runs full screen", 0, 640, 480, false, true, 1, 1920, 1080, 60},
      {"full screen at a listed size takes its last rate", 1, 1024, 768, true, true, 1, 1024, 768, 75},
      {"full screen at an unlisted size takes the desktop's", 1, 1366, 768, true, true, 1, 1920, 1080, 60},
      {"a mode without rates gets 60", 1, 800, 600, true, true, 1, 800, 600, 60},
  };
  const qvrcore::SDevInitParams chosen = gWindowedMode;
  for (const SCase& c : cases) {
    // Put back for each row, since the row without a fitting window clears the size and would
    // otherwise change the rows after it.
    gWindowedMode = chosen;
    // A size of 0 is how ChooseWindowSize leaves the mode when nothing fits.
    if (!c.windowFits) gWindowedMode.Width = gWindowedMode.Height = 0;
    qvrcore::SDevInitParams record;
    // The 85 is a rate no listed mode has, so a result of 60 or 75 shows that the requested rate
    // was replaced.
    record.FullScreen = c.full, record.Width = c.w, record.Height = c.h, record.RefreshRate = 85;
    EXPECT_EQ(InitRenderParams(record), c.ok) << c.name;
    EXPECT_EQ(record.FullScreen, c.outFull) << c.name;
    EXPECT_EQ(record.Width, c.outW) << c.name;
    EXPECT_EQ(record.Height, c.outH) << c.name;
    EXPECT_EQ(record.RefreshRate, c.outRefresh) << c.name;
    EXPECT_EQ(record.Format, 22) << c.name;
  }
}

// The first list has one mode that is too small and one with too few bits, so nothing usable
// remains and the search itself fails. The second has a usable mode, but not the desktop's.
TEST(ModeListFailureTest, NoUsableModeAndNoDesktopMode) {
  CFakeDisplayHost host;
  host.mModes = {{640, 480, 60, 32}, {1920, 1080, 60, 16}};
  SHostScope scope(host);
  EXPECT_FALSE(FindGlobalMode());

  host.mModes = {{1024, 768, 60, 32}};
  ASSERT_TRUE(FindGlobalMode());
  EXPECT_FALSE(FindDesktopMode());  // the desktop 1920x1080 is not listed
  // A failed lookup leaves an empty mode, so values from an earlier successful search cannot be
  // taken for the desktop's.
  EXPECT_EQ(gDesktopMode.Width, 0);
  EXPECT_EQ(gDesktopMode.Format, 0);
  qvrcore::SDevInitParams record;
  record.FullScreen = 1, record.Width = 1280, record.Height = 720;
  EXPECT_FALSE(InitRenderParams(record));  // neither its size nor the desktop's is listed
}

// The saved size is the 1920x1080 read when the scope was built. It is compared with the current
// display size, and the display is changed just when the two differ.
TEST(RestoreDesktopModeTest, PutsTheSavedSizeBackOnlyWhenItChanged) {
  CFakeDisplayHost host;
  SHostScope scope(host);
  RestoreDesktopMode();
  EXPECT_TRUE(host.mLog.empty());  // unchanged: left alone

  host.mCurrentWidth = 1024, host.mCurrentHeight = 768;
  RestoreDesktopMode();
  EXPECT_EQ(host.mLog, (std::vector<std::string>{"display 1920x1080"}));

  // A portrait mode now gets the saved size turned the same way.
  host.mLog.clear();
  // 768 x 1024 is taller than wide, so 1920 x 1080 is requested as 1080 x 1920.
  host.mCurrentWidth = 768, host.mCurrentHeight = 1024;
  RestoreDesktopMode();
  EXPECT_EQ(host.mLog, (std::vector<std::string>{"display 1080x1920"}));
}

}  // namespace
