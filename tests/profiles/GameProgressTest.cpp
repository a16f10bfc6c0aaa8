// The quest-progress store and the saved action table.
#include <gtest/gtest.h>

#include <vector>

#include "Profiles/BinaryIO.h"
#include "Profiles/GameProgress.h"

namespace {

SActionInfo Act(const std::wstring& name, int ref) {
  SActionInfo a;
  a.Name = name;
  a.Ref = ref;
  return a;
}

}  // namespace

TEST(GameProgress, SimpleItems) {
  SGameProgress p;
  EXPECT_EQ(p.GetValue(L"find", L"x"), 0);
  // Reading an absent value must not create its category.
  EXPECT_TRUE(p.mSimple.empty());
  // The result tells whether the item already existed: the first call adds it and returns false,
  // the second changes it and returns true.
  EXPECT_FALSE(p.SetValue(L"find", L"Flag", 1));
  EXPECT_TRUE(p.SetValue(L"find", L"Flag", 3));
  EXPECT_EQ(p.GetValue(L"find", L"Flag"), 3);
  EXPECT_EQ(p.GetValue(L"find", L"flag"), 0);
  p.AddValue(L"tips", SSadanieSimple{L"X", 1, L"t1"});
  p.AddValue(L"tips", SSadanieSimple{L"Y", 1, L""});
  std::wstring text;
  // Y was added later and is active but has no text, so the search goes back to X and returns
  // "t1".
  EXPECT_TRUE(p.GetLastActiveText(L"tips", text));
  EXPECT_EQ(text, L"t1");
  p.AddValue(L"tips", SSadanieSimple{L"Z", 1, L"t3"});
  EXPECT_TRUE(p.GetLastActiveText(L"tips", text));
  EXPECT_EQ(text, L"t3");
  EXPECT_TRUE(p.RemoveValue(L"tips", L"Z"));
  EXPECT_FALSE(p.RemoveValue(L"none", L"Z"));
  EXPECT_FALSE(p.SetComplexValue(L"hog", L"missing", 1));
  EXPECT_EQ(p.mComplex.count(L"hog"), 1u);  // the category stays, empty
}

TEST(GameProgress, Pieces) {
  SGameProgress p;
  SSadanieComplex c;
  c.mName = L"Vase";
  for (int k = 1; k <= 3; ++k) {
    SSadanieKusok piece;
    piece.mNum = k;
    piece.mActive = 1;
    c.mKuski.push_back(piece);
  }
  p.AddComplex(L"hog", c);
  EXPECT_TRUE(p.TakeKusok(L"hog", L"Vase", 2));
  EXPECT_FALSE(p.IsLastKusok(L"hog", L"Vase", 1));
  EXPECT_TRUE(p.TakeKusok(L"hog", L"Vase", 1));
  // Pieces 1 and 2 are taken and only 3 is left. The answer is true for number 1 although that
  // piece is itself taken: the count of pieces left decides, provided the number exists.
  EXPECT_TRUE(p.IsLastKusok(L"hog", L"Vase", 1));
  EXPECT_FALSE(p.IsLastKusok(L"hog", L"Vase", 9));
  EXPECT_EQ(p.GetKuskiLeft(L"hog", L"Vase"), 1);
  EXPECT_FALSE(p.AreAllKuskiTaken(L"hog", L"Vase"));
  EXPECT_TRUE(p.TakeKusok(L"hog", L"Vase", 3));
  EXPECT_TRUE(p.AreAllKuskiTaken(L"hog", L"Vase"));
  // An unknown item does not count as finished, although it has no pieces left to take.
  EXPECT_FALSE(p.AreAllKuskiTaken(L"hog", L"Other"));
  // Piece texts keep at most 49 units and a terminator.
  p.SetKusokText(L"hog", L"Vase", 2, std::wstring(60, L'k'));
  std::wstring text;
  EXPECT_TRUE(p.GetKusokText(L"hog", L"Vase", 2, text));
  EXPECT_EQ(text, std::wstring(49, L'k'));
  EXPECT_FALSE(p.GetKusokText(L"hog", L"Vase", 7, text));
}

