/*
 * Keeps a player's progress in an episode: simple items and items made of pieces, both grouped by
 * category, plus task counters for each scene and an action table. Lookups go from category to
 * list to the first record with the name, and queries and updates work on the record found there.
 * Taking a piece only marks it, and the questions about pieces left are answered by counting
 * marks. Save and Load walk the same fields in the same order, with a count before each group, so
 * a change to one needs the same change in the other.
 */
#include "Profiles/GameProgress.h"

#include "Profiles/BinaryIO.h"

namespace {

// Linear search in list order, so the first of several records with one name wins. The pointer
// leads into the vector: adding to or removing from that list can make it invalid, so use it
// before the next change.
template <class Record>
Record* FindByName(std::vector<Record>& list, const std::wstring& name) {
  for (Record& r : list)
    if (r.mName == name) return &r;
  return nullptr;
}

template <class Record>
const Record* FindByName(const std::vector<Record>& list, const std::wstring& name) {
  for (const Record& r : list)
    if (r.mName == name) return &r;
  return nullptr;
}

// Uses find because operator[] is not available on a const map and would add empty categories on a
// mere question. An unknown category and an unknown name both give null.
template <class Record>
const Record* FindIn(const std::map<std::wstring, std::vector<Record>>& map,
                     const std::wstring& category, const std::wstring& name) {
  auto it = map.find(category);
  return it == map.end() ? nullptr : FindByName(it->second, name);
}

template <class Record>
Record* FindIn(std::map<std::wstring, std::vector<Record>>& map, const std::wstring& category,
               const std::wstring& name) {
  auto it = map.find(category);
  return it == map.end() ? nullptr : FindByName(it->second, name);
}

// Removes the first match only and leaves the category in place, even with an empty list.
template <class Record>
bool RemoveByName(std::map<std::wstring, std::vector<Record>>& map,
                  const std::wstring& category, const std::wstring& name) {
  auto it = map.find(category);
  if (it == map.end()) return false;
  for (auto r = it->second.begin(); r != it->second.end(); ++r) {
    if (r->mName == name) {
      // erase makes r invalid, so the function returns at once and never steps the iterator again.
      it->second.erase(r);
      return true;
    }
  }
  return false;
}

// Matches the piece's own number, not its position in mKuski, so pieces may be stored in any
// order.
const SSadanieKusok* FindKusok(const SSadanieComplex& record, int32_t num) {
  for (const SSadanieKusok& k : record.mKuski)
    if (k.mNum == num) return &k;
  return nullptr;
}

// Writes the number of pairs, then each name in a fixed field and its value. The first failed
// write ends the work, and what was already written stays in the buffer.
bool SaveCounters(const std::map<std::wstring, int32_t>& map, CByteWriter& out) {
  if (!out.WriteI32(static_cast<int32_t>(map.size()))) return false;
  for (const auto& [name, value] : map)
    if (!out.WriteText(name, SGameProgress::kNameUnits) || !out.WriteI32(value)) return false;
  return true;
}

bool LoadCounters(std::map<std::wstring, int32_t>& map, CByteReader& in) {
  int32_t count = 0;
  if (!in.ReadI32(count)) return false;
  // A zero or negative count means no pairs and is not an error; the reader already stands at the
  // next field.
  if (count <= 0) return true;
  if (!in.CanHold(count, SGameProgress::kSmallestRegion)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring name;
    int32_t value = 0;
    if (!in.ReadText(name, SGameProgress::kNameUnits) || !in.ReadI32(value)) return false;
    // emplace keeps the first value when a name occurs twice: "a" 3 followed by "a" 5 leaves 3.
    map.emplace(std::move(name), value);
  }
  return true;
}

// Takes 12 bytes for the three integers and 2 for each text unit. No text length is written, as
// the array's size fixes it, so kRecordSize must not exceed this sum or Load would refuse good
// data.
bool WriteKusok(const SSadanieKusok& k, CByteWriter& out) {
  return out.WriteI32(k.mNum) && out.WriteI32(k.mActive) && out.WriteI32(k.mReserved) &&
         out.WriteUnits(k.mText.data(), k.mText.size());
}

// Same order as WriteKusok. The units are read back as they were stored, including those after the
// first 0 unit.
bool ReadKusok(SSadanieKusok& k, CByteReader& in) {
  return in.ReadI32(k.mNum) && in.ReadI32(k.mActive) && in.ReadI32(k.mReserved) &&
         in.ReadUnits(k.mText.data(), k.mText.size());
}

}  // namespace

