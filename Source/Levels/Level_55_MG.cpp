/*
 * Runs a stacking puzzle in which nine parts stand on twelve places and the top part of a column
 * can be sent to the free row of another. The places record who stands where through mPart; a part
 * carries only its flight, whose mSource and mTarget point back into mPlaces. StartScene binds the
 * scene objects and fills the places. After that UpdateGame visits the places to move parts and
 * take clicks, and it refreshes the tops, free rows and home count only when nothing flies. A skip
 * goes through UpdateSkip to Finish instead.
 */
#include "Levels/Level_55_MG.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B55_MG";
constexpr wchar_t kAnchor[] = L"A_PuhLetaet_01";
constexpr wchar_t kComplete[] = L"a_Back_55_MG_complete";
// The start place of each part as column * 10 + row.
constexpr int kStartCode[CLevel_55_MG::kParts] = {12, 21, 32, 20, 2, 22, 1, 11, 0};
constexpr int kFadingPart = 3;

// "<prefix><column>_<row>" with a one-digit column and a two-digit row (both from 1).
std::wstring PieceName(const wchar_t* prefix, int column, int row) {
  wchar_t name[64];
  // Column 2 and row 3 with the prefix S_TenjKol give S_TenjKol2_03.
  std::swprintf(name, std::size(name), L"%ls%.1d_%.2d", prefix, column, row);
  return name;
}

// A hop from a to b at fraction t: the straight line raised by an arc of half the distance's
// height at its middle (Z is up in the scene).
qvrmath::Vec3<float> Hop(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b, float t) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  qvrmath::Vec3<float> p = concrete::Between(a, b, t);
  // The factor t * (1 - t) is 0 at both ends, so a hop leaves and lands without a jump. At t = 0.5
  // it is 0.25, which lifts the middle by an eighth of the distance: 25 units on a hop of 200.
  p.z += 0.5f * length * t * (1.0f - t);
  return p;
}

}  // namespace

CLevel_55_MG::CLevel_55_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The parts and places point into the scene's table and own nothing.
CLevel_55_MG::~CLevel_55_MG() = default;

bool CLevel_55_MG::AnyFlying() const {
  // A flight is started at 0.0001 and not at 0, so it counts as flying before its first step.
  return std::any_of(mParts.begin(), mParts.end(), [](const SPart& p) { return p.mFlight > 0.0f; });
}

// The post shadow is left out: it is drawn for one place only, the bottom of the post, and has no
// move to follow.
void CLevel_55_MG::PutPart(SPart& part, const qvrmath::Vec3<float>& at) {
  if (part.mModel) part.mModel->SetPosition3D(at);
  if (part.mColumnShadow) part.mColumnShadow->SetPosition3D(at);
}

void CLevel_55_MG::ShowPart3(float alpha) {
  SPart& part = mParts[kFadingPart];
  for (qvrgame::CStaticObject3D* o : {part.mModel, part.mColumnShadow, part.mPostShadow}) {
    if (o) o->SetAlpha(alpha);
  }
}

void CLevel_55_MG::ShowEntries(int visible) {
  for (int k = 0; k < kParts; ++k) {
    SetObjectVisible(PieceName(L"S_KusokKol", k / 3 + 1, k % 3 + 1), visible);
    SetObjectVisible(PieceName(L"S_TenjKol", k / 3 + 1, k % 3 + 1), visible);
    SetObjectVisible(PieceName(L"S_TenjPost", k / 3 + 1, k % 3 + 1), 0);
  }
}

