/*
 * Runs a mosaic whose pieces go from heaps onto cells. BindObjects looks up the objects and sets
 * the starting board; then UpdateGame hands each frame to PlayMosaic while mActive is set, and
 * RenderElement draws the board with the plate while mShow is set. mHeld, the colour in hand or
 * -1, and mFlyT, above zero during a flight back, decide which step a frame takes. During play a
 * heap loses a piece only when one is laid, so putting a held piece back needs no count.
 */
#include "Levels/Level_30_MG20.h"

#include <cmath>

#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBackObjectGetters.h"
#include "Levels/ConcreteScene.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Text/WideText.h"

namespace {

using Vec = qvrmath::Vec3<float>;

constexpr wchar_t kGameId[] = L"B30_MG20";
constexpr wchar_t kAnchor[] = L"S_PodlojkaB";
constexpr wchar_t kComplete[] = L"a_Back_30_MG20_complete";
// The colour words, by colour id.
constexpr const wchar_t* kColourWords[CLevel_30_MG20::kColours] = {L"Red", L"Orange", L"Yellow", L"Blue", L"Violet"};
// The order in which a cell's colour models are entered.
constexpr int kModelOrder[] = {CLevel_30_MG20::kRed, CLevel_30_MG20::kOrange, CLevel_30_MG20::kYellow,
                               CLevel_30_MG20::kViolet, CLevel_30_MG20::kBlue};
// Indexed by colour id. Each count equals the size of the group that needs the colour, such as 17
// red for Telo_1_ and 3 orange for Puzo_1_. Winning takes empty heaps and correct cells at once,
// so this table and kGroups must change together.
constexpr int kHeapCounts[CLevel_30_MG20::kColours] = {17, 3, 18, 8, 11};

// The cell groups: their cells in order, the name prefix and the colour they need.
struct SGroup {
  int count;
  const wchar_t* prefix;  // "S_" + prefix for the models, "T_" + prefix for the pick meshes
  int colour;
};
// The counts add up to 57, the size of mCells. BindObjects fills the cells with one running index,
// so a larger sum would write past the array.
constexpr SGroup kGroups[] = {
    {11, L"Ogon_1_", CLevel_30_MG20::kViolet}, {8, L"Ogon_2_", CLevel_30_MG20::kBlue},
    {17, L"Telo_1_", CLevel_30_MG20::kRed},    {18, L"Telo_2_", CLevel_30_MG20::kYellow},
    {3, L"Puzo_1_", CLevel_30_MG20::kOrange},
};

const Vec kOnCursor{50.0f, 0.0f, -50.0f};

Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

bool Hits(qvrgame::CTriangleObject3D* pick, const Vec& point) {
  return concrete::PickHit(pick, point);
}

}  // namespace

// Cells.

void CLevel_30_MG20::SCell::Reset() {
  mPlaced = -1;
  mExpected = -1;
  mPick = nullptr;
  mModels.clear();
}

void CLevel_30_MG20::SCell::AddModel(int colour, qvrgame::CStaticObject3D* model) { mModels[colour] = model; }

bool CLevel_30_MG20::SCell::IsHit(const Vec& point) const { return Hits(mPick, point); }

void CLevel_30_MG20::SCell::Render() const {
  if (mPlaced == -1) return;
  const auto found = mModels.find(mPlaced);
  if (found != mModels.end() && found->second) found->second->Render();
}

// Heaps.

void CLevel_30_MG20::SHeap::Reset() {
  mAmount = 4.0f;
  mStep = 1.0f;
  mColour = -1;
  for (auto*& model : mStageModels) model = nullptr;
  mPick = nullptr;
}

// Spreads the full amount of 4 over the pieces: 17 pieces give a step of about 0.235, 3 pieces
// give 1.333. It must follow Reset, which puts the step back to 1.
void CLevel_30_MG20::SHeap::SetCount(int n) {
  mCount = n;
  mStep = n > 0 ? 4.0f / static_cast<float>(n) : 4.0f;
}

