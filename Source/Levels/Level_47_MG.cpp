/*
 * Runs a puzzle of two rings of segments around one axis: a ring is turned by dragging it, and a
 * segment in the left or right window slides along x when clicked, out of its ring or back in.
 * MoveSegments turns a click into mMoveCode. UpdateGame then hands a slide code to PickSegment on
 * each frame until Slide clears it, while a turn code lets the held ring follow the cursor until
 * SnapDisk settles it after release. mIdle and mSnapping keep these moves from overlapping. The
 * puzzle is won when every segment covers its home, the place stored before the scramble.
 */
#include "Levels/Level_47_MG.h"

#include <cmath>
#include <initializer_list>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B47_MG";
constexpr wchar_t kEffect[] = L"A_PuhLetaet_01";
constexpr wchar_t kComplete[] = L"a_Back_47_MG_complete";
constexpr wchar_t kSlideOut[] = L"47_Sdvigaem_1";
constexpr wchar_t kSlideIn[] = L"47_Sdvigaem_2";
constexpr float kPi = 3.14159265f;
constexpr float kTwelfth = kPi / 6.0f;
constexpr float kNone = 1e9f;  // an open bound
constexpr int kDefault = -3;   // the slide's own distance

const qvrmath::Vec3<float> kAxis{CLevel_47_MG::kAxisX, 0.0f, CLevel_47_MG::kAxisZ};

