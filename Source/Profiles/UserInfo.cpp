/*
 * Turns a player profile into a flat binary record and back, resets one run through the story, and
 * answers lookups on counters and finished items. Writing and reading walk the same fields in the
 * same order, with no field tags, so the two functions have to change together. Variable-length
 * sections start with a 32-bit count, which the reader checks against the remaining input before
 * it loops or allocates. The first failed read or write ends the whole operation with false.
 */
#include "Profiles/UserInfo.h"

#include <algorithm>

#include "Profiles/BinaryIO.h"

// Static storage keeps this object's address fixed while Clear and ReadFromFile change its
// contents, so a pointer to it, such as one held by a CSceneSaveRef, stays valid.
SUserInfo gCurrentUser;

namespace {

bool WriteNames(CByteWriter& out, const std::vector<std::wstring>& names, size_t units) {
  if (!out.WriteI32(static_cast<int32_t>(names.size()))) return false;
  for (const std::wstring& name : names)
    if (!out.WriteText(name, units)) return false;
  return true;
}

// Counterpart of WriteNames. It replaces the list rather than adding to it, and a zero or negative
// count succeeds with an empty list.
bool ReadNames(CByteReader& in, std::vector<std::wstring>& names, size_t units) {
  names.clear();
  int32_t count = 0;
  if (!in.ReadI32(count)) return false;
  if (count <= 0) return true;
  // Each name takes two bytes per unit, so 10 names of 30 units need 600 bytes. Checking before
  // the resize keeps a corrupt count from causing a huge allocation.
  if (!in.CanHold(count, static_cast<uint32_t>(units * 2))) return false;
  names.resize(static_cast<size_t>(count));
  for (std::wstring& name : names)
    if (!in.ReadText(name, units)) return false;
  return true;
}

}  // namespace

// The values match the member initialisers in the header. A new per-run field needs a line here as
// well as in both the write and the read function.
void SUserInfo::Clear() {
  mStepName.clear();
  mEpisodName.clear();
  mGameProgress.Clear();
  mSceneSaveInfo.clear();
  mCounters.clear();
  mNamedValues.clear();
  mAfterHogPredmet.clear();
  mRolikEndedInBack17 = 0;
  mDnevnikPages.clear();
  mDnevnikCurrentPage = 0;
  mMapLevels.clear();
  mMapCurrentLocation.clear();
  mCurrentRolik.clear();
  mGhostCount = 0;
  mReserved = 0;
  mMapOpened = 0;
  mMapAvailable = 0;
  mHintTimer = 0.0f;
  mHogHintTimer = 0.0f;
  mSkipTimer = 0.0f;
  // These three do not rest at zero: a cleared run has track -1, full level and a negative restart
  // timer, just like a newly built profile.
  mMusicTrack = -1;
  mMusicLevel = 1.0f;
  mMusicRestartTimer = -1.0f;
}

