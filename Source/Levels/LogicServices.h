#pragma once
// What a scene reaches of the quest logic: the episode it is attached to and the logic
// manager's registries. The quest logic implements these later; until then a scene sees
// only these declarations, every call has a harmless default, and every caller tests the
// pointer or global before use. Tests install recording fakes.
#include <string>

#include "Logic/ActionInfo.h"

namespace qvrgame {
class CBaseObject;
}
class CBaseMiniGame;

// The episode as a scene uses it.
class CBaseEpisod {
 public:
  virtual ~CBaseEpisod() = default;
  // Episode action (the "del_" + category forms of item clicks); 0 refuses.
  virtual int RunAction(const std::wstring& name, int mode, const SActionCommand* query, int mask) {
    (void)name, (void)mode, (void)query, (void)mask;
    return 1;
  }
  virtual void MarkChanged() {}
  // Progress value 3 for the simple item.
  virtual void MarkSimpleDeleted(const std::wstring& category, const std::wstring& name) { (void)category, (void)name; }
  virtual void SetPredmetCounter(const std::wstring& name) { (void)name; }
  // Hook for complex "find" pieces; refuses by default.
  virtual bool OnComplexItemClick(const std::wstring& category, const std::wstring& name, int num) {
    (void)category, (void)name, (void)num;
    return false;
  }
  virtual void TakeKusok(const std::wstring& category, const std::wstring& name, int num, qvrgame::CBaseObject* object) {
    (void)category, (void)name, (void)num, (void)object;
  }
  virtual void BuildHogList(const std::wstring& name) { (void)name; }

  // Condition tests on other scenes and on the progress store.
  virtual bool IsTrianglePickable(const std::wstring& back, const std::wstring& region, const std::wstring& name) {
    (void)back, (void)region, (void)name;
    return false;
  }
  virtual bool IsObjectVisible(const std::wstring& back, const std::wstring& region, const std::wstring& name) {
    (void)back, (void)region, (void)name;
    return false;
  }
  virtual bool IsObjectUpdating(const std::wstring& back, const std::wstring& region, const std::wstring& name) {
    (void)back, (void)region, (void)name;
    return false;
  }
  virtual bool IsSimpleVisible(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; return false; }
  virtual bool IsComplexVisible(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; return false; }
  virtual bool IsSimpleOpen(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; return false; }
  virtual bool IsComplexOpen(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; return false; }
  virtual bool IsSimpleDeleted(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; return false; }
  virtual bool IsComplexDeleted(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; return false; }
  virtual bool IsRestKusCount(const std::wstring& c, const std::wstring& n, int count) {
    (void)c, (void)n, (void)count;
    return false;
  }

  // Commands of scene actions that the episode carries out.
  virtual void ApplyTrianglePickable(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag) {
    (void)back, (void)region, (void)name, (void)flag;
  }
  virtual void ApplyObjectVisible(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag,
                                  const std::wstring& effect, int reload) {
    (void)back, (void)region, (void)name, (void)flag, (void)effect, (void)reload;
  }
  virtual void ApplyObjectUpdate(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag) {
    (void)back, (void)region, (void)name, (void)flag;
  }
  virtual void ApplyObjectRender2D(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag) {
    (void)back, (void)region, (void)name, (void)flag;
  }
  virtual void ApplyObjectTopRender(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag) {
    (void)back, (void)region, (void)name, (void)flag;
  }
  virtual void OpenSimpleObject(const std::wstring& c, const std::wstring& n, const std::wstring& tips,
                                const std::wstring& effect, int alwaysPick) {
    (void)c, (void)n, (void)tips, (void)effect, (void)alwaysPick;
  }
  virtual void AddComplexObject(const std::wstring& c, const std::wstring& n, const std::wstring& tips,
                                const std::wstring& effect, int alwaysPick) {
    (void)c, (void)n, (void)tips, (void)effect, (void)alwaysPick;
  }
  virtual void DeleteSimpleObject(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; }
  virtual void DeleteComplexObject(const std::wstring& c, const std::wstring& n) { (void)c, (void)n; }
  virtual void AddPredmet(const std::wstring& name, const std::wstring& place) { (void)name, (void)place; }
  virtual void DecreaseEndCounter(const std::wstring& back, const std::wstring& name) { (void)back, (void)name; }
  virtual void DecreaseBegCounter(const std::wstring& back, const std::wstring& name) { (void)back, (void)name; }
  virtual int RunBackAction(const std::wstring& back, const std::wstring& region, const std::wstring& action, int mode,
                            const SActionCommand* query, int mask) {
    (void)back, (void)region, (void)action, (void)mode, (void)query, (void)mask;
    return 1;
  }
  virtual int RunBackActionE(const std::wstring& back, const std::wstring& region, const std::wstring& action, int mode,
                             const SActionCommand* query, int mask) {
    (void)back, (void)region, (void)action, (void)mode, (void)query, (void)mask;
    return 1;
  }
  virtual void StartRolik(const std::wstring& name, int a, int b) { (void)name, (void)a, (void)b; }
  virtual void PlayMusic(const std::wstring& name, int flag) { (void)name, (void)flag; }
  virtual void SetMusicVolume(float level, float seconds) { (void)level, (void)seconds; }
  virtual void StopMusic(float fade, int flag) { (void)fade, (void)flag; }
  virtual void SetSimpleTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& tips) {
    (void)c, (void)n, (void)tips;
  }
  virtual void SetComplexTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& tips) {
    (void)c, (void)n, (void)tips;
  }
  virtual void SetKusokTextTips(const std::wstring& c, const std::wstring& n, int num, const std::wstring& tips) {
    (void)c, (void)n, (void)num, (void)tips;
  }
};

// The logic manager as a scene uses it; gSceneLogic is set while it exists.
class ISceneLogic {
 public:
  virtual ~ISceneLogic() = default;
  // The registered mini-game frame of that name (without regard to case); null when none.
  virtual CBaseMiniGame* FindMiniGame(const std::wstring& name) = 0;
  // The hint text of an inventory item; empty when none.
  virtual std::wstring GetPredmetHintText(const std::wstring& name) = 0;
};

extern ISceneLogic* gSceneLogic;

// Length of the hidden-object list the episode builds next (15, or 4 for "hog2").
extern int gHogListLength;