qvrmath::Vec3<float> Add(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
qvrmath::Vec3<float> Sub(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The slope angle of (x, z) in -pi/2..pi/2; an upright vector gives +-pi/2.
float SlopeAngle(float x, float z) {
  // Avoids the division by zero for a vector that lies straight along z.
  if (x == 0.0f) return z >= 0.0f ? kPi / 2.0f : -kPi / 2.0f;
  return std::atan(z / x);
}

// Code 0, nothing chosen, counts as a turn code so that UpdateGame does not hand it to
// PickSegment.
bool IsTurnCode(int code) { return code == 0 || code == CLevel_47_MG::kTurnSmall || code == CLevel_47_MG::kTurnBig; }

// One rule of a click: the segment of one ring, standing in a window (-1 left, 1 right, 0
// any) and between two x bounds, with the channel free or taken at the given offsets. The
// slide distance is `far` unless the channel is taken at `probe`, then `near`.
struct SRule {
  bool big;
  int window;
  float xAbove, xBelow;
  std::initializer_list<float> free, taken;
  int code;
  // An offset of 0 means there is no probe, and farDistance is used.
  float probe;
  int nearDistance, farDistance;
  const wchar_t* sound;
};

// Codes 1 to 6 serve the left window and 11 to 16 the right one, roughly mirrored, with the signs
// of the offsets changed. MoveSegments takes the first row that holds, so the order of the rows
// matters. Code 6 and code 16 have two rows each, because the offsets that must be free depend on
// how far out the segment stands.
const SRule kRules[] = {
    {true, -1, -300, kNone, {-75}, {}, 1, -140, 75, 145, kSlideOut},
    {false, -1, -300, kNone, {-140, -205}, {-65}, 2, 0, 145, 145, kSlideOut},
    {false, -1, -300, kNone, {-65, -140}, {}, 3, -205, 145, 210, kSlideOut},
    {false, -1, -kNone, -300, {75, 140, 210}, {}, 4, 0, kDefault, kDefault, kSlideIn},
    {true, -1, -kNone, -300, {140, 205, -65}, {65}, 5, 0, 145, 145, kSlideIn},
    {true, -1, -kNone, -370, {70, 145}, {}, 6, 0, kDefault, kDefault, kSlideIn},
    {true, -1, -350, -300, {75}, {}, 6, 0, kDefault, kDefault, kSlideIn},
    {true, 1, -kNone, 260, {75}, {}, 11, 140, 75, 145, kSlideOut},
    {false, 1, -kNone, 260, {140, 205}, {65}, 12, 0, 145, 145, kSlideOut},
    {false, 1, -kNone, 260, {65, 140}, {}, 13, 205, 145, 210, kSlideOut},
    {false, 1, 260, kNone, {-75, -140, -210}, {}, 14, 0, kDefault, kDefault, kSlideIn},
    {true, 1, 260, kNone, {-140, -205, 65}, {-65}, 15, 0, 145, 145, kSlideIn},
    {true, 1, 320, kNone, {-65, -140}, {}, 16, 0, kDefault, kDefault, kSlideIn},
    {true, 1, 260, 320, {-65}, {}, 16, 0, kDefault, kDefault, kSlideIn},
};

}  // namespace

void CLevel_47_MG::Fishka::Rotate(float angle) {
  // With either object absent neither is moved, so the picture and its pick mesh cannot drift
  // apart.
  if (!mModel || !mPickMesh) return;
  // RotateY turns about the origin, so the position is taken relative to the axis and shifted back
  // afterwards.
  const qvrmath::Vec3<float> at = Add(Sub(mModel->GetPosition3D(), kAxis).RotateY(angle), kAxis);
  mModel->SetPosition3D(at);
  mPickMesh->SetPosition3D(at);
  qvrmath::Vec3<float> dir = mModel->GetDirection3D();
  dir.y = 0.0f;
  dir = dir.RotateY(angle);
  mModel->SetDirection3D(dir);
  mPickMesh->SetDirection3D(dir);
}

CLevel_47_MG::CLevel_47_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The segments point into the scene's table and own nothing.
CLevel_47_MG::~CLevel_47_MG() = default;

// Returns the turn that brings a to the nearest multiple of a twelfth (about 0.524), not the
// multiple itself. For 0.4 it is +0.124, up to 0.524; for 0.7 it is -0.176, back to 0.524.
// Negative angles mirror this: -0.4 gives -0.124. An angle exactly halfway goes away from zero.
float CLevel_47_MG::SnapAngle(float a) {
  if (a > 0.0f) {
    float r = std::fmod(a, kTwelfth);
    if (r == 0.0f) r = kTwelfth;
    return r >= kTwelfth / 2.0f ? kTwelfth - r : -r;
  }
  if (a < 0.0f) {
    float r = std::fmod(a, kTwelfth);
    if (r < 0.0f) r += kTwelfth;
    // Adding a twelfth to a tiny negative remainder can round to a full twelfth, which means the
    // angle is already on a multiple.
    if (r >= kTwelfth) r = 0.0f;
    return r <= kTwelfth / 2.0f ? -r : kTwelfth - r;
  }
  return 0.0f;
}

void CLevel_47_MG::ResetState() {
  mBigHeld = mSmallHeld = 0;
  mIdle = 1;
  mSnapping = mDone = mReported = 0;
  mAngleStep = mGrabRadius = mDragAngle = mSnapTimer = mSnapAngle = 0.0f;
  mChosenBig = mChosenSmall = -1;
  mSlideDistance = mMoveCode = 0;
  mBigSlide = SSlide();
  mSmallSlide = SSlide();
  mLastDrag = {};
}

int CLevel_47_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    mBig.clear();
    mSmall.clear();
    ResetState();
    mEffect = GetStaticObject(kEffect);
    // The file's places are the solved layout: a restart puts every segment back on its own
    // before the scramble, whatever the last visit left.
    const bool firstStart = mFileHomes.empty();
    for (int i = 1; i <= kSegments; ++i) {
      for (bool big : {false, true}) {
        const std::wstring model = concrete::NumberedName(big ? L"S_SegBig_" : L"S_SegSmall_", i);
        Fishka seg;
        seg.mModel = GetStaticObject(model);
        seg.mPickMesh = GetTriangleObject(concrete::NumberedName(big ? L"T_SegBig_" : L"T_SegSmall_", i));
        // Small segments take the even slots and big ones the odd: segment 1 has slots 0 and 1,
        // segment 2 has 2 and 3. This must match the order of the two loops, in which the homes
        // are pushed.
        const size_t slot = static_cast<size_t>(2 * (i - 1) + (big ? 1 : 0));
        // A home is stored even for an absent model, which keeps the later slots aligned. The list
        // is filled once only, since on a restart the models may stand where the last game left
        // them.
        if (firstStart) mFileHomes.push_back(seg.mModel ? seg.mModel->GetPosition3D() : qvrmath::Vec3<float>());
        if (seg.mModel && slot < mFileHomes.size()) {
          seg.mModel->SetPosition3D(mFileHomes[slot]);
          seg.mHome = mFileHomes[slot];
          seg.mHomeAngle = std::atan2(seg.mHome.z - kAxisZ, seg.mHome.x - kAxisX);
          // Each segment faces the axis: its picture is drawn for the ring's right-hand place.
          const qvrmath::Vec3<float> facing = qvrmath::Vec3<float>(0.0f, 0.0f, 1.0f).RotateY(seg.mHomeAngle);
          seg.mModel->SetDirection3D(facing);
          if (seg.mPickMesh) {
            seg.mPickMesh->SetPosition3D(seg.mHome);
            seg.mPickMesh->SetDirection3D(facing);
          }
        }
        // The hook draws the segments over the effect while the game runs.
        SetObjectVisible(model, 0);
        (big ? mBig : mSmall).push_back(seg);
      }
    }
    SetObjectCustomRender(kEffect, 1);
    ScrambleSegments();
    // Done on a later visit: the segments are drawn by the scene as its plain entries.
    if (concrete::ProgressFlag(L"B47FakeMiniGameComplete") == 1) {
      mDone = 1;
      ShowSegments();
    }
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // A skip after the win (or a second skip) reports nothing more.
    if (!mReported) ReportWin();
  }
  return 1;
}

