#pragma once
// One episode of the story: the scenes (levels) its template lists, the one on screen, the
// fading switches between them, the cut-scenes and mini-games its scripts start, the diary
// and the location map, and the pause requests towards the logic manager. The logic
// creates it for a Level step, initialises or restores it, starts it, runs Update and
// Render each frame and deletes it when Update reports it finished. Scenes, the panel, the
// map and the diary reach it through its virtual operations, which tests override to record
// them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Logic/ActionInfo.h"

namespace qvrgame {
class CBaseObject;
class CMouseCursor;
class CStaticObject3D;
class CGManagerAmbientSound;
class CGManagerSound;
}  // namespace qvrgame
class CBaseLevel;
class CBaseMiniGame;
class CBaseRolik;

// Episode modes (mMode, mRequestedMode, mSavedMode).
enum : int32_t {
  kEpisodNone = 0,         // no scene; the episode is over
  kEpisodPlay = 1,         // a scene is on screen and played
  kEpisodFadeIn = 2,       // entering mNextBack while the quad brightens
  kEpisodFadeOut = 3,      // leaving mBack while the quad darkens
  kEpisodRolik = 4,        // a cut-scene plays full screen
  kEpisodMiniGame = 5,     // a mini-game frame runs
  kEpisodEscMenu = 6,      // the pause menu was asked for
  kEpisodDnevnikOpen = 7,  // the diary opens, is open (8), closes (9)
  kEpisodDnevnik = 8,
  kEpisodDnevnikClose = 9,
  kEpisodRolikOver = 10,   // a cut-scene plays over the scene
  kEpisodGuide = 11,       // the guide was asked for
  kEpisodMapOpen = 12,     // the map opens, is open (13), closes (14)
  kEpisodMap = 13,
  kEpisodMapClose = 14,
};

// Results of CBaseEpisod::Update for the logic.
enum : int {
  kEpisodRunning = 0,
  kEpisodFinished = 1,    // the story goes on with the next step
  kEpisodWantsEsc = 2,    // pause menu
  kEpisodWantsGuide = 3,  // guide
  // A scene could not be entered (it failed to start, or a non-empty scene name matched no
  // scene of the episode): the episode is not over, and nothing of it may be saved.
  kEpisodFailed = 4,
};

// Items and hidden-object lists.
// One entry of a hidden-object list: the pieces of a hog item that share one display text.
struct SHogSlotEntry {
  int32_t mSlot = 0;                 // 1-based list slot; 0 while waiting for a free one
  std::wstring mText;                // display text the entry groups by
  std::vector<int32_t> mOpenPieces;  // piece numbers in play (active 1)
  std::vector<int32_t> mWaitingPieces;  // piece numbers waiting (active 0)
  float mMarker = 1.0f;              // 1 when made, -1 when it was given a free slot
};

// Music and ambient sounds.
// A looping sound whose level each scene sets; it fades as the player changes scene.
struct SEpisodGlobalAmbient {
  std::wstring mName;
  float mLevel = 0.0f;  // level now set
  float mFrom = 0.0f;   // level the current fade started from
  float mTarget = 0.0f;
  float mPosition = 0.0f;  // fade position, 0..1
};

class CBaseEpisod {
 public:
  CBaseEpisod();
  // Runs Release.
  virtual ~CBaseEpisod();
  CBaseEpisod(const CBaseEpisod&) = delete;
  CBaseEpisod& operator=(const CBaseEpisod&) = delete;

  // The first scene of the episode of that name (without regard to case); null when none.
  virtual CBaseLevel* FindBack(const std::wstring& name);

