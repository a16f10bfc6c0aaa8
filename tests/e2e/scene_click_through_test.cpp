// The player's road through the sample's hidden-object scene, with the real input path:
// window messages into the running game, the cursor, the scene's picking and the item
// rules, down to the progress store and the scene's saved state; and no error logged.
#include <gtest/gtest.h>

#include <algorithm>

#include "Interface/GamePanel.h"
#include "Text/WideText.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace e2e {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class SceneClickThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mGame.Start()) << mGame.Log();
    ASSERT_TRUE(CScenePlay::EnsureParticlePresets()) << mGame.Log();
    mMoor = std::make_unique<CScenePlay>(L"Data\\Level\\Back_Moor.xml");
    ASSERT_EQ(mMoor->LoadBack(), 1) << mGame.Log();
    ASSERT_EQ(mMoor->Enter(), 1) << mGame.Log();
    Frames(10);
  }
  void TearDown() override {
    if (mMoor) mMoor->Leave();
    mMoor.reset();
    EXPECT_TRUE(mGame.CloseWindow());
    mGame.Finish();
    EXPECT_EQ(mGame.ErrorEntries(), 0) << mGame.Log();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(mGame.Frames(1, kDt));
      mMoor->Frame(kDt);
    }
  }
  // Moves the pointer onto the entry named by its pick mesh and lets it rest there; the
  // spot is kept in mLast.
  // mLast: where a click picks the entry of that pick mesh.
  void PointOf(const wchar_t* pick) {
    const int entry = mMoor->Entry(pick);
    ASSERT_GE(entry, 0) << text::WideToUtf8(pick);
    const auto at = mMoor->ScreenPointOf(entry);
    ASSERT_TRUE(at) << "no open spot of " << text::WideToUtf8(pick);
    mLast = *at;
  }
  void HoverOn(const wchar_t* pick) {
    ASSERT_NO_FATAL_FAILURE(PointOf(pick));
    int x = 0, y = 0;
    mGame.WindowPoint(mLast.x, mLast.y, x, y);
    mGame.MoveMouse(x, y);
    Frames(3);
  }
  void ClickOn(const wchar_t* pick) {
    ASSERT_NO_FATAL_FAILURE(PointOf(pick));
    mGame.ClickInterface(mLast.x, mLast.y);  // at once: the click picks where the pointer is
    Frames(3);
  }
  int Progress(const wchar_t* category, const wchar_t* name) {
    return gCurrentUser.mGameProgress.GetValue(category, name);
  }
  const SBackObject& Entry(const wchar_t* pick) { return mMoor->Back().Objects()[mMoor->Entry(pick)]; }
  bool Ran(const std::wstring& action) const {
    const auto& runs = mMoor->mEpisod.mRuns;
    return std::find(runs.begin(), runs.end(), action) != runs.end();
  }

  CGameHarness mGame;
  std::unique_ptr<CScenePlay> mMoor;
  qvrmath::Vec3<float> mLast;
};

