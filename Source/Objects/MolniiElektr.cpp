/*
 * Shows model parts that flash at random and fade out, with a shared glow model that lights up
 * whenever one of them flashes. LoadEffect builds the part list from the XML; Start sets the
 * running state, in which Update rolls for each bolt and writes the new alphas into the meshes,
 * and Render draws what is still visible. The list also fixes the draw order, glow entries
 * included. The object's alpha multiplies the fade values, so SetAlpha and Update must combine the
 * two the same way.
 */
#include "Objects/MolniiElektr.h"

#include <tinyxml.h>

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

CMolniiElektr::CMolniiElektr(qvrgame::CGameCore* core) : CEffectObject(core) {}

CMolniiElektr::~CMolniiElektr() { Release(0); }

long CMolniiElektr::BeginLoad() {
  // LoadEffect appends to mParts, so the list has to be emptied before each load or the parts
  // would double.
  Release(0);
  return effect::kOk;
}

void CMolniiElektr::Defaults() {
  mFadeSpeed = 1.0f;
  mGlowFadeSpeed = 1.0f;
  mGlowAlpha = 0;
  mKoefRand = 0.5f;
  mGlowVisible = 0;
  mCountRender = 1;
  mSoundName.clear();
  mState = 0;
  mObjectAlpha = 1.0f;
}

long CMolniiElektr::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  const std::wstring file = AttributeUtf8(element, "NameFile", modelFile);
  // Held at 0 or more, since a negative speed would make a fading part brighter; 0 keeps it lit
  // until the next Darken.
  mFadeSpeed = std::max(effect::ReadFloat(element, "speed_unv", 1.0f), 0.0f);
  mGlowFadeSpeed = std::max(effect::ReadFloat(element, "speed_unv_zasv", 1.0f), 0.0f);
  mKoefRand = std::max(effect::ReadFloat(element, "koef_rand", 0.5f), 0.0f);
  mState = std::max(AttributeInt(element, "State", 0), 0);
  mSoundName = AttributeUtf8(element, "NameSound");
  for (const TiXmlElement* c = FirstChildElement(element); c; c = IterateChildrenElement(element, c)) {
    const std::wstring tag = ValueUtf8(c);
    if (tag == L"Molniya") {
      if (!HasAttributeUpper(c, "NameModel")) continue;
      std::unique_ptr<qvrgame::CStaticObject3D> model =
          effect::LoadChildModel(mGameCore, file, AttributeUtf8(c, "NameModel"), flags | 8, flags2);
      if (!model) continue;
      model->GetMesh()->SetAlphaAll(0);
      mParts.push_back({0, std::move(model), 0, 0.0f});
    } else if (tag == L"Zasvet") {
      // A glow entry has no model of its own: it marks where in the draw order mGlowModel is
      // drawn. Only the first model that loads is taken, along with its material and CountRender;
      // later entries draw it again.
      mParts.push_back({1, nullptr, 0, 0.0f});
      if (!HasAttributeUpper(c, "NameModel") || mGlowModel) continue;
      mGlowModel = effect::LoadChildModel(mGameCore, file, AttributeUtf8(c, "NameModel"), flags | 8, flags2);
      if (!mGlowModel) continue;
      mGlowModel->GetMesh()->SetAlphaAll(0);
      effect::ReadMaterial(mRenderSystem, c, *mGlowModel, "Render");
      mCountRender = effect::ReadIntIn(c, "CountRender", mCountRender, 0, kMaxCountRender);
    }
  }
  return effect::kOk;
}

void CMolniiElektr::GetModelNames(std::vector<std::wstring>& names) {
  for (const SBoltPart& p : mParts) {
    if (p.mModel) names.emplace_back(p.mModel->GetMesh()->GetNameModel());
  }
  if (mGlowModel) names.emplace_back(mGlowModel->GetMesh()->GetNameModel());
}

void CMolniiElektr::Darken() {
  for (SBoltPart& p : mParts) {
    p.mBoltAlpha = 0;
    p.mVisible = 0;
    if (p.mModel) p.mModel->GetMesh()->SetAlphaAll(0);
  }
  if (mGlowModel) mGlowModel->GetMesh()->SetAlphaAll(0);
  mGlowAlpha = 0;
  mGlowVisible = 0;
}

void CMolniiElektr::Start(bool force) {
  // A Start while already running lets the present fades go on, unless force is set.
  if (force || mState != 1) Darken();
  mState = 1;
}

void CMolniiElektr::Stop(int mode) {
  (void)mode;
  Darken();
  mState = 0;
}

