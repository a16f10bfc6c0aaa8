#pragma once
// What every effect object of a scene's animation file shares: the base class with the
// contract each effect writes and the animation file's entry, the load results, the
// required-attribute and required-element reads with their log entries, and the bases of the
// effects drawn through one child model or one mesh of their own.
#include <tinyxml.h>

#include <memory>
#include <optional>
#include <string>

#include "qvrcore/Mesh.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/StaticObject3D.h"

#include "qvrlog/Log.h"
#include "Xml/TinyXmlWide.h"

namespace effect {

// Load results: 0 on success, the Windows failure code on failure (a negative result makes
// the scene delete the object).
constexpr long kOk = 0;
constexpr long kFail = static_cast<long>(static_cast<int>(0x80004005u));  // E_FAIL

// A required attribute (looked up without regard to case) as wide text; when missing, logs
// "No find attribute " and the name as the class spells it, and answers false.
inline bool RequiredText(const TiXmlElement* element, const char* name, std::wstring& out,
                         const wchar_t* spelled = nullptr) {
  if (!HasAttributeUpper(element, name)) {
    if (spelled) {
      LOG_ERROR(L"No find attribute %s", spelled);
    } else {
      LOG_ERROR(L"No find attribute %S", name);
    }
    return false;
  }
  out = AttributeUtf8(element, name);
  return true;
}

// A required child element (without regard to case); when missing, logs "No find teg " and
// the name, and answers null.
inline TiXmlElement* RequiredChild(const TiXmlElement* element, const char* name) {
  TiXmlElement* child = FirstChildElementUpper(element, name);
  if (!child) LOG_ERROR(L"No find teg %S", name);
  return child;
}

// A child model of an effect, loaded from the model file; null (nothing kept) when it does
// not load (the load has logged why). Only its effect draws it, afresh in every frame.
inline std::unique_ptr<qvrgame::CStaticObject3D> LoadChildModel(qvrgame::CGameCore* core, const std::wstring& file,
                                                                const std::wstring& name, unsigned long flags,
                                                                unsigned long flags2) {
  auto model = std::make_unique<qvrgame::CStaticObject3D>(core);
  model->SetDrawnByOwner();
  if (model->LoadModel(file.c_str(), name.c_str(), flags, flags2)) return model;
  return nullptr;
}

// The entry's own model, "NameModel" in "FileModel" (the scene's model file by default),
// loaded as a child with flags | 8; an entry that names none keeps the model an earlier load
// made.
inline void ReadOwnModel(qvrgame::CGameCore* core, const TiXmlElement* element, const std::wstring& modelFile,
                         unsigned long flags, unsigned long flags2,
                         std::unique_ptr<qvrgame::CStaticObject3D>& model) {
  if (!HasAttributeUpper(element, "NameModel")) return;
  const std::wstring file = AttributeUtf8(element, "FileModel", modelFile);
  model.reset();
  model = LoadChildModel(core, file, AttributeUtf8(element, "NameModel"), flags | 8, flags2);
}

// The render setting the entry's "Material" (or the attribute named) names, for the model's
// first sub-mesh; a name the render system does not know is logged and leaves no setting.
inline void ReadMaterial(qvrcore::CRenderSystem* renderSystem, const TiXmlElement* element,
                         qvrgame::CStaticObject3D& model, const char* attribute = "Material") {
  if (!renderSystem || !HasAttributeUpper(element, attribute)) return;
  const std::wstring setting = AttributeUtf8(element, attribute);
  const int id = renderSystem->GetRenderSetingID(setting.c_str());
  if (id < 0) LOG_WARNING(L"No find render setting %s", setting.c_str());
  model.GetMesh()->SetRenderSeting(0, id);
}

// A load that draws through the render system needs one: "Null render system" logged and a
// failure without it.
inline long NeedRenderSystem(const qvrcore::CRenderSystem* renderSystem) {
  if (renderSystem) return kOk;
  LOG_ERROR(L"Null render system");
  return kFail;
}

// The scene's load flags, and the effect's matrix as their parent's, handed to each model of
// a set of child models that is there (a missing one is null).
template <class Models>
void LoadEach(const Models& models, unsigned long flags) {
  for (const auto& model : models) {
    if (model) model->Load(flags);
  }
}
template <class Models>
void UnLoadEach(const Models& models, unsigned long flags) {
  for (const auto& model : models) {
    if (model) model->UnLoad(flags);
  }
}
template <class Models>
void PlaceEach(const Models& models, const qvrmath::Mat4<float>& parent) {
  for (const auto& model : models) {
    if (model) model->SetWorldMatrix3D(parent);
  }
}

// The two-digit number of a numbered model, texture or frame ("Flame" and 3: "Flame03"); wider
// numbers keep all their digits.
inline std::wstring Numbered(const std::wstring& prefix, int number) {
  std::wstring digits = std::to_wstring(number < 0 ? -number : number);
  if (digits.size() < 2) digits.insert(0, 1, L'0');
  return prefix + (number < 0 ? L"-" : L"") + digits;
}

}  // namespace effect

