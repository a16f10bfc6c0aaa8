#pragma once
// A game core on the headless device over a temporary game folder holding the scene test
// models (tests/data/scene); scene files are written by each test. The current profile is
// emptied for every test, and the log is readable for the entries a test expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/MouseCursor.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseRegion.h"
#include "Device/RenderDevice.h"
#include "support/TempGameFixture.h"
#include "Profiles/UserInfo.h"

namespace scenetest {

namespace fs = std::filesystem;

// A render object that counts what is done to it; the scene owns it like any other.
class CProbe : public qvrgame::CBaseGeometryObject {
 public:
  explicit CProbe(std::string tag, std::vector<std::string>* log = nullptr)
      : qvrgame::CBaseGeometryObject(nullptr), mTag(std::move(tag)), mLog(log) {
    ++sAlive;
  }
  ~CProbe() override {
    --sAlive;
    ++sDeleted;
  }
  long Render() override {
    if (mLog) mLog->push_back(mTag);
    ++mRenders;
    return 0;
  }
  long Update(float, qvrgame::CMouseCursor*) override {
    ++mUpdates;
    return 0;
  }
  std::string mTag;
  std::vector<std::string>* mLog;
  int mRenders = 0, mUpdates = 0;
  static inline int sAlive = 0, sDeleted = 0;
};

// A scene that records the mouse events and actions it is given.
class CRecordingBack : public CBaseBack {
 public:
  using CBaseBack::CBaseBack;
  int OnEntryMouse(int index, int button, qvrgame::CMouseCursor*) override {
    mMouse.push_back(index);
    mButtons.push_back(button);
    return 0;
  }
  int RunAction(const std::wstring& name, int, int, int) override {
    mActions.push_back(name);
    return 1;
  }
  std::vector<int> mMouse, mButtons;
  std::vector<std::wstring> mActions;
};

class SceneFixture : public testsupport::TempGameFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartGame("scene", {"game/Data/Level"}));
    for (const char* f : {"Setings.xml", "scene.qvrm", "picks.qvrt"}) CopyData(f, f);
    ASSERT_GT(mCore->GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Setings.xml", 1), 0);
    gCurrentUser = SUserInfo{};
    gCurrentUser.mName = L"Tester";
    CProbe::sAlive = 0;
    CProbe::sDeleted = 0;
  }
  void TearDown() override {
    gCurrentUser = SUserInfo{};
    StopGame();
  }

  // The window every close-up region opens in (a close button only), loaded into `form` and
  // made the game's region form; the caller lets gRegionForm go before the form.
  void LoadRegionForm(std::unique_ptr<qvrgame::CGUIForm>& form) {
    Write("Data/Regions/FormRegion.xml",
          "<Form Name=\"FormRegion\"><Button Name=\"B_Close\" X=\"350\" Z=\"250\" Width=\"56\" Height=\"56\"/></Form>");
    form = std::make_unique<qvrgame::CGUIForm>(mCore.get(), nullptr);
    ASSERT_GE(form->Load(L"Data/Regions/FormRegion.xml", 3, 0), 0) << Log();
    gRegionForm = form.get();
  }

  void CopyData(const std::string& from, const std::string& to) {
    std::ifstream in(std::string(BRACKENMOOR_TEST_DATA) + "/scene/" + from, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    Write(to, s.str());
  }
  // A scene file on the test models: objects and the Info block as given.
  void WriteScene(const std::string& file, const std::string& objects, const std::string& info = "") {
    Write(file, "<Level FileRender=\"scene.qvrm\" FileTriangle=\"picks.qvrt\">\n<RenderObject>\n" +
                    objects + "</RenderObject>\n" + info + "</Level>\n");
  }
  // A left-button press this frame, as the input system reads it from the window messages.
  void PressLeft() {
    qvrcore::CInputSystem* in = mCore->GetInput();
    in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    in->Update();
  }
  void ReleaseInput() {
    qvrcore::CInputSystem* in = mCore->GetInput();
    in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    in->Update();
    in->Update();
  }
  // The cursor at a scene point (X right, Z up from the screen's centre).
  void PointAt(float x, float z) { mCursor.SetPosition2D(x + 640.0f, 480.0f - z); }

  qvrgame::CMouseCursor mCursor;
};

}  // namespace scenetest
