#pragma once
// The story's first scene ("Back_1.xml"): it teaches finding a thing and opening a close-up,
// and asks for the difficulty a tenth of a second after each entry while none is chosen.
#include "Levels/BaseLevel.h"

class CLevel_1 : public CBaseLevel {
 public:
  using CBaseLevel::CBaseLevel;
  int OnAction(const std::wstring& name, int mode) override;
  int StartTutorialHint(const std::wstring& name) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;

 private:
  float mTimer = 0.0f;  // since "a_back_start", held at 10 once the prompt has been decided
};
