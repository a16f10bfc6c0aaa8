/*
 * Runs a path puzzle on 24 chips: the first chip pressed must be of kind 0, each further one must
 * adjoin the last and have the next kind in the cycle, and the game is won when all are pressed.
 * UpdateGame hands the cursor's point to UpdateChip for each chip; a correct click goes to Press,
 * a wrong one to ResetBoard. mCurrent holds the end of the path and mCount its length. StartScene
 * binds the objects and has to run before play, and RenderElement draws from the alphas that the
 * update left.
 */
#include "Levels/Level_50_MG.h"

#include <algorithm>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B50_MG";
constexpr wchar_t kAnchor[] = L"A_PuhLetaet_01";
constexpr wchar_t kComplete[] = L"a_Back_50_MG_complete";
constexpr float kFade = 2.0f;  // a chip's pictures fade in or out in half a second

// Per chip (1..24, row by row): its kind, then its neighbours above, left, right and below
// by chip number, 0 for none.
constexpr int kBoard[CLevel_50_MG::kChips][5] = {
    {2, 0, 0, 2, 6},     {3, 0, 1, 3, 7},     {2, 0, 2, 4, 8},     {1, 0, 3, 5, 9},     {0, 0, 4, 0, 10},
    {1, 1, 0, 7, 11},    {0, 2, 6, 8, 12},    {3, 3, 7, 9, 0},     {2, 4, 8, 10, 13},   {3, 5, 9, 0, 14},
    {2, 6, 0, 12, 15},   {3, 7, 11, 0, 16},   {1, 9, 0, 14, 18},   {0, 10, 13, 0, 19},  {1, 11, 0, 16, 20},
    {0, 12, 15, 17, 21}, {1, 0, 16, 18, 22},  {2, 13, 17, 19, 23}, {3, 14, 18, 0, 24},  {0, 15, 0, 21, 0},
    {3, 16, 20, 22, 0},  {2, 17, 21, 23, 0},  {1, 18, 22, 24, 0},  {0, 19, 23, 0, 0},
};

// The markers' objects in direction order (above, left, right, below) and the way each bobs.
constexpr const wchar_t* kMarkerNames[4] = {L"S_Strelka_04", L"S_Strelka_02", L"S_Strelka_01", L"S_Strelka_03"};
const qvrmath::Vec3<float> kMarkerAxes[4] = {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}};
const qvrmath::Vec3<float> kArrowAxes[4] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};

using Vec = qvrmath::Vec3<float>;
Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Scaled(const Vec& a, float k) { return {a.x * k, a.y * k, a.z * k}; }

void SetPlace(CLevel_50_MG::SPointer& p) {
  if (p.mObject) p.mObject->SetPosition3D(p.mRest);
}

}  // namespace

int CLevel_50_MG::KindOf(int chip) { return kBoard[chip][0]; }

// Turns the table's chip number into an index, so that 0 for no neighbour becomes -1. For chip 0
// and direction 3 the entry 6 gives index 5.
int CLevel_50_MG::NeighbourOf(int chip, int direction) { return kBoard[chip][1 + direction] - 1; }

CLevel_50_MG::CLevel_50_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The chips, arrows and markers point into the scene's table and own nothing.
CLevel_50_MG::~CLevel_50_MG() = default;

// Wraps the kind, also for negative values, so callers can pass t + 1 or t + 2 as they are; with
// four kinds, 5 means arrow 1.
void CLevel_50_MG::SetArrow(int kind, int on) { mArrows[(kind % kKinds + kKinds) % kKinds].mOn = on; }

// Empties the path and lights the arrow of kind 0, the only kind that can start one. With
// clearAlphas off the pictures keep their alpha, and UpdateChip then fades them out instead of
// having them vanish.
void CLevel_50_MG::ResetBoard(bool clearAlphas) {
  mCurrent = -1;
  mCount = 0;
  for (SNode& node : mNodes) {
    node.mPressed = 0;
    node.mPrevious = -1;
    if (!clearAlphas) continue;
    for (qvrgame::CStaticObject3D* picture : {node.mPressedPicture, node.mGlow}) {
      if (picture) picture->SetAlpha(0.0f);
    }
  }
  for (SPointer& arrow : mArrows) {
    arrow.mOn = 0;
    if (clearAlphas) arrow.mAlpha = 0.0f;
  }
  mArrows[0].mOn = 1;
  for (SPointer& marker : mMarkers) marker.mOn = 0;
}

