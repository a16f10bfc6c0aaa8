// The profile file: golden bytes, byte-identical round trips, rejection of damaged
// files and the fixed text fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixtures.h"
#include "Profiles/BinaryIO.h"
#include "Profiles/UserInfo.h"

using namespace profiles_test;

namespace {

// Turns profiles into bytes and back to pin the file layout. A stored file fixes the exact bytes
// of a new profile; the populated fixtures are then written, read and compared both as records and
// as bytes. Other tests patch counts, keys, the version or the length at known offsets and state
// whether the reader must refuse the file or read it in a defined way. The offsets rest on fixed
// field sizes, so a change of layout or of the fixtures moves those that follow it. The last tests
// cover the record's own clear and list functions and a writer that runs out of room.
std::vector<uint8_t> Golden() {
  return ReadFile(std::string(BRACKENMOOR_TEST_DATA) + "/profiles/new_profile_A.dat");
}

// Reads into a fresh profile and returns the reader's verdict. The result is copied to out even
// after a failure, so a caller must look at the return value first.
bool Reads(const std::vector<uint8_t>& bytes, SUserInfo* out = nullptr) {
  SUserInfo user;
  bool ok = user.ReadFromFile(bytes.data(), bytes.size());
  if (out) *out = user;
  return ok;
}

}  // namespace

// 4 version + 520 name + 2 x 100 step/episode + 9 x 4 settings + 60 after-hog = 820;
// empty progress: 2 x 100 names + 4 words + 3 counts + 2 action-table counts = 236;
// then 3 counts, 2 words, 2 words, 2 x 100 texts, 18 words, 2 counts = 308.
TEST(ProfileFile, NewProfileWithOneLetterNameIsTheGoldenFile) {
  SUserInfo user;
  user.mName = L"A";
  const std::vector<uint8_t> bytes = Bytes(user);
  // The three sums above: 820 + 236 + 308.
  ASSERT_EQ(bytes.size(), 1364u);
  const std::vector<uint8_t> golden = Golden();
  // Checked before the comparison, so that a golden file of another length shows up as such and
  // not as a long dump of differing bytes.
  ASSERT_EQ(golden.size(), 1364u);
  EXPECT_EQ(bytes, golden);

  // A few fields at their offsets, as the layout gives them.
  EXPECT_EQ(ReadI32At(bytes, 0), 2);
  // UTF-16 with the low byte first: 'A' is 0x41, then 0.
  EXPECT_EQ(bytes[4], 'A');
  EXPECT_EQ(bytes[5], 0);
  EXPECT_EQ(ReadI32At(bytes, 724), 1);            // tutorial tips
  EXPECT_EQ(ReadI32At(bytes, 732), 0x3F800000);   // sound volume 1.0
  EXPECT_EQ(ReadI32At(bytes, 1308), 1);           // map show-actions
  EXPECT_EQ(ReadI32At(bytes, 1312), 1);           // map extra switch
  EXPECT_EQ(ReadI32At(bytes, 1344), -1);          // music track
  // The bit pattern of the float -1.0. The constant is above the int32 range and therefore
  // unsigned, hence the cast.
  EXPECT_EQ(ReadI32At(bytes, 1352), static_cast<int32_t>(0xBF800000u));  // restart timer

  SUserInfo back;
  ASSERT_TRUE(Reads(golden, &back));
  // The file must also restore the defaults, as apart from its name the expected profile was never
  // touched.
  EXPECT_EQ(back, user);
}

TEST(ProfileFile, EmptyNameWritesNothingAndReadsAsDamaged) {
  SUserInfo user;
  // Filled beforehand to show that the writer empties the buffer even when it has nothing to
  // write.
  std::vector<uint8_t> bytes{1, 2, 3};
  // Success with no bytes: a caller cannot take true to mean that there is something to store.
  EXPECT_TRUE(user.WriteToFile(bytes));
  EXPECT_TRUE(bytes.empty());

  std::vector<uint8_t> golden = Golden();
  // The high byte of the letter is 0 already, so clearing the low one makes the first unit a
  // terminator.
  golden[4] = 0;  // the name field now holds nothing
  EXPECT_FALSE(Reads(golden));
}

