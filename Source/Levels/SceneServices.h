#pragma once
// What a scene reaches of the parts of the game built around it: the episode, the hosted
// mini-game, the tip box and the game panel. These are filled in by the interface and the
// logic; until then the scene sees only the declarations below, and every caller tests
// the global before use (it is null while the interface does not exist).
namespace qvrgame {
class CMouseCursor;
}

class CBaseEpisod;    // the quest logic's episode a scene is attached to
class CBaseMiniGame;  // a mini-game hosted by a scene
class CHintMenu;      // the panel's tip box
class CMaxAnim;       // keyframe animation (effect object, made by later work)

// The game panel as a scene uses it. The interface's panel implements it and sets
// gScenePanel while it exists; tests install a recording fake.
class IScenePanel {
 public:
  virtual ~IScenePanel() = default;
  // The panel's own cursor handling over the hint target (front wait code 8).
  virtual void UpdateCursor(float dt, qvrgame::CMouseCursor* cursor) = 0;
};

extern IScenePanel* gScenePanel;
