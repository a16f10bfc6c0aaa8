// The logic file and the episode files: templates with their counters, actions and scenes,
// includes (nested, missing, circular), and listed files that fail.
#include "qvrgame/DialogManager.h"
#include "LogicFixture.h"

namespace logictest {
namespace {

// The tests write small episode files, list them in logic.xml, load that and look at the templates
// and the log. Nothing is read until LoadLogic, so files may be written in whatever order suits
// the test.
class EpisodesTest : public LogicFixture {
 protected:
  void Episode(const std::string& file, const std::string& bytes) { Write("DataLoc/Episodes/" + file, bytes); }
  // Writes the whole logic file anew, so a second call replaces the earlier list. The files are
  // listed in the order given, which decides which of two episodes of one name comes first.
  void List(const std::vector<std::string>& files) {
    std::string xml = "<Logic><Episodes>";
    for (const std::string& f : files) xml += "<Episode XML=\"" + f + "\"/>";
    Write("Data/Logic/logic.xml", xml + "</Episodes></Logic>");
  }
  int LoadLogic() { return mLogic->LoadLogic(L"Data\\Logic\\logic.xml"); }
  // A missing template is reported as a failure and an empty one is returned, so the test goes on
  // instead of following a null pointer. The reference is to what mLogic holds and must not be
  // used after a Release.
  const SEpisodData& Template(const wchar_t* name) {
    static const SEpisodData kNone;
    const SEpisodData* data = mLogic->FindEpisod(name);
    EXPECT_NE(data, nullptr) << testing::PrintToString(std::wstring(name));
    return data ? *data : kNone;
  }
};

TEST_F(EpisodesTest, TemplateOfOneFile) {
  // The file mixes good entries with repeated and nameless ones. Each bad entry has a counter of
  // its own, such as 9, 7 or 3, so that a wrongly accepted one would show up in the numbers.
  Episode("e1.xml",
          "<Episode Name=\"e1\">\n"
          "  <End Value=\"2\"/><End Value=\"9\"/>\n"
          "  <Actions><Action Name=\"a_start\"><Open Type=\"Level\" par1=\"Back_A.xml\"/></Action></Actions>\n"
          "  <Back Name=\"Back_A.xml\">\n"
          "    <End Value=\"4\"/><Beg Value=\"1\"/>\n"
          "    <Actions><Action Name=\"mc_TDoor\"><Open Type=\"Level\" par1=\"Back_B.xml\"/></Action></Actions>\n"
          "    <Region Name=\"reg_1\"><End Value=\"2\"/><Beg Value=\"0\"/>\n"
          "      <Actions><Action Name=\"del_find_candle\"><Delete Type=\"End\" par1=\"Back_A.xml\"/></Action></Actions></Region>\n"
          "    <Region Name=\"reg_quiet\"><End Value=\"1\"/></Region>\n"
          "    <Region Name=\"reg_1\"><End Value=\"7\"/></Region>\n"
          "    <Region><End Value=\"3\"/></Region>\n"
          "  </Back>\n"
          "  <Back Name=\"Back_B.xml\"/>\n"
          "  <Back><End Value=\"3\"/></Back>\n"
          "</Episode>\n");
  List({"e1.xml"});
  ASSERT_EQ(LoadLogic(), 1) << Log();
  ASSERT_EQ(mLogic->GetEpisodes().size(), 1u);
  const SEpisodData& e1 = Template(L"e1");
  const SGameProgress& p = e1.mProgress;
  EXPECT_EQ(e1.mName, L"e1");
  EXPECT_EQ(p.mEpisodeName, L"e1");
  EXPECT_EQ(p.mEnd, 2);  // the first End counts
  EXPECT_TRUE(p.mBackName.empty());
  EXPECT_TRUE(p.mSimple.empty());
  ASSERT_EQ(p.mActionTable.mActions.count(L"a_start"), 1u);
  ASSERT_EQ(p.mBackTasks.size(), 2u);

  const SBackTasks& a = p.mBackTasks.at(L"Back_A.xml");
  // End fills mTasksLeft and Beg fills mTasksLeft2, whichever comes first in the file; the
  // regions' two maps are filled in the same way.
  EXPECT_EQ(a.mTasksLeft, 4);
  EXPECT_EQ(a.mTasksLeft2, 1);
  // The second reg_1 with its 7 is dropped and the first one's 2 stays. The nameless region leaves
  // no key at all.
  EXPECT_EQ(a.mChildTasksLeft, (std::map<std::wstring, int32_t>{{L"reg_1", 2}, {L"reg_quiet", 1}}));
  // A region without Beg still gets an entry, with 0, so both maps hold the same keys.
  EXPECT_EQ(a.mChildTasksLeft2, (std::map<std::wstring, int32_t>{{L"reg_1", 0}, {L"reg_quiet", 0}}));
  const SBackActionTable& actions = p.mActionTable.mBacks.at(L"Back_A.xml");
  EXPECT_EQ(actions.mActions.count(L"mc_TDoor"), 1u);
  // Only regions with actions get an action map.
  ASSERT_EQ(actions.mRegions.size(), 1u);
  EXPECT_EQ(actions.mRegions.at(L"reg_1").count(L"del_find_candle"), 1u);

  // A scene without End counts as done from the start.
  EXPECT_EQ(p.mBackTasks.at(L"Back_B.xml").mTasksLeft, 0);
  // The question is put to a copy, so the template that mLogic holds stays as it was loaded.
  EXPECT_TRUE(SGameProgress(p).IsBackDone(L"Back_B.xml"));
  EXPECT_EQ(Count("Region reg_1 is given twice"), 1);
  EXPECT_EQ(Count("Region without Name"), 1);
  EXPECT_EQ(Count("Back without Name"), 1);
  // The repeated and the nameless entries are logged, but not as errors, since the rest of the
  // file is usable.
  EXPECT_EQ(Errors(), 0);

  // The old entry shows that the list is replaced and not added to.
  std::vector<std::wstring> backs = {L"stale"};
  mLogic->GetEpisodBacks(L"e1", backs);
  EXPECT_EQ(backs, (std::vector<std::wstring>{L"Back_A.xml", L"Back_B.xml"}));
  // A name in the wrong case finds nothing, and the list is emptied rather than left with the
  // previous answer.
  mLogic->GetEpisodBacks(L"E1", backs);  // names are exact
  EXPECT_TRUE(backs.empty());
  // Asking for an unknown name must not create a template, as a lookup by a map's operator[]
  // would.
  EXPECT_EQ(mLogic->GetEpisodes().size(), 1u);
}

TEST_F(EpisodesTest, CounterValues) {
  struct SCase {
    const char* counters;  // inside the Back
    int32_t end, beg;
  };
  // End is a count, and a negative one becomes 0. Beg acts as a flag: 5 and -1 both give 1, and
  // only 0 or no value gives 0. The last row shows that the case of tags and attributes does not
  // matter.
  const SCase cases[] = {
      {"<End Value=\"3\"/><Beg Value=\"1\"/>", 3, 1},
      {"<End Value=\"-3\"/><Beg Value=\"5\"/>", 0, 1},
      {"<Beg Value=\"-1\"/>", 0, 1},
      {"<End Value=\"0\"/><Beg Value=\"0\"/>", 0, 0},
      {"<End/><Beg/>", 0, 0},
      {"<END VALUE=\"2\"/>", 2, 0},
  };
  std::string backs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    // The same counters are put into the scene and into a region in it, so each row checks that
    // both are read by the same rules. The number in the scene's name leads back to the row.
    backs += "<Back Name=\"B" + n + "\">" + cases[i].counters + "<Region Name=\"R\">" + cases[i].counters +
             "</Region></Back>\n";
  }
  Episode("e.xml", "<Episode Name=\"e\"><End Value=\"-4\"/>" + backs + "</Episode>");
  List({"e.xml"});
  ASSERT_EQ(LoadLogic(), 1) << Log();
  const SGameProgress& p = Template(L"e").mProgress;
  // The episode's own End follows the rule for negative values too: -4 becomes 0.
  EXPECT_EQ(p.mEnd, 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].counters);
    const SBackTasks& t = p.mBackTasks.at(L"B" + std::to_wstring(i));
    EXPECT_EQ(t.mTasksLeft, cases[i].end);
    EXPECT_EQ(t.mTasksLeft2, cases[i].beg);
    EXPECT_EQ(t.mChildTasksLeft.at(L"R"), cases[i].end);
    EXPECT_EQ(t.mChildTasksLeft2.at(L"R"), cases[i].beg);
  }
}