TEST(ProfileFile, FullyPopulatedProfileRoundTripsByteIdentical) {
  for (const SUserInfo& user : {OneOfEach(), FullyPopulated()}) {
    const std::vector<uint8_t> bytes = Bytes(user);
    SUserInfo back;
    ASSERT_TRUE(Reads(bytes, &back));
    EXPECT_EQ(back, user);
    // Comparing the bytes as well catches anything the record's equality might pass over.
    EXPECT_EQ(Bytes(back), bytes);
    // Reading replaces everything: a second read into a used profile gives the same.
    ASSERT_TRUE(back.ReadFromFile(bytes.data(), bytes.size()));
    EXPECT_EQ(back, user);
  }
}

TEST(ProfileFile, ActionsComeBackWithNameAndRefOnly) {
  SUserInfo user = OneOfEach();
  SActionInfo& a = user.mGameProgress.mActionTable.mActions[L"a_start"];
  // Ret and the added command are set to something other than a fresh action has, so their return
  // to 1 and to an empty list below proves that the file does not carry them.
  a.Ret = 0;
  a.commands.emplace_back();
  SUserInfo back;
  ASSERT_TRUE(Reads(Bytes(user), &back));
  const SActionInfo& b = back.mGameProgress.mActionTable.mActions.at(L"a_start");
  EXPECT_EQ(b.Name, L"a_start");
  EXPECT_EQ(b.Ref, 2);
  EXPECT_EQ(b.Ret, 1);
  EXPECT_TRUE(b.commands.empty());
  EXPECT_TRUE(b.ifs.empty());
}

// Offsets of every count in the file of OneOfEach (one element at every level).
struct SCountAt {
  const char* what;
  size_t offset;
};
// Each offset follows from the records before it. The scene states start at 2940; 4 bytes of count
// and a 60-byte name lead to the own entries at 3004, 4 + 128 more to the child scenes at 3136, 4
// + 60 to the child entries at 3200, and 4 + 128 to the inventory at 3332.
const SCountAt kOneOfEachCounts[] = {
    {"scene tasks", 1036},       {"region End counters", 1148},
    {"region Beg counters", 1256}, {"simple categories", 1364},
    {"simple records", 1468},    {"complex categories", 1676},
    {"complex records", 1780},   {"pieces", 1892},
    {"episode actions", 2108},   {"action scenes", 2316},
    {"scene actions", 2420},     {"action regions", 2628},
    {"region actions", 2732},    {"scene states", 2940},
    {"own entries", 3004},       {"child scenes", 3136},
    {"child entries", 3200},     {"inventory", 3332},
    {"named values", 3420},      {"diary pages", 3492},
    {"map locations", 3560},     {"finished mini-games", 3896},
    {"seen cut-scenes", 3960},
};

TEST(ProfileFile, RejectsHugeCountsAtEveryCountedLevel) {
  const std::vector<uint8_t> bytes = Bytes(OneOfEach());
  ASSERT_EQ(bytes.size(), 4024u);
  for (const SCountAt& c : kOneOfEachCounts) {
    SCOPED_TRACE(c.what);
    // Confirms that the offset really points at a count; otherwise the patch would damage some
    // other field and the refusal would prove nothing.
    ASSERT_EQ(ReadI32At(bytes, c.offset), 1);
    // The middle value is chosen by its product: 0x40000000 records of 128 bytes come to 0 in 32
    // bits, so a size check in that width would let it through. A million does not overflow there
    // but is still far more than 4024 bytes can hold.
    for (int32_t huge : {0x7fffffff, 0x40000000, 1000000}) {
      std::vector<uint8_t> patched = bytes;
      WriteI32At(patched, c.offset, huge);
      EXPECT_FALSE(Reads(patched)) << huge;
    }
  }
}

TEST(ProfileFile, NegativeAndZeroCountsReadAsEmpty) {
  const std::vector<uint8_t> golden = Golden();
  SUserInfo expected;
  expected.mName = L"A";
  // The twelve list counts of a profile with nothing in its lists: five in the progress part, five
  // from 1056 on, two at the end. 1072 and 1080 are not 4 apart from their neighbours because a
  // single word stands before each.
  for (size_t offset : {1036u, 1040u, 1044u, 1048u, 1052u, 1056u, 1060u, 1064u, 1072u, 1080u,
                        1356u, 1360u}) {
    // The last one is the lowest int32, which has no positive counterpart.
    for (int32_t count : {0, -5, static_cast<int32_t>(0x80000000u)}) {
      std::vector<uint8_t> patched = golden;
      WriteI32At(patched, offset, count);
      SUserInfo back;
      // No element bytes follow any of these counts, so reading them as empty keeps the rest of
      // the file in step.
      EXPECT_TRUE(Reads(patched, &back)) << offset << " " << count;
      EXPECT_EQ(back, expected) << offset;
    }
  }
}

