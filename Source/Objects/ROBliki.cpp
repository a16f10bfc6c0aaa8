/*
 * Spawns short-lived glints at random points of a point set and draws them as flat square sprites.
 * LoadEffect loads the model and the points, sizes the glint pool and creates the vertex buffer.
 * Each Update ages the glints, spawns new ones and has FillBuffer write the live ones to the
 * buffer, from which Render draws. The first mCount entries of mGlints are the live glints, and
 * Update, FillBuffer and Render all rely on that.
 */
#include "Objects/ROBliki.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/Mesh.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/VertexBuffer.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Objects/Points.h"
#include "Xml/TinyXmlWide.h"

CROBliki::CROBliki(qvrgame::CGameCore* core) : CModelEffect(core, EPlacement::kUnderParent) {}

CROBliki::~CROBliki() { Release(0); }

long CROBliki::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                          unsigned long flags2) {
  if (!mRenderSystem) return effect::kOk;
  const std::wstring sceneFile = modelFile;
  if (HasAttributeUpper(element, "NameModel")) {
    const std::wstring name = AttributeUtf8(element, "NameModel");
    mModel.reset();
    mModel = effect::LoadChildModel(mGameCore, AttributeUtf8(element, "FileModel", sceneFile.c_str()), name,
                                    flags | 8, flags2);
    std::wstring pointFile = sceneFile;
    // Default names for the point set come from the model's: the last letter of the scene file and
    // the first of the model name become P, so "scene.abc" gives "scene.abP" and "Mglint" gives
    // "Pglint". The file name starts from modelFile even when FileModel names another; FileModelP
    // and NameSpline override both.
    if (!pointFile.empty()) pointFile.back() = L'P';
    std::wstring setName = name;
    if (!setName.empty()) setName.front() = L'P';
    pointFile = AttributeUtf8(element, "FileModelP", pointFile.c_str());
    setName = AttributeUtf8(element, "NameSpline", setName.c_str());
    mPointMesh = std::make_unique<qvrcore::CMeshPoint>();
    // On failure no point set is kept, and Update then spawns nothing.
    if (mRenderSystem->LoadMesh(pointFile.c_str(), mPointMesh.get(), setName.c_str(), 0x0FFFFFFF, 0) < 0)
      mPointMesh.reset();
  }
  if (mModel) {
    mModel->SetRender2D(0);
  }
  // The life divides the spawn interval: one of 0 or less would never end the spawn loop.
  mLife = effect::ReadInterval(element, "T", mLife);
  if (HasAttributeUpper(element, "ProcentVisible")) {
    const float share = AttributeFloat(element, "ProcentVisible", 50) / 100.0f;
    // A share of 0 is refused as well, since Update divides by it; a refused value leaves the
    // previous share in place.
    if (share > 0 && share <= 1) {
      mVisibleShare = share;
    } else {
      LOG_WARNING(L"%s: ProcentVisible %g is not in 0..100; %g is used", effect::SourceName(element).c_str(),
                  static_cast<double>(share * 100), static_cast<double>(mVisibleShare * 100));
    }
  }
  mGlintAlpha = AttributeFloat(element, "Alpha", mGlintAlpha);
  mMinScale = AttributeFloat(element, "MinScale", mMinScale);
  mMaxScale = AttributeFloat(element, "MaxScale", mMaxScale);
  mCount = 0;
  if (mPointMesh && mPointMesh->GetCountPoint() > 0) {
    const size_t n = mPointMesh->GetCountPoint();
    // 200 points at a share of 0.5 make room for 100 glints. The product is cut to a whole number,
    // so a single point at 0.5 gives 0, and then no buffer is made.
    mCapacity = std::clamp(static_cast<int>(static_cast<float>(n) * mVisibleShare), 0, kMaxCapacity);
    // The start values lie beyond any expected height, so the first point replaces both.
    mTopY = -1e30f, mBottomY = 1e30f;
    for (size_t i = 0; i < n; ++i) {
      const float y = mPointMesh->GetPoint(i, false).y;
      mTopY = std::max(mTopY, y), mBottomY = std::min(mBottomY, y);
    }
  }
  mStore.assign(static_cast<size_t>(mCapacity), SBlikGlint());
  mGlints.resize(static_cast<size_t>(mCapacity));
  // mGlints points into mStore, so mStore must not be resized without filling this list again.
  // Update reorders the pointers and leaves the glints where they are.
  for (int i = 0; i < mCapacity; ++i) mGlints[i] = &mStore[i];
  mDeclaration = mRenderSystem->GetDeclarationID(L"XYZDiffuseTex1");
  mRenderSetting = mRenderSystem->GetRenderSetingID(L"MT_PARTICLE");
  if (mModel) {
    const qvrcore::SAABBox& box = mModel->GetMesh()->GetBox();
    mHalfSize = (box.mMax.z - box.mMin.z) / 2;
  }
  DeleteVertexBuffer(mBuffer);
  // Each glint takes six vertices of 24 bytes, 144 in all: 100 glints need 14400 bytes.
  if (mCapacity > 0 && mRenderSystem->CreateVertexBuffer(static_cast<uint32_t>(mCapacity) * 144u, 24, 0, 0x142, 1,
                                                          &mBuffer) >= 0) {
    if (mBuffer->Lock(0, 0, &mLocked, 0) >= 0) {
      // FillBuffer later writes only positions and colours, so anything else the vertices carry
      // has to be written here.
      WriteSpriteCorners(mLocked, mCapacity);
      mBuffer->Unlock(0);
    }
    mLocked = nullptr;
  } else {
    mBuffer = nullptr;
  }
  if (mModel) {
    mModel->Load(flags);
    mModel->GetMesh()->GetTexture(0, 0, &mTexture);
  }
  return effect::kOk;
}