TEST(GameProgress, TaskCounters) {
  SGameProgress p;
  // A scene without a counter entry counts as done, yet also reports second-kind tasks left; the
  // two answers are independent.
  EXPECT_TRUE(p.IsBackDone(L"Back_9"));
  EXPECT_TRUE(p.HasTasksLeft2(L"Back_9"));
  p.mBackTasks[L"Back_1"].mTasksLeft = 1;
  p.mBackTasks[L"Back_1"].mChildTasksLeft[L"R"] = 3;
  EXPECT_FALSE(p.IsBackDone(L"Back_1"));
  p.DecTasksLeft(L"Back_1");
  // The scene's own counter alone decides: region R still has 3 tasks at this point.
  EXPECT_TRUE(p.IsBackDone(L"Back_1"));
  // Setting clamps a negative number to 0, but the decrement below does not and goes on to -1,
  // which still counts as done.
  p.SetChildTasksLeft(L"Back_1", L"R", -4);
  EXPECT_EQ(p.mBackTasks[L"Back_1"].mChildTasksLeft[L"R"], 0);
  p.DecChildTasksLeft(L"Back_1", L"R");
  EXPECT_EQ(p.mBackTasks[L"Back_1"].mChildTasksLeft[L"R"], -1);
  EXPECT_TRUE(p.IsChildDone(L"Back_1", L"R"));
  p.SetChildTasksLeft(L"Back_1", L"Unlisted", 5);
  // Setting a region that is not listed adds nothing. count() is used because operator[] would
  // create the entry being tested for.
  EXPECT_EQ(p.mBackTasks[L"Back_1"].mChildTasksLeft.count(L"Unlisted"), 0u);
}

TEST(GameProgress, ClearKeepsTheEpisodeNameThroughSaveAndLoad) {
  SGameProgress p;
  p.mEpisodeName = L"Ep_1";
  p.mReserved1 = 3;
  p.SetValue(L"find", L"a", 1);
  p.Clear();
  std::vector<uint8_t> bytes;
  CByteWriter out(bytes);
  ASSERT_TRUE(p.Save(out));
  SGameProgress back;
  // The reader gets a raw pointer into the vector, so it is made only after Save has finished
  // growing it.
  CByteReader in(bytes.data(), bytes.size());
  ASSERT_TRUE(back.Load(in));
  EXPECT_EQ(back.mEpisodeName, L"Ep_1");
  EXPECT_EQ(back.mReserved1, 3);
  EXPECT_TRUE(back.mSimple.empty());
}

// Assign copies the plain progress but merges the action table. The set of actions and their
// commands stay those of the target; only Ref is taken from the saved side where both have the
// action.
TEST(GameProgress, AssignKeepsTemplateActionsWithSavedRefs) {
  SGameProgress templ;
  SActionInfo a = Act(L"a_open", 3);
  // One command marks the target's record: if Assign replaced the whole record with the saved one,
  // the list would be empty.
  a.commands.emplace_back();
  templ.mActionTable.mActions[L"a_open"] = a;
  templ.mActionTable.mBacks[L"Back_1"].mActions[L"a_b"] = Act(L"a_b", 2);
  SGameProgress saved;
  saved.mBackName = L"Back_1";
  saved.mActionTable.mActions[L"a_open"] = Act(L"a_open", 1);
  saved.mActionTable.mActions[L"a_only_saved"] = Act(L"a_only_saved", 1);
  saved.SetValue(L"find", L"f", 1);
  templ.Assign(saved);
  EXPECT_EQ(templ.mBackName, L"Back_1");
  EXPECT_EQ(templ.GetValue(L"find", L"f"), 1);
  EXPECT_EQ(templ.mActionTable.mActions.size(), 1u);
  EXPECT_EQ(templ.mActionTable.mActions[L"a_open"].Ref, 1);
  EXPECT_EQ(templ.mActionTable.mActions[L"a_open"].commands.size(), 1u);
  // The saved table has no entry for this scene, so its action keeps its own count of 2.
  EXPECT_EQ(templ.mActionTable.mBacks[L"Back_1"].mActions[L"a_b"].Ref, 2);
}

