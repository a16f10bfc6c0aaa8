/*
 * Runs a maze in which the player fills a row of slots with moves and the ball then carries them
 * out along a path of points. Load reads the path and StartScene, which needs it to place the
 * ball, binds the objects and resets the state. Each frame of a running game, UpdateGame first
 * rolls a ball that is not being driven, then reads the buttons, animates the slots and executes
 * part of the current move. A crash sends the ball back to the start of its block and reopens the
 * slots from the failed one. RenderElement draws it all from the state kept in mBall, mProgram and
 * mButtons.
 */
#include "Levels/Level_36_MG.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qvrcore/InputSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/PointObject3D.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

using Vec = CLevel_36_MG::Vec;

constexpr wchar_t kGameId[] = L"B36_MG";
constexpr wchar_t kAnchor[] = L"WS_Back36_MG";
constexpr wchar_t kPathFile[] = L"P_B36MGgranicy.QVRP";
constexpr wchar_t kPathModel[] = L"P_B36MGgranicy";
// A full fade takes a third of a second at this rate; the blinking slots use twice the rate.
constexpr float kFade = 3.0f;       // slots and button glows, per second
constexpr float kBlinkSpeed = 7.0f;  // the red flash while rolling back
// Lightning values lie within half a unit of zero, so at this rate each lasts at most 0.05 s
// before a new one is drawn.
constexpr float kFlicker = 10.0f;
// Overlay alpha added by each lit bolt: all six together give 6/48 = 0.125.
constexpr float kBoltUnit = 1.0f / 48.0f;
constexpr int kMovedNone = 0, kMovedForward = 1, kMovedBack = 2;

// The unit step of a move: up (+z), right (+x), down (-z), left (-x).
const Vec kMoves[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};

Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Scaled(const Vec& a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Distance(const Vec& a, const Vec& b) { return Sub(a, b).Length(); }
Vec Lerp(const Vec& a, const Vec& b, float t) { return Add(a, Scaled(Sub(b, a), t)); }

float Approach(float v, float to, float step) { return v < to ? std::min(to, v + step) : std::max(to, v - step); }

// Drawn with its alpha; one faded out is not drawn at all.
void Show(qvrgame::CStaticObject3D* o, float alpha) {
  if (!o || alpha <= 0.0f) return;
  // The clamp is relied on: RenderElement passes values up to 2 to hold an object at full alpha
  // for half of a cross-fade.
  o->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
  o->Render();
}

// The integer division drops the remainder, so every point index within a block of kSlots moves
// gives the index of the block's first point.
int BlockStart(int k) { return k / CLevel_36_MG::kSlots * CLevel_36_MG::kSlots; }

}  // namespace

CLevel_36_MG::CLevel_36_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The ball's and the buttons' objects point into the scene's table; the path model is owned.
CLevel_36_MG::~CLevel_36_MG() = default;

// Keeps two tables beside the points: mLengths[i] is the segment from point i to i + 1, so it has
// one entry fewer than the points, and mTravelled[i] is the way from point 0 to point i. Segments
// of 3 and 4 give mTravelled 0, 3, 7 and a total of 7. An empty list leaves all tables empty.
void CLevel_36_MG::SetPath(const std::vector<Vec>& points) {
  mBall.mPoints = points;
  mBall.mLengths.clear();
  mBall.mTravelled.assign(points.size(), 0.0f);
  mBall.mTotalLength = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    mBall.mLengths.push_back(Distance(points[i + 1], points[i]));
    mBall.mTotalLength += mBall.mLengths.back();
    mBall.mTravelled[i + 1] = mBall.mTotalLength;
  }
}

int CLevel_36_MG::Load(unsigned long flags) {
  mPath = std::make_unique<qvrgame::CPointObject3D>(GetGameCore());
  if (GetGameCore() && mPath->LoadModel(kPathFile, kPathModel, 9, 0)) {
    const qvrcore::CMeshPoint* mesh = mPath->GetMeshPoint();
    std::vector<Vec> points;
    // The model's last point is the ball's start.
    for (size_t i = mesh->GetCountPoint(); i-- > 0;) points.push_back(mesh->GetPoint(i, false));
    if (points.size() < 2) {
      LOG_ERROR(L"Path %s of %s has %d point(s); the ball maze needs two at least", kPathModel, kPathFile,
                static_cast<int>(points.size()));
      // A single point has no segment to move along, so it is dropped and handled like an empty
      // path.
      points.clear();
    }
    SetPath(points);
  } else {
    LOG_ERROR(L"Error Load path in Back_36_MG: %s, %s; the ball cannot move", kPathFile, kPathModel);
    mPath.reset();
  }
  return CBaseLevel::Load(flags);
}