bool SUserInfo::WriteToFile(CByteWriter& out) const {
  if (mName.empty()) return true;
  // The version goes first so that the reader can reject a file before it touches any other field.
  // A change to the order or width of what follows calls for a new kFileVersion, because the
  // reader accepts only an exact match.
  if (!out.WriteI32(kFileVersion) || !out.WriteText(mName, kNameUnits) ||
      !out.WriteText(mStepName, kLongNameUnits) || !out.WriteText(mEpisodName, kLongNameUnits) ||
      !out.WriteI32(mTutorialTipsOn) || !out.WriteI32(mSystemCursor) ||
      !out.WriteF32(mSoundVolume) || !out.WriteF32(mEffectVolume) ||
      !out.WriteF32(mMusicVolume) || !out.WriteI32(mScreenWidth) ||
      !out.WriteI32(mScreenHeight) || !out.WriteI32(mWide) || !out.WriteI32(mFullScreen) ||
      !out.WriteText(mAfterHogPredmet, kShortNameUnits))
    return false;

  // Nested data sits in mid-stream, so Load has to consume exactly what Save wrote or the scene
  // count after it is read from the wrong place.
  if (!mGameProgress.Save(out)) return false;

  if (!out.WriteI32(static_cast<int32_t>(mSceneSaveInfo.size()))) return false;
  for (const auto& [back, info] : mSceneSaveInfo)
    if (!out.WriteText(back, kShortNameUnits) || !info.Save(out)) return false;

  if (!out.WriteI32(static_cast<int32_t>(mCounters.size()))) return false;
  for (const SUserCounter& c : mCounters)
    if (!out.WriteText(c.mName, kItemNameUnits) || !out.WriteI32(c.mValue)) return false;

  if (!out.WriteI32(static_cast<int32_t>(mNamedValues.size()))) return false;
  for (const auto& [name, value] : mNamedValues)
    if (!out.WriteText(name, kShortNameUnits) || !out.WriteI32(value)) return false;

  if (!out.WriteI32(mRolikEndedInBack17) || !WriteNames(out, mDnevnikPages, kShortNameUnits) ||
      !out.WriteI32(mDnevnikCurrentPage) || !WriteNames(out, mMapLevels, kShortNameUnits) ||
      !out.WriteText(mMapCurrentLocation, kLongNameUnits) ||
      !out.WriteText(mCurrentRolik, kLongNameUnits))
    return false;

  if (!out.WriteI32(mDifficulty) || !out.WriteI32(mGhostCount) ||
      !out.WriteI32(mGhostCountMax) || !out.WriteI32(mReserved) || !out.WriteI32(mMapOpened) ||
      !out.WriteI32(mMapAvailable) || !out.WriteI32(mMapShowActions) ||
      !out.WriteI32(mMapExtraSwitch) || !out.WriteF32(mHintTimer) ||
      !out.WriteF32(mHogHintTimer) || !out.WriteF32(mSkipTimer) ||
      !out.WriteU32(mReservedWords[0]) || !out.WriteU32(mReservedWords[1]) ||
      !out.WriteU32(mReservedWords[2]) || !out.WriteU32(mReservedWords[3]) ||
      !out.WriteI32(mMusicTrack) || !out.WriteF32(mMusicLevel) ||
      !out.WriteF32(mMusicRestartTimer))
    return false;

  return WriteNames(out, mFinishedMiniGames, kShortNameUnits) &&
         WriteNames(out, mSeenRoliki, kShortNameUnits);
}

bool SUserInfo::WriteToFile(std::vector<uint8_t>& bytes) const {
  // Old content is dropped even for a nameless profile, so that case gives true with no bytes.
  bytes.clear();
  CByteWriter out(bytes);
  return WriteToFile(out);
}

