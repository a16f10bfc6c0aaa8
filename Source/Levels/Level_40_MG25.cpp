/*
 * Lets the player pick up loose parts and fit them into eleven places that open in a fixed order.
 * While the puzzle is started and not complete, UpdateGame handles the pointer, then moves the
 * flying parts, then sends the actions these steps called for. All three work on mBoard, which the
 * start action fills from the scene and the saved progress. A part leaves the hand by a flight,
 * home or into its place, and the place counts as filled when that flight lands. The board is
 * drawn with the anchor object, since the parts' own scene entries are hidden.
 */
#include "Levels/Level_40_MG25.h"

#include <cmath>
#include <initializer_list>

#include "qvrcore/InputSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

using Vec = qvrmath::Vec3<float>;

constexpr wchar_t kAnchor[] = L"A_Murashka_01";
constexpr wchar_t kComplete[] = L"B40_MG25_complete";
// Indexed by place from 0: place 0 uses the objects numbered 7, place 1 those numbered 8. Action
// and progress names use the place plus 1 instead, so the two numberings must not be mixed.
constexpr int kObjectNumbers[CLevel_40_MG25::kPlaces] = {7, 8, 6, 3, 4, 5, 12, 2, 11, 1, 10};
// The places (from 0) each place opens once filled.
const std::initializer_list<int> kOpens[CLevel_40_MG25::kPlaces] = {
    {}, {0, 2}, {}, {4, 5, 6, 7, 8}, {}, {1}, {}, {9}, {10}, {}, {},
};
// From here each place can be reached: 3 opens 4 to 8, then 5 opens 1, which opens 0 and 2, while
// 7 opens 9 and 8 opens 10.
constexpr int kFirstPlace = 3;  // place 4 accepts from the start

Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(const Vec& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool Hits(qvrgame::CTriangleObject3D* pick, const Vec& point) {
  return concrete::PickHit(pick, point);
}

}  // namespace

void CLevel_40_MG25::SPartBoard::Reset() { *this = SPartBoard{}; }

int CLevel_40_MG25::ObjectNumber(int place) { return kObjectNumbers[place]; }

