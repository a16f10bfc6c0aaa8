/*
 * Stores, queries, clears and serializes the values kept for a scene's objects. An entry pairs a
 * presence mask with its values, so a stored zero can be told from a value that was not stored. A
 * record searches its entries by name in order: setters make a missing entry, getters only read,
 * and clearing the last value drops the entry. A scene forwards each call to its own record or to
 * that of a named region, which is made on first use. Saving and loading nest the same way, scene
 * to record to entry, and the first failure ends the whole operation.
 */
#include "Profiles/SaveInfo.h"

#include <cwchar>

#include "Profiles/BinaryIO.h"

namespace {

// The null test has to come first, since comparing a std::wstring with a null pointer is
// undefined. An empty, non-null name still takes part and equals an entry whose name is empty.
bool SameName(const std::wstring& entryName, const wchar_t* name) {
  return name != nullptr && entryName == name;
}

// Exact comparison without a tolerance. As usual for floats, 0.0 equals -0.0, and a vector holding
// a NaN differs even from itself.
bool SameVec(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

// ---- SSaveInfoEntry ----

void SSaveInfoEntry::Init() {
  mName.clear();
  // The mask alone decides whether a value is present. The values are zeroed as well because
  // operator== compares them whatever the mask says.
  mHas = 0;
  mBits = 0;
  mInt = 0;
  mFloat = 0.0f;
  mPosition.x = 0.0f;
  mPosition.y = 0.0f;
  mPosition.z = 0.0f;
}

// The presence bits do not follow the flag numbers, hence the table. Flag 2, for example, has
// presence bit 0x8 here but value bit 1 << 2 = 0x4 in mBits. The index is not checked, so n must
// be 0 to 5.
uint32_t SSaveInfoEntry::FlagPresenceBit(int n) {
  static constexpr uint32_t kBits[6] = {kHasFlag0, kHasFlag1, kHasFlag2,
                                        kHasFlag3, kHasFlag4, kHasFlag5};
  return kBits[n];
}

// Setting a flag to 0 still marks it as present; only ClearFlag makes it absent again. Any
// non-zero flag is stored as a single bit: SetFlag(3, 7) adds 0x80 to mHas and 0x8 to mBits, and
// GetFlag(3) then gives 1, not 7.
void SSaveInfoEntry::SetFlag(int n, int flag) {
  mHas |= FlagPresenceBit(n);
  if (flag != 0)
    mBits |= 1u << n;
  else
    mBits &= ~(1u << n);
}

bool SSaveInfoEntry::GetFlag(int n, int& out) const {
  // For an absent flag the output stays as the caller set it, so a caller can put its default
  // there beforehand.
  if ((mHas & FlagPresenceBit(n)) == 0) return false;
  // The final mask drops the higher flags and the state, which share this word. With mBits
  // 0x50000008 and n = 3 the shift gives 0x0A000001, and the mask leaves 1.
  out = (mBits >> n) & 1u;
  return true;
}

// Resets the value bit along with the presence bit, so that an entry whose flag was cleared
// compares equal to one that never had it.
void SSaveInfoEntry::ClearFlag(int n) {
  mHas &= ~FlagPresenceBit(n);
  mBits &= ~(1u << n);
}

void SSaveInfoEntry::SetState(int state) {
  mHas |= kHasState;
  // The state lives in the top four bits and the old one is masked out first, which leaves the
  // flags alone. Only the low four bits of the argument survive: 5 becomes 0x50000000, 18 is
  // stored as 2 and -1 as 15. The cast to unsigned keeps the shift into bit 31 well defined.
  mBits = (mBits & ~kStateMask) | ((static_cast<uint32_t>(state) & 0xFu) << 28);
}

void SSaveInfoEntry::SetInt(int value) {
  mHas |= kHasInt;
  mInt = value;
}

void SSaveInfoEntry::SetFloat(float value) {
  mHas |= kHasFloat;
  mFloat = value;
}

void SSaveInfoEntry::SetPosition(const qvrmath::Vec3<float>& value) {
  mHas |= kHasPosition;
  mPosition = value;
}

bool SSaveInfoEntry::GetState(unsigned& out) const {
  if ((mHas & kHasState) == 0) return false;
  // An unsigned shift fills with zeros, so no mask is needed: 0x50000008 gives 5. The result is
  // always 0 to 15.
  out = mBits >> 28;
  return true;
}

bool SSaveInfoEntry::GetInt(int& out) const {
  if ((mHas & kHasInt) == 0) return false;
  out = mInt;
  return true;
}

bool SSaveInfoEntry::GetFloat(float& out) const {
  if ((mHas & kHasFloat) == 0) return false;
  out = mFloat;
  return true;
}

bool SSaveInfoEntry::GetPosition(qvrmath::Vec3<float>& out) const {
  if ((mHas & kHasPosition) == 0) return false;
  out = mPosition;
  return true;
}

void SSaveInfoEntry::ClearState() {
  mHas &= ~kHasState;
  // Only the state's bits go; the flags in the low bits of the same word stay.
  mBits &= ~kStateMask;
}

void SSaveInfoEntry::ClearInt() {
  mHas &= ~kHasInt;
  // Zeroed for the sake of operator==, as are the float and the position when they are cleared.
  mInt = 0;
}

void SSaveInfoEntry::ClearFloat() {
  mHas &= ~kHasFloat;
  mFloat = 0.0f;
}

void SSaveInfoEntry::ClearPosition() {
  mHas &= ~kHasPosition;
  mPosition.x = 0.0f;
  mPosition.y = 0.0f;
  mPosition.z = 0.0f;
}

// Writes each field in a fixed order, also the values that are absent, so every entry has the same
// layout. The name field takes 100 bytes and the seven words after it 28, together kRecordSize.
// The && chain stops at the first write that fails.
bool SSaveInfoEntry::Write(CByteWriter& out) const {
  return out.WriteText(mName, kNameUnits) && out.WriteU32(mHas) && out.WriteU32(mBits) &&
         out.WriteI32(mInt) && out.WriteF32(mFloat) && out.WriteF32(mPosition.x) &&
         out.WriteF32(mPosition.y) && out.WriteF32(mPosition.z);
}

// Has to mirror Write field by field. The mask and the bits are taken as they come, so bits that
// no accessor here uses survive a load and a save. A failure part way leaves the entry partly
// overwritten.
bool SSaveInfoEntry::Read(CByteReader& in) {
  return in.ReadText(mName, kNameUnits) && in.ReadU32(mHas) && in.ReadU32(mBits) &&
         in.ReadI32(mInt) && in.ReadF32(mFloat) && in.ReadF32(mPosition.x) &&
         in.ReadF32(mPosition.y) && in.ReadF32(mPosition.z);
}

// Compares the values even where mHas marks them absent. This works because the Clear methods and
// Init zero whatever they remove; a stale value left behind would make two equivalent entries
// differ.
bool operator==(const SSaveInfoEntry& a, const SSaveInfoEntry& b) {
  return a.mName == b.mName && a.mHas == b.mHas && a.mBits == b.mBits && a.mInt == b.mInt &&
         a.mFloat == b.mFloat && SameVec(a.mPosition, b.mPosition);
}

// ---- SBaseSaveInfo ----

int SBaseSaveInfo::FindIndex(const wchar_t* name, const wchar_t* altName) const {
  for (size_t i = 0; i < mEntries.size(); ++i) {
    // Both names are tested on each entry before moving on, so position decides and not which name
    // matched. With entries "b", "a", the name "a" and the alternative "b", the result is index 0,
    // the entry called "b".
    if (SameName(mEntries[i].mName, name) || SameName(mEntries[i].mName, altName))
      return static_cast<int>(i);
  }
  return -1;
}

bool SBaseSaveInfo::FindEntry(const wchar_t* name, const wchar_t* altName,
                              SSaveInfoEntry** out, bool create) {
  int index = FindIndex(name, altName);
  if (index >= 0) {
    *out = &mEntries[static_cast<size_t>(index)];
    return true;
  }
  // On both false returns *out is left untouched, so the caller must test the result before using
  // the pointer.
  if (!create) return false;
  // A new entry is called by the main name, and by the alternative only when the main one is null
  // or empty. With neither usable nothing is made, so this path never adds an entry without a
  // name.
  const wchar_t* newName = nullptr;
  if (name != nullptr && name[0] != 0)
    newName = name;
  else if (altName != nullptr && altName[0] != 0)
    newName = altName;
  if (newName == nullptr) return false;
  // May reallocate the vector, which invalidates entry pointers handed out earlier. The new entry
  // holds no value yet (mHas is 0) and stays in the list like that until a value is set or a Clear
  // method meets it.
  mEntries.emplace_back();
  mEntries.back().mName = newName;
  *out = &mEntries.back();
  return true;
}

bool SBaseSaveInfo::HasEntry(const wchar_t* name, const wchar_t* altName) {
  return FindIndex(name, altName) >= 0;
}

// Matches on the entry's own name only, with no alternative. The result tells the two outcomes
// apart and is not a success flag: true means an entry was replaced, false that a new one was
// appended.
bool SBaseSaveInfo::PutEntry(const SSaveInfoEntry& entry) {
  for (SSaveInfoEntry& e : mEntries) {
    if (e.mName == entry.mName) {
      // Replaces the whole entry and does not merge: a value present in the old entry but absent
      // from the new one is lost. The position in the list is kept.
      e = entry;
      return true;
    }
  }
  mEntries.push_back(entry);
  return false;
}

// The argument serves both ways: its mName is the key, and on a match the whole entry is
// overwritten with the stored one. Without a match it is left unchanged.
bool SBaseSaveInfo::GetEntry(SSaveInfoEntry& entry) {
  for (const SSaveInfoEntry& e : mEntries) {
    if (e.mName == entry.mName) {
      entry = e;
      return true;
    }
  }
  return false;
}

// Each generated setter finds or makes the entry, then calls the entry's setter of the same name.
// It fails only when FindEntry does, which here means that nothing matches and both names are null
// or empty. FindEntry is virtual, so an override also affects these setters, while the getters and
// the Clear methods go through the private FindIndex and would not notice it.
#define SAVEINFO_SETTER(Op, Type)                                                 \
  bool SBaseSaveInfo::Op(const wchar_t* name, const wchar_t* altName, Type value) { \
    SSaveInfoEntry* e = nullptr;                                                   \
    if (!FindEntry(name, altName, &e, true)) return false;                         \
    e->Op(value);                                                                  \
    return true;                                                                   \
  }
// The operation name has to exist both in SBaseSaveInfo and in SSaveInfoEntry, because the macro
// uses it for the method and for the forwarded call.
SAVEINFO_SETTER(SetFlag0, int)
SAVEINFO_SETTER(SetState, int)
SAVEINFO_SETTER(SetFlag1, int)
SAVEINFO_SETTER(SetFlag2, int)
SAVEINFO_SETTER(SetFlag3, int)
SAVEINFO_SETTER(SetFlag4, int)
SAVEINFO_SETTER(SetFlag5, int)
SAVEINFO_SETTER(SetInt, int)
SAVEINFO_SETTER(SetFloat, float)
SAVEINFO_SETTER(SetPosition, const qvrmath::Vec3<float>&)
#undef SAVEINFO_SETTER

// A getter answers true whenever the entry exists, also when it lacks the value (the
// output is then left as the caller set it).
#define SAVEINFO_GETTER(Op, Type)                                                  \
  bool SBaseSaveInfo::Op(const wchar_t* name, const wchar_t* altName, Type out) {  \
    int index = FindIndex(name, altName);                                          \
    if (index < 0) return false;                                                   \
    mEntries[static_cast<size_t>(index)].Op(out);                                  \
    return true;                                                                   \
  }
SAVEINFO_GETTER(GetFlag0, int&)
SAVEINFO_GETTER(GetState, unsigned&)
SAVEINFO_GETTER(GetFlag1, int&)
SAVEINFO_GETTER(GetFlag2, int&)
SAVEINFO_GETTER(GetFlag3, int&)
SAVEINFO_GETTER(GetFlag4, int&)
SAVEINFO_GETTER(GetFlag5, int&)
SAVEINFO_GETTER(GetInt, int&)
SAVEINFO_GETTER(GetFloat, float&)
SAVEINFO_GETTER(GetPosition, qvrmath::Vec3<float>&)
#undef SAVEINFO_GETTER

bool SBaseSaveInfo::RemoveEntry(const wchar_t* name, const wchar_t* altName) {
  int index = FindIndex(name, altName);
  if (index < 0) return false;
  // Removes the first match only and keeps the order of the rest. The entries behind it move down
  // by one, so indexes and pointers to them no longer hold.
  mEntries.erase(mEntries.begin() + index);
  return true;
}

// Shared body of the Clear methods. The template is defined here and not in the header, which
// suffices as it is private and instantiated by the methods below.
template <class Clear>
void SBaseSaveInfo::ClearValue(const wchar_t* name, const wchar_t* altName, Clear clear) {
  int index = FindIndex(name, altName);
  if (index < 0) return;
  SSaveInfoEntry& e = mEntries[static_cast<size_t>(index)];
  clear(e);
  // Checks the whole mask, not just the value cleared. An entry that held nothing to begin with is
  // therefore dropped too, even if the requested value was never set. The reference e must not be
  // used after the erase.
  if (e.mHas == 0) mEntries.erase(mEntries.begin() + index);
}

// This and the other Clear methods differ only in the lambda, which picks the value to reset. A
// name without a match is silently ignored.
void SBaseSaveInfo::ClearFlag0(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFlag0(); });
}
void SBaseSaveInfo::ClearFlag1(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFlag1(); });
}
void SBaseSaveInfo::ClearFlag2(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFlag2(); });
}
void SBaseSaveInfo::ClearFlag3(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFlag3(); });
}
void SBaseSaveInfo::ClearFlag4(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFlag4(); });
}
void SBaseSaveInfo::ClearFlag5(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFlag5(); });
}
void SBaseSaveInfo::ClearState(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearState(); });
}
void SBaseSaveInfo::ClearPosition(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearPosition(); });
}
void SBaseSaveInfo::ClearInt(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearInt(); });
}
void SBaseSaveInfo::ClearFloat(const wchar_t* name, const wchar_t* altName) {
  ClearValue(name, altName, [](SSaveInfoEntry& e) { e.ClearFloat(); });
}

