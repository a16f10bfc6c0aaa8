#pragma once
// A model animation placed in the scene: the clips it has loaded from the core's animation
// manager (CModelAnimationManager), one of them playing once, looped or cross-faded from the
// pose before it. Each clip node is a model of the clip's model file, drawn as a
// CStaticObject3D: its keyed pose is applied about the model's own origin, its keyed offset
// added to the place its model file gives it, all under this object's own matrix. Before
// anything plays the first clip loaded shows its first pose; a clip played once that ends
// holds its last pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvrgame/GeometryObject.h"
#include "qvrgame/ModelAnimationManager.h"
#include "qvrgame/StaticObject3D.h"

namespace qvrgame {

enum E_STATE_ANIMATION {
  E_STATE_ANIMATION_STOP = 0,  // nothing started, or stopped
  E_STATE_ANIMATION_PLAY = 1,  // a clip is playing (or cross-fading in)
  E_STATE_ANIMATION_END = 2,   // the clip played once has ended and holds its last pose
};

class CModelAnimation3D;
// Called when a clip starts or, played once, ends.
using FAnimCallback = void (*)(CModelAnimation3D* animation, const wchar_t* clip);

class CModelAnimation3D : public CBaseGeometryObject {
 public:
  explicit CModelAnimation3D(CGameCore* core);
  ~CModelAnimation3D() override;
  using CBaseGeometryObject::Load;

  // Loads the clip of that name (registered with the core's animation manager) and the
  // models of its nodes, with the flags of CStaticObject3D::LoadModel. Non-zero on success;
  // 0 (logged) when the clip is unknown or one of its models does not load. Loading a clip
  // already loaded answers 1 and does nothing.
  int LoadAnimation(const wchar_t* name, unsigned long flags, unsigned long flags2);

  // Starts the clip: with `atOnce` it replaces what plays (and anything queued); otherwise it
  // follows when the current clip played once ends (at once when nothing plays). `reverse`
  // plays it from its end to its start; `startTime` is the time into the clip it starts
  // at. An empty name ends playback there: at once, or queued after the current clip. A name
  // not loaded is logged and changes nothing. Non-zero when something was started or queued.
  int Play(const wchar_t* name, bool atOnce, bool reverse, float startTime, FAnimCallback onStart,
           FAnimCallback onEnd);
  int PlayLoop(const wchar_t* name, bool atOnce, bool reverse, float startTime, FAnimCallback onStart,
               FAnimCallback onEnd);
  // As Play and PlayLoop, cross-fading from the pose shown over the clip's blend time.
  int PlayBlend(const wchar_t* name, bool atOnce, bool reverse, float startTime, FAnimCallback onStart,
                FAnimCallback onEnd);
  int PlayBlendLoop(const wchar_t* name, bool atOnce, bool reverse, float startTime, FAnimCallback onStart,
                    FAnimCallback onEnd);
  // Stops where it is (the pose stays shown) and drops what is queued.
  void Stop(int flag) override;
  E_STATE_ANIMATION IsState() const { return mState; }
  // The clip shown (empty before any), and the time into it.
  std::wstring GetCurrentClip() const;
  float GetTime() const { return mTime; }
  // The pose shown of node i of the clip shown; null out of range.
  const SAnimPose* GetNodePose(size_t i) const;
  size_t GetNodeCount() const;

  long Update(float dt, CMouseCursor* cursor) override;
  long Render() override;
  // The models again, added onto what is drawn, as CStaticObject3D::RenderAsOverlay.
  long RenderAsOverlay(float alpha);
  int Load(unsigned long flags) override;
  int UnLoad(unsigned long flags) override;
  long Release(int flags) override;
  void SetAlpha(float alpha) override;
  void SetRender2D(int on) override;
  // Texture smoothing of every model (SetRender2D also sets it, to its flag).
  void SetSmooth(int on);
  // The render setting `id` on every sub-mesh of the nodes showing the model `name` (every
  // node for an empty name).
  void SetRenderSeting(const wchar_t* name, int id);
  // Nothing of it depends on the display size.
  void ReInit() {}

  // The box around the models in the pose shown, in this object's own coordinates (its
  // position and matrices left out); an empty box without a clip.
  qvrcore::SAABBox GetAABBox();
  // The box's extent along z.
  float GetExtentZ();

 private:
  struct SNode {
    std::unique_ptr<CStaticObject3D> mModel;
    qvrmath::Vec3<float> mRestPosition;  // where its model file places it
    qvrmath::Mat4<float> mRestLocation;  // its stored transform without the translation
    SAnimPose mPose;                     // shown
  };
  struct SClip {
    std::shared_ptr<const SAnimClip> mClip;
    std::vector<SNode> mNodes;
  };
  struct SPlayRequest {
    int mClip = -1;  // -1: the end of playback
    bool mLoop = false, mBlend = false, mReverse = false;
    float mStartTime = 0;
    FAnimCallback mOnStart = nullptr, mOnEnd = nullptr;
  };
  int Request(const wchar_t* name, bool loop, bool blend, bool atOnce, bool reverse, float startTime,
              FAnimCallback onStart, FAnimCallback onEnd);
  void Start(const SPlayRequest& request);
  int FindLoaded(std::wstring_view name) const;
  // Poses every node of the clip shown for the current time (and cross-fade).
  void Pose();
  void PlaceNodes();
  template <typename F>
  void ForEachModel(F f) {
    for (SClip& c : mClips)
      for (SNode& n : c.mNodes) f(*n.mModel);
  }

  std::vector<SClip> mClips;
  int mCurrent = -1;  // clip shown; -1 for none
  SPlayRequest mPlaying;
  static constexpr size_t kQueueRoom = 8;
  std::vector<SPlayRequest> mQueue;
  E_STATE_ANIMATION mState = E_STATE_ANIMATION_STOP;
  float mTime = 0;
  // Cross-fade: the poses shown when it began, by node model name, and its progress.
  // The poses a cross-fade starts from, by model name (a view into the shared model file,
  // which the clips hold).
  std::vector<std::pair<std::wstring_view, SAnimPose>> mBlendFrom;
  float mBlendTime = 0, mBlendLength = 0;
  int mSmooth = -1;  // -1: as SetRender2D left it
};

}  // namespace qvrgame
