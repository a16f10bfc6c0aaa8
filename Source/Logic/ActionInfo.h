#pragma once
// Scripted action records as the episode files give them, the code tables of their
// verbs and types, and the reader of an Actions block.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Profiles/ReusingMap.h"

class TiXmlElement;

// Answered by every parser for a text outside its table, and held by new records.
constexpr int32_t kInvalidActionCode = static_cast<int32_t>(0xff000000u);

struct SActionCommand {
  int32_t verb;
  int32_t type;
  std::wstring par1, par2, par3, par4;
  int32_t par_i1, par_i2, par_i3, par_i4;
  float par_f1, par_f2, par_f3;
  float delay;  // seconds still to wait; set when the command starts, never read from a file
  float time;   // the least delay, never below 0
  float time2;  // width of the random part of the delay
  std::wstring key_tips;

  SActionCommand() { Clear(); }
  void Clear();
  void Assign(const SActionCommand& other);
  // True when every field that mask selects equals the other's (bit 0x1 verb ... 0x8000
  // key_tips); the delay is never compared.
  bool Matches(const SActionCommand& other, int32_t mask) const;
  // Draws a fresh delay: time2 * RandomUnit() + time.
  void StartDelay();

  bool operator==(const SActionCommand&) const = default;
};

struct SActionCondition {
  int32_t verb = kInvalidActionCode;
  int32_t type = kInvalidActionCode;
  std::wstring par1, par2, par3, par4;
  int32_t par_i1 = 0;

  bool operator==(const SActionCondition&) const = default;
};

struct SActionIf {
  std::vector<SActionCondition> conditions;
  std::vector<SActionCommand> commands;
  int32_t Ret = 0;

  bool operator==(const SActionIf&) const = default;
};

struct SActionInfo {
  std::wstring Name;
  int32_t Ref = 1;
  int32_t Ret = 1;
  std::vector<SActionIf> ifs;
  std::vector<SActionCommand> commands;

  bool operator==(const SActionInfo&) const = default;
};

using SActionMap = CReusingMap<std::wstring, SActionInfo>;

// Code tables; names compare without regard to case; kInvalidActionCode otherwise.
int32_t ParseActionVerb(std::wstring_view text);
int32_t ParseObjectType(std::wstring_view text);
int32_t ParseConditionVerb(std::wstring_view text);
int32_t ParseConditionType(std::wstring_view text);

// Fills actions from the first Actions child of element (emptied first when clear is
// set). Bad entries are skipped one by one with an error naming file; an action already
// in the map is never replaced.
void LoadSadanieActions(const TiXmlElement* element, SActionMap& actions,
                        const std::wstring& file, bool clear);
