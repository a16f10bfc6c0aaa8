// The tutorial scenes' rules: which actions a showing tip lets through, how each tip is
// shown and ended, the first scene's difficulty prompt and the red marks' second.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "Interface/HintMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Level_1.h"
#include "Levels/Level_2.h"
#include "Levels/Level_2_Hog.h"
#include "Levels/Level_4_Hog.h"
#include "Levels/SceneFactory.h"
#include "Profiles/UserInfo.h"
#include "Regions/Region_1_1.h"

namespace {

// A tip box that records the tips it is asked to show and close.
class CTipBox : public CHintMenu {
 public:
  int SetHint(const std::wstring& name) override {
    mName = name;
    return 1;
  }
  // The pairing with mName works only because SetHint comes first: a ShowHint without it would
  // record the previous tip's name. The two unnamed parameters are dropped, so no test here can
  // depend on them.
  int ShowHint(const qvrmath::Vec3<float>& at, int clear, int arrow, int, float, float fade, int h, int v) override {
    mShown.push_back({mName, at, clear, arrow, fade, h, v});
    return 1;
  }
  int Update(float, qvrgame::CMouseCursor*) override { return 0; }  // up until it is closed
  void CloseHint(int, float) override { ++mCloses; }
  struct SShown {
    std::wstring name;
    qvrmath::Vec3<float> at;
    int clear, arrow;
    float fade;
    int h, v;
  };
  std::wstring mName;
  std::vector<SShown> mShown;
  int mCloses = 0;
};

// The scene's tip box and the actions it ran through RunAction.
template <class T>
class CTutorial : public T {
 public:
  // The body runs after mBox is built, so the scene gets a pointer to a live box. T is a dependent
  // base, which is why the member needs this-> to be found.
  CTutorial() { this->mTipBox = &mBox; }
  // The name is recorded before the scene sees it, so refused actions are in mRun too. Being an
  // override, it also catches the actions the scene runs itself; such a nested action is recorded
  // after the one that caused it.
  int OnAction(const std::wstring& name, int mode) override {
    mRun.push_back(name);
    return T::OnAction(name, mode);
  }
  CTipBox mBox;
  std::vector<std::wstring> mRun;
};

class TutorialScenes : public ::testing::Test {
 protected:
  // The user is a global, so each test starts from a default one with only the tips switched on.
  // The difficulty test relies on that default having no difficulty chosen.
  void SetUp() override {
    gCurrentUser = SUserInfo();
    gCurrentUser.mTutorialTipsOn = 1;
  }
  void TearDown() override { gCurrentUser = SUserInfo(); }
};

TEST_F(TutorialScenes, AnActionConcernsATargetByZoneKindCategoryOrItem) {
  struct SCase {
    const wchar_t* action;
    bool matches;
  };
  // The target is the same for every row. The table fixes that letter case is ignored, that a bare
  // zone name without a prefix does not match, and that a tail after the item, as in _kus, is
  // accepted after del_ but not after mm_.
  const SCase cases[] = {
      {L"mm_TF_B1Ruchka", true},         {L"MC_tf_b1ruchka", true},        {L"del_TF_B1Ruchka", true},
      {L"mc_simple", true},              {L"del_find", true},              {L"mc_find_B1Ruchka", true},
      {L"del_find_B1Ruchka_kus", true},  {L"mm_find_B1Ruchka_kus", false}, {L"a_hint_Find", false},
      {L"mc_region_B1R1", false},        {L"del_find_Other", false},       {L"TF_B1Ruchka", false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CBaseBack::MatchesHintTarget(c.action, L"simple", L"find", L"B1Ruchka", L"TF_B1Ruchka"), c.matches)
        << std::string(c.action, c.action + std::wcslen(c.action));
  // With an empty part tried, the prefix mm_ plus nothing would equal the action mm_ and match.
  EXPECT_FALSE(CBaseBack::MatchesHintTarget(L"mm_", L"", L"", L"", L"")) << "empty parts are not tried";
}

// A dynamic_cast gives null both for a null pointer and for an object of another class, so one
// check covers a file name the factory does not know and one it maps wrongly. BACK_1.xml is in
// capitals to show that case does not matter.
TEST_F(TutorialScenes, TheFactoryMakesTheTutorialClassesByFileName) {
  std::unique_ptr<CBaseLevel> one(CreateLevelByXml(L"BACK_1.xml"));
  EXPECT_NE(dynamic_cast<CLevel_1*>(one.get()), nullptr);
  std::unique_ptr<CBaseLevel> two(CreateLevelByXml(L"Back_2.xml"));
  EXPECT_NE(dynamic_cast<CLevel_2*>(two.get()), nullptr);
  std::unique_ptr<CBaseLevel> hog(CreateLevelByXml(L"Back_2_Hog.xml"));
  EXPECT_NE(dynamic_cast<CLevel_2_Hog*>(hog.get()), nullptr);
  std::unique_ptr<CBaseLevel> hog4(CreateLevelByXml(L"Back_4_Hog.xml"));
  EXPECT_NE(dynamic_cast<CLevel_4_Hog*>(hog4.get()), nullptr);
  std::unique_ptr<CBaseRegion> region(CreateRegionByXml(L"Back_1_reg_1.xml"));
  EXPECT_NE(dynamic_cast<CRegion_1_1*>(region.get()), nullptr);
}

TEST_F(TutorialScenes, AShowingTipLetsOnlyItsTargetThroughAndItsEndingActionEndsIt) {
  CTutorial<CLevel_1> scene;
  // The tip is already up when the gate is asked, and a_hint_Find is not its target, so the
  // starting action itself is answered with 0.
  EXPECT_EQ(scene.OnAction(L"a_hint_Find", 0), 0) << "the tip gates the action that started it";
  ASSERT_EQ(scene.mBox.mShown.size(), 1u);
  // This reference points into a vector, so it holds only until another tip is shown; it is used
  // up before the next action runs.
  const CTipBox::SShown& shown = scene.mBox.mShown[0];
  EXPECT_EQ(shown.name, L"HintFind");
  EXPECT_TRUE(shown.at == qvrmath::Vec3<float>(420.0f, 0.0f, 0.0f));
  EXPECT_EQ(shown.clear, 1);
  EXPECT_EQ(shown.arrow, 1);
  EXPECT_EQ(shown.fade, 2.0f);
  EXPECT_EQ(shown.h, 2);
  EXPECT_EQ(shown.v, 8);
  // Code 12 is what the scene reports while a tip is up and 0 when there is none; the tests below
  // use it to tell the two states apart.
  EXPECT_EQ(scene.GetSceneEventCode(), 12);
  struct SCase {
    const wchar_t* action;
    int mode, answer;
  };
  // The same mc_region_B1R1 is refused in mode 0 and passes in mode 1, so the mode alone makes the
  // difference. A refused a_hint_Region must not start its tip either, which the count of shown
  // tips after the loop confirms.
  const SCase cases[] = {
      {L"mc_region_B1R1", 0, 0},     // another target
      {L"a_hint_Region", 0, 0},      // a later start is not reached
      {L"mc_region_B1R1", 1, 1},     // a query always passes
      {L"mm_TF_B1Ruchka", 0, 1},     // the target
      {L"mc_find_B1Ruchka", 0, 1},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(scene.OnAction(c.action, c.mode), c.answer) << std::string(c.action, c.action + std::wcslen(c.action));
    EXPECT_EQ(scene.GetSceneEventCode(), 12) << "still showing";
  }
  EXPECT_EQ(scene.mBox.mShown.size(), 1u);
  // Both mc_find_B1Ruchka and this action concern the target and pass, but only this one ends the
  // tip.
  EXPECT_EQ(scene.OnAction(L"del_find_B1Ruchka", 0), 1);
  EXPECT_EQ(scene.GetSceneEventCode(), 0) << "ended";
  EXPECT_GE(scene.mBox.mCloses, 1);
  // This action was refused while the tip was up, so the answer 1 shows that the gate went away
  // with it.
  EXPECT_EQ(scene.OnAction(L"mc_region_B1R1", 0), 1) << "nothing gates any more";
}

TEST_F(TutorialScenes, WithTheTipsOffNothingIsShownAndEveryActionPasses) {
  gCurrentUser.mTutorialTipsOn = 0;
  CTutorial<CLevel_2> scene;
  // With the tips on, a start is answered with 0 by its own tip, as in the first scene; here no
  // tip exists to refuse it.
  EXPECT_EQ(scene.OnAction(L"a_hint_HogScene", 0), 1);
  EXPECT_EQ(scene.GetSceneEventCode(), 0);
  EXPECT_TRUE(scene.mBox.mShown.empty());
  EXPECT_EQ(scene.OnAction(L"mc_anything", 0), 1);
}

TEST_F(TutorialScenes, EndingAStepStartsTheNextOrRunsItsFollowUp) {
  CTutorial<CLevel_2> two;
  two.OnAction(L"a_hint_HogScene", 0);
  EXPECT_EQ(two.OnAction(L"mc_hog_B2HogDivan", 0), 1);
  EXPECT_EQ(two.GetSceneEventCode(), 0);
  // The follow-up is run from inside the handling of mc_hog_B2HogDivan and is recorded after it,
  // so it is the last entry.
  EXPECT_EQ(two.mRun.back(), L"a_hint_HogScene_done");

  CTutorial<CLevel_2_Hog> hog;
  hog.OnAction(L"a_HintNoj", 0);
  // The ending action is still answered by the tip it ends, so it passes with 1 although the next
  // tip is up by the time the call returns.
  EXPECT_EQ(hog.OnAction(L"del_sfind_H2Car", 0), 1);
  EXPECT_EQ(hog.GetTutorialHintName(), L"HintNojPush");
  EXPECT_EQ(hog.GetSceneEventCode(), 12);
  EXPECT_EQ(hog.OnAction(L"mc_sfind_H2Car", 0), 0) << "the next tip gates now";
  EXPECT_EQ(hog.OnAction(L"del_spush_H2Car", 0), 1);
  EXPECT_EQ(hog.GetSceneEventCode(), 0);

  // Scene 4: while the panel's item is pointed at, only the close-up is shut.
  CTutorial<CLevel_4_Hog> four;
  // This tip turns the usual gate round: it refuses the close-up's actions and lets others
  // through. Once a_on_cursor_H4Bant has moved on to HintPredmPush, mc_find_other, which had just
  // passed, is refused.
  four.OnAction(L"a_HintPredmPanel", 0);
  EXPECT_EQ(four.OnAction(L"mc_region", 0), 0);
  EXPECT_EQ(four.OnAction(L"mc_TR_H4R", 0), 0);
  EXPECT_EQ(four.OnAction(L"mc_find_other", 0), 1);
  four.OnAction(L"a_on_cursor_H4Bant", 0);
  EXPECT_EQ(four.GetTutorialHintName(), L"HintPredmPush");
  EXPECT_EQ(four.OnAction(L"mc_find_other", 0), 0);
}

TEST_F(TutorialScenes, TheRedMarksRefuseEverythingAndIgnoreClicksForASecond) {
  CTutorial<CLevel_2_Hog> hog;
  hog.OnAction(L"a_HintRed", 0);
  EXPECT_EQ(hog.GetTutorialHintName(), L"HintRed");
  EXPECT_EQ(hog.OnAction(L"mc_hog_Magnit", 0), 0);
  EXPECT_EQ(hog.OnAction(L"del_sfind_H2Car", 0), 0);
  // 19 steps of 0.05 make 0.95 seconds, just short of the second, and the null cursor means that
  // no click is possible.
  for (int i = 0; i < 19; ++i) hog.UpdateGame(0.05f, nullptr);
  EXPECT_EQ(hog.GetSceneEventCode(), 12) << "no click can end it in its first second, and none was made";
}

TEST_F(TutorialScenes, TheFirstSceneAsksForTheDifficultyOnceAnEntryWhileNoneIsChosen) {
  // The menu is declared before the scene, so it outlives it, and the global is cleared at the end
  // because it would otherwise point to a dead local.
  CSelectDifficultyMenu menu(nullptr, nullptr);
  gSelectDifficultyMenu = &menu;
  CTutorial<CLevel_1> scene;
  scene.OnAction(L"a_back_start", 0);
  scene.UpdateGame(0.05f, nullptr);
  EXPECT_EQ(menu.GetShowState(), 0) << "not before a tenth of a second";
  // The steps add up to 0.11 seconds, clearly past the tenth, so the check does not hang on how
  // 0.1 is rounded.
  scene.UpdateGame(0.06f, nullptr);
  EXPECT_EQ(menu.GetShowState(), 1);
  EXPECT_TRUE(menu.GetVisible());
  menu.Hide();
  // 200 steps of 0.05 are ten seconds, ample time for a second prompt if the scene still had one
  // pending.
  for (int i = 0; i < 200; ++i) scene.UpdateGame(0.05f, nullptr);
  EXPECT_EQ(menu.GetShowState(), -1) << "once an entry";
  // With a difficulty chosen a later entry does not ask.
  gCurrentUser.mDifficulty = 1;
  // A new a_back_start is a new entry, which would ask again; the 0.25 seconds that follow are
  // well past the delay, so only the chosen difficulty can hold the prompt back.
  scene.OnAction(L"a_back_start", 0);
  for (int i = 0; i < 5; ++i) scene.UpdateGame(0.05f, nullptr);
  EXPECT_EQ(menu.GetShowState(), -1) << "not shown again";
  gSelectDifficultyMenu = nullptr;
}

}  // namespace