// The base of every effect (one unit each in Source/Objects, made by Levels/AnimFactory.h). A new
// effect derives from it, opens its class with EFFECT_OBJECT_CONTRACT, writes the contract below
// and reads its animation file entry in LoadEffect; its destructor calls Release(0). An effect
// drawn through one child model or from one mesh of its own derives from CModelEffect or
// CMeshEffect instead (below), which write their part of the contract. The scene reaches it
// through CBaseObject.
class CEffectObject : public qvrgame::CBaseGeometryObject {
 public:
  explicit CEffectObject(qvrgame::CGameCore* core) : qvrgame::CBaseGeometryObject(core) {}
  using qvrgame::CBaseGeometryObject::Load;

  // The animation file's entry: BeginLoad, then LoadEffect with the element and the scene's
  // model file ("" for none). Without an element it logs "Null xml element." and fails.
  long Load(TiXmlElement* element, const wchar_t* modelFile, unsigned long flags, unsigned long flags2) final {
    if (const long begun = BeginLoad(); begun != effect::kOk) return begun;
    if (!element) {
      LOG_ERROR(L"Null xml element.");
      return effect::kFail;
    }
    return LoadEffect(element, modelFile ? modelFile : L"", flags, flags2);
  }

  // The contract. Load and UnLoad pass the scene's load flags to the effect's own models and
  // pictures (bit 2: textures); Release deletes what the effect owns; SetAlpha keeps the
  // scene's alpha (mAlpha) and tints what it draws. Effects that place their own models also
  // override UpdateTempMatrix (the base's first, then each model's parent matrix).
  int Load(unsigned long flags) override = 0;
  int UnLoad(unsigned long flags) override = 0;
  long Render() override = 0;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override = 0;
  long Release(int flags) override = 0;
  void SetAlpha(float alpha) override = 0;

 protected:
  // Runs before the element is looked at: lets go of what an earlier load made, checks what
  // the effect cannot load without. Anything but kOk ends the load with that result.
  virtual long BeginLoad() { return effect::kOk; }
  // Reads the effect's entry; `element` is never null.
  virtual long LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                          unsigned long flags2) = 0;
};

// The declarations every effect class writes, once, whatever its base: its constructor from
// the core, its destructor, Update and LoadEffect, with the base's Load forms in view.
#define EFFECT_CLASS_DECLARATIONS_(Class, Base)                                               \
 public:                                                                                      \
  explicit Class(qvrgame::CGameCore* core);                                                   \
  ~Class() override;                                                                          \
  using Base::Load;                                                                           \
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;                              \
                                                                                              \
 protected:                                                                                   \
  long LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,  \
                  unsigned long flags2) override;                                             \
                                                                                              \
 public:

// An effect on CEffectObject: those declarations and the whole contract. The class goes on in
// its public part.
#define EFFECT_OBJECT_CONTRACT(Class)                   \
  EFFECT_CLASS_DECLARATIONS_(Class, CEffectObject)      \
  int Load(unsigned long flags) override;               \
  int UnLoad(unsigned long flags) override;             \
  long Render() override;                               \
  long Release(int flags) override;                     \
  void SetAlpha(float alpha) override;                  \
  static_assert(true, "")

// An effect drawn through one child model (CModelEffect, below): those declarations only; the
// class declares what of the base's contract it does otherwise.
#define MODEL_EFFECT_CONTRACT(Class)               \
  EFFECT_CLASS_DECLARATIONS_(Class, CModelEffect)  \
  static_assert(true, "")

