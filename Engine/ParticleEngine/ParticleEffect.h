#pragma once
// A particle effect: a file naming emitter presets at places, run by a particle system of
// its own. Format in docs/formats.md, "Particle effect files".
#include <string>

#include "qvrgame/GeometryObject.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"

class TiXmlDocument;
class TiXmlElement;

namespace qvrgame {
class CGameCore;
class CMouseCursor;
}  // namespace qvrgame

namespace ParticleEngine {

class CParticleEffect : public qvrgame::CBaseGeometryObject {
 public:
  explicit CParticleEffect(qvrgame::CGameCore* core = nullptr);
  ~CParticleEffect() override;
  using qvrgame::CBaseGeometryObject::Load;

  // Reads the effect file (".xml" is added to a name without extension) and starts it.
  // Non-zero `infinity` makes every emitter emit without end; `matrix` (may be null)
  // places the effect (its translation becomes the position). Negative, with a log entry naming the file, on failure; the effect
  // is then empty.
  long LoadEffect(const wchar_t* path, int infinity, const qvrmath::Mat4<float>* matrix,
                  unsigned long flags);
  long LoadFromDocument(const TiXmlDocument& doc, const wchar_t* nameForLog, int infinity,
                        const qvrmath::Mat4<float>* matrix);
  // The animation file's form: "Properties" with "Path" and optional "Infinity".
  long Load(TiXmlElement* properties, const wchar_t* modelFile, unsigned long flags,
            unsigned long flags2) override;
  int Load(unsigned long flags) override { return mSystem.Load(flags); }
  int UnLoad(unsigned long flags) override { return mSystem.UnLoad(flags); }
  // Empties the effect; LoadEffect fills it again.
  long Release(int flags) override;

  // Starts every emitter from its beginning (burst, then its rate); non-zero `restart`
  // first removes the live particles.
  void Start(int restart);
  // Switches the emitters off; non-zero `clear` also removes the live particles.
  void Stop(int clear) override;
  void Clear();
  // Starts again from the beginning (the same as Start(1)).
  void MoveTop();
  // While on, Update only gathers the time and Render advances the effect by it before
  // drawing, so an effect advances once for each frame it is drawn in.
  void SetSinhronizeUpdateRender(bool on) { mSinhronize = on; }
  bool GetSinhronizeUpdateRender() const { return mSinhronize; }

  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Render() override;

  void SetVisible(int visible) override {
    CBaseGeometryObject::SetVisible(visible);
    mSystem.SetVisible(visible);
  }
  void SetAlpha(float alpha) override {
    mSystem.SetAlpha(alpha);
    mAlpha = mSystem.GetAlpha();
  }

  bool IsLoaded() const { return mLoaded; }
  const std::wstring& GetFileName() const { return mFile; }
  qvrgame::CParticleSystem* GetSystem() { return &mSystem; }
  int GetLiveCount() const { return mSystem.GetLiveCount(); }

 private:
  void ApplyMatrix();

  qvrgame::CParticleSystem mSystem;
  std::wstring mFile;
  bool mLoop = false;
  bool mLoaded = false;
  bool mSinhronize = false;
  float mPendingTime = 0;
};

}  // namespace ParticleEngine
