// The story's step list: kinds by tag, attributes and their defaults, and the files that
// fail or hold nothing.
#include "LogicFixture.h"

namespace logictest {
namespace {

class StepsTest : public LogicFixture {};

TEST_F(StepsTest, KindsAttributesAndSkippedEntries) {
  Write("Steps.xml",
        "<steps>\n"
        "  <Rolik NameStep=\"s1\" Value=\"intro\"/>\n"
        "  <LEVEL namestep=\"s2\" Name=\"The moor\" NameState=\"InitEpisod\" Value=\"e_moor\" Value2=\"x\"/>\n"
        "  <Chapter NameStep=\"s_unknown\"/>\n"
        "  <Map NameStep=\"s3\"/>\n"
        "  <Level Value=\"no name step\"/>\n"
        "  <minigame NameStep=\"s4\" Value=\"mg_1\"/>\n"
        "  <Level NameStep=\"s2\" Value=\"second of that name\"/>\n"
        "</steps>\n");
  ASSERT_EQ(mLogic->LoadSteps(L"Steps.xml"), 1) << Log();
  const std::vector<SStepLogic>& steps = mLogic->GetSteps();
  struct SRow {
    int32_t type;
    const wchar_t* nameStep;
    const wchar_t* value;
  };
  const SRow rows[] = {{kStepRolik, L"s1", L"intro"},
                       {kStepLevel, L"s2", L"e_moor"},
                       {kStepMap, L"s3", L""},
                       {kStepMiniGame, L"s4", L"mg_1"},
                       {kStepLevel, L"s2", L"second of that name"}};
  ASSERT_EQ(steps.size(), std::size(rows));
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].mType, rows[i].type);
    EXPECT_EQ(steps[i].mNameStep, rows[i].nameStep);
    EXPECT_EQ(steps[i].mValue, rows[i].value);
  }
  EXPECT_EQ(steps[1].mName, L"The moor");
  EXPECT_EQ(steps[1].mNameState, L"InitEpisod");
  EXPECT_EQ(steps[1].mValue2, L"x");
  EXPECT_EQ(steps[0].mNameState, L"");
  // The unknown tag, the step without a name and the repeated name are each logged.
  EXPECT_EQ(Count("Unknown step Chapter"), 1);
  EXPECT_EQ(Count("without NameStep"), 1);
  EXPECT_EQ(Count("s2 is given twice"), 1);
  EXPECT_EQ(Errors(), 0);
  // Lookups by exact name find the first.
  EXPECT_EQ(mLogic->FindStep(L"s2"), 1);
  EXPECT_EQ(mLogic->FindStep(L"S2"), -1);
}

TEST_F(StepsTest, FilesThatFailOrHoldNothing) {
  struct SCase {
    const char* name;
    const char* bytes;  // null: no file
    int result;
    int errors;
  };
  const SCase cases[] = {
      {"missing", nullptr, 0, 1},
      {"malformed", "<Steps><Level NameStep=\"s1\"></Steps>", 0, 1},
      {"no Steps root", "<Story><Level NameStep=\"s1\"/></Story>", 1, 0},
      {"empty root", "<Steps/>", 1, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Errors();
    // Steps of an earlier load never survive a later one.
    Write("Good.xml", "<Steps><Map NameStep=\"old\"/></Steps>");
    ASSERT_EQ(mLogic->LoadSteps(L"Good.xml"), 1);
    fs::remove(mRoot / "game" / "Steps.xml");
    if (c.bytes) Write("Steps.xml", c.bytes);
    EXPECT_EQ(mLogic->LoadSteps(L"Steps.xml"), c.result);
    EXPECT_TRUE(mLogic->GetSteps().empty());
    EXPECT_EQ(Errors() - before, c.errors);
  }
  EXPECT_EQ(Count("Load file xml Steps.xml info steps logic."), 2);
}

}  // namespace
}  // namespace logictest
