// The hint button's search in a level and in its open close-up region: candidate classes
// in a fixed order, the first with a candidate wins and one of it, drawn at random, is
// marked; a level with nothing left points the way towards the map's nearest place with
// work.
#include "qvrgame/GeometryObject.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Logic/LogicInterface.h"
#include "Profiles/UserInfo.h"

namespace {

std::wstring CursorItem() { return gScenePanel ? gScenePanel->GetCursorPredmet() : L""; }

// The "find" / "hog" / "push" / ... trigger kinds a region candidate is tested for.
bool RegionAccepts(CBaseRegion& region, const std::wstring& trigger) {
  if (trigger.empty()) return region.CountMouseItems(0) + region.CountItemsLeft(1) + region.CountPushItems() > 0;
  if (trigger == L"find" || trigger == L"hog") return region.CountItemsLeft(0) > 0;
  if (trigger == L"push" || trigger == L"spush" || trigger == L"hpush" || trigger == L"mouse")
    return region.HasHintTarget(trigger);
  return false;
}

// Class 8: whether the item's click actions would start a mini-game.
SActionCommand MiniGameQuery() {
  SActionCommand query;
  query.verb = kVerbRun;
  query.type = kTypeMiniGame;
  return query;
}
constexpr int kMiniGameMask = 3;  // verb and type

// A class's candidates collected afresh into the list; true when it has any.
template <class Collect>
bool Collected(HintCandidates& list, Collect&& collect) {
  list.clear();
  collect();
  return !list.empty();
}

// A class that has a candidate answers 1; it is shown unless only asked about.
template <class Show>
int Shown(int flag, Show&& show) {
  if (!flag) show();
  return 1;
}

}  // namespace

bool CBaseLevel::AddHintCandidate(const std::wstring& category, const std::wstring& name, HintCandidates& list,
                                  int entry, const std::wstring& trigger) {
  if (category != L"region") return CBaseBack::AddHintCandidate(category, name, list, entry, trigger);
  CBaseRegion* region = FindItemRegion(name);
  if (!region || !RegionAccepts(*region, trigger)) return false;
  list.push_back({entry, name});
  return true;
}

void CBaseLevel::HintRegionCandidates(const std::wstring& trigger, HintCandidates& out) {
  auto items = mSimpleItems.find(L"region");
  if (items == mSimpleItems.end()) return;
  // Copied: the region probes run actions.
  const std::vector<SBackSimpleItem> regions = items->second;
  for (const SBackSimpleItem& item : regions) {
    if (gCurrentUser.mGameProgress.GetValue(L"region", item.mName) == 1)
      AddHintCandidate(L"region", item.mName, out, item.mIndex, trigger);
  }
}

bool CBaseLevel::ShowHintPairs(int flag) {
  HintCandidates takes, uses;
  HintPairSide(L"sfind", takes);
  HintPairSide(L"spush", uses);
  struct SPair {
    SHintCandidate take, use;
  };
  std::vector<SPair> pairs;
  for (const SHintCandidate& take : takes) {
    for (const SHintCandidate& use : uses) {
      if (use.mName == take.mName) {
        pairs.push_back({take, use});
        break;
      }
    }
  }
  if (pairs.empty()) return false;
  if (flag) return true;
  const std::wstring held = CursorItem();
  for (const SPair& pair : pairs) {
    if (!held.empty() && pair.use.mName == held) {
      ShowHintAtObject(pair.use.mEntry, nullptr, 0);
      return true;
    }
  }
  const SPair& pair = pairs[PickRandomIndex(static_cast<int>(pairs.size()))];
  if (!gScenePanel) {
    ShowHintAtObject(pair.use.mEntry, nullptr, 1);
  } else if (held != pair.take.mName) {
    ShowHintAtObject(pair.take.mEntry, nullptr, 0);
    ShowHintAtObject(pair.use.mEntry, nullptr, 1);
  } else {
    ShowHintAtObject(pair.use.mEntry, nullptr, 0);
  }
  return true;
}

