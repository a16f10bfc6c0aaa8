#pragma once
// What a scene reaches of the parts of the game built around it: the episode, the hosted
// mini-game, the tip box and the game panel. The logic and the interface fill these in; the
// scene sees only the declarations below, and every caller tests the global before use (it
// is null while no such part is there, as in a scene test).
#include <string>

#include "qvrmath/Mat4.h"
#include "qvrmath/Rect2.h"
#include "qvrmath/Vec3.h"
#include "Interface/HintMenu.h"

namespace qvrgame {
class CBaseObject;
class CMouseCursor;
class CStaticObject3D;
class CParticleSystem;  // close-up region
}

class CBaseEpisod;    // the quest logic's episode a scene is attached to
class CBaseMiniGame;  // a mini-game hosted by a scene
class CMaxAnim;       // keyframe animation (effect object)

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
  // Action-step interpreter: an item for the "hog2" panel, flying from a scene position
  // when fromObject is set.
  virtual void AddHog2PushPredmet(const std::wstring& name, int fromObject, const qvrmath::Vec3<float>& position) {
    (void)name, (void)fromObject, (void)position;
  }
  virtual void RemovePredmet(const std::wstring& name) { (void)name; }
  // Episode items: an item for the inventory from a source ("start", "p_menu", ...), and a
  // found piece struck from the hidden-object list (false when it is not on the list).
  virtual void AddPredmet(const std::wstring& name, const std::wstring& place, int a, int b) {
    (void)name, (void)place, (void)a, (void)b;
  }
  virtual bool RemoveHogListObject(const std::wstring& name, int num, qvrgame::CBaseObject* object) {
    (void)name, (void)num, (void)object;
    return false;
  }
  virtual void StopHintEffects() {}
  // Hint markers: stars at a point (following the target object when one is given; marker
  // 0 or 1), at an item of the bar, and whether that item hint still shows.
  virtual void ShowHintAt(const qvrmath::Vec3<float>& position, qvrgame::CBaseObject* target, int marker) {
    (void)position, (void)target, (void)marker;
  }
  virtual void ShowHintOnPredmet(const std::wstring& name) { (void)name; }
  virtual bool IsPredmetHintShown() { return false; }
  virtual bool HasHog2PushPredmet(const std::wstring& name) const { (void)name; return false; }
  virtual void AddGhostObject() {}
  // The morph effect over the object, from the morph's model position.
  virtual void StartMorphEffect(const qvrmath::Vec3<float>& position, qvrgame::CBaseObject* object) {
    (void)position, (void)object;
  }
  virtual bool ShowPredmetMenu(const std::wstring& name) { (void)name; return false; }
  // Scene wait queue and zoom: the item-received window (-2 closed or none, -1 the frame
  // the player dismisses it, 0 open) and the models a starting scene borrows (not owned;
  // null when the panel has none).
  virtual int UpdatePredmetMenu(float dt, qvrgame::CMouseCursor* cursor) { (void)dt, (void)cursor; return -2; }
  virtual void RenderPredmetMenu() {}
  virtual qvrgame::CStaticObject3D* GetDirka() { return nullptr; }
  virtual qvrgame::CStaticObject3D* GetAlphaEkran2() { return nullptr; }
  virtual qvrgame::CStaticObject3D* GetAlphaEkran3() { return nullptr; }
  virtual qvrgame::CStaticObject3D* GetAlphaEkran4() { return nullptr; }
  // Close-up region: the two particle systems lent to an open region (not owned; null when
  // the panel has none), an item with an object held on the cursor, and the hint effects
  // drawn with the region's matrix (non-zero while they are still active).
  virtual qvrgame::CParticleSystem* GetRegionParticleSystem() { return nullptr; }
  virtual qvrgame::CParticleSystem* GetRegionParticleSystem2() { return nullptr; }
  virtual bool HasCursorPredmet() { return false; }
  virtual int RenderHintEffects(qvrmath::Mat4<float> matrix) { (void)matrix; return 0; }
  // Opens a tip box from its dialog template ("tips_gp", "tips2_gp") with a text (may be
  // empty) and the text's reference (group and key; empty for a literal text).
  virtual void ShowTip(const std::wstring& templ, const std::wstring& text, const std::wstring& group,
                       const std::wstring& key) {
    (void)templ, (void)text, (void)group, (void)key;
  }
  // Level: the panel's frame around a full-screen location, its lent particle systems
  // (not owned; null when none), the held item drawn at the cursor, the morph effect
  // (non-zero while still active), the slide while the episode fades, and the item-name
  // texts that fly to the list.
  // (Returns long, as the panel's form does, so that one operation of the panel answers both.)
  virtual long Update(float dt, qvrgame::CMouseCursor* cursor) { (void)dt, (void)cursor; return 0; }
  virtual long Render() { return 0; }
  virtual void RenderOverlay() {}
  virtual void RenderCursorPredmet() {}
  virtual int RenderMorphEffect() { return 0; }
  virtual void Reset() {}
  virtual qvrgame::CParticleSystem* GetLevelParticleSystem() { return nullptr; }
  virtual qvrgame::CParticleSystem* GetLevelParticleSystem2() { return nullptr; }
  virtual void UpdatePanelSlide(float dt, qvrgame::CMouseCursor* cursor) { (void)dt, (void)cursor; }
  virtual void ClearMoveTexts() {}
  // Episode and logic: the full-screen darkening quad "Alpha_ekran" the fades borrow (not
  // owned; null when none), the episode that receives the panel's calls, and the emptying
  // of the inventory and hidden-object lists when an episode initialises.
  virtual qvrgame::CStaticObject3D* GetAlphaEkran() { return nullptr; }
  virtual void SetScene(CBaseEpisod* episod) { (void)episod; }
  virtual void ClearPredmetLists() {}
};

extern IScenePanel* gScenePanel;

// Tip boxes (gHintMenu, gHintMenuPanel, gHintMenuMiniGame): Interface/HintMenu.h. Their
// operations the scenes call are virtual, so tests install recording boxes.