TEST(ProfileFile, RejectsWrongVersionsAndEveryTruncation) {
  std::vector<uint8_t> bytes = Bytes(OneOfEach());
  for (int32_t version : {1, 3, 0, -2}) {
    std::vector<uint8_t> patched = bytes;
    WriteI32At(patched, 0, version);
    EXPECT_FALSE(Reads(patched)) << version;
  }
  // Every cut, at part boundaries and inside every record, fails the file.
  for (size_t size = 0; size < bytes.size(); ++size) {
    // The end is excluded, so the longest cut lacks just the last byte.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    // An assertion that stops the test, since one wrong rule could otherwise report thousands of
    // sizes.
    ASSERT_FALSE(Reads(cut)) << "truncated to " << size;
  }
  // Bytes after the last list are not read.
  bytes.push_back(0xAB);
  EXPECT_TRUE(Reads(bytes));
}

TEST(ProfileFile, PieceCountLimit) {
  // The last accepted number of pieces and the first refused one.
  for (int pieces : {50000, 50001}) {
    SUserInfo user;
    user.mName = L"P";
    SSadanieComplex c;
    c.mName = L"Big";
    c.mKuski.resize(static_cast<size_t>(pieces));
    user.mGameProgress.mComplex[L"hog"].push_back(c);
    EXPECT_EQ(Reads(Bytes(user)), pieces == 50000) << pieces;
  }
}

