#pragma once
// What a scene reaches of the parts of the game built around it: the episode, the hosted
// mini-game, the tip box and the game panel. These are filled in by the interface and the
// logic; until then the scene sees only the declarations below, and every caller tests
// the global before use (it is null while the interface does not exist).
#include <string>

namespace qvrgame {
class CBaseObject;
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

  // The cursor item and the cursor look.
  virtual bool IsCursorEmpty() { return GetCursorPredmet().empty(); }
  virtual std::wstring GetCursorPredmet() { return L""; }
  virtual bool IsCursorPredmet(const std::wstring& name) { return GetCursorPredmet() == name; }
  virtual void SelectPredmet(const std::wstring& name, qvrgame::CBaseObject* object) { (void)name, (void)object; }
  virtual void DropCursorPredmet(int mode) { (void)mode; }
  virtual void SetCursorMode(int mode, qvrgame::CBaseObject* a, qvrgame::CBaseObject* b) { (void)mode, (void)a, (void)b; }
  virtual void SetCursorKind(const std::wstring& kind) { (void)kind; }
  virtual bool IsMouseOverPanel(qvrgame::CMouseCursor* cursor, int flag) { (void)cursor, (void)flag; return false; }
  // Lists, inventory, modes and effects.
  virtual void LoadHogList(const std::wstring& name) { (void)name; }
  virtual void SetSceneMode(const std::wstring& mode, const std::wstring& list) { (void)mode, (void)list; }
  virtual void FlashDnevnikButton(int sound) { (void)sound; }
  virtual void StartDialog(const std::wstring& file) { (void)file; }
  virtual void AllowDialogSkip() {}
  virtual void AddHogPushPredmet(const std::wstring& name) { (void)name; }
  virtual void RemovePredmet(const std::wstring& name) { (void)name; }
  virtual void StopHintEffects() {}
  virtual void AddGhostObject() {}
  virtual bool ShowPredmetMenu(const std::wstring& name) { (void)name; return false; }
  // Opens a tip box from its dialog template ("tips_gp", "tips2_gp") with a text (may be
  // empty) and the text's reference (group and key; empty for a literal text).
  virtual void ShowTip(const std::wstring& templ, const std::wstring& text, const std::wstring& group,
                       const std::wstring& key) {
    (void)templ, (void)text, (void)group, (void)key;
  }
};

extern IScenePanel* gScenePanel;
