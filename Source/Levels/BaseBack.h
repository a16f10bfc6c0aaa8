#pragma once
// The base of every scene (levels, close-up regions and the concrete scenes): the object
// table read from the scene file, its name indexes and item lists, the animation-file
// objects, the path objects, the scene form, picking and drawing, and the objects' saved
// state in the current player's profile. Format of the files in docs/formats.md,
// "Scene files".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/DrawRuns.h"
#include "qvrgame/BaseObject.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"
#include "Levels/BackPathGroup.h"
#include "Levels/BackScriptTypes.h"
#include "Levels/BackWaitTypes.h"
#include "Levels/LogicServices.h"
#include "Levels/SceneRowWord.h"
#include "qvrcore/NameIndex.h"
#include "Levels/SceneServices.h"
#include "Profiles/UserInfo.h"

class TiXmlElement;

namespace qvrgame {
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
class CBaseGeometryObject;
class CParticleSystem;
class CGUIForm;
class CGManagerSound;
class CGManagerAmbientSound;
}  // namespace qvrgame

// One entry of the object table; its index is its identity everywhere.
struct SBackObject {
  // Every word that decides how an entry updates, picks or draws moves the row clock when
  // written (Levels/SceneRowWord.h).
  CSceneRowWord<qvrgame::CBaseObject*> mRenderObject{nullptr};        // owned unless mFormMark
  CSceneRowWord<qvrgame::CStaticObject3D*> mTruncateStatic{nullptr};  // not owned
  CSceneRowWord<CMaxAnim*> mTruncateAnim{nullptr};                    // not owned
  CSceneRowWord<qvrgame::CTriangleObject3D*> mPickMesh{nullptr};      // owned
  // What every frame reads of each entry comes first, so that it shares few cache lines.
  CSceneRowWord<int> mVisible{1};
  CSceneRowWord<int> mZTest{0};
  CSceneRowWord<int> mCustomRender{0};
  CSceneRowWord<int> mRenderType{0};  // 0 normal, 1 highlight, 2 top, 3 top highlight
  CSceneRowWord<int> mUpdate{1};
  CSceneRowWord<int> mPickable{0};
  CSceneRowWord<int> mState{0};  // 0 none or closed, 1 open, 3 done
  CSceneRowWord<float> mSpinSpeed{0.0f};
  CSceneRowWord<int> mFormMark{0};    // the render object is a child of the scene form
  int mZoomFollow = 1;
  CSceneRowWord<int> mRender2D{0};
  int mSceneFile = 1;   // 0: made by the animation file, deleted at every UnLoad
  CSceneRowWord<int> mAlwaysPick{0};
  int mPause = 0;
  std::wstring mNameModel;
  std::wstring mTriangleModel;
  // The model and pick mesh checked at load and made when the scene is first loaded for
  // show (kMakeModel, kMakePick).
  unsigned char mToMake = 0;
  static constexpr unsigned char kMakeModel = 1, kMakePick = 2;
};

struct SBackSimpleItem {
  std::wstring mName;
  int mIndex = -1;
  int mSelIndex = -1;
};

struct SBackKusok {
  int mNum = 0;
  int mIndex = -1;
  int mSelIndex = -1;
};

struct SBackComplexItem {
  std::wstring mName;
  std::vector<SBackKusok> mPieces;
  std::vector<int> mLivePieces;
};

struct SBackPathItem {
  int mIndex = -1;
  int mStartVisible = -1, mEndVisible = -1;
  int mLoadTransf = -1, mSaveEndPos = -1;
  int mStartSmooth = -1, mEndSmooth = -1;
  std::wstring mTrack;
};

struct SBackPathObject {
  std::wstring mName;
  CBackPathGroup mGroup;
  std::vector<SBackPathItem> mItems;
};

// One thing a hint can point at: the entry to mark and the item it belongs to.
struct SHintCandidate {
  int mEntry = -1;
  std::wstring mName;
};
using HintCandidates = std::vector<SHintCandidate>;

struct SBackPathRun {
  int mPath = -1;
  std::wstring mEndAction;
  int mQueued = 0;
};

struct SBackPathQueued {
  int mPath = -1;
  std::wstring mEndAction;
};

class CBaseBack : public qvrgame::CBaseObject {
 public:
  explicit CBaseBack(qvrgame::CGameCore* core = nullptr);  // null: the global game core
  ~CBaseBack() override;

  // Engine operations.
  using qvrgame::CBaseObject::Load;
  int Load(unsigned long flags) override;
  long Render() override { return 0; }
  long Update(float, qvrgame::CMouseCursor*) override { return 0; }
  long Release(int flags) override;
  int UnLoad(unsigned long flags) override;

  // Scene file and companions.
  virtual int LoadBack(const std::wstring& path);
  virtual int LoadLevelXml(const std::wstring& path);
  virtual int LoadAnimObjects(const std::wstring& path, const std::wstring& modelFile);
  virtual int LoadLogicInfo(TiXmlElement* level);
  virtual int LoadStaticModels(const std::wstring& modelFile);
  virtual int LoadTriangleModels(const std::wstring& triangleFile);
  // Makes the models and pick meshes the load checked and left to make (the first Load
  // and StartBack of the scene), so that a start-up reading every scene builds none of
  // them.
  void MakeSceneObjects();
  virtual int LoadPathObjects(const std::wstring& path);
  virtual int LoadFormObjects(const std::wstring& formFile, const std::wstring& modelFile,
                              const std::wstring& triangleFile);