// An effect drawn from one mesh of its own (CMeshEffect, below): those declarations and the
// contract but Load and UnLoad.
#define MESH_EFFECT_CONTRACT(Class)                \
  EFFECT_CLASS_DECLARATIONS_(Class, CMeshEffect)   \
  long Render() override;                          \
  long Release(int flags) override;                \
  void SetAlpha(float alpha) override;             \
  static_assert(true, "")

// The base of an effect drawn through one child model that it owns (mModel, null until an
// entry names a model that loads). The model takes the scene's load flags, goes at Release,
// is tinted with the scene's alpha and drawn where the effect is. Where it is placed:
//  - kOnEffect: the effect sits where the model file places the model, and the model is
//    drawn at the effect's combined matrix, so that moving the effect moves the model;
//  - kUnderParent: the model keeps the place its file gives it, under the effect's parent
//    matrix.
class CModelEffect : public CEffectObject {
 public:
  enum class EPlacement { kOnEffect, kUnderParent };

  CModelEffect(qvrgame::CGameCore* core, EPlacement placement) : CEffectObject(core), mPlacement(placement) {}
  using CEffectObject::Load;

  int Load(unsigned long flags) override { return mModel ? mModel->Load(flags) : 1; }
  int UnLoad(unsigned long flags) override { return mModel ? mModel->UnLoad(flags) : 1; }
  long Render() override {
    if (!mRenderSystem || !mModel) return 0;
    GetTempMatrix();  // hands a changed place on to the model
    mModel->Render();
    return 0;
  }
  long Release(int flags) override {
    (void)flags;
    mModel.reset();
    return 0;
  }
  void SetAlpha(float alpha) override {
    mAlpha = alpha;
    if (mModel) mModel->GetMesh()->SetAlphaAll(alpha);
  }
  void LoadTransformForMesh() override {
    if (mPlacement == EPlacement::kUnderParent || !mModel) return;
    SetLocationMatrix3D(mModel->GetMesh()->GetTransform());
    mModel->SetLocationMatrix3D(qvrmath::Mat4Identity<float>());
    UpdateTempMatrix();
  }
  void UpdateTempMatrix() override {
    qvrgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mModel) mModel->SetWorldMatrix3D(mPlacement == EPlacement::kOnEffect ? mTempMatrix : mWorld);
  }

  qvrgame::CStaticObject3D* GetModel() const { return mModel.get(); }

 protected:
  std::unique_ptr<qvrgame::CStaticObject3D> mModel;

 private:
  EPlacement mPlacement;
};

// The base of an effect drawn from one mesh of the model file that it owns (mMesh): a load
// lets go of the earlier one and needs the render system, the entry names the mesh, and the
// scene's load flags go to it.
class CMeshEffect : public CEffectObject {
 public:
  using CEffectObject::CEffectObject;
  using CEffectObject::Load;

  int Load(unsigned long flags) override {
    mMesh.Load(flags);
    return 1;
  }
  int UnLoad(unsigned long flags) override {
    mMesh.UnLoad(flags);
    return 1;
  }

 protected:
  long BeginLoad() override {
    Release(0);
    return effect::NeedRenderSystem(mRenderSystem);
  }
  // The entry's mesh, "NameModel" in "NameFile" (the scene's model file by default), loaded
  // with the scene's flags; `name` is its name. Nothing when it loaded, else the result the
  // load ends with: a failure without the name (logged as RequiredText logs, `spelled`), a
  // success with `failure` logged when the mesh does not load (the effect draws nothing).
  std::optional<long> LoadEntryMesh(const TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                    unsigned long flags2, std::wstring& name, const wchar_t* failure,
                                    const wchar_t* spelled = nullptr) {
    if (!effect::RequiredText(element, "NameModel", name, spelled)) return effect::kFail;
    const std::wstring file = AttributeUtf8(element, "NameFile", modelFile);
    if (mRenderSystem->LoadMesh(file.c_str(), &mMesh, name.c_str(), flags, flags2) >= 0) return std::nullopt;
    LOG_ERROR(L"%s", failure);
    return effect::kOk;
  }

  qvrcore::CMesh mMesh;
};