void CLevel_50_MG::StartScene() {
  mActive = 0;
  mCount = 0;
  mCurrent = -1;
  mArrowBob = mMarkerBob = -1.0f;  // each swing from its start
  for (int i = 0; i < kChips; ++i) {
    SNode& node = mNodes[i];
    node = SNode{};
    const std::wstring push = concrete::NumberedName(L"S_Push_", i + 1);
    const std::wstring sel = concrete::NumberedName(L"S_Sel_", i + 1);
    node.mPressedPicture = GetStaticObject(push);
    node.mGlow = GetStaticObject(sel);
    node.mPickZone = GetTriangleObject(concrete::NumberedName(L"T_Knopka_", i + 1));
    node.mKind = KindOf(i);
    for (int d = 0; d < 4; ++d) node.mNeighbours[d] = NeighbourOf(i, d);
    // Drawn by the scene at its anchor.
    SetObjectVisible(push, 0);
    SetObjectVisible(sel, 0);
  }
  for (int k = 0; k < kKinds; ++k) {
    SPointer& arrow = mArrows[k];
    arrow = SPointer{};
    const std::wstring name = concrete::NumberedName(L"S_StrelkaUp_", k + 1);
    arrow.mObject = GetStaticObject(name);
    if (arrow.mObject) arrow.mRest = arrow.mObject->GetPosition3D();
    SetObjectVisible(name, 0);
  }
  const qvrgame::CTriangleObject3D* first = mNodes[0].mPickZone;
  for (int d = 0; d < 4; ++d) {
    SPointer& marker = mMarkers[d];
    marker = SPointer{};
    marker.mOn = 1;
    marker.mObject = GetStaticObject(kMarkerNames[d]);
    if (marker.mObject) {
      marker.mRest = marker.mObject->GetPosition3D();
      // The scene's marker places are taken as lying around the first chip; the offset from it
      // lets Press set the marker beside another chip.
      if (first) marker.mOffset = Sub(marker.mRest, first->GetPosition3D());
    }
    SetObjectVisible(kMarkerNames[d], 0);
  }
  // Needs the pictures bound above, as it sets their alpha, and turns the markers off again until
  // a chip is pressed.
  ResetBoard(true);
  for (SPointer& p : mArrows) SetPlace(p);
  for (SPointer& p : mMarkers) SetPlace(p);
  SetObjectCustomRender(kAnchor, 1);
  // The flag brings back only the active state; the board itself starts empty.
  if (concrete::ProgressFlag(L"B50MG_ActiveNow") == 1) mActive = 1;
}

int CLevel_50_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    mActive = 0;
  } else if (text::EqualsNoCase(name, L"a_start_B50MG")) {
    mActive = 1;
  }
  return 1;
}

void CLevel_50_MG::Press(int i) {
  SNode& node = mNodes[i];
  const qvrmath::Vec3<float> at = node.mPickZone ? node.mPickZone->GetPosition3D() : qvrmath::Vec3<float>{};
  for (int d = 0; d < 4; ++d) {
    SPointer& marker = mMarkers[d];
    marker.mRest = Add(at, marker.mOffset);
    marker.mBob = 0.0f;
    SetPlace(marker);
    const int n = node.mNeighbours[d];
    // Shown for an unpressed neighbour whatever its kind, so a marker tells where a chip lies, not
    // that pressing it is correct.
    marker.mOn = n >= 0 && !mNodes[n].mPressed ? 1 : 0;
  }
  concrete::PlaySceneSound(*this, L"50_Nazhimaem_na_fishku");
  node.mPressed = 1;
  node.mPrevious = mCurrent;
  ++mCount;
  mCurrent = i;
}

