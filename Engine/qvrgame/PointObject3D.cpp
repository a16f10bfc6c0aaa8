/*
 * Loads a point mesh through the core's render system and takes the object's placement, and its
 * name if it has none, from that mesh; a failed load changes neither.
 */
#include "qvrgame/PointObject3D.h"

#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {

int CPointObject3D::LoadModel(const wchar_t* file, const wchar_t* name, unsigned long flags, unsigned long flags2) {
  if (!mGameCore || !mGameCore->GetRender()) return 0;
  qvrcore::CRenderSystem* render = mGameCore->GetRender();
  const long r = name && *name ? render->LoadMesh(file, &mMesh, name, flags, flags2)
                               : render->LoadMesh(file, &mMesh, 0, flags, flags2);
  if (r < 0) return 0;
  // A name already set stays, so loading again doesn't rename the object.
  if (mName.empty()) mName = mMesh.GetNameModel();
  SetLocationMatrix3D(mMesh.GetTransform());
  return 1;
}

long CPointObject3D::Release(int flags) {
  mMesh.Release();
  return CBaseGeometryObject::Release(flags);
}

}  // namespace qvrgame
