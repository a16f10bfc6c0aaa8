// Path objects: groups of tracks that move entries of the object table, with visibility
// and drawing changes at the start and the end and an action to run when they end.
// A group is bound to the entries' current render objects each time it starts (and let
// go at UnLoad), so it never moves an object the scene has deleted since.
#include <tinyxml.h>

#include <map>

#include "qvrlog/Log.h"
#include "qvrgame/GeometryObject.h"
#include "Levels/BaseBack.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

// Loads the scene's path definitions into mPathObjects and plays them; mRunningPaths and
// mQueuedPaths refer to those definitions by index. A start applies the start changes, binds the
// track group to the current render objects and starts it, and UpdatePathObjects then advances the
// runs, applies the end changes and runs the end actions. A queued start goes with an event 7 in
// mWaitQueue, and its run advances only while a 7 is at the front. A path has at most one run
// record at a time. Loading returns 1 even when the file or its root element can't be used.
int CBaseBack::LoadPathObjects(const std::wstring& path) {
  TiXmlDocument doc;
  if (!LoadFileW(doc, path)) {
    // A scene without moving objects has no such file; one that is there is read or named.
    if (!XmlFileWasMissing(doc)) LOG_ERROR(L"LoadPathObjects: %s.", XmlFailure(doc).c_str());
    return 1;
  }
  TiXmlElement* level = FirstChildElement(&doc);
  if (!level || !text::EqualsNoCase(ValueUtf8(level), L"Level")) {
    LOG_ERROR(L"LoadPathObjects: no root Level in %s.", path.c_str());
    return 1;
  }

  std::map<std::wstring, CBackPathGroup> groups;
  if (TiXmlElement* pathes = FirstChildElementUpper(level, "Pathes")) {
    for (TiXmlElement* g = IterateChildrenElementUpper(pathes, "GroupPath", nullptr); g;
         g = IterateChildrenElementUpper(pathes, "GroupPath", g)) {
      const std::wstring name = AttributeUtf8(g, "Name");
      if (name.empty()) continue;
      // The map keeps the first group under a name; a later one with the same name is loaded and
      // then dropped.
      CBackPathGroup group;
      if (group.Load(g))
        groups.emplace(name, std::move(group));
      else
        LOG_ERROR(L"LoadPathObjects: Load path %s", name.c_str());
    }
  }
  for (TiXmlElement* p = IterateChildrenElementUpper(level, "PathObject", nullptr); p;
       p = IterateChildrenElementUpper(level, "PathObject", p)) {
    const bool hasName = HasAttributeUpper(p, "Name");
    const std::wstring name = AttributeUtf8(p, "Name");
    // An empty Name attribute rejects the element, but a missing one is accepted under the empty
    // name, and the duplicate test below lets only the first of those in.
    if (hasName && name.empty()) continue;
    bool known = false;
    for (const SBackPathObject& o : mPathObjects) known = known || o.mName == name;
    if (known) continue;
    const std::wstring groupName = AttributeUtf8(p, "PathGroup");
    if (groupName.empty()) continue;
    auto g = groups.find(groupName);
    if (g == groups.end()) {
      LOG_ERROR(L"LoadPathObjects: No find group path %s for pathobject %s", groupName.c_str(),
                name.c_str());
      continue;
    }
    SBackPathObject record;
    record.mName = name;
    // The record holds a copy of the group with no objects in it; BindPathGroup adds them at each
    // start.
    record.mGroup = g->second;
    record.mGroup.ClearObjects();
    for (TiXmlElement* c = FirstChildElement(p); c; c = IterateChildrenElement(p, c)) {
      const std::wstring obj = AttributeUtf8(c, "Obj");
      if (obj.empty()) continue;
      const int index = GetObjectIndex(obj);
      if (index < 0 || !mObjects[index].mRenderObject) continue;
      bool taken = false;
      for (const SBackPathItem& it : record.mItems) taken = taken || it.mIndex == index;
      if (taken) continue;
      SBackPathItem item;
      // The table index is kept rather than the render object, so that binding can look up
      // whatever the entry holds at that time.
      item.mIndex = index;
      // -1 stands for an absent attribute. The start and end steps act only on 0 or 1 (LoadTransf
      // and SaveEndPos only on 1), so -1 leaves the object as it is.
      item.mStartVisible = AttributeInt(c, "StartVisible", -1);
      item.mEndVisible = AttributeInt(c, "EndVisible", -1);
      item.mLoadTransf = AttributeInt(c, "LoadTransf", -1);
      item.mSaveEndPos = AttributeInt(c, "SaveEndPos", -1);
      item.mStartSmooth = AttributeInt(c, "StartSmooth", -1);
      item.mEndSmooth = AttributeInt(c, "EndSmooth", -1);
      // The element's own tag is the name of the track that moves this object.
      item.mTrack = ValueUtf8(c);
      record.mItems.push_back(std::move(item));
    }
    // A path left without items is not stored, so starting it by name later logs an error and
    // returns 0.
    if (!record.mItems.empty()) mPathObjects.push_back(std::move(record));
  }
  return 1;
}

