/*
 * Runs a puzzle on two levels: tiles are swapped within each of four boards, and whole boards
 * trade places by means of buttons. Tiles and boards use the same mover and keep a home index and
 * a current one. The indices change as soon as a swap starts and decide the outcome, while the
 * movers carry the models along. A start needs ResetBoards, BindObjects and Scramble in that
 * order. UpdateGame then updates the boards, checks for the win and lets either SolveStep, after a
 * skip, or the player's buttons act.
 */
#include "Levels/Level_9_MG.h"

#include <algorithm>
#include <cmath>

#include "qvrcore/InputSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

using Vec = qvrmath::Vec3<float>;

constexpr wchar_t kGameId[] = L"B9_MG";
constexpr wchar_t kAnchor[] = L"B_4_sel";
constexpr wchar_t kFinalEffect[] = L"B9_MG_final_effect";
constexpr wchar_t kSoundSwap[] = L"09_Fishki_menyayutsya";
constexpr wchar_t kSoundLocked[] = L"09_Fishki_zafiksirovalis";
constexpr wchar_t kSoundUnselect[] = L"09_Vydelyaem_fishku";
constexpr wchar_t kSoundSelect[] = L"09_Snimaetsya_vydelenie";
constexpr wchar_t kSoundButton[] = L"09_Klikaem_po_knopke";

// Places 0 and 1 are the row at z 207, places 2 and 3 the row at z -50. mHomeSlot and mCurrentSlot
// are indices into this table.
const Vec kPlaces[CLevel_9_MG::kBoards] = {{-127, 0, 207}, {131, 0, 207}, {-127, 0, -50}, {131, 0, -50}};
// The start's tile swaps, the same on every board.
constexpr int kScramble[][2] = {{0, 5}, {4, 3}, {1, 8}, {7, 6}, {2, 6}};
// Each button's pair of board places.
constexpr int kButtonSwaps[CLevel_9_MG::kBoards][2] = {{1, 3}, {2, 3}, {0, 2}, {0, 1}};

Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Scale(const Vec& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

std::wstring TileName(const wchar_t* prefix, int board, int tile) {
  // Board 0 and tile 4 with the prefix S_Zmey give S_Zmey1_05. The joined string is a temporary
  // that lives until the whole expression ends, so c_str() stays valid during the call.
  return concrete::NumberedName((prefix + std::to_wstring(board + 1) + L"_").c_str(), tile + 1);
}

std::wstring ButtonName(int b, const wchar_t* suffix) { return L"B_" + std::to_wstring(b + 1) + suffix; }

bool RightButtonDown(CBaseBack& scene) {
  qvrcore::CInputSystem* input = concrete::SceneInput(scene);
  return input && input->IsButton(1, 1);
}

}  // namespace

// The mover.

void CLevel_9_MG::SCurveMover::StartMove(const Vec& from, const Vec& to, float speed, float arc) {
  mStart = from;
  mEnd = to;
  mSpeed = speed;
  mArc = arc;
  const Vec d = Sub(to, from);
  mDistance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float side = std::sqrt(d.x * d.x + d.z * d.z);
  // The unit vector across the path in the XZ plane, zero when the path has no length there. A
  // move along +x gets (0, 0, 1) and the move back (0, 0, -1), so two tiles trading places bow out
  // to opposite sides.
  mSide = side > 0.0f ? Vec{-d.z / side, 0.0f, d.x / side} : Vec{};
  mRunning = 1;
  mIdle = 0;
  mT = 0.0f;
}

void CLevel_9_MG::SCurveMover::Reset() {
  mT = 0.0f;
  mIdle = 1;
  mRunning = 0;
  mArrived = 0;
}

void CLevel_9_MG::SCurveMover::Update(float dt) {
  if (mIdle) return;
  // The speed is in paths per second: a long move takes as long as a short one.
  mT += mSpeed * dt;
  if (mT >= 1.0f) {
    // The clamp makes the last position the end point itself, since the arc's factor (1 - t) * t
    // is then 0. At t = 0.5 the arc is widest, a quarter of mArc * mDistance.
    mT = 1.0f;
    mArrived = 1;
    mIdle = 1;
    mRunning = 0;
  }
  const float t = mT;
  SetPosition(Add(Add(Scale(mStart, 1.0f - t), Scale(mEnd, t)), Scale(mSide, (1.0f - t) * t * mArc * mDistance)));
}

