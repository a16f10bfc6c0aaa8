#pragma once
// The close-up of the first scene ("Back_1_reg_1.xml"): it teaches clicking a thing and
// taking an item from the panel onto the scene.
#include "Levels/BaseRegion.h"

class CRegion_1_1 : public CBaseRegion {
 public:
  using CBaseRegion::CBaseRegion;
  int OnAction(const std::wstring& name, int mode) override;
  int StartTutorialHint(const std::wstring& name) override;
};
