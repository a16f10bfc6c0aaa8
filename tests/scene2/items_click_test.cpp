// Item records, hover and click by category, complex pieces, queries and counts.
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/ParticleSystem.h"
#include "Scene2Fixture.h"

namespace scene2test {
namespace {

using Items = Scene2Fixture;

// One row of the click table: the object state and held item set up before the click, then what
// must hold after it. `entry` indexes mBack->Objects(), and `delRan` also decides whether the
// stored progress is checked.
struct SClickCase {
  const wchar_t* category;
  const wchar_t* name;
  int entry;
  const wchar_t* held;  // cursor item
  int stateBefore;
  int stateAfter;
  bool delRan;
  int wrongMark;
};

TEST_F(Items, SimpleClickByCategoryHandAndState) {
  const SClickCase cases[] = {
      {L"find", L"a", 0, L"", 1, 3, true, 0},
      {L"find", L"a", 0, L"x", 1, 1, false, 0},  // needs an empty hand
      {L"find", L"a", 0, L"", 0, 0, false, 0},   // not open: the click stops
      {L"hog", L"c", 2, L"x", 1, 3, true, 0},    // hog takes with an item in hand
      {L"push", L"b", 1, L"b", 1, 3, true, 0},
      {L"push", L"b", 1, L"", 1, 1, false, 0},   // empty hand: the item's hint
      {L"push", L"b", 1, L"x", 1, 1, false, 1},  // wrong item: only the mark
  };
  for (const SClickCase& c : cases) {
    SCOPED_TRACE(std::wstring(c.category) + L" held=" + c.held + L" state=" + std::to_wstring(c.stateBefore));
    // The rows share one fixture, so progress, recorded runs and drops are emptied each time.
    // Without this, del_find_a from the first row would still be found in the second, which
    // expects no run. mTips is left to grow, so the check after the loop counts hints over the
    // whole table.
    gCurrentUser.mGameProgress = SGameProgress{};
    mEpisod.mRuns.clear();
    mPanel.mDrops.clear();
    OpenSimple(c.category, c.name);
    // Set after OpenSimple so that the row's state wins; the row starting at 0 depends on this
    // order.
    mBack->Objects()[c.entry].mState = c.stateBefore;
    mPanel.mHeld = c.held;
    const int r = mBack->OnEntryMouse(c.entry, 1, &mCursor);
    EXPECT_EQ(r & 1, 1);
    EXPECT_EQ(mBack->Objects()[c.entry].mState, c.stateAfter);
    const std::wstring del = std::wstring(L"del_") + c.category + L"_" + c.name;
    // Kept in a local because the search below needs begin and end from the same container.
    const auto runs = EpisodRuns();
    EXPECT_EQ(std::find(runs.begin(), runs.end(), del) != runs.end(), c.delRan);
    EXPECT_EQ(mBack->IsWrongItemShown(), c.wrongMark);
    if (c.delRan) {
      // A successful click has to reach the profile too, not only the scene object.
      EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(c.category, c.name), 3);
    }
  }
  // An empty hand on a "push" place shows the item's hint text.
  ASSERT_EQ(mPanel.mTips.size(), 1u);
  // Just the empty-handed "push" row adds a tip; the wrong-item row with "x" raises the mark
  // instead, which is why the count is 1.
  EXPECT_EQ(mPanel.mTips[0], L"tips_gp|oil it|");
}

TEST_F(Items, UsedPushPlaceStaysVisibleAndConsumesItem) {
  OpenSimple(L"push", L"b");
  mPanel.mHeld = L"b";
  mBack->OnEntryMouse(1, 1, &mCursor);
  EXPECT_EQ(mBack->Objects()[1].mVisible, 1);
  EXPECT_EQ(mBack->Objects()[1].mPickable, 0);
  EXPECT_EQ(mPanel.mDrops, std::vector<int>{2});
}

TEST_F(Items, RefusedDelActionChangesNothing) {
  OpenSimple(L"find", L"a");
  mEpisod.mRefuse.insert(L"del_find_a");
  // The result is 3 although the action is refused, so it does not tell whether the item was
  // taken. State and progress show that.
  EXPECT_EQ(mBack->OnEntryMouse(0, 1, &mCursor), 3);
  EXPECT_EQ(mBack->Objects()[0].mState, 1);
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"a"), 1);
}