bool SUserInfo::ReadFromFile(CByteReader& in) {
  // Empties the per-run containers, since the scene and named-value loops below only add. A later
  // failure leaves the object partly filled, with fields Clear keeps still holding their earlier
  // values if not yet read.
  Clear();
  int32_t version = 0;
  if (!in.ReadI32(version) || version != kFileVersion) return false;
  if (!in.ReadText(mName, kNameUnits) || !in.ReadText(mStepName, kLongNameUnits) ||
      !in.ReadText(mEpisodName, kLongNameUnits) || !in.ReadI32(mTutorialTipsOn) ||
      !in.ReadI32(mSystemCursor) || !in.ReadF32(mSoundVolume) ||
      !in.ReadF32(mEffectVolume) || !in.ReadF32(mMusicVolume) || !in.ReadI32(mScreenWidth) ||
      !in.ReadI32(mScreenHeight) || !in.ReadI32(mWide) || !in.ReadI32(mFullScreen) ||
      !in.ReadText(mAfterHogPredmet, kShortNameUnits))
    return false;
  // A nameless profile can never be written back or chosen.
  if (mName.empty()) return false;

  if (!mGameProgress.Load(in)) return false;

  int32_t count = 0;
  if (!in.ReadI32(count) || !in.CanHold(count, kSmallestScene)) return false;
  for (int32_t i = 0; i < count; ++i) {
    // Built in locals and moved in afterwards, so a record that fails to load never enters the
    // map.
    std::wstring back;
    SBackSaveInfo info;
    if (!in.ReadText(back, kShortNameUnits) || !info.Load(in)) return false;
    mSceneSaveInfo.emplace(std::move(back), std::move(info));  // the first of a name stays
  }

  // kCounterSize is 84: a 40-unit name at two bytes each plus a 4-byte value. It has to follow any
  // change to kItemNameUnits.
  if (!in.ReadI32(count) || !in.CanHold(count, kCounterSize)) return false;
  // The test guards the cast, as a negative count would become an enormous size_t. Without a
  // resize the vector is still empty from Clear and the loop does nothing.
  if (count > 0) mCounters.resize(static_cast<size_t>(count));
  for (SUserCounter& c : mCounters)
    if (!in.ReadText(c.mName, kItemNameUnits) || !in.ReadI32(c.mValue)) return false;

  if (!in.ReadI32(count) || !in.CanHold(count, kNamedValueSize)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::wstring name;
    int32_t value = 0;
    if (!in.ReadText(name, kShortNameUnits) || !in.ReadI32(value)) return false;
    // Emplace leaves an existing key alone, so a file with "a" as 1 and then "a" as 2 yields 1.
    mNamedValues.emplace(std::move(name), value);
  }

  if (!in.ReadI32(mRolikEndedInBack17) || !ReadNames(in, mDnevnikPages, kShortNameUnits) ||
      !in.ReadI32(mDnevnikCurrentPage) || !ReadNames(in, mMapLevels, kShortNameUnits) ||
      !in.ReadText(mMapCurrentLocation, kLongNameUnits) ||
      !in.ReadText(mCurrentRolik, kLongNameUnits))
    return false;

  if (!in.ReadI32(mDifficulty) || !in.ReadI32(mGhostCount) || !in.ReadI32(mGhostCountMax) ||
      !in.ReadI32(mReserved) || !in.ReadI32(mMapOpened) || !in.ReadI32(mMapAvailable) ||
      !in.ReadI32(mMapShowActions) || !in.ReadI32(mMapExtraSwitch) ||
      !in.ReadF32(mHintTimer) || !in.ReadF32(mHogHintTimer) || !in.ReadF32(mSkipTimer) ||
      !in.ReadU32(mReservedWords[0]) || !in.ReadU32(mReservedWords[1]) ||
      !in.ReadU32(mReservedWords[2]) || !in.ReadU32(mReservedWords[3]) ||
      !in.ReadI32(mMusicTrack) || !in.ReadF32(mMusicLevel) || !in.ReadF32(mMusicRestartTimer))
    return false;

  // Both lists survive Clear, but ReadNames empties each before filling it, so names from the
  // previously held profile do not mix in.
  return ReadNames(in, mFinishedMiniGames, kShortNameUnits) &&
         ReadNames(in, mSeenRoliki, kShortNameUnits);
}

bool SUserInfo::ReadFromFile(const uint8_t* data, size_t size) {
  CByteReader in(data, size);
  return ReadFromFile(in);
}

// Tests presence, not value: a counter set to 0 still counts.
bool SUserInfo::HasCounter(const std::wstring& name) const {
  return std::any_of(mCounters.begin(), mCounters.end(),
                     [&](const SUserCounter& c) { return c.mName == name; });
}

// Updates the first match in place, otherwise appends. With a=1, b=2, setting a to 5 keeps a in
// front, and setting c puts it last. The order matters because it is the file order and the
// defaulted comparison of profiles sees it.
bool SUserInfo::SetCounter(const std::wstring& name, int32_t value) {
  for (SUserCounter& c : mCounters) {
    if (c.mName == name) {
      c.mValue = value;
      return true;
    }
  }
  mCounters.push_back(SUserCounter{name, value});
  return true;
}

bool SUserInfo::RemoveCounter(const std::wstring& name) {
  const size_t before = mCounters.size();
  // Drops every match, not just the first, because ReadFromFile stores repeated counter names as
  // they come.
  std::erase_if(mCounters, [&](const SUserCounter& c) { return c.mName == name; });
  return mCounters.size() != before;
}

// Exact, case-sensitive match. Clear leaves the list alone, so a true answer carries over into a
// restarted story.
bool SUserInfo::HasFinishedMiniGame(const std::wstring& id) const {
  return std::find(mFinishedMiniGames.begin(), mFinishedMiniGames.end(), id) !=
         mFinishedMiniGames.end();
}

bool SUserInfo::HasSeenRolik(const std::wstring& name) const {
  return std::find(mSeenRoliki.begin(), mSeenRoliki.end(), name) != mSeenRoliki.end();
}
