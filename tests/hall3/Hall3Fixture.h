#pragma once
// The third hall's games on their sample scenes (ConcreteFixture): the left button's edges
// as frames of their own, so a game sees the press and the release in separate frames
// as a player's click gives them, and a drag between them.
#include "concrete/ConcreteFixture.h"

#include <cmath>
#include <initializer_list>

#include "Levels/Level_16.h"
#include "Levels/Level_1_1.h"
#include "Levels/Level_27_MG14.h"
#include "Levels/Level_27_MG17.h"
#include "Levels/Level_29_MG18.h"
#include "Regions/Region_40_1.h"
#include "Regions/Region_9_1.h"

namespace hall3test {

using concretetest::CRecorded;
using concretetest::kDt;

class Hall3Fixture : public concretetest::ConcreteFixture {
 public:
  // One frame with the left button going down (or up) at its start.
  static void Down(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    Frame(scene);
  }
  static void Up(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    Frame(scene);
  }
  // A click at the scene point: a press frame and a release frame.
  static void ClickAt(CBaseBack& scene, const qvrmath::Vec3<float>& at) {
    PointAt(at);
    Down(scene);
    Up(scene);
  }
  static qvrmath::Vec3<float> PickAt(const qvrgame::CTriangleObject3D* pick) { return pick->GetPosition3D(); }

  std::unique_ptr<CRecorded<CLevel_16>> StartDials() {
    return StartScene(std::make_unique<CRecorded<CLevel_16>>(), L"Back_16.xml");
  }
  std::unique_ptr<CRecorded<CRegion_9_1>> StartButtons() {
    return StartScene(std::make_unique<CRecorded<CRegion_9_1>>(), L"Back_9_reg_1.xml");
  }
  std::unique_ptr<CRecorded<CLevel_1_1>> StartClock() {
    return StartScene(std::make_unique<CRecorded<CLevel_1_1>>(), L"Back_1_1.xml");
  }

  std::unique_ptr<CRecorded<CLevel_27_MG17>> StartBones() {
    return StartScene(std::make_unique<CRecorded<CLevel_27_MG17>>(), L"Back_27_MG17.xml");
  }
  std::unique_ptr<CRecorded<CLevel_27_MG14>> StartPlates() {
    return StartScene(std::make_unique<CRecorded<CLevel_27_MG14>>(), L"Back_27_MG14.xml");
  }

  // The bones' frames until none is busy (at most four seconds).
  static void SettleBones(CLevel_27_MG17& bones) {
    auto busy = [&] {
      for (int i = 0; i < CLevel_27_MG17::kBones; ++i) {
        if (bones.Bone(i).IsBusy()) return true;
      }
      return false;
    };
    for (int f = 0; f < 240 && busy(); ++f) Frame(bones);
  }
  static bool AtPlace(const CLevel_27_MG17& bones, int i, int place) {
    const qvrmath::Vec3<float> p = bones.Bone(i).Position(), h = bones.Bone(place).mHomePosition;
    return p.x == h.x && p.y == h.y && p.z == h.z;
  }
  // Bone a and bone b chosen, and their swap let finish.
  static void SwapBones(CLevel_27_MG17& bones, int a, int b) {
    ClickAt(bones, bones.Bone(a).Position());
    ClickAt(bones, bones.Bone(b).Position());
    SettleBones(bones);
  }
  // Every bone brought home by swaps: each bone not home changes places with the bone
  // lying on its home.
  static void SolveBones(CLevel_27_MG17& bones) {
    for (int i = 0; i < CLevel_27_MG17::kBones; ++i) {
      if (AtPlace(bones, i, i)) continue;
      for (int j = 0; j < CLevel_27_MG17::kBones; ++j) {
        if (j != i && AtPlace(bones, j, i)) {
          SwapBones(bones, i, j);
          break;
        }
      }
    }
  }