// Needs the segments at home, because the turns are worked out from home angles. Each big pair
// trades places: one turns by the difference of the angles, the other by its opposite. The small
// ring uses fixed turns of one and eight twelfths, which trade places as long as its neighbours
// stand a twelfth apart.
void CLevel_47_MG::ScrambleSegments() {
  if (static_cast<int>(mBig.size()) < kSegments || static_cast<int>(mSmall.size()) < kSegments) return;
  constexpr int kBigPairs[][2] = {{3, 6}, {0, 9}, {1, 7}, {2, 5}, {4, 10}};
  for (const auto& pair : kBigPairs) {
    Fishka& a = mBig[pair[0]];
    Fishka& b = mBig[pair[1]];
    const float d = b.mHomeAngle - a.mHomeAngle;
    a.Rotate(d);
    b.Rotate(-d);
  }
  mSmall[3].Rotate(kTwelfth);
  mSmall[4].Rotate(-kTwelfth);
  mSmall[0].Rotate(8.0f * kTwelfth);
  mSmall[8].Rotate(-8.0f * kTwelfth);
}

bool CLevel_47_MG::IsInRightWindow(const Fishka& s) const {
  if (!s.mModel) return false;
  const auto p = s.mModel->GetPosition3D();
  return p.x > 0.0f && p.z > 40.0f && p.z < 90.0f;
}

// The z band is the same as for the right window, with both bounds excluded. On a turning ring the
// result changes as segments pass through, so it has to be asked anew for each click.
bool CLevel_47_MG::IsInLeftWindow(const Fishka& s) const {
  if (!s.mModel) return false;
  const auto p = s.mModel->GetPosition3D();
  return p.x < kAxisX && p.z > 40.0f && p.z < 90.0f;
}

bool CLevel_47_MG::UnderCursor(const Fishka& s, const qvrmath::Vec3<float>& point) const {
  return concrete::PickHit(s.mPickMesh, point);
}

// Looks for a pick mesh at distance d along x from the segment's middle. Both rings are searched
// and the segment itself is not left out, so d has to reach beyond its own mesh; the rules use
// offsets of 65 and more.
bool CLevel_47_MG::IsBlocked(const Fishka& segment, float d) const {
  if (!segment.mModel) return false;
  const auto p = segment.mModel->GetPosition3D();
  const qvrmath::Vec3<float> probe{p.x + d, 0.0f, p.z};
  for (const std::vector<Fishka>* ring : {&mBig, &mSmall}) {
    for (const Fishka& other : *ring) {
      if (UnderCursor(other, probe)) return true;
    }
  }
  return false;
}

// Each segment must cover its own home, so a ring that looks complete but has two segments
// exchanged does not count. Empty or unequal rings never win.
bool CLevel_47_MG::CheckWin() const {
  if (mBig.empty() || mBig.size() != mSmall.size()) return false;
  for (const std::vector<Fishka>* ring : {&mBig, &mSmall}) {
    for (const Fishka& s : *ring) {
      if (!UnderCursor(s, s.mHome)) return false;
    }
  }
  return true;
}