TEST_F(SceneClickThrough, FindsTheHiddenObjectsAndUsesTheOilCan) {
  ASSERT_EQ(mMoor->Back().CountFindItems(), 4) << "the lantern, the key, the locket and the list";
  ASSERT_EQ(mMoor->Back().CountPushItems(), 1);
  CGamePanel& panel = CScenePlay::Panel();

  // Single hidden objects taken with an empty hand show their own cursor.
  struct Find {
    const wchar_t* pick;
    const wchar_t* name;
  };
  for (const Find& f : {Find{L"TLantern", L"lantern"}, Find{L"TKey", L"key"}}) {
    SCOPED_TRACE(text::WideToUtf8(f.name));
    ASSERT_EQ(Progress(L"find", f.name), 1);
    HoverOn(f.pick);
    EXPECT_EQ(panel.GetCursorMode(), 2);
    EXPECT_EQ(Progress(L"find", f.name), 1) << "hovering takes nothing";
    ClickOn(f.pick);
    EXPECT_EQ(Progress(L"find", f.name), 3);
    EXPECT_TRUE(Ran(std::wstring(L"del_find_") + f.name));
    EXPECT_EQ(Entry(f.pick).mState, 3);
    EXPECT_EQ(Entry(f.pick).mVisible, 0);
    // A second click where it was finds nothing there.
    const size_t runs = mMoor->mEpisod.mRuns.size();
    mGame.ClickInterface(mLast.x, mLast.y);
    Frames(2);
    EXPECT_EQ(mMoor->mEpisod.mRuns.size(), runs);
  }
  EXPECT_EQ(mMoor->mEpisod.mCounted, (std::vector<std::wstring>{L"lantern", L"key"}));

  // The book and the cup are the hidden-object list "moor": the scene's start gave the
  // panel its list, and each find strikes its name, which flies from the list.
  ASSERT_EQ(panel.GetHogListName(), L"moor");
  ASSERT_GE(panel.GetHogList().size(), 2u);
  EXPECT_EQ(panel.GetHogList()[0].mName, L"Book");
  EXPECT_EQ(panel.GetHogList()[1].mName, L"Cup");
  struct Piece {
    const wchar_t* pick;
    size_t label;
    const wchar_t* text;
  };
  for (const Piece& p : {Piece{L"THK_moor_01", 0, L"Book"}, Piece{L"THK_moor_02", 1, L"Cup"}}) {
    SCOPED_TRACE(text::WideToUtf8(p.pick));
    const int left = gCurrentUser.mGameProgress.GetKuskiLeft(L"hog", L"moor");
    EXPECT_EQ(panel.GetHogList()[p.label].mDone, 0);
    panel.ClearMoveTexts();
    ClickOn(p.pick);
    EXPECT_EQ(gCurrentUser.mGameProgress.GetKuskiLeft(L"hog", L"moor"), left - 1);
    EXPECT_TRUE(Ran(L"del_hog_moor_kus"));
    EXPECT_EQ(Entry(p.pick).mState, 3);
    EXPECT_EQ(panel.GetHogList()[p.label].mDone, 1) << "struck";
    ASSERT_EQ(panel.GetMoveTexts().size(), 1u);
    EXPECT_EQ(panel.GetMoveTexts().front().mText, p.text);
  }
  EXPECT_TRUE(Ran(L"del_hog_moor")) << "the last find ends the list";
  EXPECT_EQ(gCurrentUser.mGameProgress.GetComplexValue(L"hog", L"moor"), 3);

  // The oil can's place wants the oil can in hand: an empty hand and a wrong item change
  // nothing (the wrong item stays in hand).
  ClickOn(L"TOilCan");
  EXPECT_EQ(Progress(L"push", L"oil_can"), 1);
  panel.SelectPredmet(L"rag", nullptr);
  ClickOn(L"TOilCan");
  EXPECT_EQ(Progress(L"push", L"oil_can"), 1);
  EXPECT_EQ(panel.GetCursorPredmet(), L"rag");
  panel.DropCursorPredmet(0);
  // The oil can comes into the inventory and is taken from its slot on the bar, which
  // slides open when the pointer reaches the screen's bottom edge.
  panel.AddPredmet(L"oil_can", L"", 0, 0);
  ASSERT_EQ(panel.GetInventoryCount(), 1);
  ASSERT_NO_FATAL_FAILURE(TakeFromBar(mGame, L"oil_can", kDt, [&] { mMoor->Frame(kDt); }));
  EXPECT_EQ(panel.GetInventoryItem(0)->mState, SPanelItem::kHeld);
  HoverOn(L"TOilCan");
  EXPECT_EQ(panel.GetCursorMode(), 1);
  ClickOn(L"TOilCan");
  EXPECT_EQ(Progress(L"push", L"oil_can"), 3);
  EXPECT_TRUE(panel.GetCursorPredmet().empty()) << "the oil can was used up";
  EXPECT_EQ(Entry(L"TOilCan").mVisible, 1) << "the oiled place stays in the scene";
  EXPECT_EQ(Entry(L"TOilCan").mState, 3);

  // The locket's half is a piece of a complex item, which the episode keeps for itself.
  ClickOn(L"TLocketHalf");
  EXPECT_EQ(Entry(L"TLocketHalf").mState, 1);
  EXPECT_EQ(gCurrentUser.mGameProgress.GetKuskiLeft(L"find", L"locket"), 1);
  EXPECT_EQ(mMoor->Back().CountFindItems(), 1);
  EXPECT_EQ(mMoor->Back().CountPushItems(), 0);

  // The windmill's sails are no item; clicking them and empty ground changes nothing.
  const size_t runs = mMoor->mEpisod.mRuns.size();
  mGame.ClickInterface(-420.0f + 640.0f, 480.0f - 130.0f);
  mGame.ClickInterface(900.0f, 120.0f);
  Frames(3);
  EXPECT_EQ(mMoor->mEpisod.mRuns.size(), runs);
}

TEST_F(SceneClickThrough, FoundObjectsStayFoundWhenTheSceneIsEnteredAgain) {
  ClickOn(L"TLantern");
  ClickOn(L"THK_moor_01");
  ASSERT_EQ(Progress(L"find", L"lantern"), 3);
  ASSERT_EQ(gCurrentUser.mGameProgress.GetKuskiLeft(L"hog", L"moor"), 1) << "the book found";
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    mMoor->Leave();
    ASSERT_TRUE(mGame.Frames(5));
    ASSERT_EQ(mMoor->Enter(), 1) << mGame.Log();
    Frames(5);
    for (const wchar_t* found : {L"TLantern", L"THK_moor_01"}) {
      EXPECT_EQ(Entry(found).mState, 3) << text::WideToUtf8(found);
      EXPECT_EQ(Entry(found).mVisible, 0) << text::WideToUtf8(found);
      EXPECT_FALSE(mMoor->ScreenPointOf(mMoor->Entry(found))) << text::WideToUtf8(found);
    }
    for (const wchar_t* left : {L"TKey", L"THK_moor_02", L"TOilCan", L"TLocketHalf"}) {
      EXPECT_EQ(Entry(left).mState, 1) << text::WideToUtf8(left);
      EXPECT_TRUE(mMoor->ScreenPointOf(mMoor->Entry(left))) << text::WideToUtf8(left);
    }
    // The panel's list, rebuilt by the scene's start, has only the cup left on it.
    const std::vector<SHogListEntry>& list = CScenePlay::Panel().GetHogList();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].mDone, 1);
    EXPECT_EQ(list[1].mName, L"Cup");
    EXPECT_EQ(list[1].mDone, 0);
  }
  // What is left can still be found after the visits.
  ClickOn(L"TKey");
  EXPECT_EQ(Progress(L"find", L"key"), 3);
}

}  // namespace
}  // namespace e2e
