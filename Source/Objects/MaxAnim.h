#pragma once
// Keyframe animation player (animation-file type MAX_ANIM): moves a static model (its own,
// or a scene object a script names) through a keyframe animation baked into one record per
// frame, interpolating linearly between frames; optionally scrolls the model's texture and
// moves its vertices. Scripts play it once, once and hold, in a loop, or pose it at the end.
#include <memory>
#include <string>

#include "Objects/EffectObject.h"
#include "Objects/MaxAnimFile.h"

namespace qvrcore {
struct SSubMeshData;
}
namespace qvrgame {
class CStaticObject3D;
}

class CMaxAnim : public CEffectObject, protected SMaxAnimTrack {
 public:
  // Playback states.
  enum : int { kStateAtEnd = 1, kStatePlayOnce = 2, kStatePlayHold = 3, kStateLoop = 4, kStateStopped = 5 };

  EFFECT_OBJECT_CONTRACT(CMaxAnim);

  void LoadTransformForMesh() override;
  void UpdateTempMatrix() override;
  void SetRender2D(int on) override;

  // The clip-mask pass of its own model, run before the scene draws an entry that this
  // animation masks; nothing while stopped unless AlwaysVisible.
  virtual long RenderTruncateTexture();

  // 0 once then stop, 1 loop, 2 once and hold the last frame, 3 pose on the last frame.
  void Play(int mode);
  void PlayOnce();
  void PlayOnceAndHold();
  void PlayLoop();
  void SetToEnd();
  void StopAnim();
  // The object animated from now on (not owned; null: none).
  void SetTargetObject(qvrgame::CBaseGeometryObject* object);

  // The keyframe file of the node: the baked file first, then the XML file.
  bool LoadAnimFile(const std::wstring& fileAnim, const std::wstring& nameAnim);
  bool LoadBakedAnim(const std::wstring& nameAnim, const std::wstring& fileAnim);
  void LoadControllers(const TiXmlElement* node, bool withSamples);

  // Read-only views for the scene and for checks.
  int GetState() const { return mState; }
  float GetTime() const { return mTime; }
  qvrgame::CBaseGeometryObject* GetTarget() const { return mTarget; }
  qvrgame::CStaticObject3D* GetModel() const { return mModel.get(); }
  const SMaxAnimTrack& GetTrack() const { return *this; }
  const qvrmath::Vec3<float>& GetAnimPosition() const { return mAnimPosition; }
  float GetTexU() const { return mTexU; }
  float GetTexV() const { return mTexV; }
  float GetAnimAlpha() const { return mAnimAlpha; }

 private:
  long BeginLoad() override;
  // Time back to 0 in the given play state, posed at once.
  void PlayFromStart(int state);
  // The first sub-mesh's geometry of the own model (null without one).
  const qvrcore::SSubMeshData* ModelVertices() const;
  // Poses the target on frame `frame` exactly (SetToEnd).
  void PoseOnFrame(int frame);
  void ApplyVertices(int frame, int next, float f);

  std::unique_ptr<qvrgame::CStaticObject3D> mModel;
  qvrgame::CBaseGeometryObject* mTarget = nullptr;    // not owned
  float mAnimAlpha = 1.0f;
  float mTexU = 0, mTexV = 0;
  float mTime = 0;
  qvrmath::Vec3<float> mAnimPosition;
  int mState = kStateStopped;
  int mAlwaysVisible = 0;
  int mOverlayWithNormal = 0;
  float mOverlayAlpha = 0;
  float mSpeed = 1.0f;
  int mRotate = 1;
  // The own model's first sub-mesh as the vertex track moves it: a copy of its shared
  // geometry that the sub-mesh draws from while the animation moves vertices.
  std::unique_ptr<qvrcore::SSubMeshData> mMovedVertices;
};
