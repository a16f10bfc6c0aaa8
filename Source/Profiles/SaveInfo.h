/*
 * Declares a three-level store: an entry holds optional values under a name, a record holds a list
 * of entries, and a scene holds its own record plus a map of region records. Calls come in at the
 * scene or the record and end in an entry, where a presence mask says which values are stored.
 * Save and Load walk the same levels, so the size constants here must agree with what the Write
 * and Read methods do. Entry pointers lead straight into a record's vector and last only until
 * that list changes.
 */
#pragma once
// Saved state of a scene's objects: named entries of up to ten values, one record per
// scene or close-up region, and a scene's record together with its regions' records.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Profiles/ReusingMap.h"

// Used only by reference in this header, so the declarations are enough and BinaryIO.h is needed
// just where the methods are defined.
class CByteReader;
class CByteWriter;

// One named entry. The presence mask and the value bits are part of the file format.
struct SSaveInfoEntry {
  // Presence bits (not in the order of the value bits).
  static constexpr uint32_t kHasFlag0 = 0x1;
  // FlagPresenceBit maps flag numbers to these constants. A new value needs a bit that is still
  // free in mHas, since changing an existing one would alter the meaning of stored entries.
  static constexpr uint32_t kHasFlag1 = 0x2;
  static constexpr uint32_t kHasPosition = 0x4;
  static constexpr uint32_t kHasFlag2 = 0x8;
  static constexpr uint32_t kHasInt = 0x10;
  static constexpr uint32_t kHasState = 0x20;
  static constexpr uint32_t kHasFloat = 0x40;
  static constexpr uint32_t kHasFlag3 = 0x80;
  static constexpr uint32_t kHasFlag4 = 0x100;
  static constexpr uint32_t kHasFlag5 = 0x200;
  // Bits 28 to 31 of mBits hold the state as a number from 0 to 15. Bits 0 to 5 hold the flags, so
  // the two never overlap.
  static constexpr uint32_t kStateMask = 0xF0000000u;
  static constexpr size_t kNameUnits = 50;
  // The name takes 50 units of 2 bytes, 100 in all; the mask, the bits, the integer, the float and
  // three coordinates add 7 * 4 = 28. Any change to Write or Read has to be matched here, because
  // SBaseSaveInfo::Load uses this size to check its count.
  static constexpr uint32_t kRecordSize = 128;

  std::wstring mName;
  // Tells which values are stored. When it is 0 the entry carries nothing but its name, and the
  // Clear methods of SBaseSaveInfo then drop it.
  uint32_t mHas = 0;
  // Flags and state packed together. A bit means something only when the matching presence bit is
  // set in mHas; a flag that is absent reads as 0 here.
  uint32_t mBits = 0;
  int32_t mInt = 0;
  float mFloat = 0.0f;
  qvrmath::Vec3<float> mPosition;

  // Init also sets mPosition, the one member without an initializer of its own, so a new entry is
  // fully zeroed.
  SSaveInfoEntry() { Init(); }
  // Empties the name too, so an entry that sits in a record can no longer be found by its old name
  // afterwards.
  void Init();

  // Any non-zero argument is stored as 1. Setting 0 makes the flag present with the value 0, which
  // differs from clearing it.
  void SetFlag0(int flag) { SetFlag(0, flag); }
  void SetFlag1(int flag) { SetFlag(1, flag); }
  void SetFlag2(int flag) { SetFlag(2, flag); }
  void SetFlag3(int flag) { SetFlag(3, flag); }
  void SetFlag4(int flag) { SetFlag(4, flag); }
  void SetFlag5(int flag) { SetFlag(5, flag); }
  // Keeps the low four bits only, so a state outside 0 to 15 wraps: 18 reads back as 2.
  void SetState(int state);
  void SetInt(int value);
  void SetFloat(float value);
  void SetPosition(const qvrmath::Vec3<float>& value);

  // At this level false means the value is absent, and the output is left alone. The getters of
  // SBaseSaveInfo answer a different question: whether the entry exists.
  bool GetFlag0(int& out) const { return GetFlag(0, out); }
  bool GetFlag1(int& out) const { return GetFlag(1, out); }
  bool GetFlag2(int& out) const { return GetFlag(2, out); }
  bool GetFlag3(int& out) const { return GetFlag(3, out); }
  bool GetFlag4(int& out) const { return GetFlag(4, out); }
  bool GetFlag5(int& out) const { return GetFlag(5, out); }
  bool GetState(unsigned& out) const;
  bool GetInt(int& out) const;
  bool GetFloat(float& out) const;
  bool GetPosition(qvrmath::Vec3<float>& out) const;

