// The objects' saved state in the current player's profile: a level keeps its own record,
// a region the child record inside its parent level's. Every operation goes through the
// profile's by-name accessors, so no reference into the profile is kept.
#include "qvrgame/GeometryObject.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"
#include "Objects/SimpleFrameAnim.h"

// Reads, writes and clears the saved values of table objects, and puts them back on the live
// objects. A by-name form looks the name up among the objects, then among the triangle models, and
// passes the index to its by-index twin, which calls the profile with the scene name and the
// entry's two model names. mParentBack decides whether a call goes to the level's record or to a
// region's record under its parent. An unknown name or an index out of range gives false and
// reaches no profile accessor. RestoreSavedObjects goes the other way and applies a whole record
// to the scene.
template <class F>
bool CBaseBack::ByName(const std::wstring& name, F&& op) {
  int index = GetObjectIndex(name);
  if (index < 0) index = GetTriangleIndex(name);
  if (index < 0) return false;
  op(index);
  return true;
}

// Uses the get-or-create accessors, so asking for the record of a scene that has none is enough to
// make one; HasSaveInfo is the way to ask without that.
CSceneSaveRef CBaseBack::GetSaveInfo() {
  if (mParentBack) return gCurrentUser.GetOrCreateSceneInParent(ParentName(), SceneName());
  return gCurrentUser.GetOrCreateScene(SceneName());
}

// The result of the find call is turned into a bool, so callers get no hold on the record itself.
bool CBaseBack::HasSaveInfo() {
  if (mParentBack) return gCurrentUser.FindSceneInParent(ParentName(), SceneName());
  return gCurrentUser.FindScene(SceneName());
}

// A region removes its record through the parent's name, which leaves the choice of record the
// same as in GetSaveInfo.
void CBaseBack::ClearSaveInfo() {
  if (mParentBack)
    gCurrentUser.RemoveSceneInParent(ParentName(), SceneName());
  else
    gCurrentUser.RemoveScene(SceneName());
}

// Takes a whole entry with its own names and does not look at the object table, so the entry need
// not match an object of the scene.
bool CBaseBack::PutSavedObject(const SSaveInfoEntry& entry) {
  if (mParentBack) return gCurrentUser.PutSceneEntryInParent(ParentName(), SceneName(), entry);
  return gCurrentUser.PutSceneEntry(SceneName(), entry);
}

// No name is passed separately: what the caller has put in the entry is all that tells the profile
// which object is meant, and the same entry receives the result.
bool CBaseBack::GetSavedObject(SSaveInfoEntry& entry) {
  if (mParentBack) return gCurrentUser.GetSceneEntryInParent(ParentName(), SceneName(), entry);
  return gCurrentUser.GetSceneEntry(SceneName(), entry);
}

// The by-index form calls the profile accessor with the entry's two names; a region
// uses the InParent twin.
#define BACK_CALL(Accessor, ...)                                                              \
  do {                                                                                        \
    if (!ValidIndex(index)) return {};                                                        \
    const SBackObject& e = mObjects[index];                                                   \
    if (mParentBack)                                                                          \
      return gCurrentUser.Accessor##InParent(ParentName(), SceneName(), e.mNameModel.c_str(), \
                                             e.mTriangleModel.c_str() __VA_OPT__(, ) __VA_ARGS__); \
    return gCurrentUser.Accessor(SceneName(), e.mNameModel.c_str(),                            \
                                 e.mTriangleModel.c_str() __VA_OPT__(, ) __VA_ARGS__);         \
  } while (0)