int CLevel_36_MG::UnLoad(unsigned long flags) {
  // Only the model goes here; the points that SetPath stored in mBall are left as they are.
  mPath.reset();
  return CBaseLevel::UnLoad(flags);
}

void CLevel_36_MG::PlaceBall(const Vec& at) {
  mBall.mPosition = at;
  // The normal and the red ball share one position, because they are cross-faded over each other
  // during a roll back.
  for (qvrgame::CStaticObject3D* o : {mBall.mGlow, mBall.mBall, mBall.mRedGlow, mBall.mRedBall}) {
    if (o) o->SetPosition3D(at);
  }
}

void CLevel_36_MG::StartScene() {
  if (qvrcore::CInputSystem* in = concrete::SceneInput(*this)) in->ClearStateButtons();
  SetObjectCustomRender(kAnchor, 1);
  // The ball: its path kept, its run started over.
  mBall.mMode = kDriven;
  mBall.mCurrent = 0;
  // -1 means that no roll is prepared; Roll then sets up its start and target on its next call.
  mBall.mRollTarget = -1;
  mBall.mBlink = mBall.mProgress = mBall.mRollParameter = 0.0f;
  mBall.mBlinkRising = 0;
  mGameState = kWaiting;
  mReady = 1;
  mProgram = SProgram{};
  // Hides the object and hands the name back, so that it can be looked up in the same expression.
  // These objects are drawn by RenderElement instead, at the anchor's place in the order.
  const auto hide = [this](const std::wstring& name) {
    SetObjectVisible(name, 0);
    return name;
  };
  mBall.mGlow = GetStaticObject(hide(L"S_SvetShara"));
  mBall.mBall = GetStaticObject(hide(L"S_Shar"));
  mBall.mRedGlow = GetStaticObject(hide(L"S_SvetSharaRed"));
  mBall.mRedBall = GetStaticObject(hide(L"S_SharRed"));
  for (int b = 0; b < 4; ++b) {
    SButton& button = mButtons[b];
    button = SButton{};
    button.mSel = GetStaticObject(hide(concrete::NumberedName(L"S_ButtonSel_", b + 1)));
    button.mDef = GetStaticObject(hide(concrete::NumberedName(L"S_ButtonDef_", b + 1)));
    button.mDown = GetStaticObject(hide(concrete::NumberedName(L"S_ButtonDown_", b + 1)));
    button.mPick = GetTriangleObject(concrete::NumberedName(L"T_ButtonPush_", b + 1));
    mProgram.mMove[b] = GetStaticObject(hide(concrete::NumberedName(L"S_Idikator1_", b + 1)));
    mProgram.mFail[b] = GetStaticObject(hide(concrete::NumberedName(L"S_Idikator2_", b + 1)));
  }
  for (int j = 0; j < kSlots; ++j) mProgram.mPlace[j] = GetTriangleObject(concrete::NumberedName(L"T_Orientir", j + 1));
  for (int k = 0; k < 6; ++k) {
    mLightning[k] = 0.0f;
    mBolts[k] = GetStaticObject(hide(concrete::NumberedName(L"S_Molniya_", k + 1)));
  }
  mOverlay = GetStaticObject(hide(L"S_OverlayZasvet"));
  // Must come after the four ball objects are bound, since PlaceBall moves them too.
  if (HasPath()) PlaceBall(mBall.mPoints[0]);
  // A maze already started when the scene is entered goes on without waiting for the start action.
  if (concrete::ProgressFlag(L"B36_MG_in_work") == 1) mGameState = kRunning;
}