TEST_F(EpisodesTest, IncludesFillTheTemplateOfTheListedFile) {
  // The order of reading decides each clash: the file's own End and actions come first, then its
  // includes, then its own scenes. Where a name is given twice, the first one read stays; only End
  // is replaced by a later value.
  Episode("main.xml",
          "<Episode Name=\"main\"><End Value=\"1\"/>\n"
          "  <Actions><Action Name=\"a_main\"><Open Type=\"Obj\" par1=\"m\"/></Action><Action Name=\"a_both\"><Open Type=\"Obj\" par1=\"main\"/></Action>"
          "</Actions>\n"
          "  <Level File=\"inc\\first.xml\"/>\n"
          "  <Level File=\"missing.xml\"/>\n"
          "  <Level/>\n"
          "  <Back Name=\"Shared\"><End Value=\"9\"/></Back>\n"
          "  <Back Name=\"Main_Back\"><End Value=\"1\"/></Back>\n"
          "</Episode>\n");
  // An include's Name is ignored; its End replaces the one read before it.
  Episode("inc/first.xml",
          "<Scenes Name=\"ignored\"><End Value=\"6\"/>\n"
          "  <Actions><Action Name=\"a_first\"><Open Type=\"Obj\" par1=\"f\"/></Action><Action Name=\"a_both\"><Open Type=\"Obj\" par1=\"inc\"/></Action>"
          "</Actions>\n"
          "  <Level File=\"inc\\second.xml\"/>\n"
          "  <Back Name=\"Shared\"><End Value=\"2\"/></Back>\n"
          "</Scenes>\n");
  // The file is named as inc\second.xml from within inc\first.xml, so include paths start at the
  // episodes folder and not at the including file. The root tag's name does not matter either.
  Episode("inc/second.xml", "<X><Back Name=\"Deep\"><End Value=\"3\"/></Back></X>");
  List({"main.xml"});
  ASSERT_EQ(LoadLogic(), 1) << Log();
  const SGameProgress& p = Template(L"main").mProgress;
  EXPECT_EQ(p.mEpisodeName, L"main");
  // The listed file sets 1, then its include sets 6.
  EXPECT_EQ(p.mEnd, 6);
  for (const wchar_t* action : {L"a_main", L"a_both", L"a_first"})
    EXPECT_EQ(p.mActionTable.mActions.count(action), 1u) << testing::PrintToString(std::wstring(action));
  // Both files define a_both. The listed file's actions are read before its includes, so its par1
  // stays.
  EXPECT_EQ(p.mActionTable.mActions.at(L"a_both").commands.at(0).par1, L"main");
  // The includes are read before the file's own scenes: the include's Shared stays.
  EXPECT_EQ(p.mBackTasks.size(), 3u);
  // The include's 2 is read before the listed file's 9, and the later scene is dropped.
  EXPECT_EQ(p.mBackTasks.at(L"Shared").mTasksLeft, 2);
  EXPECT_EQ(p.mBackTasks.at(L"Deep").mTasksLeft, 3);
  EXPECT_EQ(p.mBackTasks.at(L"Main_Back").mTasksLeft, 1);
  // A missing include costs only itself: it is logged under its own message, and the listed file
  // still loads, which is why the message for a failed listed file must not appear.
  EXPECT_EQ(Count("Load episodes file DataLoc\\Episodes\\missing.xml"), 1);
  EXPECT_EQ(Count("Include without File"), 1);
  EXPECT_EQ(Count("Load episodes from file xml"), 0);
}

