#include "Objects/ROListopad.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <string>

#include "qvrlog/Log.h"
#include "qvrcore/Random.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

constexpr float kFieldWidth = 1024.0f;
constexpr float kFieldHeight = 768.0f;

// x' = x cos t - z sin t, z' = z cos t + x sin t; an angle of 0 leaves the vector alone.
qvrmath::Vec3<float> TurnY(const qvrmath::Vec3<float>& v, float t) {
  if (t == 0.0f) return v;
  const float c = std::cos(t), s = std::sin(t);
  return {v.x * c - v.z * s, v.y, v.z * c + v.x * s};
}

}  // namespace

CROListopad::CROListopad(qvrgame::CGameCore* core) : CEffectObject(core) {}

CROListopad::~CROListopad() { Release(0); }

long CROListopad::BeginLoad() {
  Release(0);
  return effect::kOk;
}

long CROListopad::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  mModelCount = 0;
  mNum = effect::ReadIntIn(element, "Num", 100, 0, kMaxLeaves);
  if (mNum > 0) mLeaves = std::make_unique<SLeaf[]>(static_cast<size_t>(mNum));
  mScaleBase = effect::ReadFloat(element, "Scale", mScaleBase);
  mAddScale = effect::ReadFloat(element, "AddScale", mAddScale);
  mR = effect::ReadFloat(element, "R", mR);
  mAddR = effect::ReadFloat(element, "AddR", mAddR);
  mMargin = effect::ReadFloat(element, "Margin", mMargin);
  mRazmah = effect::ReadFloat(element, "Razmah", mRazmah);
  mRot3D = effect::ReadFloat(element, "Rot3D", mRot3D);
  mLeafAlpha = effect::ReadFloat(element, "Alpha", mLeafAlpha);
  const float vx = effect::ReadFloat(element, "vx", 0.0f);
  const float vy = effect::ReadFloat(element, "vy", -100.0f);
  const float dAngle = effect::ReadFloat(element, "dAngle", 1.0f);
  mVelocityA = TurnY({vx, 0.0f, vy}, -dAngle / 2.0f);
  mVelocityB = TurnY({vx, 0.0f, vy}, dAngle / 2.0f);

  const std::wstring file = AttributeUtf8(element, "File", modelFile);
  if (file.empty()) return effect::kFail;
  for (int i = 1; i <= kMaxModels; ++i) {
    const std::string key = "M" + std::to_string(i);
    if (!HasAttributeUpper(element, key.c_str())) break;
    const std::wstring name = AttributeUtf8(element, key.c_str());
    std::unique_ptr<qvrgame::CStaticObject3D> model = effect::LoadChildModel(mGameCore, file, name, flags | 8, flags2);
    if (!model) {
      LOG_WARNING(L"ROListopad failed load model %s", name.c_str());
      return effect::kFail;
    }
    model->SetRender2D(0);
    model->SetAlpha(mLeafAlpha);
    mModels[mModelCount++] = std::move(model);
  }
  if (mModelCount > 0) {
    for (int i = 0; i < mNum; ++i) ResetLeaf(mLeaves[i], true);
  }
  return effect::kOk;
}

