/*
 * Checks string splitting, path splitting and the random generator against fixed tables and known
 * draws. One table of paths serves both path splitters: the four-way split is compared part by
 * part, and the two-way split against those parts joined in pairs. The random functions draw from
 * one shared state that RandomSeed sets, so each random test seeds before it draws and does not
 * depend on which test ran earlier.
 */
#include "GameHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Parts = std::vector<std::wstring>;

TEST(SplitString, Table) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delimiters;
    Parts want;
  };
  const Case cases[] = {
      {L"", L"_", {}},
      {L"abc", L"_", {L"abc"}},
      {L"a_b_c", L"_", {L"a", L"b", L"c"}},
      {L"__a___b", L"_", {L"a", L"b"}},  // leading and repeated delimiters give nothing
      {L"a_b_", L"_", {L"a", L"b", L""}},  // trailing delimiters give one empty element
      {L"a_b___", L"_", {L"a", L"b", L""}},
      {L"_", L"_", {L""}},
      {L"___", L"_", {L""}},
      {L"a b,c;;d", L" ,;", {L"a", L"b", L"c", L"d"}},
      {L"x, ", L" ,", {L"x", L""}},
      {L"abc", L"", {L"abc"}},
      {L"\u0416_\u00e9", L"_", {L"\u0416", L"\u00e9"}},
  };
  for (const Case& c : cases) {
    // The list starts with an old element, so a split that appends instead of replacing fails,
    // even for the empty text, whose result must be an empty list.
    Parts parts = {L"stale"};
    SplitString(c.text, c.delimiters, parts);
    EXPECT_EQ(parts, c.want) << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
  }
}

struct PathCase {
  const wchar_t* path;
  const wchar_t* drive;
  const wchar_t* folder;
  const wchar_t* name;
  const wchar_t* extension;
};

// In each row the four parts joined give the path again: the folder keeps its last separator, the
// extension its dot and the drive its colon. SplitModulePath's test relies on this.
const PathCase kPathCases[] = {
    {L"C:\\Games\\Brackenmoor\\game.exe", L"C:", L"\\Games\\Brackenmoor\\", L"game", L".exe"},
    {L"Data\\Levels\\scene01.xml", L"", L"Data\\Levels\\", L"scene01", L".xml"},
    {L"/usr/games/brackenmoor/game", L"", L"/usr/games/brackenmoor/", L"game", L""},
    {L"Data/Levels\\mixed.tar.gz", L"", L"Data/Levels\\", L"mixed.tar", L".gz"},
    {L"file.txt", L"", L"", L"file", L".txt"},
    {L"noext", L"", L"", L"noext", L""},
    {L"dir.v2\\file", L"", L"dir.v2\\", L"file", L""},  // a dot in a folder is no extension
    {L"folder\\", L"", L"folder\\", L"", L""},
    {L"D:", L"D:", L"", L"", L""},
    {L"D:name.ext", L"D:", L"", L"name", L".ext"},
    {L"\\.hidden", L"", L"\\", L"", L".hidden"},
    {L"name.", L"", L"", L"name", L"."},
    {L"", L"", L"", L"", L""},
};

TEST(SplitPathW, TableLikeWindowsSplitPath) {
  for (const PathCase& c : kPathCases) {
    // Each part starts as "x", so one that is absent from the path must be written as empty, not
    // just left alone.
    std::wstring drive = L"x", folder = L"x", name = L"x", extension = L"x";
    SplitPathW(c.path, &drive, &folder, &name, &extension);
    const std::string label = testing::PrintToString(std::wstring(c.path));
    EXPECT_EQ(drive, c.drive) << label;
    EXPECT_EQ(folder, c.folder) << label;
    EXPECT_EQ(name, c.name) << label;
    EXPECT_EQ(extension, c.extension) << label;
  }
}

TEST(SplitPathW, PartsNotAskedForAreSkipped) {
  std::wstring name;
  SplitPathW(L"C:\\a\\b.c", nullptr, nullptr, &name, nullptr);
  EXPECT_EQ(name, L"b");
  // With no part asked for there is nothing to compare: the call has only to return.
  SplitPathW(L"C:\\a\\b.c", nullptr, nullptr, nullptr, nullptr);
}

TEST(SplitModulePath, FolderIsDrivePlusFolderAndFileIsNamePlusExtension) {
  for (const PathCase& c : kPathCases) {
    std::wstring folder, file;
    SplitModulePath(c.path, &folder, &file);
    const std::string label = testing::PrintToString(std::wstring(c.path));
    EXPECT_EQ(folder, std::wstring(c.drive) + c.folder) << label;
    EXPECT_EQ(file, std::wstring(c.name) + c.extension) << label;
    EXPECT_EQ(folder + file, c.path) << label;
  }
  std::wstring folder;
  SplitModulePath(L"/opt/game/bin", &folder, nullptr);
  EXPECT_EQ(folder, L"/opt/game/");
}

TEST(Random, MatchesTheWindowsGenerator) {
  // The first draws of the Microsoft C library's rand() after srand(1) and srand(0).
  RandomSeed(1);
  // The known generator steps its state by state * 214013 + 2531011 and returns bits 16 to 30.
  // Seed 1 gives 2745024, and 2745024 / 65536 is 41 after truncation; seed 0 gives 2531011, hence
  // 38.
  const int afterOne[] = {41, 18467, 6334, 26500, 19169};
  for (int want : afterOne) EXPECT_EQ(Random15(), want);
  RandomSeed(0);
  EXPECT_EQ(Random15(), 38);
  EXPECT_EQ(Random15(), 7719);
}

TEST(Random, FixedSeedRepeats) {
  RandomSeed(12345);
  std::vector<int> first;
  for (int k = 0; k < 100; ++k) first.push_back(Random15());
  RandomSeed(12345);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(Random15(), first[k]) << k;
}

TEST(Random, RandomUnitCoversZeroToOneInclusive) {
  RandomSeed(7);
  // Both start outside the range on the far side, so the first draw replaces them.
  float low = 2.0f, high = -1.0f;
  bool outside = false;
  // The generator's period is 2^32, so in a few million draws every 15-bit value
  // comes up, 0 and 32767 included.
  for (int k = 0; k < 4000000; ++k) {
    const float r = RandomUnit();
    if (r < 0.0f || r > 1.0f) outside = true;
    low = r < low ? r : low;
    high = r > high ? r : high;
  }
  EXPECT_FALSE(outside);
  EXPECT_EQ(low, 0.0f);
  EXPECT_EQ(high, 1.0f);
}

}  // namespace