TEST_F(EpisodesTest, CircularIncludesAreRefused) {
  // a includes itself (in another spelling) and b; b includes a again: each loop is read once.
  Episode("a.xml",
          "<Episode Name=\"loop\"><Level File=\"A.XML\"/><Level File=\"b.xml\"/>"
          "<Back Name=\"A_Back\"><End Value=\"1\"/></Back></Episode>");
  // This closes the longer loop. Reading a.xml meets A.XML, which is a.xml itself, and then b.xml,
  // which asks for a.xml again; these are the two refusals counted below.
  Episode("b.xml", "<Episode><Level File=\"a.xml\"/><Back Name=\"B_Back\"><End Value=\"1\"/></Back></Episode>");
  // c's includes nest deeper than the bound.
  Episode("c.xml", "<Episode Name=\"deep\"><Level File=\"d1.xml\"/><Back Name=\"C\"/></Episode>");
  // The chain is made longer than the bound, so it is the bound that ends it and not a missing
  // file: the last file's own include does not exist, but is never reached.
  for (int i = 1; i <= CLogic::kMaxIncludeDepth + 2; ++i) {
    Episode("d" + std::to_string(i) + ".xml", "<E><Level File=\"d" + std::to_string(i + 1) + ".xml\"/><Back Name=\"D" +
                                                  std::to_string(i) + "\"/></E>");
  }
  List({"a.xml", "c.xml"});
  ASSERT_EQ(LoadLogic(), 1) << Log();
  const SGameProgress& loop = Template(L"loop").mProgress;
  EXPECT_EQ(loop.mBackTasks.size(), 2u);
  EXPECT_EQ(loop.mBackTasks.count(L"B_Back"), 1u);
  EXPECT_EQ(Count("includes itself"), 2);
  // The chain stops at the bound: the listed file and its includes down to that depth.
  EXPECT_EQ(Template(L"deep").mProgress.mBackTasks.size(), static_cast<size_t>(CLogic::kMaxIncludeDepth));
  // The file past the bound is not opened, so nothing deeper can add a second message.
  EXPECT_EQ(Count("includes nest deeper than"), 1);
}