int CLevel_36_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"B36_MG_start")) {
    if (qvrcore::CInputSystem* in = concrete::SceneInput(*this)) in->ClearStateButtons();
    // A won maze stays won.
    if (mGameState == kWaiting) mGameState = kRunning;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    // Only the mode is set here. While the game runs, Roll takes the ball along the rest of the
    // path and UpdateGame calls Win at the last point.
    if (mGameState != kWon) mBall.mMode = kRollForward;
    RunAction(L"B36_MG_skip_pause", 0, 0, -1);
  }
  return 1;
}

void CLevel_36_MG::ComputeProgress() {
  // Also keeps the division below from a path whose points all coincide.
  if (!HasPath() || mBall.mTotalLength <= 0.0f) return;
  const int last = static_cast<int>(mBall.mPoints.size()) - 1;
  const int ref = std::clamp(mBall.mMode == kRollBack ? mBall.mCurrent + 1 : mBall.mCurrent, 0, last);
  // For a driven ball this is the way to the segment's start plus the distance from there: with
  // segments of 3 and 4, a ball 1 past point 1 gives (3 + 1) / 7, about 0.57.
  mBall.mProgress = (mBall.mTravelled[ref] + Distance(mBall.mPosition, mBall.mPoints[ref])) / mBall.mTotalLength;
}

void CLevel_36_MG::StepForward(int& moved) {
  moved = kMovedForward;
  // On the last segment there is none to step to, so the ball is left to roll to the end by
  // itself.
  if (mBall.mCurrent >= static_cast<int>(mBall.mPoints.size()) - 2) {
    mBall.mMode = kRollForward;
  } else {
    ++mBall.mCurrent;
  }
}

void CLevel_36_MG::StepBack(int& moved) {
  moved = kMovedBack;
  // There is no segment before the first, so leaving it backwards counts as hitting the wall.
  if (mBall.mCurrent == 0) {
    mBall.mMode = kRollBack;
  } else {
    --mBall.mCurrent;
  }
}

// Finds the segment the ball is on and turns a ball outside the corridor into a roll back. The
// first pass may step to a neighbouring segment, and the second tests the ball against that one.
// If it does not fit there either, the mode becomes kRollBack, so there are at most two passes.
void CLevel_36_MG::TrackCorridor() {
  const int last = static_cast<int>(mBall.mPoints.size()) - 1;
  if (mBall.mMode != kDriven || !HasPath() || mBall.mCurrent >= last) return;
  const Vec b = mBall.mPosition;
  int moved = kMovedNone;
  for (;;) {
    const int i = mBall.mCurrent;
    const float d0 = Distance(b, mBall.mPoints[i]), d1 = Distance(mBall.mPoints[i + 1], b), L = mBall.mLengths[i];
    if (d0 > L) {
      // Past the segment's end.
      if (moved == kMovedNone && d1 > kTolerance) {
        StepForward(moved);
      } else if (moved != kMovedNone) {
        if (moved == kMovedBack) mBall.mCurrent = i + 1;
        mBall.mMode = kRollBack;
      }
    } else if (d1 > L) {
      // Behind the segment's start.
      if (moved == kMovedNone && d0 > kTolerance) {
        StepBack(moved);
      } else if (moved != kMovedNone) {
        mBall.mMode = kRollBack;
      }
    } else {
      // Heron's formula on the triangle of the ball and the segment's two ends; twice the area
      // over the base is the ball's distance from the segment's line. Sides 3 and 4 on a segment
      // of 5 give s = 6, area 6 and h = 2.4. The max keeps rounding on a nearly flat triangle from
      // giving sqrt a negative number.
      const float s = (d0 + L + d1) / 2.0f;
      const float area = std::max(0.0f, s * (s - d0) * (s - L) * (s - d1));
      const float h = L > 0.0f ? 2.0f * std::sqrt(area) / L : d0;
      if (h > kTolerance) {
        if (moved != kMovedNone) {
          if (moved == kMovedBack) mBall.mCurrent = i + 1;
          mBall.mMode = kRollBack;
          return;
        }
        // Near a corner the ball may already be in the next corridor, so the neighbour at the
        // closer end is tried before this counts as a crash.
        if (d0 <= d1) {
          StepBack(moved);
        } else {
          StepForward(moved);
        }
      }
    }
    if (mBall.mCurrent == i || moved == kMovedNone || mBall.mMode != kDriven) return;
  }
}

