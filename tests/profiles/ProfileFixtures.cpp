/*
 * Builds sample profiles for the profile tests and supplies the byte and file helpers they share.
 * One builder fills each kind of record with a few distinct values; the other starts from that
 * result and adds volume and edge cases. Bytes turns a profile into its file image, in which the
 * offset helpers can find a text and read or overwrite a number. CScratchFolder gives a test its
 * own folder, which is removed with everything in it when the object goes out of scope.
 */
#include "ProfileFixtures.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Text/WideText.h"

namespace profiles_test {

namespace {

// The reserved word gets a value that depends on the piece number, so a loss or mix-up between
// pieces would show in a comparison.
SSadanieKusok Piece(int num, int active, const std::wstring& text) {
  SSadanieKusok k;
  k.mNum = num;
  k.mActive = active;
  k.mReserved = num * 7;
  k.SetText(text);
  return k;
}

SActionInfo Action(const std::wstring& name, int ref) {
  SActionInfo a;
  a.Name = name;
  a.Ref = ref;
  return a;
}

}  // namespace

// Neighbouring fields mostly get different values, such as 0.25, 0.5 and 0.75 for the volumes, so
// two swapped fields would be noticed.
SUserInfo OneOfEach() {
  SUserInfo u;
  u.mName = L"Ann";
  u.mStepName = L"Step_3";
  u.mEpisodName = L"Episode_2";
  u.mSoundVolume = 0.25f;
  u.mEffectVolume = 0.5f;
  u.mMusicVolume = 0.75f;
  u.mTutorialTipsOn = 0;
  u.mSystemCursor = 1;
  u.mScreenWidth = 1280;
  u.mScreenHeight = 720;
  u.mWide = 1;
  u.mFullScreen = 1;
  u.mAfterHogPredmet = L"Key";

  SGameProgress& p = u.mGameProgress;
  p.mEpisodeName = L"Episode_2";
  p.mBackName = L"Back_5";
  p.mBackHog = 1;
  p.mReserved1 = 11;
  p.mReserved2 = 12;
  p.mEnd = 4;
  SBackTasks tasks;
  tasks.mTasksLeft = 3;
  tasks.mTasksLeft2 = 1;
  tasks.mChildTasksLeft[L"Region_1"] = 2;
  tasks.mChildTasksLeft2[L"Region_1"] = 1;
  p.mBackTasks[L"Back_5"] = tasks;
  p.mSimple[L"find"].push_back(SSadanieSimple{L"Flag_A", 1, L"tip_flag_a"});
  SSadanieComplex c;
  c.mName = L"Vase";
  c.mValue = 1;
  c.mValue2 = 1;
  c.mKuski.push_back(Piece(1, 1, L"tip_piece_1"));
  c.mText = L"tip_vase";
  p.mComplex[L"hog"].push_back(c);
  p.mActionTable.mActions[L"a_start"] = Action(L"a_start", 2);
  p.mActionTable.mBacks[L"Back_5"].mActions[L"a_back_beg"] = Action(L"a_back_beg", 1);
  p.mActionTable.mBacks[L"Back_5"].mRegions[L"Region_1"][L"a_open"] = Action(L"a_open", 3);

  SBackSaveInfo& scene = u.mSceneSaveInfo[L"Back_5"];
  scene.mOwn.SetFlag0(L"Door", nullptr, 1);
  scene.SetIntForChild(L"Region_1", L"Box", nullptr, 42);

  u.mCounters.push_back(SUserCounter{L"Lamp", 5});
  u.mNamedValues[L"score"] = 77;
  u.mRolikEndedInBack17 = 1;
  u.mDnevnikPages.push_back(L"Page_1");
  u.mDnevnikCurrentPage = 1;
  u.mMapLevels.push_back(L"Village");
  u.mMapCurrentLocation = L"Village";
  u.mCurrentRolik = L"Intro";
  u.mDifficulty = 2;
  u.mGhostCount = 3;
  u.mGhostCountMax = 9;
  u.mReserved = 0;
  u.mMapOpened = 1;
  u.mMapAvailable = 1;
  u.mMapShowActions = 0;
  u.mMapExtraSwitch = 0;
  u.mHintTimer = 12.5f;
  u.mHogHintTimer = 3.25f;
  u.mSkipTimer = 60.0f;
  // Two of the words have the top bit set, which would reveal a wrong signed conversion.
  u.mReservedWords = {0xDEADBEEFu, 1u, 0x80000000u, 7u};
  u.mMusicTrack = 2;
  u.mMusicLevel = 0.5f;
  u.mMusicRestartTimer = 150.0f;
  u.mFinishedMiniGames.push_back(L"B10_MG");
  u.mSeenRoliki.push_back(L"Intro");
  return u;
}

// Adds to OneOfEach rather than starting afresh, so the records made there are present as well.
SUserInfo FullyPopulated() {
  SUserInfo u = OneOfEach();
  // One letter is outside ASCII, and the emoji is outside the 16-bit range and takes two UTF-16
  // units.
  u.mName = L"Zo\u00eb \U0001F600 Brackenmoor";
  u.mStepName = std::wstring(50, L's');  // exactly the field: no terminating unit
  for (int s = 0; s < 3; ++s) {
    const std::wstring back = L"Back_" + std::to_wstring(10 + s);
    SBackSaveInfo& scene = u.mSceneSaveInfo[back];
    for (int e = 0; e < 4; ++e) {
      const std::wstring name = L"Obj_" + std::to_wstring(e);
      // The lowest bit of e alternates the flag 0, 1, 0, 1, so entries with both values are
      // stored.
      scene.mOwn.SetFlag0(name.c_str(), nullptr, e & 1);
      scene.mOwn.SetState(name.c_str(), nullptr, e + 9);
      scene.mOwn.SetPosition(name.c_str(), nullptr, qvrmath::Vec3<float>(1.5f * e, -2.0f, 3.0f));
      scene.mOwn.SetFloat(name.c_str(), nullptr, 0.125f * e);
      scene.mOwn.SetFlag5(name.c_str(), nullptr, 1);
    }
    scene.SetFlag2ForChild(L"Region_" + std::to_wstring(s), L"Lid", L"Lid_click", 1);
    scene.SetStateForChild(L"Region_Z", L"Gear", nullptr, 15);
  }
  SSaveInfoEntry odd;
  odd.mName = L"Raw";
  odd.mHas = 0xFFFFFFFFu;  // meaningless bits and words kept as they are
  odd.mBits = 0x0ABCDEF0u;
  odd.mInt = -5;
  // Back_10 already exists from the loop above, so the raw entry joins ordinary ones in the same
  // scene.
  u.mSceneSaveInfo[L"Back_10"].mOwn.PutEntry(odd);

  SGameProgress& p = u.mGameProgress;
  for (int i = 0; i < 5; ++i) {
    p.mSimple[L"find"].push_back(SSadanieSimple{L"Flag_" + std::to_wstring(i), i % 2 ? 1 : 3, {}});
    p.mSimple[L"sfind"].push_back(SSadanieSimple{L"Thing_" + std::to_wstring(i), 1, L"t"});
  }
  SSadanieComplex c;
  c.mName = L"Clock";
  c.mValue = 3;
  for (int k = 1; k <= 6; ++k) c.mKuski.push_back(Piece(k, k % 2, L"piece_" + std::to_wstring(k)));
  // Index 2 is piece 3, whose text "piece_3" has 7 units, so unit 40 lies well past its
  // terminator.
  c.mKuski[2].mText[40] = u'x';  // bytes after the terminator survive
  p.mComplex[L"hog"].push_back(c);
  p.mComplex[L"hog2"].push_back(c);
  // Counters can fall below zero, so a negative one has to survive saving too.
  p.mBackTasks[L"Back_11"].mTasksLeft = -2;
  p.mBackTasks[L"Back_11"].mChildTasksLeft[L"Region_B"] = 0;
  for (int i = 0; i < 4; ++i) {
    p.mActionTable.mActions[L"gpanel_mc_" + std::to_wstring(i) + L"_Key"] =
        Action(L"gpanel_mc_" + std::to_wstring(i) + L"_Key", i + 1);
    p.mActionTable.mBacks[L"Back_11"].mRegions[L"Region_" + std::to_wstring(i)][L"a_x"] =
        Action(L"a_x", 5);
  }
  for (int i = 0; i < 4; ++i) {
    u.mCounters.push_back(SUserCounter{L"Item_" + std::to_wstring(i), -i});
    u.mNamedValues[L"value_" + std::to_wstring(i)] = i * 1000;
    u.mDnevnikPages.push_back(std::wstring(30, static_cast<wchar_t>(L'a' + i)));
    u.mMapLevels.push_back(L"Place_" + std::to_wstring(i));
    u.mFinishedMiniGames.push_back(L"B1" + std::to_wstring(i) + L"_MG");
    u.mSeenRoliki.push_back(L"Rolik_" + std::to_wstring(i));
  }
  return u;
}

// A failed write is reported as a test failure, but the bytes are still returned and the test goes
// on.
std::vector<uint8_t> Bytes(const SUserInfo& user) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(user.WriteToFile(bytes));
  return bytes;
}

