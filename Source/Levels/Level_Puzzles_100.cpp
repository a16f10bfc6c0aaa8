/*
 * Runs a swap puzzle from the start action to the final effect. StartScene binds the pieces, loads
 * the picture and scrambles; a later action makes the game active. UpdateGame then turns two
 * clicks into a Swap, which only sets up the flights, and Fly moves the pieces frame by frame and
 * counts those that land at home. When that count reaches the number of bound pieces, the next
 * update ends the game. Skipping uses the same flights and the same count, so both ways finish
 * through one path. Drawing of the pieces is gathered under a single scene entry.
 */
#include "Levels/Level_Puzzles_100.h"

#include <cmath>

#include "AppSetting.h"
#include "qvrcore/Mesh.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

using V3 = qvrmath::Vec3<float>;

// The scene entry whose turn to draw is used for drawing the whole set of pieces.
constexpr wchar_t kAnchor[] = L"Puzzle_01";
// The start's exchanges of places (pieces from 0).
constexpr int kScramble[][2] = {{0, 3},   {1, 5},   {2, 22},  {6, 11},  {7, 13},  {8, 12},  {9, 10},
                                {14, 20}, {15, 24}, {17, 23}, {19, 4},  {16, 27}, {18, 25}, {21, 26}};
// Progress runs from 0 to 1, so a flight takes 1 / 1.5, about 0.67 s, whatever its length.
constexpr float kFlightSpeed = 1.5f;  // flights a second
constexpr float kBow = 0.3f;          // the sideways bow, a part of the flight's length
constexpr float kHoverGlow = 0.25f;

// Model and pick mesh must move together, or clicks would still hit the place the piece has left.
void MovePiece(CLevel_Puzzles_100::SPiece& piece, const V3& at) {
  if (piece.mModel) piece.mModel->SetPosition3D(at);
  if (piece.mPick) piece.mPick->SetPosition3D(at);
}

std::wstring PictureName(int n) { return L"MG_Puzzles_" + std::to_wstring(n) + L".jpg"; }

}  // namespace

// The draw order must be a permutation of the piece indices from the beginning, since both ToFront
// and RenderElement rely on it.
CLevel_Puzzles_100::CLevel_Puzzles_100(qvrgame::CGameCore* core) : CBaseLevel(core) {
  for (int i = 0; i < kPieces; ++i) mDrawOrder[i] = i;
}

CLevel_Puzzles_100::~CLevel_Puzzles_100() { mPictureTexture.Release(); }

// Picks the lowest open picture from 2 to 9, or 1 when none is open. With flags 4 and 7 set, the
// loop stops at 4.
void CLevel_Puzzles_100::LoadPicture() {
  mPicture = 1;
  for (int n = 2; n <= kLastPicture; ++n) {
    if (concrete::ProgressFlag(L"MG_Puzzles_Picture_" + std::to_wstring(n)) == 1) {
      mPicture = n;
      break;
    }
  }
  qvrgame::CGameCore* core = GetGameCore();
  qvrcore::CRenderSystem* render = core ? core->GetRender() : gRenderSystem;
  if (!render) return;
  mPictureTexture.Release();
  // A negative result means failure. Picture 1 is not tried again here, as it is itself the
  // fallback.
  if (render->LoadTexture(PictureName(mPicture).c_str(), &mPictureTexture, true, false) < 0 && mPicture != 1) {
    LOG_ERROR(L"Puzzle picture %s cannot be loaded; the puzzle shows %s", PictureName(mPicture).c_str(),
              PictureName(1).c_str());
    mPicture = 1;
    render->LoadTexture(PictureName(1).c_str(), &mPictureTexture, true, false);
  }
  // Without a picture the pieces keep the one their models name.
  if (mPictureTexture.Empty()) return;
  mPictureTexture.Load();
  for (SPiece& piece : mPieces) {
    if (piece.mModel) piece.mModel->GetMesh()->SetTexture(0, 0, &mPictureTexture);
  }
}

void CLevel_Puzzles_100::StartScene() {
  mActive = mComplete = 0;
  mCount = 0;
  mSelected = kNone;
  for (int i = 0; i < kPieces; ++i) {
    SPiece& piece = mPieces[i];
    piece = SPiece{};
    const std::wstring name = concrete::NumberedName(L"Puzzle_", i + 1);
    piece.mModel = GetStaticObject(name);
    // The home is read from the model, so this has to happen before the scramble below moves it.
    if (piece.mModel) piece.mHome = piece.mModel->GetPosition3D();
    mDrawOrder[i] = i;
    const int pick = GetTriangleIndex(name + L"_T");
    piece.mPick = pick >= 0 ? Objects()[pick].mPickMesh.get() : nullptr;
    if (pick < 0) LOG_WARNING(L"Scene %s has no pick mesh %s_T", SceneName().c_str(), name.c_str());
  }
  mTotal = 0;
  for (const SPiece& piece : mPieces) mTotal += piece.mModel && piece.mPick;
  LoadPicture();
  // Places come from mHome and not from the current positions, so a piece may stand in one pair
  // only. The fourteen pairs name each of the 28 pieces once, which puts each on its partner's
  // place.
  for (const auto& pair : kScramble) {
    SPiece& a = mPieces[pair[0]];
    SPiece& b = mPieces[pair[1]];
    MovePiece(a, b.mHome);
    MovePiece(b, a.mHome);
  }
}