void CLevel_55_MG::StartScene() {
  mHoming = 0;
  mFadeIn = 0.0f;
  mRunning = 0;
  mCount = 0;
  mSelected = mTarget = kNone;
  mRecount = 0;
  // A restart shows the statues whole only when the scripts say so.
  mSolved = 0;
  // With 1 the game resumes at once with part 3 opaque, with 3 the statues stand whole. Other
  // values lay the parts out jumbled, with part 3 invisible, and clicks do nothing until
  // "a_start_mg_b55mg".
  const int active = concrete::ProgressFlag(L"B55MG_ActiveNow");
  if (active == 3) mSolved = 1;
  for (int p = 0; p < kPlaces; ++p) {
    const int column = p / kRows, row = p % kRows;
    SPlace& place = mPlaces[p];
    place = SPlace{};
    place.mPickMesh = GetTriangleObject(column == kPost ? concrete::NumberedName(L"T_KusokPost_", row + 1)
                                                        : PieceName(L"T_KusokKol", column + 1, row + 1));
    if (place.mPickMesh) place.mPosition = place.mPickMesh->GetPosition3D();
  }
  for (int k = 0; k < kParts; ++k) {
    SPart& part = mParts[k];
    part = SPart{};
    part.mModel = GetStaticObject(PieceName(L"S_KusokKol", k / 3 + 1, k % 3 + 1));
    part.mColumnShadow = GetStaticObject(PieceName(L"S_TenjKol", k / 3 + 1, k % 3 + 1));
    part.mPostShadow = GetStaticObject(PieceName(L"S_TenjPost", k / 3 + 1, k % 3 + 1));
    // The places must have their positions by now. The copy holds the very same floats, which the
    // exact comparison in ComputeCount relies on.
    part.mHome = mPlaces[k].mPosition;
    if (part.mModel) part.mModel->SetAlpha(1.0f);
    if (part.mColumnShadow) part.mColumnShadow->SetAlpha(1.0f);
  }
  if (active == 1) {
    mRunning = 1;
    mFadeIn = 1.0f;
    mSolved = 0;
  }
  mSkipAnimation = 0;
  ShowPart3(mFadeIn);
  if (mSolved) {
    for (int k = 0; k < kParts; ++k) {
      mPlaces[k].mPart = &mParts[k];
      PutPart(mParts[k], mParts[k].mHome);
    }
    ShowPart3(1.0f);
    ComputeFreeRows();
    ComputeCount();
  } else {
    LayOutStart();
  }
  // Either the scene's own entries or DrawPart shows the parts: RenderElement draws them only
  // while mSolved is 0.
  ShowEntries(mSolved);
  SetObjectCustomRender(kAnchor, 1);
}

void CLevel_55_MG::LayOutStart() {
  for (SPlace& place : mPlaces) place.mPart = nullptr;
  for (int k = 0; k < kParts; ++k) {
    // Code 32 is column 3, row 2, so part 2 starts on place 3 * 3 + 2 = 11, the bottom of the
    // post.
    SPlace& place = mPlaces[(kStartCode[k] / 10) * kRows + kStartCode[k] % 10];
    place.mPart = &mParts[k];
    PutPart(mParts[k], place.mPosition);
  }
  ComputeCount();
  // For the start codes the free rows come out as -1, 0, -1 and 1: columns 0 and 2 are full,
  // column 1 has one place left and the post two.
  ComputeFreeRows();
  for (int p = 0; p < kPlaces; ++p) {
    SPart* part = mPlaces[p].mPart;
    if (!part) continue;
    const bool post = p / kRows == kPost;
    part->mColumnShadowShown = !post;
    part->mPostShadowShown = post && p % kRows == kRows - 1;
  }
  // Part 3 is still invisible before the game runs, so its shadows are held back too; VisitPlace
  // sets them again once it runs.
  if (!mRunning) mParts[kFadingPart].mColumnShadowShown = mParts[kFadingPart].mPostShadowShown = 0;
}

// Row 0 is the top, so the first part met going down is the one that can be taken. A full column
// gets -1, which matches no row in VisitPlace, so nothing can be sent there; an empty one gets its
// bottom row.
void CLevel_55_MG::ComputeFreeRows() {
  for (int c = 0; c < kColumns; ++c) {
    int top = kNone;
    for (int r = 0; r < kRows; ++r) {
      mPlaces[c * kRows + r].mTop = 0;
      if (top == kNone && mPlaces[c * kRows + r].mPart) top = r;
    }
    if (top == kNone) {
      mFreeRow[c] = kRows - 1;
    } else {
      mPlaces[c * kRows + top].mTop = 1;
      mFreeRow[c] = top - 1;
    }
  }
}

