// The hint button's search on a fixture level: its candidate classes in their order, the
// pick among candidates, the open region's branch (its own hint, the forced close, the
// tip when it cannot close), the way out along the map's route, and the rule that a hint
// never points at something a click's dry run refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../level/LevelFixture.h"
#include "qvrcore/Random.h"
#include "Logic/LogicInterface.h"

namespace {

using leveltest::Narrow;

// The panel as the hint uses it: its markers, the inventory item pointed at and tips.
class CHintPanel : public leveltest::CLevelPanel {
 public:
  using CLevelPanel::CLevelPanel;
  void ShowHintAt(const qvrmath::Vec3<float>& at, qvrgame::CBaseObject*, int marker) override {
    mMarks.push_back({at, marker});
  }
  void ShowHintOnPredmet(const std::wstring& name) override { mOnPredmet.push_back(Narrow(name)); }
  void ShowTip(const std::wstring&, const std::wstring&, const std::wstring& group, const std::wstring& key) override {
    mTips.push_back(Narrow(group + L"/" + key));
  }
  std::wstring GetCursorPredmet() override { return mHeld; }
  bool HasCursorPredmet() override { return !mHeld.empty(); }
  bool HasHog2PushPredmet(const std::wstring& name) const override { return name == mSecondList; }
  struct SMark {
    qvrmath::Vec3<float> at;
    int marker;
  };
  std::vector<SMark> mMarks;
  std::vector<std::string> mOnPredmet, mTips;
  std::wstring mHeld, mSecondList;
};

// The map as the level's hint asks it for the way out.
class CRouteMap : public ILogicMap {
 public:
  std::wstring FindHintRoute(CBaseEpisod*, int* steps) override {
    ++mAsked;
    *steps = mSteps;
    return mPortal;
  }
  void StartHint() override { ++mStarted; }
  std::wstring mPortal;
  int mSteps = 0, mAsked = 0, mStarted = 0;
};

// The pick meshes of the hint level, one per item, each at its own place.
const char* const kPicks[] = {"TKey", "TCoin", "TSpoon", "TRope", "THook", "TChest", "TLock", "TBell", "TSign", "TPO_door"};

class HintTest : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    leveltest::LevelFixture::SetUp();
    if (HasFatalFailure()) return;
    std::string models = "<Models>\n";
    std::string objects, info;
    for (size_t i = 0; i < std::size(kPicks); ++i) {
      models += "<Model Name=\"" + std::string(kPicks[i]) + "\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  " +
                std::to_string(40 * i) + " 0 -100 1\"><Triangles Count=\"1\">-10 5 -10  10 5 -10  10 5 10</Triangles>"
                "</Model>\n";
      objects += "<Object TriangleModel=\"" + std::string(kPicks[i]) + "\"/>";
    }
    Write("hint.qvrt", models + "</Models>\n");
    Write("Data/Level/Back_L.xml",
          "<Level FileRender=\"scene.qvrm\" FileTriangle=\"hint.qvrt\">\n<RenderObject>" + objects +
              "</RenderObject>\n<Info><find><Object Name=\"key\" ind=\"0\"/></find>"
              "<free><Object Name=\"coin\" ind=\"1\"/></free><hog><Object Name=\"spoon\" ind=\"2\"/></hog>"
              "<sfind><Object Name=\"rope\" ind=\"3\"/></sfind><spush><Object Name=\"rope\" ind=\"4\"/></spush>"
              "<region><Object Name=\"chest\" ind=\"5\"/></region><push><Object Name=\"oil\" ind=\"6\"/></push>"
              "<mouse><Object Name=\"bell\" ind=\"7\"/><Object Name=\"sign\" ind=\"8\"/></mouse>"
              "<portal><Object Name=\"door\" ind=\"9\"/></portal></Info></Level>\n");
    mLevel = MakeLevel();
    gScenePanel = &mHintPanel;
    Actions("<Action Name=\"mc_region_chest\"><Run Type=\"Region\" par1=\"Back_L_reg_1.xml\" par2=\"chest\"/></Action>");
    mLogic->PushPredmetForTesting(L"oil");
    mLogic->PushPredmetForTesting(L"b");
    qvrcore::RandomSeed(7);
  }
  void TearDown() override {
    gLogicMap = nullptr;
    leveltest::LevelFixture::TearDown();
  }
  // What the last press of the hint button marked: "marker:pick" for each marker, in order
  // (a marker in the open region names its entry there).
  std::vector<std::string> Marks() {
    std::vector<std::string> out;
    for (const CHintPanel::SMark& m : mHintPanel.mMarks) {
      std::string where = "?";
      for (const SBackObject& e : mLevel->Objects()) {
        const qvrmath::Vec3<float> p = e.mPickMesh ? e.mPickMesh->GetPosition3D() : qvrmath::Vec3<float>{};
        if (e.mPickMesh && p.x == m.at.x && p.z == m.at.z) where = Narrow(e.mTriangleModel);
      }
      if (mLevel->GetOpenRegion() && mLevel->GetOpenRegion()->GetHintEntry() >= 0 && where == "?")
        where = "region:" + Narrow(mLevel->GetOpenRegion()->Objects()[mLevel->GetOpenRegion()->GetHintEntry()].mTriangleModel);
      out.push_back(std::to_string(m.marker) + ":" + where);
    }
    return out;
  }
  // One press: the answer, and what it marked since the last press.
  int Press(int flag = 0) {
    mHintPanel.mMarks.clear();
    mHintPanel.mOnPredmet.clear();
    mHintPanel.mTips.clear();
    return mLevel->ShowHint(flag);
  }
  void Done(const std::wstring& category, const std::wstring& name) {
    gCurrentUser.mGameProgress.SetValue(category, name, 3);
  }
  CHintPanel mHintPanel{&mCalls};
  CRouteMap mMap;
};