TEST_F(EpisodesTest, SharedIncludesAreReadOnce) {
  // Each file includes the next one twice: read as written that would be 2^12 readings.
  Episode("top.xml", "<Episode Name=\"top\"><Level File=\"f1.xml\"/><Back Name=\"Top\"/></Episode>");
  // Each of the twelve files asks for the next one twice. The second request is skipped with a
  // message, so there are twelve messages and each file is read once.
  for (int i = 1; i <= 12; ++i) {
    const std::string next = "f" + std::to_string(i + 1) + ".xml";
    Episode("f" + std::to_string(i) + ".xml", "<E><Level File=\"" + next + "\"/><Level File=\"" + next +
                                                  "\"/><Back Name=\"F" + std::to_string(i) + "\"/></E>");
  }
  Episode("f13.xml", "<E><Actions><Action Name=\"a_leaf\"><Open Type=\"Obj\" par1=\"x\"/></Action></Actions></E>");
  List({"top.xml"});
  ASSERT_EQ(LoadLogic(), 1) << Log();
  const SGameProgress& p = Template(L"top").mProgress;
  // Top and F1 to F12 make 13. The last file has no scene, only an action, whose presence shows
  // that the chain was read to its end.
  EXPECT_EQ(p.mBackTasks.size(), 13u);
  EXPECT_EQ(p.mActionTable.mActions.count(L"a_leaf"), 1u);
  EXPECT_EQ(Count("is included twice for episode top"), 12);
  // A repeated include does no harm to the episode, so it must not count as an error.
  EXPECT_EQ(Errors(), 0);
}