  // Picking and drawing.
  virtual void ResetObjects();
  virtual long UpdateMousePick(float dt, qvrgame::CMouseCursor* cursor, int noPick);
  virtual void UpdateObjects(float dt);
  virtual void ApplyWorldMatrix();
  // Draws the entries of a pass. Runs of unchanged plain models are queued again as they
  // were queued the frame before (see SetDrawReplay), so RenderObject is not asked for
  // them: a class that draws an entry its own way does it through mCustomRender.
  virtual void RenderObjects(int pass);
  virtual void RenderObject(int index, int pass);
  // Replaying unchanged runs of entries is on unless switched off (tests compare).
  void SetDrawReplay(bool on);
  // Runs of entries replayed and recorded since the scene was made.
  uint64_t ReplayedRuns() const { return mRunCounts.replayed; }
  uint64_t RecordedRuns() const { return mRunCounts.recorded; }
  // The recorded runs of each pass (BaseBackDraw.cpp).
  struct SDrawRuns;
  struct SDrawRunsDelete {
    void operator()(SDrawRuns* runs) const;
  };
  virtual void RenderElement(int index);
  virtual void SetAllRender2D(int flag);
  virtual long SetSceneAlpha(float alpha);
  virtual void PauseObjects();
  virtual void UnPauseObjects();
  // The item and highlight hooks (BaseBackClick.cpp, BaseBackGlints.cpp).
  virtual int OnEntryMouse(int index, int button, qvrgame::CMouseCursor* cursor);
  virtual void ShowGameTextTip(const wchar_t* key);
  virtual void RenderHighlight(qvrgame::CBaseObject* object);
  virtual long SetHighlightsAlpha(float alpha);
  virtual void SetRender2DByIndex(int index, int flag);

  // Scripted actions: RunAction runs the scene's own action without a query command
  // (flags unused); OnAction is the concrete scenes' hook for names the data does not
  // answer alone (the base accepts).
  virtual int RunAction(const std::wstring& name, int mode, int flags, int index);
  virtual int OnAction(const std::wstring& name, int mode);
  // Scene hooks the episode forwards: an item left the cursor of the game panel (the
  // tutorial scenes end a tip on it), and the panel's question whether the item in hand is
  // to be hidden (no scene hides it yet). The base does nothing and answers false.
  virtual void OnPanelItemCleared(const std::wstring& name) { (void)name; }
  virtual bool SpareRegionQuery(int a, int b) { (void)a, (void)b; return false; }