// Clearing first keeps a restart from adding the same objects twice. An entry that has no render
// object now is passed over and its track moves nothing.
void CBaseBack::BindPathGroup(SBackPathObject& path) {
  path.mGroup.ClearObjects();
  for (const SBackPathItem& item : path.mItems) {
    if (ValidIndex(item.mIndex) && mObjects[item.mIndex].mRenderObject)
      path.mGroup.AddObject(item.mTrack, mObjects[item.mIndex].mRenderObject);
  }
}

void CBaseBack::ApplyPathStart(SBackPathObject& path) {
  for (const SBackPathItem& item : path.mItems) {
    if (!ValidIndex(item.mIndex)) continue;
    if (item.mStartVisible == 0 || item.mStartVisible == 1) {
      // The flag goes to the live entry and to the profile, so RestoreSavedObjects brings back the
      // same visibility.
      mObjects[item.mIndex].mVisible = item.mStartVisible;
      SaveObjectVisible(item.mIndex, item.mStartVisible);
    }
    if (item.mStartSmooth == 0 || item.mStartSmooth == 1) SetRender2DByIndex(item.mIndex, item.mStartSmooth);
    SBackObject& e = mObjects[item.mIndex];
    if (item.mLoadTransf == 1 && e.mRenderObject && !e.mFormMark) {
      e.mRenderObject->LoadTransformForMesh();
      if (auto* g = Geometry(e.mRenderObject)) g->SetWorldMatrix3D(mMatrix);
    }
  }
}

void CBaseBack::ApplyPathEnd(SBackPathObject& path) {
  for (const SBackPathItem& item : path.mItems) {
    if (!ValidIndex(item.mIndex)) continue;
    if (item.mEndVisible == 0 || item.mEndVisible == 1) {
      mObjects[item.mIndex].mVisible = item.mEndVisible;
      SaveObjectVisible(item.mIndex, item.mEndVisible);
    }
    if (item.mEndSmooth == 0 || item.mEndSmooth == 1) SetRender2DByIndex(item.mIndex, item.mEndSmooth);
    // Saves the place the object has at this moment: FinishPathObject jumps to the end of the
    // track first, while StopPathObject saves the place where the movement was cut short.
    if (item.mSaveEndPos == 1) SaveObjectPosition(item.mIndex);
  }
}

int CBaseBack::StartPathObject(const std::wstring& name, const std::wstring& endAction, int queued) {
  int index = -1;
  for (size_t i = 0; i < mPathObjects.size() && index < 0; ++i) {
    if (mPathObjects[i].mName == name) index = static_cast<int>(i);
  }
  if (index < 0) {
    LOG_ERROR(L"StartPathObject: No find path object %s", name.c_str());
    return 0;
  }
  // A queued start changes nothing on the objects yet; it adds one record and one event 7, which
  // must stay paired.
  if (queued) {
    mQueuedPaths.push_back({index, endAction});
    PushSceneEvent(7, 0);
    return 1;
  }
  std::wstring replaced;
  SBackPathObject& path = mPathObjects[index];
  SBackPathRun* run = nullptr;
  for (SBackPathRun& r : mRunningPaths) {
    if (r.mPath == index && !run) run = &r;
  }
  // A path that is already running starts over in its existing record, which keeps its mQueued
  // flag and takes the new end action.
  if (run) {
    replaced = run->mEndAction;
    run->mEndAction = endAction;
  } else {
    mRunningPaths.push_back({index, endAction, 0});
  }
  ApplyPathStart(path);
  BindPathGroup(path);
  path.mGroup.Start();
  // The end action of the interrupted run still runs, but last, because an action may itself start
  // or stop paths and change the lists used above.
  if (!replaced.empty()) RunAction(replaced, 0, 0, -1);
  return 1;
}