TEST_F(EpisodesTest, ListedFilesThatFail) {
  Episode("good.xml", "<Episode Name=\"good\"><Back Name=\"G\"><End Value=\"1\"/></Back></Episode>");
  Episode("same.xml", "<Episode Name=\"good\"><Back Name=\"Other\"/></Episode>");
  Episode("noname.xml", "<Episode><Back Name=\"N\"/></Episode>");
  Episode("emptyname.xml", "<Episode Name=\"\"><Back Name=\"N\"/></Episode>");
  Episode("noback.xml", "<Episode Name=\"noback\"><End Value=\"1\"/></Episode>");
  // The tags are left open, so the file cannot be parsed and its name and scene must not get in.
  Episode("broken.xml", "<Episode Name=\"broken\"><Back Name=\"X\">");
  Episode("empty.xml", "<!-- nothing -->");
  Episode("late.xml", "<Episode Name=\"late\"><Back Name=\"L\"/></Episode>");
  // A good file stands first and another last, with the failing ones between them, so the test
  // shows that a failure neither undoes what was loaded nor stops what follows.
  List({"good.xml", "missing.xml", "same.xml", "noname.xml", "emptyname.xml", "noback.xml", "broken.xml",
        "empty.xml", "late.xml"});
  ASSERT_EQ(LoadLogic(), 1) << Log();
  // Only good and late remain of the nine files.
  EXPECT_EQ(mLogic->GetEpisodes().size(), 2u);
  // The first of two files of one name stays.
  EXPECT_EQ(Template(L"good").mProgress.mBackTasks.count(L"G"), 1u);
  EXPECT_EQ(Template(L"good").mProgress.mBackTasks.count(L"Other"), 0u);
  EXPECT_EQ(Template(L"late").mProgress.mBackTasks.count(L"L"), 1u);
  // An episode without scenes is dropped, although its file can be read and it has a name.
  EXPECT_EQ(mLogic->FindEpisod(L"noback"), nullptr);
  // An empty Name counts as none, so no template may be found under the empty string.
  EXPECT_EQ(mLogic->FindEpisod(L""), nullptr);
  // These five fail as files and share one message. The repeated name and the episode without
  // scenes have messages of their own.
  for (const char* file : {"missing.xml", "noname.xml", "emptyname.xml", "broken.xml", "empty.xml"})
    EXPECT_EQ(Count(std::string("Load episodes from file xml ") + file), 1) << file;
  EXPECT_EQ(Count("Episode good of same.xml is given twice"), 1);
  EXPECT_EQ(Count("lists no scene"), 1);
}

TEST_F(EpisodesTest, LogicFileAndStepsThatNameNoEpisode) {
  // No logic file has been written yet, so this load fails and leaves entries in the log, which is
  // why the errors are counted from a fresh start further down.
  EXPECT_EQ(LoadLogic(), 0);
  EXPECT_EQ(Count("Load file xml Data\\Logic\\logic.xml info sadanies."), 1);
  // A file that can be read but names no episodes is not a failure, neither with another root tag
  // nor with an empty Logic.
  Write("Data/Logic/logic.xml", "<Story/>");
  EXPECT_EQ(LoadLogic(), 1);
  Write("Data/Logic/logic.xml", "<Logic/>");
  EXPECT_EQ(LoadLogic(), 1);
  EXPECT_EQ(mLogic->LoadEpisodes(nullptr), 0);

  // Only s1 and s4 are in order. The mini-game of s5 and the cut-scene of s6 were never loaded, s2
  // names an episode that does not exist, and s3 has an unknown state but an existing episode.
  Write("Steps.xml",
        "<Steps><Level NameStep=\"s1\" NameState=\"InitEpisod\" Value=\"e1\"/>"
        "<Level NameStep=\"s2\" NameState=\"CalculateEpisod\" Value=\"e_none\"/>"
        "<Level NameStep=\"s3\" NameState=\"Whatever\" Value=\"e1\"/>"
        "<Map NameStep=\"s4\"/><MiniGame NameStep=\"s5\" Value=\"mg\"/><Rolik NameStep=\"s6\" Value=\"intro\"/>"
        "</Steps>");
  ASSERT_EQ(mLogic->LoadSteps(L"Steps.xml"), 1);
  Episode("e1.xml", "<Episode Name=\"e1\"><Back Name=\"B\"/></Episode>");
  List({"e1.xml"});
  // The steps are checked as part of loading the logic file, once the episodes are known, so the
  // difference over this one call is what counts.
  const int before = Errors();
  ASSERT_EQ(LoadLogic(), 1);
  EXPECT_EQ(Errors() - before, 3);
  EXPECT_EQ(Count("Step s2 names the episode e_none"), 1);
  EXPECT_EQ(Count("Step s5 names the mini-game mg"), 1);
  EXPECT_EQ(Count("Step s6 names the cut-scene intro"), 1);
  EXPECT_EQ(Count("Step s3: unknown NameState Whatever"), 1);
  // The result is the number of steps whose target is missing: s2, s5 and s6. The unknown state of
  // s3 is logged but not counted here.
  EXPECT_EQ(mLogic->CheckSteps(), 3);
}

