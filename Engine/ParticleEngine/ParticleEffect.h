#pragma once
// A particle effect: a file naming emitter presets at places, run by a particle system of
// its own. Format in docs/formats.md, "Particle effect files".
#include <string>

#include "Engine/qvrgame/ParticleSystem.h"
#include "Engine/qvrmath/Mat4.h"
#include "Engine/qvrmath/Vec3.h"

class TiXmlDocument;
class TiXmlElement;

namespace qvrgame {
class CGameCore;
class CMouseCursor;
}  // namespace qvrgame

namespace ParticleEngine {

class CParticleEffect {
 public:
  explicit CParticleEffect(qvrgame::CGameCore* core = nullptr);
  virtual ~CParticleEffect();
  CParticleEffect(const CParticleEffect&) = delete;
  CParticleEffect& operator=(const CParticleEffect&) = delete;

  // Reads the effect file (".xml" is added to a name without extension) and starts it.
  // Non-zero `infinity` makes every emitter emit without end; `matrix` (may be null)
  // places the effect. Negative, with a log entry naming the file, on failure; the effect
  // is then empty.
  long LoadEffect(const wchar_t* path, int infinity, const qvrmath::Mat4<float>* matrix,
                  unsigned long flags);
  long LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog, int infinity,
                        const qvrmath::Mat4<float>* matrix);
  // The animation file's form: "Properties" with "Path" and optional "Infinity".
  long Load(TiXmlElement* properties, const wchar_t* modelFile, unsigned long flags,
            unsigned long flags2);

  // Starts every emitter from its beginning (burst, then its rate); non-zero `restart`
  // first removes the live particles.
  void Start(int restart);
  // Switches the emitters off; non-zero `clear` also removes the live particles.
  void Stop(int clear);
  void Clear();
  // Starts again from the beginning (the same as Start(1)).
  void MoveTop();
  // While on, Update only gathers the time and Render advances the effect by it before
  // drawing, so an effect advances once for each frame it is drawn in.
  void SetSinhronizeUpdateRender(bool on) { mSinhronize = on; }
  bool GetSinhronizeUpdateRender() const { return mSinhronize; }

  long Update(float dt, qvrgame::CMouseCursor* cursor);
  long Render();

  void SetVisible(int visible) { mSystem.SetVisible(visible); }
  int GetVisible() const { return mSystem.GetVisible(); }
  void SetAlpha(float alpha) { mSystem.SetAlpha(alpha); }
  float GetAlpha() const { return mSystem.GetAlpha(); }
  void SetPosition3D(const qvrmath::Vec3<float>& position);
  const qvrmath::Vec3<float>& GetPosition3D() const { return mPosition; }
  void AddPositionX3D(float dx) { SetPosition3D({mPosition.x + dx, mPosition.y, mPosition.z}); }
  void AddPositionZ3D(float dz) { SetPosition3D({mPosition.x, mPosition.y, mPosition.z + dz}); }

  bool IsLoaded() const { return mLoaded; }
  const std::wstring& GetFileName() const { return mFile; }
  qvrgame::CParticleSystem* GetSystem() { return &mSystem; }
  int GetLiveCount() const { return mSystem.GetLiveCount(); }

 private:
  void ApplyMatrix();

  qvrgame::CParticleSystem mSystem;
  qvrmath::Mat4<float> mMatrix;  // from LoadEffect; the position is added to it
  qvrmath::Vec3<float> mPosition;
  std::wstring mFile;
  bool mLoop = false;
  bool mLoaded = false;
  bool mSinhronize = false;
  float mPendingTime = 0;
};

}  // namespace ParticleEngine