  // Items (BaseBackItems.cpp): opening, closing, hiding and re-synchronising them with
  // the progress store, and their counts.
  virtual void AddItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect, int alwaysPick);
  virtual void AddComplexItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect, int alwaysPick);
  virtual void DeleteItem(const std::wstring& category, const std::wstring& name);
  virtual void DeleteComplexItem(const std::wstring& category, const std::wstring& name);
  virtual void HideAllItems();
  virtual void SyncItemsWithProgress(int showGlints);
  virtual void HideSimpleItems(const std::wstring& category);
  virtual void HideComplexItems(const std::wstring& category);
  virtual void SyncSimpleItems(const std::wstring& category, int showGlints);
  virtual void SyncComplexItems(const std::wstring& category, int showGlints);
  virtual void HideSimpleItemSelection(const SBackSimpleItem& item);
  virtual void HideComplexPieceSelection(const SBackKusok& piece);
  virtual void ShowSimpleItemGlow(const std::wstring& category, const SBackSimpleItem& item, int flag);
  virtual void ShowComplexPieceGlow(const std::wstring& category, const SBackKusok& piece);
  SBackSimpleItem* FindSimpleItem(const std::wstring& category, const std::wstring& name);
  SBackComplexItem* FindComplexItem(const std::wstring& category, const std::wstring& name);
  bool HasSimpleItem(const std::wstring& category, const std::wstring& name) { return FindSimpleItem(category, name); }
  bool HasComplexItem(const std::wstring& category, const std::wstring& name) { return FindComplexItem(category, name); }
  // First item (live piece) of the entry, in map order; false when none.
  bool FindSimpleItemByEntry(int entry, std::wstring* category, SBackSimpleItem** item);
  bool FindComplexItemByEntry(int entry, std::wstring* category, SBackComplexItem** item, int* live);
  bool IsLastComplexPiece(const std::wstring& category, const std::wstring& name, int entry);
  virtual bool IsComplexItemOpen(const std::wstring& category, const std::wstring& name);
  // Episode items: appends to the progress record a piece (active 1) for every piece this
  // scene shows of the item.
  virtual void GetComplexItemPieces(const std::wstring& category, SSadanieComplex& record) {
    if (const SBackComplexItem* item = FindComplexItem(category, record.mName)) {
      for (const SBackKusok& piece : item->mPieces) {
        SSadanieKusok k;
        k.mNum = piece.mNum;
        k.mActive = 1;
        record.mKuski.push_back(k);
      }
    }
  }
  // The hint (BaseBackHint.cpp). FindHintTarget: 1 when something is left to hint in
  // the scene; the base scene has none. AddHintCandidate appends the entry (the level
  // accepts a "region" item only when its region has work of the trigger kind).
  // ShowHintAtObject: the panel's marker 0 or 1 on the entry, following the object.
  virtual int FindHintTarget() { return 0; }
  virtual bool AddHintCandidate(const std::wstring& category, const std::wstring& name, HintCandidates& list,
                                int entry, const std::wstring& trigger);
  virtual void ShowHintAtObject(int entry, qvrgame::CBaseObject* follow, int marker);
  int GetHintShown() const { return mHintShown; }
  // The entry the last hint marked (-1 none); each search starts with none.
  int GetHintEntry() const { return mHintEntry; }
  virtual int CountFindItems();
  virtual int CountPushItems();
  virtual int CountMouseItems(int onlyClickable);
  virtual int CountItemsLeft(int countAll);

  // Hover and click (BaseBackClick.cpp). Results: 0 went through, 2 stop; the entry
  // handlers add 1 when the entry was an item of their kind; queries answer 1 or 0.
  virtual int OnSimpleItemMouse(int entry, int button);
  virtual int OnComplexItemMouse(int entry, int button);
  virtual int OnObjectMouse(int entry, int button);
  virtual int OnItemHover(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name);
  virtual int OnItemClick(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name);
  virtual int ClickSimpleItem(int entry, const std::wstring& category, const std::wstring& name);
  virtual int ClickComplexItem(int entry, const std::wstring& category, const std::wstring& name);
  virtual int CanClickItem(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name,
                           const SActionCommand* query, int mask);
  virtual int CanClickSimpleItem(int entry, const std::wstring& category, const std::wstring& name,
                                 const SActionCommand* query, int mask);
  virtual int CanClickComplexItem(int entry, const std::wstring& category, const std::wstring& name,
                                  const SActionCommand* query, int mask);
  virtual void SetSimpleItemCursor(const std::wstring& category, int entry);
  virtual void SetComplexItemCursor(const std::wstring& category);
  virtual void SpawnFoundSparkle(int entry);
  virtual void OnHogItemHover(int entry);
  virtual void ShowTip(const std::wstring& key, const std::wstring& group);
  virtual void ShowTipDialog(const std::wstring& text);
  virtual void ShowObjectTip(const std::wstring& name);
  virtual bool IsCursorOverInterface(qvrgame::CMouseCursor* cursor);
  int IsWrongItemShown() const { return mWrongItemShown; }

  // Glints, highlights and alpha fades (BaseBackGlints.cpp).
  virtual void ShowSelectionGlow(int entry, int mode);
  virtual void StopSelectionGlow(int entry, int arg);
  virtual void UpdateSelectionGlows(float dt);
  virtual void StartHighlight(int key, int entry);
  virtual void HoverHighlight(int key);
  virtual void PulseHighlight(int key);
  virtual void HoverAllHighlights();
  virtual void StopHighlight(int key);
  virtual void UpdateHighlights(float dt);
  virtual void StartAlphaFade(int entry, const std::wstring& command);
  virtual void UpdateAlphaFades(float dt, float scale);
  virtual void ClearAlphaFades();
  const std::vector<SBackGlint>& Glints() const { return mGlints; }
  const std::vector<SBackHighlight>& Highlights() const { return mHighlights; }
  const std::vector<SBackAlphaFade>& AlphaFades() const { return mAlphaFades; }

  // Objects by name and the action verbs' setters (BaseBackObjects.cpp). "By name": the
  // NameModel index first, then the TriangleModel index.
  int FindByName(const std::wstring& name) const;
  qvrgame::CStaticObject3D* GetStaticObject(const std::wstring& name) const;
  qvrgame::CTriangleObject3D* GetTriangleObject(const std::wstring& name) const;
  virtual void SetObjectVisible(const std::wstring& name, int value);
  virtual void SetObjectUpdate(const std::wstring& name, int value);
  virtual void SetObjectPickable(const std::wstring& name, int value);
  virtual void SetObjectCustomRender(const std::wstring& name, int value);
  virtual void SetObjectZEnable(const std::wstring& name, int value);
  virtual void SetRender2DByName(const std::wstring& name, int value);
  virtual void ReloadObjectTransform(const std::wstring& name);
  virtual void ApplyObjectVisible(const std::wstring& name, int visible, const std::wstring& effect, int reload);
  virtual void ApplyTrianglePickable(const std::wstring& name, int pickable);
  virtual void ApplyObjectUpdate(const std::wstring& name, int update);
  virtual void ApplyObjectRender2D(const std::wstring& name, int value);
  virtual void ApplyObjectTopRender(const std::wstring& name, int value);
  virtual void ApplyItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                                const std::wstring& effect, int reload);
  virtual void ApplyComplexItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                                       const std::wstring& effect, int reload);
  virtual void ApplyObjectsVisibleByMask(const std::wstring& prefix, int visible, const std::wstring& effect, int reload,
                                         int first, int last);
  virtual void ApplyTrianglesPickableByMask(const std::wstring& prefix, int pickable, int first, int last);
  void CollectNumberedObjects(const std::wstring& prefix, int first, int last, std::vector<int>& out) const;
  virtual bool IsObjectVisible(const std::wstring& name) const;
  virtual bool IsObjectUpdating(const std::wstring& name) const;
  virtual bool IsTrianglePickable(const std::wstring& name) const;
  virtual void DecreaseBegCounter(const std::wstring& name);
  virtual void DecreaseOwnBegCounter();
  virtual void DecreaseEndCounter(const std::wstring& name);
  virtual void DecreaseOwnEndCounter();
  // Region twins: a scene that is no level has no regions; they go to the parent scene.
  virtual void ApplyObjectUpdateInRegion(const std::wstring& region, const std::wstring& name, int update);
  virtual void ApplyObjectRender2DInRegion(const std::wstring& region, const std::wstring& name, int value);
  virtual void ApplyObjectTopRenderInRegion(const std::wstring& region, const std::wstring& name, int value);
  virtual void ApplyObjectVisibleInRegion(const std::wstring& region, const std::wstring& name, int visible,
                                          const std::wstring& effect, int reload);
  virtual void ApplyObjectsVisibleByMaskInRegion(const std::wstring& region, const std::wstring& prefix, int visible,
                                                 const std::wstring& effect, int reload, int first, int last);
  virtual void ApplyTrianglePickableInRegion(const std::wstring& region, const std::wstring& name, int pickable);
  virtual void ApplyTrianglesPickableByMaskInRegion(const std::wstring& region, const std::wstring& prefix, int pickable,
                                                    int first, int last);
  virtual bool IsObjectVisibleInRegion(const std::wstring& region, const std::wstring& name);
  virtual bool IsObjectUpdatingInRegion(const std::wstring& region, const std::wstring& name);
  virtual bool IsTrianglePickableInRegion(const std::wstring& region, const std::wstring& name);

  // The action runner (BaseBackActions.cpp). Modes: 0 normal, 1 query, 2 silent, 4 region
  // probe, 8 silent without delays.
  void SetEpisod(CBaseEpisod* episod) { mEpisod = episod; }
  CBaseEpisod* GetEpisod() const { return mEpisod; }
  bool IsActionRunning(const std::wstring& name) const;
  virtual bool FindAction(const std::wstring& name, SActionInfo** out);
  virtual bool HasAction(const std::wstring& name);
  virtual int RunActionQuery(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  virtual int RunOwnAction(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  virtual int RunRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                              const SActionCommand* query, int mask);
  virtual int RunOwnRegionAction(const std::wstring& region, const std::wstring& name, int mode,
                                 const SActionCommand* query, int mask);
  virtual bool RunIfBlock(const SActionIf& block, SActionInfo& action, const std::wstring& blockName, int& result,
                          int mode, const SActionCommand* query, int mask);
  virtual bool RunRefIfBlock(const SActionIf& block, SActionInfo& action, const std::wstring& blockName, int& result,
                             int mode, const SActionCommand* query, int mask);
  virtual bool EvaluateCondition(const SActionCondition& condition, const SActionInfo& action);
  virtual bool EvaluateRefCondition(const SActionCondition& condition, const SActionInfo& action);
  static std::wstring IfBlockName(const std::wstring& action, size_t block);

  // The action-step interpreter (BaseBackInterpreter.cpp); answers 1.
  virtual int ExecuteActionStep(SActionCommand& command, int mode, int fresh);
  virtual void PlaySound(const std::wstring& name, float volume, float fadeIn, int restart);

  // Delayed commands (BaseBackDelayed.cpp).
  virtual void UpdateDelayedCommands(float dt);
  virtual void FlushDelayedCommands();
  bool IsDelayedCommandQueueEmpty() const { return mDelayedCommands.empty(); }
  const std::vector<SActionCommand>& DelayedCommands() const { return mDelayedCommands; }
  const std::vector<SBackDelayedAction>& DelayedActions() const { return mDelayedActions; }
  CBaseMiniGame* GetHostedMiniGame() const { return mHostedMiniGame; }
  int GetPendingWaits() const { return mPendingWaits; }

  // Mini-game hosting (BaseBackMiniGame.cpp). The "Run MiniGame" row: 1 accepted, 0
  // refused (unknown name, or another game still hosted).
  int RunMiniGame(const std::wstring& name, const SActionCommand& command);
  // Runs "end_mini_" + name (a won game).
  virtual void OnMiniGameComplete(const std::wstring& name);
  void StartHostedMiniGame();
  void UpdateHostedMiniGame(float dt, qvrgame::CMouseCursor* cursor);
  bool IsHostedMiniGameDone() const;
  void FinishHostedMiniGame(CBaseMiniGame* ended);

  // Scene wait queue (BaseBackWait.cpp). A queue of wait codes, front first: only the front
  // runs; finishing it starts the next. Arguments: 0 normal, 1 skipped.
  virtual void PushSceneEvent(int code, int arg);
  virtual void PopSceneEvent(int arg);
  virtual void StartSceneEvent(int arg);
  virtual void FinishSceneEvent(int arg);
  virtual int GetSceneEventCode();  // the front code, 0 when none
  virtual bool IsIdle();
  virtual bool IsInteractive();
  virtual bool IsPanelWaitActive();
  virtual bool IsTutorialHintActive();
  virtual void SkipWaits();
  virtual void UpdateDelayedAction(float dt);
  virtual bool ShowPredmetMenu(const std::wstring& item);
  virtual void UpdatePredmetMenu(float dt, qvrgame::CMouseCursor* cursor);
  virtual void RenderPredmetMenu();
  virtual void UpdateMiniGame(float dt, qvrgame::CMouseCursor* cursor);
  virtual void RenderMiniGame();
  // Whether an action concerns a tutorial target: "mm_", "mc_" or "del_" followed by the
  // zone, the kind, the category, or the category, "_" and the item (or its piece action);
  // empty parts are not tried. Without regard to case.
  static bool MatchesHintTarget(const std::wstring& action, const std::wstring& kind, const std::wstring& category,
                                const std::wstring& item, const std::wstring& zone);
  virtual int StartTutorialHint(const std::wstring& name);
  virtual void EndTutorialHint(const std::wstring& name);
  virtual void CloseTutorialHint();
  virtual void UpdateTutorialHint(float dt, qvrgame::CMouseCursor* cursor);
  virtual void RenderTutorialHint();
  virtual void ShowDimOverlay(float alpha);
  virtual void HideDimOverlay(float hold);
  virtual void UpdateDimOverlay(float dt);
  virtual void RenderDimOverlay();
  virtual void ShowFadeOverlay();
  virtual void HideFadeOverlay();
  virtual void UpdateFadeOverlay(float dt);
  virtual void RenderFadeOverlay();
  // Empties the whole queue at once, with its counts ("CameraMove end2").
  void ClearWaitQueue();
  const std::vector<std::wstring>& PredmetQueue() const { return mPredmetQueue; }
  int GetInputBlocks() const { return mInputBlocks; }
  int GetDimState() const { return mDimState; }
  float GetDimValue() const { return mDimValue; }
  int GetFadeState() const { return mFadeState; }
  float GetFadeValue() const { return mFadeValue; }
  const std::wstring& GetTutorialHintName() const { return mTutorialHintName; }

  // Camera zoom and camera items (BaseBackZoom.cpp). Zoom states: 0 none, 1 zooming in,
  // 2 zoomed, 3 zooming out.
  virtual bool StartZoom(const qvrmath::Vec3<float>& point, float zoom, float frame, float speed, int showFrame);
  virtual bool StartZoomToObject(const std::wstring& name, float zoom, float frame, float speed, int showFrame);
  virtual bool StartZoomOut();
  virtual void UpdateZoom(float dt, int forced);
  virtual void PanZoom(const qvrmath::Vec3<float>& point);
  virtual void RenderZoomFrame();
  virtual void SetCameraItemsAlpha(float alpha);
  virtual void ApplyZoomMatrix();
  virtual void AddCameraItem(const std::wstring& kind, const std::wstring& category, const std::wstring& name);
  virtual void AddCameraObjects(const std::wstring& prefix, int first, int last);
  virtual void ClearCameraItems();
  // The "CameraMove" rows ("start", "end": a zoom record queued under wait code 2; "end2":
  // the reset at once).
  void RunCameraMove(const SActionCommand& command);
  void QueueZoom(const SBackZoomRecord& record);
  void ResetZoomAtOnce();
  int GetZoomState() const { return mZoomState; }
  float GetZoomScale() const { return mZoomScale; }
  const qvrmath::Vec3<float>& GetZoomCentre() const { return mZoomCentre; }
  const qvrmath::Vec3<float>& GetFrameOffset() const { return mFrameOffset; }
  const qvrmath::Mat4<float>& GetSceneMatrix() const { return mMatrix; }
  const std::vector<SBackCameraItem>& CameraItems() const { return mCameraItems; }
  const std::vector<SBackZoomRecord>& ZoomRecords() const { return mZoomRecords; }
  qvrgame::CStaticObject3D* GetZoomFrame() const { return mZoomFrame; }

  // Attach, start and sounds (BaseBackStart.cpp). StartBack flags: bit 0 first start in
  // this episode step, bit 2 every normal entry drawn in the top pass.
  virtual int AttachToEpisode(CBaseEpisod* episod, CBaseBack* parent);
  virtual int ReattachToEpisode(CBaseEpisod* episod, CBaseBack* parent);
  virtual int StartBack(int flags);
  virtual int RestoreSceneState();
  virtual void ReInit();
  virtual void PlacePortals() {}  // the level places its portals
  virtual void ReLoadTexts();
  virtual void StopAll();
  virtual void FinishPendingWork(const std::wstring& episodName);
  virtual void ClearSavedState();
  virtual void ClearSavedStateOnJump();
  virtual void UpdateAmbientSounds(float dt);
  virtual void UpdateMusic(float dt);
  virtual void UpdateSounds();
  virtual void UpdateAmbience(float dt);
  virtual void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                                float pauseMax);
  virtual void PlayMusic(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                         float pauseMax);
  virtual void ResumeAmbientSounds();
  virtual void ResumeMusic();
  virtual void StopAmbientSound(const std::wstring& name, float fade);
  virtual void StopMusic(const std::wstring& name, float fade);
  virtual void PauseSounds();
  virtual void UnPauseSounds();
  virtual void StopSounds();
  virtual void PauseAmbientSounds();
  virtual void UnPauseAmbientSounds();
  virtual void StopAllAmbientSounds();
  virtual void StopAllMusic();
  virtual void FadeOutAmbientSounds();
  virtual void FadeOutMusic();
  virtual void SetGlobalAmbientSound(const std::wstring& name, float value);
  virtual void RemoveGlobalAmbientSound(const std::wstring& name);
  virtual float GetGlobalAmbientSound(const std::wstring& name);  // -1 when absent
  // The "Add AmbientSoundGroup" row: a timed random sound, unless one of that name exists.
  void AddRandomAmbient(const std::wstring& name, int variants, float minInterval, float maxInterval, float volume);
  const std::vector<SBackRandomAmbient>& RandomAmbients() const { return mRandomAmbients; }
  const std::vector<SBackGlobalAmbient>& GlobalAmbients() const { return mGlobalAmbients; }
  qvrgame::CGManagerSound* GetSoundManager() const { return mSoundManager.get(); }
  qvrgame::CGManagerAmbientSound* GetAmbientManager() const { return mAmbientManager.get(); }
  qvrgame::CGManagerAmbientSound* GetMusicManager() const { return mMusicManager.get(); }

  // Path objects.
  virtual int StartPathObject(const std::wstring& name, const std::wstring& endAction, int queued);
  virtual void UpdatePathObjects(float dt);
  virtual int StopPathObject(const std::wstring& name, int runEndAction);
  virtual void FinishPathObject(int jump);

  // Saved objects in the current player's profile (by entry index and by name).
  virtual CSceneSaveRef GetSaveInfo();
  virtual bool HasSaveInfo();
  virtual void RestoreSavedObjects();
  virtual void ClearSaveInfo();
  virtual bool PutSavedObject(const SSaveInfoEntry& entry);
  virtual bool GetSavedObject(SSaveInfoEntry& entry);