// Each container is filled and checked before the Release, since finding an empty one empty
// afterwards would prove nothing.
TEST_F(EpisodesTest, ReleaseEmptiesEverything) {
  Write("Steps.xml", "<Steps><Level NameStep=\"s1\" Value=\"e1\"/></Steps>");
  Write("p.xml", "<Panel><Predmets><push Name=\"a\"/><free Name=\"f\" Model=\"m.qvrm\"/><find Name=\"b\"/>"
                 "<replace Name=\"r\"><push Name=\"a\"/></replace></Predmets></Panel>");
  // The free item in p.xml names this model file, so it has to exist before the items are loaded.
  WriteModels("m.qvrm", {"M"});
  Write("h.xml", "<Predmets><Predmet Name=\"h\" NameText=\"h\"/></Predmets>");
  Write("Data/Interface/GPDialogs.xml", "<Dialogs><Dialog Name=\"d\"><Line Person=\"A\" Text=\"Hi\"/></Dialog></Dialogs>");
  Episode("e1.xml", "<Episode Name=\"e1\"><Back Name=\"B\"/></Episode>");
  List({"e1.xml"});
  ASSERT_EQ(mLogic->LoadSteps(L"Steps.xml"), 1);
  ASSERT_EQ(mLogic->LoadPredmets(L"p.xml"), 1);
  ASSERT_EQ(mLogic->GetFreePredmets().size(), 1u);
  ASSERT_EQ(mLogic->LoadHogPredmets(L"h.xml"), 1);
  ASSERT_EQ(mLogic->LoadDialogs(), 1) << Log();
  ASSERT_NE(gDialogManager, nullptr);
  EXPECT_EQ(gDialogManager->GetDialogCount(), 1u);
  ASSERT_EQ(LoadLogic(), 1);
  // Both values are moved away from their empty state, so that the -1 and the empty name after the
  // Release are real changes.
  mLogic->SetStepIndex(0);
  mLogic->SetEpisodName(L"e1");
  EXPECT_EQ(gSceneLogic, mLogic.get());

  mLogic->Release();
  EXPECT_TRUE(mLogic->GetSteps().empty());
  EXPECT_TRUE(mLogic->GetEpisodes().empty());
  EXPECT_EQ(mLogic->GetStepIndex(), -1);
  EXPECT_TRUE(mLogic->GetEpisodName().empty());
  EXPECT_TRUE(mLogic->GetPushPredmets().empty());
  EXPECT_TRUE(mLogic->GetFreePredmets().empty());
  EXPECT_TRUE(mLogic->GetFindPredmets().empty());
  EXPECT_TRUE(mLogic->GetReplacePredmets().empty());
  EXPECT_TRUE(mLogic->GetHogPredmets().empty());
  // The logic owns the dialogue manager behind this global, so Release has to clear the pointer
  // together with the object.
  EXPECT_EQ(gDialogManager, nullptr);
  EXPECT_EQ(mLogic->FindMiniGame(L"any"), nullptr);
  EXPECT_EQ(mLogic->FindRegion(L"any"), nullptr);

  // A missing dialogue file fails; a second load replaces the first manager.
  ASSERT_EQ(mLogic->LoadDialogs(), 1);
  // With the file gone the load must report 0, even though an earlier load from the same path
  // succeeded.
  fs::remove(mRoot / "game" / "Data" / "Interface" / "GPDialogs.xml");
  EXPECT_EQ(mLogic->LoadDialogs(), 0);
  EXPECT_EQ(Count("No load dialog for gamepanel personages."), 1);
  // Destroying the logic has to clear both globals, or they would point to a dead object. The
  // fixture's own reset in TearDown then finds an empty pointer and does nothing.
  mLogic.reset();
  EXPECT_EQ(gDialogManager, nullptr);
  EXPECT_EQ(gSceneLogic, nullptr);
}

}  // namespace
}  // namespace logictest
