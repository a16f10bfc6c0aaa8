#pragma once
// The base of every scene (levels, close-up regions and the concrete scenes): the object
// table read from the scene file, its name indexes and item lists, the animation-file
// objects, the path objects, the scene form, picking and drawing, and the objects' saved
// state in the current player's profile. Format of the files in docs/formats.md,
// "Scene files".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/qvrgame/BaseObject.h"
#include "Engine/qvrmath/Mat4.h"
#include "Engine/qvrmath/Vec3.h"
#include "Levels/BackPathGroup.h"
#include "Levels/SceneServices.h"
#include "Profiles/UserInfo.h"

class TiXmlElement;

namespace qvrgame {
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
class CBaseGeometryObject;
class CParticleSystem;
class CGUIForm;
class CGManagerSound;
class CGManagerAmbientSound;
}  // namespace qvrgame

// One entry of the object table; its index is its identity everywhere.
struct SBackObject {
  qvrgame::CBaseObject* mRenderObject = nullptr;        // owned unless mFormMark
  qvrgame::CStaticObject3D* mTruncateStatic = nullptr;  // not owned
  CMaxAnim* mTruncateAnim = nullptr;                    // not owned
  qvrgame::CTriangleObject3D* mPickMesh = nullptr;      // owned
  std::wstring mNameModel;
  std::wstring mTriangleModel;
  int mVisible = 1;
  int mPickable = 0;
  int mState = 0;  // 0 none or closed, 1 open, 3 done
  float mSpinSpeed = 0.0f;
  int mZoomFollow = 1;
  int mRender2D = 0;
  int mZTest = 0;
  int mCustomRender = 0;
  int mUpdate = 1;
  int mRenderType = 0;  // 0 normal, 1 highlight, 2 top, 3 top highlight
  int mSceneFile = 1;   // 0: made by the animation file, deleted at every UnLoad
  int mAlwaysPick = 0;
  int mFormMark = 0;    // the render object is a child of the scene form
  int mPause = 0;
};

struct SBackSimpleItem {
  std::wstring mName;
  int mIndex = -1;
  int mSelIndex = -1;
};

struct SBackKusok {
  int mNum = 0;
  int mIndex = -1;
  int mSelIndex = -1;
};

struct SBackComplexItem {
  std::wstring mName;
  std::vector<SBackKusok> mPieces;
  std::vector<int> mLivePieces;
};

struct SBackPathItem {
  int mIndex = -1;
  int mStartVisible = -1, mEndVisible = -1;
  int mLoadTransf = -1, mSaveEndPos = -1;
  int mStartSmooth = -1, mEndSmooth = -1;
  std::wstring mTrack;
};

struct SBackPathObject {
  std::wstring mName;
  CBackPathGroup mGroup;
  std::vector<SBackPathItem> mItems;
};

struct SBackPathRun {
  int mPath = -1;
  std::wstring mEndAction;
  int mQueued = 0;
};

struct SBackPathQueued {
  int mPath = -1;
  std::wstring mEndAction;
};

class CBaseBack : public qvrgame::CBaseObject {
 public:
  explicit CBaseBack(qvrgame::CGameCore* core = nullptr);  // null: the global game core
  ~CBaseBack() override;

  // Engine operations.
  using qvrgame::CBaseObject::Load;
  int Load(unsigned long flags) override;
  long Render() override { return 0; }
  long Update(float, qvrgame::CMouseCursor*) override { return 0; }
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;

  // Scene file and companions.
  virtual int LoadBack(const std::wstring& path);
  virtual int LoadLevelXml(const std::wstring& path);
  virtual int LoadAnimObjects(const std::wstring& path, const std::wstring& modelFile);
  virtual int LoadLogicInfo(TiXmlElement* level);
  virtual int LoadStaticModels(const std::wstring& modelFile);
  virtual int LoadTriangleModels(const std::wstring& triangleFile);
  virtual int LoadPathObjects(const std::wstring& path);
  virtual int LoadFormObjects(const std::wstring& formFile, const std::wstring& modelFile,
                              const std::wstring& triangleFile);

