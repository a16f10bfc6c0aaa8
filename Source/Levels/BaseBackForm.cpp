// The scene form: an engine form beside the scene file whose controls are bound to the
// entries that carry their model names.
#include "qvrlog/Log.h"
#include "qvrgame/GUIForm.h"
#include "Levels/BaseBack.h"

int CBaseBack::LoadFormObjects(const std::wstring& formFile, const std::wstring& modelFile,
                               const std::wstring& triangleFile) {
  // Reading the form again replaces its controls: no entry may keep one of the old ones.
  for (SBackObject& e : mObjects) {
    if (e.mFormMark) {
      e.mRenderObject = nullptr;
      e.mFormMark = 0;
    }
  }
  if (!mForm || mForm->Load(formFile.c_str(), modelFile.c_str(), triangleFile.c_str(), L"", 0, 0) < 0) {
    const wchar_t* n = GetName();
    LOG_ERROR(L"LoadFormObjects. Name back = %s", n ? n : L"");
    return 0;
  }
  std::vector<int> bound;
  for (qvrgame::CGUIBaseObject* child = mForm->IterateChild(nullptr); child;
       child = mForm->IterateChild(child)) {
    const std::wstring& model = child->GetFirstNameModel();
    if (model.empty()) continue;
    int index = GetObjectIndex(model);
    if (index < 0) index = GetTriangleIndex(model);
    if (index < 0) continue;
    SBackObject& e = mObjects[index];
    DeleteRenderObject(e);
    e.mRenderObject = child;
    e.mFormMark = 1;
    e.mZoomFollow = 0;
    bound.push_back(index);
  }
  if (const std::vector<std::wstring>* names = mForm->GetListModelName()) {
    for (const std::wstring& n : *names) {
      const int index = GetObjectIndex(n);
      if (index < 0) continue;
      SBackObject& e = mObjects[index];
      e.mZoomFollow = 0;
      bool wasBound = false;
      for (int b : bound) wasBound = wasBound || b == index;
      // An entry whose own object stays is no form child.
      if (!wasBound && e.mFormMark) {
        e.mRenderObject = nullptr;
        e.mFormMark = 0;
      }
    }
  }
  return 1;
}