// ---- SSadanieKusok ----

std::wstring SSadanieKusok::GetText() const { return TextFromUnits(mText.data(), mText.size()); }

// Cuts the text to one unit less than kTextUnits, which leaves room for a closing 0 unit.
void SSadanieKusok::SetText(const std::wstring& text) {
  std::u16string units = FixedFieldUnits(text, kTextUnits - 1);
  // Clears the old text first. Without this, "HI" set over "HELLO" would read back as "HILLO",
  // since only the new units are copied.
  mText.fill(0);
  for (size_t i = 0; i < units.size(); ++i) mText[i] = units[i];
}

// ---- simple items ----

bool SGameProgress::FindValue(const std::wstring& category, const std::wstring& name,
                              SSadanieSimple** out) {
  SSadanieSimple* r = FindIn(mSimple, category, name);
  if (!r) return false;
  *out = r;
  return true;
}

// 0 stands for an unknown item as well as for a stored 0. Use FindValue where the difference
// matters.
int32_t SGameProgress::GetValue(const std::wstring& category, const std::wstring& name) const {
  const SSadanieSimple* r = FindIn(mSimple, category, name);
  return r ? r->mValue : 0;
}

// Returns true when the item was already there and false when it was added, so false is not a
// failure. An existing item keeps its text and its place in the list.
bool SGameProgress::SetValue(const std::wstring& category, const std::wstring& name,
                             int32_t value) {
  std::vector<SSadanieSimple>& list = mSimple[category];
  if (SSadanieSimple* r = FindByName(list, name)) {
    r->mValue = value;
    return true;
  }
  // The new item has no text, so GetLastActiveText passes over it until SetValueText gives it one.
  list.push_back(SSadanieSimple{name, value, {}});
  return false;
}

// Replaces the whole record, text included, in its old place, or adds it at the end. The place
// matters to GetLastActiveText.
void SGameProgress::AddValue(const std::wstring& category, const SSadanieSimple& record) {
  std::vector<SSadanieSimple>& list = mSimple[category];
  if (SSadanieSimple* r = FindByName(list, record.mName))
    *r = record;
  else
    list.push_back(record);
}

bool SGameProgress::RemoveValue(const std::wstring& category, const std::wstring& name) {
  return RemoveByName(mSimple, category, name);
}

// Does nothing for an unknown item, so SetValue or AddValue has to come first.
void SGameProgress::SetValueText(const std::wstring& category, const std::wstring& name,
                                 const std::wstring& text) {
  if (SSadanieSimple* r = FindIn(mSimple, category, name)) r->mText = text;
}

bool SGameProgress::GetLastActiveText(const std::wstring& category, std::wstring& out) const {
  auto it = mSimple.find(category);
  if (it == mSimple.end()) return false;
  // Searches from the newest end of the list. With A (1, "a"), B (1, no text) and C (0, "c") it
  // skips C for its value and B for its missing text, and gives "a". Only the value 1 counts, not
  // just any non-zero value.
  for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {
    if (r->mValue == 1 && !r->mText.empty()) {
      out = r->mText;
      return true;
    }
  }
  return false;
}

// ---- items made of pieces ----

bool SGameProgress::FindRecord(const std::wstring& category, const std::wstring& name,
                               SSadanieComplex** out) {
  SSadanieComplex* r = FindIn(mComplex, category, name);
  if (!r) return false;
  *out = r;
  return true;
}

int32_t SGameProgress::GetComplexValue(const std::wstring& category,
                                       const std::wstring& name) const {
  const SSadanieComplex* r = FindIn(mComplex, category, name);
  return r ? r->mValue : 0;
}

// Unlike SetValue this never adds an item, as it has no pieces to give it: an unknown name returns
// false. The category itself is created by operator[] even then.
bool SGameProgress::SetComplexValue(const std::wstring& category, const std::wstring& name,
                                    int32_t value) {
  SSadanieComplex* r = FindByName(mComplex[category], name);
  if (!r) return false;
  r->mValue = value;
  return true;
}

