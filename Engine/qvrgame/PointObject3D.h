#pragma once
// A point set (".QVRP") placed in the scene: emitter places, glint positions, paths.
#include "qvrcore/Mesh.h"
#include "qvrgame/GeometryObject.h"

namespace qvrgame {

class CPointObject3D : public CBaseGeometryObject {
 public:
  explicit CPointObject3D(CGameCore* core) : CBaseGeometryObject(core) {}
  using CBaseGeometryObject::Load;

  // Non-zero on success; a failure is logged with file and name.
  int LoadModel(const wchar_t* file, const wchar_t* name, unsigned long flags, unsigned long flags2);
  long Release(int flags) override;
  qvrcore::CMeshPoint* GetMeshPoint() { return &mMesh; }

 private:
  qvrcore::CMeshPoint mMesh;
};

}  // namespace qvrgame
