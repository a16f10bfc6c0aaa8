#pragma once
// A test's own game folder: "<prefix>_<suite>_<test>_<pid>" under the system's temp folder,
// emptied first, with "game" and "log" in it. The log is started in "log", and a game core
// over "game" renders on a headless 1280x960 device; the log stays readable for the entries
// a test expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Device/RenderDevice.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"

namespace testsupport {

class TempGameFixture : public ::testing::Test {
 public:
  // The folder, the log and the core; `folders` (relative to the root) are made before the
  // core's file system reads "game".
  void StartGame(const std::string& prefix, std::initializer_list<const char*> folders = {}) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    mRoot = std::filesystem::temp_directory_path() / (prefix + "_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(mRoot);
    std::filesystem::create_directories(mRoot / "game");
    std::filesystem::create_directories(mRoot / "log");
    for (const char* folder : folders) std::filesystem::create_directories(mRoot / folder);
    ASSERT_TRUE(qvrcore::InitDebugSystem((mRoot / "log").wstring()));
    mCore = std::make_unique<qvrgame::CGameCore>();
    ASSERT_GE(mCore->GetFileSystem()->Init((mRoot / "game").wstring()), 0);
    auto device = std::make_unique<platform::CHeadlessDevice>(1280, 960);
    mDevice = device.get();
    mCore->GetRender()->InitWithDevice(std::move(device));
    mCore->GetRender()->Set2DSizeInfo(1280, 960);
  }
  // The core, the log and the folder, in that order.
  void StopGame() {
    mCore.reset();
    mDevice = nullptr;
    qvrcore::ReleaseDebugSystem();
    std::filesystem::remove_all(mRoot);
  }

  // The game's globals for the core, its render system and its text manager (the logic and
  // the scenes reach them so), and their release.
  void InstallCoreGlobals() {
    gGameCore = mCore.get();
    gRenderSystem = mCore->GetRender();
    gTextManager = mCore->GetTextManager();
  }
  static void ClearCoreGlobals() {
    gGameCore = nullptr;
    gRenderSystem = nullptr;
    gTextManager = nullptr;
  }
  // The profile list over the folder (relative to the root) and a fresh current player of
  // that name, and their release.
  void InstallPlayer(const char* folder, const wchar_t* name) {
    gUserList = new CUserList((mRoot / folder).wstring());
    gCurrentUser = SUserInfo{};
    gCurrentUser.mName = name;
  }
  static void ClearPlayer() {
    delete gUserList;
    gUserList = nullptr;
    gCurrentUser = SUserInfo{};
  }

  // A file of the game folder, with the folders on its way.
  void Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path p = mRoot / "game" / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Log() const {
    std::ifstream in(mRoot / "log" / "log.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // How often the text stands in the log.
  int Count(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

  std::filesystem::path mRoot;
  std::unique_ptr<qvrgame::CGameCore> mCore;
  platform::CHeadlessDevice* mDevice = nullptr;
};

}  // namespace testsupport
