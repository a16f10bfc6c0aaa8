#pragma once
// What a scene reaches of the quest logic: the episode it is attached to and the logic
// manager's registries, which the quest logic (Source/Logic) implements. A scene sees only
// these declarations, every caller tests the pointer or global before use (a scene runs
// without an episode in tests), and tests install recording fakes.
#include <string>

#include "Logic/ActionInfo.h"
#include "Logic/BaseEpisod.h"

namespace qvrgame {
class CBaseObject;
}
class CBaseMiniGame;

// The episode as a scene uses it: Logic/BaseEpisod.h.

// The logic manager as a scene uses it; gSceneLogic is set while it exists.
class ISceneLogic {
 public:
  virtual ~ISceneLogic() = default;
  // The registered mini-game frame of that name (without regard to case); null when none.
  virtual CBaseMiniGame* FindMiniGame(const std::wstring& name) = 0;
  // The hint text of an inventory item; empty when none.
  virtual std::wstring GetPredmetHintText(const std::wstring& name) = 0;
  // Whether the name is an inventory item of the logic: 0 not, 1 it is, 2 it is and has
  // the text of a tip (the hint keeps only such items).
  virtual int GetPushPredmetKind(const std::wstring& name) { (void)name; return 0; }
};

extern ISceneLogic* gSceneLogic;

// The engine's character-dialog manager, a registry of the logic manager; null while none.
namespace qvrgame {
class CDialogManager;
}
extern qvrgame::CDialogManager* gDialogManager;

// Length of the hidden-object list the episode builds next (15, or 4 for "hog2").
extern int gHogListLength;