TEST(ProfileFile, RepeatedKeysKeepTheFirstRecord) {
  SUserInfo user;
  user.mName = L"D";
  // A map cannot hold the same key twice, so the duplicates are made in the bytes: each pair
  // differs in its last letter, which is patched after writing.
  user.mSceneSaveInfo[L"DupA"].mOwn.SetInt(L"x", nullptr, 1);
  user.mSceneSaveInfo[L"DupB"].mOwn.SetInt(L"x", nullptr, 2);
  user.mSceneSaveInfo[L"Hub"].SetIntForChild(L"KidA", L"y", nullptr, 3);
  user.mSceneSaveInfo[L"Hub"].SetIntForChild(L"KidB", L"y", nullptr, 4);
  user.mGameProgress.mSimple[L"CatA"].push_back(SSadanieSimple{L"s", 5, {}});
  user.mGameProgress.mSimple[L"CatB"].push_back(SSadanieSimple{L"s", 6, {}});
  user.mGameProgress.mActionTable.mActions[L"ActA"].Ref = 7;
  user.mGameProgress.mActionTable.mActions[L"ActB"].Ref = 8;
  user.mNamedValues[L"ValA"] = 9;
  user.mNamedValues[L"ValB"] = 10;
  std::vector<uint8_t> bytes = Bytes(user);
  for (const wchar_t* second : {L"DupB", L"KidB", L"CatB", L"ActB", L"ValB"}) {
    size_t at = FindText(bytes, second);
    // Without this check npos + 6 would index outside the buffer.
    ASSERT_NE(at, std::string::npos) << second;
    // The fourth letter starts 3 x 2 = 6 bytes into the name. Its high byte is 0 for both letters
    // and can stay.
    bytes[at + 6] = 'A';  // "xxxB" -> "xxxA"
  }
  SUserInfo back;
  ASSERT_TRUE(Reads(bytes, &back));
  int value = 0;
  // DupA and Hub remain. The second DupA was read past and dropped, not merged, which the value 1
  // below shows.
  EXPECT_EQ(back.mSceneSaveInfo.size(), 2u);
  EXPECT_TRUE(back.mSceneSaveInfo[L"DupA"].GetInt(L"x", nullptr, value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(back.mSceneSaveInfo[L"Hub"].mChildren.size(), 1u);
  EXPECT_TRUE(back.mSceneSaveInfo[L"Hub"].GetIntForChild(L"KidA", L"y", nullptr, value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(back.mGameProgress.mSimple.size(), 1u);
  // Both categories hold a record "s"; 5 is the one from the category written first.
  EXPECT_EQ(back.mGameProgress.GetValue(L"CatA", L"s"), 5);
  EXPECT_EQ(back.mGameProgress.mActionTable.mActions.size(), 1u);
  EXPECT_EQ(back.mGameProgress.mActionTable.mActions[L"ActA"].Ref, 7);
  EXPECT_EQ(back.mNamedValues.size(), 1u);
  EXPECT_EQ(back.mNamedValues[L"ValA"], 9);
}

// Texts one short of, equal to and longer than their field; a cut never splits a pair.
TEST(ProfileFile, TextFieldsAreCutAtTheirSize) {
  // The accessor returns a pointer so that the same entry can set the text before writing and look
  // at it after reading. Sizes are in UTF-16 units.
  struct SField {
    const char* what;
    size_t units;
    std::wstring* (*field)(SUserInfo&);
  };
  const SField fields[] = {
      {"name", 260, [](SUserInfo& u) { return &u.mName; }},
      {"step", 50, [](SUserInfo& u) { return &u.mStepName; }},
      {"episode", 50, [](SUserInfo& u) { return &u.mEpisodName; }},
      {"after-hog", 30, [](SUserInfo& u) { return &u.mAfterHogPredmet; }},
      {"location", 50, [](SUserInfo& u) { return &u.mMapCurrentLocation; }},
      {"cut-scene", 50, [](SUserInfo& u) { return &u.mCurrentRolik; }},
      {"inventory", 40, [](SUserInfo& u) { return &u.mCounters[0].mName; }},
      {"diary", 30, [](SUserInfo& u) { return &u.mDnevnikPages[0]; }},
      {"map", 30, [](SUserInfo& u) { return &u.mMapLevels[0]; }},
      {"mini-game", 30, [](SUserInfo& u) { return &u.mFinishedMiniGames[0]; }},
      {"seen", 30, [](SUserInfo& u) { return &u.mSeenRoliki[0]; }},
      {"progress episode", 50, [](SUserInfo& u) { return &u.mGameProgress.mEpisodeName; }},
      {"simple text", 50, [](SUserInfo& u) { return &u.mGameProgress.mSimple[L"find"][0].mText; }},
  };
  for (const SField& f : fields) {
    // For a field of 50 these are 49, 50, 51 and 90. A text of exactly 50 must come back whole, so
    // no unit is set aside for a terminator.
    for (size_t length : {f.units - 1, f.units, f.units + 1, f.units + 40}) {
      SCOPED_TRACE(std::string(f.what) + " " + std::to_string(length));
      // Built anew for each length, and with one element in every list, as several accessors take
      // element 0.
      SUserInfo user = OneOfEach();
      *f.field(user) = std::wstring(length, L'q');
      SUserInfo back;
      ASSERT_TRUE(Reads(Bytes(user), &back));
      EXPECT_EQ(*f.field(back), std::wstring(std::min(length, f.units), L'q'));
    }
    // A pair that would straddle the end of the field is dropped whole.
    SUserInfo user = OneOfEach();
    *f.field(user) = std::wstring(f.units - 1, L'q') + L"\U0001F600";
    SUserInfo back;
    ASSERT_TRUE(Reads(Bytes(user), &back));
    // In a field of 30 the 29 letters leave one unit, but the pair needs two. Half a pair would
    // not be a character, so 29 letters come back.
    EXPECT_EQ(*f.field(back), std::wstring(f.units - 1, L'q')) << f.what;
    // A pair that fits is kept.
    *f.field(user) = std::wstring(f.units - 2, L'q') + L"\U0001F600";
    ASSERT_TRUE(Reads(Bytes(user), &back));
    // Here 28 letters and the pair fill the 30 units exactly.
    EXPECT_EQ(*f.field(back), *f.field(user)) << f.what;
  }
}

TEST(ProfileFile, MapKeysLongerThanTheirFieldBecomeTheCutKey) {
  SUserInfo user;
  user.mName = L"K";
  user.mSceneSaveInfo[std::wstring(35, L'r')].mOwn.SetFlag0(L"e", nullptr, 1);
  user.mSceneSaveInfo[L"B"].SetFlag0ForChild(std::wstring(35, L'c'), L"e", nullptr, 1);
  SUserInfo back;
  ASSERT_TRUE(Reads(Bytes(user), &back));
  // Keys of scenes and of child scenes have 30 units, so the record is found under the first 30
  // letters and no longer under the 35 it was saved with.
  EXPECT_TRUE(back.FindScene(std::wstring(30, L'r')));
  EXPECT_TRUE(back.FindSceneInParent(L"B", std::wstring(30, L'c')));
}

TEST(ProfileRecord, ClearKeepsWhatOutlivesTheStory) {
  SUserInfo user = FullyPopulated();
  // Copied before the clear, as most checks below compare with the old values.
  const SUserInfo before = user;
  user.Clear();
  EXPECT_EQ(user.mName, before.mName);
  EXPECT_EQ(user.mSoundVolume, before.mSoundVolume);
  EXPECT_EQ(user.mScreenWidth, before.mScreenWidth);
  EXPECT_EQ(user.mDifficulty, before.mDifficulty);
  EXPECT_EQ(user.mGhostCountMax, before.mGhostCountMax);
  EXPECT_EQ(user.mMapShowActions, before.mMapShowActions);
  EXPECT_EQ(user.mReservedWords, before.mReservedWords);
  EXPECT_EQ(user.mFinishedMiniGames, before.mFinishedMiniGames);
  EXPECT_EQ(user.mSeenRoliki, before.mSeenRoliki);
  // The progress is not replaced as a whole: its episode name stays while its categories go.
  EXPECT_EQ(user.mGameProgress.mEpisodeName, before.mGameProgress.mEpisodeName);
  EXPECT_TRUE(user.mSceneSaveInfo.empty());
  EXPECT_TRUE(user.mCounters.empty());
  EXPECT_TRUE(user.mGameProgress.mSimple.empty());
  EXPECT_TRUE(user.mStepName.empty());
  EXPECT_EQ(user.mGhostCount, 0);
  // These three go back to the values of a new profile, not to zero.
  EXPECT_EQ(user.mMusicTrack, -1);
  EXPECT_EQ(user.mMusicLevel, 1.0f);
  EXPECT_EQ(user.mMusicRestartTimer, -1.0f);
}

TEST(ProfileRecord, CountersAndListsCompareExactly) {
  SUserInfo user;
  user.SetCounter(L"Key", 1);
  user.SetCounter(L"Lamp", 2);
  user.SetCounter(L"Key", 5);
  ASSERT_EQ(user.mCounters.size(), 2u);
  EXPECT_EQ(user.mCounters[0].mValue, 5);  // keeps its place
  EXPECT_FALSE(user.HasCounter(L"key"));
  // Added directly, because SetCounter would have replaced the value of the existing "Key".
  user.mCounters.push_back(SUserCounter{L"Key", 9});
  EXPECT_TRUE(user.RemoveCounter(L"Key"));  // both go
  ASSERT_EQ(user.mCounters.size(), 1u);
  // False now that nothing is left to remove.
  EXPECT_FALSE(user.RemoveCounter(L"Key"));
  user.mFinishedMiniGames = {L"B10_MG"};
  user.mSeenRoliki = {L"Intro"};
  EXPECT_TRUE(user.HasFinishedMiniGame(L"B10_MG"));
  EXPECT_FALSE(user.HasFinishedMiniGame(L"b10_mg"));
  EXPECT_FALSE(user.HasSeenRolik(L"INTRO"));
}

TEST(ProfileFile, WriteStopsAtTheFirstFailingWrite) {
  const SUserInfo user = FullyPopulated();
  const std::vector<uint8_t> whole = Bytes(user);
  // Nothing at all, inside the version word, at the end of the first fixed part, somewhere in the
  // lists, and one byte short of a complete file.
  for (size_t limit : {size_t(0), size_t(3), size_t(820), size_t(2000), whole.size() - 1}) {
    std::vector<uint8_t> bytes;
    CByteWriter out(bytes, limit);
    EXPECT_FALSE(user.WriteToFile(out)) << limit;
    // The writer may leave a partial result behind but must not go past its limit.
    EXPECT_LE(bytes.size(), limit);
  }
}
