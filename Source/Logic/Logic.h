#pragma once
// The quest-logic manager: the story's step list, the episode templates, the item tables
// and the registries of the scenes, mini-game frames and cut-scenes that start-up makes.
// Scenes, the panel and the item windows reach the tables and registries through gLogic.
// File forms: docs/formats.md, "Logic files".
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvrcore/Mesh.h"
#include "qvrgame/InitInfo.h"
#include "Levels/LogicServices.h"
#include "Logic/EpisodData.h"

class TiXmlElement;
class CBaseLevel;
class CBaseRegion;
class CBaseMiniGame;
class CBaseRolik;
namespace qvrgame {
class CGUIForm;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qvrgame

// Step kinds, from the element's tag in the step list.
constexpr int32_t kStepMap = 0;
constexpr int32_t kStepLevel = 1;
constexpr int32_t kStepRolik = 2;
constexpr int32_t kStepMiniGame = 4;

struct SStepLogic {
  int32_t mType = kStepMap;
  std::wstring mNameStep;   // unique; the profile keeps it to resume
  std::wstring mName;
  std::wstring mNameState;  // Level steps: "InitEpisod" or "CalculateEpisod"
  std::wstring mValue;      // episode, cut-scene or mini-game name by kind
  std::wstring mValue2;

  bool operator==(const SStepLogic&) const = default;
};

// A push item (every member) or a free item (mModel only).
struct SPredmetInfo {
  qvrcore::CMesh mModel;
  std::wstring mTextPanel;
  std::wstring mTextLevelHint;
  std::wstring mKeyTextTips;
  qvrgame::SInitInfoKeyText mTextPanelKey;
  qvrgame::SInitInfoKeyText mTextLevelHintKey;
  int32_t mCount = 0;
};

// A hidden-object item: found mCount times as a whole, or (mCount 0) in pieces.
struct SFindPredmetInfo {
  int32_t mCount = 0;
  // Piece i is at place i - 1; a piece whose model did not load keeps its place empty.
  std::vector<qvrcore::CMesh> mPieces;
  qvrcore::CMesh mModel;
  std::wstring mTextPanel;
  qvrgame::SInitInfoKeyText mTextPanelKey;
};

// The name a hidden object shows in the panel's list.
struct SHogPredmetInfo {
  std::wstring mText;
  qvrgame::SInitInfoKeyText mTextKey;
};

class CLogic : public ISceneLogic {
 public:
  // Becomes the scenes' gSceneLogic while none is set.
  CLogic();
  ~CLogic() override;
  CLogic(const CLogic&) = delete;
  CLogic& operator=(const CLogic&) = delete;

  // Deletes the registries' objects and empties every table.
  void Release();

  // Start-up loaders: 1 on success, 0 (logged) on failure.
  int LoadSteps(const std::wstring& file);
  // Scene lists: each deletes what its registry holds, then creates, loads and names every
  // entry. A scene that fails to load is freed and fails the list.
  int LoadLevels();
  int LoadRegions();
  int LoadMiniGames();
  int LoadRoliki();
  int LoadPredmets(const std::wstring& file);
  int LoadHogPredmets(const std::wstring& file);
  int LoadDialogs();
  int LoadLogic(const std::wstring& file);
  int LoadEpisodes(const TiXmlElement* logic);
  // Reads one episode file into the template; top is 1 for a file of the list file and 0
  // for an include. An include that leads back to a file being read, or that this
  // template has read already, is left out.
  bool LoadEpisodeFile(const std::wstring& file, SEpisodData& data, int top);
  // Logs each step whose cut-scene, mini-game or episode nothing gives; the count of such
  // steps. Called once every registry and the episodes are loaded.
  int CheckSteps();

  // Lookups.
  CBaseMiniGame* FindMiniGame(const std::wstring& name) override;
  CBaseRegion* FindRegion(const std::wstring& name);
  std::wstring GetPredmetHintText(const std::wstring& name) override;
  int GetPushPredmetKind(const std::wstring& name) override;
  // Exact names; null when the table has no such item.
  const SPredmetInfo* FindPushPredmet(const std::wstring& name) const;
  const SPredmetInfo* FindFreePredmet(const std::wstring& name) const;
  const SFindPredmetInfo* FindFindPredmet(const std::wstring& name) const;
  const SHogPredmetInfo* FindHogPredmet(const std::wstring& name) const;
  // True when a replace group lists the name.
  bool IsReplacePredmet(const std::wstring& name) const;
  void GetEpisodBacks(const std::wstring& episode, std::vector<std::wstring>& backs) const;
  const SEpisodData* FindEpisod(const std::wstring& name) const;
  // The index of the step of that name (exact); -1 when none.
  int32_t FindStep(const std::wstring& nameStep) const;
  // Fetches the item tables' texts again from their keys (after a language change).
  void ReLoadPredmetTexts();
  // After a display change: the dialog manager, every level, every cut-scene and the
  // region form lay themselves out again (mini-game frames need nothing). Answers 1.
  int ReInit();
  // After a language change: the item tables' texts, then the dialog manager, every level,
  // mini-game frame and cut-scene, and the region form fetch their texts again.
  void ReLoadTexts();