void CLevel_55_MG::ComputeCount() {
  mCount = 0;
  // Only places 0 to 8 are homes, so a part on the post never counts.
  for (int p = 0; p < kParts; ++p) {
    const SPart* part = mPlaces[p].mPart;
    const qvrmath::Vec3<float>& at = mPlaces[p].mPosition;
    // Compared exactly: a part at home was put on that very point.
    if (part && part->mHome.x == at.x && part->mHome.y == at.y && part->mHome.z == at.z) ++mCount;
  }
}

int CLevel_55_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    mRunning = 0;
    // A skip while the parts already fly home, or once the statues stand whole, adds nothing.
    if (mSkipAnimation || mSolved) return 1;
    mSkipAnimation = 1;
    mHoming = 1;
    mSelected = mTarget = kNone;
    for (SPlace& place : mPlaces) {
      if (!place.mPart) continue;
      // A part in mid-flight is still held by its source place, so this loop finds it and starts
      // it again from there. The null target below leads UpdatePart into the homing branch.
      place.mPart->mFlight = 0.0001f;
      place.mPart->mSource = &place;
      place.mPart->mTarget = nullptr;
    }
  } else if (text::EqualsNoCase(name, kComplete)) {
    concrete::RecordFinishedMiniGame(kGameId);
    mSolved = 1;
    ShowPart3(1.0f);
    ShowEntries(1);
  } else if (text::EqualsNoCase(name, L"a_start_mg_b55mg")) {
    // Set before LayOutStart, which would otherwise hide the shadows of part 3.
    mRunning = 1;
    LayOutStart();
    mHoming = mSkipAnimation = 0;
  }
  return 1;
}

void CLevel_55_MG::UpdatePart(SPart& part, float dt) {
  // At rest a source marks the chosen part, as set at the end of UpdateGame. Its glow needs 0.35 s
  // to reach 0.7.
  const bool chosen = part.mSource && part.mFlight <= 0.0f;
  part.mGlow = chosen ? std::min(0.7f, part.mGlow + 2.0f * dt) : std::max(0.0f, part.mGlow - 2.0f * dt);
  part.mShadowAlpha = part.mColumnShadowShown ? std::min(1.0f, part.mShadowAlpha + 3.0f * dt) : 0.0f;
  if (part.mFlight <= 0.0f || !part.mSource) return;
  if (part.mTarget) {
    // A flight lasts a third of a second, however far it goes.
    part.mFlight += 3.0f * dt;
    if (part.mFlight >= 1.0f) {
      PutPart(part, part.mTarget->mPosition);
      part.mFlight = 0.0f;
      // Only landing hands the part over; until then the source place keeps it, and so keeps it
      // updated and drawn.
      part.mSource->mPart = nullptr;
      part.mTarget->mPart = &part;
      mSelected = mTarget = kNone;
      mRecount = 1;
    } else {
      PutPart(part, Hop(part.mSource->mPosition, part.mTarget->mPosition, part.mFlight));
    }
  } else if (mHoming) {
    // The places stay as they were during the flight home; Finish gives each part its place when
    // all have landed.
    part.mFlight += 3.0f * dt;
    if (part.mFlight >= 1.0f) {
      PutPart(part, part.mHome);
      part.mFlight = 0.0f;
    } else {
      PutPart(part, Hop(part.mSource->mPosition, part.mHome, part.mFlight));
    }
  }
}

