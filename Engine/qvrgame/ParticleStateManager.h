#pragma once
// The emitter presets ("Data\Particles\Emiters.xml"): how the particles of a named emitter
// are born, move, grow and fade. Particle systems look presets up by name when an emitter
// is added. Format in docs/formats.md, "Particle emitter presets".
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TiXmlDocument;

namespace qvrgame {

struct SEmiterPreset {
  std::wstring mName;
  std::wstring mTexture;      // picture file of the particles
  std::wstring mRenderSeting; // render-setting name
  float mRate = 0.0f;         // particles a second while the emitter is on
  int mBurst = 0;             // particles at once when the emitter is switched on
  float mDuration = 0.0f;     // seconds of emission after switching on; 0: without end
  float mLife = 1.0f;         // seconds a particle lives ...
  float mLifeSpread = 0.0f;   // ... plus up to this much more
  float mSpeed = 0.0f;        // units a second at birth ...
  float mSpeedSpread = 0.0f;  // ... plus up to this much more
  float mAngle = 90.0f;       // direction of flight in degrees: 0 right, 90 up the screen
  float mSpread = 360.0f;     // the direction varies by up to half this either side
  float mGravityX = 0.0f;     // units a second squared
  float mGravityZ = 0.0f;
  float mSizeStart = 16.0f;   // edge of the square at birth and at death, units
  float mSizeEnd = 16.0f;
  uint32_t mColorStart = 0xFFFFFFFFu;  // ARGB at birth and at death
  uint32_t mColorEnd = 0x00FFFFFFu;
  int mMax = 100;             // live particles of one emitter at most
};

// Limits that keep a preset from asking for unbounded memory or time.
constexpr int kMaxEmiterParticles = 100000;
constexpr float kMaxEmiterRate = 100000.0f;

class CParticleStateManager {
 public:
  // Reads a presets file; the number of presets read, negative (with a log entry naming
  // the file) when it is missing, malformed or has no "Emiters" root. Presets already
  // loaded stay; a later preset of the same name replaces the earlier one.
  long Load(const wchar_t* file);
  long LoadFromDocument(const TiXmlDocument& doc, std::wstring_view fileForLog);
  const SEmiterPreset* Find(std::wstring_view name) const;  // name without regard to case
  void Add(const SEmiterPreset& preset);
  size_t Count() const { return mPresets.size(); }
  void Release() { mPresets.clear(); }

 private:
  std::unordered_map<std::wstring, SEmiterPreset> mPresets;  // by folded name
};

}  // namespace qvrgame