TEST_F(HintTest, TheClassesAnswerInTheirOrder) {
  Start();
  for (const auto& [category, name] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"find", L"key"}, {L"free", L"coin"}, {L"hog", L"spoon"}, {L"sfind", L"rope"}, {L"spush", L"rope"},
           {L"region", L"chest"}, {L"push", L"oil"}, {L"mouse", L"bell"}, {L"mouse", L"sign"}})
    OpenItem(*mLevel, category, name);
  SSadanieSimple* sign = nullptr;
  ASSERT_TRUE(gCurrentUser.mGameProgress.FindValue(L"mouse", L"sign", &sign));
  sign->mText = L"t_sign";
  OpenItem(R(1), L"find", L"a");
  gCurrentUser.SetCounter(L"oil", 1);

  // Each step: what the press marks, then what the player's doing it leaves done.
  // Things to find: the find and free items are one class, one of them picked.
  std::vector<std::string> found;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Press(), 1);
    ASSERT_EQ(Marks().size(), 1u);
    found.push_back(Marks()[0]);
    if (found.back() == "0:TKey") Done(L"find", L"key");
    if (found.back() == "0:TCoin") Done(L"free", L"coin");
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"0:TCoin", "0:TKey"}));
  const struct {
    const char* name;
    std::vector<std::string> marks;
    std::vector<std::string> onPredmet;
    std::vector<std::string> tips;
    std::vector<std::pair<std::wstring, std::wstring>> done;
  } steps[] = {
      {"hidden objects", {"0:TSpoon"}, {}, {}, {{L"hog", L"spoon"}}},
      {"a pair: where to take it, then where to use it", {"0:TRope", "1:THook"}, {}, {}, {{L"sfind", L"rope"}}},
      {"the region with something to find", {"0:TChest"}, {}, {}, {}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(Marks(), s.marks);
    EXPECT_EQ(mHintPanel.mOnPredmet, s.onPredmet);
    EXPECT_EQ(mHintPanel.mTips, s.tips);
    for (const auto& [c, n] : s.done) Done(c, n);
  }
  // The region's find done; the held item: marker 1 on its place and the inventory item.
  R(1).DeleteItem(L"find", L"a");
  Done(L"find", L"a");
  {
    SCOPED_TRACE("an item to use");
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(Marks(), std::vector<std::string>{"1:TLock"});
    EXPECT_EQ(mHintPanel.mOnPredmet, std::vector<std::string>{"oil"});
  }
  gCurrentUser.SetCounter(L"oil", 0);
  gCurrentUser.mCounters.clear();
  {
    SCOPED_TRACE("a mouse object with a text: its tip");
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(Marks(), std::vector<std::string>{"0:TSign"});
    EXPECT_EQ(mHintPanel.mTips, std::vector<std::string>{"k_game_text/t_sign"});
  }
  Done(L"mouse", L"sign");
  {
    SCOPED_TRACE("a mouse object");
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(Marks(), std::vector<std::string>{"0:TBell"});
  }
  Done(L"mouse", L"bell");
  {
    SCOPED_TRACE("nothing left and no map");
    EXPECT_EQ(Press(), 0);
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(mLevel->FindHintTarget(), 0);
  }
}

