#pragma once
// The scripted scene of "Back_37.xml": driven wholly by its data. Its class only answers
// every action as done, so the scene's own actions are never reported as failed.
#include <string>

#include "Levels/BaseLevel.h"

class CLevel_37 : public CBaseLevel {
 public:
  explicit CLevel_37(qvrgame::CGameCore* core = nullptr);
  ~CLevel_37() override;

  int OnAction(const std::wstring& name, int mode) override;
};