// Replacing a record also replaces its pieces, so the marks of pieces already taken are
// overwritten by those in the new record.
void SGameProgress::AddComplex(const std::wstring& category, const SSadanieComplex& record) {
  std::vector<SSadanieComplex>& list = mComplex[category];
  if (SSadanieComplex* r = FindByName(list, record.mName))
    *r = record;
  else
    list.push_back(record);
}

bool SGameProgress::RemoveComplex(const std::wstring& category, const std::wstring& name) {
  return RemoveByName(mComplex, category, name);
}

void SGameProgress::SetComplexText(const std::wstring& category, const std::wstring& name,
                                   const std::wstring& text) {
  if (SSadanieComplex* r = FindIn(mComplex, category, name)) r->mText = text;
}

// False means that the item or the piece is unknown. An empty text of a known piece still gives
// true.
bool SGameProgress::GetKusokText(const std::wstring& category, const std::wstring& name,
                                 int32_t num, std::wstring& out) const {
  const SSadanieComplex* r = FindIn(mComplex, category, name);
  const SSadanieKusok* k = r ? FindKusok(*r, num) : nullptr;
  if (!k) return false;
  out = k->GetText();
  return true;
}

void SGameProgress::SetKusokText(const std::wstring& category, const std::wstring& name,
                                 int32_t num, const std::wstring& text) {
  SSadanieComplex* r = FindIn(mComplex, category, name);
  if (!r) return;
  for (SSadanieKusok& k : r->mKuski) {
    if (k.mNum == num) {
      k.SetText(text);
      return;
    }
  }
}

// The piece stays in the list with its number and text and is only marked as taken. Taking it a
// second time also returns true, so the result tells that the piece exists, not that it was still
// there to take.
bool SGameProgress::TakeKusok(const std::wstring& category, const std::wstring& name,
                              int32_t num) {
  SSadanieComplex* r = FindIn(mComplex, category, name);
  if (!r) return false;
  for (SSadanieKusok& k : r->mKuski) {
    if (k.mNum == num) {
      k.mActive = 0;
      return true;
    }
  }
  return false;
}

// Ask before calling TakeKusok: with one active piece left the count is 1 and the answer is true,
// but once that piece is taken the count is 0 and the answer is false.
bool SGameProgress::IsLastKusok(const std::wstring& category, const std::wstring& name,
                                int32_t num) const {
  const SSadanieComplex* r = FindIn(mComplex, category, name);
  if (!r || !FindKusok(*r, num)) return false;
  return GetKuskiLeft(category, name) == 1;
}

bool SGameProgress::AreAllKuskiTaken(const std::wstring& category,
                                     const std::wstring& name) const {
  const SSadanieComplex* r = FindIn(mComplex, category, name);
  // The test of r is needed because GetKuskiLeft gives 0 for an unknown item too. A known item
  // without pieces counts as all taken.
  return r && GetKuskiLeft(category, name) == 0;
}

int32_t SGameProgress::GetKuskiLeft(const std::wstring& category,
                                    const std::wstring& name) const {
  const SSadanieComplex* r = FindIn(mComplex, category, name);
  if (!r) return 0;
  int32_t left = 0;
  for (const SSadanieKusok& k : r->mKuski)
    if (k.mActive != 0) ++left;
  return left;
}

// ---- scene task counters ----

bool SGameProgress::FindBackTasks(const std::wstring& back, SBackTasks** out) {
  auto it = mBackTasks.find(back);
  if (it == mBackTasks.end()) return false;
  *out = &it->second;
  return true;
}

// May go below zero, which IsBackDone allows for by testing for less than 1. A scene without
// counters is ignored.
void SGameProgress::DecTasksLeft(const std::wstring& back) {
  auto it = mBackTasks.find(back);
  if (it != mBackTasks.end()) --it->second.mTasksLeft;
}

// A scene without counters has nothing left to do and counts as done.
bool SGameProgress::IsBackDone(const std::wstring& back) const {
  auto it = mBackTasks.find(back);
  return it == mBackTasks.end() || it->second.mTasksLeft < 1;
}

void SGameProgress::DecTasksLeft2(const std::wstring& back) {
  auto it = mBackTasks.find(back);
  if (it != mBackTasks.end()) --it->second.mTasksLeft2;
}

