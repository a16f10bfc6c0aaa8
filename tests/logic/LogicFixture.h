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
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/TextManager.h"
#include "Logic/Logic.h"
#include "Device/RenderDevice.h"
#include "support/TempGameFixture.h"

namespace logictest {

namespace fs = std::filesystem;

class LogicFixture : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartGame("logic"));
    InstallCoreGlobals();
    mLogic = std::make_unique<CLogic>();
  }
  void TearDown() override {
    mLogic.reset();
    ClearCoreGlobals();
    StopGame();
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
  static int Errors() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Error); }
  static int Warnings() { return qvrcore::MainLog().CountEntries(qvrcore::LogLevel::Warning); }

  std::unique_ptr<CLogic> mLogic;
};

}  // namespace logictest
