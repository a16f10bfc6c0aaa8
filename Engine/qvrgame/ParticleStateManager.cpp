/*
 * Reads particle emitter presets from XML into a map keyed by case-folded name. Load parses the
 * file and hands the document to LoadFromDocument, which checks each entry and stores the good
 * ones through Add. Find folds its argument the same way, so both sides must keep using the same
 * folding.
 */
#include "qvrgame/ParticleStateManager.h"

#include <cmath>
#include <cwchar>

#include "qvrlog/Log.h"
#include "qvrgame/GUIReadHelpers.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

using guiread::ReadColour;

long CParticleStateManager::Load(const wchar_t* file) {
  TiXmlDocument doc;
  if (!file || !LoadFileW(doc, file)) {
    LOG_ERROR(L"Load particle emiters %s.", file ? XmlFailure(doc).c_str() : L"(none)");
    return -1;
  }
  return LoadFromDocument(doc, file);
}

long CParticleStateManager::LoadFromDocument(const TiXmlDocument& doc,
                                             std::wstring_view fileForLog) {
  const std::wstring file(fileForLog);
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Emiters");
  if (!root) {
    LOG_ERROR(L"Load particle emiters %s: no <Emiters> root.", file.c_str());
    return -1;
  }
  // Counts accepted entries, not distinct names: two entries called "Spark" and "SPARK" count as 2
  // but leave one preset. A root without usable entries gives 0, which is not a failure.
  long count = 0;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Emiter", nullptr); e;
       e = IterateChildrenElementUpper(root, "Emiter", e)) {
    SEmiterPreset p;
    p.mName = AttributeUtf8(e, "Name");
    if (p.mName.empty()) {
      LOG_WARNING(L"Particle emiters %s: an <Emiter> without Name is skipped.", file.c_str());
      continue;
    }
    p.mTexture = AttributeUtf8(e, "Texture");
    p.mRenderSeting = AttributeUtf8(e, "RenderSeting", L"MT_PARTICLE_GAME");
    // Each numeric read passes the field's own initial value as the default, so SEmiterPreset is
    // the one place where defaults are set.
    p.mRate = AttributeFloat(e, "Rate", p.mRate);
    p.mBurst = AttributeInt(e, "Burst", p.mBurst);
    p.mDuration = AttributeFloat(e, "Duration", p.mDuration);
    p.mLife = AttributeFloat(e, "Life", p.mLife);
    p.mLifeSpread = AttributeFloat(e, "LifeSpread", p.mLifeSpread);
    p.mSpeed = AttributeFloat(e, "Speed", p.mSpeed);
    p.mSpeedSpread = AttributeFloat(e, "SpeedSpread", p.mSpeedSpread);
    p.mAngle = AttributeFloat(e, "Angle", p.mAngle);
    p.mSpread = AttributeFloat(e, "Spread", p.mSpread);
    p.mGravityX = AttributeFloat(e, "GravityX", p.mGravityX);
    p.mGravityZ = AttributeFloat(e, "GravityZ", p.mGravityZ);
    p.mSizeStart = AttributeFloat(e, "SizeStart", p.mSizeStart);
    p.mSizeEnd = AttributeFloat(e, "SizeEnd", p.mSizeEnd);
    p.mMax = AttributeInt(e, "Max", p.mMax);
    const bool coloursOk =
        ReadColour(e, "ColorStart", p.mColorStart) && ReadColour(e, "ColorEnd", p.mColorEnd);
    // AttributeFloat already refuses NaN and infinities; the ranges are checked here.
    const bool ok = coloursOk && p.mRate >= 0.0f && p.mRate <= kMaxEmiterRate &&
                    p.mBurst >= 0 && p.mBurst <= kMaxEmiterParticles && p.mDuration >= 0.0f &&
                    p.mLife > 0.0f && p.mLifeSpread >= 0.0f && p.mSpeedSpread >= 0.0f &&
                    p.mSizeStart >= 0.0f && p.mSizeEnd >= 0.0f && p.mMax >= 1 &&
                    p.mMax <= kMaxEmiterParticles;
    // One bad value drops the whole preset instead of being clamped. Life must be above zero
    // because particle age is later divided by it.
    if (!ok) {
      LOG_WARNING(L"Particle emiters %s: emiter %s has a value out of range and is skipped.",
                  file.c_str(), p.mName.c_str());
      continue;
    }
    Add(p);
    ++count;
  }
  return count;
}

// The result points into the map. Adding other names leaves it valid, Add with the same name
// overwrites what it points to, and Release ends it.
const SEmiterPreset* CParticleStateManager::Find(std::wstring_view name) const {
  const auto it = mPresets.find(text::Fold(name));
  return it == mPresets.end() ? nullptr : &it->second;
}

void CParticleStateManager::Add(const SEmiterPreset& preset) {
  mPresets[text::Fold(preset.mName)] = preset;
}

}  // namespace qvrgame