bool CLevel_55_MG::VisitPlace(int p, float dt, qvrgame::CMouseCursor* cursor) {
  SPlace& place = mPlaces[p];
  const int column = p / kRows, row = p % kRows;
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  if (place.mPart) {
    UpdatePart(*place.mPart, dt);
    // The part may just have landed elsewhere.
  }
  const bool flying = AnyFlying();
  // A part that landed during this pass has no mTop yet, so it cannot be picked before
  // ComputeFreeRows has run again.
  if (place.mPart && place.mTop && !flying && concrete::PickHit(place.mPickMesh, point)) {
    cursor->SetCursor(L"cur_click", 0);
    if (concrete::LeftButton(*this, 4)) mSelected = mSelected == p ? kNone : p;
  }
  if (SPart* part = place.mPart) {
    part->mColumnShadowShown = part->mPostShadowShown = 0;
    if (!(p == mSelected && flying)) {
      part->mColumnShadowShown = column != kPost;
      part->mPostShadowShown = column == kPost && row == kRows - 1;
    }
  }
  // The x test refuses a place at the same x as the chosen part, such as the free one above it in
  // an upright column.
  if (!place.mPart && row == mFreeRow[column] && mSelected != kNone && !flying && concrete::PickHit(place.mPickMesh, point) &&
      mPlaces[mSelected].mPosition.x != place.mPosition.x) {
    cursor->SetCursor(L"cur_click", 0);
    if (concrete::LeftButton(*this, 4)) {
      concrete::PlaySceneSound(*this, L"55_Chast_statui");
      mTarget = p;
      if (SPart* part = mPlaces[mSelected].mPart) {
        part->mFlight = 0.0001f;
        part->mSource = &mPlaces[mSelected];
        part->mTarget = &place;
      }
      return true;
    }
  }
  return false;
}

void CLevel_55_MG::Finish() {
  for (SPart& part : mParts) part.mFlight = 0.0f, part.mSource = part.mTarget = nullptr;
  mHoming = 0;
  for (SPlace& place : mPlaces) place.mPart = nullptr;
  for (int k = 0; k < kParts; ++k) {
    mPlaces[k].mPart = &mParts[k];
    PutPart(mParts[k], mPlaces[k].mPosition);
  }
  ComputeFreeRows();
  ComputeCount();
  mSkipAnimation = 0;
  concrete::RecordFinishedMiniGame(kGameId);
  RunAction(kComplete, 0, 0, -1);
}

void CLevel_55_MG::UpdateSkip(float dt) {
  for (SPart& part : mParts) UpdatePart(part, dt);
  if (!AnyFlying()) Finish();
}

void CLevel_55_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mRunning && mSkipAnimation) {
    UpdateSkip(dt);
    if (mSkipAnimation) return;
  } else if (mRunning && cursor) {
    if (mFadeIn < 1.0f) {
      mFadeIn = mFadeIn + 2.0f * dt > 1.0f ? 1.0f : mFadeIn + 3.0f * dt;
      ShowPart3(mFadeIn);
    }
    for (int p = 0; p < kPlaces; ++p) {
      if (VisitPlace(p, dt, cursor)) return;
    }
    // While a part flies the frame ends here, so the clean-up, the count and the win test work on
    // settled places.
    if (AnyFlying()) return;
    for (SPart& part : mParts) part.mFlight = 0.0f, part.mSource = part.mTarget = nullptr;
    // The loop above cleared every source, so the chosen part is marked again for its glow.
    if (mSelected != kNone && mPlaces[mSelected].mPart) mPlaces[mSelected].mPart->mSource = &mPlaces[mSelected];
    if (mRecount) {
      ComputeFreeRows();
      ComputeCount();
      mRecount = 0;
    }
    if (mCount == kParts) {
      concrete::RecordFinishedMiniGame(kGameId);
      mRunning = 0;
      RunAction(kComplete, 0, 0, -1);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_55_MG::DrawPart(const SPart& part, bool glow) {
  // mShadowAlpha belongs to the shadow's own fade, so the fade of part 3 has to be multiplied in
  // here.
  const float fade = &part == &mParts[kFadingPart] ? mFadeIn : 1.0f;
  if (part.mColumnShadowShown && part.mColumnShadow) {
    part.mColumnShadow->SetAlpha(part.mShadowAlpha * fade);
    part.mColumnShadow->Render();
  }
  if (part.mPostShadowShown && part.mPostShadow) part.mPostShadow->Render();
  if (!part.mModel) return;
  part.mModel->Render();
  if (glow) part.mModel->RenderAsOverlay(part.mGlow);
}

void CLevel_55_MG::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  if (!mSolved) {
    for (const SPlace& place : mPlaces) {
      if (place.mPart) DrawPart(*place.mPart, false);
    }
    // The chosen part is drawn a second time, after all others, so its glow is not painted over by
    // them.
    if (mSelected != kNone && mPlaces[mSelected].mPart) DrawPart(*mPlaces[mSelected].mPart, true);
  }
  CBaseLevel::RenderElement(index);
}
