#pragma once
// The scripted scene of "Back_10MG3.xml": driven by its data; its class hides the
// placeholder entry "Model_Name" (marked for the drawing hook on every start).
#include <string>

#include "Levels/BaseLevel.h"

class CLevel_10MG3 : public CBaseLevel {
 public:
  explicit CLevel_10MG3(qvrgame::CGameCore* core = nullptr);
  ~CLevel_10MG3() override;

  int OnAction(const std::wstring& name, int mode) override;
  void RenderElement(int index) override;
};
