#include "Levels/Level_56.h"

#include <cstdlib>

#include "ParticleEngine/ParticleEffect.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kAnchor[] = L"A_EffectLetuchayaFishka";
constexpr wchar_t kLineFile[] = L"Data\\ModelsCE\\Level\\Back_56.QVRP";
constexpr wchar_t kEffectFile[] = L"Data\\Particles\\Ulvane_3_B56_Letuchayashtuka";

// A random unit value. RAND_MAX, not a fixed 32767: the run time's range differs between
// systems, and the speeds and rests must stay within their ranges on every one.
float Unit() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); }

}  // namespace

CLevel_56::CLevel_56(qvrgame::CGameCore* core) : CBaseLevel(core) {}

CLevel_56::~CLevel_56() = default;

int CLevel_56::Load(unsigned long flags) {
  for (SPiece& piece : mPieces) {
    if (piece.mEffect) continue;
    piece.mEffect = std::make_unique<ParticleEngine::CParticleEffect>(GetGameCore());
    if (piece.mEffect->LoadEffect(kEffectFile, 0, nullptr, 11) < 0) piece.mEffect.reset();
  }
  return CBaseLevel::Load(flags);
}

int CLevel_56::UnLoad(unsigned long flags) {
  for (SPiece& piece : mPieces) piece.mEffect.reset();
  return CBaseLevel::UnLoad(flags);
}

void CLevel_56::StartScene() {
  for (int k = 0; k < kLines; ++k) {
    SPiece& piece = mPieces[k];
    piece.mLine.LoadPoints(kLineFile, concrete::NumberedName(L"Line", k + 1), GetGameCore());
    // The first piece waits at its line's start, the other two at their ends; the third
    // flies at once.
    if (k == 0) {
      piece.mLine.SetToStart();
      piece.mLine.PlayForward();
    } else {
      piece.mLine.SetToEnd();
      piece.mLine.PlayBackward();
    }
    piece.mLine.SetSpeed(kMinSpeed + kSpeedRange * Unit());
    piece.mForward = k == 0 ? 1 : 0;
    piece.mRest = k < 2 ? kMinRest + kRestRange * Unit() : 0.0f;
    if (k < 2) piece.mLine.Pause();
    if (piece.mEffect) piece.mEffect->Start(1);
  }
  SetObjectCustomRender(kAnchor, 1);
}

int CLevel_56::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) StartScene();
  return 1;
}

// At the bound it flies to, or stopped at that end of its line: a line whose end falls
// short of the bound would otherwise leave its piece resting there for good.
bool CLevel_56::Arrived(const SPiece& piece) {
  const float x = piece.mLine.GetPosition().x;
  const int state = piece.mLine.mState;
  if (piece.mForward) return x >= kRightBound || state == MultiPointsInterpolator::kAtEnd;
  return x <= kLeftBound || state == MultiPointsInterpolator::kAtStart;
}

void CLevel_56::NewFlight(SPiece& piece) {
  const float speed = kMinSpeed + kSpeedRange * Unit();
  piece.mForward = Unit() > 0.5f ? 1 : 0;
  if (piece.mForward) {
    piece.mLine.SetToStart();
    piece.mLine.PlayForward();
  } else {
    piece.mLine.SetToEnd();
    piece.mLine.PlayBackward();
  }
  piece.mLine.SetSpeed(speed);
  piece.mRest = kMinRest + kRestRange * Unit();
  piece.mLine.Pause();
}

void CLevel_56::UpdatePiece(SPiece& piece, float dt) {
  // A piece without its effect, or on a line that did not load, stays still and undrawn.
  if (!piece.mEffect || piece.mLine.mPoints.empty()) return;
  mPosition = piece.mLine.GetPosition();
  piece.mEffect->SetPosition3D(mPosition);
  piece.mEffect->Update(dt, nullptr);
  if (piece.mRest <= 0.0f) piece.mLine.Resume();
  if (Arrived(piece)) NewFlight(piece);
  piece.mLine.Update(dt);
}

void CLevel_56::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  for (SPiece& piece : mPieces) UpdatePiece(piece, dt);
  for (SPiece& piece : mPieces) piece.mRest -= dt;
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_56::RenderElement(int index) {
  if (!concrete::IsEntry(*this, index, kAnchor)) {
    CBaseBack::RenderElement(index);
    return;
  }
  for (SPiece& piece : mPieces) {
    if (piece.mEffect && !piece.mLine.mPoints.empty()) piece.mEffect->Render();
  }
}
