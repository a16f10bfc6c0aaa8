#pragma once
// Frame animation (animation file Type "FRAME_ANIM"): one model of a list of frames is shown
// at a time, chosen by a phase that runs forward, backward, in a loop or back and forth.
// Each frame may have a pick mesh of its own, so that a click is tested against the frame
// that is shown. The frames come from the Properties element or from a frame animation file
// (docs/formats.md, "Frame animation file").
#include <memory>
#include <string>
#include <vector>

#include "Objects/EffectObject.h"
#include "qvrmath/Vec3.h"
#include "Levels/AnimFactory.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CSimpleFrameAnim : public CEffectObject, public IModelNameLister {
 public:
  // Play modes.
  enum { kStopped = 0, kForward = 1, kBackward = 2, kLoop = 3, kLoopUpDown = 4 };
  // Bounds on outside data: frames of one animation, and the length of a model or file name.
  static constexpr size_t kMaxFrames = 4096;
  static constexpr size_t kMaxName = 259;

  EFFECT_OBJECT_CONTRACT(CSimpleFrameAnim);

  void Stop(int mode) override;
  void UpdateTempMatrix() override;

  // The engine's placement operations, applied to the frames (and the pick meshes where
  // they move). The base's setters are not virtual: a position set through a base pointer
  // (the scene restoring a saved position) reaches the frames at the next update or draw.
  void SetPosition3D(const qvrmath::Vec3<float>& p);
  void SetPositionX3D(float v);
  void SetDirection3D(const qvrmath::Vec3<float>& d);
  void SetUp3D(const qvrmath::Vec3<float>& u);
  void SetScale(float x, float y, float z);
  // Those of the first frame; (0, 0, 0) and (1, 1, 1) without frames.
  qvrmath::Vec3<float> GetPosition3D() const;
  qvrmath::Vec3<float> GetScale() const;

  virtual int GetPlayMode() const { return mMode; }
  virtual void Continue();
  virtual void ContinueLoop();
  virtual void Play();
  virtual void PlayBack();
  virtual void PlayLoop();
  virtual void PlayLoopUpDown();
  // 1 stops at the end, 2 at the start, anything else where it is.
  virtual void StopAt(int where);
  virtual void StopAtBegin();
  virtual void StopAtEnd();
  // Each frame's X and Z scale becomes f times its base scale.
  virtual void SetFramesScale(float f);
  virtual void SetFactorSpeed(float v) { mFactorSpeed = v; }
  // 1 when the pick mesh of the frame shown is hit at the scene point, else 0.
  virtual int PickCurrentFrame(const qvrmath::Vec3<float>& point);
  // Empties the list, then the model name of every frame, in order.
  void GetModelNames(std::vector<std::wstring>& names) override;
  // Frames and pick meshes from a frame animation file; stopped at the first frame
  // afterwards. effect::kFail (logged) when the file cannot be read.
  virtual long LoadAnimationFile(const wchar_t* path);
  // Appends the frames of one "Frames" element.
  virtual void LoadFrames(const TiXmlElement* element);
  virtual void ClearFrames();
  // Sets the registered texture of that name (if any) on the shown frame, then draws it.
  virtual void SetFrameTexture(const wchar_t* name);

  float GetPhase() const { return mPhase; }
  int GetFrameIndex() const { return mFrameIndex; }
  int GetStartMode() const { return mStartMode; }
  float GetOverlay() const { return mOverlay; }
  float GetFactorSpeed() const { return mFactorSpeed; }
  size_t GetFrameCount() const { return mFrames.size(); }
  size_t GetHitFrameCount() const { return mHitFrames.size(); }
  qvrgame::CStaticObject3D* GetFrame(size_t i) const { return i < mFrames.size() ? mFrames[i].get() : nullptr; }
  qvrgame::CTriangleObject3D* GetHitFrame(size_t i) const {
    return i < mHitFrames.size() ? mHitFrames[i].get() : nullptr;
  }

 private:
  long BeginLoad() override;
  void LoadHitFrames(const TiXmlElement* element);
  void AddFrame(const std::wstring& file, const std::wstring& name, bool flip, unsigned long flags2);
  // The animation's position follows its first frame after a load.
  void TakeFirstFramePosition();
  // A position set through the base reaches the frames; a changed parent transform too.
  void Refresh();

  int mMode = kStopped;
  int mStartMode = -1;
  float mOverlay = 0;
  std::vector<std::unique_ptr<qvrgame::CStaticObject3D>> mFrames;
  std::vector<std::unique_ptr<qvrgame::CTriangleObject3D>> mHitFrames;
  std::vector<qvrmath::Vec3<float>> mBaseScales;
  float mPhase = 0;
  float mFactorSpeed = 0.66f;
  int mFrameIndex = 0;
  int mUpDown = 1;  // in mode 4: 1 going up, 0 going down
  // The position last handed to the frames (mPosition differs after a move through the base).
  qvrmath::Vec3<float> mPlaced;
};
