/*
 * Draws one mesh placed in a scene: plain, as an overlay, as a shadow or as a mask, alone or
 * within a run. LoadModel gets the mesh through the core's render system, and the mesh then
 * supplies the object's transform and, if it has none, its name. Drawing returns 0 at once when
 * the object is hidden, has an empty mesh or has no core. Loading, unloading, releasing and
 * setting the alpha bump the draw revision.
 */
#include "qvrgame/StaticObject3D.h"

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {
namespace {
// kPlain and kMask hand the whole mesh to the render system; the other three make Draw walk the
// submeshes with changed states.
enum EDrawMode { kPlain, kOverlay, kOverlayZ, kShadow, kMask };
}

// Must run while mMesh still holds the model that gives the name, which is why LoadModel and
// Release call it before they touch the mesh.
void CStaticObject3D::KeepName() {
  if (!mNameFromMesh) return;
  mName = mMesh.GetNameModel();
  mNameFromMesh = false;
}

// The pointer comes from the mesh or from mName, so a caller shouldn't hold it across LoadModel,
// Release or SetName.
const wchar_t* CStaticObject3D::GetName() { return mNameFromMesh ? mMesh.GetNameModel() : mName.c_str(); }

void CStaticObject3D::SetName(const wchar_t* name) {
  mNameFromMesh = false;
  CBaseGeometryObject::SetName(name);
}

int CStaticObject3D::LoadModel(const wchar_t* file, const wchar_t* name, unsigned long flags, unsigned long flags2) {
  if (!mGameCore || !mGameCore->GetRender()) return 0;
  KeepName();  // a name taken from an earlier model stays
  mDrawRevision.Bump();
  // On failure mFile keeps its old value, and a name that came from the mesh has already become
  // the object's own copy.
  if (mGameCore->GetRender()->LoadMesh(file, &mMesh, name ? name : L"", flags, flags2) < 0) return 0;
  // The name as the model file keeps it needs no copy of its own (a scene has thousands).
  if (file && mMesh.GetFileName() == file)
    mFile.clear();
  else
    mFile = file ? file : L"";
  // Without a name of its own the object is called as its model, read from the shared
  // model rather than copied (a scene has thousands).
  if (mName.empty()) mNameFromMesh = true;
  LoadTransformForMesh();
  // The object's alpha outlives a change of model, so it is applied again to the mesh just loaded.
  SetAlpha(mAlpha);
  return 1;
}

int CStaticObject3D::Load(unsigned long flags) {
  mDrawRevision.Bump();
  return mMesh.Load(flags) < 0 ? 0 : 1;
}

int CStaticObject3D::UnLoad(unsigned long flags) {
  mDrawRevision.Bump();
  mMesh.UnLoad(flags);
  return 1;
}

long CStaticObject3D::Release(int flags) {
  KeepName();
  mDrawRevision.Bump();
  mMesh.Release(static_cast<unsigned long>(flags));
  mFile.clear();
  return CBaseGeometryObject::Release(flags);
}

void CStaticObject3D::SetAlpha(float alpha) {
  mAlpha = alpha;
  mDrawRevision.Bump();
  mMesh.SetAlphaAll(alpha);
}

void CStaticObject3D::LoadTransformForMesh() {
  if (!mMesh.Empty()) SetLocationMatrix3D(mMesh.GetTransform());
}

void CStaticObject3D::SetRender2D(int on) {
  CBaseGeometryObject::SetRender2D(on);
  mMesh.SetAllSmooth(on != 0);
}

long CStaticObject3D::Draw(int mode, float alpha, float dx, float dz) {
  if (!mVisible || mMesh.Empty() || !mGameCore) return 0;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  if (!render) return -1;
  // A copy, because the shadow offset below must not move the object itself.
  qvrmath::Mat4<float> world = GetTempMatrix();
  // Row 3 holds the translation, so the offset is in scene units, whatever the object's scale or
  // turn: at x = 100 with dx = 4 the shadow is placed at 104.
  if (mode == kShadow) {
    world(3, 0) += dx;
    world(3, 2) += dz;
  }
  PlaceForDraw(*render, world);
  if (mode == kMask) return render->RenderMeshMask(&mMesh);
  if (mode == kPlain) return render->RenderMesh(&mMesh, 0, 1);

  // Overlay and shadow: the mesh's own setting with the blend and colour changed.
  const bool wasLighting = render->GetRenderState(qvrcore::kRsLighting) != 0;
  long result = 0;
  for (size_t i = 0; i < mMesh.GetSubMeshCount(); ++i) {
    const qvrcore::CSubMesh* sub = mMesh.GetSubMesh(i);
    // The submesh's setting is bound before the states below, which override parts of it; bound
    // after them it could undo the changes. A negative index means there is no setting to bind.
    if (sub->mSetting >= 0) render->BindRenderSeting(sub->mSetting);
    render->SetRenderState(qvrcore::kRsAlphaBlendEnable, 1);
    render->SetRenderState(qvrcore::kRsLighting, 1);
    render->SetRenderState(qvrcore::kRsAmbient, 0xFFFFFFFFu);
    qvrcore::SD3DMaterial m = sub->Material();
    if (mode == kShadow) {
      // The ambient light is full white here, so the material's ambient and emissive colours are
      // zeroed to keep them out of the shadow; the strength travels in the diffuse alpha.
      m.Ambient = m.Emissive = {0, 0, 0, 0};
      m.Diffuse.a = alpha;
      render->SetRenderState(qvrcore::kRsSrcBlend, 5);
      render->SetRenderState(qvrcore::kRsDestBlend, 6);
    } else {
      m.Diffuse.a = alpha;
      render->SetRenderState(qvrcore::kRsSrcBlend, 5);
      render->SetRenderState(qvrcore::kRsDestBlend, 2);  // added on
      if (mode == kOverlayZ) render->SetRenderState(qvrcore::kRsZEnable, 1);
    }
    render->SetMaterial(m);
    // One failing submesh doesn't stop the others; the failure is only kept for the result.
    if (render->RenderSubMesh(&mMesh, i, 0, 1, 0) < 0) result = -1;
  }
  render->SetRenderState(qvrcore::kRsLighting, wasLighting ? 1 : 0);
  return result;
}

void CStaticObject3D::PlaceForDraw(qvrcore::CRenderSystem& render, const qvrmath::Mat4<float>& world) const {
  if (mRender2D)
    render.SetTransform3DWorld2D(world, 1);
  else
    render.SetTransform(qvrcore::kTransformWorld, world);
}

// Plain drawing doesn't read the alpha passed here: SetAlpha has already put it into the mesh.
long CStaticObject3D::Render() { return Draw(kPlain, mAlpha, 0, 0); }
long CStaticObject3D::RenderWithMatrix(const qvrmath::Mat4<float>& world) {
  if (!mVisible || mMesh.Empty() || !mGameCore) return 0;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  if (!render) return -1;
  PlaceForDraw(*render, world);
  return render->RenderMesh(&mMesh, 0, 1);
}
long CStaticObject3D::Render(qvrcore::CMeshRun& run) {
  if (!mVisible || mMesh.Empty() || !mGameCore) return 0;
  // PlaceForDraw isn't used on this path, so the run is given the 2D flag together with the
  // matrix.
  return run.Draw(&mMesh, GetTempMatrix(), mRender2D);
}
long CStaticObject3D::RenderWithMatrix(const qvrmath::Mat4<float>& world, qvrcore::CMeshRun& run) {
  if (!mVisible || mMesh.Empty() || !mGameCore) return 0;
  return run.Draw(&mMesh, world, mRender2D);
}
long CStaticObject3D::RenderAsOverlay(float alpha) { return Draw(kOverlay, alpha, 0, 0); }
long CStaticObject3D::RenderAsOverlayZ(float alpha) { return Draw(kOverlayZ, alpha, 0, 0); }
long CStaticObject3D::RenderEx(int useSetting, int useTexture, int useMaterial, int flag4, int flag5) {
  if (!mVisible || mMesh.Empty() || !mGameCore) return 0;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  if (!render) return -1;
  PlaceForDraw(*render, GetTempMatrix());
  return render->RenderMeshEx(&mMesh, useSetting, useTexture, useMaterial, flag4, flag5);
}
long CStaticObject3D::RenderShadow(float dx, float dz, float alpha) { return Draw(kShadow, alpha, dx, dz); }
// Draw leaves for the mask pass before its submesh loop, so the alpha has no effect here.
long CStaticObject3D::RenderTruncateTexture() { return Draw(kMask, mAlpha, 0, 0); }

// All eight corners are transformed, since after a turn the old minimum and maximum corners need
// not be the extremes. A 2 by 2 square turned by 45 degrees needs a box about 2.83 wide.
qvrcore::SAABBox CStaticObject3D::GetAABBox(int transformed) {
  qvrcore::SAABBox box = mMesh.GetBox();
  if (!transformed) return box;
  const qvrmath::Mat4<float>& m = GetTempMatrix();
  qvrcore::SAABBox out;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the maximum for x, y and z: i = 5 gives maximum x, minimum y,
    // maximum z.
    const qvrmath::Vec3<float> c{i & 1 ? box.mMax.x : box.mMin.x, i & 2 ? box.mMax.y : box.mMin.y,
                                 i & 4 ? box.mMax.z : box.mMin.z};
    const qvrmath::Vec3<float> p = qvrcore::TransformPoint(c, m);
    // The first corner seeds both limits; starting from zeros would pull the origin into the box.
    if (i == 0) {
      out.mMin = out.mMax = p;
    } else {
      out.mMin = {std::min(out.mMin.x, p.x), std::min(out.mMin.y, p.y), std::min(out.mMin.z, p.z)};
      out.mMax = {std::max(out.mMax.x, p.x), std::max(out.mMax.y, p.y), std::max(out.mMax.z, p.z)};
    }
  }
  return out;
}

}  // namespace qvrgame
