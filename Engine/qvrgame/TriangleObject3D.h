#pragma once
// A pick mesh: triangles of a ".qvrt" file placed in the scene, tested along the scene's
// depth axis (Y) under the object's combined matrix.
#include <memory>
#include <vector>

#include "qvrcore/Mesh.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/GeometryRegion3D.h"

namespace qvrgame {

class CTriangleObject3D : public CBaseGeometryObject {
 public:
  explicit CTriangleObject3D(CGameCore* core) : CBaseGeometryObject(core) {}
  using CBaseGeometryObject::Load;

  // Non-zero on success; a failure is logged with file and name.
  int LoadModel(const wchar_t* file, const wchar_t* name, unsigned long flags, unsigned long flags2);
  long Release(int flags) override;
  void LoadTransformForMesh() override;
  const wchar_t* GetName() override;
  void SetName(const wchar_t* name) override;

  // Whether the scene point's X and Z fall on one of the triangles (edges included);
  // depth receives the greatest Y of the triangles hit there. Non-zero on a hit.
  int PickOrthoPointY(const qvrmath::Vec3<float>& point, float& depth);
  // Rebuilds the outline region (the convex hull of the triangles in X-Z, at the
  // greatest Y) under the current matrix.
  void CreateRegion();
  const CGeometryRegion3D& GetRegion3D() const;
  const qvrcore::CMeshTriangle& GetMesh() const { return mMesh; }

 private:
  void Transform();
  // The name becomes a copy of its own when the model that gives it is let go.
  void KeepName();
  // The triangles under the matrix they were last placed with, and the outline. Most
  // pick meshes of a scene are never clicked near, so this is made on first use and a
  // scene's thousands of objects stay small.
  struct SPlaced {
    std::vector<qvrcore::STriangle> mWorldTriangles;
    qvrmath::Mat4<float> mTransformedWith;
    bool mTransformed = false;
    CGeometryRegion3D mRegion;
  };
  SPlaced& Placed();
  qvrcore::CMeshTriangle mMesh;
  bool mNameFromMesh = false;  // named as its model (mName then empty)
  std::unique_ptr<SPlaced> mPlaced;
};

}  // namespace qvrgame