void CROListopad::ResetLeaf(SLeaf& leaf, bool randomTime) {
  const float r1 = RandomUnit(), r2 = RandomUnit();
  leaf.mScale = mScaleBase + mAddScale * r1 * r2;
  leaf.mModelIndex = static_cast<int>(qvrcore::Random15() % mModelCount);
  leaf.mModel = mModels[leaf.mModelIndex].get();
  leaf.mRadius = (mR + mAddR * RandomUnit()) * leaf.mScale;
  leaf.mSwing = mRazmah + 0.2f * RandomUnit();
  leaf.mTurn = RandomUnit() + 0.5f;
  leaf.mRate = 2.0f * RandomUnit();
  if (qvrcore::Random15() % 2 == 0) leaf.mRate = -leaf.mRate;
  const float a = RandomUnit();
  leaf.mVelocity = {a * mVelocityA.x + (1.0f - a) * mVelocityB.x, 0.0f, a * mVelocityA.z + (1.0f - a) * mVelocityB.z};
  const float ax = std::fabs(leaf.mVelocity.x), az = std::fabs(leaf.mVelocity.z);
  // A leaf that does not move never crosses: it lives for ever where it started.
  if (az < ax)
    leaf.mLifetime = (2.0f * mMargin + kFieldWidth) / ax;
  else
    leaf.mLifetime = az > 0.0f ? (2.0f * mMargin + kFieldHeight) / az : INFINITY;
  const float r = RandomUnit();
  const float share = ax + az > 0.0f ? ax / (ax + az) : 0.0f;
  if (r > share)
    leaf.mStart = {(0.5f - r) * kFieldWidth, 0.0f, mMargin + kFieldHeight / 2.0f + mR};
  else
    leaf.mStart = {mMargin + kFieldWidth / 2.0f, 0.0f, (0.5f - r) * kFieldHeight + mR};
  if (leaf.mVelocity.z > 0.0f) leaf.mStart.z = -leaf.mStart.z;
  if (leaf.mVelocity.x > 0.0f) leaf.mStart.x = -leaf.mStart.x;
  leaf.mTime = randomTime && std::isfinite(leaf.mLifetime) ? leaf.mLifetime * RandomUnit() : 0.0f;
  leaf.mAngle = 0;
  leaf.mPosition = leaf.mStart;
}

long CROListopad::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mModelCount <= 0) return 0;
  for (int i = 0; i < mNum; ++i) {
    SLeaf& leaf = mLeaves[i];
    if (leaf.mTime < leaf.mLifetime) {
      leaf.mTime += dt;
      const float s = std::sin(leaf.mTime * leaf.mRate);
      leaf.mAngle = s * leaf.mTurn;
      const float swing = s * leaf.mSwing;
      leaf.mPosition = {leaf.mStart.x + leaf.mTime * leaf.mVelocity.x + leaf.mRadius * std::sin(swing),
                        leaf.mStart.y + leaf.mTime * leaf.mVelocity.y,
                        leaf.mStart.z + leaf.mTime * leaf.mVelocity.z + leaf.mRadius * (1.0f - std::cos(swing))};
    } else {
      ResetLeaf(leaf, false);
    }
  }
  return 0;
}

long CROListopad::Render() {
  if (!mRenderSystem || mModelCount <= 0) return 0;
  GetTempMatrix();  // hands a changed parent transform on to the models
  const qvrmath::Vec3<float> offset{mLocation(3, 0) + mPosition.x, mLocation(3, 1) + mPosition.y,
                                    mLocation(3, 2) + mPosition.z};
  // Once a frame for each model, not for each of its leaves: a model turned about Y draws
  // through its own matrix, and a parent that is the identity needs no product.
  static const qvrmath::Mat4<float> kIdentity = qvrmath::Mat4Identity<float>();
  const qvrmath::Mat4<float>* parents[kMaxModels];
  bool turned[kMaxModels];
  int lastLeaf[kMaxModels];
  for (int m = 0; m < mModelCount; ++m) {
    const qvrmath::Mat4<float>& parent = mModels[m]->GetWorldMatrix3D();
    parents[m] = std::memcmp(parent.m, kIdentity.m, sizeof parent.m) != 0 ? &parent : nullptr;
    turned[m] = mModels[m]->GetAngleY() != 0.0f;
    lastLeaf[m] = -1;
  }
  qvrcore::CMeshRun run(*mRenderSystem);
  for (int i = 0; i < mNum; ++i) {
    const SLeaf& leaf = mLeaves[i];
    if (!(leaf.mTime < leaf.mLifetime)) continue;
    const int m = leaf.mModelIndex;
    lastLeaf[m] = i;
    const qvrmath::Vec3<float> at{offset.x + leaf.mPosition.x, offset.y + leaf.mPosition.y, offset.z + leaf.mPosition.z};
    // The model's matrix without its general products (a leaf is drawn by the thousand).
    qvrmath::Mat4<float> world;
    if (!turned[m] && LeafMatrix(leaf.mAngle, mRot3D, leaf.mScale / 2.0f, at, parents[m], world)) {
      leaf.mModel->RenderWithMatrix(world, run);
    } else {
      PlaceModel(leaf, offset);
      leaf.mModel->Render(run);
    }
  }
  // Each model is left where its last leaf was drawn, as drawing every leaf through the
  // model's own place would leave it.
  for (int m = 0; m < mModelCount; ++m) {
    if (lastLeaf[m] >= 0) PlaceModel(mLeaves[lastLeaf[m]], offset);
  }
  return 0;
}