  // Clearing takes away the presence bit and zeroes the value, so the entry compares equal to one
  // that never held it. The entry itself stays; dropping empty ones is up to SBaseSaveInfo.
  void ClearFlag0() { ClearFlag(0); }
  void ClearFlag1() { ClearFlag(1); }
  void ClearFlag2() { ClearFlag(2); }
  void ClearFlag3() { ClearFlag(3); }
  void ClearFlag4() { ClearFlag(4); }
  void ClearFlag5() { ClearFlag(5); }
  void ClearState();
  void ClearInt();
  void ClearFloat();
  void ClearPosition();

  bool Write(CByteWriter& out) const;
  // Overwrites all fields in place. After a failure some are new and some old, so the entry should
  // be discarded, as SBaseSaveInfo::Load does.
  bool Read(CByteReader& in);

  // Flag n (0..5): its presence bit and its value bit.
  static uint32_t FlagPresenceBit(int n);
  void SetFlag(int n, int flag);
  bool GetFlag(int n, int& out) const;
  void ClearFlag(int n);
};

// The saved state of one scene or region: entries in the order made or loaded. Lookups
// take a name and an alternative name (either may be null and then takes no part) and
// return the first entry that matches either, exactly (case counts).
struct SBaseSaveInfo {
  // Names are not forced to be unique: loading keeps duplicates, and the lookups then use the
  // first one. The vector may reallocate as it grows, which is why entry pointers are short-lived.
  std::vector<SSaveInfoEntry> mEntries;

  virtual ~SBaseSaveInfo() = default;
  // Needed since the declared copy constructor suppresses the implicit one, and SBackSaveInfo
  // makes missing regions by default construction.
  SBaseSaveInfo() = default;
  SBaseSaveInfo(const SBaseSaveInfo&) = default;
  SBaseSaveInfo& operator=(const SBaseSaveInfo&) = default;
  // Declaring the destructor and the copies suppresses the implicit moves. Without this line,
  // loading a scene would copy each region's entries into the map.
  SBaseSaveInfo(SBaseSaveInfo&&) = default;
  SBaseSaveInfo& operator=(SBaseSaveInfo&&) = default;

