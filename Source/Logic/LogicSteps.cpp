// The step runner: the story's steps one after another (an episode set up afresh or
// restored from the saved progress, a cut-scene, a mini-game frame), saving the current
// step with the episode and the profile, and starting a game from a player's profile.
#include <cstddef>
#include <string>
#include <vector>

#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneFactory.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicLog.h"
#include "MiniGame/BaseMiniGame.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Roliki/BaseRolik.h"

namespace {

constexpr const wchar_t* kInitEpisod = L"InitEpisod";
constexpr const wchar_t* kCalculateEpisod = L"CalculateEpisod";

void SaveProfile() {
  if (gUserList) gUserList->SaveUser(gCurrentUser);
}

}  // namespace

bool CLogic::IsStepIndexValid() const {
  return mStepIndex >= 0 && static_cast<size_t>(mStepIndex) < mSteps.size();
}

int CLogic::RunCurrentStep() {
  // A step that cannot start goes on with the next one; walked in a loop, so that a long run
  // of such steps needs no deeper stack.
  for (;;) {
    if (!IsStepIndexValid()) {
      // The story has run past its last step.
      Reset();
      gRequestedState = kStateMainMenu;
      gCurrentUser.Clear();
      mInGame = 0;
      mMode = 0;
      return 0;
    }
    const SStepLogic step = mSteps[static_cast<size_t>(mStepIndex)];
    gCurrentUser.mStepName = step.mNameStep;
    if (RunStep(step)) return 1;
    ++mStepIndex;
  }
}

int CLogic::NextStep() {
  ++mStepIndex;
  return RunCurrentStep();
}

bool CLogic::RunStep(const SStepLogic& step) {
  switch (step.mType) {
    case kStepLevel:
      if (step.mNameState == kInitEpisod) {
        mEpisod.reset(CreateEpisod(step.mValue));
        if (!mEpisod)
          LOGIC_ERROR(L"New memory episod Name = %s", step.mValue.c_str());
        else if (!InitEpisod(step.mValue))
          LOGIC_ERROR(L"Init episod Name = %s", step.mValue.c_str());
        // The episode object stays for the CalculateEpisod step that follows.
        return false;
      }
      if (step.mNameState == kCalculateEpisod) {
        if (!mEpisod) {
          mEpisod.reset(CreateEpisod(step.mValue));
          if (!mEpisod) {
            LOGIC_ERROR(L"New memory episod Name = %s", step.mValue.c_str());
            return false;
          }
          if (!RestoreEpisod(step.mValue)) {
            LOGIC_WARNING(L"Restore episod %s: the step is skipped.", step.mValue.c_str());
            DeleteEpisod();
            return false;
          }
        }
        if (StartEpisod()) return true;
        LOGIC_ERROR(L"Start episod %s", step.mValue.c_str());
        DeleteEpisod();
        return false;
      }
      // Any other state name starts nothing; the story goes on rather than waiting in a
      // mode whose episode has ended.
      return false;
    case kStepRolik: {
      DeleteEpisod();
      mEpisodName.clear();
      const auto it = gRoliki.find(step.mValue);
      if (it == gRoliki.end() || !it->second) return false;
      mRolik = it->second;
      const int loaded = mRolik->IsLoaded() ? mRolik->Load(3) : mRolik->LoadOwnXML(3);
      if (loaded < 0) {
        // Nothing to play: the cut-scene has no clip, so the next update finds it finished
        // and the story goes on.
        LOGIC_ERROR(L"Load rolik %s", RolikName(mRolik).c_str());
        mMode = kModeRolik;
        return true;
      }
      if (mRolik->Start() < 0) LOGIC_ERROR(L"Start rolik %s", RolikName(mRolik).c_str());
      if (mRolik->GetHideOnLevel()) gRolikOverLevel = mRolik;
      mMode = kModeRolik;
      return true;
    }
    case kStepMiniGame:
      SaveProfile();
      if (StartMiniGame(step.mValue)) return true;
      LOGIC_ERROR(L"Start mini game %s", step.mValue.c_str());
      return false;
    default:
      // A Map step starts nothing here; the story goes on.
      return false;
  }
}

std::wstring CLogic::RolikName(CBaseRolik* rolik) {
  const wchar_t* name = rolik ? rolik->GetName() : nullptr;
  return name ? name : L"";
}

void CLogic::DeleteEpisod() {
  mEpisod.reset();
}