  // Episode action (the "del_" + category forms of item clicks); 0 refuses.
  virtual int RunAction(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  virtual int RunBackAction(const std::wstring& back, const std::wstring& region, const std::wstring& action, int mode,
                            const SActionCommand* query, int mask);
  virtual int SpareEpisodHook(void* arg) { (void)arg; return 0; }

  // The episode's fade quad: every episode fade runs at speed 2.0 (half a second).
  virtual void StartFadeIn(float speed);
  virtual void StartFadeOut(float speed);
  // True while a fade runs; sets the quad's alpha each call.
  virtual bool UpdateFade(float dt);
  virtual void RenderFade();
  // Makes mRequestedMode current: 0 when it already is, else 1.
  virtual int ApplyMode();
  virtual bool AreBacksFinished();
  virtual bool IsEpisodFinished();
  // The frame of that name (without regard to case) runs once the scene has faded out; 0
  // when none.
  virtual int StartMiniGame(const std::wstring& name);
  // Script timers; the action runner fills them.
  virtual void UpdateTimedCommands(float dt);
  virtual void FlushTimedCommands();
  virtual bool IsBackShown();

  virtual void SetBackGlobalAmbientSound(const std::wstring& name, float value, const std::wstring& back);
  virtual void UpdateGlobalAmbientSounds(float dt);

  // Lifecycle: Init (first start from the template) or Restore (from the saved progress),
  // then Start. Each answers 1 on success.
  virtual int Init();
  virtual int Restore();
  virtual int Start();
  // kEpisodRunning, kEpisodFinished, kEpisodWantsEsc, kEpisodWantsGuide or kEpisodFailed.
  virtual int Update(float dt, qvrgame::CMouseCursor* cursor);
  // Draws by mode, then ApplyMode, whose result it answers.
  virtual int Render();
  virtual int GetMode() { return mMode; }
  virtual int GetBackEventCode();

  // Condition tests on other scenes and on the progress store.
  // The named scene's object (par2 scene, par3 region, par1 object); false for an empty
  // scene name, and logged for a scene or region the episode does not have.
  virtual bool IsTrianglePickable(const std::wstring& back, const std::wstring& region, const std::wstring& name);
  virtual bool IsObjectVisible(const std::wstring& back, const std::wstring& region, const std::wstring& name);
  virtual bool IsObjectUpdating(const std::wstring& back, const std::wstring& region, const std::wstring& name);
  virtual bool IsSimpleVisible(const std::wstring& c, const std::wstring& n);
  virtual bool IsComplexVisible(const std::wstring& c, const std::wstring& n);
  virtual bool IsSimpleOpen(const std::wstring& c, const std::wstring& n);
  virtual bool IsComplexOpen(const std::wstring& c, const std::wstring& n);
  virtual bool IsSimpleDeleted(const std::wstring& c, const std::wstring& n);
  virtual bool IsComplexDeleted(const std::wstring& c, const std::wstring& n);
  virtual bool IsRestKusCount(const std::wstring& c, const std::wstring& n, int count);

  // Commands of scene actions that the episode carries out.
  // Empty scene name: the episode's RunActionE; else the scene's RunOwnRegionAction.
  virtual int RunBackActionE(const std::wstring& back, const std::wstring& region, const std::wstring& action, int mode,
                             const SActionCommand* query, int mask);
  // Forwarders to the named scene's region form of the object operation; nothing for an
  // empty scene name, and logged for a scene or region the episode does not have.
  virtual void ApplyObjectUpdate(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag);
  virtual void ApplyObjectRender2D(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag);
  virtual void ApplyObjectTopRender(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag);
  virtual void ApplyObjectVisible(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag,
                                  const std::wstring& effect, int reload);
  virtual void ApplyTrianglePickable(const std::wstring& back, const std::wstring& region, const std::wstring& name, int flag);
  // Action-step interpreter: numbered objects of another scene.
  virtual void ApplyObjectsVisibleByMask(const std::wstring& back, const std::wstring& region, const std::wstring& prefix,
                                         int flag, const std::wstring& effect, int reload, int first, int last);
  virtual void ApplyTrianglesPickableByMask(const std::wstring& back, const std::wstring& region,
                                            const std::wstring& prefix, int flag, int first, int last);
  virtual void SetSimpleTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& tips);
  virtual void SetComplexTextTips(const std::wstring& c, const std::wstring& n, const std::wstring& tips);
  virtual void SetKusokTextTips(const std::wstring& c, const std::wstring& n, int num, const std::wstring& tips);
  virtual void OpenSimpleObject(const std::wstring& c, const std::wstring& n, const std::wstring& tips,
                                const std::wstring& effect, int alwaysPick);
  virtual void AddComplexObject(const std::wstring& c, const std::wstring& n, const std::wstring& tips,
                                const std::wstring& effect, int alwaysPick);
  virtual void DeleteSimpleObject(const std::wstring& c, const std::wstring& n);
  virtual void DeleteComplexObject(const std::wstring& c, const std::wstring& n);
  // Camera zoom: a "complex" camera item is still open when the zoom has ended.
  virtual void OnCameraItemOpen(const std::wstring& name) { (void)name; }
  virtual void DecreaseBegCounter(const std::wstring& back, const std::wstring& name);
  virtual void DecreaseEndCounter(const std::wstring& back, const std::wstring& name);
  // Progress value 3 for the simple item.
  virtual void MarkSimpleDeleted(const std::wstring& category, const std::wstring& name);
  virtual bool TakeKusok(const std::wstring& category, const std::wstring& name, int num, qvrgame::CBaseObject* object);
  // Hook for complex "find" pieces; refuses by default.
  virtual bool OnComplexItemClick(const std::wstring& category, const std::wstring& name, int num) {
    (void)category, (void)name, (void)num;
    return false;
  }
  virtual void AddPredmet(const std::wstring& name, const std::wstring& place);
  virtual void SetPredmetCounter(const std::wstring& name);
  virtual void RemoveBackGlobalAmbientSound(const std::wstring& name, const std::wstring& back);

