/*
 * Runs a sliding puzzle on a graph of places. StartScene binds the chips, builds the graph and
 * scrambles the board, and "b10_mg_start" then lets UpdateBoard take clicks. ClickChip books a
 * chip onto the free place at once, while UpdateBoard moves its model there over the next frames.
 * When no chip slides and each stands in its column, UpdateGame records the game and runs the
 * completion action once. Throughout, a place's mFree must agree with the chips' mPlace.
 */
#include "Levels/Level_10_MG.h"

#include <cmath>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B10_MG";
constexpr wchar_t kAnchor[] = L"WS_Back";
// The colours in chip order; chip k is colour k mod 4 and belongs in that column.
const wchar_t* const kColours[4] = {L"S_red_", L"S_Blue_", L"S_Green_", L"S_Yelow_"};
// Each joint is listed once; StartScene enters it at both of its ends. The last one ties the extra
// place 16 to place 7.
constexpr int kEdges[][2] = {{0, 1},   {0, 4},   {1, 2},   {1, 5},   {2, 3},   {2, 6},   {3, 7},
                             {4, 5},   {4, 8},   {5, 6},   {5, 9},   {6, 7},   {6, 10},  {7, 11},
                             {8, 9},   {8, 12},  {9, 10},  {9, 13},  {10, 11}, {10, 14}, {11, 15},
                             {12, 13}, {13, 14}, {14, 15}, {7, 16}};
// The start arrangement: these chips exchange places, in this order.
constexpr int kScramble[][2] = {{2, 15}, {5, 13}, {3, 6}, {6, 11}, {10, 12}, {0, 1}, {9, 8}, {4, 14}};

float Distance(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

CLevel_10_MG::CLevel_10_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The base releases the scene; the chips point into its table and own nothing.
CLevel_10_MG::~CLevel_10_MG() = default;

qvrmath::Vec3<float> CLevel_10_MG::PlacePosition(int n) {
  if (n == kExtraPlace) return {311.0f, 0.0f, 58.0f};
  // Place 6 is column 2 of row 1: x = -177 + 240 = 63 and z = 176 - 120 = 56.
  return {-177.0f + 120.0f * static_cast<float>(n % 4), 0.0f, 176.0f - 120.0f * static_cast<float>(n / 4)};
}

int CLevel_10_MG::ChipOnPlace(int n) const {
  for (const SChip& chip : mChips) {
    if (chip.mPlace == n) return chip.mIndex;
  }
  return -1;
}

bool CLevel_10_MG::AnyChipSlides() const {
  for (const SChip& chip : mChips) {
    if (chip.mSliding) return true;
  }
  return false;
}

void CLevel_10_MG::MoveChip(SChip& chip, const qvrmath::Vec3<float>& to) {
  if (chip.mModel) chip.mModel->SetPosition3D(to);
  if (chip.mPickMesh) chip.mPickMesh->SetPosition3D(to);
}

void CLevel_10_MG::StartScene() {
  SetObjectCustomRender(kAnchor, 1);
  mPlaces.assign(kPlaces, SPlace{});
  mEdges.clear();
  mChips.assign(kChips, SChip{});
  mState = kWaiting;
  mReported = 0;
  for (int k = 0; k < kChips; ++k) {
    SChip& chip = mChips[k];
    const std::wstring name = concrete::NumberedName(kColours[k % 4], k / 4 + 1);
    chip.mModel = GetStaticObject(name);
    chip.mPickMesh = GetTriangleObject(L"T_" + name.substr(2));
    // The scene draws the chips itself, at its anchor.
    SetObjectVisible(name, 0);
    // Read before the scramble below moves the models: "a_skip" puts the chips back here.
    if (chip.mModel) chip.mHome = chip.mModel->GetPosition3D();
    chip.mPlace = k;
    chip.mIndex = k;
    mPlaces[k].mFree = 0;
  }
  for (const auto& e : kEdges) {
    // Entry i of mEdges and entry i of mNeighbours describe the same joint, so both lists must
    // grow together. Place 7 gets the neighbours 3, 6, 11 and 16.
    const int index = static_cast<int>(mEdges.size());
    mEdges.push_back({e[0], e[1], PlacePosition(e[0]), PlacePosition(e[1])});
    mPlaces[e[0]].mEdges.push_back(index);
    mPlaces[e[0]].mNeighbours.push_back(e[1]);
    mPlaces[e[1]].mEdges.push_back(index);
    mPlaces[e[1]].mNeighbours.push_back(e[0]);
  }
  for (const auto& pair : kScramble) {
    SChip& a = mChips[pair[0]];
    SChip& b = mChips[pair[1]];
    // The pairs name chips, not places, so their order matters: {3, 6} and then {6, 11} leave chip
    // 3 on place 6, chip 6 on 11 and chip 11 on 3. Exchanges keep the same places occupied, so
    // mFree needs no change and place 16 stays free.
    std::swap(a.mPlace, b.mPlace);
    // The places are already exchanged here, so b.mPlace is the place a came from.
    const qvrmath::Vec3<float> pa = a.mModel ? a.mModel->GetPosition3D() : PlacePosition(b.mPlace);
    const qvrmath::Vec3<float> pb = b.mModel ? b.mModel->GetPosition3D() : PlacePosition(a.mPlace);
    MoveChip(a, pb);
    MoveChip(b, pa);
  }
  mLocked = 0;
}

int CLevel_10_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"b10_mg_start")) {
    mState = kPlaying;
    mReported = 0;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The chips show the solution; the places stay as they were, and no input is taken.
    concrete::RecordFinishedMiniGame(kGameId);
    for (SChip& chip : mChips) MoveChip(chip, chip.mHome);
    // A locked board isn't updated, so it can't become solved and the skip runs no completion
    // action from here. Only "a_back_start" unlocks it.
    mLocked = 1;
  }
  return 1;
}