TEST_F(Items, HoverAndClickActionNamesInOrder) {
  OpenSimple(L"find", L"a");
  mBack->OnEntryMouse(0, 1, &mCursor);
  std::vector<std::wstring> hooked;
  for (auto& h : mBack->mHooked) hooked.push_back(h.first);
  // Names go from the object's own to the most general, and the whole hover chain comes before the
  // click chain.
  EXPECT_EQ(hooked, (std::vector<std::wstring>{L"mm_TA", L"mm_find_a", L"mm_find", L"mm_simple", L"mc_TA",
                                               L"mc_find_a", L"mc_find", L"mc_simple"}));
  // Emptied so that the next size check sees the second call alone. Index -1 hits no object and
  // yields a single name, with no hover step.
  mBack->mHooked.clear();
  mBack->OnEntryMouse(-1, 1, &mCursor);
  ASSERT_EQ(mBack->mHooked.size(), 1u);
  EXPECT_EQ(mBack->mHooked[0].first, L"mc_empty");
}

TEST_F(Items, FailedHoverSuppressesClick) {
  OpenSimple(L"find", L"a");
  // Refusing one name in the middle of the hover chain is enough to leave the item untaken.
  mBack->mRefuse.insert(L"mm_find");
  EXPECT_EQ(mBack->OnEntryMouse(0, 1, &mCursor), 3);
  EXPECT_EQ(mBack->Objects()[0].mState, 1);
}

TEST_F(Items, ComplexPiecesRunThreeDelActionsAndLastOne) {
  OpenComplex(L"find", L"loc", {1, 2});
  EXPECT_EQ(mBack->Objects()[3].mState, 1);
  mBack->OnEntryMouse(3, 1, &mCursor);
  EXPECT_EQ(mBack->Objects()[3].mState, 3);
  // Piece 2 is still live here, so the action for the whole item, del_find_loc, must not have run
  // yet.
  EXPECT_EQ(EpisodRuns(), std::vector<std::wstring>{L"del_find_loc_kus"});
  mEpisod.mRuns.clear();
  mBack->OnEntryMouse(4, 1, &mCursor);
  EXPECT_EQ(EpisodRuns(), (std::vector<std::wstring>{L"del_find_loc_kus", L"del_find_loc"}));
  // mTaken was not cleared between the clicks, unlike mRuns, so it lists both pieces in click
  // order.
  EXPECT_EQ(mEpisod.mTaken, (std::vector<int>{1, 2}));
  EXPECT_TRUE(mBack->ComplexItems().at(L"find")[0].mLivePieces.empty());
  bool ownDel = false;
  // The object's own action is recorded by the back's hooks rather than in the episode's runs, so
  // it is searched for there.
  for (auto& h : mBack->mHooked) ownDel = ownDel || h.first == L"del_TD";
  EXPECT_TRUE(ownDel);
}

TEST_F(Items, FoundSparkleOnlyWhereThePieceHasARenderObject) {
  // `ind` is the object index and runs against `num`: piece 1 sits on object 1, which has no
  // NameModel, and piece 2 on object 0. Clicking 1 and then 0 therefore takes pieces 1, 2.
  WriteScene("Data/Level/Back_s.xml", "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object TriangleModel=\"TOnly\"/>",
             "<Info><find><Object Name=\"loc\"><Kusok num=\"1\" ind=\"1\"/><Kusok num=\"2\" ind=\"0\"/></Object>"
             "</find></Info>");
  CActionBack back(mCore.get());
  ASSERT_EQ(back.LoadBack(L"Data/Level/Back_s.xml"), 1);
  back.MakeSceneObjects();
  back.SetName(L"Back_s.xml");
  back.SetEpisod(&mEpisod);
  qvrgame::CParticleStateManager presets;
  qvrgame::SEmiterPreset sparkle;
  sparkle.mName = L"pm_fv_part1";
  sparkle.mBurst = 5;
  presets.Add(sparkle);
  qvrgame::CParticleSystem particles(mCore.get());
  ASSERT_GE(particles.Init(0), 0);
  particles.SetStateManager(&presets);
  back.SetGlintParticles(&particles);
  SSadanieComplex rec;
  rec.mName = L"loc";
  rec.mValue = 1;
  for (int k : {1, 2}) {
    SSadanieKusok piece;
    piece.mNum = k;
    piece.mActive = 1;
    rec.mKuski.push_back(piece);
  }
  gCurrentUser.mGameProgress.AddComplex(L"find", rec);
  back.AddComplexItem(L"find", L"loc", nullptr, 0);
  // The pick-only piece is taken without a sparkle; the modelled one then gets its burst.
  back.OnEntryMouse(1, 1, &mCursor);
  EXPECT_EQ(back.Objects()[1].mState, 3);
  EXPECT_EQ(particles.GetEmiterCount(), 0);
  back.OnEntryMouse(0, 1, &mCursor);
  EXPECT_EQ(back.Objects()[0].mState, 3);
  // One emitter is expected even though the preset's mBurst is 5.
  EXPECT_EQ(particles.GetEmiterCount(), 1);
  EXPECT_EQ(mEpisod.mTaken, (std::vector<int>{1, 2}));
  // `particles` is declared after `back` and so is destroyed first; detaching it keeps `back` from
  // holding a dangling pointer during its own destruction.
  back.SetGlintParticles(nullptr);
}