void CLevel_36_MG::Roll(float dt) {
  const int last = static_cast<int>(mBall.mPoints.size()) - 1;
  if (!HasPath() || mBall.mCurrent >= last) return;
  SBall& ball = mBall;
  // First call of a roll: it starts from wherever the ball is, not from a path point. A ball
  // within the tolerance of the next point counts as having reached it.
  if (ball.mRollTarget == -1) {
    ball.mSegmentStart = ball.mPosition;
    if (Distance(ball.mPosition, ball.mPoints[ball.mCurrent + 1]) < kTolerance) ++ball.mCurrent;
    ball.mRollParameter = 0.0f;
    ball.mRollTarget = ball.mCurrent;
    if (ball.mMode == kRollBack) {
      concrete::PlaySceneSound(*this, L"36_Sharik_kosnulsya_stenki");
      ball.mRollTarget = BlockStart(ball.mCurrent);
      // Never further back than the block's start.
      ball.mCurrent = std::max(ball.mRollTarget, ball.mCurrent - 1);
    }
    // The last point has no entry in mLengths, so the roll must end here, before the read below.
    if (ball.mCurrent >= last) {
      ball.mRollTarget = -1;
      ball.mMode = kDriven;
      PlaceBall(ball.mPoints[last]);
      return;
    }
  }
  const float length = ball.mLengths[ball.mCurrent];
  // Dividing by the length keeps the speed equal on long and short segments; one of zero length is
  // finished at once.
  ball.mRollParameter += length > 0.0f ? dt * kRollSpeed / length : 1.0f;
  Vec at;
  if (ball.mRollParameter < 1.0f) {
    const Vec& to = ball.mPoints[ball.mMode == kRollBack ? ball.mCurrent : ball.mCurrent + 1];
    at = Lerp(ball.mSegmentStart, to, ball.mRollParameter);
  } else {
    ball.mRollParameter = 0.0f;
    if (ball.mMode == kRollBack) {
      at = ball.mSegmentStart = ball.mPoints[ball.mCurrent];
      // The roll ends once the target itself has been reached. With target 6 and mCurrent 7, the
      // ball reaches 7, then 6, where the decrement gives 5 and mCurrent is set back to 6.
      if (--ball.mCurrent < ball.mRollTarget) {
        ball.mCurrent = ball.mRollTarget;
        ball.mRollTarget = -1;
        ball.mMode = kDriven;
      }
    } else {
      ++ball.mCurrent;
      at = ball.mSegmentStart = ball.mPoints[ball.mCurrent];
      // mCurrent stays on the last point, which is what UpdateGame tests for the win.
      if (ball.mCurrent == last) {
        ball.mRollTarget = -1;
        ball.mMode = kDriven;
      }
    }
  }
  PlaceBall(at);
  if (ball.mBlinkRising) {
    ball.mBlink += kBlinkSpeed * dt;
    if (ball.mBlink >= 1.0f) ball.mBlink = 1.0f, ball.mBlinkRising = 0;
  } else {
    ball.mBlink -= kBlinkSpeed * dt;
    if (ball.mBlink <= 0.0f) ball.mBlink = 0.0f, ball.mBlinkRising = 1;
  }
  ComputeProgress();
}