long CMolniiElektr::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mState != 1) return 0;
  bool flashed = false;
  for (SBoltPart& p : mParts) {
    if (!p.mModel) continue;
    // Rolled on every call whatever dt is, and a larger koef_rand means fewer flashes: at 0.5 a
    // roll of 0.7 flashes and 0.3 does not. A part still fading starts again at full alpha.
    if (mKoefRand < RandomUnit()) {
      flashed = true;
      p.mBoltAlpha = 1.0f;
      p.mVisible = 1;
      p.mModel->GetMesh()->SetAlphaAll(mObjectAlpha);
      if (!mSoundName.empty() && mGameCore) mGameCore->GetSound()->Play(mSoundName.c_str(), 0.0f, 1);
    } else if (p.mVisible) {
      // At speed 1 and dt 0.25 the alpha goes 0.75, 0.5, 0.25, 0; the clamp keeps a longer step
      // from leaving a negative alpha.
      p.mBoltAlpha -= dt * mFadeSpeed;
      if (p.mBoltAlpha <= 0.0f) {
        p.mBoltAlpha = 0;
        p.mVisible = 0;
      }
      p.mModel->GetMesh()->SetAlphaAll(mObjectAlpha * p.mBoltAlpha);
    }
  }
  // Comes after the parts because one flash among them relights the glow.
  if (mGlowModel) {
    if (flashed) {
      mGlowVisible = 1;
      mGlowAlpha = 1.0f;
      mGlowModel->GetMesh()->SetAlphaAll(mObjectAlpha);
    } else if (mGlowVisible) {
      mGlowAlpha -= dt * mGlowFadeSpeed;
      if (mGlowAlpha <= 0.0f) {
        mGlowAlpha = 0;
        mGlowVisible = 0;
      }
      mGlowModel->GetMesh()->SetAlphaAll(mObjectAlpha * mGlowAlpha);
    }
  }
  return 0;
}

long CMolniiElektr::Render() {
  if (mState != 1 || !mRenderSystem) return 0;
  GetTempMatrix();  // hands a changed place on to the models
  qvrcore::CMeshRun run(*mRenderSystem);
  for (const SBoltPart& p : mParts) {
    if (p.mIsGlow) {
      if (mGlowModel && mGlowVisible) {
        for (int i = 0; i < mCountRender; ++i) mGlowModel->Render(run);
      }
    } else if (p.mModel && p.mVisible) {
      p.mModel->Render(run);
    }
  }
  return 0;
}

void CMolniiElektr::SetAlpha(float alpha) {
  mObjectAlpha = std::clamp(alpha, 0.0f, 1.0f);
  mAlpha = mObjectAlpha;
  // While stopped the meshes must stay dark, so only the values are stored; the next flash uses
  // them.
  if (mState != 1) return;
  for (SBoltPart& p : mParts) {
    if (p.mModel && p.mVisible) p.mModel->GetMesh()->SetAlphaAll(p.mBoltAlpha * mObjectAlpha);
  }
  if (mGlowModel && mGlowVisible) mGlowModel->GetMesh()->SetAlphaAll(mObjectAlpha * mGlowAlpha);
}

long CMolniiElektr::Release(int flags) {
  qvrgame::CBaseGeometryObject::Release(flags);
  mParts.clear();
  mGlowModel.reset();
  Defaults();
  return 0;
}

int CMolniiElektr::Load(unsigned long flags) {
  for (SBoltPart& p : mParts) {
    if (p.mModel) p.mModel->Load(flags);
  }
  if (mGlowModel) mGlowModel->Load(flags);
  return 1;
}

int CMolniiElektr::UnLoad(unsigned long flags) {
  for (SBoltPart& p : mParts) {
    if (p.mModel) p.mModel->UnLoad(flags);
  }
  if (mGlowModel) mGlowModel->UnLoad(flags);
  return 1;
}

void CMolniiElektr::LoadTransformForMesh() {
  for (SBoltPart& p : mParts) {
    if (p.mModel) p.mModel->LoadTransformForMesh();
  }
  if (mGlowModel) mGlowModel->LoadTransformForMesh();
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
}

void CMolniiElektr::UpdateTempMatrix() {
  // The base has to go first: the models are handed the mTempMatrix it brings up to date.
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  for (SBoltPart& p : mParts) {
    if (p.mModel) p.mModel->SetWorldMatrix3D(mTempMatrix);
  }
  if (mGlowModel) mGlowModel->SetWorldMatrix3D(mTempMatrix);
}
