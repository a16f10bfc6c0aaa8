// Objects of a scene by name: plain setters, the action verbs' setters (which also save
// the change), the condition queries, the numbered-object collector, the region twins
// and the task counters.
#include "qvrlog/Log.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseBack.h"
#include "Text/WideText.h"

// Resolves names to positions in mObjects and reads or changes the entry found there. A name is
// tried as a render name first and as a pick mesh name second, giving a negative result if neither
// knows it; methods that call just one of the two lookups accept just that kind of name. The Set
// methods touch the entry alone, while the Apply methods also record the change by position and,
// where needed, renew transforms or start an effect. The mask methods expand a prefix into
// numbered names and hand each entry to the single-object method. Calls for another region go up
// to mParentBack and do nothing without one.
int CBaseBack::FindByName(const std::wstring& name) const {
  const int i = GetObjectIndex(name);
  return i >= 0 ? i : GetTriangleIndex(name);
}

// The cast gives null for an unknown name, for an entry whose model has not been made and for an
// object of another class, and the log entry does not tell these apart. The caller must test the
// result and must not keep it across a reread of the level, which deletes the table's models.
qvrgame::CStaticObject3D* CBaseBack::GetStaticObject(const std::wstring& name) const {
  auto* s = dynamic_cast<qvrgame::CStaticObject3D*>(GetObjectByName(name));
  if (!s)
    LOG_ERROR(L"Модель %s не является CStaticObject3D или не найдена. Для получения указателя на анимационный "
              L"объект используйте метод GetPointObject.",
              name.c_str());
  return s;
}

qvrgame::CTriangleObject3D* CBaseBack::GetTriangleObject(const std::wstring& name) const {
  const int i = GetTriangleIndex(name);
  // A known name can still have no mesh, either because MakeSceneObjects has not run yet or
  // because the mesh failed to load; both end in the same log entry and null.
  if (i < 0 || !mObjects[i].mPickMesh) {
    LOG_ERROR(L"Тешка %s не найдена.", name.c_str());
    return nullptr;
  }
  return mObjects[i].mPickMesh;
}

// Takes a render name only; an unknown one is ignored without a log entry. The value is not
// recorded, unlike in ApplyObjectVisible.
void CBaseBack::SetObjectVisible(const std::wstring& name, int value) {
  if (const int i = GetObjectIndex(name); i >= 0) mObjects[i].mVisible = value;
}
void CBaseBack::SetObjectUpdate(const std::wstring& name, int value) {
  if (const int i = GetObjectIndex(name); i >= 0) mObjects[i].mUpdate = value;
}
// Goes through the pick mesh index, so the name expected here is the entry's TriangleModel, not
// its NameModel.
void CBaseBack::SetObjectPickable(const std::wstring& name, int value) {
  if (const int i = GetTriangleIndex(name); i >= 0) mObjects[i].mPickable = value;
}
void CBaseBack::SetObjectCustomRender(const std::wstring& name, int value) {
  if (const int i = GetObjectIndex(name); i >= 0) mObjects[i].mCustomRender = value;
}
void CBaseBack::SetObjectZEnable(const std::wstring& name, int value) {
  if (const int i = GetObjectIndex(name); i >= 0) mObjects[i].mZTest = value;
}
// Passes the value on by position instead of only storing it in the entry, as the setters above
// do.
void CBaseBack::SetRender2DByName(const std::wstring& name, int value) {
  if (const int i = GetObjectIndex(name); i >= 0) SetRender2DByIndex(i, value);
}
void CBaseBack::ReloadObjectTransform(const std::wstring& name) {
  if (const int i = FindByName(name); i >= 0) RefreshTransforms(i);
}