// The highlight.

void CLevel_9_MG::SOverlay::Update(float dt) {
  // Holding wins over both fades, so a selected tile keeps a steady alpha whatever fade flags are
  // set.
  if (mHeld) {
    mAlpha = mHeldAlpha;
  } else if (mFadingIn) {
    mAlpha += mInSpeed * dt;
    if (mAlpha >= mMaxAlpha) {
      mAlpha = mMaxAlpha;
      mFadingIn = 0;
      if (mPulse) mFadingOut = 1;
    }
  } else if (mFadingOut) {
    mAlpha -= mOutSpeed * dt;
    if (mAlpha <= 0.0f) {
      mAlpha = 0.0f;
      mFadingOut = 0;
    }
  }
}

void CLevel_9_MG::SOverlay::ToggleSelect(CLevel_9_MG& scene) {
  if (mHeld) {
    mHeld = 0;
    mFadingIn = 0;
    mFadingOut = 1;
    scene.PlayTileSound(kSoundUnselect);
  } else {
    mHeld = 1;
    scene.PlayTileSound(kSoundSelect);
  }
}

void CLevel_9_MG::SOverlay::Clear() {
  mAlpha = 0.0f;
  mHeld = mFadingIn = mFadingOut = 0;
}

// A tile.

void CLevel_9_MG::SPazl::SPart::SetPosition(const Vec& p) {
  // Model and pick mesh move together or not at all, so a tile is never clickable away from where
  // it is seen.
  if (!mModel || !mPick) return;
  mModel->SetPosition3D(p);
  mPick->SetPosition3D(p);
}

Vec CLevel_9_MG::SPazl::SPart::GetPosition() const { return mModel ? mModel->GetPosition3D() : Vec{}; }

bool CLevel_9_MG::SPazl::SPart::IsPicked(const Vec& point) const {
  return concrete::PickHit(mPick, point);
}

void CLevel_9_MG::SPazl::SPart::UpdatePart(CLevel_9_MG& scene, float dt) {
  SOverlay::Update(dt);
  SCurveMover::Update(dt);
  // mArrived is taken once per landing, so the release and the sound below happen a single time.
  if (!mArrived) return;
  mArrived = 0;
  // A landing tile lets go of its selection; one whose selection a skip already cleared
  // stays unselected.
  if (mHeld) ToggleSelect(scene);
  mFadingIn = 0;
  mFadingOut = 1;
  if (mCurrent == mHome) scene.PlayTileSound(kSoundLocked);
}

// A board.

void CLevel_9_MG::SPazl::SetPosition(const Vec& p) {
  // The tiles are shifted by the board's own step, which keeps their arrangement, scrambled or
  // not.
  const Vec delta = Sub(p, mPosition);
  for (auto& part : mParts) part->SetPosition(Add(part->GetPosition(), delta));
  mPosition = p;
}

void CLevel_9_MG::SPazl::Reset() {
  SCurveMover::Reset();
  mState = kIdle;
  // Destroys the tiles; BindObjects has to fill the board again and would append to the old ones
  // without this.
  mParts.clear();
  mSelected = -1;
  mCurrentSlot = mHomeSlot;
}

bool CLevel_9_MG::SPazl::AnyPartMoving() const {
  return std::any_of(mParts.begin(), mParts.end(), [](const auto& p) { return !p->mIdle; });
}

void CLevel_9_MG::SPazl::ClearSelection() {
  mSelected = -1;
  for (auto& part : mParts) part->Clear();
}

void CLevel_9_MG::SPazl::SelectPart(CLevel_9_MG& scene, int i) {
  if (i < 0 || i >= static_cast<int>(mParts.size())) return;
  // The second tile is toggled too, so both stay lit during the swap until UpdatePart releases
  // them on landing. Choosing the same tile twice just turns it off again.
  mParts[i]->ToggleSelect(scene);
  if (mSelected == -1) {
    mSelected = i;
    return;
  }
  if (i != mSelected) SwapParts(scene, i, mSelected);
  mSelected = -1;
}

