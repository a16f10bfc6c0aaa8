#pragma once
// A model drawn as it is: a mesh of a model file placed in the scene.
#include <string>

#include "qvrcore/Mesh.h"
#include "qvrgame/GeometryObject.h"

namespace qvrcore {
class CMeshRun;
}

namespace qvrgame {

class CStaticObject3D : public CBaseGeometryObject {
 public:
  explicit CStaticObject3D(CGameCore* core) : CBaseGeometryObject(core) {}
  using CBaseGeometryObject::Load;

  // The model named in the file (an empty name: the first); flags bit 2 also loads its
  // textures. Non-zero on success; a failure is logged with file and name.
  int LoadModel(const wchar_t* file, const wchar_t* name, unsigned long flags, unsigned long flags2);

  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  const wchar_t* GetName() override;
  void SetName(const wchar_t* name) override;
  long Release(int flags) override;
  long Render() override;
  // Render under the given matrix in place of the object's own (an effect that places its
  // model in every frame and has made that matrix itself).
  long RenderWithMatrix(const qvrmath::Mat4<float>& world);
  // Render and RenderWithMatrix as one instance of a run of an effect's draws.
  long Render(qvrcore::CMeshRun& run);
  long RenderWithMatrix(const qvrmath::Mat4<float>& world, qvrcore::CMeshRun& run);
  void SetAlpha(float alpha) override;
  void LoadTransformForMesh() override;
  void SetRender2D(int on) override;

  // The model again, added onto what is drawn, at the given strength (a highlight);
  // the Z form draws it with the depth test on.
  long RenderAsOverlay(float alpha);
  long RenderAsOverlayZ(float alpha);
  // The model with what it brings chosen: its render settings, its textures, its
  // materials; without its materials the render system's current material colours it.
  long RenderEx(int useSetting, int useTexture, int useMaterial, int flag4, int flag5);
  // The model's silhouette in black at the given alpha, moved by (dx, dz) in the scene.
  long RenderShadow(float dx, float dz, float alpha);
  // The clip-mask pass: the model's shape is written into the clip mask and nothing is
  // drawn; what is drawn after it is drawn only outside the shape, until the depth test
  // is switched off.
  long RenderTruncateTexture();

  // The model's bounding box (in the model's own coordinates; with transformed set, the
  // box of its corners under the combined matrix).
  qvrcore::SAABBox GetAABBox(int transformed = 0);
  // The mesh to change: the object counts as changed (its draw revision moves on), as
  // every change of the mesh from outside comes through here.
  qvrcore::CMesh* GetMesh() {
    mDrawRevision.Bump();
    return &mMesh;
  }
  const qvrcore::CMesh* GetMesh() const { return &mMesh; }
  // The file given to LoadModel.
  const std::wstring& GetModelFile() const { return mFile.empty() ? mMesh.GetFileName() : mFile; }

 private:
  long Draw(int mode, float alpha, float dx, float dz);
  // The world transform for a draw: the 2D world's or the scene's, as the object says.
  void PlaceForDraw(qvrcore::CRenderSystem& render, const qvrmath::Mat4<float>& world) const;
  // The name becomes a copy of its own when the model that gives it is let go.
  void KeepName();
  qvrcore::CMesh mMesh;
  bool mNameFromMesh = false;  // named as its model (mName then empty)
  std::wstring mFile;  // empty when it is the name the mesh's model file keeps
};

}  // namespace qvrgame