// Here a scene without counters answers true, so this is not simply the second counter's version
// of IsBackDone, which would put an unknown scene on the finished side.
bool SGameProgress::HasTasksLeft2(const std::wstring& back) const {
  auto it = mBackTasks.find(back);
  return it == mBackTasks.end() || it->second.mTasksLeft2 > 0;
}

void SGameProgress::SetChildTasksLeft(const std::wstring& back, const std::wstring& region,
                                      int32_t n) {
  auto it = mBackTasks.find(back);
  if (it == mBackTasks.end()) return;
  auto r = it->second.mChildTasksLeft.find(region);
  // Only a region that is already listed is changed, and a negative n is stored as 0: -2 becomes
  // 0.
  if (r != it->second.mChildTasksLeft.end()) r->second = n < 0 ? 0 : n;
}

void SGameProgress::DecChildTasksLeft(const std::wstring& back, const std::wstring& region) {
  auto it = mBackTasks.find(back);
  if (it == mBackTasks.end()) return;
  auto r = it->second.mChildTasksLeft.find(region);
  if (r != it->second.mChildTasksLeft.end()) --r->second;
}

// True when the scene or the region is unknown, in line with IsBackDone. Zero and below both mean
// done.
bool SGameProgress::IsChildDone(const std::wstring& back, const std::wstring& region) const {
  auto it = mBackTasks.find(back);
  if (it == mBackTasks.end()) return true;
  auto r = it->second.mChildTasksLeft.find(region);
  return r == it->second.mChildTasksLeft.end() || r->second <= 0;
}

// Counts in its own map, so the regions seen by IsChildDone are not affected.
void SGameProgress::DecChildTasksLeft2(const std::wstring& back, const std::wstring& region) {
  auto it = mBackTasks.find(back);
  if (it == mBackTasks.end()) return;
  auto r = it->second.mChildTasksLeft2.find(region);
  if (r != it->second.mChildTasksLeft2.end()) --r->second;
}

// ---- whole record ----

void SGameProgress::Clear() {
  mActionTable.Clear();
  mBackTasks.clear();
  mSimple.clear();
  mComplex.clear();
  mBackName.clear();
  mBackHog = 0;
  mEnd = 0;
}

void SGameProgress::Assign(const SGameProgress& other) {
  mEpisodeName = other.mEpisodeName;
  mBackName = other.mBackName;
  mBackHog = other.mBackHog;
  mReserved1 = other.mReserved1;
  mReserved2 = other.mReserved2;
  mEnd = other.mEnd;
  mBackTasks = other.mBackTasks;
  mSimple = other.mSimple;
  mComplex = other.mComplex;
  // The other members are copied by assignment, while the action table is handed over through its
  // own TakeRefs.
  mActionTable.TakeRefs(other.mActionTable);
}

// Returns false at the first failed write and leaves a partial record in the buffer, so the caller
// must not use the output then. Names longer than kNameUnits are cut in the file, so keys should
// differ within that length.
bool SGameProgress::Save(CByteWriter& out) const {
  if (!out.WriteText(mEpisodeName, kNameUnits) || !out.WriteText(mBackName, kNameUnits) ||
      !out.WriteI32(mBackHog) || !out.WriteI32(mReserved1) || !out.WriteI32(mReserved2) ||
      !out.WriteI32(mEnd))
    return false;

  if (!out.WriteI32(static_cast<int32_t>(mBackTasks.size()))) return false;
  for (const auto& [back, tasks] : mBackTasks) {
    if (!out.WriteText(back, kNameUnits) || !out.WriteI32(tasks.mTasksLeft) ||
        !out.WriteI32(tasks.mTasksLeft2) || !SaveCounters(tasks.mChildTasksLeft, out) ||
        !SaveCounters(tasks.mChildTasksLeft2, out))
      return false;
  }

  if (!out.WriteI32(static_cast<int32_t>(mSimple.size()))) return false;
  for (const auto& [category, list] : mSimple) {
    if (!out.WriteText(category, kNameUnits) ||
        !out.WriteI32(static_cast<int32_t>(list.size())))
      return false;
    for (const SSadanieSimple& r : list) {
      if (!out.WriteText(r.mName, kNameUnits) || !out.WriteI32(r.mValue) ||
          !out.WriteText(r.mText, kNameUnits))
        return false;
    }
  }

  if (!out.WriteI32(static_cast<int32_t>(mComplex.size()))) return false;
  for (const auto& [category, list] : mComplex) {
    if (!out.WriteText(category, kNameUnits) ||
        !out.WriteI32(static_cast<int32_t>(list.size())))
      return false;
    for (const SSadanieComplex& r : list) {
      if (!out.WriteText(r.mName, kNameUnits) || !out.WriteI32(r.mValue) ||
          !out.WriteI32(r.mValue2) || !out.WriteI32(static_cast<int32_t>(r.mKuski.size())))
        return false;
      for (const SSadanieKusok& k : r.mKuski)
        if (!WriteKusok(k, out)) return false;
      if (!out.WriteText(r.mText, kNameUnits)) return false;
    }
  }

  return mActionTable.Save(out);
}