  virtual void MarkChanged() { mChanged = 1; }
  // The panel's hint button: "a_gp_click_hint" while a scene is played and idle.
  virtual bool OnHintClick();
  virtual int ShowHint();
  // Plays a cut-scene of gRoliki (exact name): full screen, or over the scene when
  // overBack is not 0; keepMusic leaves the music playing. Nothing for an unknown name.
  virtual void StartRolik(const std::wstring& name, int overBack, int keepMusic);
  virtual bool RequestEscMenu();
  virtual bool RequestGuide();
  virtual bool IsCurrentBackInteractive();
  virtual bool RestoreMode();
  // Behind the pause menu: music and ambience go on.
  virtual void UpdatePaused(float dt);
  virtual bool SpareRegionQuery(int a, int b);
  virtual void OnPanelItemCleared(const std::wstring& name);
  // Stops every sound and unloads what the mode shows; the destructor runs it.
  virtual void Release();
  virtual int RunDebugCommand(const std::vector<std::wstring>& words) { (void)words; return 0; }
  // Settles the scene's pending work and the script timers before the profile is saved.
  virtual void SaveState();

  // Leaving play: the sounds fade out (the sound manager's work).
  virtual void FadeOutAll();
  virtual void Pause();
  virtual void UnPause();

  // Sound managers.
  virtual void UpdateAmbient(float dt);
  virtual void UpdateMusikTracks(float dt);
  virtual void UpdateSounds();

  // Play is left: what the mode shows stops and unloads, every sound stops at once.
  virtual void Close();

  // Lays out the hog item's list (slots and waiting pieces) into entries.
  virtual void BuildHogList(std::vector<SHogSlotEntry>& entries, const std::wstring& name);

  virtual bool IsFadeOutRequested() { return mRequestedMode == kEpisodFadeOut; }
  virtual bool IsTrianglePickableAnywhere(const std::wstring& name);
  virtual CBaseLevel* GetNextBack() { return mNextBack; }
  virtual CBaseLevel* GetCurrentBack() { return mBack; }
  virtual void OpenDnevnik();
  virtual void OpenMap();
  virtual void CloseMap();
  virtual std::vector<CBaseLevel*> GetBacks() { return mBacks; }

  // Cross-fades to the playlist track of that name; the flag is not read.
  virtual void PlayMusic(const std::wstring& name, int flag);
  virtual void UpdatePlaylist(float dt);
  // Stops the playlist track (fade seconds); a non-zero clear forgets which one it was.
  virtual void StopMusic(float fade, int clear);
  virtual void SetMusicVolume(float level, float seconds);
  virtual bool IsPanelWaitActive();

  // Items and hidden-object lists. Each changes the current player's progress store first,
  // then tells every scene of the episode. An effect "camera" zooms the item in on the
  // scene on screen only; every other scene gets no effect.
  virtual void ApplyItemVisible(const std::wstring& c, const std::wstring& n, int flag, const std::wstring& effect,
                                int reload);
  virtual void ApplyComplexItemVisible(const std::wstring& c, const std::wstring& n, int flag,
                                       const std::wstring& effect, int reload);
  // The item that combines with this one in a "gpanel_mc_" action; false when none.
  virtual bool FindPanelMcPartner(const std::wstring& name, std::wstring& out);
  virtual bool HasPanelMcAction(const std::wstring& name);
  virtual bool IsReplacePredmet(const std::wstring& name);
  // Pieces that got no slot leave play (active 0) until a slot frees.
  virtual void ClearHogPieces(const std::wstring& name, std::vector<SHogSlotEntry> entries);

