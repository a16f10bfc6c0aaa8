// Picking (the greatest Y wins, always-pick entries exactly once, states and input
// blocks) and drawing (passes, render types, Expert's hidden names, entries without
// objects).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "SceneFixture.h"

namespace scenetest {
namespace {

class PickDraw : public SceneFixture {
 protected:
  // Entries 0..5 have pick meshes TA..TF (squares at depth 10..60 over the centre) and
  // probes as render objects; entry 6 is pick-only on the right.
  void SetUp() override {
    SceneFixture::SetUp();
    WriteScene("Data/Level/Back_p.xml",
               "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>"
               "<Object NameModel=\"C\" TriangleModel=\"TC\"/><Object NameModel=\"D\" TriangleModel=\"TD\"/>"
               "<Object NameModel=\"E\" TriangleModel=\"TE\"/><Object NameModel=\"hog_ramka\" TriangleModel=\"TF\"/>"
               "<Object TriangleModel=\"TRight\"/>");
    mBack = std::make_unique<CRecordingBack>(mCore.get());
    ASSERT_EQ(mBack->LoadBack(L"Data/Level/Back_p.xml"), 1);
    auto& t = mBack->Objects();
    for (size_t i = 0; i < 6; ++i) {
      delete t[i].mRenderObject;
      t[i].mRenderObject = new CProbe(std::string(1, static_cast<char>('a' + i)), &mDrawn);
    }
    for (auto& e : t) e.mPickable = 0;
  }
  void Open(std::initializer_list<int> entries) {
    for (int i : entries) mBack->Objects()[i].mPickable = 1, mBack->Objects()[i].mState = 1;
  }
  CProbe* Probe(int i) { return static_cast<CProbe*>(mBack->Objects()[i].mRenderObject.get()); }

