// The mini-game widgets on the stones' scene objects: the push button's click, hover and
// glow, the ordered-input checker, and the drag-to-turn objects with their snap.
#include "ConcreteFixture.h"

#include <cmath>

#include "qvrgame/StaticObject3D.h"
#include "MiniGame/Button.h"
#include "MiniGame/Memory.h"
#include "MiniGame/SpinObj.h"
#include "MiniGame/StickySpinObj.h"

namespace concretetest {
namespace {

enum EMouse { kNone, kDown, kHeld, kUp };

class WidgetsTest : public ConcreteFixture {
 protected:
  void SetUp() override {
    ConcreteFixture::SetUp();
    mScene = StartChips();
    for (int k = 0; k < 2; ++k) {
      mModel[k] = mScene->GetStaticObject(concrete_name(L"A_Fishka_", k + 1));
      mPick[k] = mScene->GetTriangleObject(concrete_name(L"T_Fishka_", k + 1));
      ASSERT_NE(mModel[k], nullptr);
      ASSERT_NE(mPick[k], nullptr);
    }
    CButton::SetGameCore(gGameCore);
    CSpinObj::ResetGrab();
  }
  void TearDown() override {
    CButton::SetGameCore(nullptr);
    CButton::ResetHover();
    CSpinObj::ResetGrab();
    mScene.reset();
    ConcreteFixture::TearDown();
  }
  static std::wstring concrete_name(const wchar_t* prefix, int n) { return prefix + std::wstring(L"0") + std::to_wstring(n); }
  // The left button's edge this frame.
  static void Mouse(EMouse m) {
    qvrcore::CInputSystem* in = gInputSystem;
    if (m == kDown) in->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    if (m == kUp) in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    in->Update();
  }
  // The pointer on the object's place, moved by (dx, dz).
  void PointOn(int k, float dx = 0.0f, float dz = 0.0f) {
    const qvrmath::Vec3<float> p = mModel[k]->GetPosition3D();
    PointAt({p.x + dx, 0.0f, p.z + dz});
  }
  static void PointOff() { PointAt({-600.0f, 0.0f, -400.0f}); }

