// Action records read from an episode's Actions block, and the command record.
#include <gtest/gtest.h>

#include "GameHelpers.h"
#include "Logic/ActionInfo.h"
#include "Xml/TinyXmlWide.h"

namespace {

// EXPECT is used because ASSERT needs a function returning void. The path is widened character by
// character, which is right for ASCII paths only. The "kept" record is put in before loading so
// that a test can tell whether the load emptied the map.
SActionMap LoadFixture() {
  TiXmlDocument doc;
  std::string bytes;
  const std::string path = std::string(BRACKENMOOR_TEST_DATA) + "/profiles/actions.xml";
  EXPECT_TRUE(ReadXmlFileBytes(std::wstring(path.begin(), path.end()), bytes));
  EXPECT_TRUE(ParseXmlBytes(doc, bytes));
  SActionMap actions;
  actions[L"kept"] = SActionInfo{};
  LoadSadanieActions(doc.RootElement(), actions, L"actions.xml", false);
  return actions;
}

}  // namespace

TEST(ActionXml, ActionsCommandsAndDefaults) {
  SActionMap actions = LoadFixture();
  EXPECT_EQ(actions.count(L"kept"), 1u);  // no clear flag
  EXPECT_EQ(actions.count(L"a_empty"), 0u);
  EXPECT_EQ(actions.count(L"ignored_second_block"), 0u);
  // Checked before the lookups below, because operator[] would quietly insert a default record for
  // a missing name.
  ASSERT_EQ(actions.count(L"a_ret0"), 1u);
  EXPECT_EQ(actions[L"a_ret0"].Ref, 1);
  EXPECT_EQ(actions[L"a_neg"].Ref, 1);
  EXPECT_EQ(actions[L"a_neg"].Ret, 1);
  ASSERT_EQ(actions[L"a_twice"].commands.size(), 1u);
  EXPECT_EQ(actions[L"a_twice"].commands[0].par1, L"first");

  // Unlike operator[], at() throws if the record is missing instead of creating an empty one.
  const SActionInfo& a = actions.at(L"a_full");
  EXPECT_EQ(a.Ref, 3);
  EXPECT_EQ(a.Ret, 2);
  ASSERT_EQ(a.commands.size(), 5u);  // no Type, a bad Type and an unknown tag are skipped
  const SActionCommand& c = a.commands[0];
  EXPECT_EQ(c.verb, 0);
  EXPECT_EQ(c.type, 1);
  EXPECT_EQ(c.par1, L"Door");
  EXPECT_EQ(c.par4, L"d");
  EXPECT_EQ(c.par_i2, -2);
  EXPECT_EQ(c.par_i4, 4);
  EXPECT_EQ(c.par_f1, 0.5f);
  EXPECT_EQ(c.par_f3, -2.0f);
  EXPECT_EQ(c.key_tips, L"tip_door");

  struct STiming {
    int verb, type;
    float time, time2;
  };
  // Commands store time2 as the width of the range, not its end: 2 and 5 in the file become 2 and
  // 5 - 2 = 3. The last row shows that a negative width is stored unchanged.
  const STiming timing[] = {
      {0, 1, 2.0f, 3.0f},   // time 2, time2 5: range 3
      {4, 21, 0.0f, 0.0f},  // "start", type "rolik" without regard to case
      {4, 27, 2.0f, 0.0f},  // "PLAY", time alone: range 0
      {4, 14, 0.0f, 0.0f},  // negative time and time2 become 0
      {1, 2, 4.0f, -3.0f},  // time2 below time: its difference, as the file says
  };
  // Rows are paired with commands by position, so the skipped ones must leave no gaps. The size
  // assertion above keeps the index in range.
  for (size_t i = 0; i < std::size(timing); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.commands[i].verb, timing[i].verb);
    EXPECT_EQ(a.commands[i].type, timing[i].type);
    EXPECT_EQ(a.commands[i].time, timing[i].time);
    EXPECT_EQ(a.commands[i].time2, timing[i].time2);
  }
}