  std::unique_ptr<CRecordingBack> mBack;
  std::vector<std::string> mDrawn;
};

TEST_F(PickDraw, TheGreatestDepthWinsAndAlwaysPickEntriesGetTheEventOnce) {
  struct Case {
    const char* what;
    std::vector<int> open;
    std::vector<int> always;
    std::vector<int> expected;  // OnEntryMouse calls in order
  };
  const Case cases[] = {
      {"nothing open: the click is on nothing", {}, {}, {-1}},
      {"the nearer of two", {0, 2}, {}, {2}},
      {"table order does not matter", {3, 1}, {}, {3}},
      {"a nearer always-pick entry wins; the plain loser gets nothing", {1, 3}, {3}, {3}},
      {"a farther always-pick entry gets it as it loses", {1, 3}, {1}, {1, 3}},
      {"an always-pick winner overtaken later", {0, 4}, {0, 2}, {0, 4}},
      {"three always-pick entries: each once", {0, 2, 4}, {0, 2, 4}, {0, 2, 4}},
  };
  PointAt(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : mBack->Objects()) e.mPickable = 0, e.mState = 0, e.mAlwaysPick = 0;
    Open({});
    for (int i : c.open) mBack->Objects()[i].mPickable = 1, mBack->Objects()[i].mState = 1;
    for (int i : c.always) mBack->Objects()[i].mAlwaysPick = 1;
    mBack->mMouse.clear();
    mBack->UpdateMousePick(0.016f, &mCursor, 0);
    std::vector<int> got = mBack->mMouse;
    std::vector<int> want = c.expected;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(mBack->mMouse.back(), c.expected.back()) << "the winner comes last";
  }
}

TEST_F(PickDraw, StatesWordsAndBlocksKeepEntriesOutOfPicking) {
  PointAt(0, 0);
  struct Case {
    const char* what;
    int state, pickable, update;
    int noPick, blocks;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"open", 1, 1, 1, 0, 0, {4}},
      {"closed", 0, 1, 1, 0, 0, {-1}},
      {"done", 3, 1, 1, 0, 0, {-1}},
      {"not pickable", 1, 0, 1, 0, 0, {-1}},
      {"not updating", 1, 1, 0, 0, 0, {-1}},
      {"noPick: no event at all", 1, 1, 1, 1, 0, {}},
      {"input blocked: no event at all", 1, 1, 1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& e = mBack->Objects()[4];
    e.mState = c.state, e.mPickable = c.pickable, e.mUpdate = c.update;
    mBack->SetInputBlocks(c.blocks);
    mBack->mMouse.clear();
    const int updates = Probe(4)->mUpdates;
    mBack->UpdateMousePick(0.016f, &mCursor, c.noPick);
    EXPECT_EQ(mBack->mMouse, c.expected);
    EXPECT_EQ(Probe(4)->mUpdates - updates, c.update) << "objects update whether or not picking runs";
  }
}

TEST_F(PickDraw, TheButtonAndTheSpinReachTheEntries) {
  Open({2});
  mBack->Objects()[2].mSpinSpeed = 2.0f;
  PointAt(0, 0);
  PressLeft();
  mBack->UpdateMousePick(0.5f, &mCursor, 1);  // noPick: spins and updates still run
  EXPECT_FLOAT_EQ(Probe(2)->GetAngleY(), 1.0f);
  EXPECT_TRUE(mBack->mMouse.empty());
  mBack->UpdateMousePick(0.5f, &mCursor, 0);
  EXPECT_EQ(mBack->mButtons, std::vector<int>{1});
  ReleaseInput();
  mBack->UpdateObjects(0.25f);
  EXPECT_FLOAT_EQ(Probe(2)->GetAngleY(), 2.5f);
  PointAt(210, 0);  // over the pick-only entry on the right
  Open({6});
  mBack->mMouse.clear();
  mBack->UpdateMousePick(0.016f, &mCursor, 0);
  EXPECT_EQ(mBack->mMouse, std::vector<int>{6});
  EXPECT_EQ(mBack->mButtons.back(), 0);
}

// The frame's walk leaves out entries with nothing to update or pick, as found on the last
// walk; every change of the table between frames, or by a visit within one, is still seen.
TEST_F(PickDraw, TheFrameWalkFollowsEveryChangeOfTheTable) {
  struct CHook : CProbe {
    using CProbe::CProbe;
    long Update(float dt, qvrgame::CMouseCursor* cursor) override {
      if (mOnUpdate) std::exchange(mOnUpdate, nullptr)();
      return CProbe::Update(dt, cursor);
    }
    std::function<void()> mOnUpdate;
  };
  auto& t = mBack->Objects();
  delete t[0].mRenderObject;
  auto* hook = new CHook("a");
  t[0].mRenderObject = hook;
  PointAt(0, 0);
  auto updates = [&] {
    std::vector<int> counts;
    for (const SBackObject& e : t) {
      auto* p = dynamic_cast<CProbe*>(e.mRenderObject.get());
      counts.push_back(p ? p->mUpdates : -1);
    }
    return counts;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<int> updated;  // entries updated by the frame
    int picked;                // the entry the pointer picks
  };
  const Case cases[] = {
      {"steady", [] {}, {0, 1, 2, 3, 4, 5}, -1},
      {"an entry hidden", [&] { t[1].mVisible = 0; }, {0, 2, 3, 4, 5}, -1},
      {"shown again", [&] { t[1].mVisible = 1; }, {0, 1, 2, 3, 4, 5}, -1},
      {"its updates switched off", [&] { t[3].mUpdate = 0; }, {0, 1, 2, 4, 5}, -1},
      {"an entry opened", [&] { Open({2}); }, {0, 1, 2, 4, 5}, 2},
      {"a visit opens a later entry that was left out", [&] {
         hook->mOnUpdate = [&] {
           t[3].mUpdate = 1;
           Open({3});
         };
       }, {0, 1, 2, 3, 4, 5}, 3},
      {"a visit closes it again", [&] { hook->mOnUpdate = [&] { t[3].mState = 0; }; }, {0, 1, 2, 3, 4, 5}, 2},
      {"a visit hides a later entry", [&] { hook->mOnUpdate = [&] { t[5].mVisible = 0; }; }, {0, 1, 2, 3, 4}, 2},
      {"a pick-only entry given an object", [&] { t[6].mRenderObject = new CProbe("g"); }, {0, 1, 2, 3, 4, 6}, 2},
      {"an entry added", [&] {
         t.emplace_back();
         t.back().mRenderObject = new CProbe("h");
       }, {0, 1, 2, 3, 4, 6, 7}, 2},
      {"the last entry removed", [&] {
         delete t.back().mRenderObject;
         t.pop_back();
       }, {0, 1, 2, 3, 4, 6}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mBack->UpdateMousePick(0.016f, &mCursor, 0);
    mBack->UpdateObjects(0.016f);  // the table as it stands is the one listed
    c.change();
    const std::vector<int> before = updates();
    mBack->mMouse.clear();
    mBack->UpdateMousePick(0.016f, &mCursor, 0);
    mBack->UpdateObjects(0.016f);
    const std::vector<int> after = updates();
    std::vector<int> updated;
    for (size_t i = 0; i < after.size() && i < before.size(); ++i)
      if (after[i] > before[i]) updated.push_back(static_cast<int>(i));
    if (after.size() > before.size()) updated.push_back(static_cast<int>(before.size()));
    EXPECT_EQ(updated, c.updated);
    ASSERT_FALSE(mBack->mMouse.empty());
    EXPECT_EQ(mBack->mMouse.back(), c.picked);
  }
}

TEST_F(PickDraw, PassesRenderTypesAndExpertHiddenNames) {
  auto& t = mBack->Objects();
  t[1].mRenderType = 2;
  t[2].mRenderType = 3;
  t[3].mRenderType = 1;
  t[4].mVisible = 0;
  mBack->RenderObjects(0);
  EXPECT_EQ(mDrawn, (std::vector<std::string>{"a", "d", "f"}));
  mDrawn.clear();
  mBack->RenderObjects(1);
  EXPECT_EQ(mDrawn, (std::vector<std::string>{"b", "c"}));
  mDrawn.clear();
  gCurrentUser.mDifficulty = 2;
  mBack->RenderObjects(0);
  EXPECT_EQ(mDrawn, (std::vector<std::string>{"a", "d"})) << "hog_ramka is not drawn in Expert";
  gCurrentUser.mDifficulty = 1;
  mDrawn.clear();
  t[0].mCustomRender = 1;  // the base RenderElement draws it as its render type says
  mBack->RenderObjects(0);
  EXPECT_EQ(mDrawn, (std::vector<std::string>{"a", "d", "f"}));
}

TEST_F(PickDraw, WholeTableOperationsSkipEntriesWithoutObjects) {
  auto& t = mBack->Objects();
  delete t[1].mRenderObject;
  t[1].mRenderObject = nullptr;  // as after UnLoad of an animation object
  mBack->ResetObjects();
  EXPECT_EQ(t[1].mRender2D, 0) << "no render object: nothing to switch to 2D";
  EXPECT_EQ(t[6].mRender2D, 0);
  EXPECT_EQ(t[0].mRender2D, 1);
  EXPECT_EQ(t[6].mVisible, 1);
  EXPECT_EQ(t[6].mPickable, 1);
  EXPECT_EQ(t[6].mState, 0);
  qvrmath::Mat4<float> m = qvrmath::Mat4Identity<float>();
  mBack->SetMatrix(m);
  mBack->ApplyWorldMatrix();
  mBack->SetAllRender2D(0);
  EXPECT_EQ(Probe(0)->GetRender2D(), 0);
  mBack->SetSceneAlpha(0.5f);
  EXPECT_FLOAT_EQ(Probe(0)->GetAlpha(), 0.5f);
  mBack->PauseObjects();
  mBack->UnPauseObjects();
  mBack->UpdateObjects(0.1f);
  mBack->RenderObjects(0);
  mBack->RenderObjects(1);
  EXPECT_EQ(mDrawn.size(), 5u);
}

}  // namespace
}  // namespace scenetest
