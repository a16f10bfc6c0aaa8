/*
 * Shows an idle model and, after a random wait, one of the loaded animations in its place until
 * that animation ends. LoadEffect fills the slots. Update either advances the animation in
 * mCurrent or, while mCurrent is -1, counts mTimer down and starts the next one. Render follows
 * mCurrent as well, so that one index decides what is seen. Play starts the reserved slot from
 * outside, and Stop with mode 2 freezes Update until LoadEffect runs again.
 */
#include "Objects/ROModelAnimatoinList.h"

#include <tinyxml.h>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ModelAnimation3D.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

CROModelAnimatoinList::CROModelAnimatoinList(qvrgame::CGameCore* core) : CEffectObject(core) {}

CROModelAnimatoinList::~CROModelAnimatoinList() { CROModelAnimatoinList::Release(0); }

// The wait lies between mT1 and mT2: with 1 and 2, a random unit of 0.25 gives 1.25 seconds. Equal
// times give a fixed wait.
float CROModelAnimatoinList::DrawWait() const { return mT1 + RandomUnit() * (mT2 - mT1); }

long CROModelAnimatoinList::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                       unsigned long flags2) {
  mStopped = 0;
  const int smooth = AttributeInt(element, "Smooth", 0);
  const std::wstring sceneFile = modelFile;

  // The effect's place: the translation of a model of the scene's file.
  bool placed = false;
  qvrmath::Vec3<float> position;
  if (const TiXmlElement* pos = FirstChildElementUpper(element, "Pos"); pos && mRenderSystem) {
    const std::wstring name = AttributeUtf8(pos, "NameModel");
    qvrmath::Mat4<float> matrix;
    qvrcore::SAABBox box;
    // Both queries must succeed before the place is used; otherwise the models keep their own
    // positions. The translation sits in row 3 of the matrix.
    if (mRenderSystem->GetMatrixTransform(matrix, sceneFile.c_str(), name.c_str()) >= 0 &&
        mRenderSystem->GetAABBox(box, sceneFile.c_str(), name.c_str()) >= 0) {
      position = {matrix(3, 0), matrix(3, 1), matrix(3, 2)};
      placed = true;
    }
  }

  if (const TiXmlElement* model = FirstChildElementUpper(element, "Model")) {
    const std::wstring name = AttributeUtf8(model, "NameModel");
    const std::wstring file = AttributeUtf8(model, "FileModel", sceneFile);
    mIdle = effect::LoadChildModel(mGameCore, file, name, flags | 8, flags2);
    mT1 = AttributeFloat(model, "T1", mT1);
    mT2 = AttributeFloat(model, "T2", mT2);
  }

  qvrgame::CModelAnimationManager* manager = mGameCore ? mGameCore->GetAnimModelManager() : nullptr;
  mCount = 0;
  for (const TiXmlElement* anim = FirstChildElementUpper(element, "Anim"); anim;
       anim = IterateChildrenElementUpper(element, "Anim", anim)) {
    if (mCount == kMaxAnimations) {
      LOG_WARNING(L"More than %d Anim in a model animation list; the rest are left out.", kMaxAnimations);
      break;
    }
    // A slot is used up even when its animation fails to load, so indices follow the order of the
    // Anim elements. Such a slot keeps its name but holds null, and every loop over mAnimations
    // has to test for that.
    const int i = mCount;
    mNames[i] = AttributeUtf8(anim, "Name");
    if (mNames[i].size() > kMaxNameLength) mNames[i].resize(kMaxNameLength);
    if (manager && HasAttributeUpper(anim, "File")) manager->Load(AttributeUtf8(anim, "File").c_str());
    // When several Anim elements carry a nonzero Click, the last one sets both the mode and the
    // reserved slot. Without one, slot 0 is the reserved one.
    if (const int click = AttributeInt(anim, "Click", 0)) {
      mClickMode = click;
      mReserved = i;
    }
    mAnimations[i] = std::make_unique<qvrgame::CModelAnimation3D>(mGameCore);
    if (!mAnimations[i]->LoadAnimation(mNames[i].c_str(), 3, 0)) {
      mAnimations[i].reset();
    }
    ++mCount;
  }

  if (placed) {
    // Smooth 0, the default, turns 2D rendering on. It is applied only when a place was found.
    const int render2D = smooth == 0 ? 1 : 0;
    if (mIdle) {
      mIdle->SetPosition3D(position);
      mIdle->SetRender2D(render2D);
    }
    for (const auto& a : mAnimations) {
      if (!a) continue;
      a->SetPosition3D(position);
      a->SetRender2D(render2D);
    }
  }
  return effect::kOk;
}