int CLevel_Puzzles_100::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) StartScene();
  if (text::EqualsNoCase(name, L"a_start_minigame_b15mg3")) {
    if (GetStaticObject(kAnchor)) SetObjectCustomRender(kAnchor, 1);
    mActive = 1;
    mSelected = kNone;
    mCount = 0;
  }
  if (text::EqualsNoCase(name, L"a_skip") && !mComplete) {
    mActive = 1;
    // Pieces already at home fly too, over no distance, so the count restarts at 0 and still
    // reaches mTotal.
    mCount = 0;
    mSelected = kNone;
    for (SPiece& piece : mPieces) {
      if (!piece.mModel || !piece.mPick) continue;
      piece.mProgress = 0.0f;
      piece.mStart = piece.mModel->GetPosition3D();
      piece.mTarget = piece.mHome;
      piece.mFlying = 1;
      piece.mGlow = 0.3f;
    }
  }
  return 1;
}

// Both pieces need a model, which PieceUnder ensures for a clicked one. Both starts are read
// before the targets are set crosswise.
void CLevel_Puzzles_100::Swap(int a, int b) {
  SPiece& pa = mPieces[a];
  SPiece& pb = mPieces[b];
  pa.mProgress = pb.mProgress = 0.0f;
  pa.mStart = pa.mModel->GetPosition3D();
  pb.mStart = pb.mModel->GetPosition3D();
  pa.mTarget = pb.mStart;
  pb.mTarget = pa.mStart;
  pa.mFlying = pb.mFlying = 1;
}

// Closes the gap left by the piece and puts it last, where it is drawn over the others: 0 1 2 3
// with piece 1 raised becomes 0 2 3 1.
void CLevel_Puzzles_100::ToFront(int i) {
  int k = 0;
  while (k < kPieces && mDrawOrder[k] != i) ++k;
  for (; k + 1 < kPieces; ++k) mDrawOrder[k] = mDrawOrder[k + 1];
  mDrawOrder[kPieces - 1] = i;
}

// The first piece in index order under the point that has a pick mesh and is not flying.
int CLevel_Puzzles_100::PieceUnder(const V3& at) const {
  for (int i = 0; i < kPieces; ++i) {
    const SPiece& piece = mPieces[i];
    if (piece.mModel && !piece.mFlying && concrete::PickHit(piece.mPick, at)) return i;
  }
  return kNone;
}

void CLevel_Puzzles_100::Fly(SPiece& piece, float dt) {
  if (piece.mProgress < 1.0f) {
    piece.mProgress += kFlightSpeed * dt;
    const float t = piece.mProgress;
    const V3 d{piece.mTarget.x - piece.mStart.x, 0.0f, piece.mTarget.z - piece.mStart.z};
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    V3 side{-d.z, 0.0f, d.x};
    side.Normalize();
    // The parabola is 0 at both ends and peaks at t = 0.5 with 0.3 of the length. Swapped pieces
    // fly in opposite directions, so their side vectors are opposite too and they bow apart.
    const float bow = length * 4.0f * t * (1.0f - t) * kBow;
    MovePiece(piece, {piece.mStart.x + t * d.x + side.x * bow, piece.mStart.y + t * (piece.mTarget.y - piece.mStart.y),
                      piece.mStart.z + t * d.z + side.z * bow});
  }
  if (piece.mProgress < 1.0f) return;
  piece.mFlying = 0;
  // The last step can carry the progress past 1, so the piece is set on its exact target. The
  // equality test below depends on this.
  MovePiece(piece, piece.mTarget);
  if (piece.mModel->GetPosition3D() == piece.mHome) {
    ++mCount;
    piece.mLoose = 0;
  }
}

void CLevel_Puzzles_100::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  // Tested before the input, so the last landing is seen one update later. Clearing mActive first
  // keeps the final effect from running again on the next update.
  if (mCount >= mTotal && mActive) {
    mActive = 0;
    mComplete = 1;
    RunAction(L"a_final_effect_b15mg3", 0, 0, -1);
    if (GetStaticObject(kAnchor)) SetObjectCustomRender(kAnchor, 0);
  }
  if (mActive && mCount < mTotal && concrete::SceneInput(*this)) {
    if (cursor) {
      const int hit = PieceUnder(cursor->GetPosition3D(1));
      // A piece at home under the pointer hides the ones below it and takes no click.
      if (hit != kNone && mPieces[hit].mLoose) {
        mPieces[hit].mGlow = kHoverGlow;
        cursor->SetCursor(L"cur_click", 0);
        if (concrete::LeftButton(*this, 4)) {
          if (mSelected == kNone) {
            mSelected = hit;
          } else {
            if (hit != mSelected) {
              Swap(hit, mSelected);
              // The piece selected first is raised last and so flies on top.
              ToFront(hit);
              ToFront(mSelected);
            }
            mSelected = kNone;
          }
        }
      }
      qvrcore::CInputSystem* input = concrete::SceneInput(*this);
      if (mSelected != kNone && input && input->IsButton(1, 4)) mSelected = kNone;
    }
    for (int i = 0; i < kPieces; ++i) {
      SPiece& piece = mPieces[i];
      if (piece.mFlying && piece.mModel && piece.mPick) {
        // A flying piece keeps its glow. The fade starts after landing and takes 0.25 s from the
        // hover value, and the selected piece does not fade at all.
        Fly(piece, dt);
      } else if (i != mSelected && piece.mGlow > 0.0f) {
        piece.mGlow -= dt;
      }
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_Puzzles_100::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  for (int k = 0; k < kPieces; ++k) {
    const int i = mDrawOrder[k];
    SPiece& piece = mPieces[i];
    if (!piece.mModel) continue;
    piece.mModel->Render();
    if (!piece.mLoose) piece.mModel->RenderShadow(0.0f, 0.0f, 0.5f);
    if (piece.mGlow > 0.0f) piece.mModel->RenderAsOverlay(piece.mGlow);
    // The second overlay makes the selected piece brighter than one merely hovered.
    if (i == mSelected) piece.mModel->RenderAsOverlay(piece.mGlow);
  }
}