int CBaseLevel::ShowHintRoute() {
  int steps = 0;
  const std::wstring portal = gLogicMap->FindHintRoute(mEpisod, &steps);
  if (gCurrentUser.mMapAvailable && steps > 0 && mEpisod) {
    mEpisod->OpenMap();
    gLogicMap->StartHint();
    return -1;
  }
  if (portal.empty()) return 0;
  const int entry = GetObjectIndex(portal);
  if (qvrgame::CBaseObject* object = entry >= 0 ? GetObjectByName(portal) : nullptr) {
    ReloadObjectTransform(portal);
    ShowHintAtObject(entry, object, 0);
    return -1;
  }
  const int pick = GetTriangleIndex(portal);
  if (pick >= 0 && mObjects[pick].mPickMesh) {
    ShowHintAtObject(pick, nullptr, 0);
    return -1;
  }
  return 0;
}

int CBaseLevel::ShowHint(int flag) {
  mHintEntry = -1;
  const int front = GetSceneEventCode();
  if (front == 3 && !flag) return 0;
  if (front == 4 && !flag) {
    CBaseRegion* region = OpenRegionAlive();
    if (region) {
      const int r = region->ShowRegionHint(0);
      if (r != -1) return r;
      if (!region->IsDelayedCommandQueueEmpty()) return 0;
    }
    // The region has nothing left for a hint: it closes, so that the level's own search
    // can go on; one that cannot close now shows the current tip instead.
    if (!RequestRegionClose()) {
      std::wstring key;
      if (!gCurrentUser.mGameProgress.GetLastActiveText(L"tips", key) || key.empty()) key = L"t_d_tips";
      ShowTip(key, L"k_game_text");
      return 0;
    }
    if (mWaitQueue.size() > 1) return 0;
  }
  if (gScenePanel && gScenePanel->HasCursorPredmet() && ShowHintPairs(flag)) return 1;

  // Each class: collect, and show the first one that has a candidate.
  HintCandidates list;
  auto found = [&](auto&& collect) { return Collected(list, collect); };
  auto shown = [&](auto&& show) { return Shown(flag, show); };
  auto marker0 = [&] { ShowHintPick(list, 0, false, L""); };
  auto regionShow = [&] { ShowHintPick(list, 0, true, L"region"); };
  const SActionCommand miniGame = MiniGameQuery();

  if (found([&] { HintFindCandidates(list); })) return shown(marker0);
  if (found([&] { HintHogCandidates(list); })) return shown(marker0);
  if (ShowHintPairs(flag)) return 1;
  if (found([&] { HintRegionCandidates(L"find", list); })) return shown(regionShow);
  if (found([&] { HintRegionCandidates(L"hog", list); })) return shown(regionShow);
  if (found([&] { HintPushCandidates(list, true, false, nullptr, -1); })) return shown([&] { ShowHintOnItem(list); });
  if (found([&] { HintHpushCandidates(list, true); })) return shown([&] { ShowHintHpush(list); });
  if (found([&] { HintPushCandidates(list, false, true, &miniGame, kMiniGameMask); }))
    return shown([&] { ShowHintOnItem(list); });
  for (const wchar_t* trigger : {L"push", L"spush", L"hpush"}) {
    if (found([&] { HintRegionCandidates(trigger, list); })) return shown(regionShow);
  }
  if (found([&] { HintTextCandidates(L"region", list); })) return shown(regionShow);
  if (found([&] { HintTextCandidates(L"mouse", list); })) return shown([&] { ShowHintPick(list, 0, true, L"mouse"); });
  if (found([&] { HintMouseCandidates(list); })) return shown(marker0);
  if (found([&] { HintRegionCandidates(L"mouse", list); })) return shown(regionShow);

  if (!flag && gLogicMap) return ShowHintRoute();
  return 0;
}