// Accepts either kind of name and ignores an unknown one silently. The flag is set and recorded
// for a form entry too, but its render object is left alone. The pick mesh is not touched here,
// unlike in the item versions below.
void CBaseBack::ApplyObjectVisible(const std::wstring& name, int visible, const std::wstring& effect, int reload) {
  const int i = FindByName(name);
  if (i < 0) return;
  SBackObject& e = mObjects[i];
  e.mVisible = visible;
  if (!e.mFormMark) {
    if (auto* g = Geometry(e.mRenderObject)) {
      // The reload comes first and the scene matrix is set after it; with reload at 0 the matrix
      // is still renewed.
      if (reload) g->LoadTransformForMesh();
      g->SetWorldMatrix3D(mMatrix);
    }
  }
  SaveObjectVisible(i, visible);
  // The word camera, in any letter case, queues a camera item instead of a fade. Any other
  // non-empty text is handed to StartAlphaFade as the effect, and an empty one changes visibility
  // with no effect.
  if (text::EqualsNoCase(effect, L"camera")) AddCameraItem(L"object", L"", name);
  else if (!effect.empty()) StartAlphaFade(i, effect);
}

// The four setters below name an entry by one index only; an unknown name is logged and
// changes nothing.
void CBaseBack::ApplyTrianglePickable(const std::wstring& name, int pickable) {
  const int i = GetTriangleIndex(name);
  if (i < 0) {
    LOG_WARNING(L"Scene %s has no pick mesh %s", SceneName().c_str(), name.c_str());
    return;
  }
  mObjects[i].mPickable = pickable;
  SaveObjectPickable(i, pickable);
  if (auto* p = mObjects[i].mPickMesh.get()) {
    p->LoadTransformForMesh();
    p->SetWorldMatrix3D(mMatrix);
  }
}

void CBaseBack::ApplyObjectUpdate(const std::wstring& name, int update) {
  const int i = GetObjectIndex(name);
  if (i < 0) {
    LOG_WARNING(L"Scene %s has no object %s", SceneName().c_str(), name.c_str());
    return;
  }
  mObjects[i].mUpdate = update;
  SaveObjectUpdate(i, update);
}

void CBaseBack::ApplyObjectRender2D(const std::wstring& name, int value) {
  const int i = GetObjectIndex(name);
  if (i < 0) {
    LOG_WARNING(L"Scene %s has no object %s", SceneName().c_str(), name.c_str());
    return;
  }
  // Kept in the entry as well as passed on below, because MakeSceneObjects gives this stored value
  // to a model that is made later.
  mObjects[i].mRender2D = value;
  SaveObjectRender2D(i, value);
  SetRender2DByIndex(i, value);
}

void CBaseBack::ApplyObjectTopRender(const std::wstring& name, int value) {
  const int i = FindByName(name);
  if (i < 0) {
    LOG_WARNING(L"Scene %s has no object %s", SceneName().c_str(), name.c_str());
    return;
  }
  mObjects[i].mRenderType = 2;
  SaveObjectTopRender(i, value);
}

// A simple item stands for one entry, and only its mIndex is used; mSelIndex is left as it is. An
// unknown item or a position outside the table ends the call with nothing changed or recorded.
void CBaseBack::ApplyItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                                 const std::wstring& effect, int reload) {
  SBackSimpleItem* item = FindSimpleItem(category, name);
  if (!item || !ValidIndex(item->mIndex)) return;
  const int i = item->mIndex;
  SBackObject& e = mObjects[i];
  e.mVisible = visible;
  if (!e.mFormMark) {
    if (auto* g = Geometry(e.mRenderObject)) {
      if (reload) g->LoadTransformForMesh();
      g->SetWorldMatrix3D(mMatrix);
    }
  }
  // The pick mesh renews its transform even when reload is 0; that argument governs the render
  // object alone.
  if (e.mPickMesh) {
    e.mPickMesh->LoadTransformForMesh();
    e.mPickMesh->SetWorldMatrix3D(mMatrix);
  }
  if (text::EqualsNoCase(effect, L"camera")) AddCameraItem(L"simple", category, name);
  else if (!effect.empty()) StartAlphaFade(i, effect);
  SaveObjectVisible(i, visible);
}

