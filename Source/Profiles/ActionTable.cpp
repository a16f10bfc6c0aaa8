/*
 * Holds action records at three levels, episode, scene and region, and finds, saves and loads
 * them. The Find methods for actions look up an exact key at one level and do not fall back to
 * another, while HasActionLike and FindPartner walk all levels and match on the parts of a key.
 * Save and Load share one order of counts and fixed-size fields, and TakeRefs carries the Ref
 * counters over from another table.
 */
#include "Profiles/ActionTable.h"

#include <vector>

#include "GameHelpers.h"
#include "Text/WideText.h"
#include "Profiles/BinaryIO.h"

namespace {

bool FindIn(SActionMap& map, const std::wstring& action, SActionInfo** out) {
  auto it = map.find(action);
  if (it == map.end()) return false;
  if (out) *out = &it->second;  // a presence test passes none
  return true;
}

bool StartsWithNoCase(std::wstring_view name, std::wstring_view prefix) {
  return name.size() >= prefix.size() &&
         text::EqualsNoCase(name.substr(0, prefix.size()), prefix);
}

// The prefix ignores case, the part does not, and the part found has to stand between underscores
// or at the end: with prefix Take and part Key, take_Key_Door matches and Take_Keys does not.
bool IsLike(const std::wstring& name, std::wstring_view prefix, const wchar_t* part) {
  if (!StartsWithNoCase(name, prefix)) return false;
  if (part == nullptr) return true;
  const std::wstring_view p(part);
  const size_t at = name.find(p, prefix.size());
  if (at == std::wstring::npos) return false;
  // The test for 0 covers an empty prefix, where no character may precede the match.
  if (at == 0 || name[at - 1] != L'_') return false;
  const size_t end = at + p.size();
  return end == name.size() || name[end] == L'_';
}

// For Use_Key_Door and prefix Use, the part Key gives Door and Door gives Key. The prefix is
// passed without a closing underscore, because the split begins at the first underscore after it.
// out changes only on a match.
bool PartnerOf(const std::wstring& name, std::wstring_view prefix, std::wstring_view part,
               std::wstring& out) {
  if (!StartsWithNoCase(name, prefix)) return false;
  const size_t underscore = name.find(L'_', prefix.size());
  if (underscore == std::wstring::npos) return false;
  std::vector<std::wstring> parts;
  SplitString(std::wstring_view(name).substr(underscore + 1), L"_", parts);
  if (parts.size() != 2) return false;
  if (parts[0] == part) {
    out = parts[1];
    return true;
  }
  if (parts[1] == part) {
    out = parts[0];
    return true;
  }
  return false;
}

// Visits every action in the search order; stops at the first for which visit is true.
template <class Visit>
bool Walk(const SActionTable& table, Visit visit) {
  for (const auto& [key, info] : table.mActions)
    if (visit(key)) return true;
  // A scene's own actions come before its regions, and both before the next scene. With several
  // matches, FindPartner answers with the first in this order.
  for (const auto& [back, scene] : table.mBacks) {
    for (const auto& [key, info] : scene.mActions)
      if (visit(key)) return true;
    for (const auto& [region, actions] : scene.mRegions)
      for (const auto& [key, info] : actions)
        if (visit(key)) return true;
  }
  return false;
}

// Only keys in both maps are touched: no action is added, and one missing from theirs keeps its
// own Ref.
void TakeMapRefs(SActionMap& mine, const SActionMap& theirs) {
  for (auto& [key, info] : mine) {
    auto it = theirs.find(key);
    if (it != theirs.end()) info.Ref = it->second.Ref;
  }
}

// Each record takes 204 bytes, two names of 50 units at 2 bytes and a 4-byte Ref, which is
// kSmallestAction.
bool SaveMap(const SActionMap& map, CByteWriter& out) {
  if (!out.WriteI32(static_cast<int32_t>(map.size()))) return false;
  for (const auto& [key, info] : map) {
    if (!out.WriteText(key, SActionTable::kNameUnits) ||
        !out.WriteText(info.Name, SActionTable::kNameUnits) || !out.WriteI32(info.Ref))
      return false;
  }
  return true;
}

bool LoadMap(SActionMap& map, CByteReader& in) {
  int32_t count = 0;
  if (!in.ReadI32(count)) return false;
  if (count <= 0) return true;
  // Tests the count before the loop relies on it: 1000 records would need 204000 bytes.
  if (!in.CanHold(count, SActionTable::kSmallestAction)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring key;
    SActionInfo info;
    if (!in.ReadText(key, SActionTable::kNameUnits) ||
        !in.ReadText(info.Name, SActionTable::kNameUnits) || !in.ReadI32(info.Ref))
      return false;
    // Ret is not in the saved data, so it gets a fixed value here.
    info.Ret = 1;
    map.emplace(std::move(key), std::move(info));  // the first of a key stays
  }
  return true;
}

}  // namespace

