/*
 * Plays a flash of several models along a fixed light curve, again and again at random intervals.
 * Update runs one clock, mClock, which serves both as the wait for the next flash and as the
 * position on the curve: on passing mInterval it returns to 0, a sound starts and new random
 * values are drawn. Render asks CurveAlphas for the list of draws at that clock and carries it
 * out. Past 0.8 the list is empty and nothing is drawn until the next flash.
 */
#include "Objects/ROMolnia.h"

#include <tinyxml.h>

#include <algorithm>

#include "qvrcore/InputSystem.h"
#include "qvrcore/Random.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

CROMolnia::CROMolnia(qvrgame::CGameCore* core) : CEffectObject(core) {
  std::fill(std::begin(mModelAlpha), std::end(mModelAlpha), 1.0f);
  mSounds.reserve(kMaxSounds);
  // The start of the curve lists each model twice, so this capacity spares Render from growing the
  // vector.
  mDraws.reserve(2 * kMaxModels);
}

CROMolnia::~CROMolnia() { Release(0); }

// The clock starts at a random point of the interval, so effects loaded together do not flash
// together. This must run after the attributes are read, since it uses them.
void CROMolnia::DrawTimes() {
  mInterval = mTime1 + RandomUnit() * (mTime2 - mTime1);
  mClock = RandomUnit() * mInterval;
  mStrength = mAlpha1 + RandomUnit() * (mAlpha2 - mAlpha1);
}

long CROMolnia::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  if (const TiXmlElement* base = FirstChildElementUpper(element, "BaseProperties")) {
    mTime1 = effect::ReadNonNegative(base, "Time1", mTime1);
    mTime2 = effect::ReadNonNegative(base, "Time2", mTime2);
    mAlpha1 = effect::ReadFloat(base, "Alpha1", mAlpha1);
    mAlpha2 = effect::ReadFloat(base, "Alpha2", mAlpha2);
    mTimeKoef = effect::ReadFloat(base, "TimeKoef", mTimeKoef);
  }
  for (const TiXmlElement* s = IterateChildrenElementUpper(element, "Sound", nullptr); s;
       s = IterateChildrenElementUpper(element, "Sound", s)) {
    if (static_cast<int>(mSounds.size()) >= kMaxSounds) break;
    mSounds.push_back(AttributeUtf8(s, "File"));
  }
  const std::wstring& file = modelFile;
  int taken = 0;
  for (const TiXmlElement* o = IterateChildrenElementUpper(element, "Obj", nullptr); o && taken < kMaxModels;
       o = IterateChildrenElementUpper(element, "Obj", o), ++taken) {
    // Each Obj takes a slot, even without a model, so a slot's number is its place in the file.
    // CurveAlphas relies on that when it treats slot 3 differently.
    const int i = mModelCount++;
    if (HasAttributeUpper(o, "Model")) {
      mModels[i] = effect::LoadChildModel(mGameCore, file, AttributeUtf8(o, "Model"), flags | 8, flags2);
      if (mModels[i] && text::EqualsNoCase(AttributeUtf8(o, "Type"), L"Overlay") && mRenderSystem) {
        const int id = mRenderSystem->GetRenderSetingID(L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY");
        qvrcore::CMesh* mesh = mModels[i]->GetMesh();
        for (size_t k = 0; k < mesh->GetSubMeshCount(); ++k) mesh->SetRenderSeting(k, id);
        mModels[i]->SetRender2D(0);
      }
    }
    mModelAlpha[i] = effect::ReadFloat(o, "Alpha", mModelAlpha[i]);
    mBolt[i] = AttributeInt(o, "IsMoln", mBolt[i]);
  }
  DrawTimes();
  return effect::kOk;
}

// The alpha is only stored here. Render overwrites the mesh alphas at each draw, so CurveAlphas
// has to multiply it in.
void CROMolnia::SetAlpha(float alpha) {
  mObjectAlpha = alpha;
  mAlpha = alpha;
}

void CROMolnia::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  for (int i = 0; i < mModelCount; ++i) {
    if (mModels[i]) names.emplace_back(mModels[i]->GetMesh()->GetNameModel());
  }
}