// Returns the clicked button as 1 to 4, or 0 for none. Button state 0 is idle, 1 highlighted and 2
// held down; mReady is 0 while a press that began on a button is held.
int CLevel_36_MG::UpdateButtons(float dt, qvrgame::CMouseCursor* cursor) {
  if (!cursor) return 0;
  const Vec point = cursor->GetPosition3D(1);
  const bool pressed = concrete::LeftButton(*this, 1), released = concrete::LeftButton(*this, 4);
  if (released) mReady = 1;
  int clicked = 0;
  const float r = kFade * dt;
  for (int b = 0; b < 4; ++b) {
    SButton& button = mButtons[b];
    if (mReady || button.mState != 0) {
      if (concrete::PickHit(button.mPick, point)) {
        if (mReady) {
          // mReady with state 2 means that the press was released over the button it held down,
          // which makes the click.
          if (button.mState == 2) {
            clicked = b + 1;
            concrete::PlaySceneSound(*this, L"36_Otpuskaem_levuyu_strelku");
          }
          button.mState = 1;
        } else {
          button.mState = 2;
        }
        if (pressed) {
          concrete::PlaySceneSound(*this, L"36_Berem_levuyu_strelku");
          button.mGlow = 1.0f;
          if (released) {
            // Down and up within one frame: a whole click, not a press held to the next one.
            clicked = b + 1;
            concrete::PlaySceneSound(*this, L"36_Otpuskaem_levuyu_strelku");
            button.mState = 1;
          } else {
            button.mState = 2;
            mReady = 0;
          }
        }
      } else {
        // Dragged off during a press, the button stays highlighted and goes down again if the
        // cursor returns; released outside, it goes idle without a click.
        button.mState = mReady ? 0 : 1;
      }
    }
    button.mGlow = Approach(button.mGlow, button.mState != 0 ? 1.0f : 0.0f, r);
  }
  return clicked;
}

// Fades the slots and moves the program on when a fade ends, so mRun depends on these alphas
// reaching exactly 0 or 1.
void CLevel_36_MG::AnimateSlots(float dt) {
  SProgram& p = mProgram;
  const float r = kFade * dt;
  // The slots after the failed one blink together; the blink's ends drive the program.
  if (p.mBlinkCount != 0 && p.mEntry + 1 < kSlots) {
    const float a = Approach(p.mAlpha[p.mEntry + 1], p.mBlinkRising ? 1.0f : 0.0f, 2.0f * r);
    for (int j = p.mEntry + 1; j < kSlots; ++j) p.mAlpha[j] = a;
    if (!p.mBlinkRising && a <= 0.0f) {
      p.mBlinkRising = 1;
      // A crash sets the count to 4 with the slots fully shown, so they fall four times and rise
      // three times. At 6 per second that is 7/6, about 1.2 s, before the count reaches 0.
      if (--p.mBlinkCount == 0) {
        p.mRun = kEntering;
        for (int j = p.mEntry; j < kSlots; ++j) p.mState[j] = kEmpty, p.mAlpha[j] = 0.0f;
      }
    } else if (p.mBlinkRising && a >= 1.0f) {
      p.mBlinkRising = 0;
      if (p.mBlinkCount == 1) {
        p.mState[p.mEntry] = kFadeEmpty;
        for (int j = 0; j < p.mEntry; ++j) p.mState[j] = kFadeBack;
      }
    }
  } else {
    p.mBlinkCount = 0;
  }
  const int blinkFrom = p.mBlinkCount != 0 ? p.mEntry + 1 : kSlots;
  for (int j = 0; j < std::min(blinkFrom, kSlots); ++j) {
    float& alpha = p.mAlpha[j];
    switch (p.mState[j]) {
      case kEmpty:
        alpha = 0.0f;
        break;
      case kEntered:
      case kExecuted:
      case kFailing:
        alpha = std::min(1.0f, alpha + r);
        if (p.mState[j] == kFailing && alpha >= 1.0f) {
          p.mState[j] = kFadeEmpty;
          // The moves before the failed one are kept: they fade back to kEntered, and the player
          // enters only the rest.
          for (int e = 0; e < j; ++e) p.mState[e] = kFadeBack;
        }
        break;
      default:
        alpha = std::max(0.0f, alpha - r);
        if (alpha > 0.0f) break;
        // mEntry equals kSlots only after the whole program has succeeded; the slots then wait at
        // alpha 0 for the closing steps below.
        if (p.mState[j] == kFadeBack && p.mEntry != kSlots) {
          p.mState[j] = kEntered;
          alpha = 1.0f;
        } else if (p.mState[j] == kFadeEmpty) {
          p.mState[j] = kEmpty;
          p.mRun = kEntering;
        }
        break;
    }
  }
  const int last = kSlots - 1;
  // After a successful program the last slot leads the others through three stages: its overlay
  // fills, all overlays fade, then the moves themselves fade. Only then are the slots emptied and
  // input opened again.
  if (p.mState[last] == kExecuted && p.mAlpha[last] >= 1.0f) {
    for (int& s : p.mState) s = kFadeBack;
  } else if (p.mState[last] == kFadeBack && p.mAlpha[last] <= 0.0f) {
    for (int j = 0; j < kSlots; ++j) p.mState[j] = kFadePlain, p.mAlpha[j] = 1.0f;
  } else if (p.mState[last] == kFadePlain && p.mAlpha[last] <= 0.0f) {
    p.mRun = kEntering;
    p.mEntry = 0;
    for (int j = 0; j < kSlots; ++j) p.mState[j] = kEmpty, p.mAlpha[j] = 0.0f;
  }
}