// Removes one piece and tells whether any remain. A heap of 3 goes from 4 to 2.667 to 1.333, then
// is emptied and returns false. Either value reaching zero clears both, so a rounding remainder in
// mAmount cannot keep an empty heap clickable.
bool CLevel_30_MG20::SHeap::TakeOne() {
  mAmount -= mStep;
  mCount -= 1;
  if (mAmount > 0.0f && mCount > 0) return true;
  mAmount = 0.0f;
  mCount = 0;
  return false;
}

void CLevel_30_MG20::SHeap::AddOne() {
  mCount += 1;
  mAmount = std::min(mAmount + mStep, 4.0f);
}

int CLevel_30_MG20::SHeap::Click(CBaseBack& scene, qvrgame::CMouseCursor* cursor) const {
  if (!mPick || !cursor || mAmount <= 0.0f) return -1;
  return Hits(mPick, cursor->GetPosition3D(1)) && concrete::LeftButton(scene, 1) ? mColour : -1;
}

// Rounds the amount to the nearest number of stages: 3.765 shows four, 3.294 shows three. Anything
// between 0 and 1 still shows one stage, so a last piece at 0.235 stays visible.
void CLevel_30_MG20::SHeap::Render() const {
  int n = static_cast<int>(std::floor(mAmount + 0.5f));
  if (mAmount > 0.0f && mAmount < 1.0f) n = 1;
  for (int i = 0; i < n && i < kStages; ++i) {
    if (mStageModels[i]) mStageModels[i]->Render();
  }
}

// The level.

CLevel_30_MG20::CLevel_30_MG20(qvrgame::CGameCore* core) : CBaseLevel(core) {
  for (SHeap& heap : mHeaps) heap.Reset();
}

// Every pointer of the cells, heaps and button points into the scene's table.
CLevel_30_MG20::~CLevel_30_MG20() = default;

qvrgame::CStaticObject3D* CLevel_30_MG20::CursorModel(int c) const {
  const auto found = mCursorModels.find(c);
  return found == mCursorModels.end() ? nullptr : found->second;
}

// Also resets the board: cells are emptied, heaps refilled and effects stopped. The restart button
// relies on this, so new state in a cell or heap has to be reset here too.
void CLevel_30_MG20::BindObjects() {
  // The scene draws every piece over the plate; their own entries stay hidden.
  const auto own = [&](const std::wstring& name) {
    SetObjectVisible(name, 0);
    return GetStaticObject(name);
  };
  for (int c = 0; c < kColours; ++c) {
    SHeap& heap = mHeaps[c];
    heap.Reset();
    const std::wstring word = kColourWords[c];
    // Stage 0 is the object numbered 4 and stage 3 the one numbered 1, so a shrinking heap loses
    // 01 first and keeps 04 to the last.
    for (int s = 0; s < kStages; ++s) heap.mStageModels[s] = own(concrete::NumberedName((L"S_Kucha_" + word + L"_").c_str(), kStages - s));
    heap.mPick = GetTriangleObject(L"T_" + word + L"_OnCursor");
    heap.mColour = c;
    const std::wstring effect = L"A_EffectZmiy" + word;
    mEffects[c] = GetObjectAs<ParticleEngine::CParticleEffect>(effect);
    if (!mEffects[c]) LOG_ERROR(L"Effect %s is not a particle effect or is not found in %s", effect.c_str(), SceneName().c_str());
    // No colour is laid yet: its effect waits for the last piece.
    if (mEffects[c]) mEffects[c]->Stop(1);
    mCursorModels[c] = own(L"S_" + word + L"_OnCursor");
    heap.SetCount(kHeapCounts[c]);
  }
  // The index runs on across the groups: violet cells take 0 to 10, blue 11 to 18, red 19 to 35,
  // yellow 36 to 53 and orange 54 to 56.
  int i = 0;
  for (const SGroup& group : kGroups) {
    for (int n = 1; n <= group.count; ++n, ++i) {
      SCell& cell = mCells[i];
      cell.Reset();
      for (int c : kModelOrder) {
        // The belly's red piece is named without its colour word.
        const bool bare = c == kRed && std::wstring(group.prefix) == L"Puzo_1_";
        const std::wstring prefix = L"S_" + std::wstring(group.prefix) + (bare ? L"" : std::wstring(kColourWords[c]) + L"_");
        cell.AddModel(c, own(concrete::NumberedName(prefix.c_str(), n)));
      }
      cell.mPick = GetTriangleObject(concrete::NumberedName((L"T_" + std::wstring(group.prefix)).c_str(), n));
      cell.mExpected = group.colour;
    }
  }
}