// The number is stored lowest byte first, so the loop starts at the highest: bytes 01 02 00 00
// give 0x0201 = 513. at() throws if the offset runs past the end.
int32_t ReadI32At(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes.at(offset + static_cast<size_t>(i));
  return static_cast<int32_t>(v);
}

// The value is made unsigned before shifting so that negative numbers split cleanly: -2 is written
// as FE FF FF FF.
void WriteI32At(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes.at(offset + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
}

// The pattern is the UTF-16 text, low byte first, plus a zero unit. The zero keeps "Back_1" from
// matching inside "Back_10", though the text can still match the tail of a longer name. The result
// is a byte offset, or npos if absent; from must not exceed the size.
size_t FindText(const std::vector<uint8_t>& bytes, const std::wstring& text, size_t from) {
  std::vector<uint8_t> pattern;
  for (char16_t u : text::WideToUtf16(text)) {
    pattern.push_back(static_cast<uint8_t>(u));
    pattern.push_back(static_cast<uint8_t>(u >> 8));
  }
  pattern.push_back(0);
  pattern.push_back(0);
  auto it = std::search(bytes.begin() + static_cast<long>(from), bytes.end(), pattern.begin(),
                        pattern.end());
  return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
}

CScratchFolder::CScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/profiles-test-XXXXXX";
  // mkdtemp writes the final name into its argument, so it gets a writable copy with a terminator,
  // and mPath is read back from that copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  mPath = buffer.data();
}

CScratchFolder::~CScratchFolder() {
  // Errors go into this variable because an exception must not leave a destructor.
  std::error_code ec;
  // A test may have made a folder read-only; give write access back before removing.
  std::filesystem::permissions(mPath, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  // Each folder gets its access back when the walk reaches it, before the walk moves on into its
  // contents.
  for (auto& entry : std::filesystem::recursive_directory_iterator(mPath, ec))
    if (entry.is_directory(ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(mPath, ec);
}

std::wstring CScratchFolder::WidePath() const { return text::Utf8ToWide(mPath); }

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so names are sorted to make comparisons stable. A folder that
  // cannot be opened gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Existing content is replaced, and the stream closes on return, so the file can be read straight
// after the call.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace profiles_test