void CROListopad::PlaceModel(const SLeaf& leaf, const qvrmath::Vec3<float>& offset) const {
  leaf.mModel->SetLocationMatrix3D(Orientation(leaf.mAngle, mRot3D));
  const float half = leaf.mScale / 2.0f;
  leaf.mModel->SetScale(half, half, half);
  leaf.mModel->SetPosition3D({offset.x + leaf.mPosition.x, offset.y + leaf.mPosition.y, offset.z + leaf.mPosition.z});
}

qvrmath::Mat4<float> CROListopad::Orientation(float angle, float rot3D) {
  const float c = std::cos(angle), s = std::sin(angle);
  qvrmath::Mat4<float> orientation(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
  if (rot3D != 0.0f) {
    const float t = rot3D * angle;
    orientation(1, 1) = std::cos(t);
    orientation(1, 2) = std::sin(t);
    orientation(2, 2) = std::cos(t) * c;
  }
  return orientation;
}

// Each sum of the general product scale x location, and of that x an identity parent, has
// one term that is not zero by construction; the others are zeros, at least one of them +0,
// so the sum is that term exactly (an exact zero of either sign leaves a non-zero sum as it
// is, and zeros with a +0 among them add to +0), provided nothing is infinite (0 x inf).
// Such a sum is made here as its one term plus +0, so no entry is -0. A finite scale times a
// sine or cosine is finite, so finite inputs are all that need checking.
bool CROListopad::LeafMatrix(float angle, float rot3D, float scale, const qvrmath::Vec3<float>& position,
                             const qvrmath::Mat4<float>* parent, qvrmath::Mat4<float>& out) {
  const float c = std::cos(angle), s = std::sin(angle);
  float c11 = 1.0f, c12 = 0.0f, c22 = c;
  if (rot3D != 0.0f) {
    const float t = rot3D * angle;
    c11 = std::cos(t), c12 = std::sin(t), c22 = std::cos(t) * c;
  }
  // Any NaN or infinity among them makes the sum NaN.
  const float probe = c + s + c11 + c12 + c22 + scale + position.x + position.y + position.z;
  if (!std::isfinite(probe - probe)) return false;
  out = qvrmath::Mat4<float>(scale * c + 0.0f, 0.0f, scale * s + 0.0f, 0.0f,  //
                             0.0f, scale * c11 + 0.0f, scale * c12 + 0.0f, 0.0f,  //
                             scale * -s + 0.0f, 0.0f, scale * c22 + 0.0f, 0.0f,   //
                             0.0f + position.x, 0.0f + position.y, 0.0f + position.z, 1.0f);
  if (parent) out = qvrmath::Mat4Multiply(out, *parent);
  return true;
}

long CROListopad::Release(int flags) {
  (void)flags;
  for (auto& m : mModels) m.reset();
  mModelCount = 0;
  mLeaves.reset();
  return 0;
}

int CROListopad::Load(unsigned long flags) {
  effect::LoadEach(mModels, flags);
  return 1;
}

int CROListopad::UnLoad(unsigned long flags) {
  effect::UnLoadEach(mModels, flags);
  return 1;
}

void CROListopad::SetAlpha(float alpha) {
  mObjectAlpha = alpha;
  for (int i = 0; i < mModelCount; ++i) mModels[i]->SetAlpha(alpha * mLeafAlpha);
}

void CROListopad::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  effect::PlaceEach(mModels, mWorld);
}