int CBaseLevel::FindHintTarget() {
  mHintEntry = -1;
  RestoreSceneState();
  HintCandidates list;
  auto any = [&](auto&& collect) { return Collected(list, collect); };
  const SActionCommand miniGame = MiniGameQuery();
  if (any([&] { HintFindCandidates(list); }) || any([&] { HintHogCandidates(list); }) ||
      any([&] { HintPairSide(L"sfind", list); }) || any([&] { HintRegionCandidates(L"find", list); }) ||
      any([&] { HintPushCandidates(list, false, true, nullptr, -1); }) ||
      any([&] { HintRegionCandidates(L"spush", list); }) ||
      any([&] { HintPushCandidates(list, false, true, &miniGame, kMiniGameMask); }) ||
      any([&] { HintRegionCandidates(L"push", list); }) || any([&] { HintTextCandidates(L"region", list); }) ||
      any([&] { HintTextCandidates(L"mouse", list); }) || any([&] { HintMouseCandidates(list); }) ||
      any([&] { HintRegionCandidates(L"mouse", list); }))
    return 1;
  return 0;
}

// The region's twin: no region step and no map; with nothing left it answers -1, so that
// the level closes it and searches on.
int CBaseRegion::ShowRegionHint(int flag) {
  mHintEntry = -1;
  if (GetSceneEventCode() == 3 && !flag) return 0;
  HintCandidates list;
  auto found = [&](auto&& collect) { return Collected(list, collect); };
  auto shown = [&](auto&& show) { return Shown(flag, show); };
  if (found([&] { HintFindCandidates(list); })) return shown([&] { ShowHintPick(list, 0, false, L""); });
  HintCandidates takes;
  HintPairSide(L"sfind", takes);
  if (!takes.empty()) {
    if (flag) return 1;
    const SHintCandidate& take = takes[CBaseLevel::PickRandomIndex(static_cast<int>(takes.size()))];
    HintCandidates uses;
    HintPairSide(L"spush", uses);
    const SHintCandidate* use = nullptr;
    for (const SHintCandidate& u : uses) {
      if (u.mName == take.mName) use = &u;
    }
    // A thing to take with no place here to use it: the region answers, and shows nothing.
    if (use) {
      if (take.mName != CursorItem()) ShowHintAtObject(take.mEntry, nullptr, 0);
      ShowHintAtObject(use->mEntry, nullptr, 1);
    }
    return 1;
  }
  if (CountMouseItems(0) + CountItemsLeft(1) + CountPushItems() == 0) return -1;
  const SActionCommand miniGame = MiniGameQuery();
  if (found([&] { HintPushCandidates(list, true, false, nullptr, -1); })) return shown([&] { ShowHintOnItem(list); });
  if (found([&] { HintPushCandidates(list, false, false, &miniGame, kMiniGameMask); }))
    return shown([&] { ShowHintOnItem(list); });
  if (found([&] { HintHpushCandidates(list, true); })) return shown([&] { ShowHintHpush(list); });
  if (found([&] { HintTextCandidates(L"mouse", list); })) return shown([&] { ShowHintPick(list, 0, true, L"mouse"); });
  if (found([&] { HintMouseCandidates(list); })) return shown([&] { ShowHintPick(list, 0, false, L""); });
  return -1;
}

bool CBaseRegion::HasHintTarget(const std::wstring& trigger) {
  HintCandidates list;
  if (trigger == L"mouse") {
    HintTextCandidates(L"mouse", list);
    if (list.empty()) HintMouseCandidates(list);
  } else if (trigger == L"hpush") {
    HintHpushCandidates(list, false);
  } else if (trigger == L"spush") {
    HintPairSide(L"spush", list);
  } else if (trigger == L"push") {
    HintPushCandidates(list, false, false, nullptr, -1);
  }
  return !list.empty();
}
