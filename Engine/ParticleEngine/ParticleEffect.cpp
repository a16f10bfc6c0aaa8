/*
 * Loads an XML effect description into a particle system, then places, steps and draws that
 * system. Loading ends in LoadFromDocument, which sizes the system, adds the emitters in file
 * order, hands over the matrix and only then starts playing. LoadEffect and LoadFromDocument clear
 * mLoaded on entry and set it again only once everything has succeeded. Update and Render share
 * mPendingTime, which carries gathered time from one to the other while they are synchronised.
 */
#include "ParticleEngine/ParticleEffect.h"

#include <algorithm>

#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "Xml/TinyXmlWide.h"

namespace ParticleEngine {

namespace {

// A dot counts only after the last separator of either kind: in "fx.v2/spark" the dot is at 2 and
// the slash at 5, so the name has no extension.
bool HasExtension(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  const size_t dot = path.find_last_of(L'.');
  return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

}  // namespace

CParticleEffect::CParticleEffect(qvrgame::CGameCore* core)
    : qvrgame::CBaseGeometryObject(core), mSystem(core) {}

CParticleEffect::~CParticleEffect() = default;

long CParticleEffect::LoadEffect(const wchar_t* path, int infinity,
                                 const qvrmath::Mat4<float>* matrix, unsigned long) {
  mLoaded = false;
  // Emptied before the file is read, so a missing or broken file cannot leave the previous
  // emitters behind.
  mSystem.RemoveAllEmiters();
  std::wstring file = path ? path : L"";
  if (!file.empty() && !HasExtension(file)) file += L".xml";
  TiXmlDocument doc;
  if (file.empty() || !LoadFileW(doc, file)) {
    LOG_ERROR(L"Load particle effect %s.", file.empty() ? L"(none)" : XmlFailure(doc).c_str());
    return -1;
  }
  return LoadFromDocument(doc, file.c_str(), infinity, matrix);
}

long CParticleEffect::LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog,
                                       int infinity, const qvrmath::Mat4<float>* matrix) {
  mLoaded = false;
  mFile = nameForLog ? nameForLog : L"";
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Effect");
  if (!root) {
    LOG_ERROR(L"Load particle effect %s: no <Effect> root.", mFile.c_str());
    return -1;
  }
  int capacity = AttributeInt(root, "Capacity", 0);
  // Capacity comes from the file, so it is checked before Init sees it; a missing attribute reads
  // as 0, which passes.
  if (capacity < 0 || capacity > qvrgame::CParticleSystem::kMaxCapacity) {
    LOG_ERROR(L"Load particle effect %s: capacity %d is out of range.", mFile.c_str(), capacity);
    return -1;
  }
  if (mSystem.Init(capacity) < 0) return -1;
  int emiters = 0;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Emiter", nullptr); e;
       e = IterateChildrenElementUpper(root, "Emiter", e)) {
    qvrgame::CBaseParamInitEmiter params;
    params.mParticleName = AttributeUtf8(e, "Name");
    params.mPosition = {AttributeFloat(e, "X", 0.0f), AttributeFloat(e, "Y", 0.0f),
                        AttributeFloat(e, "Z", 0.0f)};
    params.mArea = qvrmath::Rect2<float>(AttributeFloat(e, "Left", 0.0f), AttributeFloat(e, "Top", 0.0f),
                                         AttributeFloat(e, "Right", 0.0f),
                                         AttributeFloat(e, "Bottom", 0.0f));
    params.mTextureName = AttributeUtf8(e, "Texture");
    params.mRenderSettingName = AttributeUtf8(e, "RenderSeting");
    if (mSystem.AddEmiter(params, 0.0f) < 0) {
      LOG_ERROR(L"Load particle effect %s: emiter %s is not a known preset.", mFile.c_str(),
                params.mParticleName.c_str());
      // One unknown preset rejects the whole effect, including the emitters already added from
      // earlier elements.
      mSystem.RemoveAllEmiters();
      return -1;
    }
    ++emiters;
  }
  if (emiters == 0) {
    LOG_ERROR(L"Load particle effect %s: no emiters.", mFile.c_str());
    return -1;
  }
  SetLocationMatrix3D(matrix ? *matrix : qvrmath::Mat4Identity<float>());
  // The system gets its place before Play starts the emitters.
  ApplyMatrix();
  mLoop = infinity != 0;
  mLoaded = true;
  // Time gathered for an earlier effect must not advance this one at its first synchronised
  // Render.
  mPendingTime = 0;
  mSystem.Play(mLoop ? 1 : 0);
  return 0;
}

long CParticleEffect::Load(TiXmlElement* properties, const wchar_t*, unsigned long flags,
                           unsigned long) {
  if (!properties) {
    LOG_ERROR(L"Load particle effect: no Properties.");
    return -1;
  }
  const std::wstring path = AttributeUtf8(properties, "Path");
  if (path.empty()) {
    LOG_ERROR(L"Load particle effect: Properties without Path.");
    return -1;
  }
  return LoadEffect(path.c_str(), AttributeInt(properties, "Infinity", 0), nullptr, flags);
}

// Called on load and again in both Update and Render, so a move of the object between the two
// still reaches the system before it is drawn.
void CParticleEffect::ApplyMatrix() { mSystem.SetWorldMatrix3D(GetTempMatrix()); }

long CParticleEffect::Release(int flags) {
  mSystem.Release(flags);
  mLoaded = false;
  mFile.clear();
  mPendingTime = 0;
  return CBaseGeometryObject::Release(flags);
}

void CParticleEffect::Start(int restart) {
  if (restart) {
    mSystem.Clear();
    mSystem.Play(mLoop ? 1 : 0);
    return;
  }
  // The emitters start from their beginning; the live particles stay.
  mSystem.Play(mLoop ? 1 : 0);
}

void CParticleEffect::Stop(int clear) { mSystem.StopAll(clear); }
void CParticleEffect::Clear() { mSystem.Clear(); }
void CParticleEffect::MoveTop() { Start(1); }

long CParticleEffect::Update(float dt, qvrgame::CMouseCursor* cursor) {
  ApplyMatrix();
  if (mSinhronize) {
    // The sum is capped at one second: steps of 0.5, 0.4 and 0.3 without a Render give 0.5, 0.9,
    // then 1.0. Zero and negative steps add nothing.
    if (dt > 0.0f) mPendingTime = std::min(mPendingTime + dt, 1.0f);
    return 0;
  }
  return mSystem.Update(dt, cursor);
}

long CParticleEffect::Render() {
  ApplyMatrix();
  if (mSinhronize) {
    mSystem.Update(mPendingTime, nullptr);
    // Zeroed once used, so a second Render before the next Update advances the system by 0.
    mPendingTime = 0;
  }
  return mSystem.Render();
}

}  // namespace ParticleEngine