#define BACK_SAVED_OP(Ret, Op, ...)                   \
  virtual Ret Op##ByName(const std::wstring& name __VA_OPT__(, ) __VA_ARGS__); \
  virtual Ret Op(int index __VA_OPT__(, ) __VA_ARGS__);
  BACK_SAVED_OP(bool, HasSavedObject)
  BACK_SAVED_OP(bool, SaveObjectVisible, int flag)
  BACK_SAVED_OP(bool, SaveObjectState, int state)
  BACK_SAVED_OP(bool, SaveObjectPosition)
  BACK_SAVED_OP(bool, SaveObjectPositionValue, const qvrmath::Vec3<float>& value)
  BACK_SAVED_OP(bool, SaveObjectPickable, int flag)
  BACK_SAVED_OP(bool, SaveObjectUpdate, int flag)
  BACK_SAVED_OP(bool, SaveObjectRender2D, int flag)
  BACK_SAVED_OP(bool, SaveObjectTopRender, int flag)
  BACK_SAVED_OP(bool, SaveObjectAlwaysPick, int flag)
  BACK_SAVED_OP(bool, SaveObjectInt, int value)
  BACK_SAVED_OP(bool, SaveObjectFloat, float value)
  BACK_SAVED_OP(bool, GetSavedObjectVisible, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectState, unsigned& out)
  BACK_SAVED_OP(bool, GetSavedObjectPosition, qvrmath::Vec3<float>& out)
  BACK_SAVED_OP(bool, GetSavedObjectPickable, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectUpdate, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectRender2D, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectTopRender, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectAlwaysPick, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectInt, int& out)
  BACK_SAVED_OP(bool, GetSavedObjectFloat, float& out)
  BACK_SAVED_OP(bool, RemoveSavedObject)
  BACK_SAVED_OP(bool, ClearSavedObjectVisible)
  BACK_SAVED_OP(bool, ClearSavedObjectState)
  BACK_SAVED_OP(bool, ClearSavedObjectPosition)
  BACK_SAVED_OP(bool, ClearSavedObjectPickable)
  BACK_SAVED_OP(bool, ClearSavedObjectUpdate)
  BACK_SAVED_OP(bool, ClearSavedObjectRender2D)
  BACK_SAVED_OP(bool, ClearSavedObjectTopRender)
  BACK_SAVED_OP(bool, ClearSavedObjectAlwaysPick)
  BACK_SAVED_OP(bool, ClearSavedObjectInt)
  BACK_SAVED_OP(bool, ClearSavedObjectFloat)