void CLevel_10_MG::ClickChip(SChip& chip) {
  SPlace& from = mPlaces[chip.mPlace];
  for (size_t i = 0; i < from.mNeighbours.size(); ++i) {
    const int to = from.mNeighbours[i];
    if (!mPlaces[to].mFree) continue;
    const SEdge& edge = mEdges[from.mEdges[i]];
    const qvrmath::Vec3<float> at = chip.mModel ? chip.mModel->GetPosition3D() : PlacePosition(chip.mPlace);
    // An edge is stored in one direction but used in both. The end nearer the chip becomes the
    // start: from place 7 to 16 the slide runs A to B, and on the way back B to A.
    const bool aNearer = Distance(at, edge.mPointA) <= Distance(at, edge.mPointB);
    concrete::PlaySceneSound(*this, L"10_Klikaem_po_fishke");
    chip.mSliding = 1;
    chip.mProgress = 0.0f;
    chip.mStart = aNearer ? edge.mPointA : edge.mPointB;
    chip.mEnd = aNearer ? edge.mPointB : edge.mPointA;
    // The places change hands at the click, not on arrival, so no second chip can head for the
    // same place, and the place left behind can be filled while this chip still slides.
    mPlaces[to].mFree = 0;
    from.mFree = 1;
    chip.mPlace = to;
    return;
  }
}

bool CLevel_10_MG::IsSolved() const {
  // A sliding chip already counts on its target place, so without this test the puzzle would end
  // before the last chip arrives.
  if (AnyChipSlides()) return false;
  for (const SChip& chip : mChips) {
    // Any chip of the colour will do: chip 4 may stand on place 0, 4, 8, 12 or 16.
    if (chip.mPlace % 4 != chip.mIndex % 4) return false;
  }
  return true;
}

void CLevel_10_MG::UpdateBoard(float dt, qvrgame::CMouseCursor* cursor) {
  // Without a cursor the slides under way wait too.
  if (mState != kPlaying || !cursor) return;
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  const bool pressed = concrete::LeftButton(*this, 1);
  for (SChip& chip : mChips) {
    if (!chip.mSliding && concrete::PickHit(chip.mPickMesh, point)) {
      cursor->SetCursor(2, 0);
      chip.mGlow = 0.5f;
      if (pressed) ClickChip(chip);
    }
    // The glow is set again on each hovered frame and fades from 0.5 to 0 in 1/6 s once the cursor
    // has left.
    chip.mGlow = std::fmax(0.0f, chip.mGlow - 3.0f * dt);
    if (chip.mSliding) {
      // The cap makes the last step land exactly on mEnd. A click's slide takes its first step in
      // the same frame: with dt 0.02 to 0.12.
      chip.mProgress = std::fmin(1.0f, chip.mProgress + kSlideSpeed * dt);
      if (chip.mProgress >= 1.0f) chip.mSliding = 0;
      MoveChip(chip, concrete::Between(chip.mStart, chip.mEnd, chip.mProgress));
    }
  }
  if (IsSolved()) mState = kSolved;
}

void CLevel_10_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mLocked) UpdateBoard(dt, cursor);
  if (mState == kSolved && !mReported) {
    mReported = 1;
    concrete::RecordFinishedMiniGame(kGameId);
    concrete::PlaySceneSound(*this, L"10_Vse_vystavleno_pravilno_1");
    RunAction(L"a_Back_10_MG_complete", 0, 0, -1);
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_10_MG::RenderElement(int index) {
  // The anchor is drawn first, so that the chips come on top of it.
  CBaseLevel::RenderElement(index);
  if (!concrete::IsEntry(*this, index, kAnchor)) return;
  for (SChip& chip : mChips) {
    if (!chip.mModel) continue;
    chip.mModel->Render();
    chip.mModel->RenderAsOverlay(chip.mGlow);
  }
}
