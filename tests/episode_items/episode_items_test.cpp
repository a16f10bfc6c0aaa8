// The episode's quest-item operations: the progress store before and after, what every
// scene of the episode is told, the camera rule, refusals of names the store lacks, the
// panel's part, and the hidden-object list's slots.
#include <cwchar>

#include "EpisodItemsFixture.h"

namespace itemstest {
namespace {

using Calls = std::vector<std::wstring>;

// ---- the camera rule ----

struct CameraCase {
  // Becomes part of the GoogleTest test name, so it may hold letters, digits and underscores but
  // no spaces.
  const char* label;
  const wchar_t* effect;
  int mode;
  const wchar_t* moorEffect;  // the scene on screen
  const wchar_t* millEffect;
};

// The effect camera goes to the current scene alone, and then in modes that have a scene on
// screen; the other scene gets an empty effect. With camera in play, Moor gets [camera] and Mill
// gets []. In the Rolik mode both get []. Another effect, such as sparkle, reaches both scenes in
// every mode tried.
class CameraRuleTest : public EpisodItemsFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraRuleTest, OpeningASimpleItemStoresItAndGivesEachSceneItsEffect) {
  const CameraCase& c = GetParam();
  mEpisod.SetMode(c.mode);
  mEpisod.OpenSimpleObject(L"find", L"lamp", L"tip_lamp", c.effect, 1);