#undef BACK_SAVED_OP

  // Lookups.
  int GetObjectIndex(const std::wstring& name) const;    // -1 when none
  int GetTriangleIndex(const std::wstring& name) const;  // -1 when none
  qvrgame::CBaseObject* GetObjectByName(const std::wstring& name) const;
  // The render object of the entry named so, as T; null (logged on a wrong class) else.
  template <class T>
  T* GetObjectAs(const std::wstring& name) const;

  // Read access for the scene's neighbours and tests.
  std::vector<SBackObject>& Objects() { return mObjects; }
  const std::vector<SBackObject>& Objects() const { return mObjects; }
  // The morph-effect word: the level draws the panel's morph effect while it is set.
  int Morph() const { return mMorph; }
  const std::map<std::wstring, std::vector<SBackSimpleItem>>& SimpleItems() const { return mSimpleItems; }
  const std::map<std::wstring, std::vector<SBackComplexItem>>& ComplexItems() const { return mComplexItems; }
  const std::vector<SBackPathObject>& PathObjects() const { return mPathObjects; }
  const std::vector<SBackPathRun>& RunningPaths() const { return mRunningPaths; }
  const std::vector<int>& WaitQueue() const { return mWaitQueue; }
  qvrgame::CGUIForm* GetForm() const { return mForm.get(); }
  const std::wstring& GetModelFile() const { return mModelFile; }
  const std::wstring& GetTriangleFile() const { return mTriangleFile; }
  bool HasSoundManagers() const { return mSoundManager && mAmbientManager && mMusicManager; }
  void SetParentBack(CBaseBack* parent) { mParentBack = parent; }
  CBaseBack* GetParentBack() const { return mParentBack; }
  void SetMatrix(const qvrmath::Mat4<float>& m) { mMatrix = m; }
  void SetInputBlocks(int n) { mInputBlocks = n; }
  void SetHintTarget(int index) { mHintTarget = index; }
  void SetGlintParticles(qvrgame::CParticleSystem* p) { mGlintParticles = p; }
  int IsLevelFileRead() const { return mLevelFileRead; }
  int AreCompanionFilesRead() const { return mCompanionFilesRead; }

 protected:
  // The render object as a geometry object (null when it is none).
  static qvrgame::CBaseGeometryObject* Geometry(qvrgame::CBaseObject* object);
  void DeleteRenderObject(SBackObject& entry);
  // The pointer's point on the scene plane (the interface position through the camera).
  qvrmath::Vec3<float> CursorScenePoint(qvrgame::CMouseCursor* cursor) const;
  // Deletes a render object of the table, after every mask borrowed from it is let go.
  void DeleteObject(qvrgame::CBaseObject* object);
  void ApplyPathStart(SBackPathObject& path);
  void ApplyPathEnd(SBackPathObject& path);
  void BindPathGroup(SBackPathObject& path);
  void StartQueuedPath();
  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(mObjects.size()); }
  // The scene's own name, and its parent's (empty for a level).
  std::wstring SceneName();
  std::wstring ParentName() const;

  // Item helpers: transforms refreshed from the model and the scene matrix; the visible,
  // pickable and state words set, saved or their saved bits cleared; the scene's task
  // counter under its parent lowered.
  void RefreshTransforms(int index);
  void SetEntryWords(int index, int visible, int pickable, int state);
  void SaveEntryWords(int index, int visible, int pickable, int state);
  void ClearSavedWords(int index, bool alwaysPick);
  void LowerTaskCounter();
  const SBackKusok* FindLivePiece(const std::wstring& category, const std::wstring& name, int entry, int* live);
  bool RunEpisodAction(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  void TipSound();
  // The hint's candidate classes, each in file order (BaseBackHint.cpp). A query click is
  // the click's dry run (CanClickItem) with no query command unless one is given.
  bool HintQueryClick(int entry, const wchar_t* kind, const std::wstring& category, const std::wstring& name,
                      const SActionCommand* query = nullptr, int mask = -1);
  void HintFindCandidates(HintCandidates& out);                     // pieces, find, free
  void HintHogCandidates(HintCandidates& out);                      // open "hog" items
  void HintPairSide(const std::wstring& category, HintCandidates& out);  // "sfind" (or held) / "spush"
  // Items to use: held (or on the panel's second push list when `secondList`), whose
  // (first piece's) query click passes; then names that are no logic items are dropped,
  // and with `needTip` those without tip text too.
  void HintPushCandidates(HintCandidates& out, bool secondList, bool needTip, const SActionCommand* query, int mask);
  void HintHpushCandidates(HintCandidates& out, bool logicOnly);
  void HintTextCandidates(const std::wstring& category, HintCandidates& out);  // open, with an item text
  void HintMouseCandidates(HintCandidates& out);
  // The shown forms: marker on a random candidate; with `tipText` the item's text as a tip;
  // with `onPredmet` the inventory item is pointed at too.
  void ShowHintPick(const HintCandidates& list, int marker, bool tipText, const std::wstring& category);
  void ShowHintOnItem(const HintCandidates& list);
  // Class 7: the held item's own entry when it is a candidate, else as ShowHintOnItem.
  void ShowHintHpush(const HintCandidates& list);

  CBaseEpisod* mEpisod = nullptr;
  CBaseBack* mParentBack = nullptr;
  int mPendingWaits = 0;
  int mInputBlocks = 0;
  std::vector<int> mWaitQueue;
  std::vector<SBackObject> mObjects;
  std::unique_ptr<SDrawRuns, SDrawRunsDelete> mDrawRuns;
  bool mDrawReplay = true;
  qvrcore::SDrawRunCounts mRunCounts;
  // The entries the per-frame update and picking visit, valid while the row clock reads
  // mFrameEntriesAt and the table is the one they were found in (BaseBackDraw.cpp).
  std::vector<uint32_t> mFrameEntries;
  uint64_t mFrameEntriesAt = 0;
  const SBackObject* mFrameEntriesIn = nullptr;
  bool mFrameEntriesTaking = false;
  template <typename Visit>
  void VisitFrameEntries(Visit&& visit);
  qvrcore::CNameIndex mObjectIndex;    // model name to its first entry
  qvrcore::CNameIndex mTriangleIndex;  // pick-mesh name to its first entry
  std::map<std::wstring, std::vector<SBackSimpleItem>> mSimpleItems;
  std::map<std::wstring, std::vector<SBackComplexItem>> mComplexItems;
  qvrmath::Mat4<float> mMatrix;
  std::vector<std::wstring> mPredmetQueue;
  qvrgame::CParticleSystem* mGlintParticles = nullptr;  // lent by the panel
  qvrgame::CParticleSystem* mSecondParticles = nullptr;  // lent by the panel
  CBaseMiniGame* mHostedMiniGame = nullptr;
  std::vector<SBackPathObject> mPathObjects;
  std::vector<SBackPathRun> mRunningPaths;
  std::vector<SBackPathQueued> mQueuedPaths;
  qvrgame::CStaticObject3D* mZoomFrame = nullptr;  // lent by the panel
  int mHintTarget = -1;
  int mHintEntry = -1;
  std::unique_ptr<qvrgame::CGManagerAmbientSound> mMusicManager;
  std::unique_ptr<qvrgame::CGManagerAmbientSound> mAmbientManager;
  std::unique_ptr<qvrgame::CGManagerSound> mSoundManager;
  CHintMenu* mTipBox = nullptr;
  int mLevelFileRead = 0;
  int mCompanionFilesRead = 0;
  bool mObjectsToMake = false;  // some entry's model or pick mesh is still to make
  std::wstring mScenePath;
  std::wstring mModelFile;
  std::wstring mTriangleFile;
  std::unique_ptr<qvrgame::CGUIForm> mForm;
  int mHintShown = 0;
  int mMorph = 0;
  int mWrongItemShown = 0;
  std::vector<std::wstring> mRunningActions;
  std::vector<SBackGlint> mGlints;
  std::vector<SBackHighlight> mHighlights;
  std::vector<SBackAlphaFade> mAlphaFades;
  std::vector<SActionCommand> mDelayedCommands;
  std::vector<SBackDelayedAction> mDelayedActions;
  int mDelayedFlushes = 0;  // bumped by every flush, so an update walk sees one mid-walk
  // Wait queue, camera zoom, start and sounds.
  void RaiseWaitCounts() { ++mPendingWaits, ++mInputBlocks; }
  void LowerWaitCounts();
  void ResetRunTimeLists();
  void RunBegActions();
  // The zoom's view from the current scale and centre: the frame follows a cut centre on
  // the way in and while panning; a region's view sits 50 higher.
  void ApplyZoomView(bool moveFrame, bool regionLift);
  void SetCameraItemAlpha(const SBackCameraItem& item, float alpha, bool livePieces);
  int mWaitMoves = 0;  // bumped whenever the front leaves the queue, so a pop sees a handler's change
  std::vector<SBackZoomRecord> mZoomRecords;
  std::vector<SBackCameraItem> mCameraItems;
  std::wstring mTutorialHintName;
  qvrgame::CStaticObject3D* mDimModel = nullptr;   // lent by the panel
  int mDimState = 0;  // 0 off, 1 fading in, 2 shown, -1 fading out
  float mDimValue = 1.0f;
  float mDimAlpha = 1.0f;
  qvrgame::CStaticObject3D* mFadeModel = nullptr;  // lent by the panel
  int mFadeState = 0;
  float mFadeValue = 1.0f;
  int mZoomState = 0;
  float mZoomScaleFrom = 1.0f, mZoomScaleTo = 1.0f, mZoomScale = 1.0f;
  float mFrameScaleFrom = 2.0f, mFrameScaleTo = 2.0f, mFrameScale = 2.0f;
  qvrmath::Vec3<float> mZoomCentreFrom, mZoomCentreTo, mZoomCentre;
  qvrmath::Vec3<float> mFrameOffset;
  float mZoomProgress = 0.0f;
  float mZoomTarget = 1.0f;
  float mFrameTarget = 1.0f;
  float mZoomSpeed = 1.0f;
  int mShowZoomFrame = 1;
  std::vector<SBackRandomAmbient> mRandomAmbients;
  std::vector<SBackGlobalAmbient> mGlobalAmbients;
  // Action-step interpreter: commands it cannot carry out are logged once per scene
  // (an object not of the effect class a command needs, a verb or type code it does not
  // know); the keys already logged are remembered.
  bool FirstCommandNote(std::wstring key);
  std::vector<std::wstring> mCommandNotes;

 private:
  template <class F>
  bool ByName(const std::wstring& name, F&& op);
};

#include "Levels/BaseBackObjectGetters.h"