  std::unique_ptr<CRecorded<CLevel_1_MG>> mScene;
  qvrgame::CStaticObject3D* mModel[2] = {};
  qvrgame::CTriangleObject3D* mPick[2] = {};
};

// A click is a press and a release on the button; moving off forgets the press.
TEST_F(WidgetsTest, AButtonClicksOnAPressAndReleaseOverIt) {
  struct SStep {
    bool on;
    EMouse mouse;
  };
  struct SCase {
    const char* name;
    std::vector<SStep> steps;
    int clicks, presses;
  } cases[] = {
      {"press and release on it", {{true, kNone}, {true, kDown}, {true, kHeld}, {true, kUp}, {true, kNone}}, 1, 1},
      {"press, move off, release", {{true, kDown}, {false, kHeld}, {false, kUp}, {true, kNone}}, 0, 1},
      {"press off, release on it", {{false, kDown}, {true, kHeld}, {true, kUp}, {true, kNone}}, 1, 1},
      {"hover only", {{true, kNone}, {true, kNone}, {false, kNone}}, 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CButton button;
    button.SetNormalModel(mModel[0]);
    button.SetPickMesh(mPick[0]);
    int clicks = 0, presses = 0;
    for (const SStep& s : c.steps) {
      if (s.on) PointOn(0);
      else PointOff();
      Mouse(s.mouse);
      CButton::ResetHover();
      button.Update(kDt, gMouseCursor);
      clicks += button.IsClicked();
      presses += button.IsPressed();
    }
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(presses, c.presses);
    Mouse(kNone);
  }
}

TEST_F(WidgetsTest, OfTwoOverlappingButtonsOnlyTheFirstTakesTheHover) {
  CButton first, second;
  for (CButton* b : {&first, &second}) {
    b->SetNormalModel(mModel[0]);
    b->SetPickMesh(mPick[0]);
  }
  PointOn(0);
  Mouse(kDown);
  CButton::ResetHover();
  first.Update(1.0f / 12.0f, gMouseCursor);
  second.Update(1.0f / 12.0f, gMouseCursor);
  EXPECT_EQ(first.IsHovered(), 1);
  EXPECT_EQ(second.IsHovered(), 0);
  EXPECT_EQ(first.GetGlow(), 1.0f) << "full after 1/12 s of hover";
  EXPECT_EQ(second.GetGlow(), 0.0f);
  EXPECT_EQ(first.GetState(), CButton::kPressed);
  EXPECT_EQ(second.GetState(), CButton::kPressed) << "both follow the mouse button";
  Mouse(kUp);
  PointOff();
  CButton::ResetHover();
  first.Update(1.0f / 8.0f, gMouseCursor);
  EXPECT_EQ(first.GetGlow(), 0.0f) << "gone in 1/8 s";
  EXPECT_EQ(first.GetState(), CButton::kIdle);
  Mouse(kNone);
}

TEST_F(WidgetsTest, TheOrderCheckerForgetsAtTheFirstWrongId) {
  struct SCase {
    const char* name;
    std::vector<int32_t> expected, input, answers;
    int complete;
  } cases[] = {
      {"in order", {3, 1, 2}, {3, 1, 2}, {1, 1, 1}, 1},
      {"a wrong id starts over", {3, 1, 2}, {3, 2, 3, 1, 2}, {1, 0, 1, 1, 1}, 1},
      {"a wrong first id", {3, 1, 2}, {1, 3, 1}, {0, 1, 1}, 0},
      {"complete refuses more", {7}, {7, 7, 8}, {1, 0, 0}, 1},
      {"nothing expected", {}, {1, 2}, {0, 0}, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemory memory;
    memory.mExpected = c.expected;
    std::vector<int32_t> answers;
    for (int32_t id : c.input) answers.push_back(memory.AddStep(id));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(memory.IsComplete(), c.complete);
    memory.Reset();
    EXPECT_EQ(memory.IsComplete(), 0);
    EXPECT_TRUE(memory.Entered().empty());
    EXPECT_EQ(memory.mExpected, c.expected) << "the order stays";
  }
}

// The model follows the pointer round its place and the pointer is held on the circle the
// drag began on; of two objects under the pointer only the first is grabbed, and while one
// is dragged no other takes the hover.
TEST_F(WidgetsTest, ADragTurnsTheModelAndHoldsThePointerOnItsCircle) {
  CSpinObj a(gGameCore), b(gGameCore), other(gGameCore);
  for (CSpinObj* s : {&a, &b}) {
    s->SetModel(mModel[0]);
    s->SetPickObject(mPick[0]);
  }
  other.SetModel(mModel[1]);
  other.SetPickObject(mPick[1]);
  a.SetAngle(0.0f);
  auto frame = [&](EMouse m) {
    Mouse(m);
    CSpinObj::ResetHover();
    a.Update(kDt, gMouseCursor);
    b.Update(kDt, gMouseCursor);
    other.Update(kDt, gMouseCursor);
  };
  PointOn(0, 40.0f, 0.0f);
  frame(kDown);
  EXPECT_EQ(CSpinObj::gSpinObjGrabbed, 1);
  EXPECT_EQ(a.IsHovered(), 1);
  EXPECT_EQ(b.IsHovered(), 0);
  PointOn(0, 0.0f, 100.0f);  // a quarter turn on, three times as far out
  frame(kHeld);
  EXPECT_NEAR(a.GetLastTurn(), 1.5707964f, 1e-3f);
  EXPECT_NEAR(a.GetAngle(), 1.5707964f, 1e-3f);
  const qvrmath::Vec3<float> p = mModel[0]->GetPosition3D(), c = gMouseCursor->GetPosition3D(1);
  EXPECT_NEAR(std::hypot(c.x - p.x, c.z - p.z), 40.0f, 1.5f) << "back on the circle";
  EXPECT_NEAR(b.GetLastTurn(), 0.0f, 1e-6f) << "the second was not grabbed";
  PointOn(1);
  frame(kHeld);
  EXPECT_EQ(other.IsHovered(), 0) << "no hover while another is dragged";
  frame(kUp);
  EXPECT_EQ(CSpinObj::gSpinObjGrabbed, 0);
  PointOn(1);
  frame(kNone);
  EXPECT_EQ(other.IsHovered(), 1);
  Mouse(kNone);
}

// Let go, a sticky object snaps to the nearest stored angle in 1/3 s and ends exactly on
// it (the end angle is the stored one, copied), wherever the button went up.
TEST_F(WidgetsTest, ALetGoSnapsToTheNearestAngleAndEndsExactlyOnIt) {
  const float kPi = CStickySpinObj::kPi;
  struct SCase {
    const char* name;
    std::vector<float> angles;
    bool releaseOff;
    int target;  // the stored angle it ends on; -1: 0
  } cases[] = {
      {"nearest", {0.0f, kPi / 2 + 0.3f, -kPi / 2}, false, 1},
      {"released over nothing", {0.0f, kPi / 2 + 0.3f}, true, 1},
      {"an angle past pi comes round", {3 * kPi / 2 + 0.25f}, false, 0},
      {"no angles: to 0", {}, false, -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSpinObj::ResetGrab();
    CStickySpinObj spin(gGameCore);
    spin.SetModel(mModel[0]);
    spin.SetPickObject(mPick[0]);
    for (float a : c.angles) spin.AddStickyAngle(a);
    for (float a : spin.StickyAngles()) EXPECT_TRUE(a >= -kPi && a <= kPi) << a;
    spin.SetAngle(kPi / 2);  // drawn at 0 with the offset
    auto frame = [&](EMouse m) {
      Mouse(m);
      CSpinObj::ResetHover();
      spin.Update(kDt, gMouseCursor);
    };
    PointOn(0, 40.0f, 0.0f);
    frame(kDown);
    ASSERT_EQ(spin.IsGrabbed(), 1);
    PointOn(0, 0.0f, 40.0f);  // a quarter turn: at pi/2 without the offset
    frame(kHeld);
    // Off the object on the same line: the drag keeps its angle.
    if (c.releaseOff) PointOn(0, 0.0f, 400.0f);
    frame(kUp);
    EXPECT_EQ(spin.IsGrabbed(), 0);
    const float target = c.target < 0 ? 0.0f : spin.StickyAngles()[c.target];
    EXPECT_EQ(spin.GetSnapTarget(), target);
    for (int i = 0; i < 18; ++i) frame(kNone);
    EXPECT_EQ(spin.IsSnapDone(), 0) << "still turning";
    frame(kNone);
    EXPECT_EQ(spin.IsSnapDone(), 1) << "done after a third of a second";
    EXPECT_EQ(spin.GetCurrentAngle(), target);
    const qvrmath::Vec3<float> d = mModel[0]->GetDirection3D();
    EXPECT_EQ(d.x, std::cos(target + spin.GetAngleOffset()));
    EXPECT_EQ(d.z, std::sin(target + spin.GetAngleOffset()));
  }
  Mouse(kNone);
}

}  // namespace
}  // namespace concretetest