void CLevel_9_MG::SPazl::SwapParts(CLevel_9_MG& scene, int i, int j) {
  scene.PlayTileSound(kSoundSwap);
  SPart& a = *mParts[i];
  SPart& b = *mParts[j];
  const Vec at = a.GetPosition(), bt = b.GetPosition();
  a.StartMove(at, bt, kSwapSpeed, kSwapArc);
  b.StartMove(bt, at, kSwapSpeed, kSwapArc);
  // The slots trade when the move starts, not when it ends; UpdateState waits for the tiles to
  // stop before it calls a board whole.
  std::swap(a.mCurrent, b.mCurrent);
}

void CLevel_9_MG::SPazl::SwapPartsInstant(int i, int j) {
  const int n = static_cast<int>(mParts.size());
  if (i < 0 || j < 0 || i >= n || j >= n) return;
  SPart& a = *mParts[i];
  SPart& b = *mParts[j];
  const Vec at = a.GetPosition(), bt = b.GetPosition();
  a.SetPosition(bt);
  b.SetPosition(at);
  std::swap(a.mCurrent, b.mCurrent);
}

void CLevel_9_MG::SPazl::UpdateState(CLevel_9_MG& scene) {
  if (mState == kDone) return;
  bool allHome = true;
  for (auto& part : mParts) {
    // A tile on its home slot is locked: it can no longer be clicked or chosen, only made to trade
    // by the solver's search.
    part->mMovable = part->mCurrent != part->mHome;
    allHome = allHome && !part->mMovable;
  }
  if (AnyPartMoving()) {
    // This also replaces kSolving, so the solver pauses during a swap until SolveStep sets the
    // state again.
    mState = kMoving;
    return;
  }
  if (allHome) {
    scene.SetCompleted(mState);
  } else if (mState != kSolving) {
    mState = kIdle;
  }
}

void CLevel_9_MG::SPazl::HandleClick(CLevel_9_MG& scene, float dt, qvrgame::CMouseCursor* cursor) {
  if (!cursor) return;
  // Movers go first, so that a landing in this frame already counts in UpdateState.
  SCurveMover::Update(dt);
  for (auto& part : mParts) part->UpdatePart(scene, dt);
  UpdateState(scene);
  if (mState == kSolving) {
    // One tile looked at a frame: the first not at home, swapped with the one on its place.
    for (int i = 0; i < static_cast<int>(mParts.size()); ++i) {
      SPart& part = *mParts[i];
      if (!part.mMovable) continue;
      if (part.mIdle) {
        // The first call marks tile i, the second swaps it with the tile on its home slot. This
        // needs mSelected to be -1 beforehand, which the skip ensures with ClearSelection. After
        // the scramble tile 0 stands on slot 5 and tile 5 on slot 0, so one swap brings both home.
        SelectPart(scene, i);
        for (int j = 0; j < static_cast<int>(mParts.size()); ++j) {
          if (mParts[j]->mCurrent == part.mHome) {
            SelectPart(scene, j);
            break;
          }
        }
      }
      break;
    }
    return;
  }
  // A skip clears mActive, which shuts out the player while the movers above keep running.
  if (!mActive) return;
  if (mSelected != -1 && RightButtonDown(scene)) {
    mParts[mSelected]->ToggleSelect(scene);
    mSelected = -1;
  }
  if (!mIdle) return;
  const Vec point = cursor->GetPosition3D(1);
  for (int i = 0; i < static_cast<int>(mParts.size()); ++i) {
    SPart& part = *mParts[i];
    if (!part.mMovable || !part.IsPicked(point)) continue;
    // The fade-out in UpdatePart takes mOutSpeed * dt off each frame, so adding both speeds leaves
    // a net rise of mInSpeed * dt under the cursor. Once the cursor leaves, the fade-out alone
    // remains.
    part.mAlpha = std::min(part.mAlpha + (part.mInSpeed + part.mOutSpeed) * dt, part.mMaxAlpha);
    part.mFadingOut = 1;
    if (concrete::LeftButton(scene, 1) && part.mIdle) {
      SelectPart(scene, i);
      break;
    }
  }
}

