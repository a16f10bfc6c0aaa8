/*
 * Moves the pieces in fixed time steps, turns mouse drags into flicks and tells the scene when the
 * item spots become free or covered. Load collects the fence points first; the scene's
 * a_back_start then binds the pieces and resets the state. While the yard is unsolved, UpdateGame
 * steps the pieces, offers them to the cursor, tests the spots and runs an action only when the
 * result changed. The pieces share mHeld, so only one can be grabbed at a time, and mDone ends
 * both new grabs and the spot test.
 */
#include "Levels/Level_38_MG.h"

#include <cstdio>
#include <cstdlib>

#include "AppSetting.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/PointObject3D.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr const wchar_t* kAnchor = L"S_Predmet1";
constexpr float kFlickScale = 600.0f;
constexpr float kFlickLimit = 1500.0f;
constexpr int kMostNeighbours = 10;
// The middle of the yard: the skip shoots the pieces within kMiddleReach of it towards the
// fence, and a solved yard shows them moved aside.
constexpr flick::Vec kMiddle{160.0f, 0.0f, 120.0f};
// Squared (40000) because it is compared with GroundDistance2 without taking a root.
constexpr float kMiddleReach2 = 200.0f * 200.0f;
constexpr float kSkipPush = -13000.0f;
constexpr float kMovedAside = -200.0f;

// "S_Predmet%.d": the pieces are numbered without leading zeros.
std::wstring PieceName(const wchar_t* prefix, int n) { return prefix + std::to_wstring(n); }

}  // namespace

CLevel_38_MG::CLevel_38_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {
  // The list keeps addresses inside the mPieces array, so they hold only as long as this object is
  // not copied or moved.
  for (SRakePiece& p : mPieces) mPieceList.push_back(&p);
}

// The pieces point into the scene's table, which the base releases.
CLevel_38_MG::~CLevel_38_MG() = default;

int CLevel_38_MG::Load(unsigned long flags) {
  mPointObject.reset();
  mFence.clear();
  qvrgame::CGameCore* core = GetGameCore() ? GetGameCore() : gGameCore;
  mPointObject = std::make_unique<qvrgame::CPointObject3D>(core);
  // A missing fence does not fail the load: mFence stays empty and StepPiece then leaves out the
  // fence test.
  if (core && mPointObject->LoadModel(L"Back_38_MG.QVRP", L"P_Graniza", 9, 0)) {
    const qvrcore::CMeshPoint* mesh = mPointObject->GetMeshPoint();
    for (size_t i = 0; i < mesh->GetCountPoint(); ++i) mFence.push_back(mesh->GetPoint(i, true));
  } else {
    LOG_WARNING(L"Back_38_MG: no fence P_Graniza in Back_38_MG.QVRP; the pieces slide without one");
  }
  mPointObject.reset();
  return CBaseLevel::Load(flags);
}

int CLevel_38_MG::UnLoad(unsigned long flags) {
  mPointObject.reset();
  return CBaseLevel::UnLoad(flags);
}

void CLevel_38_MG::StartScene() {
  mSpots = {{58, 0, 105}, {91, 0, 108}, {139, 0, 114}, {186, 0, 119}, {218, 0, 124}, {250, 0, 133}};
  SetObjectCustomRender(kAnchor, 1);
  mCompleted = 0;
  for (int k = 0; k < kPieces; ++k) {
    SRakePiece& p = mPieces[k];
    p = SRakePiece{};
    // Records run against the numbering: k = 0 is S_Predmet48 and k = 47 is S_Predmet1. Drawing
    // goes up through k and grabbing goes down, so S_Predmet1 is drawn last and gets the first
    // chance at the cursor.
    const int n = kPieces - k;
    flick::Bind(p, GetStaticObject(PieceName(L"S_Predmet", n)), GetTriangleObject(PieceName(L"T_Predmet", n)));
  }
  mPushCount = 0;
  mAccumulator = 0.0f;
  // With the previous result at 0, a yard that starts uncovered reports a_b38_can_find on its
  // first update, while a covered one reports nothing.
  mHeld = mSpotsFreeBefore = mDone = 0;
  mSpotsFree = 1;
  if (concrete::ProgressFlag(L"B38MGRazgrebComplete") == 1) {
    mCompleted = 1;
    for (SRakePiece& p : mPieces) {
      p.mGrabbed = p.mBounce = 0;
      if (p.mModel && flick::GroundDistance2(p.mPosition, kMiddle) < kMiddleReach2)
        p.mModel->SetPosition3D({p.mPosition.x + kMovedAside, 0.0f, kMiddle.z});
    }
  }
}

