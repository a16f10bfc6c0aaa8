#pragma once
// A game core on the headless device over a temporary game folder; each test writes the
// logic files it reads. The engine globals the logic reaches (render system, text manager,
// game core) point at this core, and the log is readable for the entries a test expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppSetting.h"
#include "Engine/qvrcore/Log.h"
#include "Engine/qvrcore/RenderSystem.h"
#include "Engine/qvrgame/GameCore.h"
#include "Engine/qvrgame/TextManager.h"
#include "Logic/Logic.h"
#include "Platform/Device/RenderDevice.h"

namespace logictest {

namespace fs = std::filesystem;

class LogicFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    mRoot = fs::temp_directory_path() / ("logic_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(mRoot);
    fs::create_directories(mRoot / "game");
    fs::create_directories(mRoot / "log");
    ASSERT_TRUE(qvrcore::InitDebugSystem((mRoot / "log").wstring()));
    mCore = std::make_unique<qvrgame::CGameCore>();
    ASSERT_GE(mCore->GetFileSystem()->Init((mRoot / "game").wstring()), 0);
    mCore->GetRender()->InitWithDevice(std::make_unique<platform::CHeadlessDevice>(1280, 960));
    mCore->GetRender()->Set2DSizeInfo(1280, 960);
    gGameCore = mCore.get();
    gRenderSystem = mCore->GetRender();
    gTextManager = mCore->GetTextManager();
    mLogic = std::make_unique<CLogic>();
  }
  void TearDown() override {
    mLogic.reset();
    gGameCore = nullptr;
    gRenderSystem = nullptr;
    gTextManager = nullptr;
    mCore.reset();
    qvrcore::ReleaseDebugSystem();
    fs::remove_all(mRoot);
  }

  void Write(const std::string& name, const std::string& bytes) {
    const fs::path p = mRoot / "game" / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A model file whose models are the named one-triangle pictures, in order.
  void WriteModels(const std::string& file, const std::vector<std::string>& names) {
    std::string xml = "<Models>\n";
    for (const std::string& n : names) {
      xml += "<Model Name=\"" + n +
             "\"><SubMesh Vertices=\"3\"><Positions>0 0 0  1 0 0  0 0 1</Positions></SubMesh></Model>\n";
    }
    Write(file, xml + "</Models>\n");
  }
  void Texts(const std::string& groups) {
    ASSERT_GE(mCore->GetTextManager()->LoadFromBytes("<Texts>" + groups + "</Texts>", L"texts.xml"), 0);
  }
  std::string Log() const {
    std::ifstream in(mRoot / "log" / "log.html", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int Count(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  static int Errors() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Error); }
  static int Warnings() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Warning); }

  fs::path mRoot;
  std::unique_ptr<qvrgame::CGameCore> mCore;
  std::unique_ptr<CLogic> mLogic;
};

}  // namespace logictest