  // The pointer stays valid until the next entry is made or removed.
  virtual bool FindEntry(const wchar_t* name, const wchar_t* altName, SSaveInfoEntry** out,
                         bool create);
  virtual bool HasEntry(const wchar_t* name, const wchar_t* altName);
  // Returns true when it replaced an entry of the same name and false when it appended one, so
  // false is not a failure.
  virtual bool PutEntry(const SSaveInfoEntry& entry);
  // The setters make a missing entry, called by name, or by altName when name is null or empty.
  // They return false when nothing matches and neither can serve as a name.
  virtual bool SetFlag0(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetState(const wchar_t* name, const wchar_t* altName, int state);
  virtual bool SetFlag1(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag2(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag3(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag4(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag5(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetInt(const wchar_t* name, const wchar_t* altName, int value);
  virtual bool SetFloat(const wchar_t* name, const wchar_t* altName, float value);
  virtual bool SetPosition(const wchar_t* name, const wchar_t* altName,
                           const qvrmath::Vec3<float>& value);
  // The caller fills in entry.mName as the key; a match overwrites the rest.
  virtual bool GetEntry(SSaveInfoEntry& entry);
  virtual bool GetFlag0(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetState(const wchar_t* name, const wchar_t* altName, unsigned& out);
  virtual bool GetFlag1(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag2(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag3(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag4(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag5(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetInt(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFloat(const wchar_t* name, const wchar_t* altName, float& out);
  virtual bool GetPosition(const wchar_t* name, const wchar_t* altName,
                           qvrmath::Vec3<float>& out);
  // Takes out the whole entry with all its values, whereas the Clear methods below take one value
  // and remove the entry only once nothing is left in it.
  virtual bool RemoveEntry(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag0(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag1(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag2(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag3(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag4(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag5(const wchar_t* name, const wchar_t* altName);
  virtual void ClearState(const wchar_t* name, const wchar_t* altName);
  virtual void ClearPosition(const wchar_t* name, const wchar_t* altName);
  virtual void ClearInt(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFloat(const wchar_t* name, const wchar_t* altName);
  virtual bool Save(CByteWriter& out) const;
  // Replaces the current entries. After a false result the list may hold the part that was read,
  // so it should not be taken for a complete record.
  virtual bool Load(CByteReader& in);

  bool operator==(const SBaseSaveInfo& other) const;

 private:
  // Index of the first entry matching either name, or -1. Not virtual, so the methods built on it
  // do not pass through an overridden FindEntry.
  int FindIndex(const wchar_t* name, const wchar_t* altName) const;
  // Clears one value of the matching entry with clear and drops the entry when it then
  // holds nothing.
  template <class Clear>
  void ClearValue(const wchar_t* name, const wchar_t* altName, Clear clear);
};

// Compares the name and all values exactly, absent ones included. The comparison of mEntries in
// SBaseSaveInfo relies on it.
bool operator==(const SSaveInfoEntry& a, const SSaveInfoEntry& b);

// A scene's own saved state and one record per close-up region shown over it. Every
// child operation, also the queries, makes the region's record when it is missing.
struct SBackSaveInfo {
  // Region names have a shorter field than entry names: 30 units, which is 60 bytes.
  static constexpr size_t kChildNameUnits = 30;
  // Two 32-bit counts of 4 bytes each, one for the entries and one for the regions.
  static constexpr uint32_t kSmallestBlock = 8;  // empty own record, no children
  // The name field's 30 * 2 = 60 bytes plus the 4-byte entry count of an empty record. Load
  // multiplies it by the number of regions to check that number, so it must stay a lower limit.
  static constexpr uint32_t kSmallestChild = 64;  // name and an empty block

  // Copying a scene whose regions have the same names assigns record by record into the existing
  // nodes, so pointers to the region records survive. With different names they may not.
  CReusingMap<std::wstring, SBaseSaveInfo> mChildren;
  SBaseSaveInfo mOwn;

  virtual ~SBackSaveInfo() = default;
  SBackSaveInfo() = default;
  SBackSaveInfo(const SBackSaveInfo&) = default;
  SBackSaveInfo& operator=(const SBackSaveInfo&) = default;
  // Declared for the same reason as in SBaseSaveInfo: the destructor and the copies would
  // otherwise turn moves into copies.
  SBackSaveInfo(SBackSaveInfo&&) = default;
  SBackSaveInfo& operator=(SBackSaveInfo&&) = default;

  // The region is made even for this query, so asking about an unknown region adds an empty
  // record, which then shows up in Save and in operator==.
  virtual bool HasEntryForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual bool HasEntry(const wchar_t* name, const wchar_t* altName);
  virtual bool PutEntryForChild(const std::wstring& child, const SSaveInfoEntry& entry);
  virtual bool PutEntry(const SSaveInfoEntry& entry);
  virtual bool SetFlag0ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag0(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetStateForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int state);
  virtual bool SetState(const wchar_t* name, const wchar_t* altName, int state);
  virtual bool SetFlag1ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag1(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag2ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag2(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag3ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag3(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag4ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag4(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag5ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetFlag5(const wchar_t* name, const wchar_t* altName, int flag);
  virtual bool SetIntForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int value);
  virtual bool SetInt(const wchar_t* name, const wchar_t* altName, int value);
  virtual bool SetFloatForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, float value);
  virtual bool SetFloat(const wchar_t* name, const wchar_t* altName, float value);
  virtual bool SetPositionForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value);
  virtual bool SetPosition(const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value);
  virtual bool GetEntryForChild(const std::wstring& child, SSaveInfoEntry& entry);
  virtual bool GetEntry(SSaveInfoEntry& entry);
  virtual bool GetFlag0ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag0(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetStateForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, unsigned& out);
  virtual bool GetState(const wchar_t* name, const wchar_t* altName, unsigned& out);
  virtual bool GetFlag1ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag1(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag2ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag2(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag3ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag3(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag4ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag4(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag5ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFlag5(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetIntForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetInt(const wchar_t* name, const wchar_t* altName, int& out);
  virtual bool GetFloatForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, float& out);
  virtual bool GetFloat(const wchar_t* name, const wchar_t* altName, float& out);
  virtual bool GetPositionForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out);
  virtual bool GetPosition(const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out);
  virtual bool RemoveEntryForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual bool RemoveEntry(const wchar_t* name, const wchar_t* altName);
  // An entry left without values is dropped from the region, but the region's record stays, even
  // when empty.
  virtual void ClearFlag0ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag0(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag1ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag1(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag2ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag2(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag3ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag3(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag4ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag4(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag5ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFlag5(const wchar_t* name, const wchar_t* altName);
  virtual void ClearStateForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearState(const wchar_t* name, const wchar_t* altName);
  virtual void ClearPositionForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearPosition(const wchar_t* name, const wchar_t* altName);
  virtual void ClearIntForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearInt(const wchar_t* name, const wchar_t* altName);
  virtual void ClearFloatForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName);
  virtual void ClearFloat(const wchar_t* name, const wchar_t* altName);

  // The record of a region, made empty when missing; always true.
  bool GetBackInfo(const std::wstring& child, SBaseSaveInfo** out);
  // Save and Load are not virtual here, unlike in SBaseSaveInfo, so a derived type cannot extend
  // the format through a base reference.
  bool Save(CByteWriter& out) const;
  bool Load(CByteReader& in);

  bool operator==(const SBackSaveInfo& other) const {
    // An empty region record counts as a difference: two scenes with the same entries are unequal
    // if only one of them was ever asked about some region.
    return mChildren == other.mChildren && mOwn == other.mOwn;
  }

 private:
  // Looks the region up with the map's operator[], which inserts an empty record when there is
  // none. This is why no ForChild method can be const.
  SBaseSaveInfo& Child(const std::wstring& child);
};