// Gives each piece's entry the same treatment as a simple item, including the record of its
// visibility. A piece with an invalid position is skipped and the rest still change.
void CBaseBack::ApplyComplexItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                                        const std::wstring& effect, int reload) {
  SBackComplexItem* item = FindComplexItem(category, name);
  if (!item) return;
  for (const SBackKusok& piece : item->mPieces) {
    const int i = piece.mIndex;
    if (!ValidIndex(i)) continue;
    SBackObject& e = mObjects[i];
    e.mVisible = visible;
    if (!e.mFormMark) {
      if (auto* g = Geometry(e.mRenderObject)) {
        if (reload) g->LoadTransformForMesh();
        g->SetWorldMatrix3D(mMatrix);
      }
    }
    if (e.mPickMesh) {
      e.mPickMesh->LoadTransformForMesh();
      e.mPickMesh->SetWorldMatrix3D(mMatrix);
    }
    SaveObjectVisible(i, visible);
    if (text::EqualsNoCase(effect, L"camera")) AddCameraItem(L"complex", category, name);
    else if (!effect.empty()) StartAlphaFade(i, effect);
  }
}

// Fills out with positions in rising order of number. Gaps are passed over, so a1 and a3 are both
// found without an a2. An entry can appear twice if its render name and its pick mesh name carry
// the same prefix with different numbers.
void CBaseBack::CollectNumberedObjects(const std::wstring& prefix, int first, int last, std::vector<int>& out) const {
  out.clear();
  // A negative first becomes 1, but 0 is kept. A last that is not above first means up to 1000:
  // (-1, 5) searches 1 to 5, (0, 0) searches 0 to 1000, and (3, 3) searches 3 to 1000.
  if (first < 0) first = 1;
  if (last <= first) last = 1000;
  for (int n = first; n <= last; ++n) {
    const int i = FindByName(prefix + std::to_wstring(n));
    if (i >= 0) out.push_back(i);
  }
}

void CBaseBack::ApplyObjectsVisibleByMask(const std::wstring& prefix, int visible, const std::wstring& effect,
                                          int reload, int first, int last) {
  std::vector<int> entries;
  CollectNumberedObjects(prefix, first, last, entries);
  // The position is turned back into the render name because ApplyObjectVisible works by name and
  // looks it up again.
  for (int i : entries) ApplyObjectVisible(mObjects[i].mNameModel, visible, effect, reload);
}

void CBaseBack::ApplyTrianglesPickableByMask(const std::wstring& prefix, int pickable, int first, int last) {
  std::vector<int> entries;
  CollectNumberedObjects(prefix, first, last, entries);
  for (int i : entries) {
    // The numbered name may be the render name, while ApplyTrianglePickable needs the pick mesh
    // name, so the entry supplies it: door1 may lead to a mesh with quite another name. Entries
    // without a pick mesh name are skipped.
    if (!mObjects[i].mTriangleModel.empty()) ApplyTrianglePickable(mObjects[i].mTriangleModel, pickable);
  }
}

// Only the value 1 counts as visible; an unknown name answers false, the same as a hidden object.
bool CBaseBack::IsObjectVisible(const std::wstring& name) const {
  const int i = FindByName(name);
  return i >= 0 && mObjects[i].mVisible == 1;
}

bool CBaseBack::IsObjectUpdating(const std::wstring& name) const {
  const int i = FindByName(name);
  return i >= 0 && mObjects[i].mUpdate == 1;
}

bool CBaseBack::IsTrianglePickable(const std::wstring& name) const {
  // The pick mesh name goes first here, the reverse of FindByName, and the render name is tried
  // only when no pick mesh has that name.
  if (const int i = GetTriangleIndex(name); i >= 0) return mObjects[i].mPickable > 0;
  const int i = GetObjectIndex(name);
  return i >= 0 && mObjects[i].mPickable == 1;
}

