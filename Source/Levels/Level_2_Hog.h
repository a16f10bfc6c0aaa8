#pragma once
// The first hidden-object scene ("Back_2_Hog.xml"): it teaches the list, the red marks
// (a tip that stays at least a second) and carrying a found thing to its place.
#include "Levels/BaseLevel.h"

class CLevel_2_Hog : public CBaseLevel {
 public:
  using CBaseLevel::CBaseLevel;
  int OnAction(const std::wstring& name, int mode) override;
  int StartTutorialHint(const std::wstring& name) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;

 private:
  float mTimer = 0.0f;  // how long "HintRed" has shown
};
