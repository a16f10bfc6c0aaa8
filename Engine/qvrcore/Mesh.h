#pragma once
// Models as the game uses them: meshes of textured sub-meshes (".qvrm"), pick meshes of
// triangles (".qvrt") and point sets (".QVRP"), all read from one XML form (see
// docs/formats.md, "Model files"). A file is parsed once; its models are shared, and each
// CMesh carries its own materials, textures and settings over the shared geometry.
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qvrcore/NameIndex.h"
#include "qvrcore/Texture.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"
#include "Device/RenderDevice.h"

namespace qvrcore {

class CRenderSystem;

// D3DCOLORVALUE order: red, green, blue, alpha (0..1).
struct SColourValue {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const SColourValue&) const = default;
};

// Direct3D 9's material record.
struct SD3DMaterial {
  SColourValue Diffuse, Ambient, Specular, Emissive;
  float Power = 0;
  bool operator==(const SD3DMaterial&) const = default;
};

SD3DMaterial MaterialFromArgb(uint32_t argb);
// The colour the fixed-function lighting gives a material under the ambient colour (ARGB):
// the vertices carry no normals, so only the ambient and emissive terms light them, and
// alpha comes from the diffuse colour, as in Direct3D.
uint32_t LitTint(const SD3DMaterial& material, uint32_t ambient);

struct SAABBox {
  qvrmath::Vec3<float> mMin, mMax;
};

struct SSubMeshData {
  std::vector<platform::SDeviceVertex> mVertices;
  std::vector<uint16_t> mIndices;  // triangle list
  uint32_t mColour = 0xFFFFFFFFu;  // material diffuse and ambient, ARGB
  std::wstring mTexture;           // picture file, empty for none
  std::wstring mSetting;           // render-setting name, empty for the default
};

struct STriangle {
  qvrmath::Vec3<float> a, b, c;
};

struct SModelData {
  std::wstring mName;
  qvrmath::Mat4<float> mTransform;  // identity unless the file says otherwise
  SAABBox mBox;                     // of the model's own coordinates
  std::vector<SSubMeshData> mSubMeshes;
  std::vector<STriangle> mTriangles;
  std::vector<qvrmath::Vec3<float>> mPoints;
};

// Hashes wide names so that a map keyed by std::wstring is searched with a view, without
// making a string for each look-up. Deliberately not noexcept: libstdc++ then keeps each
// entry's hash, and a look-up compares hashes on its way through a bucket instead of
// hashing every name it passes.
struct SWideNameHash {
  using is_transparent = void;
  size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
};

struct SModelFile {
  std::wstring mFile;
  std::vector<SModelData> mModels;
  // Model name to its place in mModels, built once when the file is read.
  CNameIndex mByName;
};

// Limits checked before anything is reserved.
struct SModelLimits {
  static constexpr uint64_t kMaxFileBytes = 64ull << 20;
  static constexpr size_t kMaxModels = 4096;
  static constexpr size_t kMaxSubMeshes = 64;
  static constexpr size_t kMaxVertices = 65535;
  static constexpr size_t kMaxIndices = 3 * 65535;
  static constexpr size_t kMaxTriangles = 65536;
  static constexpr size_t kMaxPoints = 65536;
};

// Parses a model file's bytes; false (with a log entry naming the file) when it is
// malformed. Shared by the render system, the tools and the fuzz targets.
bool ParseModelFile(const std::string& bytes, const std::wstring& file, SModelFile& out);

class CBaseMesh {
 public:
  virtual ~CBaseMesh() = default;
  bool Empty() const { return !mModel; }
  const wchar_t* GetNameModel() const { return mModel ? mModel->mName.c_str() : L""; }
  // The model's stored transform and box (identity and an empty box without a model);
  // read from the shared model, so that a scene's thousands of meshes carry no copies.
  const qvrmath::Mat4<float>& GetTransform() const { return mModel ? mModel->mTransform : kNoTransform; }
  const SAABBox& GetBox() const { return mModel ? mModel->mBox : kNoBox; }
  // The model file's name as it was first read (empty without a model).
  const std::wstring& GetFileName() const { return mFile ? mFile->mFile : kNoName; }

 protected:
  friend class CRenderSystem;
  void Attach(std::shared_ptr<const SModelFile> file, const SModelData* model);
  void Detach();
  std::shared_ptr<const SModelFile> mFile;
  const SModelData* mModel = nullptr;

 private:
  static inline const qvrmath::Mat4<float> kNoTransform = qvrmath::Mat4Identity<float>();
  static inline const SAABBox kNoBox{};
  static inline const std::wstring kNoName;
};

class CSubMesh {
 public:
  const SSubMeshData* mData = nullptr;
  CTexture mTexture[2];
  int mSetting = -1;
  bool mSmooth = true;
  bool mClamp = true;

  const SD3DMaterial& Material() const { return mMaterial; }
  void SetMaterial(const SD3DMaterial& material) {
    mMaterial = material;
    mTintAmbient = kNoTint;
  }
  void SetAlpha(float alpha) {
    mMaterial.Diffuse.a = alpha;
    mTintAmbient = kNoTint;
  }
  // LitTint of the material under the ambient colour, made again only when the material
  // or the ambient colour changed (a scene draws thousands of sub-meshes a frame).
  uint32_t Tint(uint32_t ambient) const {
    if (mTintAmbient != ambient) {
      mTint = LitTint(mMaterial, ambient);
      mTintAmbient = ambient;
    }
    return mTint;
  }