TEST(ActionXml, IfBlocks) {
  SActionMap actions = LoadFixture();
  const SActionInfo& a = actions.at(L"a_full");
  ASSERT_EQ(a.ifs.size(), 2u);  // the block without conditions is dropped
  const SActionIf& block = a.ifs[0];
  EXPECT_EQ(block.Ret, 7);
  ASSERT_EQ(block.conditions.size(), 3u);
  EXPECT_EQ(block.conditions[0].verb, 0);
  EXPECT_EQ(block.conditions[0].type, 1);
  EXPECT_EQ(block.conditions[0].par_i1, 1);
  EXPECT_EQ(block.conditions[1].verb, 7);
  EXPECT_EQ(block.conditions[1].type, 5);  // Predmet is 5 as a condition type
  // Unknown words do not drop a condition; it stays in the list with the invalid code in both
  // fields.
  EXPECT_EQ(block.conditions[2].verb, kInvalidActionCode);
  EXPECT_EQ(block.conditions[2].type, kInvalidActionCode);
  ASSERT_EQ(block.commands.size(), 3u);  // from both Actions elements, in order
  EXPECT_EQ(block.commands[0].verb, 3);
  // Likewise a command whose verb is unknown keeps its place, so the one after it is still at
  // index 2.
  EXPECT_EQ(block.commands[1].verb, kInvalidActionCode);
  EXPECT_EQ(block.commands[2].type, 9);
  EXPECT_EQ(a.ifs[1].Ret, 0);
  ASSERT_EQ(a.ifs[1].conditions.size(), 1u);
  EXPECT_EQ(a.ifs[1].conditions[0].type, kInvalidActionCode);
  // A block needs conditions to be kept, but not commands.
  EXPECT_TRUE(a.ifs[1].commands.empty());
}

TEST(ActionXml, ClearFlagAndMissingBlock) {
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlBytes(doc, "<Back><Other/></Back>"));
  SActionMap actions;
  actions[L"old"] = SActionInfo{};
  // The document has no Actions block. Without the flag the map is left alone; with it the map is
  // emptied even though there is nothing to load in its place.
  LoadSadanieActions(doc.RootElement(), actions, L"b.xml", false);
  EXPECT_EQ(actions.size(), 1u);
  LoadSadanieActions(doc.RootElement(), actions, L"b.xml", true);
  EXPECT_TRUE(actions.empty());
}

TEST(ActionXml, CodeTables) {
  EXPECT_EQ(ParseActionVerb(L"sinhronize"), 14);
  EXPECT_EQ(ParseActionVerb(L"LoadTexture"), 15);
  EXPECT_EQ(ParseActionVerb(L"Open "), kInvalidActionCode);
  EXPECT_EQ(ParseObjectType(L"Musik"), 28);
  EXPECT_EQ(ParseObjectType(L"music"), 36);
  EXPECT_EQ(ParseObjectType(L"BackMainMenu"), 45);
  // Object types and condition types are separate tables: the same word is 6 in one and 4 in the
  // other, so a code means nothing without its table.
  EXPECT_EQ(ParseObjectType(L"BeginAction"), 6);
  EXPECT_EQ(ParseConditionType(L"BeginAction"), 4);
  EXPECT_EQ(ParseConditionVerb(L"refnoqual"), 13);
  EXPECT_EQ(ParseConditionType(L"Level"), kInvalidActionCode);
}

TEST(ActionCommand, MatchesClearAndDelay) {
  SActionCommand a, b;
  a.verb = 1;
  a.par1 = L"Door";
  a.delay = 3.0f;
  // The second argument is a bit mask of the fields to compare. With 0 nothing is compared, so
  // even records with different verbs match.
  EXPECT_TRUE(a.Matches(b, 0));
  b.Assign(a);
  b.delay = 9.0f;
  EXPECT_TRUE(a.Matches(b, -1));  // the delay is never compared
  b.par1 = L"door";
  // Bit 0x0004 stands for par1, and the comparison minds case: "Door" is not "door". The inverted
  // mask compares everything else and matches.
  EXPECT_FALSE(a.Matches(b, 0x0004));
  EXPECT_TRUE(a.Matches(b, ~0x0004));
  b.Clear();
  EXPECT_EQ(b.verb, kInvalidActionCode);
  EXPECT_EQ(b.type, kInvalidActionCode);
  EXPECT_EQ(b.delay, 0.0f);

  SActionCommand timed;
  timed.time = 2.0f;
  timed.time2 = 3.0f;
  // A fixed seed makes the drawn delays the same on each run.
  RandomSeed(1);
  // The delay is drawn from time up to time + time2, here 2 to 5, so a result above 3 is correct.
  for (int i = 0; i < 200; ++i) {
    timed.StartDelay();
    EXPECT_GE(timed.delay, 2.0f);
    EXPECT_LE(timed.delay, 5.0f);
  }
  // With a width of zero nothing is left to chance and the delay is exactly time.
  timed.time2 = 0.0f;
  timed.StartDelay();
  EXPECT_EQ(timed.delay, 2.0f);
}
