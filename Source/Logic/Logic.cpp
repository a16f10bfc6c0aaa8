/*
 * Keeps the registries of scenes, regions, mini-game frames and cut-scenes, and implements the
 * part of CLogic that looks things up, refreshes them and tears them down. Item and episode
 * lookups read maps by exact name and answer null on a miss, while regions are searched in list
 * order without regard to case. A display or language change is passed on from here to the
 * registered objects. Release empties the whole set and also runs from the destructor.
 */
#include "Logic/Logic.h"

#include "AppSetting.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/TextManager.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameList.h"
#include "Text/WideText.h"
#include "Roliki/BaseRolik.h"

// The constructor sets gSceneLogic but leaves this pointer alone.
CLogic* gLogic = nullptr;
std::vector<CBaseLevel*> gLevels;
std::vector<CBaseRegion*> gRegions;
std::vector<CBaseMiniGame*> gMiniGames;
std::map<std::wstring, CBaseRolik*> gRoliki;

CLogic::CLogic() {
  // A second instance made while the first lives does not take over, and its destructor leaves the
  // first one's pointer in place.
  if (!gSceneLogic) gSceneLogic = this;
}

CLogic::~CLogic() {
  Release();
  if (gSceneLogic == this) gSceneLogic = nullptr;
}

// May run more than once: pointers are nulled and containers cleared as their objects go, so the
// destructor can repeat it after an explicit call.
void CLogic::Release() {
  mEpisodName.clear();
  mStepIndex = -1;
  mEpisodes.clear();
  mSteps.clear();
  mEpisod.reset();
  for (CBaseLevel* level : gLevels) delete level;
  gLevels.clear();
  for (CBaseRegion* region : gRegions) delete region;
  gRegions.clear();
  delete gRegionForm;
  gRegionForm = nullptr;
  DeleteMiniGames(gMiniGames);
  // Points at one of the frames just deleted and owns nothing, so it has to be dropped together
  // with them.
  mMiniGame = nullptr;
  DeleteRoliki();
  delete gDialogManager;
  gDialogManager = nullptr;
  // Every item table, so that nothing of a released game is found by name any more.
  mFindPredmets.clear();
  mPushPredmets.clear();
  mFreePredmets.clear();
  mReplacePredmets.clear();
  mHogPredmets.clear();
}

CBaseMiniGame* CLogic::FindMiniGame(const std::wstring& name) { return FindMiniGameIn(gMiniGames, name); }

CBaseRegion* CLogic::FindRegion(const std::wstring& name) {
  for (CBaseRegion* region : gRegions) {
    if (region && text::EqualsNoCase(region->GetName(), name)) return region;
  }
  return nullptr;
}

std::wstring CLogic::GetPredmetHintText(const std::wstring& name) {
  const SPredmetInfo* item = FindPushPredmet(name);
  return item ? item->mTextLevelHint : std::wstring();
}

// Answers 0 for an unknown item, 1 for a push item without KeyTextTips and 2 for one that has it.
int CLogic::GetPushPredmetKind(const std::wstring& name) {
  const SPredmetInfo* item = FindPushPredmet(name);
  if (!item) return 0;
  return item->mKeyTextTips.empty() ? 1 : 2;
}

namespace {
// The pointer leads into the map's own entry: adding other items leaves it valid, but clearing the
// table or loading it again does not.
template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, const std::wstring& name) {
  const auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const SPredmetInfo* CLogic::FindPushPredmet(const std::wstring& name) const { return FindIn(mPushPredmets, name); }
const SPredmetInfo* CLogic::FindFreePredmet(const std::wstring& name) const { return FindIn(mFreePredmets, name); }
const SFindPredmetInfo* CLogic::FindFindPredmet(const std::wstring& name) const {
  return FindIn(mFindPredmets, name);
}
const SHogPredmetInfo* CLogic::FindHogPredmet(const std::wstring& name) const { return FindIn(mHogPredmets, name); }
const SEpisodData* CLogic::FindEpisod(const std::wstring& name) const { return FindIn(mEpisodes, name); }

// Tests the members and not the group's own name: a group "a" listing "b" gives true for "b" and
// false for "a".
bool CLogic::IsReplacePredmet(const std::wstring& name) const {
  for (const auto& [group, names] : mReplacePredmets) {
    for (const std::wstring& n : names) {
      if (n == name) return true;
    }
  }
  return false;
}

int32_t CLogic::FindStep(const std::wstring& nameStep) const {
  for (size_t i = 0; i < mSteps.size(); ++i) {
    if (mSteps[i].mNameStep == nameStep) return static_cast<int32_t>(i);
  }
  return -1;
}

void CLogic::ReLoadPredmetTexts() {
  if (!gTextManager) return;
  // A text without a key is left as it stands. Free items pass through untouched this way, since
  // their loader reads no keys.
  auto fetch = [](const qvrgame::SInitInfoKeyText& key, std::wstring& out) {
    if (!key.IsEmpty()) out = gTextManager->GetText(key);
  };
  for (auto* table : {&mPushPredmets, &mFreePredmets}) {
    for (auto& [name, item] : *table) {
      fetch(item.mTextPanelKey, item.mTextPanel);
      fetch(item.mTextLevelHintKey, item.mTextLevelHint);
    }
  }
  for (auto& [name, item] : mFindPredmets) fetch(item.mTextPanelKey, item.mTextPanel);
  for (auto& [name, item] : mHogPredmets) fetch(item.mTextKey, item.mText);
}

int CLogic::ReInit() {
  if (gDialogManager) gDialogManager->ReInit();
  for (CBaseLevel* level : gLevels) {
    if (level) level->ReInit();
  }
  for (const auto& [name, rolik] : gRoliki) {
    if (rolik) rolik->ReInit();
  }
  if (gRegionForm) gRegionForm->ReInit();
  return 1;
}

void CLogic::ReLoadTexts() {
  ReLoadPredmetTexts();
  if (gDialogManager) gDialogManager->ReLoadTexts();
  for (CBaseLevel* level : gLevels) {
    if (level) level->ReLoadTexts();
  }
  for (CBaseMiniGame* game : gMiniGames) {
    if (game) game->ReLoadTexts();
  }
  for (const auto& [name, rolik] : gRoliki) {
    if (rolik) rolik->ReLoadTexts();
  }
  if (gRegionForm) gRegionForm->ReLoadTexts();
}

// The episode held before is destroyed by the assignment; passing null just ends it.
void CLogic::SetEpisod(std::unique_ptr<CBaseEpisod> episod) { mEpisod = std::move(episod); }