long CROMolnia::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  qvrcore::CInputSystem* input = mGameCore ? mGameCore->GetInput() : nullptr;
  // Putting the clock at the interval lets the step below carry it past, so the flash comes in
  // this same update.
  if (input && input->IsVKey(kFlashKey, 4) && !mSounds.empty()) mClock = mInterval;
  // mTimeKoef scales the wait and the flash alike: at 2, the 0.8 of the curve passes in 0.4
  // seconds.
  mClock += mTimeKoef * dt;
  if (mClock > mInterval) {
    if (!mSounds.empty() && mGameCore) {
      const std::wstring& name = mSounds[static_cast<size_t>(qvrcore::Random15()) % mSounds.size()];
      mGameCore->GetSound()->Play(name.c_str(), 0.0f, 1);
    }
    mClock = 0;
    mInterval = mTime1 + RandomUnit() * (mTime2 - mTime1);
    mStrength = mAlpha1 + RandomUnit() * (mAlpha2 - mAlpha1);
  }
  return 0;
}

void CROMolnia::CurveAlphas(float t, std::vector<std::pair<int, float>>& draws) const {
  draws.clear();
  const float k = mStrength * mObjectAlpha;
  // This base pass ignores strength and the models' own alphas. The next test is a separate if, so
  // a second pass is added on top.
  if (t < 0.2f) {
    for (int i = 0; i < mModelCount; ++i) draws.emplace_back(i, mObjectAlpha);
  }
  if (t < 0.43f) {
    // A parabola that peaks at t = 0.215. At t = 0.1, with strength 0.8 and both alphas 1, the
    // factor is about 0.71 and the draw gets 0.57; slot 3 doubles to 1.43, is capped at 1 and gets
    // 0.8.
    const float e = t / 0.43f;
    for (int i = 0; i < mModelCount; ++i) {
      const float f = std::min(4.0f * e * (1.0f - e) * (i == 3 ? 2.0f : 1.0f), 1.0f);
      draws.emplace_back(i, f * mModelAlpha[i] * k);
    }
  } else if (t > 0.43f && t < 0.57f) {
    // A second, shorter pulse, peaking at t = 0.5.
    const float e = (t - 0.43f) / 0.14f;
    const float g = 4.0f * e * (1.0f - e);
    for (int i = 0; i < mModelCount; ++i) draws.emplace_back(i, g * mModelAlpha[i] * k);
  } else if (t > 0.57f && t < 0.8f) {
    // Only models marked IsMoln fade out here, linearly from half strength to 0: at t = 0.685 the
    // factor is 0.25.
    const float g = (1.0f - (t - 0.57f) / 0.23f) * 0.5f;
    for (int i = 0; i < mModelCount; ++i) {
      if (mBolt[i]) draws.emplace_back(i, g * mModelAlpha[i] * k);
    }
  }
}

long CROMolnia::Render() {
  if (!mRenderSystem) return 0;
  GetTempMatrix();  // hands a changed parent transform on to the models
  CurveAlphas(mClock, mDraws);
  qvrcore::CMeshRun run(*mRenderSystem);
  for (const auto& [i, alpha] : mDraws) {
    if (!mModels[i]) continue;
    // The alpha is set just before each draw because one mesh can be listed twice with different
    // values.
    mModels[i]->GetMesh()->SetAlphaAll(alpha);
    mModels[i]->Render(run);
  }
  return 0;
}

long CROMolnia::Release(int flags) {
  (void)flags;
  // mModelCount keeps its value, so code that loops over the slots must go on testing for null.
  for (auto& m : mModels) m.reset();
  return 0;
}

int CROMolnia::Load(unsigned long flags) {
  effect::LoadEach(mModels, flags);
  return 1;
}

int CROMolnia::UnLoad(unsigned long flags) {
  effect::UnLoadEach(mModels, flags);
  if (mGameCore) {
    // The sound last started is not recorded, so the whole list is stopped.
    for (const std::wstring& s : mSounds) mGameCore->GetSound()->Stop(s.c_str(), 0.5f);
  }
  return 1;
}

void CROMolnia::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  effect::PlaceEach(mModels, mWorld);
}