// Turns a click into a move code and, for a slide, sets mSlideDistance. For each index the slide
// rules come first; only if none holds does a segment still in its ring stand for turning that
// ring. A segment out of its ring with no way to go gives no code here.
int CLevel_47_MG::MoveSegments(qvrgame::CMouseCursor* cursor) {
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  for (int i = 0; i < static_cast<int>(mBig.size()) && i < static_cast<int>(mSmall.size()); ++i) {
    for (const SRule& rule : kRules) {
      const Fishka& s = rule.big ? mBig[i] : mSmall[i];
      if (!UnderCursor(s, point) || !s.mModel) continue;
      if (!(rule.window < 0 ? IsInLeftWindow(s) : IsInRightWindow(s))) continue;
      const float x = s.mModel->GetPosition3D().x;
      if (!(x > rule.xAbove && x < rule.xBelow)) continue;
      bool holds = true;
      for (float d : rule.free) holds = holds && !IsBlocked(s, d);
      for (float d : rule.taken) holds = holds && IsBlocked(s, d);
      if (!holds) continue;
      // In the first row a big segment moves left: if something already stands 140 away it goes
      // only 75 and stops short of it, otherwise it goes 145.
      mSlideDistance = rule.probe != 0.0f && IsBlocked(s, rule.probe) ? rule.nearDistance : rule.farDistance;
      concrete::PlaySceneSound(*this, rule.sound);
      return rule.code;
    }
    if (UnderCursor(mBig[i], point) && !mBig[i].mOutOfRing) return kTurnBig;
    if (UnderCursor(mSmall[i], point) && !mSmall[i].mOutOfRing) return kTurnSmall;
  }
  return 0;
}

// Advances one slide by a frame and ends it once the timer passes 1. The caller has to repeat the
// call with the same d, since only the start and the timer are kept between frames.
void CLevel_47_MG::Slide(std::vector<Fishka>& ring, int& chosen, SSlide& slide, float step, float d) {
  if (chosen < 0 || chosen >= static_cast<int>(ring.size())) return;
  Fishka& seg = ring[chosen];
  if (!seg.mModel) {
    chosen = -1;
    mMoveCode = 0;
    mIdle = 1;
    return;
  }
  // An empty slide.moving marks the first frame. The start is recorded and mOutOfRing flipped just
  // this once; a flip on each frame would leave the flag to chance.
  if (!slide.moving.mModel) {
    slide.moving = seg;
    slide.start = seg.mModel->GetPosition3D();
    seg.mOutOfRing = !seg.mOutOfRing;
    mIdle = 0;
  }
  slide.timer += step;
  const qvrmath::Vec3<float> target{slide.start.x + d, slide.start.y, slide.start.z};
  qvrmath::Vec3<float> at = target;
  const bool running = slide.timer <= 1.0f;
  // The place is worked out from the start and not added up, so no error builds up: with d = 145
  // and the timer at 0.4 the segment is 58 from the start. Past 1 the exact target is used.
  if (running) at.x = slide.start.x + d * slide.timer;
  seg.mModel->SetPosition3D(at);
  if (seg.mPickMesh) seg.mPickMesh->SetPosition3D(at);
  if (running) return;
  slide = SSlide();
  chosen = -1;
  mMoveCode = 0;
  mIdle = 1;
}

// Distances are given without sign, and left makes them negative. A negative distance, kDefault in
// the rules, asks for the segment's own: 145 or 75 for a big one, 210 or 145 for a small one, the
// longer from the far end.
void CLevel_47_MG::SlideChosen(bool big, bool left, float step, int distance) {
  std::vector<Fishka>& ring = big ? mBig : mSmall;
  int& chosen = big ? mChosenBig : mChosenSmall;
  SSlide& slide = big ? mBigSlide : mSmallSlide;
  if (chosen < 0 || chosen >= static_cast<int>(ring.size())) return;
  // The default distance depends on where the slide starts: at the channel's far end or not.
  const Fishka& seg = ring[chosen];
  // While the slide runs, the start counts and not the present place. A small segment going left
  // from x = 400 has to cover 210; judged by its present place it would drop to 145 on passing
  // 320.
  const float x = slide.moving.mModel ? slide.start.x : seg.mModel ? seg.mModel->GetPosition3D().x : 0.0f;
  float d = static_cast<float>(distance);
  if (distance < 0) {
    const bool farEnd = left ? x > 320.0f : x < (big ? -350.0f : -360.0f);
    d = big ? (farEnd ? 145.0f : 75.0f) : (farEnd ? 210.0f : 145.0f);
  }
  Slide(ring, chosen, slide, step, left ? -d : d);
}

