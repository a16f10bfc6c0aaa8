// The scene object: construction, release, unloading, lookups and the default hooks.
#include "Levels/BaseBack.h"
#include "Objects/MaxAnim.h"

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"

// Creates a scene with its form, frees or unloads what the object table holds, and looks entries
// up by name. Ownership turns on mFormMark: a marked render object belongs to the form and is only
// forgotten here, while an unmarked one is deleted with its entry. Release empties the table and
// drops the links to episode, parent and panel, whereas UnLoad keeps the entries, so their indexes
// stay valid. Names resolve to an index first, with -1 for none.
IScenePanel* gScenePanel = nullptr;

CBaseBack::CBaseBack(qvrgame::CGameCore* core)
    : qvrgame::CBaseObject(core ? core : gGameCore) {
  mForm = std::make_unique<qvrgame::CGUIForm>(mGameCore, nullptr);
}

CBaseBack::~CBaseBack() {
  // The form's controls go with the form: the entries forget them first.
  for (SBackObject& e : mObjects) {
    if (e.mFormMark) e.mRenderObject = nullptr, e.mFormMark = 0;
  }
  mForm.reset();
  // In a destructor this virtual call runs CBaseBack's own Release, not an override.
  Release(0);
  mRunningActions.clear();
  mQueuedPaths.clear();
}

qvrgame::CBaseGeometryObject* CBaseBack::Geometry(qvrgame::CBaseObject* object) {
  return dynamic_cast<qvrgame::CBaseGeometryObject*>(object);
}

// The entry stays in the table. Clearing the mark means an object stored here later counts as
// owned by the entry.
void CBaseBack::DeleteRenderObject(SBackObject& entry) {
  if (!entry.mFormMark) DeleteObject(entry.mRenderObject);
  entry.mRenderObject = nullptr;
  entry.mFormMark = 0;
}

void CBaseBack::DeleteObject(qvrgame::CBaseObject* object) {
  if (!object) return;
  // A truncate mask is only borrowed: no entry may keep drawing through a deleted one.
  for (SBackObject& e : mObjects) {
    if (e.mTruncateStatic == object) e.mTruncateStatic = nullptr;
    if (e.mTruncateAnim == object) e.mTruncateAnim = nullptr;
  }
  delete object;
}

long CBaseBack::Release(int) {
  for (SBackObject& e : mObjects) {
    // A plain delete is enough here, as the entries that might borrow this object as a mask go in
    // the same call.
    if (!e.mFormMark) delete e.mRenderObject;
    e.mRenderObject = nullptr;
    delete e.mPickMesh;
    e.mPickMesh = nullptr;
  }
  mObjects.clear();
  mObjectIndex.Clear();
  mTriangleIndex.Clear();
  mSimpleItems.clear();
  mComplexItems.clear();
  mPathObjects.clear();
  mRunningPaths.clear();
  mQueuedPaths.clear();
  mWaitQueue.clear();
  mPredmetQueue.clear();
  mDelayedActions.clear();
  mCameraItems.clear();
  mZoomRecords.clear();
  // Emptying the queue counts as its front leaving, so a pop in progress can notice it.
  ++mWaitMoves;
  mPendingWaits = 0;
  mInputBlocks = 0;
  mEpisod = nullptr;
  mParentBack = nullptr;
  mHostedMiniGame = nullptr;
  mZoomFrame = nullptr;
  mSecondParticles = nullptr;
  mAmbientManager.reset();
  mMusicManager.reset();
  mSoundManager.reset();
  // The next Load reads the companion files again for the new table.
  mCompanionFilesRead = 0;
  return 0;
}

int CBaseBack::UnLoad(unsigned long flags) {
  mCompanionFilesRead = 0;
  if (mForm) mForm->UnLoad(flags);
  for (SBackObject& e : mObjects) {
    if (e.mRenderObject) e.mRenderObject->UnLoad(flags);
    if (e.mPickMesh) e.mPickMesh->UnLoad(flags);
  }
  // A second pass, so that every object is unloaded before the first one is deleted.
  for (SBackObject& e : mObjects) {
    if (e.mSceneFile == 0 && e.mRenderObject && !e.mFormMark) {
      DeleteObject(e.mRenderObject);
      // DeleteObject clears borrowed masks only, so the entry's own pointer must be nulled here.
      e.mRenderObject = nullptr;
    }
  }
  // Path groups hold the objects just deleted: nothing may move them until a start binds
  // the group again.
  for (SBackPathObject& p : mPathObjects) p.mGroup.ClearObjects();
  // Dropped runs do not run their end actions.
  mRunningPaths.clear();
  mQueuedPaths.clear();
  return 1;
}

namespace {
int EntryOf(const qvrcore::CNameIndex& index, const std::wstring& name) {
  const size_t at = index.Find(name);
  return at == qvrcore::CNameIndex::npos ? -1 : static_cast<int>(at);
}
}  // namespace

int CBaseBack::GetObjectIndex(const std::wstring& name) const { return EntryOf(mObjectIndex, name); }

int CBaseBack::GetTriangleIndex(const std::wstring& name) const { return EntryOf(mTriangleIndex, name); }

// Searches model names only, not pick meshes. Null means an unknown name or an entry without an
// object, as UnLoad leaves those from the animation file.
qvrgame::CBaseObject* CBaseBack::GetObjectByName(const std::wstring& name) const {
  const int i = GetObjectIndex(name);
  return i < 0 ? nullptr : mObjects[i].mRenderObject.get();
}


void CBaseBack::SetRender2DByIndex(int index, int flag) {
  if (!ValidIndex(index)) return;
  if (auto* g = Geometry(mObjects[index].mRenderObject)) g->SetRender2D(flag);
}


// A null name becomes an empty string, since a wstring must not be built from null.
std::wstring CBaseBack::SceneName() {
  const wchar_t* n = GetName();
  return n ? n : L"";
}

std::wstring CBaseBack::ParentName() const {
  if (!mParentBack) return L"";
  const wchar_t* n = mParentBack->GetName();
  return n ? n : L"";
}
