#pragma once
// One episode template as its episode file (and the files it includes) describes it. A
// step that starts the episode copies the template's progress record into the player's.
#include <string>

#include "Profiles/GameProgress.h"

struct SEpisodData {
  std::wstring mName;
  // Everything the episode file gives: mEpisodeName, mEnd, mActionTable and mBackTasks.
  // The item tables and mBackName stay empty in a template.
  SGameProgress mProgress;

  bool operator==(const SEpisodData&) const = default;
};