void CLevel_9_MG::SPazl::Render() const {
  // Resting tiles are drawn first and moving ones after them, so a tile in flight passes over its
  // neighbours.
  for (bool moving : {false, true}) {
    for (const auto& part : mParts) {
      if (!part->mModel || (part->mIdle != 0) == moving) continue;
      part->mModel->Render();
      part->mModel->RenderAsOverlay(part->mAlpha);
      if (!part->mMovable) part->mModel->RenderShadow(0.0f, 0.0f, 0.6f);
    }
  }
}

// The buttons' glows.

void CLevel_9_MG::SButtonGlow::Reset() {
  mHovered = kNoButton;
  std::fill(std::begin(mAlpha), std::end(mAlpha), 0.0f);
}

void CLevel_9_MG::SButtonGlow::Update(float dt) {
  for (int i = 0; i < kBoards; ++i) {
    const float step = mSpeed * dt;
    mAlpha[i] = std::clamp(mAlpha[i] + (i == mHovered ? step : -step), 0.0f, 1.0f);
  }
}

void CLevel_9_MG::SButtonGlow::Render() const {
  for (int i = 0; i < kBoards; ++i) {
    // An unlit glow is not drawn: the draw's alpha follows the lighting state the last
    // setting left, which may ignore it.
    if (!mModels[i] || mAlpha[i] <= 0.0f) continue;
    mModels[i]->SetAlpha(mAlpha[i]);
    mModels[i]->Render();
  }
}

// The level.

Vec CLevel_9_MG::PlacePosition(int place) { return kPlaces[place]; }

CLevel_9_MG::CLevel_9_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {
  for (int k = 0; k < kBoards; ++k) mBoards[k].mHomeSlot = mBoards[k].mCurrentSlot = k;
}

// The tiles are the boards' own; every pointer in them points into the scene's table.
CLevel_9_MG::~CLevel_9_MG() = default;

void CLevel_9_MG::PlayTileSound(const wchar_t* name) { concrete::PlaySceneSound(*this, name); }

void CLevel_9_MG::FixedStepTick(float dt, int) {
  sTickAccumulator += dt;
  while (sTickAccumulator >= 0.01f) sTickAccumulator -= 0.01f;
}

void CLevel_9_MG::ResetBoards() {
  for (SPazl& board : mBoards) board.Reset();
  for (SBoardButton& button : mButtons) button = SBoardButton{};
  mState = kIdle;
  mFinalEffectRun = 0;
}

void CLevel_9_MG::ShowTileEntries(int visible) {
  for (int k = 0; k < kBoards; ++k) {
    for (int n = 0; n < kTiles; ++n) SetObjectVisible(TileName(L"S_Zmey", k, n), visible);
  }
  for (int b = 0; b + 1 < kBoards; ++b) SetObjectVisible(ButtonName(b, L"_sel"), visible);
}

void CLevel_9_MG::BindObjects() {
  mGlow = SButtonGlow{};
  for (int b = 0; b < kBoards; ++b) mGlow.mModels[b] = GetStaticObject(ButtonName(b, L"_sel"));
  for (int k = 0; k < kBoards; ++k) {
    SPazl& board = mBoards[k];
    board.mHomeSlot = board.mCurrentSlot = k;
    board.mPosition = kPlaces[k];
    for (int n = 0; n < kTiles; ++n) {
      auto part = std::make_unique<SPazl::SPart>();
      part->mModel = GetStaticObject(TileName(L"S_Zmey", k, n));
      part->mPick = GetTriangleObject(TileName(L"T_Zmey", k, n));
      part->mHome = part->mCurrent = n;
      board.mParts.push_back(std::move(part));
    }
  }
  for (int b = 0; b < kBoards; ++b) {
    mButtons[b].mModel = GetStaticObject(ButtonName(b, L"_def"));
    mButtons[b].mPick = GetTriangleObject(ButtonName(b, L"_T"));
  }
  // The scene draws the tiles and the glows at the anchor while the game runs; a restart puts
  // every tile back on the place the scene file gives it before the scramble.
  ShowTileEntries(0);
  const bool firstBind = !mBound;
  for (SPazl& board : mBoards) {
    for (auto& part : board.mParts) {
      // Taken on the first bind only: later the scene's objects stand wherever the last game left
      // them. The list runs board by board, tile by tile, and the loop below reads it in the same
      // order.
      if (firstBind) mFileHomes.push_back(part->GetPosition());
    }
  }
  size_t slot = 0;
  for (SPazl& board : mBoards) {
    for (auto& part : board.mParts) {
      if (slot < mFileHomes.size()) part->SetPosition(mFileHomes[slot]);
      ++slot;
    }
  }
  mBound = 1;
}