int CLevel_38_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    if (!mDone) {
      mDone = 1;
      for (SRakePiece& p : mPieces) {
        // With bounce off, the shot pieces stop at the fence instead of rebounding.
        p.mGrabbed = p.mBounce = 0;
        if (flick::GroundDistance2(p.mPosition, kMiddle) < kMiddleReach2) p.mImpulse = {0.0f, 0.0f, kSkipPush};
      }
      mHeld = 0;
    }
  } else if (text::EqualsNoCase(name, L"a_b38_can_find")) {
    mDone = 1;
  }
  return 1;
}

void CLevel_38_MG::PlayPush() {
  wchar_t name[40];
  std::swprintf(name, 40, L"38_Otodvigaem_kusochek_%d", std::rand() % 5 + 1);
  concrete::PlaySceneSound(*this, name, 0);
}

// The fence walk: a far point skips three ahead, a near one is tested against the piece.
void CLevel_38_MG::TouchFence(SRakePiece& piece) {
  const size_t n = mFence.size();
  const flick::Vec at = piece.mPick->GetPosition3D();
  for (size_t i = 0; i < n;) {
    if (flick::GroundDistance2(at, mFence[i]) > piece.mReach) {
      i += 3;
      continue;
    }
    if (!concrete::PickHit(piece.mPick, mFence[i])) {
      ++i;
      continue;
    }
    if (!piece.mBounce) {
      piece.mImpulse = piece.mVelocity = {};
    } else {
      // The points on both sides of the hit one are passed along, wrapping round the closed fence:
      // with n = 50 and i = 0 they are 49 and 1. Adding n before subtracting keeps the unsigned
      // index from running below zero.
      flick::Rebound(piece, mFence[(i + n - 1) % n], mFence[(i + 1) % n]);
    }
    return;
  }
}

void CLevel_38_MG::StepPiece(SRakePiece& piece) {
  flick::Integrate(piece, flick::kStep);
  flick::Place(piece);
  // A piece nearly at rest skips the fence walk. The mPick test must stay here, since TouchFence
  // uses the mesh without checking it.
  if (piece.mModel && piece.mVelocity.LengthSquared() >= 0.1f && !mFence.empty() && piece.mPick) TouchFence(piece);
}

void CLevel_38_MG::Drag(SRakePiece& piece, qvrgame::CMouseCursor* cursor) {
  const flick::Vec point = cursor ? cursor->GetPosition3D(1) : flick::Vec{};
  if (!mDone && cursor && !piece.mGrabbed && !mHeld && piece.mPick) {
    if (concrete::PickHit(piece.mPick, point) && concrete::LeftButton(*this, 1)) {
      piece.mGrabbed = mHeld = 1;
      piece.mGrabPoint = point;
    }
  }
  if (concrete::LeftButton(*this, 4)) piece.mGrabbed = mHeld = 0;
  if (!cursor || !piece.mGrabbed) return;
  const flick::Vec d{point.x - piece.mGrabPoint.x, point.y - piece.mGrabPoint.y, point.z - piece.mGrabPoint.z};
  // The grab lasts until the cursor has moved far enough from the grab point. The flick then ends
  // it, so one grab gives one push.
  if (d.LengthSquared() <= flick::kFlickStart) return;
  mPushCount = 0;
  piece.mImpulse = flick::FlickPush(piece.mGrabPoint, point, kFlickScale, kFlickLimit);
  PlayPush();
  if (piece.mModel)
    mPushCount = flick::PushNeighbours(mPieceList, piece, kMostNeighbours, [this](SRakePiece&) { PlayPush(); });
  piece.mGrabbed = mHeld = 0;
}

bool CLevel_38_MG::Covers(const SRakePiece& piece) const {
  // A piece without a pick mesh covers nothing and cannot block the spots.
  if (!piece.mPick) return false;
  for (const flick::Vec& spot : mSpots) {
    if (concrete::PickHit(piece.mPick, spot)) return true;
  }
  return false;
}

void CLevel_38_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mCompleted) {
    // The remainder is carried to the next frame: a frame of two and a half steps runs two and
    // leaves half a step.
    for (mAccumulator += dt; mAccumulator >= flick::kStep; mAccumulator -= flick::kStep) {
      for (SRakePiece& p : mPieces) StepPiece(p);
    }
    for (int k = kPieces - 1; k >= 0; --k) Drag(mPieces[k], cursor);
    // Free until a piece is found on a spot; once mDone is set the search is left out and the
    // spots count as free.
    mSpotsFree = 1;
    if (!mDone) {
      for (const SRakePiece& p : mPieces) {
        if (!Covers(p)) continue;
        mSpotsFree = 0;
        break;
      }
    }
    if (mSpotsFreeBefore == 1 && mSpotsFree == 0) RunAction(L"a_b38_can_not_find", 0, 0, -1);
    if (mSpotsFreeBefore == 0 && mSpotsFree == 1) RunAction(L"a_b38_can_find", 0, 0, -1);
    mSpotsFreeBefore = mSpotsFree;
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_38_MG::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  for (const SRakePiece& p : mPieces) {
    if (p.mModel) p.mModel->Render();
  }
}
