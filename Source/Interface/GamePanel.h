#pragma once
// The in-game panel: the bar along the bottom of the screen with the inventory or one of
// the hidden-object lists, the item in hand, the diary, map, menu, hint and skip buttons,
// the compass, the mini-game caption and the dialogue letterbox, laid out in the 1024 x 768
// design space and kept at the screen's edges on larger displays. Created once by the game
// object from "Data\Interface\GamePanel.xml", reset at every level start, handed the
// running episode, and driven each frame by the level (or by the episode while the diary
// or the map is shown). Scenes and the logic reach it through gScenePanel; the interface
// through gGamePanel. Form and model files: docs/formats.md, "Game panel".
#include <array>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "qvrcore/DrawRuns.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/InitInfo.h"
#include "qvrmath/Vec3.h"
#include "Levels/SceneServices.h"

namespace qvrgame {
class CGUIBaseObject;
class CGUILabel;
class CParticleSystem;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame
class CDialogTimeline;
class CPredmetMenu;
namespace ParticleEngine { class CParticleEffect; }

// One item of a panel list, in a slot of the bar.
struct SPanelItem {
  enum : int { kFlying = 0, kInBar = 1, kLeaving = 2, kGone = 3, kHeld = 4 };
  std::unique_ptr<qvrgame::CStaticObject3D> mModel;
  std::unique_ptr<qvrgame::CStaticObject3D> mSmallModel;  // hpush list only
  std::wstring mName;
  std::wstring mPanelText;
  qvrmath::Vec3<float> mSlotPos, mStartPos, mTargetPos, mPos;
  int mState = kInBar;
  float mProgress = 0.0f;
  int mHovered = 0;
};

// One label of the hidden-object list.
struct SHogListEntry {
  qvrgame::CGUILabel* mLabel = nullptr;  // a control of the panel's form
  std::wstring mName;
  int mDone = 1;
  std::vector<int> mPieces;
  float mAlpha = 0.0f;
  std::wstring mObjectName;
};

// A found item's name flying letter by letter from its label to the found object.
struct SMoveText {
  int mPhase = 0;  // 0 letters flying, 1 shown, 2 fading, 3 to be removed
  float mTimer = 0.0f;
  float mDuration = 0.5f;
  qvrmath::Vec3<float> mLabelPos, mStartPos;
  float mArcHeight = 200.0f;
  std::wstring mText;
  std::vector<float> mLetterTimers;
  qvrmath::Vec3<float> mRestPos;
  qvrgame::CBaseObject* mObject = nullptr;  // not owned
};

class CGamePanel : public qvrgame::CGUIForm, public IScenePanel {
 public:
  static constexpr int kListCapacity = 50;  // inventory and hpush
  static constexpr int kHog2Capacity = 4;
  static constexpr int kVisibleSlots = 7;
  static constexpr int kDnevnikFrames = 39;
  static constexpr float kSlideTravel = 83.0f;

  enum : int { kModePush = 0, kModeHog = 1, kModeMiniGame = 2, kModeDialog = 3, kModeHPush = 4, kModeHog2 = 5 };