// For accessors whose result is not used: true means only that the index was valid, not that
// something was saved there before. Like BACK_CALL it reads a variable called index, so the
// parameter of each function built on it must keep that name.
#define BACK_VOID_CALL(Accessor)                                                              \
  do {                                                                                        \
    if (!ValidIndex(index)) return false;                                                     \
    const SBackObject& e = mObjects[index];                                                   \
    if (mParentBack)                                                                          \
      gCurrentUser.Accessor##InParent(ParentName(), SceneName(), e.mNameModel.c_str(),        \
                                      e.mTriangleModel.c_str());                              \
    else                                                                                      \
      gCurrentUser.Accessor(SceneName(), e.mNameModel.c_str(), e.mTriangleModel.c_str());     \
    return true;                                                                              \
  } while (0)

// By-name forms reach the by-index form through the virtual table.
#define BACK_BY_NAME(Op, Params, Args)                            \
  bool CBaseBack::Op##ByName Params {                             \
    bool result = false;                                          \
    if (!ByName(name, [&](int i) { result = Op Args; })) return false; \
    return result;                                                \
  }

// Expands to HasSavedObjectByName(name), which finds the index i and returns HasSavedObject(i).
// The last macro argument is the call's argument list in brackets, so (i, flag) in the next ones
// becomes Op(i, flag). False can mean either an unknown name or a false answer from the profile.
BACK_BY_NAME(HasSavedObject, (const std::wstring& name), (i))
bool CBaseBack::HasSavedObject(int index) { BACK_CALL(HasSceneEntry); }

// The flag numbers are a fixed pairing: 0 visible, 1 pickable, 2 update, 3 render 2D, 4 top
// render, 5 always pick. The save, get and clear forms and RestoreSavedObjects must all use the
// same number for a value. Saving changes only the profile; the live entry is set by the caller,
// as ApplyPathStart does.
BACK_BY_NAME(SaveObjectVisible, (const std::wstring& name, int flag), (i, flag))
bool CBaseBack::SaveObjectVisible(int index, int flag) { BACK_CALL(SetSceneFlag0, flag); }
BACK_BY_NAME(SaveObjectState, (const std::wstring& name, int state), (i, state))
bool CBaseBack::SaveObjectState(int index, int state) { BACK_CALL(SetSceneState, state); }
BACK_BY_NAME(SaveObjectPosition, (const std::wstring& name), (i))
bool CBaseBack::SaveObjectPosition(int index) {
  // Checked here as well as in the macro, because the entry is read before SaveObjectPositionValue
  // gets to its own check.
  if (!ValidIndex(index)) return false;
  // Stays the saved value when the entry has no frame animation, geometry or pick mesh: (0, 0, 0).
  qvrmath::Vec3<float> p(0, 0, 0);
  const SBackObject& e = mObjects[index];
  // The cast gives null for an empty pointer as well as for another type, so an entry without a
  // frame animation falls through to the next source. The pick mesh is the last resort.
  if (auto* frames = dynamic_cast<CSimpleFrameAnim*>(e.mRenderObject.get()))
    p = frames->GetPosition3D();  // its first frame's
  else if (auto* g = Geometry(e.mRenderObject))
    p = g->GetPosition3D();
  else if (e.mPickMesh)
    p = e.mPickMesh->GetPosition3D();
  // The write goes through the value form, so a position read from the object and one given by the
  // caller are stored the same way.
  return SaveObjectPositionValue(index, p);
}
BACK_BY_NAME(SaveObjectPositionValue, (const std::wstring& name, const qvrmath::Vec3<float>& value), (i, value))
bool CBaseBack::SaveObjectPositionValue(int index, const qvrmath::Vec3<float>& value) {
  BACK_CALL(SetScenePosition, value);
}
BACK_BY_NAME(SaveObjectPickable, (const std::wstring& name, int flag), (i, flag))
bool CBaseBack::SaveObjectPickable(int index, int flag) { BACK_CALL(SetSceneFlag1, flag); }
BACK_BY_NAME(SaveObjectUpdate, (const std::wstring& name, int flag), (i, flag))
bool CBaseBack::SaveObjectUpdate(int index, int flag) { BACK_CALL(SetSceneFlag2, flag); }
BACK_BY_NAME(SaveObjectRender2D, (const std::wstring& name, int flag), (i, flag))
bool CBaseBack::SaveObjectRender2D(int index, int flag) { BACK_CALL(SetSceneFlag3, flag); }
BACK_BY_NAME(SaveObjectTopRender, (const std::wstring& name, int flag), (i, flag))
bool CBaseBack::SaveObjectTopRender(int index, int flag) { BACK_CALL(SetSceneFlag4, flag); }
BACK_BY_NAME(SaveObjectAlwaysPick, (const std::wstring& name, int flag), (i, flag))
bool CBaseBack::SaveObjectAlwaysPick(int index, int flag) { BACK_CALL(SetSceneFlag5, flag); }
BACK_BY_NAME(SaveObjectInt, (const std::wstring& name, int value), (i, value))
bool CBaseBack::SaveObjectInt(int index, int value) { BACK_CALL(SetSceneInt, value); }
BACK_BY_NAME(SaveObjectFloat, (const std::wstring& name, float value), (i, value))
bool CBaseBack::SaveObjectFloat(int index, float value) { BACK_CALL(SetSceneFloat, value); }