  // Mode machine (LogicModes.cpp), driven by the game object while play is shown.
  // Update: 0 after a logged failure, else 1. Render: 0 outside a valid step, else 1.
  int Update(float dt, qvrgame::CMouseCursor* cursor);
  int Render();
  void UpdatePaused(float dt);
  void UnPause();
  void ExitToMainMenu();
  // Play was left for the main menu without the fades (Esc in a mini-game step, a
  // BackMainMenu command), after the game object has saved: the logic is no longer in a
  // game, and nothing of the old game is left to be saved into another profile.
  void LeftToMainMenu();
  void StartFadeOut();
  void StartFadeIn();
  bool UpdateFade(float dt);
  void RenderFade();

  // Step runner and saving (LogicSteps.cpp). The mode machine calls the four virtual
  // points; tests replace them with recorders.
  // RunCurrentStep starts the step at mStepIndex and every step after it that starts
  // nothing; past the last step the profile is cleared and the main menu requested (0).
  virtual int RunCurrentStep();
  virtual int NextStep();
  // Drops the saved state of the episode's scenes once a CalculateEpisod step has ended.
  virtual void CalculateEpisod(int32_t stepIndex);
  // Saves the current step, the episode (when it runs) and the profile.
  virtual void SaveState(int flag);
  // Mode 3 when the episode's start chose a scene; 0 (logged) otherwise or without one.
  int StartEpisod();
  // The episode from its template (Init) or from the saved progress over the template
  // (Restore); 1 on success.
  int InitEpisod(const std::wstring& name);
  int RestoreEpisod(const std::wstring& name);
  // Mode 4 with the frame of that name (without regard to case); 0 when none.
  int StartMiniGame(const std::wstring& name);
  // A game for the current profile at its saved step (step 0 for a new or unknown one),
  // after the 1 s fade of mode 5; 0 when the story has no steps.
  int StartFromSave();
  // Forgets the story position and the current profile's per-game data.
  void Reset();

  const std::vector<SStepLogic>& GetSteps() const { return mSteps; }
  const std::map<std::wstring, SEpisodData>& GetEpisodes() const { return mEpisodes; }

  // The story position and the modes, as the game reads them and tests set them up.
  int32_t GetMode() const { return mMode; }
  void SetMode(int32_t mode) { mMode = mode; }
  int32_t GetReturnMode() const { return mReturnMode; }
  void SetReturnMode(int32_t mode) { mReturnMode = mode; }
  int32_t GetStepIndex() const { return mStepIndex; }
  void SetStepIndex(int32_t index) { mStepIndex = index; }
  void SetSteps(std::vector<SStepLogic> steps) { mSteps = std::move(steps); }
  void AddStep(const SStepLogic& step) { mSteps.push_back(step); }
  void InsertStep(size_t at, const SStepLogic& step) { mSteps.insert(mSteps.begin() + static_cast<std::ptrdiff_t>(at), step); }
  void AddEpisode(const SEpisodData& data) { mEpisodes.emplace(data.mName, data); }
  void RemoveEpisode(const std::wstring& name) { mEpisodes.erase(name); }
  const std::wstring& GetEpisodName() const { return mEpisodName; }
  void SetEpisodName(const std::wstring& name) { mEpisodName = name; }
  // The episode being played (owned); null between episodes.
  CBaseEpisod* GetEpisod() const { return mEpisod.get(); }
  void SetEpisod(std::unique_ptr<CBaseEpisod> episod);
  CBaseMiniGame* GetMiniGame() const { return mMiniGame; }
  void SetMiniGame(CBaseMiniGame* game) { mMiniGame = game; }
  CBaseRolik* GetRolik() const { return mRolik; }
  void SetRolik(CBaseRolik* rolik) { mRolik = rolik; }
  qvrgame::CStaticObject3D* GetFadeQuad() const { return mFadeQuad; }
  void SetFadeQuad(qvrgame::CStaticObject3D* quad) { mFadeQuad = quad; }
  int32_t GetFadeDir() const { return mFadeDir; }
  // Non-zero while a game is being played (saves write it).
  int32_t IsInGame() const { return mInGame; }
  void SetInGame(int32_t inGame) { mInGame = inGame; }
  // The item tables by exact name; tests write rows through the ForTesting forms.
  const std::map<std::wstring, std::vector<std::wstring>>& GetReplacePredmets() const { return mReplacePredmets; }
  const std::map<std::wstring, SPredmetInfo>& GetPushPredmets() const { return mPushPredmets; }
  const std::map<std::wstring, SPredmetInfo>& GetFreePredmets() const { return mFreePredmets; }
  const std::map<std::wstring, SFindPredmetInfo>& GetFindPredmets() const { return mFindPredmets; }
  const std::map<std::wstring, SHogPredmetInfo>& GetHogPredmets() const { return mHogPredmets; }
  std::vector<std::wstring>& ReplacePredmetForTesting(const std::wstring& name) { return mReplacePredmets[name]; }
  SPredmetInfo& PushPredmetForTesting(const std::wstring& name) { return mPushPredmets[name]; }
  SPredmetInfo& FreePredmetForTesting(const std::wstring& name) { return mFreePredmets[name]; }
  SFindPredmetInfo& FindPredmetForTesting(const std::wstring& name) { return mFindPredmets[name]; }
  SHogPredmetInfo& HogPredmetForTesting(const std::wstring& name) { return mHogPredmets[name]; }

