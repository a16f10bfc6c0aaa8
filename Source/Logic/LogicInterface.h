#pragma once
// What the quest logic reaches of the interface's full-screen windows: the main menu it
// fades to and from, the location map and the diary an episode opens. The interface's
// windows implement these and set the globals while they exist; each global may be null,
// and every caller tests it first. Tests install recording doubles.
#include <string>

namespace qvrgame {
class CMouseCursor;
}
class CBaseEpisod;

class ILogicMainMenu {
 public:
  virtual ~ILogicMainMenu() = default;
  // The menu's background (video, ambience, effects); 1 while its intro still runs.
  virtual int UpdateBackground(float dt, qvrgame::CMouseCursor* cursor) { (void)dt, (void)cursor; return 0; }
  virtual void Show() {}
  virtual void Render() {}
  virtual void UnLoad(int flags) { (void)flags; }
};

// The location map and the diary share their shape: opened for an episode, updated until
// the player closes them, a show animation at each end.
class ILogicBook {
 public:
  virtual ~ILogicBook() = default;
  virtual void Open(CBaseEpisod* episod) { (void)episod; }
  // Not 0 when the player closes it.
  virtual int Update(float dt, qvrgame::CMouseCursor* cursor) { (void)dt, (void)cursor; return 0; }
  virtual void Render() {}
  // 0 while the opening or closing fade runs; not 0 when the opening ended, 1 or 2 when
  // the closing ended.
  virtual int UpdateShowAnimation(float dt) { (void)dt; return 1; }
  // Not 0 when it was left through its button towards the other one (map <-> diary).
  virtual int IsSwitchRequested() { return 0; }
  // The game panel's button of the other one: set (1) when it was clicked while this one
  // was shown, cleared (0) when this one is opened from the panel.
  virtual void SetSwitchRequested(int value) { (void)value; }
  // Starts closing.
  virtual void Close() {}
};

class ILogicMap : public ILogicBook {
 public:
  // Runs the travel action chosen on the map once it has closed; 1 when one ran.
  virtual int RunPendingAction() { return 0; }
  // Marks that location (a scene file name) current.
  virtual void SetCurrentLocation(const std::wstring& file) { (void)file; }
  // The hint's way out of a scene with nothing left: the portal of the current scene on the
  // shortest route to the nearest opened location with work (empty when none), and in
  // `steps` the number of locations between (0 for a neighbour).
  virtual std::wstring FindHintRoute(CBaseEpisod* episod, int* steps) {
    (void)episod;
    if (steps) *steps = 0;
    return L"";
  }
  // Points the hint marker at the route's target once the map is open.
  virtual void StartHint() {}
};

using ILogicDnevnik = ILogicBook;

extern ILogicMainMenu* gLogicMainMenu;
extern ILogicMap* gLogicMap;
extern ILogicDnevnik* gLogicDnevnik;