void CLevel_9_MG::Scramble() {
  for (SPazl& board : mBoards) {
    // The pairs name tiles and work one after the other. Tiles 7 and 6 trade first, then 2 and 6,
    // which leaves tile 2 on slot 7, tile 6 on slot 2 and tile 7 on slot 6.
    for (const auto& pair : kScramble) board.SwapPartsInstant(pair[0], pair[1]);
  }
  // Together the two swaps put boards 0, 1, 2 and 3 on places 3, 2, 1 and 0, so no board starts at
  // home.
  SwapSlotsInstant(0, 3);
  SwapSlotsInstant(1, 2);
}

int CLevel_9_MG::BoardOn(int place) const {
  for (int k = 0; k < kBoards; ++k) {
    if (mBoards[k].mCurrentSlot == place) return k;
  }
  return -1;
}

bool CLevel_9_MG::AnyBoardMoving() const {
  return std::any_of(std::begin(mBoards), std::end(mBoards), [](const SPazl& b) { return !b.mIdle; });
}

bool CLevel_9_MG::SwapSlots(int a, int b) {
  // A place without a board falls back to the board of the same number, which keeps the index
  // valid.
  const int j = BoardOn(a) < 0 ? a : BoardOn(a);
  const int i = BoardOn(b) < 0 ? b : BoardOn(b);
  SPazl& first = mBoards[j];
  SPazl& second = mBoards[i];
  // A tile's move stores fixed start and end points, so a board whose tiles are moving must not
  // set off; its state is then kMoving and the swap is refused.
  const auto settled = [](const SPazl& board) { return board.mIdle && (board.mState == kIdle || board.mState == kDone); };
  if (i == j || !settled(first) || !settled(second)) return false;
  const Vec fromFirst = first.GetPosition(), fromSecond = second.GetPosition();
  first.StartMove(fromFirst, fromSecond, kSwapSpeed, kSwapArc);
  second.StartMove(fromSecond, fromFirst, kSwapSpeed, kSwapArc);
  std::swap(first.mCurrentSlot, second.mCurrentSlot);
  return true;
}

void CLevel_9_MG::SwapSlotsInstant(int a, int b) {
  const int j = BoardOn(a), i = BoardOn(b);
  if (i < 0 || j < 0 || i == j) return;
  const Vec at = mBoards[j].GetPosition(), bt = mBoards[i].GetPosition();
  mBoards[j].SetPosition(bt);
  mBoards[i].SetPosition(at);
  std::swap(mBoards[j].mCurrentSlot, mBoards[i].mCurrentSlot);
}

void CLevel_9_MG::SetCompleted(int& state) {
  concrete::RecordFinishedMiniGame(kGameId);
  state = kDone;
}

void CLevel_9_MG::CheckWin() {
  // The slots already hold the new order during a move, so the win waits until the boards have
  // landed.
  if (mState == kDone || AnyBoardMoving()) return;
  for (const SPazl& board : mBoards) {
    if (board.mState != kDone || board.mCurrentSlot != board.mHomeSlot) return;
  }
  SetCompleted(mState);
}