  CGamePanel(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CGamePanel() override;

  // Form.
  long Load(const wchar_t* file, unsigned long flags, unsigned long flags2) override;
  using qvrgame::CGUIForm::Load;
  long Release(int flags) override;
  long ReInit() override;
  void ReLoadTexts() override;
  long Render() override;
  // Both the form's and the scene interface's frame.
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;

  // Core.
  void ClearPredmetLists() override;
  void Reset() override;
  void SetSceneMode(const std::wstring& mode, const std::wstring& name) override;
  // The running episode (not owned); its calls go there. The landed scene interface names
  // it SetScene.
  virtual void SetEpisod(CBaseEpisod* episod);
  void SetScene(CBaseEpisod* episod) override { SetEpisod(episod); }
  void UpdatePanelSlide(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderOverlay() override;
  qvrgame::CStaticObject3D* GetAlphaEkran() override;
  qvrgame::CStaticObject3D* GetAlphaEkran2() override;
  qvrgame::CStaticObject3D* GetAlphaEkran3() override;
  qvrgame::CStaticObject3D* GetAlphaEkran4() override;
  qvrgame::CStaticObject3D* GetDirka() override { return mDirka.get(); }

  // Item-received window.
  bool ShowPredmetMenu(const std::wstring& name) override;
  int UpdatePredmetMenu(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderPredmetMenu() override;
  CPredmetMenu* GetPredmetMenu() const { return mPredmetMenu.get(); }

  // Dialogue mode: the running dialogue, made from its file (none when the file cannot be
  // used) and deleted by the reset.
  void StartDialog(const std::wstring& file) override;
  void AllowDialogSkip() override;
  CDialogTimeline* GetDialog() const { return mDialog.get(); }

  // Cursor kinds.
  void SetCursorKind(const std::wstring& kind) override { SetCursorKind(kind, nullptr, nullptr); }
  virtual void SetCursorKind(const std::wstring& kind, qvrgame::CBaseObject* object, qvrgame::CBaseObject* target);
  void SetCursorMode(int mode, qvrgame::CBaseObject* object, qvrgame::CBaseObject* target) override;
  void UpdateCursor(float dt, qvrgame::CMouseCursor* cursor) override;

  // Item lists.
  virtual void UpdateInventory(float dt, qvrgame::CMouseCursor* cursor);
  virtual void UpdateHogPushPredmets(float dt, qvrgame::CMouseCursor* cursor);
  virtual void UpdateHog2PushPredmets(float dt, qvrgame::CMouseCursor* cursor);
  virtual void RenderPredmets();
  virtual void RenderHogPushPredmets();
  virtual void RenderHog2PushPredmets();
  // The landed scene interface passes two more words; they are not read.
  void AddPredmet(const std::wstring& name, const std::wstring& source, int a, int b) override;
  void RemovePredmet(const std::wstring& name) override;
  virtual void ScrollInventory(int first);
  bool IsMouseOverPanel(qvrgame::CMouseCursor* cursor, int includeBar) override;
  void SelectPredmet(const std::wstring& name, qvrgame::CBaseObject* object) override;
  void RenderCursorPredmet() override;
  std::wstring GetCursorPredmet() override { return mCursorItemName; }
  void DropCursorPredmet(int result) override;
  bool IsCursorEmpty() override { return mCursorItemName.empty(); }
  bool IsCursorPredmet(const std::wstring& name) override { return mCursorItemName == name; }
  bool HasCursorPredmet() override { return !mCursorItemName.empty() && mCursorItemObject; }
  virtual void OnHintGiven() {}
  virtual qvrmath::Vec3<float> GetPredmetPosition(const std::wstring& name, int scrollIntoView);
  void AddHogPushPredmet(const std::wstring& name) override;
  void AddHog2PushPredmet(const std::wstring& name, int flyIn, const qvrmath::Vec3<float>& start) override;
  bool HasHog2PushPredmet(const std::wstring& name) const override;

  // Hidden-object list.
  void LoadHogList(const std::wstring& name) override;
  bool RemoveHogListObject(const std::wstring& name, int num, qvrgame::CBaseObject* object) override;
  void ClearMoveTexts() override { mMoveTexts.clear(); }
  // Advances the names' fades; the labels the mode shows take them.
  void UpdateHogListLabels(float dt);
  void AddMoveText(int entry, qvrgame::CBaseObject* object);
  void UpdateMoveTexts(float dt);
  void RenderMoveTexts();

  // Particle systems lent to levels and regions (owned here).
  qvrgame::CParticleSystem* GetLevelParticleSystem() override { return mLevelParticles.get(); }
  qvrgame::CParticleSystem* GetRegionParticleSystem() override { return mRegionParticles.get(); }
  qvrgame::CParticleSystem* GetLevelParticleSystem2() override { return mLevelParticles2.get(); }
  qvrgame::CParticleSystem* GetRegionParticleSystem2() override { return mRegionParticles2.get(); }

  // Hint and skip recharge (the timers live in the profile) and the hint markers: two
  // star pairs fly from the hint button to the target and circle it, and the target is
  // drawn again, glowing, over the scene (GamePanelHint.cpp).
  virtual void SetHintRechargeTimes();
  void UpdateHintRecharge(float dt);
  void FlashDnevnikButton(int playSound) override;
  void StopHintEffects() override;
  void ShowHintAt(const qvrmath::Vec3<float>& position, qvrgame::CBaseObject* target, int marker) override;
  void ShowHintOnPredmet(const std::wstring& name) override;
  bool IsPredmetHintShown() override { return mItemHintOn; }
  int RenderHintEffects(qvrmath::Mat4<float> matrix) override;
  float GetHintTime() const { return mHintTime; }
  float GetHogHintTime() const { return mHogHintTime; }
  float GetSkipTime() const { return mSkipTime; }
  bool IsMarkerActive(int i) const { return i >= 0 && i < 2 && mMarkerActive[i]; }
  float GetMarkerTimer(int i) const { return i >= 0 && i < 2 ? mMarkerTimer[i] : 0.0f; }
  const qvrmath::Vec3<float>& GetHintTargetPos() const { return mHintTargetPos; }
  qvrmath::Vec3<float> GetStarStart() const { return {473.0f - mLeftOffset, 0.0f, -301.0f + mBottomOffset}; }
  qvrmath::Vec3<float> GetStarPosition(int marker, int second) const;

  // Morph effect and ghost objects.
  int RenderMorphEffect() override;
  void StartMorphEffect(const qvrmath::Vec3<float>& position, qvrgame::CBaseObject* object) override;
  void AddGhostObject() override;

  // What tests and the benchmark read.
  int GetSceneMode() const { return mSceneMode; }
  bool IsExtrMode() const { return mExtrMode; }
  float GetInventoryFade() const { return mInventoryFade; }
  float GetBottomOffset() const { return mBottomOffset; }
  float GetLeftOffset() const { return mLeftOffset; }
  float GetSlidePos() const { return mSlidePos; }
  int GetInventoryCount() const { return mInventoryCount; }
  int GetHogPushCount() const { return mHogPushCount; }
  int GetHog2PushCount() const { return mHog2PushCount; }
  int GetFirstVisible() const { return mFirstVisible; }
  const SPanelItem* GetInventoryItem(int i) const { return i >= 0 && i < mInventoryCount ? mInventory[i].get() : nullptr; }
  const SPanelItem* GetHogPushItem(int i) const { return i >= 0 && i < mHogPushCount ? mHogPush[i].get() : nullptr; }
  const SPanelItem* GetHog2PushItem(int i) const { return i >= 0 && i < mHog2PushCount ? mHog2Push[i].get() : nullptr; }
  const std::vector<SHogListEntry>& GetHogList() const { return mHogList; }
  const std::wstring& GetHogListName() const { return mHogListName; }
  const std::vector<SMoveText>& GetMoveTexts() const { return mMoveTexts; }
  int GetCursorMode() const { return mCursorMode; }
  int GetAppliedCursorKind() const { return mAppliedCursorKind; }
  bool IsGhostOpen() const { return mGhostOpen; }
  float GetGhostTimer() const { return mGhostTimer; }
  bool IsMorphOn() const { return mMorphOn; }
  qvrgame::CBaseObject* GetMorphObject() const { return mMorphObject; }
  int GetButtonsActive() const { return mButtonsActive; }
  bool IsFlyingBack() const { return mFlyObject != nullptr; }
  qvrgame::CBaseObject* GetCursorItemObject() const { return mCursorItemObject; }
  qvrgame::CGUIBaseObject* Control(const wchar_t* name) const { return GetChild(name); }
  // Recording the frame's unchanged draws and queuing them again (on by default); off, every
  // draw is made afresh. Switching it forgets what was recorded and the kept listing of the
  // frame's draws; the next listing lists every item of the bar, as a first one does.
  void SetDrawReplay(bool on);
  // Runs of draws replayed and recorded so far.
  uint64_t ReplayedRuns() const { return mRunCounts.replayed; }
  uint64_t RecordedRuns() const { return mRunCounts.recorded; }

 private:
  using ItemList = std::array<std::unique_ptr<SPanelItem>, kListCapacity>;
  // What a list's frame walk may skip. A list is busy from any change to its items (made,
  // taken, dropped, removed, paged) until a walk finds every item at rest: in the bar or in
  // hand and at its slot. While a list is not busy its items neither move nor fly, so the
  // walk is skipped and only the window of items the last full listing drew is listed.
  struct SListRest {
    bool busy = true;
    bool shownKnown = false;  // shownFirst/shownLast hold the items the last full listing could draw
    int shownFirst = 0, shownLast = 0;
    SPanelItem* hovered = nullptr;  // the item hovered in the last frame, unhovered at the next walk
  };

  void ClearState() override;
  void TakeControls();
  void LoadModels();
  void LoadPickZones();
  void LayOut(float dx, float dz);
  void UpdateControl(qvrgame::CGUIBaseObject* control);
  void UpdateButtons(const std::wstring& tip, bool tipShown);
  void UpdateDialog(float dt, qvrgame::CMouseCursor* cursor);
  void UpdateHintSkipButtons(bool tipShown, const std::wstring& tip);
  void UpdateDnevnikMapButtons(bool tipShown, const std::wstring& tip);
  void LoadHintEffects();
  void UpdateHintMarkers(float dt);
  void RenderRechargeButton(qvrgame::CGUIBaseObject* button, qvrgame::CStaticObject3D* look,
                            qvrgame::CStaticObject3D* charge, float timer, float time);
  void RenderHintStars();
  void RenderDnevnikAnimation();
  // Turns the compass needle to the swing of its phase; only while it is drawn.
  void SwingCompass();
  void RenderGhostWindow();
  // The item-in-hand handling the three list updates share: take the held item back on a
  // click over its slot (or anywhere with the right button), return a held scene item,
  // and the flight back.
  void UpdateHeldItem(float dt, qvrgame::CMouseCursor* cursor, ItemList& list, int count, int first, int visible,
                      float halfSize, float dropDz, float dropDx);
  // The item under the pointer among list[begin, end) (only that index when only >= 0) is
  // hovered, and taken into the hand on a left press that the episode accepts.
  void TakeHovered(ItemList& list, int begin, int end, float halfSize, int only, const qvrmath::Vec3<float>& p);
  void ReturnSceneItem();
  void TakeBack(SPanelItem& item);
  void UpdateItemMotion(SPanelItem& item, float dt);
  SListRest& RestOf(const ItemList& list);
  // Marks every list busy: called wherever an item is made, changes state or is given a slot.
  void StirLists();
  // Unhovers the item hovered last frame; true when the list's walk is to run.
  bool BeginListWalk(const ItemList& list);
  // Ends a walk: the list stays busy while any of its first count items is not at rest.
  void EndListWalk(const ItemList& list, int count);
  bool NewItem(ItemList& list, int& count, int capacity, const std::wstring& name, const wchar_t* fullMessage,
               SPanelItem*& out);
  void RemoveGone(ItemList& list, int& count);
  int FindItem(const ItemList& list, int count, const std::wstring& name) const;
  // The entries of the item in hand in the inventory and the two hidden-object bars, each
  // set to start from `from` and then given to `change`.
  void ForEachHeldEntry(const qvrmath::Vec3<float>& from, const std::function<void(SPanelItem&)>& change);
  void RefreshOstalosUse();
  void DrawItem(SPanelItem& item, float dz, float alpha, bool small);

  // The frame's draws are listed before anything is drawn (ListDraws), then drawn as runs:
  // a run of draws whose objects, inputs and render state are as when it was recorded is
  // queued again from the recording; live draws (what animates every frame) are drawn
  // between them (GamePanelDraw.cpp).
  struct SDrawStep {
    enum : uint32_t { kRender, kSlide, kItem, kAlphaRender, kLive };
    enum : uint32_t { kLiveNone, kLiveFly, kLiveCompass, kLiveHint, kLiveSkip, kLiveDnevnik, kLiveCloseSel,
                      kLiveMoveTexts };
    qvrgame::CBaseObject* object = nullptr;
    qvrgame::CGUIBaseObject* control = nullptr;  // the object, when it is a control
    float in[4] = {};  // what the draw takes besides its object (alpha, slide, place)
    uint32_t kind = kRender;
    uint32_t live = kLiveNone;
    bool fresh = false;  // drawn afresh every frame (a control whose draw reads more than its revision)
  };
  struct SDrawRuns;
  struct SDrawRunsDelete {
    void operator()(SDrawRuns* runs) const;
  };
  // What the listing is made from besides the panel's structure (its controls, the items'
  // records, the list's labels), which moves mListingGeneration instead. A listing whose key
  // is as the last one's, with the listed item list and the labels at rest, is kept.
  struct SListingKey {
    uint64_t generation = 0;
    const void* episod = nullptr;
    const void* hovered = nullptr;  // the hovered item of the hpush bar (drawn large)
    float inventoryFade = 0.0f, slidePos = 0.0f, bottomOffset = 0.0f;
    int sceneMode = 0, episodMode = 0;
    uint32_t flags = 0;
    bool keepable = false;  // the listed items and labels at rest: nothing in the listing moves
    bool operator==(const SListingKey&) const = default;
  };
  SListingKey ListingKey() const;
  // Marks the kept listing stale: wherever the panel's structure changes.
  void StaleListing() { ++mListingGeneration; }
  void ListDraws();
  void ListRender(qvrgame::CBaseObject* object);
  void ListControl(qvrgame::CGUIBaseObject* control);
  void ListSlide(qvrgame::CBaseGeometryObject* object, qvrgame::CGUIBaseObject* control, float alpha, float dz);
  void ListControlWithSlide(qvrgame::CGUIBaseObject* control, float alpha);
  void ListItem(SPanelItem& item, float dz, float alpha, bool small);
  void ListLive(uint32_t live);
  void ListRecharge(qvrgame::CGUIBaseObject* button, uint32_t live);
  void ListHogLists();
  void ListMovingPredmets();
  void RunDraw(const SDrawStep& step);
  void DrawSteps();
  uint32_t HogLabelColour(const std::wstring& objectName);
  // How many of the list's labels the mode shows (from the first); those take their name's
  // fade and colour.
  size_t HogLabelsShown() const;
  void ApplyHogLabel(SHogListEntry& entry);
  void SetHogLabelText(SHogListEntry& entry);
  bool IsCursorOver(qvrgame::CTriangleObject3D* zone, const qvrmath::Vec3<float>& p, float dz = 0.0f);
  // Whether the pointer at p opens the bar (over the slide or the bar zone, or 64 units
  // above either): picked again only when the pointer or a zone has moved.
  bool IsOverSlideZones(const qvrmath::Vec3<float>& p);
  // The pointer's place: within the panel's frame the one read at its start.
  qvrmath::Vec3<float> PointerOf(qvrgame::CMouseCursor* cursor) const;
  void PlaySound(const wchar_t* name);
  bool IsLeftPressed() const;
  bool IsRightPressed() const;
  bool IsLeftReleased() const;

  int mSceneMode = kModePush;
  float mInventoryFade = 1.0f;
  float mBottomOffset = 0.0f, mPrevBottomOffset = 0.0f;
  float mLeftOffset = 0.0f, mPrevLeftOffset = 0.0f;
  CBaseEpisod* mEpisod = nullptr;
  bool mExtrMode = false;

  // Controls of the form (not owned).
  qvrgame::CGUIBaseObject *mPodlojka = nullptr, *mPodlojka2 = nullptr, *mPanelHog = nullptr, *mPodlojkaNiz = nullptr;
  qvrgame::CGUIBaseObject *mLeftSide = nullptr, *mRightSide = nullptr, *mVerh = nullptr;
  qvrgame::CGUIBaseObject *mBDnevnik = nullptr, *mBMap = nullptr, *mBDnevnikClose = nullptr;
  qvrgame::CGUIBaseObject *mBRight = nullptr, *mBLeft = nullptr, *mBMenu = nullptr, *mBHint = nullptr;
  qvrgame::CGUIBaseObject *mBSkip = nullptr, *mBSkipDialog = nullptr;
  qvrgame::CGUIBaseObject *mLOstalos = nullptr, *mLOstalosUse = nullptr, *mLInventory = nullptr;
  qvrgame::CGUIBaseObject *mLTipsMiniGame = nullptr, *mLTextMiniGame = nullptr, *mLTextDialog = nullptr;
  qvrgame::CGUIBaseObject *mLGhost = nullptr, *mLGhost2 = nullptr;
  qvrgame::CGUILabel* mLMoveText = nullptr;

  std::unique_ptr<qvrgame::CStaticObject3D> mHintDisabled, mHintDefault, mHintCharge, mCompass;
  std::unique_ptr<qvrgame::CStaticObject3D> mSkipDisabled, mSkipDefault, mSkipCharge;
  qvrgame::SInitInfoKeyText mMiniGameText;
  float mHintTime = 60.0f, mHogHintTime = 60.0f, mSkipTime = 60.0f;
  std::array<std::unique_ptr<qvrgame::CStaticObject3D>, 4> mAlphaEkran;
  std::unique_ptr<qvrgame::CStaticObject3D> mDirka;
  std::unique_ptr<CPredmetMenu> mPredmetMenu;
  std::unique_ptr<CDialogTimeline> mDialog;
  int mDialogGeneration = 0;  // changes whenever the dialogue is replaced or deleted
  int mCursorMode = 0, mAppliedCursorKind = 0;
  std::array<qvrmath::Vec3<float>, kVisibleSlots> mSlotPos;
  float mSlotStep = 79.0f;
  ItemList mInventory, mHogPush, mHog2Push;
  std::array<SListRest, 3> mListRest;  // of mInventory, mHogPush, mHog2Push
  int mInventoryCount = 0, mFirstVisible = 0, mHogPushCount = 0, mHog2PushCount = 0;
  std::unique_ptr<qvrgame::CTriangleObject3D> mSlideZone, mBarZone, mLeftButtonZone, mRightButtonZone;
  std::wstring mCursorItemName;
  int mSelectPending = 0;
  qvrgame::CBaseObject* mCursorItemObject = nullptr;  // not owned
  int mJustPicked = 0;
  qvrmath::Vec3<float> mCursorPos;
  qvrgame::CBaseObject* mPortalObject = nullptr;  // not owned
  qvrmath::Vec3<float> mPortalDir{0.0f, 0.0f, 1.0f};
  float mPortalPhase = 0.0f;
  qvrgame::CBaseObject* mFlyObject = nullptr;  // not owned
  qvrmath::Vec3<float> mFlyTarget, mFlyStart;
  float mFlyProgress = 0.0f;
  std::wstring mOstalosText, mOstalosUseText;
  std::vector<SHogListEntry> mHogList;
  std::wstring mHogListName;
  std::vector<SMoveText> mMoveTexts;
  std::unique_ptr<qvrgame::CParticleSystem> mLevelParticles, mRegionParticles, mLevelParticles2, mRegionParticles2;
  std::array<std::unique_ptr<qvrgame::CStaticObject3D>, kDnevnikFrames + 1> mDnevnikAnim;
  std::unique_ptr<qvrgame::CStaticObject3D> mDnevnikCloseSel;
  bool mItemHintOn = false;
  float mItemHintTimer = 0.0f;
  qvrmath::Vec3<float> mItemHintPos;
  qvrgame::CBaseObject* mHintTarget = nullptr;  // not owned
  qvrmath::Vec3<float> mHintTargetPos;
  std::array<bool, 2> mMarkerActive{};
  std::array<float, 2> mMarkerTimer{};
  std::array<qvrmath::Vec3<float>, 2> mMarkerPos{};
  std::array<std::unique_ptr<ParticleEngine::CParticleEffect>, 2> mStarA, mStarB;
  std::array<std::unique_ptr<qvrgame::CStaticObject3D>, 2> mMorphOverlay;
  bool mMorphOn = false;
  float mMorphTimer = 0.0f;
  qvrgame::CBaseObject* mMorphObject = nullptr;  // not owned
  std::unique_ptr<qvrgame::CStaticObject3D> mGhostWindow;
  std::unique_ptr<qvrgame::CTriangleObject3D> mGhostCloseZone;
  bool mGhostOpen = false;
  float mGhostTimer = 0.0f;
  float mSlidePos = -kSlideTravel, mSlideSpeed = 0.0f;
  float mPrevSlideAccel = 0.0f;
  float mCompassPhase = 0.0f;
  float mFlashTimer = 0.0f;
  std::unique_ptr<qvrgame::CStaticObject3D> mTopBlackLine, mBottomBlackLine;
  qvrcore::CTexture mArrowTextureSystem, mArrowTexture;
  int mButtonsActive = 1;
  bool mDiaryMissingLogged = false, mMapMissingLogged = false;  // "not there yet" said once
  std::wstring mTextBuffer;  // reused for label texts
  float mFrameDt = 0.0f;     // the frame's time and cursor, for the buttons
  qvrgame::CMouseCursor* mFrameCursor = nullptr;
  qvrgame::SGUIInput mFrameInput;  // read once a frame for the buttons (UpdateControl)
  qvrmath::Vec3<float> mFramePointer;  // the cursor's place, read once a frame (PointerOf)
  struct SSlidePick {
    qvrmath::Vec3<float> p;
    const void *slide = nullptr, *bar = nullptr;
    uint64_t slideRevision = 0, barRevision = 0;
    bool open = false;
  } mSlidePick;
  bool mFrameInputRead = false;
  std::vector<SDrawStep> mSteps;
  uint64_t mListingGeneration = 1;
  bool mListAll = false;  // the next listing lists every item, not only the window shown at rest
  SListingKey mListingKey;  // of mSteps; generation 0: none kept
  std::unique_ptr<SDrawRuns, SDrawRunsDelete> mDrawRuns;
  bool mDrawReplay = true;
  qvrcore::SDrawRunCounts mRunCounts;
};

extern CGamePanel* gGamePanel;
