#pragma once
// The second scene ("Back_2.xml"): it teaches talking to a character and entering a
// hidden-object scene.
#include "Levels/BaseLevel.h"

class CLevel_2 : public CBaseLevel {
 public:
  using CBaseLevel::CBaseLevel;
  int OnAction(const std::wstring& name, int mode) override;
  int StartTutorialHint(const std::wstring& name) override;
};
