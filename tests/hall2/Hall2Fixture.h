#pragma once
// The second hall's games on their sample scenes (ConcreteFixture: the running game, the
// scene made and started as the episode starts it), with a driver that plays a table of
// moves: a click on a scene point, a drag from one point to another, or frames let pass
// until the game rests.
#include <functional>
#include <vector>

#include "concrete/ConcreteFixture.h"

namespace hall2test {

using concretetest::ConcreteFixture;
using concretetest::CRecorded;
using concretetest::kDt;

struct SMove {
  enum EKind { kClick, kDrag, kRightClick } kind = kClick;
  qvrmath::Vec3<float> from{};
  qvrmath::Vec3<float> to{};
};

class Hall2Fixture : public ConcreteFixture {
 public:
  static void Press(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    Frame(scene);
  }
  static void Release(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    Frame(scene);
  }
  static void Click(CBaseBack& scene, const qvrmath::Vec3<float>& at) {
    PointAt(at);
    Frame(scene);  // the pointer settles over the piece first
    Press(scene);
    Release(scene);
  }
  // A drag in steps of a few units, so a turn follows the pointer as a hand's would.
  static void Drag(CBaseBack& scene, const qvrmath::Vec3<float>& from, const qvrmath::Vec3<float>& to, int steps = 24) {
    PointAt(from);
    Frame(scene);
    Press(scene);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      PointAt({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
      Frame(scene);
    }
    Release(scene);
  }
  static void RightClick(CBaseBack& scene, const qvrmath::Vec3<float>& at) {
    PointAt(at);
    Frame(scene);
    gInputSystem->InputWindowProc(nullptr, WM_RBUTTONDOWN, 0, 0);
    Frame(scene);
    gInputSystem->InputWindowProc(nullptr, WM_RBUTTONUP, 0, 0);
    Frame(scene);
  }
  // Frames until `rests` holds, at most `limit` of them; false when it never did.
  static bool FramesUntil(CBaseBack& scene, const std::function<bool()>& rests, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (rests()) return true;
      Frame(scene);
    }
    return rests();
  }
  // Each move played, the game let rest after each one.
  static void Play(CBaseBack& scene, const std::vector<SMove>& moves, const std::function<bool()>& rests) {
    for (const SMove& m : moves) {
      if (m.kind == SMove::kClick) Click(scene, m.from);
      if (m.kind == SMove::kDrag) Drag(scene, m.from, m.to);
      if (m.kind == SMove::kRightClick) RightClick(scene, m.from);
      ASSERT_TRUE(FramesUntil(scene, rests));
    }
  }
};

}  // namespace hall2test
