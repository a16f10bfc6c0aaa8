#pragma once
// The root of every scene, form and effect object. The virtual operations keep the order
// the game's classes are written against.
#include <cstdint>
#include <string>

#include "qvrcore/DrawRevision.h"

class TiXmlElement;

namespace qvrgame {

class CGameCore;
class CMouseCursor;

class CBaseObject {
 public:
  explicit CBaseObject(CGameCore* core) : mGameCore(core) {}
  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;

  virtual long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2);
  // Device resources (textures...) for the flags; non-zero on success. Safe to call twice.
  virtual int Load(unsigned long flags);
  virtual long Load(TiXmlElement* element, const wchar_t* modelFile, unsigned long flags, unsigned long flags2);
  virtual long Load(TiXmlElement* element, unsigned long flags, unsigned long flags2);
  virtual long Render();
  virtual long Update(float dt, CMouseCursor* cursor);
  virtual long Release(int flags);
  virtual void SetVisible(int visible);
  virtual int GetVisible();
  virtual const wchar_t* GetName();
  virtual void SetName(const wchar_t* name);
  // Lets go of device resources for the flags; non-zero on success. Safe to call twice.
  virtual int UnLoad(unsigned long flags);
  virtual void LoadTransformForMesh();
  virtual void SetAlpha(float alpha);
  virtual float GetAlpha();
  virtual void Stop(int flag);
  virtual void Pause();
  virtual void UnPause();
  virtual void OnEvent(unsigned long event, void* data);
  virtual ~CBaseObject();

  CGameCore* GetGameCore() const { return mGameCore; }
  bool IsPaused() const { return mPaused; }
  // Changes with everything of this object that can change how it draws (visibility,
  // alpha, place, model, settings); see qvrcore::CDrawRevision.
  uint64_t DrawRevision() const { return mDrawRevision.Value(); }
  // The object is drawn only by the object that owns it, which draws afresh in every frame
  // (an effect's models): its changes leave the scene's recorded runs unread.
  void SetDrawnByOwner() { mDrawRevision.SetDrawnByOwner(); }
  // Exactly a plain model (qvrgame::CStaticObject3D, not a kind of it): its Update does
  // nothing and it draws its mesh. Found once, as an object's type never changes.
  bool IsPlainModel() const { return mPlainModel >= 0 ? mPlainModel != 0 : FindPlainModel(); }

 protected:
  CGameCore* mGameCore;
  qvrcore::CDrawRevision mDrawRevision;  // beside the object's start, which a frame reads anyway
  std::wstring mName;
  int mVisible = 1;
  float mAlpha = 1.0f;
  bool mPaused = false;

 private:
  bool FindPlainModel() const;
  mutable int8_t mPlainModel = -1;  // -1 not yet known
};

}  // namespace qvrgame
