#pragma once
// The scene classes with rules in code on their sample scenes, in the running game
// (CGameHarness, started once for the test program): a scene is made by the factory from
// its file name, loaded from the sample folder and started as the episode starts it, then
// driven frame by frame with the pointer put on scene points and the left button's edges
// injected into the input system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/Level_1_MG.h"
#include "Levels/SceneFactory.h"
#include "Profiles/UserInfo.h"
#include "support/GameHarness.h"

namespace concretetest {

constexpr float kDt = 1.0f / 60.0f;

// What a recorded scene answers: how often it ran an action on itself (mode 0).
class IRunRecord {
 public:
  virtual ~IRunRecord() = default;
  virtual int Runs(const std::wstring& name) const = 0;
};

// A scene class that records the actions it runs on itself.
template <class T>
class CRecorded : public T, public IRunRecord {
 public:
  int RunAction(const std::wstring& name, int mode, int flags, int mask) override {
    if (mode == 0) mRuns.push_back(name);
    return T::RunAction(name, mode, flags, mask);
  }
  int Runs(const std::wstring& name) const override {
    int n = 0;
    for (const std::wstring& r : mRuns) n += r == name;
    return n;
  }
  std::vector<std::wstring> mRuns;
};

class ConcreteFixture : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    sGame = new CGameHarness();
    ASSERT_TRUE(sGame->Start()) << sGame->Log();
  }
  static void TearDownTestSuite() {
    sGame->Finish();
    delete sGame;
    sGame = nullptr;
  }

 protected:
  void SetUp() override {
    ASSERT_NE(gMouseCursor, nullptr);
    gCurrentUser = SUserInfo{};
    gCurrentUser.mName = L"Tester";
  }
  void TearDown() override { gCurrentUser = SUserInfo{}; }

 public:
  // The scene loaded from the sample (a region's from its own folder) and started
  // ("a_back_start").
  template <class Scene>
  std::unique_ptr<Scene> StartScene(std::unique_ptr<Scene> level, const wchar_t* file) {
    level->SetName(file);
    const bool region = dynamic_cast<CBaseRegion*>(static_cast<CBaseBack*>(level.get())) != nullptr;
    const std::wstring folder = region ? L"Data\\Regions\\" : L"Data\\Level\\";
    EXPECT_EQ(level->LoadBack(folder + file), 1) << sGame->Log();
    EXPECT_EQ(level->Load(1), 1);
    level->ResetObjects();
    level->RunAction(L"a_back_start", 0, 0, -1);
    return level;
  }
  std::unique_ptr<CRecorded<CLevel_1_MG>> StartChips() {
    return StartScene(std::make_unique<CRecorded<CLevel_1_MG>>(), L"Back_1_MG.xml");
  }

  static void PointAt(const qvrmath::Vec3<float>& world) { gMouseCursor->SetPosition3D(world); }
  // One frame of the scene's rules; `release`: the left button goes up in it (after a
  // press in the frame before, which the scene sees as a press).
  static void Frame(CBaseBack& scene, bool release = false) {
    qvrcore::CInputSystem* in = gInputSystem;
    if (release) {
      in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
      in->Update();
      in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    }
    in->Update();
    if (auto* region = dynamic_cast<CBaseRegion*>(&scene)) {
      region->UpdateGame(kDt, gMouseCursor);
    } else if (auto* level = dynamic_cast<CBaseLevel*>(&scene)) {
      level->UpdateGame(kDt, gMouseCursor);
    }
  }
  static void Frames(CBaseBack& scene, int count) {
    for (int i = 0; i < count; ++i) Frame(scene);
  }
  // One frame of dt seconds of a level's rules; `press`: the left button goes down in it (and
  // up after it).
  static void Step(CBaseLevel& scene, float dt, bool press = false) {
    qvrcore::CInputSystem* in = gInputSystem;
    if (press) in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    in->Update();
    scene.UpdateGame(dt, gMouseCursor);
    if (press) in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
  }
  // Frames of dt until the condition holds; false when it does not within `limit` frames.
  template <class Condition>
  static bool StepUntil(CBaseLevel& scene, float dt, int limit, Condition condition) {
    for (int i = 0; i < limit && !condition(); ++i) Step(scene, dt);
    return condition();
  }
  // A click on the chip standing on place p.
  static void ClickPlace(CLevel_1_MG& chips, int p) {
    PointAt(chips.Place(p).mPosition);
    Frame(chips, true);
  }
  static bool AnyChipSlides(const CLevel_1_MG& chips) {
    for (int k = 0; k < CLevel_1_MG::kChips; ++k) {
      if (chips.Chip(k).mProgress > 0.0f) return true;
    }
    return false;
  }
  // The shortest solution of the start arrangement: the places whose chip is clicked, each
  // slide let finish before the next click.
  static constexpr int kSolution[] = {0, 4, 3, 1, 6, 0, 4, 3, 6, 5, 2, 1, 3, 6, 0, 5, 6};
  static void Solve(CLevel_1_MG& chips) {
    for (int p : kSolution) {
      ClickPlace(chips, p);
      for (int i = 0; i < 60 && AnyChipSlides(chips); ++i) Frame(chips);
    }
  }

  static inline CGameHarness* sGame = nullptr;
};

}  // namespace concretetest