void CLevel_47_MG::SlideBigLeft(float step, int distance) { SlideChosen(true, true, step, distance); }
void CLevel_47_MG::SlideBigRight(float step, int distance) { SlideChosen(true, false, step, distance); }
void CLevel_47_MG::SlideSmallLeft(float step, int distance) { SlideChosen(false, true, step, distance); }
void CLevel_47_MG::SlideSmallRight(float step, int distance) { SlideChosen(false, false, step, distance); }

int CLevel_47_MG::FirstUnder(const std::vector<Fishka>& ring, const qvrmath::Vec3<float>& point, bool inRingOnly) const {
  for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
    if ((!inRingOnly || !ring[i].mOutOfRing) && UnderCursor(ring[i], point)) return i;
  }
  return -1;
}

void CLevel_47_MG::PickSegment(int code, float dt, qvrgame::CMouseCursor* cursor) {
  const bool pair = code == 2 || code == 5 || code == 12 || code == 15;
  // The choice is made on the first frame only. Later frames go on with the same segments,
  // wherever the cursor has moved.
  if (mChosenBig < 0 && mChosenSmall < 0) {
    const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
    const auto firstIn = [&](const std::vector<Fishka>& ring, bool left) {
      for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
        if (left ? IsInLeftWindow(ring[i]) : IsInRightWindow(ring[i])) return i;
      }
      return -1;
    };
    // In a pair move the clicked segment pushes one of the other ring: the clicked one is found
    // under the cursor, its partner by the window it stands in.
    if (code == 2 || code == 12) {
      mChosenSmall = FirstUnder(mSmall, point, false);
      mChosenBig = firstIn(mBig, code == 2);
    } else if (code == 5 || code == 15) {
      mChosenBig = FirstUnder(mBig, point, false);
      mChosenSmall = firstIn(mSmall, code == 5);
    } else {
      mChosenBig = FirstUnder(mBig, point, false);
      if (mChosenBig < 0) mChosenSmall = FirstUnder(mSmall, point, false);
    }
    // A click whose segment has gone (or a pair lacking its partner) moves nothing.
    if ((mChosenBig < 0 && mChosenSmall < 0) || (pair && (mChosenBig < 0 || mChosenSmall < 0))) {
      mChosenBig = mChosenSmall = -1;
      mMoveCode = 0;
      return;
    }
  }
  const float step = 10.0f * dt;
  switch (code) {
    case 1: case 16: SlideBigLeft(step, mSlideDistance); break;
    case 6: case 11: SlideBigRight(step, mSlideDistance); break;
    case 3: case 14: SlideSmallLeft(step, mSlideDistance); break;
    case 4: case 13: SlideSmallRight(step, mSlideDistance); break;
    // Both slides start in the same frame and get the same step, so they end together. This
    // matters because the first to end clears mMoveCode, after which PickSegment is no longer
    // called.
    case 2: SlideSmallLeft(step, 145); SlideBigLeft(step, 145); break;
    case 5: case 12: SlideSmallRight(step, 145); SlideBigRight(step, 145); break;
    case 15: SlideBigLeft(step, 145); SlideSmallLeft(step, 145); break;
    default: mMoveCode = 0; break;
  }
}

// Turns the released ring to the nearest twelfth while the timer runs from 0 to 1. The correction
// is worked out once, from the whole drag.
void CLevel_47_MG::SnapDisk(float step) {
  const bool first = mSnapTimer == 0.0f;
  mSnapTimer += step;
  if (first) mSnapAngle = SnapAngle(mDragAngle);
  const bool last = mSnapTimer > 1.0f;
  // The last frame turns only the share that is left, so the shares add up to 1: steps of 0.4 turn
  // 0.4, 0.4 and 0.2 of the angle.
  const float turn = mSnapAngle * (last ? 1.0f - (mSnapTimer - step) : step);
  std::vector<Fishka>& ring = mBigHeld ? mBig : mSmall;
  if (mBigHeld || mSmallHeld) {
    for (Fishka& s : ring) {
      if (!s.mOutOfRing) s.Rotate(turn);
    }
  }
  if (!last) return;
  concrete::PlaySceneSound(*this, L"47_Otpuskaem_disk");
  // Zero in mGrabRadius and mLastDrag means not set yet, so both must be cleared for the next grab
  // to take its own values.
  mSnapTimer = mSnapAngle = 0.0f;
  mSnapping = mBigHeld = mSmallHeld = 0;
  mLastDrag = {};
  mAngleStep = mGrabRadius = mDragAngle = 0.0f;
}