int CLogic::StartEpisod() {
  if (!mEpisod) return 0;
  if (mEpisod->Start()) {
    mMode = kModeEpisod;
    return 1;
  }
  LOGIC_ERROR(L"Start Episod");
  return 0;
}

const SEpisodData* CLogic::SelectEpisod(const std::wstring& name) {
  if (!mEpisod) return nullptr;
  gCurrentUser.mEpisodName.clear();
  mEpisodName = name;
  const SEpisodData* data = FindEpisod(name);
  if (data) gCurrentUser.mEpisodName = name;
  return data;
}

int CLogic::InitEpisod(const std::wstring& name) {
  const SEpisodData* data = SelectEpisod(name);
  if (!data) return 0;
  gCurrentUser.mGameProgress = data->mProgress;
  gCurrentUser.mCounters.clear();
  SaveProfile();
  if (!mEpisod->Init()) {
    LOGIC_ERROR(L"Init Episod %s", name.c_str());
    return 0;
  }
  return 1;
}

int CLogic::RestoreEpisod(const std::wstring& name) {
  const SEpisodData* data = SelectEpisod(name);
  if (!data) return 0;
  // The template's actions with the saved Ref counters; everything else from the save.
  SGameProgress progress = data->mProgress;
  progress.Assign(gCurrentUser.mGameProgress);
  gCurrentUser.mGameProgress = std::move(progress);
  return mEpisod->Restore() ? 1 : 0;
}

void CLogic::CalculateEpisod(int32_t stepIndex) {
  if (stepIndex < 0 || static_cast<size_t>(stepIndex) >= mSteps.size()) return;
  const SStepLogic& step = mSteps[static_cast<size_t>(stepIndex)];
  if (step.mType != kStepLevel || !text::EqualsNoCase(step.mNameState, kCalculateEpisod)) return;
  std::vector<std::wstring> backs;
  GetEpisodBacks(step.mValue, backs);
  for (const std::wstring& back : backs) {
    for (CBaseLevel* level : gLevels) {
      const wchar_t* levelName = level ? level->GetName() : nullptr;
      if (levelName && back == levelName) {
        level->ClearSavedState();
        break;
      }
    }
  }
}

int CLogic::StartMiniGame(const std::wstring& name) {
  mMiniGame = nullptr;
  CBaseMiniGame* frame = FindMiniGame(name);
  if (!frame) return 0;
  mMiniGame = frame;
  frame->Load(3);
  frame->SpareHook();
  mMode = kModeMiniGame;
  return 1;
}

int CLogic::StartFromSave() {
  mStepIndex = -1;
  mEpisodName.clear();
  DeleteEpisod();
  mMiniGame = nullptr;
  mRolik = nullptr;
  mMode = mReturnMode = kModeNoGame;
  const std::wstring& stepName = gCurrentUser.mStepName;
  if (!stepName.empty()) {
    if (mSteps.empty()) {
      LOGIC_ERROR(L"Empty steps logic.");
      return 0;
    }
    int32_t index = FindStep(stepName);
    if (index < 0) {
      LOGIC_ERROR(L"No find steps logic Name = %s", stepName.c_str());
      Reset();
      index = 0;
    }
    // A step found: the saved progress stays as it is, for the step to restore.
    mStepIndex = index;
  } else {
    if (mSteps.empty()) {
      LOGIC_ERROR(L"Empty steps logic.");
      return 0;
    }
    Reset();
    mStepIndex = 0;
  }
  if (gScenePanel) mFadeQuad = gScenePanel->GetAlphaEkran();
  mFadeAlpha = 0.0f;
  mFadeDir = 0;
  mMode = kModeFromSave;
  StartFadeOut();
  return 1;
}

void CLogic::SaveState(int flag) {
  if (mEpisod && ((flag && mReturnMode == kModeEpisod) || mReturnMode == kModePaused || mMode == kModeEpisod ||
                  mMode == kModeLeaving || mMode == kModePaused))
    mEpisod->SaveState();
  if (IsStepIndexValid()) gCurrentUser.mStepName = mSteps[static_cast<size_t>(mStepIndex)].mNameStep;
  SaveProfile();
}

void CLogic::Reset() {
  mStepIndex = -1;
  mEpisodName.clear();
  gCurrentUser.mEpisodName.clear();
  gCurrentUser.mStepName.clear();
  gCurrentUser.mSceneSaveInfo.clear();
  gCurrentUser.mCounters.clear();
}