  SSadanieSimple* r = nullptr;
  // An assertion rather than an expectation, because r stays null when the item was not stored and
  // is read right after.
  ASSERT_TRUE(Progress().FindValue(L"find", L"lamp", &r));
  EXPECT_EQ(r->mValue, 1);
  EXPECT_EQ(r->mText, L"tip_lamp");
  // Scenes are told in the order given to SetBacks. The withheld effect arrives as an empty
  // string, not as null, which the recorder would write as [null].
  EXPECT_EQ(mCalls, (Calls{std::wstring(L"Back_Moor.xml: AddItem find/lamp [") + c.moorEffect + L"] 1",
                           std::wstring(L"Back_Mill.xml: AddItem find/lamp [") + c.millEffect + L"] 1"}));
}

TEST_P(CameraRuleTest, VisibilityCommandsFollowTheSameRule) {
  const CameraCase& c = GetParam();
  mEpisod.SetMode(c.mode);
  // Nothing named push/key was stored, yet both scenes are told: this command does not depend on a
  // record, unlike the deleting ones below.
  mEpisod.ApplyItemVisible(L"push", L"key", 0, c.effect, 1);
  EXPECT_EQ(mCalls, (Calls{std::wstring(L"Back_Moor.xml: ApplyItemVisible push/key 0 [") + c.moorEffect + L"] 1",
                           std::wstring(L"Back_Mill.xml: ApplyItemVisible push/key 0 [") + c.millEffect + L"] 1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, CameraRuleTest,
    ::testing::Values(CameraCase{"CameraWhilePlayed", L"camera", kEpisodPlay, L"camera", L""},
                      CameraCase{"CameraAnyCase", L"CaMeRa", kEpisodMap, L"CaMeRa", L""},
                      CameraCase{"CameraWithNoSceneShown", L"camera", kEpisodRolik, L"", L""},
                      CameraCase{"OtherEffectEverywhere", L"sparkle", kEpisodPlay, L"sparkle", L"sparkle"},
                      CameraCase{"OtherEffectWithNoSceneShown", L"sparkle", kEpisodNone, L"sparkle", L"sparkle"},
                      CameraCase{"NoEffect", L"", kEpisodPlay, L"", L""}),
    [](const ::testing::TestParamInfo<CameraCase>& p) { return std::string(p.param.label); });

TEST_F(EpisodItemsFixture, ComplexItemsZoomInOnTheSceneBeingEntered) {
  // A push item takes its pieces from the scenes. Without this one the item would be logged and
  // left out, and no scene would be told to add it.
  mMoor.mPieces[L"push/rope"] = {1};
  // Fading in already counts as showing the current scene, so Moor gets the camera before play
  // starts.
  mEpisod.SetMode(kEpisodFadeIn);
  mEpisod.AddComplexObject(L"push", L"rope", L"", L"camera", 0);
  mEpisod.ApplyComplexItemVisible(L"push", L"rope", 1, L"camera", 0);
  EXPECT_EQ(mCalls, (Calls{L"Back_Moor.xml: AddComplexItem push/rope [camera] 0",
                           L"Back_Mill.xml: AddComplexItem push/rope [] 0",
                           L"Back_Moor.xml: ApplyComplexItemVisible push/rope 1 [camera] 0",
                           L"Back_Mill.xml: ApplyComplexItemVisible push/rope 1 [] 0"}));
}

// ---- opening ----

TEST_F(EpisodItemsFixture, OpeningAgainReplacesTheDoneRecordWithAFreshOne) {
  Progress().AddValue(L"find", SSadanieSimple{L"gate", 3, L"old"});
  Progress().AddValue(L"find", SSadanieSimple{L"other", 1, L""});
  mEpisod.OpenSimpleObject(L"find", L"gate", L"new", L"", 0);
  const auto& list = Progress().mSimple.at(L"find");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].mName, L"other");
  EXPECT_EQ(list[1], (SSadanieSimple{L"gate", 1, L"new"}));
}

struct FindCountCase {
  const char* label;
  // A positive count decides the number of pieces, zero hands the choice to the piece models, and
  // a negative one gives no pieces.
  int count;
  size_t models;
  std::vector<int> pieces;
};

class FindComplexTest : public EpisodItemsFixture, public ::testing::WithParamInterface<FindCountCase> {};

// Pieces are numbered from 1. Count 3 with 5 models gives 1, 2, 3; count 0 with 2 models gives 1,
// 2; count -1 gives an empty list although there are 4 models.
TEST_P(FindComplexTest, PiecesComeFromTheLogicsFindItem) {
  SFindPredmetInfo info;
  info.mCount = GetParam().count;
  // The models stay at their defaults, since their number is all that matters here.
  info.mPieces.resize(GetParam().models);
  mLogic.FindPredmetForTesting(L"bones") = info;
  mEpisod.AddComplexObject(L"find", L"bones", L"tip", L"", 0);

  const SSadanieComplex* r = Complex(L"find", L"bones");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mValue, 1);
  EXPECT_EQ(r->mText, L"tip");
  std::vector<int> nums;
  for (const SSadanieKusok& k : r->mKuski) {
    nums.push_back(k.mNum);
    EXPECT_EQ(k.mActive, 1);
  }
  EXPECT_EQ(nums, GetParam().pieces);
  // One call for each scene, also for the item without pieces: an empty piece list is stored and
  // announced like any other.
  EXPECT_EQ(mCalls.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Counts, FindComplexTest,
                         ::testing::Values(FindCountCase{"PositiveCount", 3, 5, {1, 2, 3}},
                                           FindCountCase{"ZeroCountUsesPieceModels", 0, 2, {1, 2}},
                                           FindCountCase{"NegativeCountGivesNone", -1, 4, {}}),
                         [](const ::testing::TestParamInfo<FindCountCase>& p) {
                           return std::string(p.param.label);
                         });

TEST_F(EpisodItemsFixture, ComplexItemsWithoutTheirDataAreLoggedAndLeftOut) {
  // A find item the logic does not know.
  PutComplex(L"find", L"ghost", {1});
  mEpisod.AddComplexObject(L"find", L"ghost", L"", L"", 0);
  // The record put there beforehand is gone as well, so a failed add does not leave the old state
  // in place.
  EXPECT_EQ(Complex(L"find", L"ghost"), nullptr);
  EXPECT_EQ(Count("No find complex predmet ghost"), 1);
  // A push item no scene shows pieces of.
  mEpisod.AddComplexObject(L"push", L"cart", L"", L"", 0);
  EXPECT_EQ(Complex(L"push", L"cart"), nullptr);
  EXPECT_EQ(Count("AddComplexObject. No find kuski sadanie push cart"), 1);
  EXPECT_TRUE(mCalls.empty()) << "no scene is told of an item that was not stored";
}

// The pieces are gathered across scenes in episode order: 1 and 2 from Moor, then 3 from Mill.
// None has a slot yet, so mReserved is 0.
TEST_F(EpisodItemsFixture, PushAndHogPiecesAreWhatTheScenesShow) {
  mMoor.mPieces[L"hog/shelf"] = {1, 2};
  mMill.mPieces[L"hog/shelf"] = {3};
  mEpisod.AddComplexObject(L"hog", L"shelf", L"", L"", 0);
  const SSadanieComplex* r = Complex(L"hog", L"shelf");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->mKuski.size(), 3u);
  EXPECT_EQ(r->mKuski[2].mNum, 3);
  EXPECT_EQ(r->mKuski[2].mReserved, 0);
}

// The old morph record is dropped and no new one takes its place, yet both scenes still get their
// call.
TEST_F(EpisodItemsFixture, OtherCategoriesStoreNothingButTheScenesAreTold) {
  PutComplex(L"morph", L"vase", {1});
  mEpisod.AddComplexObject(L"morph", L"vase", L"", L"", 0);
  EXPECT_EQ(Complex(L"morph", L"vase"), nullptr);
  EXPECT_EQ(mCalls.size(), 2u);
}

// Without the logic the command ends before it touches anything, so the existing record survives.
// That differs from an unknown find item, whose old record is removed.
TEST_F(EpisodItemsFixture, ComplexItemsNeedTheLogic) {
  gLogic = nullptr;
  PutComplex(L"find", L"bones", {1});
  // A copy, not a reference, so that the comparison afterwards has the old state to compare with.
  const SGameProgress before = Progress();
  mEpisod.AddComplexObject(L"find", L"bones", L"", L"", 0);
  EXPECT_EQ(Progress(), before);
  EXPECT_TRUE(mCalls.empty());
}

// ---- deleting and completing ----

TEST_F(EpisodItemsFixture, DeletingMarksItemsDoneAndTellsEveryScene) {
  Progress().AddValue(L"push", SSadanieSimple{L"key", 1, L"t"});
  PutComplex(L"push", L"rope", {1, 2});
  // Cleared first, so that the 1 read below comes from the delete and not from earlier work.
  mEpisod.SetChanged(0);
  mEpisod.DeleteSimpleObject(L"push", L"key");
  EXPECT_EQ(mEpisod.GetChanged(), 1);
  mEpisod.DeleteComplexObject(L"push", L"rope");

  EXPECT_EQ(Progress().GetValue(L"push", L"key"), 3);
  const SSadanieComplex* r = Complex(L"push", L"rope");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mValue, 3);
  EXPECT_TRUE(r->mKuski.empty());
  EXPECT_EQ(mCalls, (Calls{L"Back_Moor.xml: DeleteItem push/key", L"Back_Mill.xml: DeleteItem push/key",
                           L"Back_Moor.xml: DeleteComplexItem push/rope",
                           L"Back_Mill.xml: DeleteComplexItem push/rope"}));
}

