#pragma once
// A particle system simulated on the CPU: emitters added from CBaseParamInitEmiter records
// (named presets of the CParticleStateManager), particles aged and moved each Update, and
// their quads written into one vertex buffer made by Init, which Render hands to the
// render system. Nothing is allocated per frame: each emitter owns a fixed slice of the
// particle pool and of the vertex buffer, taken when it is added.
//
// Emitter states (SetEmiterState): 0 off (no new particles; the live ones age out),
// 1 fire (switched on from its beginning: burst, then the rate for the preset's duration),
// 3 delete (the emitter and its particles go at once). AddEmiter's strength: above 0 the
// emitter starts firing, otherwise it starts off.
//
// Space: the interface's 3D space (x right, z up the screen, y the layer), centred on the
// screen; the system's combined matrix (its position, scale and turn, then the world
// matrix a scene gives it; row vectors, translation in elements 12..14) places the
// emitters.
#include <cstdint>
#include <string>
#include <vector>

#include "qvrcore/RenderSystem.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/ParamInitEmiter.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"

class TiXmlElement;

namespace qvrgame {

class CGameCore;
class CMouseCursor;

class CParticleSystem : public CBaseGeometryObject {
 public:
  // Capacity Init(0) stands for.
  static constexpr int kDefaultCapacity = 1000;
  static constexpr int kMaxCapacity = 1000000;

  explicit CParticleSystem(CGameCore* core = nullptr);
  ~CParticleSystem() override;
  using CBaseGeometryObject::Load;

  // Makes the particle pool and the vertex buffer for `capacity` particles (0: the default
  // capacity); every emitter and particle goes. Negative for a capacity out of range.
  long Init(int capacity);
  // The animation file's PARTICLE object: "Properties" with optional "Capacity" and
  // "Emiter" children (Name, X, Y, Z, Left, Top, Right, Bottom, State). Negative (logged)
  // for a missing element or an emitter whose preset is unknown.
  long Load(TiXmlElement* properties, const wchar_t* modelFile, unsigned long flags,
            unsigned long flags2) override;
  // The emitters' textures back after UnLoad (non-zero when all are resident), and let go.
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  // Every emitter and particle goes; Init makes the system usable again.
  long Release(int flags) override;

  // Adds an emitter; its id (0 and up), negative when its preset is not known.
  int AddEmiter(const CBaseParamInitEmiter& params, float strength);
  // Negative for an unknown id or state.
  long SetEmiterState(int id, int state, int arg);
  bool HasEmiter(int id) const;
  // Switches every emitter on from its beginning (state 1); `loop` makes them emit
  // without end, ignoring their presets' duration.
  void Play(int loop);
  // Switches every emitter off; non-zero `clear` also removes the live particles.
  void StopAll(int clear);
  // Removes every live particle; the emitters stay as they are.
  void Clear();
  // Removes every emitter and particle.
  void RemoveAllEmiters();

  long Update(float dt, CMouseCursor* cursor) override;
  long Render() override;
  // Clamped to 0..1 (NaN is 0).
  void SetAlpha(float alpha) override {
    mAlpha = !(alpha > 0.0f) ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
  }
  void SetStateManager(const CParticleStateManager* presets) { mPresets = presets; }
  void SetRenderSystem(qvrcore::CRenderSystem* render) { mRender = render; }

  int GetCapacity() const { return mCapacity; }
  int GetLiveCount() const;
  int GetEmiterCount() const { return static_cast<int>(mEmiters.size()); }
  // Live particles of one emitter; -1 for an unknown id.
  int GetEmiterLiveCount(int id) const;
  // The quads built by the last Update: four vertices per live particle, emitter by
  // emitter (each emitter's quads start at its slice; see GetEmiterSlice).
  const qvrcore::SVertexXYZDiffuseTex1* GetVertices() const { return mVertices.data(); }
  bool GetEmiterSlice(int id, int* first, int* live) const;

 private:
  struct SParticle {
    float x, z;    // position
    float vx, vz;  // velocity
    float age, life;
  };
  struct SEmiter {
    int mId = 0;
    SEmiterPreset mPreset;
    qvrmath::Vec3<float> mPosition;
    float mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;  // emission rectangle around it
    int mFirst = 0;  // slice of the pool
    int mSize = 0;
    int mLive = 0;
    bool mOn = false;
    bool mLoop = false;
    float mClock = 0;  // seconds since switched on
    float mCarry = 0;  // fraction of a particle owed to the rate
    int mPendingBurst = 0;
    qvrcore::CTexture mTexture;
    int mSettingId = -1;
  };

  SEmiter* FindEmiter(int id);
  const SEmiter* FindEmiter(int id) const;
  void Fire(SEmiter& e);
  void Spawn(SEmiter& e, int count);
  void RemoveEmiterAt(size_t index);
  void BuildVertices(const SEmiter& e);
  const CParticleStateManager* Presets() const;

  qvrcore::CRenderSystem* mRender = nullptr;
  const CParticleStateManager* mPresets = nullptr;
  int mCapacity = 0;
  int mUsed = 0;  // pool entries given to emitters
  std::vector<SParticle> mPool;
  std::vector<qvrcore::SVertexXYZDiffuseTex1> mVertices;
  std::vector<SEmiter> mEmiters;  // in slice order
  int mNextId = 0;
  bool mFullLogged = false;
};

}  // namespace qvrgame