TEST(ActionTable, SearchesByPrefixAndPart) {
  SActionTable t;
  for (const wchar_t* name : {L"gpanel_mc_X_Y", L"gpanel_mc_XY_Z", L"gpanel_mc_X_Y_Z"})
    t.mActions[name] = Act(name, 1);
  t.mBacks[L"Back_1"].mRegions[L"R"][L"GPANEL_MC_Q_W"] = Act(L"GPANEL_MC_Q_W", 1);
  EXPECT_TRUE(t.HasActionLike(L"gpanel_mc", L"X"));
  EXPECT_TRUE(t.HasActionLike(L"gpanel_mc", L"W"));   // prefix ignores case, in a region
  EXPECT_FALSE(t.HasActionLike(L"gpanel_mc", L"w"));  // the part does not
  // A part must equal a whole piece between underscores, so "Z_" finds nothing. A null part, as in
  // the next check, tests the prefix alone.
  EXPECT_FALSE(t.HasActionLike(L"gpanel_mc", L"Z_"));
  EXPECT_TRUE(t.HasActionLike(L"gpanel_mc_X_Y", nullptr));
  std::wstring partner;
  // A name made of the prefix and two parts is a pair; given one part, the search returns the
  // other, whichever side it stands on.
  EXPECT_TRUE(t.FindPartner(L"gpanel_mc", L"X", partner));
  EXPECT_EQ(partner, L"Y");
  EXPECT_TRUE(t.FindPartner(L"gpanel_mc", L"Y", partner));
  EXPECT_EQ(partner, L"X");
  EXPECT_TRUE(t.FindPartner(L"gpanel_mc", L"Z", partner));  // the three-part name is skipped
  EXPECT_EQ(partner, L"XY");
  EXPECT_FALSE(t.FindPartner(L"gpanel_mc", L"none", partner));
  // A failed search clears the output, which held "XY" from the call before.
  EXPECT_TRUE(partner.empty());
  SActionTable order;
  order.mActions[L"gpanel_mc_X_B"] = Act(L"gpanel_mc_X_B", 1);
  order.mActions[L"gpanel_mc_A_X"] = Act(L"gpanel_mc_A_X", 1);
  EXPECT_TRUE(order.FindPartner(L"gpanel_mc", L"X", partner));
  EXPECT_EQ(partner, L"A");  // the key that sorts first wins
}

TEST(ActionTable, TakeRefsAndLookups) {
  SActionTable mine;
  mine.mActions[L"a"] = Act(L"a", 5);
  mine.mBacks[L"B1"].mActions[L"b"] = Act(L"b", 5);
  mine.mBacks[L"B2"].mRegions[L"R"][L"r"] = Act(L"r", 5);
  SActionTable other;
  other.mActions[L"a"] = Act(L"a", 1);
  other.mActions[L"extra"] = Act(L"extra", 1);
  other.mBacks[L"B2"].mRegions[L"R"][L"r"] = Act(L"r", 2);
  // Counts are copied only for actions present on both sides, and no action is added: "a" goes
  // from 5 to 1, while "extra" stays unknown.
  mine.TakeRefs(other);
  SActionInfo* found = nullptr;
  ASSERT_TRUE(mine.FindAction(L"a", &found));
  EXPECT_EQ(found->Ref, 1);
  EXPECT_FALSE(mine.FindAction(L"extra", &found));
  ASSERT_TRUE(mine.FindBackAction(L"B1", L"b", &found));
  EXPECT_EQ(found->Ref, 5);  // the other table lacks the scene
  ASSERT_TRUE(mine.FindRegionAction(L"B2", L"R", L"r", &found));
  EXPECT_EQ(found->Ref, 2);
  // Region names mind case: the region is "R", so asking for "r" fails although the action "r"
  // exists.
  EXPECT_FALSE(mine.FindRegionAction(L"B2", L"r", L"r", &found));
}