  // Picking and drawing.
  virtual void ResetObjects();
  virtual long UpdateMousePick(float dt, qvrgame::CMouseCursor* cursor, int noPick);
  virtual void UpdateObjects(float dt);
  virtual void ApplyWorldMatrix();
  virtual void RenderObjects(int pass);
  virtual void RenderObject(int index, int pass);
  virtual void RenderElement(int index);
  virtual void SetAllRender2D(int flag);
  virtual long SetSceneAlpha(float alpha);
  virtual void PauseObjects();
  virtual void UnPauseObjects();
  // Hooks of the item and highlight code (their full forms come with the item handlers).
  virtual int OnEntryMouse(int index, int button, qvrgame::CMouseCursor* cursor);
  virtual void ShowGameTextTip(const wchar_t* key);
  virtual void RenderHighlight(qvrgame::CBaseObject* object);
  virtual long SetHighlightsAlpha(float alpha);
  virtual void SetRender2DByIndex(int index, int flag);

  // Scripted actions (the runner comes with the action code; the base refuses).
  virtual int RunAction(const std::wstring& name, int mode, int flags, int index);
  virtual int OnAction(const std::wstring& name, int mode);

  // The wait queue, as far as path objects use it.
  virtual void PushSceneEvent(int code, int arg);
  virtual void PopSceneEvent(int arg);
  virtual void StartSceneEvent(int code);

  // Path objects.
  virtual int StartPathObject(const std::wstring& name, const std::wstring& endAction, int queued);
  virtual void UpdatePathObjects(float dt);
  virtual int StopPathObject(const std::wstring& name, int runEndAction);
  virtual void FinishPathObject(int jump);

  // Saved objects in the current player's profile (by entry index and by name).
  virtual CSceneSaveRef GetSaveInfo();
  virtual bool HasSaveInfo();
  virtual void RestoreSavedObjects();
  virtual void ClearSaveInfo();
  virtual bool PutSavedObject(const SSaveInfoEntry& entry);
  virtual bool GetSavedObject(SSaveInfoEntry& entry);
#define BACK_SAVED_OP(Ret, Op, ...)                   \
  virtual Ret Op##ByName(const std::wstring& name __VA_OPT__(, ) __VA_ARGS__); \
  virtual Ret Op(int index __VA_OPT__(, ) __VA_ARGS__);
  BACK_SAVED_OP(bool, HasSavedObject)
  BACK_SAVED_OP(bool, SaveObjectVisible, int flag)
  BACK_SAVED_OP(bool, SaveObjectState, int state)
  BACK_SAVED_OP(bool, SaveObjectPosition)
  BACK_SAVED_OP(bool, SaveObjectPositionValue, const qvrmath::Vec3<float>& value)
  BACK_SAVED_OP(bool, SaveObjectPickable, int flag)
  BACK_SAVED_OP(bool, SaveObjectUpdate, int flag)
  BACK_SAVED_OP(bool, SaveObjectRender2D, int flag)
  BACK_SAVED_OP(bool, SaveObjectTopRender, int flag)
  BACK_SAVED_OP(bool, SaveObjectAlwaysPick, int flag)
  BACK_SAVED_OP(bool, SaveObjectInt, int value)
  BACK_SAVED_OP(bool, SaveObjectFloat, float value)
  BACK_SAVED_OP(bool, GetSavedObjectVisible, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectState, unsigned& out)
  BACK_SAVED_OP(bool, GetSavedObjectPosition, qvrmath::Vec3<float>& out)
  BACK_SAVED_OP(bool, GetSavedObjectPickable, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectUpdate, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectRender2D, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectTopRender, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectAlwaysPick, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectInt, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectFloat, float& out)
  BACK_SAVED_OP(bool, RemoveSavedObject)
  BACK_SAVED_OP(bool, ClearSavedObjectVisible)
  BACK_SAVED_OP(bool, ClearSavedObjectState)
  BACK_SAVED_OP(bool, ClearSavedObjectPosition)
  BACK_SAVED_OP(bool, ClearSavedObjectPickable)
  BACK_SAVED_OP(bool, ClearSavedObjectUpdate)
  BACK_SAVED_OP(bool, ClearSavedObjectRender2D)
  BACK_SAVED_OP(bool, ClearSavedObjectTopRender)
  BACK_SAVED_OP(bool, ClearSavedObjectAlwaysPick)
  BACK_SAVED_OP(bool, ClearSavedObjectInt)
  BACK_SAVED_OP(bool, ClearSavedObjectFloat)
#undef BACK_SAVED_OP