// Same store result as DeleteSimpleObject, value 3 and the changed flag, but without the calls to
// the scenes.
TEST_F(EpisodItemsFixture, MarkingDeletedChangesOnlyTheStore) {
  Progress().AddValue(L"find", SSadanieSimple{L"coin", 1, L""});
  mEpisod.SetChanged(0);
  mEpisod.MarkSimpleDeleted(L"find", L"coin");
  EXPECT_EQ(Progress().GetValue(L"find", L"coin"), 3);
  EXPECT_EQ(mEpisod.GetChanged(), 1);
  EXPECT_TRUE(mCalls.empty());
}

// Every command naming an item the store lacks: logged, nothing created, no scene told.
struct UnknownCase {
  const char* label;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*run)(CBaseEpisod&);
  const char* message;
};

class UnknownItemTest : public EpisodItemsFixture, public ::testing::WithParamInterface<UnknownCase> {};

// Names must match exactly: coins and Coin both miss the stored coin. TakeNoPiece uses a hog item
// that does exist, and the panel's list still stays empty, so the piece is looked up before the
// panel is asked.
TEST_P(UnknownItemTest, IsLoggedAndCreatesNoRecord) {
  Progress().AddValue(L"find", SSadanieSimple{L"coin", 1, L""});
  PutComplex(L"hog", L"shelf", {1, 2});
  const SGameProgress before = Progress();
  GetParam().run(mEpisod);
  EXPECT_EQ(Progress(), before);
  // The lookup uses count because operator[] would itself create the category that must not exist.
  EXPECT_EQ(Progress().mSimple.count(L"nocat"), 0u);
  EXPECT_EQ(Progress().mComplex.count(L"nocat"), 0u);
  EXPECT_TRUE(mCalls.empty());
  EXPECT_TRUE(mPanel.mCalls.empty());
  EXPECT_EQ(Count(GetParam().message), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnknownItemTest,
    ::testing::Values(
        UnknownCase{"DeleteSimple", [](CBaseEpisod& e) { e.DeleteSimpleObject(L"find", L"coins"); },
                    "DeleteSimpleObject. No sadanie find coins"},
        UnknownCase{"DeleteSimpleInNoCategory", [](CBaseEpisod& e) { e.DeleteSimpleObject(L"nocat", L"coin"); },
                    "DeleteSimpleObject. No sadanie nocat coin"},
        UnknownCase{"DeleteComplex", [](CBaseEpisod& e) { e.DeleteComplexObject(L"nocat", L"shelf"); },
                    "DeleteComplexObject. No sadanie nocat shelf"},
        UnknownCase{"MarkDeleted", [](CBaseEpisod& e) { e.MarkSimpleDeleted(L"find", L"Coin"); },
                    "MarkSimpleDeleted. No sadanie find Coin"},
        UnknownCase{"TakeFromNoItem", [](CBaseEpisod& e) { e.TakeKusok(L"nocat", L"shelf", 1, nullptr); },
                    "TakeKusok. No kusok 1 of sadanie nocat shelf"},
        UnknownCase{"TakeNoPiece", [](CBaseEpisod& e) { e.TakeKusok(L"hog", L"shelf", 7, nullptr); },
                    "TakeKusok. No kusok 7 of sadanie hog shelf"},
        UnknownCase{"SimpleTip", [](CBaseEpisod& e) { e.SetSimpleTextTips(L"nocat", L"coin", L"t"); },
                    "SetSimpleTextTips. No sadanie nocat coin"},
        UnknownCase{"ComplexTip", [](CBaseEpisod& e) { e.SetComplexTextTips(L"hog", L"shelves", L"t"); },
                    "SetComplexTextTips. No sadanie hog shelves"},
        UnknownCase{"PieceTip", [](CBaseEpisod& e) { e.SetKusokTextTips(L"hog", L"shelf", 3, L"t"); },
                    "SetKusokTextTips. No kusok 3 of sadanie hog shelf"}),
    [](const ::testing::TestParamInfo<UnknownCase>& p) { return std::string(p.param.label); });

// Two pieces leave one after the first take, and the value stays 1. The second take leaves none,
// and the value becomes 3. The order of taking does not matter: piece 2 goes before piece 1.
TEST_F(EpisodItemsFixture, TakingPiecesCompletesTheItemWithTheLast) {
  PutComplex(L"push", L"rope", {1, 2});
  EXPECT_TRUE(mEpisod.TakeKusok(L"push", L"rope", 2, nullptr));
  EXPECT_EQ(Complex(L"push", L"rope")->mValue, 1);
  EXPECT_EQ(Progress().GetKuskiLeft(L"push", L"rope"), 1);
  EXPECT_TRUE(mEpisod.TakeKusok(L"push", L"rope", 1, nullptr));
  EXPECT_EQ(Complex(L"push", L"rope")->mValue, 3);
  EXPECT_FALSE(mEpisod.TakeKusok(L"push", L"rope", 5, nullptr)) << "no such piece";
  EXPECT_TRUE(mPanel.mCalls.empty()) << "only hog pieces go through the panel";
}

// The panel is asked before the store changes, so a refusal leaves the progress equal to the copy.
// After an accepted strike the list is loaded again, which gives two panel calls for each piece
// taken and one for a refusal.
TEST_F(EpisodItemsFixture, HogPiecesAreTakenOnlyWhenThePanelStrikesThemFromItsList) {
  PutComplex(L"hog", L"shelf", {1, 2});
  const SGameProgress before = Progress();
  EXPECT_FALSE(mEpisod.TakeKusok(L"hog", L"shelf", 1, nullptr));  // not on the panel's list
  EXPECT_EQ(Progress(), before);
  EXPECT_EQ(mPanel.mCalls, (Calls{L"RemoveHogListObject shelf 1"}));

  mPanel.mCalls.clear();
  // The recording panel does not drop numbers it has struck, so both can be set once for the two
  // takes.
  mPanel.mOnList = {1, 2};
  EXPECT_TRUE(mEpisod.TakeKusok(L"hog", L"shelf", 1, nullptr));
  EXPECT_TRUE(mEpisod.TakeKusok(L"hog", L"shelf", 2, nullptr));
  EXPECT_EQ(Complex(L"hog", L"shelf")->mValue, 3);
  EXPECT_EQ(mPanel.mCalls, (Calls{L"RemoveHogListObject shelf 1", L"LoadHogList shelf",
                                  L"RemoveHogListObject shelf 2", L"LoadHogList shelf"}));

  // Without a panel a hog piece cannot be taken.
  PutComplex(L"hog", L"desk", {1});
  gScenePanel = nullptr;
  EXPECT_FALSE(mEpisod.TakeKusok(L"hog", L"desk", 1, nullptr));
  EXPECT_EQ(Progress().GetKuskiLeft(L"hog", L"desk"), 1);
}

// ---- progress tests ----

struct ValueCase {
  int value;
  bool visible, open, deleted;
};

// Value 1 is open and visible, 2 is visible but no longer open, and 3 is deleted and no longer
// visible. Value 0 stands for a missing record, for which every test answers no.
class ProgressTestsTest : public EpisodItemsFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProgressTestsTest, ReadTheValueOfSimpleAndComplexItems) {
  const ValueCase& c = GetParam();
  // Nothing is stored for 0, so that row exercises the path where neither the item nor its
  // category exists.
  if (c.value != 0) {
    Progress().AddValue(L"find", SSadanieSimple{L"flag", c.value, L""});
    PutComplex(L"push", L"rope", {1, 2}, c.value);
  }
  EXPECT_EQ(mEpisod.IsSimpleVisible(L"find", L"flag"), c.visible);
  EXPECT_EQ(mEpisod.IsSimpleOpen(L"find", L"flag"), c.open);
  EXPECT_EQ(mEpisod.IsSimpleDeleted(L"find", L"flag"), c.deleted);
  EXPECT_EQ(mEpisod.IsComplexVisible(L"push", L"rope"), c.visible);
  EXPECT_EQ(mEpisod.IsComplexOpen(L"push", L"rope"), c.open);
  EXPECT_EQ(mEpisod.IsComplexDeleted(L"push", L"rope"), c.deleted);
  // The count must match exactly and the item must be visible. Two pieces are stored in each row
  // with a record, so value 3 answers no because of its state, not its count.
  EXPECT_EQ(mEpisod.IsRestKusCount(L"push", L"rope", 2), c.visible);
  EXPECT_FALSE(mEpisod.IsRestKusCount(L"push", L"rope", 1));
  if (c.value == 0) {
    EXPECT_TRUE(Progress().mSimple.empty()) << "a test creates nothing";
    EXPECT_TRUE(Progress().mComplex.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressTestsTest,
                         ::testing::Values(ValueCase{0, false, false, false}, ValueCase{1, true, true, false},
                                           ValueCase{2, true, false, false}, ValueCase{3, false, false, true}));

// The three setters write to different places: the simple record, the complex record and a single
// piece. The piece is chosen by its number, 2, and not by its index.
TEST_F(EpisodItemsFixture, TipKeysReachTheirRecords) {
  Progress().AddValue(L"find", SSadanieSimple{L"coin", 1, L""});
  PutComplex(L"push", L"rope", {1, 2});
  mEpisod.SetSimpleTextTips(L"find", L"coin", L"tip_coin");
  mEpisod.SetComplexTextTips(L"push", L"rope", L"tip_rope");
  mEpisod.SetKusokTextTips(L"push", L"rope", 2, L"tip_end");
  std::wstring text;
  EXPECT_EQ(Progress().mSimple.at(L"find")[0].mText, L"tip_coin");
  EXPECT_EQ(Complex(L"push", L"rope")->mText, L"tip_rope");
  ASSERT_TRUE(Progress().GetKusokText(L"push", L"rope", 2, text));
  EXPECT_EQ(text, L"tip_end");
}

// ---- inventory and the panel ----

TEST_F(EpisodItemsFixture, AddedItemsTakeTheirCountAndGoToTheWindowOrThePanel) {
  mLogic.PushPredmetForTesting(L"key").mCount = 2;
  mLogic.FreePredmetForTesting(L"coin").mCount = 5;
  struct Case {
    const wchar_t* item;
    const wchar_t* place;
    int mode;
    Calls scene, panel;
  };
  const Case cases[] = {
      {L"key", L"predmet_menu", kEpisodPlay, {L"Back_Moor.xml: ShowPredmetMenu key"}, {}},
      {L"key", L"PREDMET_MENU", kEpisodFadeIn, {L"Back_Moor.xml: ShowPredmetMenu key"}, {}},
      {L"key", L"predmet_menu", kEpisodNone, {}, {}},
      {L"coin", L"p_menu", kEpisodPlay, {}, {L"AddPredmet coin p_menu 0 0"}},
      {L"coin", L"", kEpisodNone, {}, {L"AddPredmet coin  0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place, c.place + wcslen(c.place)));
    mCalls.clear();
    mPanel.mCalls.clear();
    // Emptied for each row, or the counter left by an earlier key row would satisfy the check for
    // the next one.
    gCurrentUser.mCounters.clear();
    mEpisod.SetMode(c.mode);
    mEpisod.AddPredmet(c.item, c.place);
    EXPECT_EQ(mCalls, c.scene);
    EXPECT_EQ(mPanel.mCalls, c.panel);
    ASSERT_TRUE(gCurrentUser.HasCounter(c.item)) << "the counter is set first, in every mode";
  }
  // The last row adds coin to an emptied list, so index 0 is its counter, with the 5 from the
  // table.
  EXPECT_EQ(gCurrentUser.mCounters[0].mValue, 5);

  // An item of no table gets no counter; without a panel the panel row is skipped.
  gScenePanel = nullptr;
  gCurrentUser.mCounters.clear();
  mEpisod.AddPredmet(L"pebble", L"p_menu");
  EXPECT_TRUE(gCurrentUser.mCounters.empty());
}

TEST_F(EpisodItemsFixture, PanelCombinationsComeFromTheActionTable) {
  // The pair is read from the action's name alone; its contents can stay empty. From key the
  // partner is box, and box is also found from its own side of the name.
  Progress().mActionTable.mActions[L"gpanel_mc_key_box"] = SActionInfo{};
  std::wstring partner;
  EXPECT_TRUE(mEpisod.FindPanelMcPartner(L"key", partner));
  EXPECT_EQ(partner, L"box");
  EXPECT_TRUE(mEpisod.HasPanelMcAction(L"box"));
  EXPECT_FALSE(mEpisod.HasPanelMcAction(L"rope"));
  // An empty item name must be turned down even though the table holds a panel action.
  EXPECT_FALSE(mEpisod.HasPanelMcAction(L""));
  EXPECT_FALSE(mEpisod.FindPanelMcPartner(L"rope", partner));

  mLogic.ReplacePredmetForTesting(L"g") = {L"Key"};
  EXPECT_TRUE(mEpisod.IsReplacePredmet(L"Key"));
  // Replacement names are compared with case, so key does not match the listed Key.
  EXPECT_FALSE(mEpisod.IsReplacePredmet(L"key"));
}

// ---- the hidden-object list ----

class HogListTest : public EpisodItemsFixture {
 protected:
  // Each build starts with an empty entry list, so whatever carries over from one build to the
  // next is held by the piece records: mReserved for the slot and mActive for being in play.
  std::vector<SHogSlotEntry> Build(const std::wstring& item) {
    std::vector<SHogSlotEntry> entries;
    mEpisod.BuildHogList(entries, item);
    return entries;
  }
  // The item must be in the store, since its record is used without a check. A missing piece
  // number is a test failure, but the test goes on with a default piece.
  const SSadanieKusok& Piece(const std::wstring& item, int num) {
    for (const SSadanieKusok& k : Complex(L"hog", item)->mKuski)
      if (k.mNum == num) return k;
    // Static, because the function returns a reference that must stay valid after the call.
    static SSadanieKusok none;
    ADD_FAILURE() << "no piece " << num;
    return none;
  }
  // Numbers below 10 get a leading zero: piece 3 is HK_room_03 and piece 16 is HK_room_16.
  static std::wstring Model(int num) { return (num < 10 ? L"HK_room_0" : L"HK_room_") + std::to_wstring(num); }
};

// Pieces 1 to 15 take the slots with their own numbers. Pieces 16 to 20 get slot 0, go out of
// play, and have their models switched off in the current scene. Pieces that got a slot cause no
// update call.
TEST_F(HogListTest, TwentyPiecesOnFifteenSlotsWaitForAFreeSlot) {
  std::vector<int> nums;
  for (int i = 1; i <= 20; ++i) nums.push_back(i);
  PutComplex(L"hog", L"room", nums);

  std::vector<SHogSlotEntry> entries = Build(L"room");
  ASSERT_EQ(entries.size(), 20u);
  for (int i = 1; i <= 20; ++i) {
    SCOPED_TRACE(i);
    const SHogSlotEntry& e = entries[i - 1];
    EXPECT_EQ(e.mText, Model(i)) << "no hog record: the model name is the text";
    EXPECT_EQ(e.mSlot, i <= 15 ? i : 0);
    EXPECT_EQ(Piece(L"room", i).mReserved, i <= 15 ? i : 0);
    EXPECT_EQ(Piece(L"room", i).mActive, i <= 15 ? 1 : 0) << "pieces without a slot leave play";
    EXPECT_EQ(mMoor.mUpdates.count(Model(i)), i <= 15 ? 0u : 1u);
  }
  // operator[] would give 0 for an absent model too; the count check in the loop is what proves
  // that the call was made.
  EXPECT_EQ(mMoor.mUpdates[Model(16)], 0);

  // Slot 3's piece is found: the next build gives the slot to the first waiting piece.
  gCurrentUser.mGameProgress.TakeKusok(L"hog", L"room", 3);
  entries = Build(L"room");
  // The found piece keeps its entry, so piece 16 is still at index 15. One slot came free and one
  // piece moved up, which is why piece 17 at index 16 goes on waiting.
  EXPECT_EQ(entries[15].mSlot, 3);
  EXPECT_EQ(entries[15].mMarker, -1.0f);
  EXPECT_EQ(entries[15].mOpenPieces, std::vector<int32_t>{16});
  EXPECT_TRUE(entries[15].mWaitingPieces.empty());
  EXPECT_EQ(Piece(L"room", 16).mActive, 1);
  EXPECT_EQ(Piece(L"room", 16).mReserved, 3);
  EXPECT_EQ(mMoor.mUpdates[Model(16)], 1);
  EXPECT_EQ(Piece(L"room", 3).mActive, 0) << "the found piece stays found";
  EXPECT_EQ(entries[16].mSlot, 0);
  EXPECT_EQ(Piece(L"room", 17).mActive, 0);
  EXPECT_TRUE(mMill.mUpdates.empty()) << "only the current scene's models change";
}

// Slots go to entries, not to pieces. The three cups share slot 1 and the fourth piece gets slot
// 2, so four pieces use two slots.
TEST_F(HogListTest, PiecesSharingATextFormOneEntry) {
  mLogic.HogPredmetForTesting(L"HK_room_01").mText = L"Cup";
  mLogic.HogPredmetForTesting(L"HK_room_02").mText = L"Cup";
  mLogic.HogPredmetForTesting(L"HK_room_03").mText = L"Cup";
  mLogic.HogPredmetForTesting(L"HK_room_04").mText = L"";  // empty: the model name stands in
  PutComplex(L"hog", L"room", {1, 2, 3, 4});
  std::vector<SHogSlotEntry> entries = Build(L"room");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].mText, L"Cup");
  EXPECT_EQ(entries[0].mOpenPieces, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(entries[0].mSlot, 1);
  EXPECT_EQ(entries[1].mText, L"HK_room_04");
  EXPECT_EQ(entries[1].mSlot, 2);
  EXPECT_EQ(Piece(L"room", 2).mReserved, 0) << "only the piece that made the entry takes the slot word";
}

// Six pieces on four slots leave 5 and 6 waiting. Piece 4 is found before piece 2, yet piece 5
// gets slot 2 and piece 6 slot 4: the slot number decides, not the order of finding.
TEST_F(HogListTest, TheFourSlotListFreesSlotsInOrder) {
  gHogListLength = 4;
  PutComplex(L"hog", L"room", {1, 2, 3, 4, 5, 6});
  std::vector<SHogSlotEntry> entries = Build(L"room");
  EXPECT_EQ(entries[3].mSlot, 4);
  EXPECT_EQ(entries[4].mSlot, 0);
  EXPECT_EQ(Piece(L"room", 5).mActive, 0);
  EXPECT_EQ(Piece(L"room", 6).mActive, 0);

  // Slots 2 and 4 free at once: pieces 5 and 6 take them, one each, in slot order.
  gCurrentUser.mGameProgress.TakeKusok(L"hog", L"room", 4);
  gCurrentUser.mGameProgress.TakeKusok(L"hog", L"room", 2);
  entries = Build(L"room");
  EXPECT_EQ(entries[4].mSlot, 2);
  EXPECT_EQ(entries[5].mSlot, 4);
  EXPECT_EQ(Piece(L"room", 5).mReserved, 2);
  EXPECT_EQ(Piece(L"room", 6).mReserved, 4);
  // Six pieces less the two found. Pieces 5 and 6 count again, because getting a slot put them
  // back in play.
  EXPECT_EQ(Progress().GetKuskiLeft(L"hog", L"room"), 4);
}

// Clearing acts when there are more entries than slots. Two entries on one slot put piece 1 out of
// play; piece 2 is named by no entry and keeps its state.
TEST_F(HogListTest, ClearingLeavesListsThatFitAndUnknownItemsAlone) {
  PutComplex(L"hog", L"room", {1, 2});
  SHogSlotEntry waiting;
  waiting.mOpenPieces = {1};
  gHogListLength = 1;
  mEpisod.ClearHogPieces(L"room", {waiting});  // one entry on one slot: fits
  EXPECT_EQ(Piece(L"room", 1).mActive, 1);
  // This list is too long for the slot, but the name is not in the store, so the pieces of room
  // must stay untouched.
  mEpisod.ClearHogPieces(L"nothing", {waiting, waiting});
  EXPECT_EQ(Piece(L"room", 1).mActive, 1);
  mEpisod.ClearHogPieces(L"room", {waiting, waiting});
  EXPECT_EQ(Piece(L"room", 1).mActive, 0);
  EXPECT_EQ(Piece(L"room", 2).mActive, 1);

  // A list name the store does not hold builds an empty list and creates nothing.
  const SGameProgress before = Progress();
  EXPECT_TRUE(Build(L"nothing").empty());
  EXPECT_EQ(Progress(), before);
}

// The game panel's two scene hooks reach the scene on screen through the episode: an item
// that left the cursor while the scene is shown (the map and the diary show it), and the
// question whether the item in hand is hidden, asked in play and in the fades only.
TEST_F(EpisodItemsFixture, ThePanelsSceneHooksReachTheSceneOnScreen) {
  struct SCase {
    int mode;
    bool cleared, asked;
  } cases[] = {
      {kEpisodPlay, true, true},  {kEpisodFadeOut, true, true}, {kEpisodMap, true, false},
      {kEpisodRolik, false, false}, {kEpisodRolikOver, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mode);
    mEpisod.SetMode(c.mode);
    // Both answers are tried, so a no in play is the scene's own answer and a yes must be passed
    // on. In modes that do not ask, the result is false even when the scene would say yes.
    for (bool answer : {false, true}) {
      mCalls.clear();
      mMoor.mSpareAnswer = answer;
      mEpisod.OnPanelItemCleared(L"oil_can");
      // Called after OnPanelItemCleared, so its record comes second in the expected list. The
      // numbers 2 and 3 must arrive unchanged and in that order.
      EXPECT_EQ(mEpisod.SpareRegionQuery(2, 3), c.asked && answer);
      std::vector<std::wstring> expected;
      if (c.cleared) expected.push_back(L"Back_Moor.xml: OnPanelItemCleared oil_can");
      if (c.asked) expected.push_back(L"Back_Moor.xml: SpareRegionQuery 2 3");
      EXPECT_EQ(mCalls, expected);
    }
  }
  // A plain scene answers no.
  CBaseLevel plain(mCore.get());
  mEpisod.SetCurrentBack(&plain);
  mEpisod.SetMode(kEpisodPlay);
  EXPECT_FALSE(mEpisod.SpareRegionQuery(0, 0));
  mEpisod.OnPanelItemCleared(L"oil_can");
  // The plain level is local to this test and is destroyed before TearDown runs, so the episode
  // must be pointed back at a level of the fixture first.
  mEpisod.SetCurrentBack(&mMoor);
}

}  // namespace
}  // namespace itemstest

namespace itemstest {
namespace {

// A level loaded from a scene file shows the pieces of its complex items itself.
TEST_F(EpisodItemsFixture, ALoadedSceneGivesThePiecesItShows) {
  // In the Kusok elements num and ind differ, so the checks below show that the piece number comes
  // from num: 4 and 7, not 1 and 2.
  WriteScene("Data/Level/Back_t.xml",
             "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>"
             "<Object NameModel=\"C\" TriangleModel=\"TC\"/>",
             "<Info><push><Object Name=\"loc\"><Kusok num=\"4\" ind=\"1\"/><Kusok num=\"7\" ind=\"2\"/>"
             "</Object></push></Info>");
  CBaseLevel level(mCore.get());
  ASSERT_EQ(level.LoadBack(L"Data/Level/Back_t.xml"), 1);
  level.SetName(L"Back_t.xml");
  // Mill stays in the episode but has no pieces for push/loc, so the two pieces come from the
  // loaded level.
  mEpisod.SetBacks({&level, &mMill});
  mEpisod.SetCurrentBack(&level);

  mEpisod.AddComplexObject(L"push", L"loc", L"tip", L"", 0);
  const SSadanieComplex* r = Complex(L"push", L"loc");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->mKuski.size(), 2u);
  EXPECT_EQ(r->mKuski[0].mNum, 4);
  EXPECT_EQ(r->mKuski[1].mNum, 7);
  EXPECT_EQ(r->mKuski[1].mActive, 1);
  EXPECT_TRUE(level.IsComplexItemOpen(L"push", L"loc")) << "the scene shows the item it was told of";

  // Both pieces the scene supplied are taken by number. The second leaves none, which turns the
  // item's value to done without a delete command.
  mEpisod.TakeKusok(L"push", L"loc", 4, nullptr);
  mEpisod.TakeKusok(L"push", L"loc", 7, nullptr);
  EXPECT_TRUE(mEpisod.IsComplexDeleted(L"push", L"loc"));
  // The loaded level is a local object, so the episode has to let go of it before the test
  // returns.
  mEpisod.SetBacks({});
  mEpisod.SetCurrentBack(nullptr);
}

}  // namespace
}  // namespace itemstest
