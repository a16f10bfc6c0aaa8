#pragma once
// The level operations the episode calls that belong to the level's own set (fading
// update and drawing, its panel-less drawing, hints, regions). They go through these few
// inline calls so that the episode reads in the level's terms in one place.
#include <string>

#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"

namespace episod_back {

inline void UpdateWhileFadingIn(CBaseLevel* back, float dt) { back->UpdateWhileFadingIn(dt); }
inline void UpdateWhileFadingOut(CBaseLevel* back, float dt, qvrgame::CMouseCursor* cursor) {
  back->UpdateWhileFadingOut(dt, cursor);
}
inline void RenderWithoutPanel(CBaseLevel* back) { back->RenderWithoutPanel(); }
inline void RenderBackAndPanel(CBaseLevel* back) { back->RenderBackAndPanel(); }
inline void ResetRegionCursorMode(CBaseLevel* back) { back->ResetRegionCursorMode(); }
inline int GetFadeOnSwitch(CBaseLevel* back) { return back->GetFadeOnSwitch(); }
inline bool IsTrianglePickableAnywhere(CBaseLevel* back, const std::wstring& name) {
  return back->IsTrianglePickableAnywhere(name);
}
inline bool SpareRegionQuery(CBaseLevel* back, int a, int b) { return back->SpareRegionQuery(a, b); }
inline void OnPanelItemCleared(CBaseLevel* back, const std::wstring& name) { back->OnPanelItemCleared(name); }
inline int ShowHint(CBaseLevel* back, int flag) { return back->ShowHint(flag); }
// The scene file the map marks as the current location: the level is named after it.
inline std::wstring GetFileName(CBaseLevel* back) {
  const wchar_t* name = back->GetName();
  return std::wstring(L"Data\\Level\\") + (name ? name : L"");
}

}  // namespace episod_back
