/*
 * Each test gets its own folder tree, log and core in SetUp, and TearDown takes them apart in
 * reverse. A test writes its input with Write or CopyData, passes its draw calls to Frame(draw),
 * which brackets them with Clear, Begin and End, then reads the recorded batches through Frame()
 * or the entries through Log. Settings are loaded before the test body starts, so setting names
 * can be looked up at once.
 */
#pragma once
// A game core whose render system runs on the headless device, over a temporary game
// folder the test writes its files into; the log is readable for the entries it expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Device/RenderDevice.h"

namespace rendertest {

namespace fs = std::filesystem;

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      // Parameterised tests have slashes in their names, which would otherwise turn into nested
      // folders.
      if (c == '/') c = '_';
    }
    // The process id keeps test runs going on at the same time out of each other's folders.
    mRoot = fs::temp_directory_path() / ("render_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(mRoot);
    fs::create_directories(mRoot / "game");
    fs::create_directories(mRoot / "log");
    ASSERT_TRUE(qvrcore::InitDebugSystem((mRoot / "log").wstring()));
    mCore = std::make_unique<qvrgame::CGameCore>();
    ASSERT_GE(mCore->GetFileSystem()->Init((mRoot / "game").wstring()), 0);
    auto device = std::make_unique<platform::CHeadlessDevice>(1280, 960);
    // Taken before the move below hands ownership to the render system.
    mDevice = device.get();
    Render()->InitWithDevice(std::move(device));
    Render()->Set2DSizeInfo(1280, 960);
    CopyData("Setings.xml");
    ASSERT_GT(Render()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Setings.xml", 1), 0);
  }
  void TearDown() override {
    // The core goes first, while the log and its folder still exist.
    mCore.reset();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(mRoot);
  }

  qvrcore::CRenderSystem* Render() { return mCore->GetRender(); }
  const platform::CDrawBatcher& Frame() const { return mDevice->LastFrame(); }

  void Write(const std::string& name, const std::string& bytes) {
    const fs::path p = mRoot / "game" / name;
    // Lets a name carry subfolders.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  void CopyData(const std::string& name) {
    std::ifstream in(std::string(BRACKENMOOR_TEST_DATA) + "/render/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    Write(name, s.str());
  }
  std::string Log() const {
    std::ifstream in(mRoot / "log" / "log.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // An uncompressed 32-bit TGA (top-left origin) of one colour (ARGB).
  static std::string Tga(int w, int h, uint32_t argb) {
    std::string t(18, '\0');
    t[2] = 2;
    // Sizes are low byte first: a width of 300 gives 0x2C, 0x01.
    t[12] = static_cast<char>(w & 0xFF), t[13] = static_cast<char>(w >> 8);
    t[14] = static_cast<char>(h & 0xFF), t[15] = static_cast<char>(h >> 8);
    t[16] = 32;
    t[17] = 0x28;  // 8 alpha bits, top-left origin
    for (int i = 0; i < w * h; ++i) {
      // Bytes go out blue, green, red, alpha: 0xFF203040 becomes 40 30 20 FF.
      t.push_back(static_cast<char>(argb & 0xFF));
      t.push_back(static_cast<char>((argb >> 8) & 0xFF));
      t.push_back(static_cast<char>((argb >> 16) & 0xFF));
      t.push_back(static_cast<char>(argb >> 24));
    }
    return t;
  }
  void Frame(const std::function<void()>& draw) {
    // A failed assertion leaves only this helper, so draw is skipped but the calling test goes on.
    ASSERT_EQ(Render()->Clear(), 0);
    ASSERT_EQ(Render()->Begin(), 0);
    draw();
    ASSERT_EQ(Render()->End(), 0);
  }

  fs::path mRoot;
  std::unique_ptr<qvrgame::CGameCore> mCore;
  platform::CHeadlessDevice* mDevice = nullptr;
};

}  // namespace rendertest