  // Music and ambient sounds: the episode's own managers, its playlist (the track, its level
  // and the restart timer live in the profile) and the global ambient sounds.
  virtual void PlaySound(const std::wstring& name, float volume, float value, int loop);
  virtual void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                                float pauseMax);
  virtual void PlayMusik(const std::wstring& name, float volume, float fadeIn, int repeat, float pauseMin,
                         float pauseMax);
  virtual void ResumeAmbientSounds();
  virtual void ResumeMusik();
  virtual void StopAmbientSound(const std::wstring& name, float fade);
  virtual void StopMusik(const std::wstring& name, float fade);
  virtual void PauseSounds();
  virtual void UnPauseSounds();
  virtual void StopSounds();
  virtual void PauseAmbientSounds();
  virtual void UnPauseAmbientSounds();
  virtual void StopAllAmbientSounds();
  virtual void FadeOutAmbientSounds();
  virtual void StopAllMusik();
  virtual void FadeOutMusik();
  virtual void AddMusic(const std::wstring& name);
  virtual void AddGlobalAmbientSound(const std::wstring& name);
  // Every global ambient sound that sounds fades out over 1 s; the records stay.
  void StopGlobalAmbients();
  // Lifecycle parts: Init empties the playlist, Start empties the global ambients and
  // resumes the profile's track (it starts again about 3 s later at a scene entry).
  void ClearPlaylist() { mPlaylist.clear(); }
  void ClearGlobalAmbients() { mGlobalAmbients.clear(); }
  void ResumeProfileMusic();
  const std::vector<std::wstring>& GetPlaylist() const { return mPlaylist; }
  const std::vector<SEpisodGlobalAmbient>& GetGlobalAmbients() const { return mGlobalAmbients; }
  float GetMusicLevel() const;

  // Set when a scene could not be entered (see kEpisodFailed); the logic reads it.
  bool IsStartFailed() const { return mStartFailed != 0; }
  int GetRequestedMode() const { return mRequestedMode; }
  int GetSavedMode() const { return mSavedMode; }
  const std::wstring& GetName() const { return mName; }
  const std::wstring& GetPendingAction() const { return mPendingAction; }
  CBaseRolik* GetRolik() const { return mRolik; }
  CBaseMiniGame* GetMiniGame() const { return mMiniGame; }
  float GetFadeAlpha() const { return mFadeAlpha; }
  int GetFadeDir() const { return mFadeDir; }

  // The mode machine's and the scripts' state, as tests set it up and read it.
  void SetMode(int mode) { mMode = mode; }
  void SetRequestedMode(int mode) { mRequestedMode = mode; }
  void SetSavedMode(int mode) { mSavedMode = mode; }
  void SetCurrentBack(CBaseLevel* back) { mBack = back; }
  CBaseLevel* GetNextBack() const { return mNextBack; }
  void SetNextBack(CBaseLevel* back) { mNextBack = back; }
  void SetRolik(CBaseRolik* rolik) { mRolik = rolik; }
  void SetMiniGame(CBaseMiniGame* game) { mMiniGame = game; }
  int GetBackHog() const { return mBackHog; }
  const std::vector<CBaseLevel*>& Backs() const { return mBacks; }
  void SetBacks(std::vector<CBaseLevel*> backs) { mBacks = std::move(backs); }
  void AddBack(CBaseLevel* back) { mBacks.push_back(back); }
  qvrgame::CStaticObject3D* GetFadeQuad() const { return mFadeQuad; }
  void SetName(const std::wstring& name) { mName = name; }
  // 1 when the items changed since the panel last looked (the panel clears it).
  int GetChanged() const { return mChanged; }
  void SetChanged(int changed) { mChanged = changed; }
  const std::vector<std::wstring>& GetActionStack() const { return mActionStack; }
  qvrgame::CGManagerSound* GetSoundManager() const { return mSoundManager.get(); }
  qvrgame::CGManagerAmbientSound* GetAmbientManager() const { return mAmbientManager.get(); }
  qvrgame::CGManagerAmbientSound* GetMusicManager() const { return mMusicManager.get(); }
  void SetManagers(std::unique_ptr<qvrgame::CGManagerSound> sounds,
                   std::unique_ptr<qvrgame::CGManagerAmbientSound> ambient,
                   std::unique_ptr<qvrgame::CGManagerAmbientSound> music);

  // Actions and commands.
  // The episode's actions come from the episode level of the player's action table; an
  // action reaches every scene of the episode first (a scene that refuses stops it). Modes:
  // 0 normal, 1 query, 2 silent, 4 region probe, 8 silent without delays.
  virtual bool IsActionRunning(const std::wstring& name);
  // Runs the command now, or parks it in mTimedCommands (modes 0 and 2 with a delay);
  // fresh draws a new delay. 0 when it names a scene, region, cut-scene or mini-game that
  // is not there (logged; nothing is done), else 1.
  virtual int ExecuteCommand(SActionCommand& command, int mode, int fresh);
  virtual bool RunIfBlock(const SActionIf& block, const SActionInfo& action, const std::wstring& blockName, int& result,
                          int mode, const SActionCommand* query, int mask);
  virtual bool EvaluateCondition(const SActionCondition& condition, const SActionInfo& action);
  virtual bool RunRefIfBlock(const SActionIf& block, const SActionInfo& action, const std::wstring& blockName,
                             int& result, int mode, const SActionCommand* query, int mask);
  virtual bool EvaluateRefCondition(const SActionCondition& condition, const SActionInfo& action);
  // Hook after an action: "a_OpenMap" makes the map available; answers 1.
  virtual int OnAction(const std::wstring& name, int mode);
  // The current scene's action: 1 without a scene, and 1 unless that run answers 0.
  virtual int RunCurrentBackAction(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  // RunAction without the scenes, run only when a query run of itself accepts.
  virtual int RunActionE(const std::wstring& name, int mode, const SActionCommand* query, int mask);
  virtual bool HasAction(const std::wstring& name);
  const std::vector<SActionCommand>& TimedCommands() const { return mTimedCommands; }
  void ParkCommand(const SActionCommand& command) { mTimedCommands.push_back(command); }

 protected:
  // Actions and commands.
  int RunEpisodAction(const std::wstring& name, int mode, const SActionCommand* query, int mask, bool withBacks);
  // Every scene's run of the action: answered (0 at the first refusal, 1 for a query that
  // one scene accepts), or not answered when every scene has seen it.
  int AskBacks(const std::wstring& name, int mode, const SActionCommand* query, int mask, bool& answered);
  bool RunAppliedBlock(const SActionIf& block, const std::wstring& blockName, int& result, int mode,
                       const SActionCommand* query, int mask);
  // The scene (and its region, when named) of a command or condition; null, logged once per
  // name, when the episode has none.
  CBaseLevel* FindPlace(const std::wstring& back, const std::wstring& region, const wchar_t* what);
  // An empty scene name, or a scene (and region) the episode has; else logged as FindPlace.
  bool IsPlaceKnown(const std::wstring& back, const std::wstring& region, const wchar_t* what);
  int OpenLevel(const SActionCommand& command);
  int RunCommand(const SActionCommand& command, int mode);
  int mTimedFlushes = 0;  // bumped by every flush, so an update walk sees one mid-walk
  std::vector<std::wstring> mReportedPlaces;

  // Deletes the three managers and makes new ones.
  void RenewManagers();
  // Attaches every level of gLevels that the progress's scene list names; false (mBacks
  // emptied) when one refuses.
  bool AttachBacks(bool reattach);
  // A scene that cannot be entered: logged, the episode stops in mode 0 and reports
  // kEpisodFailed instead of being finished.
  void FailEntry(const wchar_t* format, const std::wstring& name);
  // Where a finished cut-scene or mini-game goes on: the progress's scene, or the end of
  // the episode when the progress names none.
  void ContinueInSavedBack(bool keepSceneUnderRolik);
  void PanelDropCursor();

 private:
  int32_t mMode = kEpisodNone;
  int32_t mRequestedMode = kEpisodNone;
  int32_t mSavedMode = kEpisodNone;
  CBaseLevel* mBack = nullptr;      // not owned
  CBaseLevel* mNextBack = nullptr;  // not owned
  CBaseRolik* mRolik = nullptr;     // not owned
  CBaseMiniGame* mMiniGame = nullptr;  // not owned
  int32_t mBackHog = 0;
  std::vector<CBaseLevel*> mBacks;  // not owned
  qvrgame::CStaticObject3D* mFadeQuad = nullptr;  // the panel's, not owned
  float mFadeAlpha = 0.0f;
  int32_t mFadeDir = 0;
  float mFadeSpeed = 2.0f;
  std::wstring mName;
  int32_t mChanged = 1;
  std::unique_ptr<qvrgame::CGManagerAmbientSound> mMusicManager;
  std::unique_ptr<qvrgame::CGManagerAmbientSound> mAmbientManager;
  std::unique_ptr<qvrgame::CGManagerSound> mSoundManager;
  std::vector<std::wstring> mActionStack;
  float mMusicFrom = 1.0f;
  float mMusicTarget = 1.0f;
  float mMusicTime = 1.0f;
  float mMusicElapsed = 1.0f;
  std::wstring mPendingAction;
  int32_t mStartFailed = 0;
  // Music and ambient sounds.
  std::vector<std::wstring> mPlaylist;
  std::vector<SEpisodGlobalAmbient> mGlobalAmbients;
  std::vector<SActionCommand> mTimedCommands;
};