// When the name or index is not found, out is not touched, so a caller must test the result before
// using it.
BACK_BY_NAME(GetSavedObjectVisible, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectVisible(int index, int& out) { BACK_CALL(GetSceneFlag0, out); }
// The state is saved from an int but read back as unsigned; RestoreSavedObjects casts it to int
// again.
BACK_BY_NAME(GetSavedObjectState, (const std::wstring& name, unsigned& out), (i, out))
bool CBaseBack::GetSavedObjectState(int index, unsigned& out) { BACK_CALL(GetSceneState, out); }
BACK_BY_NAME(GetSavedObjectPosition, (const std::wstring& name, qvrmath::Vec3<float>& out), (i, out))
bool CBaseBack::GetSavedObjectPosition(int index, qvrmath::Vec3<float>& out) { BACK_CALL(GetScenePosition, out); }
BACK_BY_NAME(GetSavedObjectPickable, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectPickable(int index, int& out) { BACK_CALL(GetSceneFlag1, out); }
BACK_BY_NAME(GetSavedObjectUpdate, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectUpdate(int index, int& out) { BACK_CALL(GetSceneFlag2, out); }
BACK_BY_NAME(GetSavedObjectRender2D, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectRender2D(int index, int& out) { BACK_CALL(GetSceneFlag3, out); }
BACK_BY_NAME(GetSavedObjectTopRender, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectTopRender(int index, int& out) { BACK_CALL(GetSceneFlag4, out); }
BACK_BY_NAME(GetSavedObjectAlwaysPick, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectAlwaysPick(int index, int& out) { BACK_CALL(GetSceneFlag5, out); }
BACK_BY_NAME(GetSavedObjectInt, (const std::wstring& name, int& out), (i, out))
bool CBaseBack::GetSavedObjectInt(int index, int& out) { BACK_CALL(GetSceneInt, out); }
BACK_BY_NAME(GetSavedObjectFloat, (const std::wstring& name, float& out), (i, out))
bool CBaseBack::GetSavedObjectFloat(int index, float& out) { BACK_CALL(GetSceneFloat, out); }

// Passes on the profile's own result, unlike the clear forms below, which return true for every
// valid index.
BACK_BY_NAME(RemoveSavedObject, (const std::wstring& name), (i))
bool CBaseBack::RemoveSavedObject(int index) { BACK_CALL(RemoveSceneEntry); }

// The clear forms each drop one value of the entry, where RemoveSavedObject is aimed at the entry
// as a whole.
BACK_BY_NAME(ClearSavedObjectVisible, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectVisible(int index) { BACK_VOID_CALL(ClearSceneFlag0); }
BACK_BY_NAME(ClearSavedObjectState, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectState(int index) { BACK_VOID_CALL(ClearSceneState); }
BACK_BY_NAME(ClearSavedObjectPosition, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectPosition(int index) { BACK_VOID_CALL(ClearScenePosition); }
BACK_BY_NAME(ClearSavedObjectPickable, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectPickable(int index) { BACK_VOID_CALL(ClearSceneFlag1); }
BACK_BY_NAME(ClearSavedObjectUpdate, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectUpdate(int index) { BACK_VOID_CALL(ClearSceneFlag2); }
BACK_BY_NAME(ClearSavedObjectRender2D, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectRender2D(int index) { BACK_VOID_CALL(ClearSceneFlag3); }
BACK_BY_NAME(ClearSavedObjectTopRender, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectTopRender(int index) { BACK_VOID_CALL(ClearSceneFlag4); }
BACK_BY_NAME(ClearSavedObjectAlwaysPick, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectAlwaysPick(int index) { BACK_VOID_CALL(ClearSceneFlag5); }
BACK_BY_NAME(ClearSavedObjectInt, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectInt(int index) { BACK_VOID_CALL(ClearSceneInt); }
BACK_BY_NAME(ClearSavedObjectFloat, (const std::wstring& name), (i))
bool CBaseBack::ClearSavedObjectFloat(int index) { BACK_VOID_CALL(ClearSceneFloat); }

// Writes straight into the table entries and render objects and not through the save methods, so
// restoring doesn't save anything again. Values that an entry doesn't hold leave the object as it
// was.
void CBaseBack::RestoreSavedObjects() {
  MakeSceneObjects();  // the saved places go onto the scene's objects
  // A copy of the record: applying values calls into objects, never back into the profile,
  // but the copy keeps the walk independent of the profile's storage either way.
  const std::vector<SSaveInfoEntry> saved = GetSaveInfo().Record().mEntries;
  for (const SSaveInfoEntry& s : saved) {
    // Remembers that the name was found only among the triangle models; this decides below whether
    // the pick mesh moves too.
    bool meshMatch = false;
    int index = GetObjectIndex(s.mName);
    if (index < 0) {
      index = GetTriangleIndex(s.mName);
      meshMatch = index >= 0;
    }
    // A saved entry whose name is no longer in the scene is skipped and stays in the profile.
    if (index < 0) continue;
    SBackObject& e = mObjects[index];
    // These are shared by all the reads below. Each is used only after its getter has returned
    // true, so a value from an earlier read is never applied.
    int flag = 0;
    unsigned state = 0;
    qvrmath::Vec3<float> p;
    if (s.GetFlag0(flag)) e.mVisible = flag;
    if (s.GetFlag1(flag)) e.mPickable = flag;
    if (s.GetState(state)) e.mState = static_cast<int>(state);
    // The same order of sources as in SaveObjectPosition, so a position goes back to the kind of
    // object it was read from.
    if (s.GetPosition(p)) {
      if (auto* frames = dynamic_cast<CSimpleFrameAnim*>(e.mRenderObject.get()))
        frames->SetPosition3D(p);  // every frame and hit frame
      else if (auto* g = Geometry(e.mRenderObject))
        g->SetPosition3D(p);
      // An entry found by its object name leaves the pick mesh where it is.
      if (meshMatch && e.mPickMesh) e.mPickMesh->SetPosition3D(p);
    }
    if (s.GetFlag2(flag)) e.mUpdate = flag;
    // Both the table entry and the geometry hold this flag, and they have to agree.
    if (s.GetFlag3(flag)) {
      e.mRender2D = flag;
      if (auto* g = Geometry(e.mRenderObject)) g->SetRender2D(flag);
    }
    // Unlike the flags above, this one and the next act only when they are 1. A saved 0 does not
    // undo anything: a render type of 0 stays 0, while a saved 1 makes it 2.
    if (s.GetFlag4(flag) && flag == 1) e.mRenderType = 2;
    if (s.GetFlag5(flag) && flag == 1) e.mAlwaysPick = 1;
  }
}
