// The item tables: hidden objects whole or in pieces, inventory and free items, replace
// groups, the hidden-object list names, and the lookups scenes and the panel make.
#include "LogicFixture.h"

namespace logictest {
namespace {

class PredmetsTest : public LogicFixture {
 protected:
  void WriteItems(const std::string& items) {
    Write("predmets.xml", "<Panel><Predmets Def_Key_Text=\"items\" Def_Key_Text_Hint=\"hints\">\n" + items +
                              "</Predmets></Panel>\n");
  }
};

TEST_F(PredmetsTest, FindItemsWholeAndInPieces) {
  WriteModels("one.qvrm", {"F_lamp"});
  WriteModels("neg.qvrm", {"F_neg"});
  WriteModels("nocount.qvrm", {"F_nocount"});
  std::vector<std::string> locket = {"F_locket"};
  for (int i = 1; i <= 11; ++i) locket.push_back("K_locket_0" + std::to_string(i));
  WriteModels("locket.qvrm", locket);
  // Piece 2 is missing: its place stays, so piece 3 is still the third.
  WriteModels("gap.qvrm", {"F_gap", "K_gap_01", "K_other", "K_gap_03"});
  WriteModels("wrong.qvrm", {"F_other"});
  Texts("<Group Name=\"items\"><Text Key=\"lamp\">Lamp</Text></Group>");
  WriteItems(
      "<find Name=\"lamp\" Model=\"one.qvrm\" count=\"3\" TextPanel=\"lamp\"/>\n"
      "<find Name=\"neg\" Model=\"neg.qvrm\" count=\"-2\"/>\n"
      "<find Name=\"nocount\" Model=\"nocount.qvrm\" TextPanel=\"no_such_text\"/>\n"
      "<FIND Name=\"locket\" Model=\"locket.qvrm\" count=\"7\"/>\n"
      "<find Name=\"gap\" Model=\"gap.qvrm\"/>\n"
      "<find Name=\"wrong\" Model=\"wrong.qvrm\" count=\"1\"/>\n"
      "<find Name=\"bare\"/>\n"
      "<find Name=\"lost\" Model=\"missing.qvrm\" count=\"1\"/>\n"
      "<find Model=\"one.qvrm\"/>\n");
  ASSERT_EQ(mLogic->LoadPredmets(L"predmets.xml"), 1) << Log();

  const SFindPredmetInfo* lamp = mLogic->FindFindPredmet(L"lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->mCount, 3);
  EXPECT_STREQ(lamp->mModel.GetNameModel(), L"F_lamp");
  EXPECT_TRUE(lamp->mPieces.empty());
  EXPECT_EQ(lamp->mTextPanel, L"Lamp");
  EXPECT_EQ(lamp->mTextPanelKey.GetGroup(), L"items");

  // A count below 1 with one model is logged; the item is kept with 0.
  for (const wchar_t* name : {L"neg", L"nocount"}) {
    ASSERT_NE(mLogic->FindFindPredmet(name), nullptr) << name;
    EXPECT_EQ(mLogic->FindFindPredmet(name)->mCount, 0);
  }
  EXPECT_EQ(Count("Invalid count object for predmet neg"), 1);
  EXPECT_EQ(Count("Invalid count object for predmet nocount"), 1);
  EXPECT_EQ(Count("No text with key no_such_text in group items"), 1);

  // Twelve models: eleven pieces named _01 to _09, then _010 and _011; the count is ignored.
  const SFindPredmetInfo* pieces = mLogic->FindFindPredmet(L"locket");
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->mCount, 0);
  ASSERT_EQ(pieces->mPieces.size(), 11u);
  EXPECT_STREQ(pieces->mPieces[0].GetNameModel(), L"K_locket_01");
  EXPECT_STREQ(pieces->mPieces[8].GetNameModel(), L"K_locket_09");
  EXPECT_STREQ(pieces->mPieces[9].GetNameModel(), L"K_locket_010");
  EXPECT_STREQ(pieces->mPieces[10].GetNameModel(), L"K_locket_011");

  const SFindPredmetInfo* gap = mLogic->FindFindPredmet(L"gap");
  ASSERT_NE(gap, nullptr);
  ASSERT_EQ(gap->mPieces.size(), 3u);
  EXPECT_FALSE(gap->mPieces[0].Empty());
  EXPECT_TRUE(gap->mPieces[1].Empty());
  EXPECT_STREQ(gap->mPieces[2].GetNameModel(), L"K_gap_03");
  EXPECT_EQ(Count("No load model for find predmet gap kusok = K_gap_02"), 1);

  // A whole model that does not load drops the item, and so does a model file that is not
  // there; no model file at all keeps it bare.
  EXPECT_EQ(mLogic->FindFindPredmet(L"wrong"), nullptr);
  EXPECT_EQ(Count("No load model for find predmet wrong"), 1);
  EXPECT_EQ(mLogic->FindFindPredmet(L"lost"), nullptr);
  EXPECT_EQ(Count("No load model for find predmet lost"), 1);
  const SFindPredmetInfo* bare = mLogic->FindFindPredmet(L"bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->mModel.Empty());
  EXPECT_EQ(bare->mCount, 0);
  EXPECT_EQ(Count("without Name"), 1);
  EXPECT_EQ(mLogic->GetFindPredmets().size(), 6u);
}

TEST_F(PredmetsTest, PushFreeAndReplaceItems) {
  WriteModels("oil.qvrm", {"OilCan", "Spare"});
  WriteModels("coin.qvrm", {"Coin"});
  Texts("<Group Name=\"items\"><Text Key=\"oil\">Oil can</Text></Group>"
        "<Group Name=\"hints\"><Text Key=\"oil_hint\">Oil for the lamp</Text></Group>");
  WriteItems(
      "<push Name=\"oil\" Model=\"oil.qvrm\" TextPanel=\"oil\" TextLevelHint=\"oil_hint\" KeyTextTips=\"tip_oil\""
      " Count=\"2\"/>\n"
      "<push Name=\"oil\" Model=\"coin.qvrm\" Count=\"9\"/>\n"
      "<push Name=\"rope\" Model=\"x\" TextLevelHint=\"H_rope\"/>\n"
      "<push Name=\"stone\" TextLevelHint=\"stone_hint\"/>\n"
      "<push Name=\"broken\" Model=\"missing.qvrm\"/>\n"
      "<free Name=\"coin\" Model=\"coin.qvrm\" TextPanel=\"oil\"/>\n"
      "<free Name=\"nothing\"/>\n"
      "<replace Name=\"fuel\"><push Name=\"oil\"/><push/><push Name=\"lamp_oil\"/></replace>\n"
      "<replace Name=\"empty\"><push/><push Name=\"\"/></replace>\n"
      "<gadget Name=\"unknown kind\"/>\n");
  ASSERT_EQ(mLogic->LoadPredmets(L"predmets.xml"), 1) << Log();

  const SPredmetInfo* oil = mLogic->FindPushPredmet(L"oil");
  ASSERT_NE(oil, nullptr);
  EXPECT_STREQ(oil->mModel.GetNameModel(), L"OilCan");  // the first model of its file
  EXPECT_EQ(oil->mTextPanel, L"Oil can");
  EXPECT_EQ(oil->mTextLevelHint, L"Oil for the lamp");
  EXPECT_EQ(oil->mTextLevelHintKey.GetGroup(), L"hints");
  EXPECT_EQ(oil->mKeyTextTips, L"tip_oil");
  EXPECT_EQ(oil->mCount, 2);  // the second "oil" is ignored
  EXPECT_EQ(Count("is given twice"), 1);
  EXPECT_EQ(mLogic->GetPredmetHintText(L"oil"), L"Oil for the lamp");

  // A one-character Model loads nothing; a missing hint text is information unless its key
  // begins with H.
  ASSERT_NE(mLogic->FindPushPredmet(L"rope"), nullptr);
  EXPECT_TRUE(mLogic->FindPushPredmet(L"rope")->mModel.Empty());
  EXPECT_EQ(Count("No text with key H_rope"), 0);
  EXPECT_EQ(Count("No text with key stone_hint in group hints"), 1);
  EXPECT_EQ(mLogic->FindPushPredmet(L"broken"), nullptr);
  EXPECT_EQ(Count("No load model for push predmet broken"), 1);

  // Free items keep their model only.
  const SPredmetInfo* coin = mLogic->FindFreePredmet(L"coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_STREQ(coin->mModel.GetNameModel(), L"Coin");
  EXPECT_TRUE(coin->mTextPanel.empty());
  EXPECT_EQ(mLogic->FindFreePredmet(L"nothing"), nullptr);

  ASSERT_EQ(mLogic->GetReplacePredmets().count(L"fuel"), 1u);
  EXPECT_EQ(mLogic->GetReplacePredmets().at(L"fuel"), (std::vector<std::wstring>{L"oil", L"lamp_oil"}));
  EXPECT_EQ(mLogic->GetReplacePredmets().count(L"empty"), 0u);
  EXPECT_TRUE(mLogic->IsReplacePredmet(L"oil"));
  EXPECT_FALSE(mLogic->IsReplacePredmet(L"fuel"));
  EXPECT_EQ(Count("names lamp_oil, which is no push item"), 1);
  EXPECT_EQ(Count("Unknown item kind gadget"), 1);
}

TEST_F(PredmetsTest, LookupsOfUnknownNamesAddNothing) {
  WriteItems("<push Name=\"oil\"/>\n");
  ASSERT_EQ(mLogic->LoadPredmets(L"predmets.xml"), 1);
  EXPECT_EQ(mLogic->GetPredmetHintText(L"rope"), L"");
  EXPECT_EQ(mLogic->FindPushPredmet(L"Oil"), nullptr);  // names are exact
  EXPECT_EQ(mLogic->FindFreePredmet(L"oil"), nullptr);
  EXPECT_EQ(mLogic->FindFindPredmet(L"oil"), nullptr);
  EXPECT_EQ(mLogic->FindHogPredmet(L"oil"), nullptr);
  EXPECT_FALSE(mLogic->IsReplacePredmet(L"oil"));
  EXPECT_EQ(mLogic->GetPushPredmets().size(), 1u);
  EXPECT_TRUE(mLogic->GetFreePredmets().empty());
  EXPECT_TRUE(mLogic->GetFindPredmets().empty());
  EXPECT_TRUE(mLogic->GetHogPredmets().empty());
}

TEST_F(PredmetsTest, ItemFilesThatFailOrHoldNothing) {
  struct SCase {
    const char* name;
    const char* bytes;  // null: no file
    int result;
  };
  const SCase cases[] = {
      {"missing", nullptr, 0},
      {"malformed", "<Panel><Predmets>", 0},
      {"no Panel", "<Predmets><push Name=\"a\"/></Predmets>", 1},
      {"no Predmets", "<Panel><push Name=\"a\"/></Panel>", 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteItems("<push Name=\"earlier\"/><replace Name=\"g\"><push Name=\"earlier\"/></replace>");
    ASSERT_EQ(mLogic->LoadPredmets(L"predmets.xml"), 1);
    fs::remove(mRoot / "game" / "items.xml");
    if (c.bytes) Write("items.xml", c.bytes);
    EXPECT_EQ(mLogic->LoadPredmets(L"items.xml"), c.result);
    EXPECT_TRUE(mLogic->GetPushPredmets().empty());
    EXPECT_TRUE(mLogic->GetReplacePredmets().empty());
  }
  EXPECT_EQ(Count("Load file xml items.xml info predmet."), 2);
}

TEST_F(PredmetsTest, HiddenObjectNames) {
  Texts("<Group Name=\"hog\"><Text Key=\"book\">Book</Text><Text Key=\"cup\">Cup</Text></Group>"
        "<Group Name=\"other\"><Text Key=\"cup\">Teacup</Text></Group>");
  Write("hog.xml",
        "<predmets DefKeyValue=\"hog\">\n"
        "  <Predmet Name=\"book\" NameText=\"book\"/>\n"
        "  <Predmet Name=\"cup\" NameText=\"cup\" KeyText=\"other\"/>\n"
        "  <Predmet Name=\"cup2\" NameText=\"cup\" KeyText=\"\"/>\n"
        "  <Predmet Name=\"book\" NameText=\"cup\"/>\n"
        "  <Predmet Name=\"untold\" NameText=\"nothing\"/>\n"
        "  <Predmet Name=\"no_text\"/>\n"
        "  <Predmet NameText=\"book\"/>\n"
        "</predmets>\n");
  ASSERT_EQ(mLogic->LoadHogPredmets(L"hog.xml"), 1) << Log();
  struct SRow {
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* group;
  };
  const SRow rows[] = {{L"book", L"Book", L"hog"},
                       {L"cup", L"Teacup", L"other"},
                       {L"cup2", L"Cup", L"hog"},
                       {L"untold", L"", L"hog"}};
  ASSERT_EQ(mLogic->GetHogPredmets().size(), std::size(rows));
  for (const SRow& r : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(r.name)));
    const SHogPredmetInfo* item = mLogic->FindHogPredmet(r.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mText, r.text);
    EXPECT_EQ(item->mTextKey.GetGroup(), r.group);
  }
  EXPECT_EQ(Count("No text with key nothing in group hog"), 1);
  EXPECT_EQ(Count("without Name or NameText"), 2);
  EXPECT_EQ(Count("Predmet book is given twice"), 1);

  // The texts follow a language change.
  Texts("<Group Name=\"hog\"><Text Key=\"book\">Buch</Text></Group>");
  mLogic->ReLoadPredmetTexts();
  EXPECT_EQ(mLogic->FindHogPredmet(L"book")->mText, L"Buch");

  EXPECT_EQ(mLogic->LoadHogPredmets(L"missing.xml"), 0);
  EXPECT_TRUE(mLogic->GetHogPredmets().empty());
  EXPECT_EQ(Count("Load file xml missing.xml info hog predmet."), 1);
  Write("other.xml", "<Names/>");
  EXPECT_EQ(mLogic->LoadHogPredmets(L"other.xml"), 1);
}

}  // namespace
}  // namespace logictest