bool CLevel_30_MG20::CheckWin() const {
  for (const SHeap& heap : mHeaps) {
    // This test also rejects a board not yet bound, where placed and expected are both -1 and each
    // cell counts as correct.
    if (heap.mAmount > 0.0f) return false;
  }
  for (const SCell& cell : mCells) {
    if (!cell.IsCorrect()) return false;
  }
  return true;
}

void CLevel_30_MG20::CheckColourDone(int colour) {
  for (const SCell& cell : mCells) {
    if (cell.mExpected == colour && !cell.IsCorrect()) return;
  }
  if (colour >= 0 && colour < kColours && mEffects[colour]) mEffects[colour]->Start(1);
}

// Needs a held colour, because mHeld indexes mHeaps; the callers make sure of it. The flight
// starts at 0.001 since zero means no flight. Without a cursor model, start and end are the same
// point and the flight only runs out its time.
void CLevel_30_MG20::StartFlyBack() {
  qvrgame::CStaticObject3D* model = CursorModel(mHeld);
  mFlyT = 0.001f;
  mFlyTo = mHeaps[mHeld].mPick ? mHeaps[mHeld].mPick->GetPosition3D() : Vec{};
  mFlyFrom = model ? model->GetPosition3D() : mFlyTo;
}

void CLevel_30_MG20::Complete() {
  mActive = 0;
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(kComplete, 0, 0, -1);
}

void CLevel_30_MG20::PlayMosaic(float dt, qvrgame::CMouseCursor* cursor) {
  // The flight comes before the pause test because a pause can itself start one, and the piece
  // must still get home. A frame of 0.05 s adds 0.15. The early return keeps clicks out until the
  // hand is empty.
  if (mFlyT > 0.0f) {
    mFlyT += kFlySpeed * dt;
    if (mFlyT >= 1.0f) {
      mFlyT = 0.0f;
      mHeld = -1;
    } else if (qvrgame::CStaticObject3D* model = mHeld != -1 ? CursorModel(mHeld) : nullptr) {
      const float t = mFlyT;
      const Vec d{mFlyTo.x - mFlyFrom.x, mFlyTo.y - mFlyFrom.y, mFlyTo.z - mFlyFrom.z};
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      Vec at{mFlyFrom.x + d.x * t, mFlyFrom.y + d.y * t, mFlyFrom.z + d.z * t};
      // The sine bends the straight path into an arc, flat at both ends and highest halfway: over
      // a distance of 100 the piece rises 20 along z at t = 0.5.
      at.z += std::sin(3.1415927f * t) * 0.2f * length;
      model->SetPosition3D(at);
    }
    return;
  }
  if (mPaused) return;
  CButton::ResetHover();
  mRestartButton.Update(dt, cursor);
  if (mRestartButton.IsPressed()) concrete::PlaySceneSound(*this, L"12_Utaplivaem_knopku");
  if (mRestartButton.IsClicked()) {
    concrete::PlaySceneSound(*this, L"12_Knopki_vozvraschayutsya");
    BindObjects();
    return;
  }
  if (!cursor) return;
  const Vec point = cursor->GetPosition3D(1);
  if (mHeld == -1) {
    for (const SHeap& heap : mHeaps) {
      const int colour = heap.Click(*this, cursor);
      if (colour == -1) continue;
      cursor->SetCursor(L"cur_vzat", 0);
      concrete::PlaySceneSound(*this, L"30_Berem_mozaiku");
      mHeld = colour;
      if (qvrgame::CStaticObject3D* model = CursorModel(mHeld)) model->SetPosition3D(Add(point, kOnCursor));
      break;
    }
    // Leaving here keeps the click that took a piece from also laying it in the same frame.
    return;
  }
  if (qvrgame::CStaticObject3D* model = CursorModel(mHeld)) model->SetPosition3D(Add(point, kOnCursor));
  const bool click = concrete::LeftButton(*this, 1);
  if (click) {
    for (SCell& cell : mCells) {
      if (!cell.IsHit(point)) continue;
      concrete::PlaySceneSound(*this, L"30_Vstavlyaem_mozaiku");
      // The old piece goes back before the new one is taken. If both have the same colour and one
      // is left, the heap counts 1, 2, 1 and the hand stays full; in the other order the heap
      // would run out and empty the hand.
      if (cell.mPlaced >= 0 && cell.mPlaced < kColours) {
        mHeaps[cell.mPlaced].AddOne();
        if (mEffects[cell.mPlaced]) mEffects[cell.mPlaced]->Stop(3);
      }
      cell.mPlaced = mHeld;
      if (mHeaps[mHeld].TakeOne()) return;
      CheckColourDone(mHeld);
      mHeld = -1;
      // A win needs all heaps empty, so it can only come with a piece that empties one.
      if (CheckWin()) Complete();
      return;
    }
  }
  // A click on the held colour's own heap drops the piece at once, while button 1 sends it flying
  // back.
  if (click && Hits(mHeaps[mHeld].mPick, point)) {
    mHeld = -1;
  } else {
    qvrcore::CInputSystem* input = concrete::SceneInput(*this);
    if (input && input->IsButton(1, 1)) StartFlyBack();
  }
}