// A scene with a parent is counted as a child under the parent's name, a scene without one under
// its own name.
void CBaseBack::DecreaseOwnBegCounter() {
  if (mParentBack) gCurrentUser.mGameProgress.DecChildTasksLeft2(ParentName(), SceneName());
  else gCurrentUser.mGameProgress.DecTasksLeft2(SceneName());
}
// An empty name means this scene itself. Otherwise the name is counted under the top name: in
// scene B with parent A, the name C is counted as child C of A, not of B.
void CBaseBack::DecreaseBegCounter(const std::wstring& name) {
  if (name.empty()) return DecreaseOwnBegCounter();
  gCurrentUser.mGameProgress.DecChildTasksLeft2(mParentBack ? ParentName() : SceneName(), name);
}
void CBaseBack::DecreaseOwnEndCounter() {
  if (mParentBack) gCurrentUser.mGameProgress.DecChildTasksLeft(ParentName(), SceneName());
  else gCurrentUser.mGameProgress.DecTasksLeft(SceneName());
}
// Chooses the scene names in the same way as DecreaseBegCounter, but lowers the other of the two
// counters.
void CBaseBack::DecreaseEndCounter(const std::wstring& name) {
  if (name.empty()) return DecreaseOwnEndCounter();
  gCurrentUser.mGameProgress.DecChildTasksLeft(mParentBack ? ParentName() : SceneName(), name);
}

// Region twins: handed to the parent scene (a level answers them for its regions).
#define BACK_TWIN(Call)       \
  if (mParentBack) mParentBack->Call
// With no parent scene the call is dropped without a log entry, and this holds for the forwarding
// setters below too. BACK_TWIN expands to a bare if, so it must stand as a statement of its own
// and never directly before an else.
void CBaseBack::ApplyObjectUpdateInRegion(const std::wstring& r, const std::wstring& n, int v) {
  BACK_TWIN(ApplyObjectUpdateInRegion(r, n, v));
}
void CBaseBack::ApplyObjectRender2DInRegion(const std::wstring& r, const std::wstring& n, int v) {
  BACK_TWIN(ApplyObjectRender2DInRegion(r, n, v));
}
void CBaseBack::ApplyObjectTopRenderInRegion(const std::wstring& r, const std::wstring& n, int v) {
  BACK_TWIN(ApplyObjectTopRenderInRegion(r, n, v));
}
void CBaseBack::ApplyObjectVisibleInRegion(const std::wstring& r, const std::wstring& n, int v, const std::wstring& e,
                                           int reload) {
  BACK_TWIN(ApplyObjectVisibleInRegion(r, n, v, e, reload));
}
// The number range goes up unchanged; the defaults for first and last are not applied at this
// step.
void CBaseBack::ApplyObjectsVisibleByMaskInRegion(const std::wstring& r, const std::wstring& p, int v,
                                                  const std::wstring& e, int reload, int first, int last) {
  BACK_TWIN(ApplyObjectsVisibleByMaskInRegion(r, p, v, e, reload, first, last));
}
void CBaseBack::ApplyTrianglePickableInRegion(const std::wstring& r, const std::wstring& n, int v) {
  BACK_TWIN(ApplyTrianglePickableInRegion(r, n, v));
}
void CBaseBack::ApplyTrianglesPickableByMaskInRegion(const std::wstring& r, const std::wstring& p, int v, int first,
                                                     int last) {
  BACK_TWIN(ApplyTrianglesPickableByMaskInRegion(r, p, v, first, last));
}
#undef BACK_TWIN
// Without a parent the answer is false, so a caller cannot tell a missing parent from a hidden
// object. The test of mParentBack must stay on the left, since it guards the call through the
// pointer; the two queries below work alike.
bool CBaseBack::IsObjectVisibleInRegion(const std::wstring& r, const std::wstring& n) {
  return mParentBack && mParentBack->IsObjectVisibleInRegion(r, n);
}
bool CBaseBack::IsObjectUpdatingInRegion(const std::wstring& r, const std::wstring& n) {
  return mParentBack && mParentBack->IsObjectUpdatingInRegion(r, n);
}
bool CBaseBack::IsTrianglePickableInRegion(const std::wstring& r, const std::wstring& n) {
  return mParentBack && mParentBack->IsTrianglePickableInRegion(r, n);
}
