#pragma once
// The current episode's action records at the episode, per scene and per region. Only
// each action's name and Ref counter are saved; the commands come from the episode file.
#include <map>
#include <string>
#include <string_view>

#include "Logic/ActionInfo.h"

class CByteReader;
class CByteWriter;

struct SBackActionTable {
  SActionMap mActions;
  CReusingMap<std::wstring, SActionMap> mRegions;

  bool operator==(const SBackActionTable&) const = default;
};

struct SActionTable {
  static constexpr size_t kNameUnits = 50;
  static constexpr uint32_t kSmallestAction = 204;
  static constexpr uint32_t kSmallestScene = 108;
  static constexpr uint32_t kSmallestRegion = 104;

  SActionMap mActions;
  CReusingMap<std::wstring, SBackActionTable> mBacks;

  // The stored record itself (the runners count its Ref down); valid until the table
  // is changed or replaced.
  bool FindAction(const std::wstring& action, SActionInfo** out);
  bool FindBackAction(const std::wstring& back, const std::wstring& action, SActionInfo** out);
  bool FindRegionAction(const std::wstring& back, const std::wstring& region,
                        const std::wstring& action, SActionInfo** out);
  // part may be null (absent).
  bool HasActionLike(std::wstring_view prefix, const wchar_t* part) const;
  bool FindPartner(std::wstring_view prefix, std::wstring_view part, std::wstring& out) const;
  void TakeRefs(const SActionTable& other);
  void Clear();

  bool Save(CByteWriter& out) const;
  bool Load(CByteReader& in);

  bool operator==(const SActionTable&) const = default;
};
