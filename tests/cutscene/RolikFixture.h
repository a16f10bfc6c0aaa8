#pragma once
// A game core on the headless device over a temporary game folder with the generated test
// clips in Data\Video, cut-scene files written by each test in Data\Roliki, a "Video" text
// group, and a recording overlay installed as gRolikOverlay. Clips follow the frame clock
// (the video player has no sound), so times are exact sums of the frames' dt.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/VideoObject3D.h"
#include "qvrvideo/VideoClip.h"
#include "Device/RenderDevice.h"
#include "Profiles/UserInfo.h"
#include "Roliki/BaseRolik.h"
#include "Roliki/RolikOverlay.h"
#include "support/SampleFolder.h"

namespace cutscenetest {

namespace fs = std::filesystem;

// The clips tools/gen_video.cpp makes: 2 s and 1 s silent ones (10 fps) in the build tree,
// the sample's 6 s cut-scene (30 fps, with its own sound track).
const fs::path kTwoSecondClip = fs::path(BRACKENMOOR_BINARY_DIR) / "tools/video/silent_clip.ogv";
const fs::path kOneSecondClip = fs::path(BRACKENMOOR_BINARY_DIR) / "tools/video/short_clip.ogv";
const fs::path kSampleFolder = testsupport::SampleFolder();
const fs::path kIntroClip = kSampleFolder / "Data/Video/moor_intro.ogv";

// Behaves as the cut-scene overlay: Reset makes the closing progress 1 (not closed),
// StartClose starts it from 0 once, it grows by dt over a one-second close and the overlay
// is closed once it passes 1. A queued click on the skip button is answered with 1 in the
// next update, which also starts the close; while closing the button is not looked at.
class CFakeOverlay : public IRolikOverlay {
 public:
  void Reset() override {
    ++mResets;
    mProgress = 1.0f;
    mClosing = false;
    mText.clear();
  }
  void SetLayout(float offset) override { mLayout.push_back(offset); }
  void SetText(const std::wstring& text) override {
    mText = text;
    mTexts.push_back(text);
  }
  void SetTextAlpha(float alpha) override { mAlpha = alpha; }
  void StartClose() override {
    ++mCloseCalls;
    if (mClosing) return;
    mClosing = true;
    mProgress = 0.0f;
  }
  bool IsClosed() const override { return mProgress > 1.0f; }
  long Update(float dt, qvrgame::CMouseCursor*) override {
    ++mUpdates;
    if (mClosing) {
      mProgress += dt;
      return 0;
    }
    if (mSkipClick) {
      mSkipClick = false;
      StartClose();
      return 1;
    }
    return 0;
  }
  long Render() override {
    mRenderedProgress.push_back(mProgress);
    return 0;
  }
  float GetCloseProgress() const override { return mProgress; }
  void SetCloseProgress(float progress) override { mProgress = progress; }

  bool mSkipClick = false;
  bool mClosing = false;
  float mProgress = 1.0f;
  float mAlpha = -1.0f;
  int mResets = 0, mUpdates = 0, mCloseCalls = 0;
  std::wstring mText;
  std::vector<std::wstring> mTexts;
  std::vector<float> mLayout;
  std::vector<float> mRenderedProgress;
};

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RolikFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    mRoot = fs::temp_directory_path() / ("cutscene_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(mRoot);
    fs::create_directories(mRoot / "game" / "Data" / "Roliki");
    fs::create_directories(mRoot / "game" / "Data" / "Video");
    fs::create_directories(mRoot / "log");
    ASSERT_TRUE(qvrcore::InitDebugSystem((mRoot / "log").wstring()));
    ASSERT_TRUE(qvrvideo::InitDebugSystemVideo((mRoot / "log").wstring()));
    for (const fs::path& clip : {kTwoSecondClip, kOneSecondClip, kIntroClip})
      if (fs::exists(clip)) fs::copy_file(clip, mRoot / "game" / "Data" / "Video" / clip.filename());
    mCore = std::make_unique<qvrgame::CGameCore>();
    ASSERT_GE(mCore->GetFileSystem()->Init((mRoot / "game").wstring()), 0);
    ASSERT_GE(mCore->GetFileSystem()->InsertPath(L"Data\\Video", 0, qvrfile::kFileVideo), 0);
    mCore->GetRender()->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    mCore->GetRender()->Set2DSizeInfo(1280, 960);
    SetTexts("<Texts><Group Name=\"Video\">"
             "<Text Key=\"one\">First line</Text><Text Key=\"two\">Second line</Text>"
             "<Text Key=\"three\">Third line</Text></Group>"
             "<Group Name=\"Other\"><Text Key=\"one\">Not a subtitle</Text></Group></Texts>");
    gCurrentUser = SUserInfo{};
    gCurrentUser.mName = L"Tester";
    gRolikOverlay = &mOverlay;
    gRolikOverLevel = nullptr;
  }
  void TearDown() override {
    gRolikOverlay = nullptr;
    gRolikOverLevel = nullptr;
    gCurrentUser = SUserInfo{};
    mCore.reset();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(mRoot);
  }

  void SetTexts(const std::string& xml) {
    mCore->GetTextManager()->Release();
    ASSERT_GT(mCore->GetTextManager()->LoadFromBytes(xml, L"texts.xml"), 0);
  }
  void Write(const std::string& name, const std::string& bytes) {
    const fs::path p = mRoot / "game" / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A cut-scene file in Data\Roliki with the given children of Rolik.
  void WriteRolik(const std::string& file, const std::string& children) {
    Write("Data/Roliki/" + file, "<Rolik>\n" + children + "</Rolik>\n");
  }
  static std::string Video(const std::string& file, const std::string& name = "Clip") {
    return "<Video Name=\"" + name + "\" File=\"" + file + "\" Width=\"640\" Height=\"360\"/>\n";
  }
  std::string Log() const { return ReadAll(mRoot / "log" / "log.html"); }

  // Loads and starts a player on a file written before.
  std::unique_ptr<CBaseRolik> Play(const std::string& file) {
    auto rolik = std::make_unique<CBaseRolik>(mCore.get(), L"List name", std::wstring(file.begin(), file.end()));
    EXPECT_EQ(rolik->LoadOwnXML(3), 1);
    EXPECT_EQ(rolik->Start(), 0);
    return rolik;
  }
  // Frames of dt until the player reports finished; the number of frames, or -1 when it
  // did not finish within the limit.
  static int RunToFinish(CBaseRolik& rolik, float dt, int most) {
    for (int i = 0; i < most; ++i) {
      rolik.Update(dt, nullptr);
      rolik.Render();
      if (rolik.IsFinished()) return i + 1;
    }
    return -1;
  }
  // Frames of dt until the player's time (the clip's clock at the frame's start) reaches t.
  static void RunTo(CBaseRolik& rolik, float t, float dt = 0.05f) {
    for (int i = 0; i < 10000 && rolik.GetTime() < t - 1e-4f; ++i) rolik.Update(dt, nullptr);
  }

  fs::path mRoot;
  std::unique_ptr<qvrgame::CGameCore> mCore;
  CFakeOverlay mOverlay;
};

#define NEED_CLIP(path) \
  if (!fs::exists(path)) GTEST_SKIP() << path << " is made by the build's gen_video step"

}  // namespace cutscenetest