 private:
  friend class CRenderSystem;
  friend class CMeshRun;
  // The draw state the in-place path made of this sub-mesh, with everything it was made of
  // (its geometry, setting, texture and filters; the settings' generation, the depth test,
  // the clip mask, the scene clip and the lighting switch it met): used again, in later frames too, while
  // all of that reads the same. A copy may keep it, as it depends on nothing else.
  struct SKeptDraw {
    // What it was made of.
    struct SInputs {
      const SSubMeshData* data = nullptr;
      size_t vertexCount = 0;
      uint64_t settings = ~uint64_t{0};  // no generation is this: nothing kept yet
      int setting = -1, texture = 0;
      bool named = false, smooth = false, clamp = false;
      bool depthOn = false, maskOpen = false, lightingIn = false;
      uint8_t maskRef = 0, clip = 0;
      bool operator==(const SInputs&) const = default;
    } in;
    // What was made of it.
    bool usable = false;   // the settings hold its setting (else the full path draws it)
    bool draws = false;    // it draws (vertices, and its named texture resident)
    bool lighting = false; // the lighting switch after it (its setting may set it)
    platform::SRenderState state;
    int drawTexture = 0;   // the device texture drawn
  };
  mutable SKeptDraw mKept;
  static constexpr uint64_t kNoTint = ~uint64_t{0};  // no ambient colour is this
  SD3DMaterial mMaterial;
  mutable uint64_t mTintAmbient = kNoTint;  // the ambient colour mTint was made for
  mutable uint32_t mTint = 0;
};

// A mesh's sub-meshes: nearly every model has one, held in place so that a scene's
// thousands of meshes make no separate block for it; further ones follow in a vector.
class CSubMeshList {
 public:
  template <typename Sub, typename List>
  class Iterator {
   public:
    Iterator(List* list, size_t i) : mList(list), mIndex(i) {}
    Sub& operator*() const { return (*mList)[mIndex]; }
    Sub* operator->() const { return &(*mList)[mIndex]; }
    Iterator& operator++() {
      ++mIndex;
      return *this;
    }
    bool operator==(const Iterator& other) const { return mIndex == other.mIndex; }

   private:
    List* mList;
    size_t mIndex;
  };
  size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  CSubMesh& operator[](size_t i) { return i == 0 ? mFirst : mRest[i - 1]; }
  const CSubMesh& operator[](size_t i) const { return i == 0 ? mFirst : mRest[i - 1]; }
  // n fresh sub-meshes in place of the current ones.
  void assign(size_t n) {
    clear();
    if (n > 1) mRest.resize(n - 1);
    mCount = n;
  }
  void clear() {
    if (mCount == 0) return;
    mFirst = CSubMesh();
    mRest.clear();
    mCount = 0;
  }
  Iterator<CSubMesh, CSubMeshList> begin() { return {this, 0}; }
  Iterator<CSubMesh, CSubMeshList> end() { return {this, mCount}; }
  Iterator<const CSubMesh, const CSubMeshList> begin() const { return {this, 0}; }
  Iterator<const CSubMesh, const CSubMeshList> end() const { return {this, mCount}; }

 private:
  CSubMesh mFirst;
  std::vector<CSubMesh> mRest;
  size_t mCount = 0;
};

class CMesh : public CBaseMesh {
 public:
  // Loads / lets go of the textures its sub-meshes name when the flags ask for device
  // resources: 1 (a scene or region being entered) or 2 (textures again, after a cut-scene
  // let them go); the geometry stays.
  static constexpr unsigned long kTextureFlags = 1 | 2;
  long Load(unsigned long flags = 2);
  long UnLoad(unsigned long flags = 2);
  long Release(unsigned long flags = 0);
  // This mesh becomes a copy of other (sharing geometry and textures).
  long Clone(const CMesh& other);
  size_t GetSubMeshCount() const { return mSubs.size(); }
  CSubMesh* GetSubMesh(size_t i) { return i < mSubs.size() ? &mSubs[i] : nullptr; }
  const CSubMesh* GetSubMesh(size_t i) const { return i < mSubs.size() ? &mSubs[i] : nullptr; }
  void SetAlphaAll(float alpha);
  void SetAllSmooth(int on);
  void SetAllTextureClamp(bool on);
  long SetTexture(size_t sub, int stage, const CTexture* texture);
  long GetTexture(size_t sub, int stage, CTexture* texture) const;
  long SetRenderSeting(size_t sub, int id);
  long SetD3DMaterial(size_t sub, const SD3DMaterial& material);
  SD3DMaterial GetD3DMaterial(size_t sub) const;
  CRenderSystem* GetRenderSystem() const { return mRender; }

 private:
  friend class CRenderSystem;
  friend class CMeshRun;
  CRenderSystem* mRender = nullptr;
  CSubMeshList mSubs;
};

class CMeshPoint : public CBaseMesh {
 public:
  size_t GetCountPoint() const { return mModel ? mModel->mPoints.size() : 0; }
  // Point i, under the model's transform when transformed is set; zero out of range.
  qvrmath::Vec3<float> GetPoint(size_t i, bool transformed) const;
  // Every point under the model's transform.
  void GetListPoint(std::vector<qvrmath::Vec3<float>>& points) const;
  void Release() { Detach(); }
};

class CMeshTriangle : public CBaseMesh {
 public:
  const std::vector<STriangle>& Triangles() const;
  void Release() { Detach(); }
};

qvrmath::Vec3<float> TransformPoint(const qvrmath::Vec3<float>& p, const qvrmath::Mat4<float>& m);

}  // namespace qvrcore
