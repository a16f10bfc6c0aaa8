#pragma once
// The seventh hall's games on their sample scenes (ConcreteFixture): the left button's
// edges as frames of their own, and flicks (a press on a piece, the cursor moved off, the
// release) played with them; the yard raked and the pile's chips collected by hand.
#include "concrete/ConcreteFixture.h"

#include <cstdlib>

#include "Levels/Level_36_Hog.h"
#include "Levels/Level_38_MG.h"
#include "hall7/PileQueries.h"

namespace hall7test {

using concretetest::CRecorded;
using concretetest::kDt;
using Vec = qvrmath::Vec3<float>;
using pilequery::FreePointOf;
using pilequery::TopObjectAt;

class Hall7Fixture : public concretetest::ConcreteFixture {
 public:
  void SetUp() override {
    ConcreteFixture::SetUp();
    std::srand(7);  // the neighbours' shares and the push sounds draw from rand()
  }
  static void Down(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
    Frame(scene);
  }
  static void Up(CBaseBack& scene) {
    gInputSystem->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
    Frame(scene);
  }
  // A press at `at`, the cursor moved by `by` in one frame, the release.
  static void Flick(CBaseBack& scene, const Vec& at, const Vec& by) {
    PointAt(at);
    Down(scene);
    PointAt({at.x + by.x, at.y + by.y, at.z + by.z});
    Frame(scene);
    Up(scene);
  }

  std::unique_ptr<CRecorded<CLevel_38_MG>> StartRake() {
    return StartScene(std::make_unique<CRecorded<CLevel_38_MG>>(), L"Back_38_MG.xml");
  }
  // The record of the top-most piece over a spot, -1 when every spot is free; `spot` is
  // the spot it covers.
  static int CoveringPiece(const CLevel_38_MG& rake, Vec* spot = nullptr) {
    for (int k = CLevel_38_MG::kPieces - 1; k >= 0; --k) {
      const SRakePiece& p = rake.Piece(k);
      if (!p.mPick) continue;
      for (const Vec& s : rake.Spots()) {
        float depth = 0.0f;
        if (!p.mPick->PickOrthoPointY(s, depth)) continue;
        if (spot) *spot = s;
        return k;
      }
    }
    return -1;
  }
  // The yard raked by hand: the top-most piece at a covered spot flicked off it across the
  // line of the spots (up when the piece lies above the spot, down otherwise), its slide let
  // run, until the scene reports the spots free once more; false when `most` flicks did not.
  static bool Rake(CRecorded<CLevel_38_MG>& rake, int most = 300) {
    const int before = rake.Runs(L"a_b38_can_find");
    for (int n = 0; n < most && rake.Runs(L"a_b38_can_find") == before; ++n) {
      Vec spot;
      const int k = CoveringPiece(rake, &spot);
      if (k < 0) {
        Frame(rake);
        continue;
      }
      const float z = rake.Piece(k).mPick->GetPosition3D().z;
      Flick(rake, spot, {0.0f, 0.0f, z >= spot.z ? 10.0f : -10.0f});
      Frames(rake, 60);
    }
    return rake.Runs(L"a_b38_can_find") == before + 1;
  }

  using Pile = CRecorded<CLevel_36_Hog>;
  std::unique_ptr<Pile> StartPile() { return StartScene(std::make_unique<Pile>(), L"Back_36_Hog.xml"); }
  static void Click(CBaseBack& scene, const Vec& at) {
    PointAt(at);
    Down(scene);
    Up(scene);
  }
  // Chip k's pick zone uncovered by hand: while no point of it lies free, the top object
  // over its middle is flicked away from it and let slide. True with `at` a free point.
  static bool Uncover(CLevel_36_Hog& pile, int k, Vec* at, int most = 200) {
    for (int n = 0; n < most; ++n) {
      if (FreePointOf(pile, k, at)) return true;
      const Vec away = pilequery::AwayFromChip(pile, k, n);
      Flick(pile, pile.Chip(k).mPick->GetPosition3D(), {away.x * 12.0f, 0.0f, away.z * 12.0f});
      Frames(pile, 60);
    }
    return false;
  }
  // Every waiting chip uncovered and clicked, in order; true when all 12 were.
  static bool CollectAll(CLevel_36_Hog& pile) {
    for (int k = 0; k < CLevel_36_Hog::kChips; ++k) {
      Vec at;
      if (pile.Chip(k).mState != CLevel_36_Hog::kWaiting) continue;
      if (!pile.Chip(k).mPick || !Uncover(pile, k, &at)) return false;
      Click(pile, at);
      if (pile.Chip(k).mState == CLevel_36_Hog::kWaiting) return false;
    }
    return true;
  }
};

}  // namespace hall7test