void CBaseBack::StartQueuedPath() {
  if (mQueuedPaths.empty()) return;
  const SBackPathQueued start = mQueuedPaths.front();
  mQueuedPaths.erase(mQueuedPaths.begin());
  // A start that can't go ahead must still pop its event, or the 7 would stay at the front of the
  // queue.
  if (start.mPath < 0 || start.mPath >= static_cast<int>(mPathObjects.size())) {
    PopSceneEvent(0);
    return;
  }
  // A path already running is left alone; the queued start is dropped together with its end
  // action.
  for (const SBackPathRun& r : mRunningPaths) {
    if (r.mPath == start.mPath) {
      PopSceneEvent(0);
      return;
    }
  }
  SBackPathObject& path = mPathObjects[start.mPath];
  ApplyPathStart(path);
  BindPathGroup(path);
  path.mGroup.Start();
  mRunningPaths.push_back({start.mPath, start.mEndAction, 1});
}

void CBaseBack::UpdatePathObjects(float dt) {
  std::vector<std::wstring> endActions;
  bool queuedHandled = false;
  for (size_t i = 0; i < mRunningPaths.size();) {
    SBackPathRun& run = mRunningPaths[i];
    SBackPathObject& path = mPathObjects[run.mPath];
    if (run.mQueued) {
      // One queued run at most is advanced per call. When it ends, the pop below can append the
      // next queued run to this same list, and that one then waits for the next call.
      if (queuedHandled || mWaitQueue.empty() || mWaitQueue.front() != 7) {
        ++i;
        continue;
      }
      queuedHandled = true;
    }
    path.mGroup.Update(dt);
    if (path.mGroup.IsPlaying()) {
      ++i;
      continue;
    }
    // Copied before the erase, after which the reference no longer stands for this run. The index
    // stays put because the next record moves into its place.
    const bool queued = run.mQueued != 0;
    if (!run.mEndAction.empty()) endActions.push_back(run.mEndAction);
    ApplyPathEnd(path);
    mRunningPaths.erase(mRunningPaths.begin() + static_cast<long>(i));
    // The next queued start begins here; its run record joins the end of the walk.
    if (queued) PopSceneEvent(0);
  }
  // End actions wait until the walk is over, since they may change mRunningPaths.
  for (const std::wstring& a : endActions) RunAction(a, 0, 0, -1);
}

// Stops the direct run of a path and returns 1, or 0 if there is none; runs begun from the queue
// are not touched. The end changes are applied even when runEndAction is 0.
int CBaseBack::StopPathObject(const std::wstring& name, int runEndAction) {
  for (size_t i = 0; i < mRunningPaths.size(); ++i) {
    SBackPathRun& run = mRunningPaths[i];
    if (run.mQueued || mPathObjects[run.mPath].mName != name) continue;
    SBackPathObject& path = mPathObjects[run.mPath];
    // Copied because the erase destroys the record. With the record gone, the action can start the
    // same path as a new run.
    const std::wstring action = run.mEndAction;
    ApplyPathEnd(path);
    path.mGroup.Stop();
    mRunningPaths.erase(mRunningPaths.begin() + static_cast<long>(i));
    if (runEndAction && !action.empty()) RunAction(action, 0, 0, -1);
    return 1;
  }
  return 0;
}

// Finishes one run per call, the first that fits. Without jump that is a queued run, and only with
// a 7 at the front; with jump it can also be a direct run whose group is not infinite.
void CBaseBack::FinishPathObject(int jump) {
  const bool front7 = !mWaitQueue.empty() && mWaitQueue.front() == 7;
  if (!jump && !front7) return;
  for (size_t i = 0; i < mRunningPaths.size(); ++i) {
    SBackPathRun& run = mRunningPaths[i];
    SBackPathObject& path = mPathObjects[run.mPath];
    if (!run.mQueued && !(jump && !path.mGroup.IsInfinity())) continue;
    // Going to the end first makes ApplyPathEnd save the final position and not one halfway.
    if (path.mGroup.IsPlaying()) path.mGroup.GoToEnd();
    const std::wstring action = run.mEndAction;
    ApplyPathEnd(path);
    mRunningPaths.erase(mRunningPaths.begin() + static_cast<long>(i));
    if (!action.empty()) RunAction(action, 0, 0, -1);
    return;
  }
}