// Layout: a 32-bit count, then that many fixed-size entries in list order. An empty record is just
// the count, 4 bytes.
bool SBaseSaveInfo::Save(CByteWriter& out) const {
  if (!out.WriteI32(static_cast<int32_t>(mEntries.size()))) return false;
  for (const SSaveInfoEntry& e : mEntries) {
    if (!e.Write(out)) return false;
  }
  return true;
}

bool SBaseSaveInfo::Load(CByteReader& in) {
  // Cleared before anything can fail, so a failed load never leaves old entries behind. It can
  // leave the entries read up to the failure.
  mEntries.clear();
  int32_t count = 0;
  if (!in.ReadI32(count)) return false;
  // Zero and negative counts both load as an empty record and count as success.
  if (count <= 0) return true;
  // Asked before the reserve below, so that a count the reader refuses never leads to a large
  // allocation. For 10 entries the question is about 10 * 128 = 1280 bytes.
  if (!in.CanHold(count, SSaveInfoEntry::kRecordSize)) return false;
  mEntries.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    SSaveInfoEntry e;
    if (!e.Read(in)) return false;
    // Appended without a check for duplicates. If two loaded entries share a name, both stay and
    // are saved again, but lookups find the first.
    mEntries.push_back(std::move(e));
  }
  return true;
}