bool SActionTable::FindAction(const std::wstring& action, SActionInfo** out) {
  return FindIn(mActions, action, out);
}

bool SActionTable::FindBackAction(const std::wstring& back, const std::wstring& action,
                                  SActionInfo** out) {
  // A lookup with find adds no empty scene for an unknown name, which Save would then write out.
  auto it = mBacks.find(back);
  return it != mBacks.end() && FindIn(it->second.mActions, action, out);
}

bool SActionTable::FindRegionAction(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& action, SActionInfo** out) {
  auto it = mBacks.find(back);
  if (it == mBacks.end()) return false;
  auto r = it->second.mRegions.find(region);
  return r != it->second.mRegions.end() && FindIn(r->second, action, out);
}

bool SActionTable::HasActionLike(std::wstring_view prefix, const wchar_t* part) const {
  return Walk(*this, [&](const std::wstring& key) { return IsLike(key, prefix, part); });
}

bool SActionTable::FindPartner(std::wstring_view prefix, std::wstring_view part,
                               std::wstring& out) const {
  out.clear();
  return Walk(*this,
              [&](const std::wstring& key) { return PartnerOf(key, prefix, part, out); });
}

void SActionTable::TakeRefs(const SActionTable& other) {
  TakeMapRefs(mActions, other.mActions);
  for (auto& [back, scene] : mBacks) {
    auto it = other.mBacks.find(back);
    if (it == other.mBacks.end()) continue;
    TakeMapRefs(scene.mActions, it->second.mActions);
    for (auto& [region, actions] : scene.mRegions) {
      auto r = it->second.mRegions.find(region);
      if (r != it->second.mRegions.end()) TakeMapRefs(actions, r->second);
    }
  }
}

void SActionTable::Clear() {
  mActions.clear();
  mBacks.clear();
}

// Each list is written behind its count, and Load depends on this order. On false, out may already
// hold part of the table.
bool SActionTable::Save(CByteWriter& out) const {
  if (!SaveMap(mActions, out)) return false;
  if (!out.WriteI32(static_cast<int32_t>(mBacks.size()))) return false;
  for (const auto& [back, scene] : mBacks) {
    if (!out.WriteText(back, kNameUnits) || !SaveMap(scene.mActions, out) ||
        !out.WriteI32(static_cast<int32_t>(scene.mRegions.size())))
      return false;
    for (const auto& [region, actions] : scene.mRegions) {
      if (!out.WriteText(region, kNameUnits) || !SaveMap(actions, out)) return false;
    }
  }
  return true;
}

// The old content is gone even when loading fails, and on false the table can hold the part read
// so far.
bool SActionTable::Load(CByteReader& in) {
  Clear();
  if (!LoadMap(mActions, in)) return false;
  int32_t scenes = 0;
  if (!in.ReadI32(scenes)) return false;
  if (scenes <= 0) return true;
  // Even an empty scene takes 108 bytes: a name of 100 and two counts of 4.
  if (!in.CanHold(scenes, kSmallestScene)) return false;
  for (int32_t s = 0; s < scenes; ++s) {
    std::wstring back;
    SBackActionTable scene;
    int32_t regions = 0;
    if (!in.ReadText(back, kNameUnits) || !LoadMap(scene.mActions, in) ||
        !in.ReadI32(regions))
      return false;
    if (regions > 0) {
      if (!in.CanHold(regions, kSmallestRegion)) return false;
      for (int32_t r = 0; r < regions; ++r) {
        std::wstring region;
        SActionMap actions;
        if (!in.ReadText(region, kNameUnits) || !LoadMap(actions, in)) return false;
        scene.mRegions.emplace(std::move(region), std::move(actions));
      }
    }
    // Added only when complete, so a scene cut off midway does not get in.
    mBacks.emplace(std::move(back), std::move(scene));
  }
  return true;
}