void CLevel_50_MG::UpdateChip(int i, float dt, qvrgame::CMouseCursor* cursor, const qvrmath::Vec3<float>* point) {
  SNode& node = mNodes[i];
  // A null point ends the condition early, which keeps the cursor from being used when there is
  // none. Once a path exists, chips that do not adjoin it can be clicked too, and cost the whole
  // path.
  if (point && concrete::PickHit(node.mPickZone, *point) && !node.mPressed &&
      (mCurrent >= 0 || node.mKind == 0)) {
    cursor->SetCursor(L"cur_click", 0);
    if (concrete::LeftButton(*this, 4)) {
      if (mCurrent < 0) {
        SetArrow(0, 0);
        SetArrow(1, 1);
        Press(i);
      } else {
        const int t = mNodes[mCurrent].mKind;
        // The lit arrow stands for the kind due now, t + 1, so it goes off and the one after it
        // comes on. From a chip of kind 3 that is arrow 0 off and arrow 1 on; after a wrong click
        // ResetBoard undoes this.
        SetArrow(t + 1, 0);
        SetArrow(t + 2, 1);
        // mCurrent is 0 or more here, so the -1 entries for missing neighbours cannot match.
        const bool next = std::find(std::begin(node.mNeighbours), std::end(node.mNeighbours), mCurrent) !=
                          std::end(node.mNeighbours);
        if (next && node.mKind == (t + 1) % kKinds) {
          Press(i);
        } else {
          concrete::PlaySceneSound(*this, L"50_Fishki_sbrasyvayutsya");
          ResetBoard(false);
        }
      }
    }
  }
  if (!node.mPressedPicture || !node.mGlow) return;
  // Both pictures take their alpha from the pressed one. With dt 0.1 it moves by 0.2 a frame.
  const float a = node.mPressedPicture->GetAlpha(), r = kFade * dt;
  float alpha = a;
  if (node.mPressed && a < 1.0f) alpha = std::min(1.0f, a + r);
  if (!node.mPressed && a > 0.0f) alpha = std::max(0.0f, a - r);
  node.mPressedPicture->SetAlpha(alpha);
  node.mGlow->SetAlpha(alpha);
}

void CLevel_50_MG::Bob(SPointer* group, float& shared, float dt, const qvrmath::Vec3<float>* axes) {
  for (int k = 0; k < 4; ++k) {
    SPointer& p = group[k];
    p.mAlpha = p.mOn ? 1.0f : 0.0f;
    // Advanced once for each of the four members, so a swing from -1 to 1 takes 2 / 4, half a
    // second. Adding it up in mBob moves a member against its axis first, while the value is
    // negative, and then back.
    shared += dt;
    if (shared > 1.0f) {
      shared = -1.0f;
      // A new swing: every member of the group starts again from its rest place.
      for (int j = 0; j < 4; ++j) group[j].mBob = 0.0f;
    }
    p.mBob += shared;
    if (p.mObject) p.mObject->SetPosition3D(Add(p.mRest, Scaled(axes[k], p.mBob)));
  }
}

void CLevel_50_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) {
    qvrmath::Vec3<float> point{};
    if (cursor) point = cursor->GetPosition3D(1);
    for (int i = 0; i < kChips; ++i) UpdateChip(i, dt, cursor, cursor ? &point : nullptr);
    Bob(mArrows, mArrowBob, dt, kArrowAxes);
    Bob(mMarkers, mMarkerBob, dt, kMarkerAxes);
    if (mCount >= kChips) {
      // Inactive before the completion action runs, so the win is reported once.
      mActive = 0;
      concrete::RecordFinishedMiniGame(kGameId);
      RunAction(kComplete, 0, 0, -1);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_50_MG::RenderElement(int index) {
  if (mActive && concrete::IsEntry(*this, index, kAnchor)) {
    // A picture faded out is not drawn at all.
    for (const SNode& node : mNodes) {
      if (node.mPressedPicture && node.mPressedPicture->GetAlpha() > 0.0f) node.mPressedPicture->Render();
      if (node.mGlow && node.mGlow->GetAlpha() > 0.0f) node.mGlow->Render();
    }
    for (const SPointer* group : {mArrows, mMarkers}) {
      for (int k = 0; k < 4; ++k) {
        if (!group[k].mObject || group[k].mAlpha <= 0.0f) continue;
        group[k].mObject->SetAlpha(group[k].mAlpha);
        group[k].mObject->Render();
      }
    }
  }
  // The anchor's own entry comes last and so is drawn over the chips and pointers.
  CBaseLevel::RenderElement(index);
}