bool SBaseSaveInfo::operator==(const SBaseSaveInfo& other) const {
  // The order counts: the same entries in a different sequence compare as different.
  return mEntries == other.mEntries;
}

// ---- SBackSaveInfo ----

SBaseSaveInfo& SBackSaveInfo::Child(const std::wstring& child) { return mChildren[child]; }

// The pointer leads into a map node, so adding other regions does not invalidate it. Load clears
// the map and does.
bool SBackSaveInfo::GetBackInfo(const std::wstring& child, SBaseSaveInfo** out) {
  *out = &Child(child);
  return true;
}

// From here on the methods come in pairs: the ForChild variant goes to the region's record, the
// plain one to mOwn. The two never fall back on each other, so a name missing in the region is not
// looked up in the scene.
bool SBackSaveInfo::HasEntryForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  return Child(child).HasEntry(name, altName);
}
bool SBackSaveInfo::HasEntry(const wchar_t* name, const wchar_t* altName) { return mOwn.HasEntry(name, altName); }
bool SBackSaveInfo::PutEntryForChild(const std::wstring& child, const SSaveInfoEntry& entry) {
  return Child(child).PutEntry(entry);
}
bool SBackSaveInfo::PutEntry(const SSaveInfoEntry& entry) { return mOwn.PutEntry(entry); }
// The region's record is made before the name is looked at, so it remains even when the setter
// fails for want of a usable name.
bool SBackSaveInfo::SetFlag0ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag) {
  return Child(child).SetFlag0(name, altName, flag);
}
bool SBackSaveInfo::SetFlag0(const wchar_t* name, const wchar_t* altName, int flag) { return mOwn.SetFlag0(name, altName, flag); }
bool SBackSaveInfo::SetStateForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int state) {
  return Child(child).SetState(name, altName, state);
}
bool SBackSaveInfo::SetState(const wchar_t* name, const wchar_t* altName, int state) { return mOwn.SetState(name, altName, state); }
bool SBackSaveInfo::SetFlag1ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag) {
  return Child(child).SetFlag1(name, altName, flag);
}
bool SBackSaveInfo::SetFlag1(const wchar_t* name, const wchar_t* altName, int flag) { return mOwn.SetFlag1(name, altName, flag); }
bool SBackSaveInfo::SetFlag2ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag) {
  return Child(child).SetFlag2(name, altName, flag);
}
bool SBackSaveInfo::SetFlag2(const wchar_t* name, const wchar_t* altName, int flag) { return mOwn.SetFlag2(name, altName, flag); }
bool SBackSaveInfo::SetFlag3ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag) {
  return Child(child).SetFlag3(name, altName, flag);
}
bool SBackSaveInfo::SetFlag3(const wchar_t* name, const wchar_t* altName, int flag) { return mOwn.SetFlag3(name, altName, flag); }
bool SBackSaveInfo::SetFlag4ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag) {
  return Child(child).SetFlag4(name, altName, flag);
}
bool SBackSaveInfo::SetFlag4(const wchar_t* name, const wchar_t* altName, int flag) { return mOwn.SetFlag4(name, altName, flag); }
bool SBackSaveInfo::SetFlag5ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int flag) {
  return Child(child).SetFlag5(name, altName, flag);
}
bool SBackSaveInfo::SetFlag5(const wchar_t* name, const wchar_t* altName, int flag) { return mOwn.SetFlag5(name, altName, flag); }
bool SBackSaveInfo::SetIntForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int value) {
  return Child(child).SetInt(name, altName, value);
}
bool SBackSaveInfo::SetInt(const wchar_t* name, const wchar_t* altName, int value) { return mOwn.SetInt(name, altName, value); }
bool SBackSaveInfo::SetFloatForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, float value) {
  return Child(child).SetFloat(name, altName, value);
}
bool SBackSaveInfo::SetFloat(const wchar_t* name, const wchar_t* altName, float value) { return mOwn.SetFloat(name, altName, value); }
bool SBackSaveInfo::SetPositionForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value) {
  return Child(child).SetPosition(name, altName, value);
}
bool SBackSaveInfo::SetPosition(const wchar_t* name, const wchar_t* altName, const qvrmath::Vec3<float>& value) { return mOwn.SetPosition(name, altName, value); }
bool SBackSaveInfo::GetEntryForChild(const std::wstring& child, SSaveInfoEntry& entry) {
  return Child(child).GetEntry(entry);
}
bool SBackSaveInfo::GetEntry(SSaveInfoEntry& entry) { return mOwn.GetEntry(entry); }
// As in SBaseSaveInfo, true means that the entry exists, not that the output was written.
bool SBackSaveInfo::GetFlag0ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetFlag0(name, altName, out);
}
bool SBackSaveInfo::GetFlag0(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetFlag0(name, altName, out); }
bool SBackSaveInfo::GetStateForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, unsigned& out) {
  return Child(child).GetState(name, altName, out);
}
bool SBackSaveInfo::GetState(const wchar_t* name, const wchar_t* altName, unsigned& out) { return mOwn.GetState(name, altName, out); }
bool SBackSaveInfo::GetFlag1ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetFlag1(name, altName, out);
}
bool SBackSaveInfo::GetFlag1(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetFlag1(name, altName, out); }
bool SBackSaveInfo::GetFlag2ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetFlag2(name, altName, out);
}
bool SBackSaveInfo::GetFlag2(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetFlag2(name, altName, out); }
bool SBackSaveInfo::GetFlag3ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetFlag3(name, altName, out);
}
bool SBackSaveInfo::GetFlag3(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetFlag3(name, altName, out); }
bool SBackSaveInfo::GetFlag4ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetFlag4(name, altName, out);
}
bool SBackSaveInfo::GetFlag4(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetFlag4(name, altName, out); }
bool SBackSaveInfo::GetFlag5ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetFlag5(name, altName, out);
}
bool SBackSaveInfo::GetFlag5(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetFlag5(name, altName, out); }
bool SBackSaveInfo::GetIntForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, int& out) {
  return Child(child).GetInt(name, altName, out);
}
bool SBackSaveInfo::GetInt(const wchar_t* name, const wchar_t* altName, int& out) { return mOwn.GetInt(name, altName, out); }
bool SBackSaveInfo::GetFloatForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, float& out) {
  return Child(child).GetFloat(name, altName, out);
}
bool SBackSaveInfo::GetFloat(const wchar_t* name, const wchar_t* altName, float& out) { return mOwn.GetFloat(name, altName, out); }
bool SBackSaveInfo::GetPositionForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out) {
  return Child(child).GetPosition(name, altName, out);
}
bool SBackSaveInfo::GetPosition(const wchar_t* name, const wchar_t* altName, qvrmath::Vec3<float>& out) { return mOwn.GetPosition(name, altName, out); }
// Removing the last entry of a region leaves its empty record in mChildren, and that record is
// still saved.
bool SBackSaveInfo::RemoveEntryForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  return Child(child).RemoveEntry(name, altName);
}
bool SBackSaveInfo::RemoveEntry(const wchar_t* name, const wchar_t* altName) { return mOwn.RemoveEntry(name, altName); }
void SBackSaveInfo::ClearFlag0ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFlag0(name, altName);
}
void SBackSaveInfo::ClearFlag0(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFlag0(name, altName); }
void SBackSaveInfo::ClearFlag1ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFlag1(name, altName);
}
void SBackSaveInfo::ClearFlag1(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFlag1(name, altName); }
void SBackSaveInfo::ClearFlag2ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFlag2(name, altName);
}
void SBackSaveInfo::ClearFlag2(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFlag2(name, altName); }
void SBackSaveInfo::ClearFlag3ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFlag3(name, altName);
}
void SBackSaveInfo::ClearFlag3(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFlag3(name, altName); }
void SBackSaveInfo::ClearFlag4ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFlag4(name, altName);
}
void SBackSaveInfo::ClearFlag4(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFlag4(name, altName); }
void SBackSaveInfo::ClearFlag5ForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFlag5(name, altName);
}
void SBackSaveInfo::ClearFlag5(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFlag5(name, altName); }
void SBackSaveInfo::ClearStateForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearState(name, altName);
}
void SBackSaveInfo::ClearState(const wchar_t* name, const wchar_t* altName) { mOwn.ClearState(name, altName); }
void SBackSaveInfo::ClearPositionForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearPosition(name, altName);
}
void SBackSaveInfo::ClearPosition(const wchar_t* name, const wchar_t* altName) { mOwn.ClearPosition(name, altName); }
void SBackSaveInfo::ClearIntForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearInt(name, altName);
}
void SBackSaveInfo::ClearInt(const wchar_t* name, const wchar_t* altName) { mOwn.ClearInt(name, altName); }
void SBackSaveInfo::ClearFloatForChild(const std::wstring& child, const wchar_t* name, const wchar_t* altName) {
  Child(child).ClearFloat(name, altName);
}
void SBackSaveInfo::ClearFloat(const wchar_t* name, const wchar_t* altName) { mOwn.ClearFloat(name, altName); }