CLevel_40_MG25::CLevel_40_MG25(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The board points into the scene's table and owns nothing.
CLevel_40_MG25::~CLevel_40_MG25() = default;

// Keeps just the part of the elapsed time below 0.01: a total of 0.025 leaves about 0.005.
void CLevel_40_MG25::FixedStepTick(float dt, int) {
  sTickAccumulator += dt;
  while (sTickAccumulator >= 0.01f) sTickAccumulator -= 0.01f;
}

// Changes locked places alone; one that accepts or is filled keeps its state, so a repeated call
// does no harm.
void CLevel_40_MG25::OpenDependants(int place) {
  for (int p : kOpens[place]) {
    if (mBoard.mState[p] == kLocked) mBoard.mState[p] = kAccepts;
  }
}

void CLevel_40_MG25::BindBoard() {
  mBoard.Reset();
  mBoard.mState[kFirstPlace] = kAccepts;
  // The scene draws every part at the anchor; their own entries stay hidden.
  const auto own = [&](const std::wstring& name) {
    SetObjectVisible(name, 0);
    return GetStaticObject(name);
  };
  // Tested once ahead of the loop, because the loop itself fills the list. The list lies outside
  // the board, so the reset above leaves it alone.
  const bool firstBind = mFileHomes.empty();
  bool marked[kPlaces] = {};
  for (int i = 0; i < kPlaces; ++i) {
    const int n = kObjectNumbers[i];
    mBoard.mLoose[i] = own(concrete::NumberedName(L"K_B_", n));
    mBoard.mGlow[i] = own(concrete::NumberedName(L"K_Sel_", n));
    mBoard.mFitted[i] = own(concrete::NumberedName(L"K_F_", n));
    mBoard.mTake[i] = GetTriangleObject(concrete::NumberedName(L"TK_B_", n));
    mBoard.mFit[i] = GetTriangleObject(concrete::NumberedName(L"TK_F_", n));
    // A part fitted on an earlier start lies where it landed: every start puts it back on the
    // place the scene file gives it.
    if (firstBind) mFileHomes.push_back(mBoard.mLoose[i] ? mBoard.mLoose[i]->GetPosition3D() : Vec{});
    mBoard.mHome[i] = mFileHomes[static_cast<size_t>(i)];
    if (mBoard.mLoose[i]) mBoard.mLoose[i]->SetPosition3D(mBoard.mHome[i]);
    if (concrete::ProgressFlag(concrete::NumberedName(L"B40_MG25_apply_part_", i + 1)) == 3) {
      OpenDependants(i);
      marked[i] = true;
    }
  }
  // Runs after the loop so that kFilled has the last word over a kAccepts given by another place's
  // saved flag.
  for (int i = 0; i < kPlaces; ++i) {
    if (marked[i]) mBoard.mState[i] = kFilled;
  }
  // Pieces 1 to 4 go to places 6, 5, 4 and 3, and each is drawn once its place is filled.
  for (int k = 1; k <= 4; ++k) mBoard.mExtra[7 - k] = own(concrete::NumberedName(L"S_Kusok_", k));
}

// Starts from where the model is now, so a part let go in mid-air, or redirected on its way home,
// does not jump. Without a fitted model the target is the start itself, and the length of 0 makes
// UpdateFlights land the part at once. Lengths are kept in thousands: a distance of 500 is stored
// as 0.5.
void CLevel_40_MG25::StartFlight(int i, uint8_t flight) {
  qvrgame::CStaticObject3D* loose = mBoard.mLoose[i];
  mBoard.mFlight[i] = flight;
  mBoard.mFlightProgress[i] = 0.0f;
  mBoard.mFlightStart[i] = loose ? loose->GetPosition3D() : mBoard.mHome[i];
  const Vec target = flight == kFlyingHome ? mBoard.mHome[i] : (mBoard.mFitted[i] ? mBoard.mFitted[i]->GetPosition3D() : mBoard.mFlightStart[i]);
  mBoard.mFlightLength[i] = Length(Sub(target, mBoard.mFlightStart[i])) / 1000.0f;
}

void CLevel_40_MG25::Drop() {
  if (mBoard.mHeld == kNone) return;
  concrete::PlaySceneSound(*this, L"40_Detal_padaet");
  StartFlight(mBoard.mHeld, kFlyingHome);
  mBoard.mHeld = kNone;
}

// Handles one frame of the hand: the drop button first, then the held part follows the pointer,
// then the places are searched in order. A click that fits or takes a part returns at once;
// otherwise it would reach the last line, where a click elsewhere lets the part go.
void CLevel_40_MG25::DragPart(qvrgame::CMouseCursor* cursor) {
  if (!cursor) return;
  const Vec point = cursor->GetPosition3D(1);
  qvrcore::CInputSystem* input = concrete::SceneInput(*this);
  if (input && input->IsButton(1, 1)) {
    Drop();
    return;
  }
  const bool click = concrete::LeftButton(*this, 1);
  const uint8_t held = mBoard.mHeld;
  if (held != kNone && mBoard.mLoose[held]) mBoard.mLoose[held]->SetPosition3D(Sub(point, mBoard.mGrabOffset));
  for (int i = 0; i < kPlaces; ++i) {
    if (mBoard.mState[i] == kFilled) continue;
    // A part fits its own place alone, and just when that place is open; over a locked one the
    // click falls through to Drop. The dependants open with this click and not with the landing,
    // so the next part can be fitted while this one still flies.
    if (mBoard.mState[i] != kLocked && held == i && click && Hits(mBoard.mFit[i], point)) {
      concrete::PlaySceneSound(*this, L"40_Vstavlyaem_detal");
      StartFlight(i, kFlyingIn);
      mBoard.mReport[i] = 1;
      mBoard.mHeld = kNone;
      OpenDependants(i);
      return;
    }
    // A part on its way home or into its place is not taken up again before it lands.
    if (held == kNone && mBoard.mFlight[i] == kNoFlight && Hits(mBoard.mTake[i], point)) {
      // The first part hit in place order wins. Its state is not tested for kLocked, so a part can
      // be picked up before its place is open.
      cursor->SetCursor(L"cur_vzat", 0);
      if (click) {
        concrete::PlaySceneSound(*this, L"40_Berem_detal");
        mBoard.mHeld = static_cast<uint8_t>(i);
        // Keeps the grabbed spot under the pointer. The home position serves because a part that
        // is neither held, flying nor fitted lies there.
        mBoard.mGrabOffset = Sub(point, mBoard.mHome[i]);
      }
      return;
    }
  }
  if (click) Drop();
}

// Progress grows by speed times dt over length, so parts fly at one speed whatever the distance:
// over twice the length each step is half as large.
void CLevel_40_MG25::UpdateFlights(float dt) {
  const float v = mBoard.mFlightSpeed * dt;
  for (int i = 0; i < kPlaces; ++i) {
    if (mBoard.mState[i] == kFilled || mBoard.mFlight[i] == kNoFlight) continue;
    qvrgame::CStaticObject3D* loose = mBoard.mLoose[i];
    const Vec target = mBoard.mFlight[i] == kFlyingHome ? mBoard.mHome[i]
                       : mBoard.mFitted[i]             ? mBoard.mFitted[i]->GetPosition3D()
                                                       : mBoard.mFlightStart[i];
    // A flight of no length lands at once (a division by it would never pass 1).
    if (mBoard.mFlightLength[i] > 0.0f) {
      mBoard.mFlightProgress[i] += v / mBoard.mFlightLength[i];
    } else {
      mBoard.mFlightProgress[i] = 2.0f;
    }
    if (mBoard.mFlightProgress[i] > 1.0f) {
      mBoard.mFlightProgress[i] = 0.0f;
      if (loose) loose->SetPosition3D(target);
      if (mBoard.mFlight[i] == kFlyingIn) {
        mBoard.mState[i] = kFilled;
        // Completion is judged at a landing, so the puzzle ends when the last flight does, not at
        // the last click.
        bool all = true;
        for (uint8_t s : mBoard.mState) all = all && s == kFilled;
        if (all) mBoard.mComplete = 1;
      }
      mBoard.mFlight[i] = kNoFlight;
      continue;
    }
    if (loose) loose->SetPosition3D(concrete::Between(mBoard.mFlightStart[i], target, mBoard.mFlightProgress[i]));
  }
}

// Each mark is cleared before its action runs, so a fitted part is reported once. The completion
// action also goes out once, because UpdateGame stops calling this when mComplete is set.
void CLevel_40_MG25::SendReports() {
  for (int i = 0; i < kPlaces; ++i) {
    if (!mBoard.mReport[i]) continue;
    mBoard.mReport[i] = 0;
    RunAction(concrete::NumberedName(L"B40_MG25_used_part_", i + 1), 0, 0, -1);
  }
  if (mBoard.mComplete) RunAction(kComplete, 0, 0, -1);
}

// In this order a part fitted by a click begins its flight and is reported within the same frame.
void CLevel_40_MG25::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mBoard.mComplete && mStarted) {
    DragPart(cursor);
    UpdateFlights(dt);
    SendReports();
  }
  FixedStepTick(dt, 0);
  CBaseLevel::UpdateGame(dt, cursor);
}