bool SGameProgress::Load(CByteReader& in) {
  // Needed before reading, because emplace below would keep an old entry over a loaded one of the
  // same name. After a false result the object holds only what was read up to that point.
  Clear();
  if (!in.ReadText(mEpisodeName, kNameUnits) || !in.ReadText(mBackName, kNameUnits) ||
      !in.ReadI32(mBackHog) || !in.ReadI32(mReserved1) || !in.ReadI32(mReserved2) ||
      !in.ReadI32(mEnd))
    return false;

  int32_t count = 0;
  // A negative count passes CanHold and the loop then runs zero times, so it reads as an empty
  // group.
  if (!in.ReadI32(count) || !in.CanHold(count, kSmallestScene)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring back;
    SBackTasks tasks;
    if (!in.ReadText(back, kNameUnits) || !in.ReadI32(tasks.mTasksLeft) ||
        !in.ReadI32(tasks.mTasksLeft2) || !LoadCounters(tasks.mChildTasksLeft, in) ||
        !LoadCounters(tasks.mChildTasksLeft2, in))
      return false;
    mBackTasks.emplace(std::move(back), std::move(tasks));
  }

  if (!in.ReadI32(count) || !in.CanHold(count, kSmallestCategory)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring category;
    int32_t records = 0;
    if (!in.ReadText(category, kNameUnits) || !in.ReadI32(records) ||
        !in.CanHold(records, kSmallestSimple))
      return false;
    std::vector<SSadanieSimple> list;
    // The test keeps a negative count from turning into a huge size_t in the cast.
    if (records > 0) list.reserve(static_cast<size_t>(records));
    for (int32_t r = 0; r < records; ++r) {
      SSadanieSimple s;
      if (!in.ReadText(s.mName, kNameUnits) || !in.ReadI32(s.mValue) ||
          !in.ReadText(s.mText, kNameUnits))
        return false;
      list.push_back(std::move(s));
    }
    // A category that appears twice keeps its first list; the second is read past and dropped, so
    // the position in the file stays right.
    mSimple.emplace(std::move(category), std::move(list));
  }

  if (!in.ReadI32(count) || !in.CanHold(count, kSmallestCategory)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring category;
    int32_t records = 0;
    if (!in.ReadText(category, kNameUnits) || !in.ReadI32(records) ||
        !in.CanHold(records, kSmallestComplex))
      return false;
    std::vector<SSadanieComplex> list;
    if (records > 0) list.reserve(static_cast<size_t>(records));
    for (int32_t r = 0; r < records; ++r) {
      SSadanieComplex c;
      int32_t kuski = 0;
      if (!in.ReadText(c.mName, kNameUnits) || !in.ReadI32(c.mValue) ||
          !in.ReadI32(c.mValue2) || !in.ReadI32(kuski))
        return false;
      // Two limits: the fixed maximum and the bytes that remain. Save doesn't apply kMaxKuski, so
      // code that fills mKuski must stay within it for the record to load again.
      if (kuski > kMaxKuski || !in.CanHold(kuski, SSadanieKusok::kRecordSize)) return false;
      if (kuski > 0) c.mKuski.resize(static_cast<size_t>(kuski));
      for (SSadanieKusok& k : c.mKuski)
        if (!ReadKusok(k, in)) return false;
      // The item's text comes after its pieces, not next to its name, as Save writes it.
      if (!in.ReadText(c.mText, kNameUnits)) return false;
      list.push_back(std::move(c));
    }
    mComplex.emplace(std::move(category), std::move(list));
  }

  return mActionTable.Load(in);
}
