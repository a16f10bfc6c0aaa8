/*
 * Loads a pair of models and passes both the object's world matrix, while Render and Update do
 * nothing. LoadEffect moves the first model's placement up to the object and leaves the models
 * with an identity matrix and their own positions; afterwards UpdateTempMatrix hands the object's
 * matrix down. Either model may be missing, so the methods test the pointers before use.
 */
#include "Objects/Morfing.h"

#include <tinyxml.h>

#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

// The base gets no core, so the render system is fetched here; without a core it stays as the base
// left it.
CMorfing::CMorfing(qvrgame::CGameCore* core) : CEffectObject(nullptr), mGameCore(core) {
  if (core) mRenderSystem = core->GetRender();
}

CMorfing::~CMorfing() { Release(0); }

std::unique_ptr<qvrgame::CStaticObject3D> CMorfing::LoadModel(const std::wstring& file, const std::wstring& name,
                                                              unsigned long flags, unsigned long flags2) {
  return effect::LoadChildModel(mGameCore, file, name, flags, flags2);
}

long CMorfing::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                          unsigned long flags2) {
  const std::wstring sceneFile = modelFile;
  // A model named again replaces the one an earlier load made.
  if (HasAttributeUpper(element, "NameModel")) {
    // Without a file attribute the model comes from the scene's own file.
    const std::wstring file = AttributeUtf8(element, "FileModel", sceneFile);
    mModel1 = LoadModel(file, AttributeUtf8(element, "NameModel"), flags, 0);
  }
  if (HasAttributeUpper(element, "NameModel2")) {
    const std::wstring file = AttributeUtf8(element, "FileModel2", sceneFile);
    mModel2 = LoadModel(file, AttributeUtf8(element, "NameModel2"), flags | 1, flags2);
  }
  mT1 = AttributeFloat(element, "T1", mT1);
  mT2 = AttributeFloat(element, "T2", mT2);
  // With the default T1 5 and T2 7, a draw of 0.25 gives 5.5.
  mMorphTime = mT1 + (mT2 - mT1) * RandomUnit();
  if (mModel1) {
    // The pair is placed by the object: it takes the first model's whole placement (its
    // turn and scale, and its position, which the engine keeps apart from the matrix);
    // the models keep their positions, so that GetModelPosition still answers where the
    // morph is.
    qvrmath::Mat4<float> placement = mModel1->GetLocationMatrix3D();
    const qvrmath::Vec3<float> p = mModel1->GetPosition3D();
    // Row 3 of the matrix holds the translation, so the position goes in there before the object
    // takes the matrix.
    placement(3, 0) = p.x, placement(3, 1) = p.y, placement(3, 2) = p.z;
    SetLocationMatrix3D(placement);
    for (qvrgame::CStaticObject3D* m : {mModel1.get(), mModel2.get()}) {
      if (!m) continue;
      // The position is read before the matrix is replaced and put back after it, so it survives
      // the change. With turn and scale now held by the object, a model that kept its old matrix
      // would get them twice.
      const qvrmath::Vec3<float> at = m->GetPosition3D();
      m->SetLocationMatrix3D(qvrmath::Mat4Identity<float>());
      m->SetPosition3D(at);
    }
  }
  Update(0, nullptr);
  return effect::kOk;
}

long CMorfing::Render() { return 0; }
long CMorfing::Update(float, qvrgame::CMouseCursor*) { return 0; }

long CMorfing::Release(int) {
  mModel1.reset();
  mModel2.reset();
  return 0;
}

int CMorfing::Load(unsigned long flags) {
  if (mModel1) return mModel1->Load(flags);
  if (mModel2) return mModel2->Load(flags);
  return 1;
}

int CMorfing::UnLoad(unsigned long flags) {
  if (mModel1) return mModel1->UnLoad(flags);
  if (mModel2) return mModel2->UnLoad(flags);
  return 1;
}

// Clears the started flag too, so Start has to come after this call to have effect.
void CMorfing::LoadTransformForMesh() {
  if (mModel1) mModel1->LoadTransformForMesh();
  if (mModel2) mModel2->LoadTransformForMesh();
  mStarted = 0;
  mStartTime = 0;
}

void CMorfing::SetAlpha(float alpha) {
  mAlpha = alpha;
  Update(0, nullptr);
}

// The base call comes first, so that the models get the matrix it leaves in mWorld.
void CMorfing::UpdateTempMatrix() {
  CBaseGeometryObject::UpdateTempMatrix();
  if (mModel1) mModel1->SetWorldMatrix3D(mWorld);
  if (mModel2) mModel2->SetWorldMatrix3D(mWorld);
}

void CMorfing::SetRender2D(int on) {
  if (mModel1) mModel1->SetRender2D(on);
  if (mModel2) mModel2->SetRender2D(on);
}

void CMorfing::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  if (mModel1) names.emplace_back(mModel1->GetMesh()->GetNameModel());
  if (mModel2) names.emplace_back(mModel2->GetMesh()->GetNameModel());
}

void CMorfing::Start() {
  mStarted = 1;
  mStartTime = 0;
}

qvrmath::Vec3<float> CMorfing::GetModelPosition() const {
  return mModel1 ? mModel1->GetPosition3D() : qvrmath::Vec3<float>(0, 0, 0);
}