TEST_F(Items, RefusedPieceIsNeitherTakenNorOfferedToQueries) {
  OpenComplex(L"find", L"loc", {1, 2});
  mEpisod.mAcceptPieces = false;
  mBack->OnEntryMouse(3, 1, &mCursor);
  EXPECT_EQ(mBack->Objects()[3].mState, 1);
  EXPECT_EQ(mBack->CanClickItem(3, L"simple", nullptr, nullptr, nullptr, -1), 1);  // no names: plain
  // Same object as the query above, but with category and name given the refusal counts and the
  // answer turns to 0.
  EXPECT_EQ(mBack->CanClickItem(3, L"complex", L"find", L"loc", nullptr, -1), 0);
}

TEST_F(Items, QueryAndCountsChangeNoProfileByte) {
  OpenSimple(L"find", L"a");
  OpenComplex(L"find", L"loc", {1, 2});
  SActionInfo counted;
  counted.Name = L"mc_TA";
  counted.Ref = 3;
  mBack->mActions[L"mc_TA"] = counted;
  std::vector<uint8_t> before, after;
  // Comparing the serialized profile covers every field that is written out, without naming them.
  ASSERT_TRUE(gCurrentUser.WriteToFile(before));
  const auto objects = mBack->Objects().size();
  mBack->CanClickItem(0, L"simple", L"find", L"a", nullptr, -1);
  mBack->CountItemsLeft(0);
  mBack->CountItemsLeft(1);
  mBack->CountMouseItems(1);
  mBack->RunOwnAction(L"mc_TA", 4, nullptr, -1);  // a region probe never counts
  ASSERT_TRUE(gCurrentUser.WriteToFile(after));
  EXPECT_EQ(before, after);
  // The counter lives in the back's action table, so it is checked apart from the profile bytes.
  EXPECT_EQ(mBack->mActions[L"mc_TA"].Ref, 3);
  EXPECT_EQ(mBack->Objects().size(), objects);
  EXPECT_EQ(mBack->Objects()[0].mState, 1);
}

TEST_F(Items, Counts) {
  OpenSimple(L"find", L"a");
  OpenSimple(L"push", L"b");
  OpenComplex(L"find", L"loc", {1, 2});
  EXPECT_EQ(mBack->CountFindItems(), 2);  // "a" and the complex item once
  EXPECT_EQ(mBack->CountPushItems(), 1);
  mBack->OnEntryMouse(0, 1, &mCursor);
  // Taking "a" leaves the untouched complex item: 2 - 1 = 1.
  EXPECT_EQ(mBack->CountFindItems(), 1);
  // A category the scene does not hold contributes nothing.
  EXPECT_EQ(mBack->CountMouseItems(0), 0);
}

TEST_F(Items, SyncClosesItemsNoLongerOpen) {
  OpenSimple(L"find", L"a");
  // Only progress is changed here; the sync call has to carry the 0 over to the object's state and
  // visibility.
  gCurrentUser.mGameProgress.SetValue(L"find", L"a", 0);
  mBack->SyncItemsWithProgress(0);
  EXPECT_EQ(mBack->Objects()[0].mState, 0);
  EXPECT_EQ(mBack->Objects()[0].mVisible, 0);
}

TEST_F(Items, CategoriesAreCaseSensitive) {
  // Progress does hold an open record under "Find", so the state of 0 comes from the scene's
  // "find" not matching.
  gCurrentUser.mGameProgress.AddValue(L"Find", SSadanieSimple{L"a", 1, L""});
  mBack->AddItem(L"Find", L"a", nullptr, 0);
  EXPECT_EQ(mBack->Objects()[0].mState, 0);
}

}  // namespace
}  // namespace scene2test
