// The player's road through the sample's hidden-object scene, with the real input path:
// window messages into the running game, the cursor, the scene's picking and the item
// rules, down to the progress store and the scene's saved state; and no error logged.
#include <gtest/gtest.h>

#include <algorithm>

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
  void HoverOn(const wchar_t* pick) {
    const int entry = mMoor->Entry(pick);
    ASSERT_GE(entry, 0) << text::WideToUtf8(pick);
    const auto at = mMoor->ScreenPointOf(entry);
    ASSERT_TRUE(at) << "no open spot of " << text::WideToUtf8(pick);
    mLast = *at;
    int x = 0, y = 0;
    mGame.WindowPoint(at->x, at->y, x, y);
    mGame.MoveMouse(x, y);
    Frames(3);
  }
  void ClickOn(const wchar_t* pick) {
    HoverOn(pick);
    mGame.ClickInterface(mLast.x, mLast.y);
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
  ASSERT_EQ(mMoor->Back().CountFindItems(), 3) << "the lantern, the key and the locket";
  ASSERT_EQ(mMoor->Back().CountPushItems(), 1);

  // Hidden objects taken with an empty hand; the list's objects show their own cursor.
  struct Find {
    const wchar_t* pick;
    const wchar_t* category;
    const wchar_t* name;
    int cursorMode;
  };
  const Find finds[] = {
      {L"TLantern", L"find", L"lantern", 2},
      {L"TKey", L"find", L"key", 2},
      {L"TBook", L"hog", L"book", 4},
      {L"TCup", L"hog", L"cup", 4},
  };
  for (const Find& f : finds) {
    SCOPED_TRACE(text::WideToUtf8(f.name));
    ASSERT_EQ(Progress(f.category, f.name), 1);
    mMoor->mPanel.mCursorMode = 0;
    HoverOn(f.pick);
    EXPECT_EQ(mMoor->mPanel.mCursorMode, f.cursorMode);
    EXPECT_EQ(Progress(f.category, f.name), 1) << "hovering takes nothing";
    ClickOn(f.pick);
    EXPECT_EQ(Progress(f.category, f.name), 3);
    EXPECT_TRUE(Ran(std::wstring(L"del_") + f.category + L"_" + f.name));
    EXPECT_EQ(Entry(f.pick).mState, 3);
    EXPECT_EQ(Entry(f.pick).mVisible, 0);
    // A second click where it was finds nothing there.
    const size_t runs = mMoor->mEpisod.mRuns.size();
    mGame.ClickInterface(mLast.x, mLast.y);
    Frames(2);
    EXPECT_EQ(mMoor->mEpisod.mRuns.size(), runs);
  }
  EXPECT_EQ(mMoor->mEpisod.mCounted, (std::vector<std::wstring>{L"lantern", L"key"}));

  // The oil can's place wants the oil can in hand: an empty hand and a wrong item change
  // nothing; the wrong item brings the default tip at the end of the frame's pass.
  ClickOn(L"TOilCan");
  EXPECT_EQ(Progress(L"push", L"oil_can"), 1);
  mMoor->mPanel.mHeld = L"rag";
  ClickOn(L"TOilCan");
  EXPECT_EQ(Progress(L"push", L"oil_can"), 1);
  EXPECT_EQ(mMoor->mPanel.mHeld, L"rag");
  EXPECT_NE(std::find(mMoor->mPanel.mTips.begin(), mMoor->mPanel.mTips.end(), L"tips_gp"), mMoor->mPanel.mTips.end());
  mMoor->mPanel.mHeld = L"oil_can";
  mMoor->mPanel.mCursorMode = 0;
  HoverOn(L"TOilCan");
  EXPECT_EQ(mMoor->mPanel.mCursorMode, 1);
  ClickOn(L"TOilCan");
  EXPECT_EQ(Progress(L"push", L"oil_can"), 3);
  EXPECT_TRUE(mMoor->mPanel.mHeld.empty()) << "the oil can was used up";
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
  ClickOn(L"TBook");
  ASSERT_EQ(Progress(L"find", L"lantern"), 3);
  ASSERT_EQ(Progress(L"hog", L"book"), 3);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    mMoor->Leave();
    ASSERT_TRUE(mGame.Frames(5));
    ASSERT_EQ(mMoor->Enter(), 1) << mGame.Log();
    Frames(5);
    for (const wchar_t* found : {L"TLantern", L"TBook"}) {
      EXPECT_EQ(Entry(found).mState, 3) << text::WideToUtf8(found);
      EXPECT_EQ(Entry(found).mVisible, 0) << text::WideToUtf8(found);
      EXPECT_FALSE(mMoor->ScreenPointOf(mMoor->Entry(found))) << text::WideToUtf8(found);
    }
    for (const wchar_t* left : {L"TKey", L"TCup", L"TOilCan", L"TLocketHalf"}) {
      EXPECT_EQ(Entry(left).mState, 1) << text::WideToUtf8(left);
      EXPECT_TRUE(mMoor->ScreenPointOf(mMoor->Entry(left))) << text::WideToUtf8(left);
    }
  }
  // What is left can still be found after the visits.
  ClickOn(L"TKey");
  EXPECT_EQ(Progress(L"find", L"key"), 3);
}

}  // namespace
}  // namespace e2e
