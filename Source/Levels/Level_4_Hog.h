#pragma once
// The hidden-object scene of scene 4 ("Back_4_Hog.xml"): it teaches taking a thing from the
// panel and using it on the scene.
#include "Levels/BaseLevel.h"

class CLevel_4_Hog : public CBaseLevel {
 public:
  using CBaseLevel::CBaseLevel;
  int OnAction(const std::wstring& name, int mode) override;
  int StartTutorialHint(const std::wstring& name) override;
};