void CLevel_47_MG::ShowSegments() {
  for (int i = 1; i <= kSegments; ++i) {
    SetObjectVisible(concrete::NumberedName(L"S_SegSmall_", i), 1);
    SetObjectVisible(concrete::NumberedName(L"S_SegBig_", i), 1);
  }
}

// mDone stops play in UpdateGame and hands the drawing back to the base class, so the segments
// have to be made visible here as plain entries.
void CLevel_47_MG::ReportWin() {
  mDone = 1;
  mReported = 1;
  ShowSegments();
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(kComplete, 0, 0, -1);
}

void CLevel_47_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mDone || !cursor) {
    CBaseLevel::UpdateGame(dt, cursor);
    return;
  }
  // Clicks count only while nothing slides or snaps; a new code in the middle of a slide would
  // send the chosen segment another way.
  if (concrete::LeftButton(*this, 1) && mIdle && !mSnapping) mMoveCode = MoveSegments(cursor);
  const bool held = concrete::LeftButton(*this, 2);
  const bool ringHeld = mBigHeld || mSmallHeld;
  // The code comes from the press handled just above, so a press that hit no segment leaves 0 and
  // grabs nothing.
  if (held && !ringHeld && mIdle && !mSnapping && (mMoveCode == kTurnSmall || mMoveCode == kTurnBig)) {
    const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
    if (FirstUnder(mBig, point, true) >= 0) {
      mBigHeld = 1;
    } else if (FirstUnder(mSmall, point, true) >= 0) {
      mSmallHeld = 1;
    }
    // The radius is taken once per grab and kept, so the cursor stays on the circle where it took
    // hold of the ring.
    if ((mBigHeld || mSmallHeld) && mGrabRadius == 0.0f) {
      mGrabRadius = qvrmath::Vec3<float>(point.x - kAxisX, 0.0f, point.z - kAxisZ).Length();
    }
  } else if (!held && ringHeld && !mSnapping) {
    mSnapping = 1;
    if (CheckWin()) ReportWin();
  }
  if (mSnapping) {
    SnapDisk(5.0f * dt);
  } else if (!IsTurnCode(mMoveCode)) {
    PickSegment(mMoveCode, dt, cursor);
    if (CheckWin()) ReportWin();
  } else if (mBigHeld || mSmallHeld) {
    const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
    const float cx = point.x - kAxisX, cz = point.z - kAxisZ;
    // The first frame of a drag has no earlier point to compare with, so it only stores one and
    // the ring does not turn.
    if (mLastDrag.IsZero()) {
      mLastDrag = {cx, point.y, cz};
    } else {
      mAngleStep = SlopeAngle(cx, cz) - SlopeAngle(mLastDrag.x, mLastDrag.z);
      // SlopeAngle jumps by pi where the vector passes the z direction. From 1.5 to -1.5 the
      // difference is -3.0, and adding pi gives the true step of about 0.14. This holds as long as
      // the ring turns less than 1 radian between two frames.
      if (mAngleStep > 1.0f) mAngleStep -= kPi;
      if (mAngleStep < -1.0f) mAngleStep += kPi;
      qvrmath::Vec3<float> onRing{cx, 0.0f, cz};
      onRing.Normalize();
      mLastDrag = {onRing.x * mGrabRadius, 0.0f, onRing.z * mGrabRadius};
      // Puts the cursor back on the ring. mLastDrag is relative to the axis, so the axis is added
      // again.
      cursor->SetPosition3D(Add(mLastDrag, kAxis));
      mDragAngle += mAngleStep;
      if (mAngleStep != 0.0f) {
        for (Fishka& s : mBigHeld ? mBig : mSmall) {
          // Segments that have been slid out stay where they are while the ring turns past them.
          if (!s.mOutOfRing) s.Rotate(mAngleStep);
        }
      }
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_47_MG::RenderElement(int index) {
  const auto& table = Objects();
  // Once the game is done the segments are visible entries of their own, so the effect is drawn by
  // the base class like any other entry.
  if (mDone || index < 0 || index >= static_cast<int>(table.size()) || !text::EqualsNoCase(table[index].mNameModel, kEffect)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  if (mEffect) mEffect->Render();
  for (int i = 0; i < static_cast<int>(mSmall.size()) && i < static_cast<int>(mBig.size()); ++i) {
    if (mSmall[i].mModel) mSmall[i].mModel->Render();
    if (mBig[i].mModel) mBig[i].mModel->Render();
  }
}