void CLevel_30_MG20::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) PlayMosaic(dt, cursor);
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_30_MG20::RenderElement(int index) {
  CBaseBack::RenderElement(index);
  if (!concrete::IsEntry(*this, index, kAnchor)) return;
  // The button is drawn even while mShow is off.
  mRestartButton.Render();
  if (!mShow) return;
  for (const SCell& cell : mCells) cell.Render();
  for (const SHeap& heap : mHeaps) heap.Render();
  if (qvrgame::CStaticObject3D* model = mHeld != -1 ? CursorModel(mHeld) : nullptr) model->Render();
}

int CLevel_30_MG20::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mFlyT = 0.0f;
    mHeld = -1;
    BindObjects();
    mPaused = mActive = mShow = 0;
    CButton::SetGameCore(GetGameCore());
    mRestartButton = CButton();
    mRestartButton.SetPressedModel(GetStaticObject(L"S_B30MG20ButtonDown"));
    mRestartButton.SetNormalModel(GetStaticObject(L"S_B30MG20ButtonDisable"));
    mRestartButton.SetHoverModel(GetStaticObject(L"S_B30MG20ButtonSel"));
    mRestartButton.SetPickMesh(GetTriangleObject(L"TM_B30MG20ButtonRestart"));
    for (const wchar_t* look : {L"S_B30MG20ButtonDown", L"S_B30MG20ButtonDisable", L"S_B30MG20ButtonSel"}) SetObjectVisible(look, 0);
    if (concrete::ProgressFlag(L"B30MGActiveNow") == 1) mActive = mShow = 1;
    // Looked up so that a scene without its plate says so: the mosaic is drawn over it.
    GetStaticObject(kAnchor);
    SetObjectCustomRender(kAnchor, 1);
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The mosaic is shown laid; the scene's own "a_skip" goes on from here.
    concrete::RecordFinishedMiniGame(kGameId);
    // A zero amount is enough to hide a heap and refuse its clicks. mCount is left alone and set
    // again by BindObjects.
    for (SHeap& heap : mHeaps) heap.mAmount = 0.0f;
    for (SCell& cell : mCells) cell.mPlaced = cell.mExpected;
    // Nothing stays in hand, nor flies back, over the laid mosaic.
    mHeld = -1;
    mFlyT = 0.0f;
    mActive = 0;
  } else if (text::EqualsNoCase(name, L"a_hide_all_b30mg20")) {
    mActive = mShow = 1;
  } else if (text::EqualsNoCase(name, L"a_stop_render_ex_b30mg20")) {
    mShow = 0;
  } else if (text::EqualsNoCase(name, L"a_pause_update_mg_b30mg20")) {
    mPaused = 1;
    // A flight already under way is left alone, since starting again would set mFlyT back and take
    // the present position as a new start.
    if (mHeld != -1 && mFlyT <= 0.0f) StartFlyBack();
  } else if (text::EqualsNoCase(name, L"a_resume_update_mg_b30mg20")) {
    mPaused = 0;
  }
  return 1;
}