long CROBliki::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  // Going from the end down means a glint swapped in from the last live slot has already been
  // aged. With three live and slot 0 expired, the third moves to slot 0 and the count drops to 2;
  // the expired one waits past the count for reuse.
  for (int i = mCount - 1; i >= 0; --i) {
    mGlints[i]->age += dt;
    if (mGlints[i]->age > mLife) {
      std::swap(mGlints[i], mGlints[mCount - 1]);
      --mCount;
    }
  }
  mSpawnClock += dt;
  // With a life of 0.3 s, a capacity of 100 and a share of 0.5, a glint is due every 0.006 s.
  mSpawnInterval = mCapacity > 0 ? mLife / (static_cast<float>(mCapacity) * mVisibleShare) : mLife;
  int spawned = 0;
  while (mSpawnInterval < mSpawnClock) {
    // The interval is taken off before the checks below, so a pass that spawns nothing still uses
    // up its time and the loop ends.
    mSpawnClock -= mSpawnInterval;
    // No more glints than fit come in one frame, however short the interval.
    if (++spawned > mCapacity) {
      mSpawnClock = 0;
      break;
    }
    if (!mPointMesh || mPointMesh->GetCountPoint() == 0) continue;
    const size_t k = static_cast<size_t>(Random15()) % mPointMesh->GetCountPoint();
    if (mCount >= static_cast<int>(mGlints.size())) continue;
    const qvrmath::Vec3<float> p = mPointMesh->GetPoint(k, true);
    SBlikGlint& g = *mGlints[mCount++];
    g.x = p.x, g.y = p.y, g.z = p.z;
    g.age = 0;
  }
  FillBuffer();
  return 0;
}

void CROBliki::FillBuffer() {
  if (mCount == 0 || !mBuffer) return;
  if (mBuffer->Lock(0, 0, &mLocked, 0) < 0) {
    mLocked = nullptr;
    return;
  }
  auto* v = static_cast<qvrcore::SVertexXYZDiffuseTex1*>(mLocked);
  const qvrmath::Mat4<float>& world = GetWorldMatrix3D();
  const float range = mTopY - mBottomY;
  for (int i = 0; i < mCount; ++i, v += 6) {
    const SBlikGlint& g = *mGlints[i];
    // Update has dropped glints older than mLife, so L runs from 0 to 1.
    const float L = g.age / mLife;
    float scale = mMinScale;
    // A set that is nearly level would divide by almost nothing, so its glints keep the minimum
    // scale. Otherwise scale follows height: from 1 to 3, halfway up gives 2.
    if (mMaxScale - mMinScale > 0.01f && std::fabs(range) > 0.01f) {
      const float f = std::clamp((g.y - mBottomY) / range, 0.0f, 1.0f);
      scale = (1 - f) * mMinScale + f * mMaxScale;
    }
    const float h = scale * mHalfSize;
    // 4L(1 - L) is 0 at both ends of the life and 1 in the middle; at L = 0.25 it is 0.75. Only
    // the alpha byte is filled, the colour bytes stay 0.
    const uint32_t colour = effect::ChannelByte(4 * L * (1 - L) * mGlintAlpha * mAlpha) << 24;
    for (int k = 0; k < 6; ++k) {
      // Corner offsets go to x and z while y is shared, so the sprite lies level.
      v[k].x = g.x + world(3, 0) + kSpriteCorners[k].a * h;
      v[k].y = g.y;
      v[k].z = g.z + world(3, 2) + kSpriteCorners[k].b * h;
      v[k].colour = colour;
    }
  }
  mBuffer->Unlock(0);
  mLocked = nullptr;
}

long CROBliki::Render() {
  if (mCount == 0 || !mRenderSystem || !mBuffer) return 0;
  qvrcore::CRenderSystem& r = *mRenderSystem;
  // FillBuffer has already added the world offset to the vertices, so a world transform here would
  // move them twice.
  r.SetTransformIdentity();
  r.BindDeclaration(mDeclaration);
  r.BindRenderSeting(mRenderSetting, 1, 0, 1);
  r.SetVertexBuffer(0, mBuffer, 0);
  r.SetRenderState(qvrcore::kRsSpecularEnable, 0);
  r.BindTexture(0, &mTexture);
  // Two triangles per glint cover just the vertices FillBuffer wrote for the live ones.
  r.DrawPrimitive(qvrcore::kPrimTriangleList, 0, static_cast<uint32_t>(mCount) * 2);
  r.SetRenderState(qvrcore::kRsLighting, 1);
  return 0;
}

int CROBliki::Load(unsigned long flags) {
  // Time gathered before a load is dropped, so it brings no burst of glints.
  mSpawnClock = 0;
  if (mModel) {
    mModel->Load(flags);
    mModel->GetMesh()->GetTexture(0, 0, &mTexture);
  }
  return 1;
}

long CROBliki::Release(int flags) {
  CModelEffect::Release(flags);
  mPointMesh.reset();
  mStore.clear();
  mGlints.clear();
  // The count goes to 0 along with the lists, so FillBuffer and Render return before they reach a
  // glint.
  mCount = 0;
  DeleteVertexBuffer(mBuffer);
  mLocked = nullptr;
  mTexture.Release(1);
  return 0;
}

// The new alpha shows once the next Update has refilled the buffer.
void CROBliki::SetAlpha(float alpha) { mAlpha = alpha; }