// Both callers draw a new mTimer before coming here, so a slot that did not load costs one more
// full wait instead of a retry on the next update.
void CROModelAnimatoinList::Start(int index) {
  // An animation that did not load leaves the idle model in place.
  qvrgame::CModelAnimation3D* a = GetAnimation(index);
  mCurrent = a ? index : -1;
  if (a) a->Play(mNames[index].c_str(), true, false, 0.0f, nullptr, nullptr);
}

void CROModelAnimatoinList::Play() {
  mTimer = DrawWait();
  Start(mReserved);
}

// mCurrent is left as it is, so Render goes on drawing whatever was showing when the list stopped.
void CROModelAnimatoinList::Stop(int mode) {
  if (mode != 2) return;
  mStopped = 1;
  for (const auto& a : mAnimations) {
    if (a) a->Stop(0);
  }
}

long CROModelAnimatoinList::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mStopped) return 0;
  if (mCurrent != -1) {
    qvrgame::CModelAnimation3D* a = GetAnimation(mCurrent);
    if (!a) {
      mCurrent = -1;
      return 0;
    }
    a->Update(dt, nullptr);
    // The countdown resumes on the next update. The timer was drawn when the animation started but
    // stands still while it plays, so the full wait runs from its end.
    if (a->IsState() == qvrgame::E_STATE_ANIMATION_END) mCurrent = -1;
    return 0;
  }
  mTimer -= dt;
  if (mTimer < 0 && mCount > 0) {
    mTimer = DrawWait();
    // Drawing again until the slot differs from the reserved one leaves the others equally likely.
    // The loop needs at least two slots: with a single one it would never end.
    int next = Random15() % mCount;
    // In click mode 2 the reserved animation plays only through Play.
    if (mClickMode == 2 && mCount > 1) {
      while (next == mReserved) next = Random15() % mCount;
    }
    Start(next);
  }
  return 0;
}

long CROModelAnimatoinList::Render() {
  GetTempMatrix();  // hands a changed parent transform on
  // GetAnimation returns null for -1, which leads to the idle model.
  if (qvrgame::CModelAnimation3D* a = GetAnimation(mCurrent))
    a->Render();
  else if (mCurrent == -1 && mIdle)
    mIdle->Render();
  return 0;
}

// Animations that are not playing get the alpha too, so the next one to start already has it.
void CROModelAnimatoinList::SetAlpha(float alpha) {
  mAlpha = alpha;
  if (mIdle) mIdle->GetMesh()->SetAlphaAll(alpha);
  for (const auto& a : mAnimations) {
    if (a) a->SetAlpha(alpha);
  }
}

int CROModelAnimatoinList::Load(unsigned long flags) {
  if (mIdle) return mIdle->Load(flags);
  for (const auto& a : mAnimations) {
    if (a) a->Load(flags);
  }
  const float wait = DrawWait();
  mTimer = RandomUnit() * wait;
  mCurrent = -1;
  return 1;
}

int CROModelAnimatoinList::UnLoad(unsigned long flags) {
  if (mIdle) return mIdle->UnLoad(flags);
  for (const auto& a : mAnimations) {
    if (a) a->UnLoad(flags);
  }
  return 1;
}

void CROModelAnimatoinList::UpdateTempMatrix() {
  // The base call comes first because mWorld is handed to the children right after it.
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  if (mIdle) mIdle->SetWorldMatrix3D(mWorld);
  for (const auto& a : mAnimations) {
    if (a) a->SetWorldMatrix3D(mWorld);
  }
}

void CROModelAnimatoinList::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  if (mIdle) names.emplace_back(mIdle->GetMesh()->GetNameModel());
}

long CROModelAnimatoinList::Release(int flags) {
  (void)flags;
  mIdle.reset();
  for (auto& a : mAnimations) a.reset();
  // Nothing left to play: the counts go with the slots.
  mCount = 0;
  mCurrent = -1;
  return 0;
}