void CLevel_36_MG::RunProgramStep(float dt) {
  SProgram& p = mProgram;
  if (mBall.mMode != kDriven || p.mRun != kExecuting || p.mEntry == kSlots || !HasPath()) return;
  const int last = static_cast<int>(mBall.mPoints.size()) - 1;
  // Keeps the index within the points even if mPoint has passed the last one.
  const int k = std::min<int>(p.mPoint, last);
  const Vec candidate = Add(mBall.mPosition, Scaled(kMoves[p.mDirection[p.mEntry] & 3], kSpeed * dt));
  // The step that would overshoot is replaced by placing the ball on the point itself, so errors
  // do not add up from move to move.
  if (Distance(mBall.mPoints[k], candidate) > p.mMoveLength) {
    // The move is done: the ball stands on the next point.
    if (k + 1 <= last) PlaceBall(mBall.mPoints[k + 1]);
    if (k + 2 <= last) p.mMoveLength = Distance(mBall.mPoints[k + 1], mBall.mPoints[k + 2]);
    p.mState[p.mEntry] = kExecuted;
    p.mAlpha[p.mEntry] = 0.0f;
    ++p.mEntry;
    ++p.mPoint;
    return;
  }
  PlaceBall(candidate);
  TrackCorridor();
  const float before = mBall.mProgress;
  ComputeProgress();
  // Losing progress is a crash as well, so a move that leads back along the corridor fails even
  // without touching a wall.
  if (mBall.mMode != kRollBack && mBall.mProgress >= before) return;
  // A crash: the move failed; the ball goes back to the block's start.
  p.mRun = kFailed;
  p.mState[p.mEntry] = kFailing;
  p.mAlpha[p.mEntry] = 0.0f;
  // With the last slot failed there are none after it to blink; its own fade in AnimateSlots
  // reopens the input.
  if (p.mEntry != kSlots - 1) {
    p.mBlinkCount = 4;
    p.mBlinkRising = 0;
    for (int j = p.mEntry + 1; j < kSlots; ++j) p.mAlpha[j] = 1.0f;
  }
  const int start = BlockStart(k);
  // The kept moves are run again from the block's start, so the point index and the move length
  // must return there too.
  p.mPoint = static_cast<uint8_t>(start);
  if (start + 1 <= last) p.mMoveLength = Distance(mBall.mPoints[start], mBall.mPoints[start + 1]);
  if (p.mEntry != 0) {
    // Rolled back along the path from the next frame, with the crash's sound.
    mBall.mMode = kRollBack;
    mBall.mBlink = 0.0f;
    mBall.mRollTarget = -1;
  } else {
    // The block's first move failed, so the ball is put straight back. The mode is reset because
    // TrackCorridor may have set kRollBack, which would start a roll with its sound.
    mBall.mMode = kDriven;
    mBall.mRollTarget = -1;
    mBall.mCurrent = start;
    PlaceBall(mBall.mPoints[start]);
    ComputeProgress();
  }
}

void CLevel_36_MG::Win() {
  // Leaving kRunning keeps UpdateGame from winning again on the next frame.
  mGameState = kWon;
  if (HasPath()) PlaceBall(mBall.mPoints.back());
  concrete::RecordFinishedMiniGame(kGameId);
  concrete::PlaySceneSound(*this, L"36_Mini-igra_proidena");
  RunAction(L"B36_MG_complite", 0, 0, -1);
}

