#pragma once
// A player's progress through the current episode: task counters per scene and region,
// quest items by category (simple ones and ones made of pieces) and the action table.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Profiles/ActionTable.h"
#include "Profiles/ReusingMap.h"

class CByteReader;
class CByteWriter;

struct SBackTasks {
  int32_t mTasksLeft = 0;   // End counter
  int32_t mTasksLeft2 = 0;  // Beg counter
  std::map<std::wstring, int32_t> mChildTasksLeft;
  std::map<std::wstring, int32_t> mChildTasksLeft2;

  bool operator==(const SBackTasks&) const = default;
};

struct SSadanieSimple {
  std::wstring mName;
  int32_t mValue = 0;  // 1 open, 3 deleted; 0 reads as absent
  std::wstring mText;

  bool operator==(const SSadanieSimple&) const = default;
};

// One piece: a fixed 112-byte record kept unit for unit, so the bytes after the text's
// terminating 0 survive a load and a save unchanged.
struct SSadanieKusok {
  static constexpr size_t kTextUnits = 50;
  static constexpr uint32_t kRecordSize = 112;

  int32_t mNum = 0;
  int32_t mActive = 0;  // 1 still to find, 0 taken
  int32_t mReserved = 0;
  std::array<char16_t, kTextUnits> mText{};

  std::wstring GetText() const;
  // Cut to 49 units (never splitting a surrogate pair) and zero-terminated.
  void SetText(const std::wstring& text);

  bool operator==(const SSadanieKusok&) const = default;
};

struct SSadanieComplex {
  std::wstring mName;
  int32_t mValue = 0;
  int32_t mValue2 = 0;
  std::vector<SSadanieKusok> mKuski;
  std::wstring mText;

  bool operator==(const SSadanieComplex&) const = default;
};

struct SGameProgress {
  static constexpr size_t kNameUnits = 50;
  static constexpr int32_t kMaxKuski = 50000;
  static constexpr uint32_t kSmallestScene = 116;
  static constexpr uint32_t kSmallestRegion = 104;
  static constexpr uint32_t kSmallestCategory = 104;
  static constexpr uint32_t kSmallestSimple = 204;
  static constexpr uint32_t kSmallestComplex = 212;

  std::wstring mEpisodeName;
  std::wstring mBackName;
  int32_t mBackHog = 0;
  int32_t mReserved1 = 0;
  int32_t mReserved2 = 0;
  SActionTable mActionTable;
  CReusingMap<std::wstring, SBackTasks> mBackTasks;
  CReusingMap<std::wstring, std::vector<SSadanieSimple>> mSimple;
  CReusingMap<std::wstring, std::vector<SSadanieComplex>> mComplex;
  int32_t mEnd = 0;

  // Simple items. Record pointers stay valid until that category's list changes.
  bool FindValue(const std::wstring& category, const std::wstring& name, SSadanieSimple** out);
  int32_t GetValue(const std::wstring& category, const std::wstring& name) const;
  bool SetValue(const std::wstring& category, const std::wstring& name, int32_t value);
  void AddValue(const std::wstring& category, const SSadanieSimple& record);
  bool RemoveValue(const std::wstring& category, const std::wstring& name);
  void SetValueText(const std::wstring& category, const std::wstring& name,
                    const std::wstring& text);
  bool GetLastActiveText(const std::wstring& category, std::wstring& out) const;

  // Items made of pieces.
  bool FindRecord(const std::wstring& category, const std::wstring& name,
                  SSadanieComplex** out);
  int32_t GetComplexValue(const std::wstring& category, const std::wstring& name) const;
  bool SetComplexValue(const std::wstring& category, const std::wstring& name, int32_t value);
  void AddComplex(const std::wstring& category, const SSadanieComplex& record);
  bool RemoveComplex(const std::wstring& category, const std::wstring& name);
  void SetComplexText(const std::wstring& category, const std::wstring& name,
                      const std::wstring& text);
  bool GetKusokText(const std::wstring& category, const std::wstring& name, int32_t num,
                    std::wstring& out) const;
  void SetKusokText(const std::wstring& category, const std::wstring& name, int32_t num,
                    const std::wstring& text);
  bool TakeKusok(const std::wstring& category, const std::wstring& name, int32_t num);
  bool IsLastKusok(const std::wstring& category, const std::wstring& name, int32_t num) const;
  bool AreAllKuskiTaken(const std::wstring& category, const std::wstring& name) const;
  int32_t GetKuskiLeft(const std::wstring& category, const std::wstring& name) const;

  // Scene task counters.
  bool FindBackTasks(const std::wstring& back, SBackTasks** out);
  void DecTasksLeft(const std::wstring& back);
  bool IsBackDone(const std::wstring& back) const;
  void DecTasksLeft2(const std::wstring& back);
  bool HasTasksLeft2(const std::wstring& back) const;
  void SetChildTasksLeft(const std::wstring& back, const std::wstring& region, int32_t n);
  void DecChildTasksLeft(const std::wstring& back, const std::wstring& region);
  bool IsChildDone(const std::wstring& back, const std::wstring& region) const;
  void DecChildTasksLeft2(const std::wstring& back, const std::wstring& region);

  // Keeps mEpisodeName and both reserved words.
  void Clear();
  // Takes the other's saved progress but keeps this table's action records, with the
  // other's Ref counters.
  void Assign(const SGameProgress& other);

  bool Save(CByteWriter& out) const;
  bool Load(CByteReader& in);

  bool operator==(const SGameProgress&) const = default;
};