// Layout: the scene's own record, the number of regions, then a name and a record for each region.
// Regions go out in the map's key order, so the order in which they were made does not show in the
// output.
bool SBackSaveInfo::Save(CByteWriter& out) const {
  if (!mOwn.Save(out)) return false;
  if (!out.WriteI32(static_cast<int32_t>(mChildren.size()))) return false;
  for (const auto& [name, record] : mChildren) {
    if (!out.WriteText(name, kChildNameUnits) || !record.Save(out)) return false;
  }
  return true;
}

bool SBackSaveInfo::Load(CByteReader& in) {
  // Done before the own record is read, so a failure there cannot leave old regions next to newly
  // read entries.
  mChildren.clear();
  if (!mOwn.Load(in)) return false;
  int32_t count = 0;
  if (!in.ReadI32(count)) return false;
  // A count of zero or less means no regions and is a successful load.
  if (count <= 0) return true;
  // A region has no fixed size, so the check uses the smallest one possible: 3 regions take at
  // least 3 * 64 = 192 bytes. Each record's own Load then checks its entry count.
  if (!in.CanHold(count, kSmallestChild)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring name;
    SBaseSaveInfo record;
    // Reads into locals, so a region that fails half way is not added. The regions completed
    // before it stay in the map.
    if (!in.ReadText(name, kChildNameUnits) || !record.Load(in)) return false;
    mChildren.emplace(std::move(name), std::move(record));  // the first of a name stays
  }
  return true;
}
