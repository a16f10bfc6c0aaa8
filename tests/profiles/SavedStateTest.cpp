// Saved entries, a scene's saved state with its regions, and the current player's
// scene-state access.
#include <gtest/gtest.h>

#include <vector>

#include "Profiles/BinaryIO.h"
#include "Profiles/SaveInfo.h"
#include "Profiles/UserInfo.h"

namespace {

// Drives saved entries from a single record up to a profile's scene map. The first tests set,
// clear and look up values in one list and inspect the bytes it writes; the next nests such lists
// as children of a scene; the last ones go through the profile's scene functions and through
// references that outlive a change of profile. Much of what is asserted concerns side effects:
// which calls create a record, which leave an empty one behind, and which leave the caller's
// variable alone.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  // Lowest byte first. The top byte is widened to unsigned before the shift, because a byte of
  // 0x80 or more moved up 24 places does not fit a signed int; the stored word 0xF0000001 below
  // ends in such a byte.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

// Each value, its presence bit and what it leaves in the value bits of the record.
TEST(SavedEntry, PresenceBitsAndValueWordsAsStored) {
  // The setter is a plain function pointer, so the lambdas in the table must stay without
  // captures.
  struct SCase {
    const char* what;
    void (*set)(SBaseSaveInfo&);
    uint32_t has;
    uint32_t bits;
  };
  // Flags are stored as one bit whatever non-zero number is passed: 7 for Flag0 leaves 0x1. A
  // state keeps its low four bits in the top four of the word, so 17 becomes 1 and is stored as
  // 0x10000000. Position, Int and Float set a presence bit but leave this word at 0.
  const SCase cases[] = {
      {"Flag0", [](SBaseSaveInfo& s) { s.SetFlag0(L"e", nullptr, 7); }, 0x1, 0x1},
      {"Flag1", [](SBaseSaveInfo& s) { s.SetFlag1(L"e", nullptr, 1); }, 0x2, 0x2},
      {"Position", [](SBaseSaveInfo& s) { s.SetPosition(L"e", nullptr, {1, 2, 3}); }, 0x4, 0},
      {"Flag2", [](SBaseSaveInfo& s) { s.SetFlag2(L"e", nullptr, 1); }, 0x8, 0x4},
      {"Int", [](SBaseSaveInfo& s) { s.SetInt(L"e", nullptr, -9); }, 0x10, 0},
      {"State", [](SBaseSaveInfo& s) { s.SetState(L"e", nullptr, 17); }, 0x20, 0x10000000},
      {"Float", [](SBaseSaveInfo& s) { s.SetFloat(L"e", nullptr, 0.5f); }, 0x40, 0},
      {"Flag3", [](SBaseSaveInfo& s) { s.SetFlag3(L"e", nullptr, 5); }, 0x80, 0x8},
      {"Flag4", [](SBaseSaveInfo& s) { s.SetFlag4(L"e", nullptr, 1); }, 0x100, 0x10},
      {"Flag5", [](SBaseSaveInfo& s) { s.SetFlag5(L"e", nullptr, 1); }, 0x200, 0x20},
      {"Flag5 off", [](SBaseSaveInfo& s) { s.SetFlag5(L"e", nullptr, 0); }, 0x200, 0},
      {"State 15 then Flag0", [](SBaseSaveInfo& s) {
         // State 15 fills the top four bits and Flag0 adds the lowest, giving 0xF0000001; the
         // presence bits 0x20 and 0x1 add up to 0x21. Neither setter may wipe what the other
         // stored.
         s.SetState(L"e", nullptr, 15);
         s.SetFlag0(L"e", nullptr, 1);
       }, 0x21, 0xF0000001},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SBaseSaveInfo info;
    c.set(info);
    ASSERT_EQ(info.mEntries.size(), 1u);
    EXPECT_EQ(info.mEntries[0].mHas, c.has);
    EXPECT_EQ(info.mEntries[0].mBits, c.bits);
    std::vector<uint8_t> bytes;
    CByteWriter out(bytes);
    ASSERT_TRUE(info.Save(out));
    // One count word and one record of 128 bytes.
    ASSERT_EQ(bytes.size(), 4u + 128u);
    // The record starts after the count, at byte 4. Its name field takes 100 bytes, so the
    // presence word is at 104 and the value word at 108 of the block.
    EXPECT_EQ(U32At(bytes, 4 + 100), c.has);
    EXPECT_EQ(U32At(bytes, 4 + 104), c.bits);
  }
}

TEST(SavedEntry, GettersReportPresenceNotValue) {
  SBaseSaveInfo info;
  info.SetFlag3(L"e", nullptr, 5);
  int flag = -1;
  EXPECT_TRUE(info.GetFlag3(L"e", nullptr, flag));
  // The 5 that was set comes back as 1, since one bit is all that was kept.
  EXPECT_EQ(flag, 1);
  info.SetState(L"e", nullptr, 17);
  unsigned state = 0;
  EXPECT_TRUE(info.GetState(L"e", nullptr, state));
  EXPECT_EQ(state, 1u);
  // The record's getter is true for an entry that lacks the value; the entry's is not.
  int value = 1234;
  // The entry exists through its flag and state, so the call succeeds, but no Int was set and the
  // caller's 1234 must stay.
  EXPECT_TRUE(info.GetInt(L"e", nullptr, value));
  EXPECT_EQ(value, 1234);
  EXPECT_FALSE(info.mEntries[0].GetInt(value));
  EXPECT_FALSE(info.GetInt(L"other", nullptr, value));
}

TEST(SavedEntry, ClearingTheLastValueDropsTheEntry) {
  SBaseSaveInfo info;
  info.SetFlag0(L"e", nullptr, 1);
  info.SetState(L"e", nullptr, 3);
  info.ClearFlag0(L"e", nullptr);
  // The state still holds the entry after the flag is gone; only the second clear leaves its mask
  // empty.
  EXPECT_TRUE(info.HasEntry(L"e", nullptr));
  info.ClearState(L"e", nullptr);
  EXPECT_FALSE(info.HasEntry(L"e", nullptr));
  // An entry loaded with an empty mask goes on its first clear, of any value.
  SSaveInfoEntry empty;
  empty.mName = L"z";
  info.PutEntry(empty);
  // No Float was ever set here. The clear still finds the entry, sees that no value remains and
  // removes it.
  info.ClearFloat(L"z", nullptr);
  EXPECT_TRUE(info.mEntries.empty());
}

TEST(SavedEntry, LookupByNameOrAlternativeInListOrder) {
  SBaseSaveInfo info;
  info.SetInt(L"B", nullptr, 1);
  info.SetInt(L"A", nullptr, 2);
  int value = 0;
  // Both names match an entry. "B" was added first, so its 1 is returned although "A" is the first
  // argument.
  EXPECT_TRUE(info.GetInt(L"A", L"B", value));
  EXPECT_EQ(value, 1);  // list order decides
  // With an empty first name the alternative names the new entry.
  EXPECT_TRUE(info.SetFlag0(L"", L"click_mesh", 1));
  EXPECT_EQ(info.mEntries.back().mName, L"click_mesh");
  int flag = 0;
  EXPECT_TRUE(info.GetFlag0(L"model", L"click_mesh", flag));
  // Without a usable name in either argument nothing can be stored, whether the name is null or
  // empty.
  EXPECT_FALSE(info.SetFlag0(L"", nullptr, 1));
  EXPECT_FALSE(info.SetFlag0(nullptr, L"", 1));
  EXPECT_FALSE(info.GetFlag0(L"b", nullptr, flag));  // case counts
  SSaveInfoEntry put;
  put.mName = L"new";
  // PutEntry returns false when it appends and true when it replaces an entry of the same name.
  EXPECT_FALSE(info.PutEntry(put));
  put.mInt = 4;
  EXPECT_TRUE(info.PutEntry(put));
  SSaveInfoEntry got;
  got.mName = L"new";
  // GetEntry uses the name already in the argument as its key and fills in the rest, so mName must
  // be set before the call.
  EXPECT_TRUE(info.GetEntry(got));
  EXPECT_EQ(got.mInt, 4);
}

TEST(SavedEntry, BlockLoadBoundsAndShortReads) {
  SBaseSaveInfo info;
  for (int i = 0; i < 5; ++i) info.SetInt(std::to_wstring(i).c_str(), nullptr, i);
  info.SetInt(std::wstring(60, L'n').c_str(), nullptr, 9);
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  ASSERT_TRUE(info.Save(out));
  SBaseSaveInfo back;
  CByteReader whole(bytes.data(), bytes.size());
  ASSERT_TRUE(back.Load(whole));
  // The 60-letter name was cut to the 50 units of its field.
  EXPECT_EQ(back.mEntries.back().mName, std::wstring(50, L'n'));
  // Ends inside the third record: the count no longer fits, nothing is reserved.
  CByteReader cut(bytes.data(), 4 + 2 * 128 + 50);
  // The count says 6 records, which need 4 + 6 x 128 = 772 bytes, but only 310 are offered.
  EXPECT_FALSE(back.Load(cut));
  // The six entries of the earlier load are gone too: a failed load leaves an empty list, not the
  // old one.
  EXPECT_TRUE(back.mEntries.empty());
}

TEST(SceneSavedState, ChildQueriesMakeTheChildAndChildrenAreWrittenByName) {
  SBackSaveInfo scene;
  int flag = 0;
  // The answer is false, yet asking has already made the child.
  EXPECT_FALSE(scene.GetFlag0ForChild(L"Zone_B", L"e", nullptr, flag));
  EXPECT_EQ(scene.mChildren.count(L"Zone_B"), 1u);
  // Zone_A is made after Zone_B but must come first in the bytes below.
  scene.SetFlag0ForChild(L"Zone_A", L"e", nullptr, 1);
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  ASSERT_TRUE(scene.Save(out));
  // own block (4), count (4), Zone_A (60 + 4 + 128), Zone_B (60 + 4)
  ASSERT_EQ(bytes.size(), 4u + 4u + 192u + 64u);
  // The first child starts at byte 8. Names are UTF-16, so the sixth letter, the one that differs,
  // lies 10 bytes further on.
  EXPECT_EQ(bytes[8], 'Z');
  EXPECT_EQ(bytes[8 + 10], 'A');
  EXPECT_EQ(bytes[8 + 192 + 10], 'B');
  // Zone_B was only asked about, and is still written with an entry count of 0.
  EXPECT_EQ(U32At(bytes, 8 + 192 + 60), 0u);
  SBackSaveInfo back;
  CByteReader in(bytes.data(), bytes.size());
  ASSERT_TRUE(back.Load(in));
  EXPECT_EQ(back, scene);
}

TEST(CurrentProfileSceneState, FindMembersCreateNothingCreateMembersMakeRecords) {
  SUserInfo user;
  // Arbitrary start values, checked again below to show that failed getters do not write to their
  // output.
  int out = 77;
  unsigned state = 5;
  EXPECT_FALSE(user.HasSceneEntry(L"Back_1", L"e", nullptr));
  EXPECT_FALSE(user.GetSceneFlag0(L"Back_1", L"e", nullptr, out));
  EXPECT_FALSE(user.GetSceneState(L"Back_1", L"e", nullptr, state));
  user.ClearSceneInt(L"Back_1", L"e", nullptr);
  EXPECT_FALSE(user.GetSceneFlag0InParent(L"Back_1", L"Zone", L"e", nullptr, out));
  EXPECT_EQ(out, 77);
  EXPECT_EQ(state, 5u);
  EXPECT_TRUE(user.mSceneSaveInfo.empty());

  // Unlike the clear above, this call creates the scene record even though there is nothing to
  // remove.
  EXPECT_FALSE(user.RemoveSceneEntry(L"Back_1", L"e", nullptr));
  EXPECT_TRUE(user.FindScene(L"Back_1"));  // left behind, empty, and saved

  // A getter twin on a parent with a record leaves an empty child record.
  EXPECT_FALSE(user.GetSceneFlag0InParent(L"Back_1", L"Zone", L"e", nullptr, out));
  EXPECT_TRUE(user.FindSceneInParent(L"Back_1", L"Zone"));

  EXPECT_TRUE(user.SetSceneFlag0(L"Back_5", L"Door", L"Door_click", 1));
  // The names are swapped on purpose: either of them may match the stored one.
  EXPECT_TRUE(user.GetSceneFlag0(L"Back_5", L"Door_click", L"Door", out));
  EXPECT_EQ(out, 1);
  EXPECT_FALSE(user.FindScene(L"back_5"));  // case counts

  // Creates the child "Zone" on the way, as the setters make the records they need.
  EXPECT_TRUE(user.SetScenePositionInParent(L"Back_5", L"Zone", L"Box", nullptr, {1, 2, 3}));
  qvrmath::Vec3<float> position;
  EXPECT_TRUE(user.GetScenePositionInParent(L"Back_5", L"Zone", L"Box", nullptr, position));
  EXPECT_EQ(position, qvrmath::Vec3<float>(1, 2, 3));
  user.RemoveSceneInParent(L"Back_5", L"Zone");
  EXPECT_FALSE(user.FindSceneInParent(L"Back_5", L"Zone"));
  user.RemoveScene(L"Back_5");
  EXPECT_FALSE(user.FindScene(L"Back_5"));
}

// A scene keeps its record across a change of player, a Clear and a copy over the
// profile: it always reaches the record of the profile as it is now.
TEST(CurrentProfileSceneState, SceneRecordSurvivesAPlayerChange) {
  SUserInfo current;
  current.mName = L"Ann";
  // The reference is used across the changes below and looks its record up through Record() at
  // each use.
  CSceneSaveRef level = current.GetOrCreateScene(L"Back_5");
  CSceneSaveRef region = current.GetOrCreateSceneInParent(L"Back_5", L"Zone");
  level.Record().SetFlag0(L"Door", nullptr, 1);
  region.Record().SetInt(L"Box", nullptr, 4);

  SUserInfo other;
  other.mName = L"Bob";
  for (int i = 0; i < 50; ++i) other.SetSceneInt(L"Back_" + std::to_wstring(i), L"x", nullptr, i);
  // Assignment replaces the contents of the scene map, so a plain pointer to Ann's record could
  // not be relied on after this line.
  current = other;  // the player changes while the scene is loaded
  int value = 0;
  // Ann's "Door" is not in Bob's record. As a record's getter succeeds for any existing entry,
  // false means that there is no such entry at all.
  EXPECT_FALSE(level.Record().GetInt(L"Door", nullptr, value));
  level.Record().SetFlag1(L"Door", nullptr, 1);
  // Bob has no "Zone" under Back_5, so this use of the reference makes it in his profile.
  region.Record().SetInt(L"Box", nullptr, 8);
  EXPECT_TRUE(current.GetSceneIntInParent(L"Back_5", L"Zone", L"Box", nullptr, value));
  EXPECT_EQ(value, 8);
  EXPECT_TRUE(current.GetSceneInt(L"Back_5", L"x", nullptr, value));
  // Bob's own value for Back_5 is still there: the reference added to his record and did not
  // replace it.
  EXPECT_EQ(value, 5);

  current.Clear();
  // Clear has emptied the scene map, so the record is created anew here.
  level.Record().SetFlag0(L"Door", nullptr, 1);
  EXPECT_TRUE(current.HasSceneEntry(L"Back_5", L"Door", nullptr));
  // Compares addresses, since an equal copy would lose later writes.
  EXPECT_EQ(&level.Scene(), &current.mSceneSaveInfo[L"Back_5"]);
}