  // Logic modes (mMode, mReturnMode).
  static constexpr int32_t kModeRolik = 1;
  static constexpr int32_t kModeEpisod = 3;
  static constexpr int32_t kModeMiniGame = 4;
  static constexpr int32_t kModeFromSave = 5;
  static constexpr int32_t kModeLeaving = 7;
  static constexpr int32_t kModePaused = 8;
  static constexpr int32_t kModeToMainMenu = 9;
  // Set by StartFromSave until it has chosen the step; no dispatch handles it.
  static constexpr int32_t kModeNoGame = 268435455;

  // Deepest include chain an episode file may have.
  static constexpr int kMaxIncludeDepth = 16;

 private:
  // Data model; the tables are read by exact name.
  std::vector<SStepLogic> mSteps;
  int32_t mStepIndex = -1;
  std::map<std::wstring, SEpisodData> mEpisodes;
  std::wstring mEpisodName;
  std::unique_ptr<CBaseEpisod> mEpisod;
  int32_t mMode = 0;
  int32_t mReturnMode = 0;
  CBaseMiniGame* mMiniGame = nullptr;          // not owned
  CBaseRolik* mRolik = nullptr;                // not owned
  qvrgame::CStaticObject3D* mFadeQuad = nullptr;  // the panel's, not owned
  float mFadeAlpha = 0.0f;
  int32_t mFadeDir = 0;
  int32_t mInGame = 0;
  std::map<std::wstring, std::vector<std::wstring>> mReplacePredmets;
  std::map<std::wstring, SPredmetInfo> mPushPredmets;
  std::map<std::wstring, SPredmetInfo> mFreePredmets;
  std::map<std::wstring, SFindPredmetInfo> mFindPredmets;
  std::map<std::wstring, SHogPredmetInfo> mHogPredmets;

  struct SIncludeState;
  bool IsStepIndexValid() const;
  // True when the step runs now; false when it started nothing and the next one follows.
  bool RunStep(const SStepLogic& step);
  void DeleteEpisod();
  // Makes the episode of that name the current one (the profile keeps the name only when
  // the story has it); its data, or null without an episode object or such an episode.
  const SEpisodData* SelectEpisod(const std::wstring& name);
  static std::wstring RolikName(CBaseRolik* rolik);
  // Deletes every cut-scene and forgets the ones played.
  void DeleteRoliki();
  bool ReadEpisodeFile(const std::wstring& file, SEpisodData& data, int top, SIncludeState& state);
};

extern CLogic* gLogic;

// Registries, filled once at start-up and emptied by CLogic::Release.
extern std::vector<CBaseLevel*> gLevels;        // owned, in "Levels.xml" order
extern std::vector<CBaseRegion*> gRegions;      // owned, in "Regions.xml" order
extern std::vector<CBaseMiniGame*> gMiniGames;  // owned, in "MiniGames.xml" order
extern std::map<std::wstring, CBaseRolik*> gRoliki;  // owned, by name (exact)
// gRegionForm (Levels/BaseRegion.h), gRolikOverLevel (Roliki/BaseRolik.h) and
// gDialogManager (Levels/LogicServices.h) complete the registries.