TEST_F(HintTest, TheHeldItemAndTheSecondListChangeWhatIsShown) {
  Start();
  OpenItem(*mLevel, L"sfind", L"rope");
  OpenItem(*mLevel, L"spush", L"rope");
  OpenItem(*mLevel, L"find", L"key");
  // Holding the pair's item: its place to use comes before everything else, marker 0 only.
  mHintPanel.mHeld = L"rope";
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Marks(), std::vector<std::string>{"0:THook"});
  mHintPanel.mHeld.clear();
  Done(L"find", L"key");
  Done(L"sfind", L"rope");
  Done(L"spush", L"rope");

  // A push item not held gives no hint; one on the panel's second list does; one that is
  // no item of the logic never does.
  OpenItem(*mLevel, L"push", L"oil");
  EXPECT_EQ(Press(), 0);
  mHintPanel.mSecondList = L"oil";
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Marks(), std::vector<std::string>{"1:TLock"});
  EXPECT_EQ(mLevel->FindHintTarget(), 0) << "the search for work counts held items only";
  gSceneLogic = nullptr;
  EXPECT_EQ(Press(), 0) << "no logic: no item of it";
  gSceneLogic = mLogic.get();
}

// The pair class: an item to take up and its place of use in one scene. Where the markers go
// depends on what the hand holds; the item in the hand counts even when its own click is
// refused (it has left the scene); without a panel only the place of use is marked.
TEST_F(HintTest, APairMarksWhereToTakeTheItemAndWhereToUseIt) {
  Start();
  OpenItem(*mLevel, L"sfind", L"rope");
  OpenItem(*mLevel, L"spush", L"rope");
  const struct {
    const char* name;
    const wchar_t* held;
    std::vector<std::string> marks;
  } cases[] = {
      {"empty hand: take it there, use it here", L"", {"0:TRope", "1:THook"}},
      {"another item held: the same", L"oil", {"0:TRope", "1:THook"}},
      {"the item held: only where to use it", L"rope", {"0:THook"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mHintPanel.mHeld = c.held;
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(Marks(), c.marks);
  }
  mHintPanel.mHeld.clear();
  gScenePanel = nullptr;
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(mLevel->GetHintEntry(), 4) << "no panel: the place of use only";
  gScenePanel = &mHintPanel;
  // Taken up, the rope's own click is refused; held, it still makes the pair.
  Actions("<Action Name=\"mc_TRope\" Ret=\"0\"><Run Type=\"Sound\" par1=\"Lock\"/></Action>");
  mHintPanel.mHeld = L"rope";
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Marks(), std::vector<std::string>{"0:THook"});
  mHintPanel.mHeld.clear();
  EXPECT_EQ(Press(), 0) << "not held and refused: no pair";
}

TEST_F(HintTest, AHintNeverPointsAtWhatAClickRefuses) {
  Start();
  OpenItem(*mLevel, L"find", L"key");
  OpenItem(*mLevel, L"mouse", L"bell");
  // The key's click is refused by its own click action, the bell by the episode's.
  Actions("<Action Name=\"mc_TKey\" Ret=\"0\"><Run Type=\"Sound\" par1=\"Lock\"/></Action>");
  mEpisod.mAnswer = 0;
  EXPECT_EQ(Press(), 0);
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(Press(1), 0);
  mEpisod.mAnswer = 1;
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Marks(), std::vector<std::string>{"0:TBell"}) << "the key stays refused by its own action";
}

TEST_F(HintTest, TheFlagAsksWithoutShowingAndADelayedActionBlocks) {
  Start();
  OpenItem(*mLevel, L"find", L"key");
  EXPECT_EQ(Press(1), 1);
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(mLevel->GetHintShown(), 0);
  Actions("<Action Name=\"a_wait\"><Run Type=\"Pause\" par_i1=\"500\"/></Action>");
  mLevel->RunAction(L"a_wait", 0, 0, -1);
  ASSERT_EQ(mLevel->GetSceneEventCode(), 3);
  EXPECT_EQ(Press(), 0) << "a delayed action waits";
  EXPECT_EQ(Press(1), 1);
  mLevel->ClearWaitQueue();
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(mLevel->GetHintShown(), 1);
}