void CLevel_36_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mGameState == kRunning) {
    const float a = kFlicker * dt;
    for (float& v : mLightning) {
      if (v > 0.0f) {
        v = std::max(0.0f, v - a);
      } else if (v < 0.0f) {
        v = std::min(0.0f, v + a);
      } else {
        // Draws a value from -0.5 to 0.5. A bolt is shown only while its value is positive, so the
        // negative ones make dark pauses of varying length.
        v = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX) - 0.5f;
      }
    }
    if (mBall.mMode != kDriven) Roll(dt);
    const int clicked = UpdateButtons(dt, cursor);
    // Moves are entered only while no blink runs, whose end empties the slots from the failed one.
    if (mProgram.mRun == kEntering && mProgram.mBlinkCount == 0 && clicked && mProgram.mEntry < kSlots) {
      mProgram.mDirection[mProgram.mEntry] = static_cast<uint8_t>(clicked - 1);
      mProgram.mState[mProgram.mEntry] = kEntered;
      if (++mProgram.mEntry == kSlots) {
        // mEntry changes its role here: until now it was the next slot to fill, from now on it is
        // the slot being executed.
        mProgram.mEntry = 0;
        mProgram.mRun = kExecuting;
      }
    }
    AnimateSlots(dt);
    RunProgramStep(dt);
    const int last = static_cast<int>(mBall.mPoints.size()) - 1;
    // Without a path the ball cannot move: a skip ends the maze at once.
    if ((HasPath() && (mBall.mCurrent == last || mProgram.mPoint == last)) || (!HasPath() && mBall.mMode == kRollForward)) {
      Win();
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_36_MG::RenderElement(int index) {
  CBaseLevel::RenderElement(index);
  if (!concrete::IsEntry(*this, index, kAnchor)) return;
  if (mGameState == kRunning && (mProgram.mRun == kFailed || mBall.mMode == kRollBack)) {
    float sum = 0.0f;
    for (int k = 0; k < 6; ++k) {
      if (mLightning[k] <= 0.0f || !mBolts[k]) continue;
      mBolts[k]->Render();
      sum += kBoltUnit;
    }
    if (sum > 0.0f) Show(mOverlay, sum);
  }
  if (mBall.mMode == kRollBack) {
    // The blink from 0 to 1 cross-fades normal to red with both full at the middle: at 0.25 the
    // normal ball gets 1.5, clamped to 1, and the red one 0.5.
    Show(mBall.mBall, 2.0f - 2.0f * mBall.mBlink);
    Show(mBall.mGlow, 2.0f - 2.0f * mBall.mBlink);
    Show(mBall.mRedBall, 2.0f * mBall.mBlink);
    Show(mBall.mRedGlow, 2.0f * mBall.mBlink);
  } else {
    Show(mBall.mBall, 1.0f);
    // The glow grows with the way covered, from nothing at the start to full at the end.
    Show(mBall.mGlow, mBall.mProgress);
  }
  for (const SButton& button : mButtons) {
    if (button.mState == 2) {
      Show(button.mDown, 1.0f);
      continue;
    }
    Show(button.mDef, 1.0f);
    Show(button.mSel, button.mGlow);
  }
  const SProgram& p = mProgram;
  for (int j = 0; j < kSlots; ++j) {
    const int state = p.mState[j];
    if (state == kEmpty || !p.mPlace[j]) continue;
    const Vec at = p.mPlace[j]->GetPosition3D();
    const int d = p.mDirection[j] & 3;
    // This test relies on the order of the slot states' values, so a new state must be placed with
    // care.
    if (state <= kFailing && p.mMove[d]) {
      // One model per direction serves all slots, so it must be moved right before each draw.
      p.mMove[d]->SetPosition3D(at);
      // A failing slot cross-fades from the move to its failed sign: at alpha 0.75 the move is at
      // 0.5 and the sign, drawn below, is full.
      const float alpha = state == kEntered || state == kFadePlain ? p.mAlpha[j] : state == kFailing ? 2.0f - 2.0f * p.mAlpha[j] : 1.0f;
      Show(p.mMove[d], alpha);
      if (state == kExecuted || state == kFadeBack) p.mMove[d]->RenderAsOverlay(p.mAlpha[j]);
    }
    if ((state == kFailing || state == kFadeEmpty) && p.mFail[d]) {
      p.mFail[d]->SetPosition3D(at);
      Show(p.mFail[d], 2.0f * p.mAlpha[j]);
    }
  }
}