// Draws a loose part in one of three steps: at rest along with the fitted parts, in flight along
// with the glows, or in the hand after everything else.
void CLevel_40_MG25::RenderBoard() {
  const auto draw = [](qvrgame::CStaticObject3D* model) {
    if (model) model->Render();
  };
  for (int i = 0; i < kPlaces; ++i) {
    if (mBoard.mState[i] == kFilled) {
      draw(mBoard.mFitted[i]);
      draw(mBoard.mExtra[i]);
    } else if (mBoard.mHeld != i && mBoard.mFlight[i] == kNoFlight) {
      draw(mBoard.mLoose[i]);
    }
  }
  for (int i = 0; i < kPlaces; ++i) {
    if (mBoard.mState[i] == kAccepts) draw(mBoard.mGlow[i]);
    if (mBoard.mState[i] != kFilled && mBoard.mFlight[i] != kNoFlight) draw(mBoard.mLoose[i]);
  }
  if (mBoard.mHeld != kNone) draw(mBoard.mLoose[mBoard.mHeld]);
}

// The board appears when the index is that of the anchor entry, and not before the puzzle has
// started.
void CLevel_40_MG25::RenderElement(int index) {
  CBaseBack::RenderElement(index);
  if (mStarted && concrete::IsEntry(*this, index, kAnchor)) RenderBoard();
}

int CLevel_40_MG25::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mStarted = 0;
    // Looked up so that a scene without its anchor says so: the board is drawn there.
    GetStaticObject(kAnchor);
    SetObjectCustomRender(kAnchor, 1);
    BindBoard();
    // Saved progress can resume the puzzle at once; otherwise the board stays undrawn and idle
    // until B40_MG_25_start.
    if (concrete::ProgressFlag(L"B40D_MG25_in_work") == 1) mStarted = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The part in hand is let go: every part left flies into its place (one already on its
    // way in keeps its flight and its one report).
    mBoard.mHeld = kNone;
    // Locks are not consulted, since a landing marks the place filled whatever its state was. A
    // part flying home is turned round from where it is. The flights and reports advance in
    // UpdateGame, and so just while mStarted is set.
    for (int i = 0; i < kPlaces; ++i) {
      if (mBoard.mState[i] == kFilled || mBoard.mFlight[i] == kFlyingIn) continue;
      StartFlight(i, kFlyingIn);
      mBoard.mReport[i] = 1;
    }
  } else if (text::EqualsNoCase(name, L"B40_MG_25_start")) {
    mStarted = 1;
  }
  return 1;
}
