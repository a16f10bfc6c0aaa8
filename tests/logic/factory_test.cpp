// The scene factories: which row a scene file name selects, what every name makes, and
// that every row of the tables can be reached.
#include <set>

#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Logic/BaseEpisod.h"
#include "Levels/SceneFactory.h"
#include "LogicFixture.h"
#include "Text/WideText.h"

namespace logictest {
namespace {

class FactoryTest : public LogicFixture {};

TEST_F(FactoryTest, FileNamesSelectTheirRow) {
  struct SCase {
    const wchar_t* file;
    const char* level;   // the level class, null for the plain one
    const char* region;  // the region class, null for the plain one
  };
  const SCase cases[] = {
      {L"Back_1_MG.xml", "CLevel_1_MG", nullptr},
      {L"BACK_1_MG.XML", "CLevel_1_MG", nullptr},
      {L"Data\\Level\\Back_1_MG.xml", nullptr, nullptr},  // file names only, no folder
      {L"Back_1_MG.xml ", nullptr, nullptr},
      {L"Back_1.xml", "CLevel_1", nullptr},
      {L"Back_10MG3.xml", "CLevel_10MG3", nullptr},
      {L"Back_10_MG.xml", "CLevel_10_MG", nullptr},
      {L"Back_56.xml", "CLevel_56", nullptr},  // first row of the right column
      {L"mg_puzzles_100.xml", "CLevel_Puzzles_100", nullptr},
      {L"Back_10_reg_1.xml", nullptr, "CRegion_10_1nardi"},
      {L"Back_10_1_reg_1.xml", nullptr, "CRegion_10_1"},
      {L"back_40_REG_1.xml", nullptr, "CRegion_40_1"},
      {L"Back_Moor.xml", nullptr, nullptr},
      {L"Back_Moor_reg_1.xml", nullptr, nullptr},
      {L"", nullptr, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
    const SLevelClass* level = FindLevelClass(c.file);
    const SRegionClass* region = FindRegionClass(c.file);
    EXPECT_STREQ(level ? level->mClass : nullptr, c.level);
    EXPECT_STREQ(region ? region->mClass : nullptr, c.region);
    // Every name makes a scene of the family, named by no one yet.
    std::unique_ptr<CBaseLevel> madeLevel(CreateLevelByXml(c.file));
    std::unique_ptr<CBaseRegion> madeRegion(CreateRegionByXml(c.file));
    ASSERT_NE(madeLevel, nullptr);
    ASSERT_NE(madeRegion, nullptr);
  }
  std::unique_ptr<CBaseEpisod> episod(CreateEpisod(L"e_moor"));
  EXPECT_NE(episod, nullptr);
  // Choosing a class is no event for the log.
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(Warnings(), 0);
}

// A row whose file name an earlier row already matches could never be chosen; each table
// holds the classes of the game once.
TEST_F(FactoryTest, EveryRowIsReachable) {
  auto check = [](auto rows, auto find, size_t expected) {
    std::set<std::string> classes;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.mClass);
      EXPECT_EQ(find(row.mFile), &row);
      EXPECT_TRUE(classes.insert(row.mClass).second);
      std::unique_ptr<std::remove_pointer_t<decltype(row.mCreate())>> made(row.mCreate());
      EXPECT_NE(made, nullptr);
    }
    EXPECT_EQ(rows.size(), expected);
  };
  check(LevelClasses(), [](const wchar_t* f) { return FindLevelClass(f); }, 40u);
  check(RegionClasses(), [](const wchar_t* f) { return FindRegionClass(f); }, 7u);
}

}  // namespace
}  // namespace logictest