  // Lookups.
  int GetObjectIndex(const std::wstring& name) const;    // -1 when none
  int GetTriangleIndex(const std::wstring& name) const;  // -1 when none
  qvrgame::CBaseObject* GetObjectByName(const std::wstring& name) const;
  // The render object of the entry named so, as T; null (logged on a wrong class) else.
  template <class T>
  T* GetObjectAs(const std::wstring& name) const;

  // Read access for the scene's neighbours and tests.
  std::vector<SBackObject>& Objects() { return mObjects; }
  const std::vector<SBackObject>& Objects() const { return mObjects; }
  const std::map<std::wstring, std::vector<SBackSimpleItem>>& SimpleItems() const { return mSimpleItems; }
  const std::map<std::wstring, std::vector<SBackComplexItem>>& ComplexItems() const { return mComplexItems; }
  const std::vector<SBackPathObject>& PathObjects() const { return mPathObjects; }
  const std::vector<SBackPathRun>& RunningPaths() const { return mRunningPaths; }
  const std::vector<int>& WaitQueue() const { return mWaitQueue; }
  qvrgame::CGUIForm* GetForm() const { return mForm; }
  const std::wstring& GetModelFile() const { return mModelFile; }
  const std::wstring& GetTriangleFile() const { return mTriangleFile; }
  bool HasSoundManagers() const { return mSoundManager && mAmbientManager && mMusicManager; }
  void SetParentBack(CBaseBack* parent) { mParentBack = parent; }
  CBaseBack* GetParentBack() const { return mParentBack; }
  void SetMatrix(const qvrmath::Mat4<float>& m) { mMatrix = m; }
  void SetInputBlocks(int n) { mInputBlocks = n; }
  void SetHintTarget(int index) { mHintTarget = index; }
  void SetGlintParticles(qvrgame::CParticleSystem* p) { mGlintParticles = p; }
  int IsLevelFileRead() const { return mLevelFileRead; }
  int AreCompanionFilesRead() const { return mCompanionFilesRead; }

 protected:
  // The render object as a geometry object (null when it is none).
  static qvrgame::CBaseGeometryObject* Geometry(qvrgame::CBaseObject* object);
  void DeleteRenderObject(SBackObject& entry);
  void ApplyPathStart(SBackPathObject& path);
  void ApplyPathEnd(SBackPathObject& path);
  void BindPathGroup(SBackPathObject& path);
  void StartQueuedPath();
  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(mObjects.size()); }
  // The scene's own name, and its parent's (empty for a level).
  std::wstring SceneName();
  std::wstring ParentName() const;

  CBaseEpisod* mEpisod = nullptr;
  CBaseBack* mParentBack = nullptr;
  int mPendingWaits = 0;
  int mInputBlocks = 0;
  std::vector<int> mWaitQueue;
  std::vector<SBackObject> mObjects;
  std::map<std::wstring, int> mObjectIndex;
  std::map<std::wstring, int> mTriangleIndex;
  std::map<std::wstring, std::vector<SBackSimpleItem>> mSimpleItems;
  std::map<std::wstring, std::vector<SBackComplexItem>> mComplexItems;
  qvrmath::Mat4<float> mMatrix;
  std::vector<std::wstring> mPredmetQueue;
  qvrgame::CParticleSystem* mGlintParticles = nullptr;  // lent by the panel
  qvrgame::CParticleSystem* mSecondParticles = nullptr;  // lent by the panel
  CBaseMiniGame* mHostedMiniGame = nullptr;
  std::vector<SBackPathObject> mPathObjects;
  std::vector<SBackPathRun> mRunningPaths;
  std::vector<SBackPathQueued> mQueuedPaths;
  qvrgame::CStaticObject3D* mZoomFrame = nullptr;  // lent by the panel
  int mHintTarget = -1;
  qvrgame::CGManagerAmbientSound* mMusicManager = nullptr;
  qvrgame::CGManagerAmbientSound* mAmbientManager = nullptr;
  qvrgame::CGManagerSound* mSoundManager = nullptr;
  CHintMenu* mTipBox = nullptr;
  int mLevelFileRead = 0;
  int mCompanionFilesRead = 0;
  std::wstring mScenePath;
  std::wstring mModelFile;
  std::wstring mTriangleFile;
  qvrgame::CGUIForm* mForm = nullptr;
  int mHintShown = 0;
  int mMorph = 0;
  int mWrongItemShown = 0;
  std::vector<std::wstring> mRunningActions;

 private:
  template <class F>
  bool ByName(const std::wstring& name, F&& op);
};

#include "Levels/BaseBack/ObjectGetters.h"