// The skip's next step: the first unfinished board solves itself, or once all are whole,
// the first board away from its place takes the swap the table gives for where it stands.
void CLevel_9_MG::SolveStep() {
  for (SPazl& board : mBoards) {
    if (board.mState != kDone) {
      board.mState = kSolving;
      return;
    }
  }
  if (AnyBoardMoving()) return;
  // Takes board numbers from 1, while the slots count from 0.
  const auto home = [&](int k) { return mBoards[k - 1].mCurrentSlot == k - 1; };
  for (const SPazl& board : mBoards) {
    if (board.mCurrentSlot == board.mHomeSlot) continue;
    switch (board.mCurrentSlot) {
      // Each pair used here is also one of the button pairs. From the scrambled start the steps
      // are places 3 and 1, 1 and 0, 2 and 3, then 3 and 1 again, after which every board is home.
      case 0: home(3) ? SwapSlots(0, 1) : SwapSlots(2, 0); break;
      case 1: home(1) ? SwapSlots(0, 2) : SwapSlots(1, 0); break;
      case 2: home(4) ? SwapSlots(3, 1) : SwapSlots(2, 3); break;
      default:
        if (home(1) && home(2)) {
          SwapSlots(2, 3);
        } else if (home(2)) {
          SwapSlots(1, 0);
        } else {
          SwapSlots(3, 1);
        }
        break;
    }
    return;
  }
}

void CLevel_9_MG::UpdateButtons(float dt, qvrgame::CMouseCursor* cursor) {
  mGlow.mHovered = kNoButton;
  if (!AnyBoardMoving()) {
    const Vec point = cursor->GetPosition3D(1);
    for (int b = 0; b < kBoards; ++b) {
      if (!mBoards[b].mActive || !concrete::PickHit(mButtons[b].mPick, point)) continue;
      cursor->SetCursor(2, 0);
      mGlow.mHovered = b;
      if (!concrete::LeftButton(*this, 1)) continue;
      PlayTileSound(kSoundButton);
      mGlow.Reset();
      // The action runs only when the swap really started; a board with moving tiles makes
      // SwapSlots return false.
      if (SwapSlots(kButtonSwaps[b][0], kButtonSwaps[b][1])) RunAction(L"B9_MG_push_button_" + std::to_wstring(b + 1), 0, 0, -1);
    }
  }
  mGlow.Update(dt);
}

void CLevel_9_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  FixedStepTick(dt, 0);
  if (cursor && (mState == kPlaying || mState == kSolving)) {
    // A skip plays at double speed; the base level below still gets the plain dt.
    const float step = mState == kSolving ? 2.0f * dt : dt;
    for (SPazl& board : mBoards) board.HandleClick(*this, step, cursor);
    // Must come before the test for kSolving: once the solver's last move has landed, the state is
    // kDone, and the frame takes the other branch, where the final effect is run.
    CheckWin();
    if (mState == kSolving) {
      SolveStep();
    } else {
      UpdateButtons(step, cursor);
      if (mState == kDone && !mFinalEffectRun) {
        mFinalEffectRun = 1;
        // RenderElement stops drawing the tiles in kDone, so the scene's own entries take over
        // here.
        ShowTileEntries(1);
        RunAction(kFinalEffect, 0, 0, -1);
      }
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_9_MG::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseBack::RenderElement(index);
    return;
  }
  if (mState == kDone) return;
  mGlow.Render();
  for (bool moving : {false, true}) {
    for (const SPazl& board : mBoards) {
      if ((board.mIdle == 0) == moving) board.Render();
    }
  }
}

int CLevel_9_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    if (concrete::ProgressFlag(L"B9_MG_is_active") == 1) {
      SetObjectCustomRender(kAnchor, 1);
      ResetBoards();
      BindObjects();
      // kMoving keeps SwapSlots from accepting a board until its first UpdateState in play has
      // settled it to kIdle.
      for (SPazl& board : mBoards) board.mState = kMoving, board.mActive = 1;
      Scramble();
    } else {
      // Done: a scene the game ran in before shows the tiles as the file lays them out.
      if (mBound) {
        ResetBoards();
        BindObjects();
        ShowTileEntries(1);
      }
      SetCompleted(mState);
    }
  } else if (text::EqualsNoCase(name, L"b9_mg_start")) {
    // Until this action the tiles are drawn but UpdateGame leaves them alone, unless a skip starts
    // the solver.
    mState = kPlaying;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    for (SPazl& board : mBoards) {
      board.ClearSelection();
      board.mActive = 0;
    }
    // A skip after the end changes nothing.
    if (mState != kDone) mState = kSolving;
  }
  return 1;
}
