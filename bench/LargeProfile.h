#pragma once
// The large profile of the saved-state benchmarks: 60 scenes of 200 saved objects, 2,000
// items in 20 categories, 300 episode actions and 30 actions on each scene (1,800 in all,
// each also under one of three regions).
#include <string>

#include "Profiles/UserInfo.h"

inline SUserInfo LargeProfile() {
  SUserInfo u;
  u.mName = L"Bench";
  for (int s = 0; s < 60; ++s) {
    SBackSaveInfo& scene = u.mSceneSaveInfo[L"Back_" + std::to_wstring(s)];
    for (int e = 0; e < 200; ++e) {
      const std::wstring name = L"Object_" + std::to_wstring(e);
      scene.mOwn.SetFlag0(name.c_str(), nullptr, 1);
      scene.mOwn.SetState(name.c_str(), nullptr, e & 15);
      scene.mOwn.SetPosition(name.c_str(), nullptr, qvrmath::Vec3<float>(1.0f * e, 2.0f, 3.0f));
    }
  }
  SGameProgress& p = u.mGameProgress;
  for (int c = 0; c < 20; ++c)
    for (int i = 0; i < 100; ++i)
      p.mSimple[L"Category_" + std::to_wstring(c)].push_back(
          SSadanieSimple{L"Item_" + std::to_wstring(i), 1, L"tip_" + std::to_wstring(i)});
  for (int a = 0; a < 300; ++a) {
    SActionInfo info;
    info.Name = L"a_action_" + std::to_wstring(a);
    p.mActionTable.mActions[info.Name] = info;
  }
  for (int s = 0; s < 60; ++s) {
    SBackActionTable& scene = p.mActionTable.mBacks[L"Back_" + std::to_wstring(s)];
    for (int a = 0; a < 30; ++a) {
      SActionInfo info;
      info.Name = L"mc_object_" + std::to_wstring(a);
      scene.mActions[info.Name] = info;
      scene.mRegions[L"Region_" + std::to_wstring(a % 3)][info.Name] = info;
    }
  }
  return u;
}