TEST_F(HintTest, AnOpenRegionHintsFirstThenClosesForTheLevel) {
  OpenItem(*mLevel, L"find", L"key");
  OpenRegion1();
  OpenItem(R(1), L"find", L"a");
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(Marks(), std::vector<std::string>{"0:region:TA"});
  EXPECT_EQ(mLevel->GetSceneEventCode(), 4) << "the region stays open";

  // Nothing left in the region: it closes and, with no other wait queued, the level's own
  // hint shows in the same press.
  R(1).DeleteItem(L"find", L"a");
  Done(L"find", L"a");
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(mLevel->GetSceneEventCode(), 5) << "closing";
  EXPECT_EQ(Marks(), std::vector<std::string>{"0:TKey"});
  Frames(60);
  EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
  EXPECT_NE(std::find(mLevel->mActions.begin(), mLevel->mActions.end(), L"close_region_Back_L_reg_1.xml"),
            mLevel->mActions.end());
}

TEST_F(HintTest, ARegionThatCannotCloseYetShowsTheCurrentTip) {
  Start();
  ASSERT_EQ(mLevel->RunAction(L"mc_region_chest", 0, 0, -1), 1);
  ASSERT_EQ(mLevel->GetSceneEventCode(), 4);
  // Still opening: nothing to hint in it, and it cannot close.
  EXPECT_EQ(Press(), 0);
  EXPECT_EQ(mHintPanel.mTips, std::vector<std::string>{"k_game_text/t_d_tips"});
  gCurrentUser.mGameProgress.SetValue(L"tips", L"t1", 1);
  SSadanieSimple* tip = nullptr;
  ASSERT_TRUE(gCurrentUser.mGameProgress.FindValue(L"tips", L"t1", &tip));
  tip->mText = L"t_look_up";
  EXPECT_EQ(Press(), 0);
  EXPECT_EQ(mHintPanel.mTips, std::vector<std::string>{"k_game_text/t_look_up"});
  EXPECT_EQ(mLevel->GetSceneEventCode(), 4);
}

TEST_F(HintTest, WithNothingLeftTheHintPointsTheWayOut) {
  Start();
  gLogicMap = &mMap;
  const struct {
    const char* name;
    std::wstring portal;
    int steps;
    int mapAvailable;
    int answer;
    std::vector<std::string> marks;
    int started;
  } cases[] = {
      {"a neighbour with work: its portal here", L"TPO_door", 0, 1, -1, {"0:TPO_door"}, 0},
      {"further away, the map not yet available: the portal", L"TPO_door", 2, 0, -1, {"0:TPO_door"}, 0},
      {"further away with the map: the map opens with its hint", L"TPO_door", 2, 1, -1, {}, 1},
      {"no route", L"", 0, 1, 0, {}, 0},
      {"a portal this scene does not hold", L"TPO_cellar", 0, 1, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mMap.mPortal = c.portal;
    mMap.mSteps = c.steps;
    mMap.mStarted = 0;
    gCurrentUser.mMapAvailable = c.mapAvailable;
    EXPECT_EQ(Press(), c.answer);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(mMap.mStarted, c.started);
  }
  const int asked = mMap.mAsked;
  EXPECT_EQ(Press(1), 0);
  EXPECT_EQ(mMap.mAsked, asked) << "asking whether a hint exists never asks the map";
}

TEST_F(HintTest, RunHintMarksTheNamedObject) {
  Start();
  Actions("<Action Name=\"a_show\"><Run Type=\"Hint\" par1=\"TBell\"/></Action>"
          "<Action Name=\"a_lost\"><Run Type=\"Hint\" par1=\"TNowhere\"/></Action>");
  const int stops = mHintPanel.mHintStops;
  mHintPanel.mMarks.clear();
  mLevel->RunAction(L"a_show", 0, 0, -1);
  EXPECT_EQ(mHintPanel.mHintStops, stops + 1);
  EXPECT_EQ(Marks(), std::vector<std::string>{"0:TBell"});
  mHintPanel.mMarks.clear();
  mLevel->RunAction(L"a_lost", 0, 0, -1);
  EXPECT_TRUE(Marks().empty());
  EXPECT_NE(Log().find("Run Hint: no object TNowhere"), std::string::npos);
}

}  // namespace