  // A plate dragged from where it lies by dx and let go; its snap let finish.
  static void DragPlate(CLevel_27_MG14& plates, int i, float dx) {
    qvrmath::Vec3<float> at = plates.Plate(i).mModel->GetPosition3D();
    PointAt(at);
    Down(plates);
    for (int k = 1; k <= 8; ++k) {
      PointAt({at.x + dx * k / 8.0f, at.y, at.z});
      Frame(plates);
    }
    Up(plates);
    Frames(plates, 16);
  }
  static void SolvePlates(CLevel_27_MG14& plates) {
    for (int i = 0; i < CLevel_27_MG14::kPlates; ++i) DragPlate(plates, i, plates.Plate(i).mTargetX - plates.Plate(i).X());
  }

  std::unique_ptr<CRecorded<CLevel_29_MG18>> StartTaps() {
    return StartScene(std::make_unique<CRecorded<CLevel_29_MG18>>(), L"Back_29_MG18.xml");
  }
  // Tap t (0..4) clicked and its pour (1 s) let finish.
  static void OpenTap(CLevel_29_MG18& taps, int t) {
    ClickAt(taps, PickAt(taps.Tap(t).mPick));
    for (int f = 0; f < 90 && (taps.IsFlowing() || taps.IsResetting()); ++f) Frame(taps);
  }
  // The shortest way to the marks: taps 2, 2, 2, 4, 4, 3 and 5.
  static constexpr int kTapsSolution[] = {1, 1, 1, 3, 3, 2, 4};
  static void SolveTaps(CLevel_29_MG18& taps) {
    for (int t : kTapsSolution) OpenTap(taps, t);
    Frame(taps);
  }

  std::unique_ptr<CRecorded<CRegion_40_1>> StartSymbols() {
    return StartScene(std::make_unique<CRecorded<CRegion_40_1>>(), L"Back_40_reg_1.xml");
  }
  // Symbol buttons pressed (indices 0..4), one click each.
  static void PressSymbols(CRegion_40_1& lock, std::initializer_list<int> symbols) {
    for (int b : symbols) ClickAt(lock, PickAt(lock.Symbols().mPicks[b]));
  }
  static constexpr std::initializer_list<int> kSymbolCode = {0, 3, 4, 1, 2};

  // The dial lock opened: the left dial turned to 3 and the right one to 6 (from 0).
  static void OpenDials(CLevel_16& dials) {
    for (int i = 0; i < CLevel_16::kLeftOpen; ++i) ClickAt(dials, PickAt(dials.LeftDial().mPick));
    for (int i = 0; i < CLevel_16::kRightOpen; ++i) ClickAt(dials, PickAt(dials.RightDial().mPick));
  }

  // Presses the buttons of the given indices, one click each.
  static void PressButtons(CRegion_9_1& panel, std::initializer_list<int> buttons) {
    for (int b : buttons) ClickAt(panel, PickAt(panel.Button(b).mPick));
  }

  // A point at distance r from the clock's centre in the hand's own angle (0 up,
  // anticlockwise positive).
  static qvrmath::Vec3<float> OnDial(const qvrmath::Vec3<float>& centre, float angle, float r) {
    return {centre.x - r * std::sin(angle), centre.y, centre.z + r * std::cos(angle)};
  }
  // Drags the hand from where it points to the own angle `to`, in small steps, lets go and
  // lets the snap end.
  static void DragHand(CLevel_1_1& clock, CLevel_1_1::CClockArrow& hand, float from, float to, float r) {
    const qvrmath::Vec3<float> c = hand.GetModel()->GetPosition3D();
    PointAt(OnDial(c, from, r));
    Down(clock);
    for (int i = 1; i <= 12; ++i) {
      PointAt(OnDial(c, from + (to - from) * i / 12.0f, r));
      Frame(clock);
    }
    Up(clock);
    Frames(clock, 25);
  }
};

}  // namespace hall3test
