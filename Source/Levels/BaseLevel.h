#pragma once
// A full-screen location of the game: a scene that also hosts its close-up regions and
// portals and fixes the update and render order of the whole location (the level's
// objects, its open region, the game panel, the character dialogs).
//
// Regions belong to the logic's registry (gRegions); the level only points at the ones
// its episode lists. A region the registry no longer holds is never reached again.
//
// While a region is open the front of the wait queue holds 4 (open), 5 (closing) or 11
// (closing because its work is done); sound, pause and query calls then reach the open
// region as well.
#include <map>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"

class CBaseRegion;

// An open portal item: its entry, and whether the cursor is over it this frame.
struct SPortalRecord {
  int mEntry = -1;
  int mHover = 0;
};

class CBaseLevel : public CBaseBack {
 public:
  explicit CBaseLevel(qvrgame::CGameCore* core = nullptr);
  ~CBaseLevel() override;

  // Scene operations.
  using CBaseBack::Load;
  int Load(unsigned long flags) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;
  int LoadLogicInfo(TiXmlElement* level) override;
  void PlacePortals() override;
  void HideSimpleItemSelection(const SBackSimpleItem& item) override;

  // Actions: the level's actions reach its regions first.
  bool FindAction(const std::wstring& name, SActionInfo** out) override;
  bool HasAction(const std::wstring& name) override;
  int RunAction(const std::wstring& name, int mode, int flags, int mask) override;
  int RunActionQuery(const std::wstring& name, int mode, const SActionCommand* query, int mask) override;
  int RunRegionAction(const std::wstring& region, const std::wstring& name, int mode, const SActionCommand* query,
                      int mask) override;
  int RunOwnRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                         const SActionCommand* query, int mask) override;
  int ExecuteActionStep(SActionCommand& command, int mode, int fresh) override;

  // Object operations in a named region (empty name: the level's own).
  void ApplyObjectUpdateInRegion(const std::wstring& region, const std::wstring& name, int update) override;
  void ApplyObjectRender2DInRegion(const std::wstring& region, const std::wstring& name, int value) override;
  void ApplyObjectTopRenderInRegion(const std::wstring& region, const std::wstring& name, int value) override;
  void ApplyObjectVisibleInRegion(const std::wstring& region, const std::wstring& name, int visible,
                                  const std::wstring& effect, int reload) override;
  void ApplyObjectsVisibleByMaskInRegion(const std::wstring& region, const std::wstring& prefix, int visible,
                                         const std::wstring& effect, int reload, int first, int last) override;
  void ApplyTrianglePickableInRegion(const std::wstring& region, const std::wstring& name, int pickable) override;
  void ApplyTrianglesPickableByMaskInRegion(const std::wstring& region, const std::wstring& prefix, int pickable,
                                            int first, int last) override;
  bool IsObjectVisibleInRegion(const std::wstring& region, const std::wstring& name) override;
  bool IsObjectUpdatingInRegion(const std::wstring& region, const std::wstring& name) override;
  bool IsTrianglePickableInRegion(const std::wstring& region, const std::wstring& name) override;

  // Items: the level's own, then every region's.
  void AddItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect, int alwaysPick) override;
  void AddComplexItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect,
                      int alwaysPick) override;
  void DeleteItem(const std::wstring& category, const std::wstring& name) override;
  void DeleteComplexItem(const std::wstring& category, const std::wstring& name) override;
  void ApplyItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                        const std::wstring& effect, int reload) override;
  void ApplyComplexItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                               const std::wstring& effect, int reload) override;
  bool IsComplexItemOpen(const std::wstring& category, const std::wstring& name) override;
  int CountItemsLeft(int countAll) override;
  int CountPushItems() override;

  // Hover and click of region and portal items.
  int OnItemHover(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name) override;
  int OnItemClick(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name) override;
  void SetSimpleItemCursor(const std::wstring& category, int entry) override;

  // Wait queue: codes 4, 5 and 11 are the open region's.
  void StartSceneEvent(int arg) override;
  void FinishSceneEvent(int arg) override;
  bool IsIdle() override;
  bool IsPanelWaitActive() override;
  bool IsInteractive() override;
  bool ShowPredmetMenu(const std::wstring& item) override;

  // Attach, start, saved state.
  int AttachToEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
  int ReattachToEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
  int StartBack(int flags) override;
  int RestoreSceneState() override;
  void ReInit() override;
  void ReLoadTexts() override;
  void StopAll() override;
  void FinishPendingWork(const std::wstring& episodName) override;
  void ClearSavedState() override;
  void ClearSavedStateOnJump() override;

  // Sounds and pausing: the level's, then the open region's.
  void PauseSounds() override;
  void UnPauseSounds() override;
  void StopSounds() override;
  void PauseAmbientSounds() override;
  void UnPauseAmbientSounds() override;
  void StopAllAmbientSounds() override;
  void StopAllMusic() override;
  void FadeOutAmbientSounds() override;
  void FadeOutMusic() override;
  void PauseObjects() override;
  void UnPauseObjects() override;
  float GetGlobalAmbientSound(const std::wstring& name) override;
  void UpdateAmbience(float dt) override;

  // The level's own operations.
  virtual void ShowItemGlow(const std::wstring& category, const SBackSimpleItem& item);
  virtual void UpdateInput(float dt, qvrgame::CMouseCursor* cursor);
  // Per-frame rules; concrete levels override it.
  virtual void UpdateGame(float dt, qvrgame::CMouseCursor* cursor);
  // 1 when the region is now the open one (its objects loaded, the wait code not yet
  // pushed); 0 when another is open or the name is no region of this level.
  virtual int OpenRegion(const std::wstring& name, int openFlag, int windowFlag, int topRender, int zoomFromItem);
  virtual void UpdateRegionState(float dt, qvrgame::CMouseCursor* cursor);
  // Closes the region open at code 4 as its close button does (the hint search closes it
  // this way): the closing animation starts and the front code becomes 5; the end of
  // closing then runs "close_region_" once. 0 when no region is open at code 4 or its
  // closing cannot start now.
  virtual int RequestRegionClose();
  virtual void UpdateRegionAmbience(float dt);
  virtual void RenderRegion();
  virtual void RenderRegionTop();
  virtual void ResetCursorMode();
  virtual void RenderOverlays();
  virtual void AddPortal(int entry);
  virtual void RemovePortal(int entry);
  virtual void HighlightPortal(int entry);
  virtual void UpdateHook(float dt);
  virtual void ClearPortalHighlights();
  // The region a "region" item opens still has something to do.
  virtual bool RegionHasWork(const std::wstring& item, int flag);
  // "region" items whose region has nothing left to do lose their glint.
  virtual void StopDoneRegionGlows();
  virtual long RenderWithoutPanel();
  virtual long RenderBackAndPanel();
  virtual long UpdateWhileFadingIn(float dt);
  virtual long UpdateWhileFadingOut(float dt, qvrgame::CMouseCursor* cursor);
  virtual bool IsTrianglePickableAnywhere(const std::wstring& name);
  // Passed to every region; the level itself does nothing, and answers true when a region
  // does.
  void OnPanelItemCleared(const std::wstring& name) override;
  bool SpareRegionQuery(int a, int b) override;
  virtual int CountAllMouseItems();
  virtual bool HasMorphItem();
  // The hint button (BaseLevelHint.cpp): 1 a hint was shown (with `flag` set: one exists,
  // nothing is shown), -1 it points away from the scene (the map or an exit), 0 nothing.
  virtual int ShowHint(int flag);
  int FindHintTarget() override;
  bool AddHintCandidate(const std::wstring& category, const std::wstring& name, HintCandidates& list, int entry,
                        const std::wstring& trigger) override;
  virtual void ResetRegionCursorMode();
  virtual int GetFadeOnSwitch() { return mFadeOnSwitch; }
  virtual void SetFadeOnSwitch(int value) { mFadeOnSwitch = value; }
  virtual void ApplyObjectUpdateEverywhere(const std::wstring& name, int update);
  virtual bool IsObjectUpdatingAnywhere(const std::wstring& name);

  // One of `count` candidates, drawn from the game's 15-bit generator; -1 when there is
  // none.
  static int PickRandomIndex(int count);

  // The region of a "region" item, found by probing its click actions; null when its
  // actions name no region of this level.
  CBaseRegion* FindItemRegion(const std::wstring& item);
  // The region of this level under that exact name; null when none (or gone).
  CBaseRegion* FindLevelRegion(const std::wstring& name);
  // A region probe (mode 4) records the region its Run Region command names here.
  void SetQueriedRegion(const std::wstring& name) { mQueriedRegion = name; }
  const std::wstring& GetQueriedRegion() const { return mQueriedRegion; }

  // Read access for the episode and tests.
  const std::map<std::wstring, CBaseRegion*>& RegionMap() const { return mRegionMap; }
  CBaseRegion* GetOpenRegion() const { return mOpenRegion; }
  const std::vector<SPortalRecord>& Portals() const { return mPortals; }
  const std::map<int, int>& CameraPoints() const { return mCameraPoints; }
  const std::wstring& GetClickedRegionItem() const { return mClickedRegionItem; }
  void SetClickedRegionItem(const std::wstring& name) { mClickedRegionItem = name; }
  float GetRolikFade() const { return mRolikFade; }
  int IsPanelHidden() const { return mPanelHidden; }

 protected:
  // The region's wait codes at the front, with the open region still there.
  bool RegionWaitInFront();
  CBaseRegion* OpenRegionAlive();
  // Every region of the map that the registry still holds, in map order.
  std::vector<CBaseRegion*> Regions();
  void MakeRegionObjects();
  SPortalRecord* FindPortal(int entry);
  // The level's own runner: a normal run reaches every region first.
  int RunLevelAction(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  // A region leaves the level after closing: its "close_region_" action, and with `done`
  // its opener item is deleted through the episode.
  void RunCloseRegionAction(CBaseRegion* region);
  // The closing animation of the region starts after `delay` seconds, its sounds fade and
  // the level's veil lifts; false when the region cannot close now.
  bool StartRegionClosing(CBaseRegion* region, float delay);
  void DeleteOpenerItem(CBaseRegion* region);
  // Hint helpers: the "region" items whose region has work of the trigger kind; the item
  // pairs (where to take an item, where to use it); the way out towards the map's route.
  void HintRegionCandidates(const std::wstring& trigger, HintCandidates& out);
  bool ShowHintPairs(int flag);
  int ShowHintRoute();

  std::map<std::wstring, CBaseRegion*> mRegionMap;
  CBaseRegion* mOpenRegion = nullptr;
  std::vector<SPortalRecord> mPortals;
  std::map<int, int> mCameraPoints;  // portal entry -> its "TPOC_" camera point entry
  std::wstring mClickedRegionItem;
  std::wstring mQueriedRegion;
  float mRolikFade = 0.0f;
  int mFadeOnSwitch = 1;
  int mPanelHidden = 0;
};
