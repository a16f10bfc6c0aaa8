// The engine's model animations: descriptions registered once, keys interpolated, clips
// played once (ending and holding), looped (wrapping), queued and cross-faded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "qvrgame/ModelAnimation3D.h"
#include "qvrgame/ModelAnimationManager.h"

namespace animtest {
namespace {

using qvrgame::CModelAnimation3D;
using qvrgame::SAnimPose;

// Checks model animations at two levels: the manager, which registers clips from description
// files, and CModelAnimation3D, which loads clips by name and plays them. SetUp registers
// bird.xml, Make returns an object with the wanted clips loaded, and the tests step it with Update
// and compare poses through ExpectPose. A clip must be registered before an object can load it,
// and loaded before it can play. The clip fly runs through most tests: in one second it goes from
// the origin to (10, 20) with a quarter turn, hence this constant.
constexpr float kPi = 3.14159265f;

class ModelAnimation : public AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its clips.
    ASSERT_TRUE(Manager()->Load(L"Data\\Animation\\bird.xml"));
  }
  // A loaded animation of the clips given.
  std::unique_ptr<CModelAnimation3D> Make(std::initializer_list<const wchar_t*> clips) {
    auto a = std::make_unique<CModelAnimation3D>(mCore.get());
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function
    // returns the object.
    for (const wchar_t* c : clips) EXPECT_EQ(a->LoadAnimation(c, 3, 0), 1) << c;
    return a;
  }
  // Takes a pointer because GetNodePose can be checked for null this way before anything is read.
  // One scale value stands for both x and z.
  static void ExpectPose(const SAnimPose* p, float x, float z, float rotY, float scale, float alpha) {
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->mPos.x, x, 1e-4f);
    EXPECT_NEAR(p->mPos.z, z, 1e-4f);
    EXPECT_NEAR(p->mRotY, rotY, 1e-4f);
    EXPECT_NEAR(p->mScale.x, scale, 1e-4f);
    EXPECT_NEAR(p->mScale.z, scale, 1e-4f);
    EXPECT_NEAR(p->mAlpha, alpha, 1e-4f);
  }
};

TEST_F(ModelAnimation, KeysInterpolateLinearlyAndHoldOutsideTheirTimes) {
  const auto fly = Manager()->FindClip(L"fly");
  ASSERT_NE(fly, nullptr);
  EXPECT_FLOAT_EQ(fly->mLength, 1.0f) << "the last key's time";
  EXPECT_FLOAT_EQ(fly->mBlend, 0.5f);
  const qvrgame::SAnimNode& body = fly->mNodes.at(0);
  // At 0.25 of the one second clip each value has gone a quarter of its way: x 10 * 0.25 = 2.5,
  // scale 1 + 0.25 = 1.25, alpha 1 - 0.5 * 0.25 = 0.875.
  struct Case {
    float t, x, z, rotY, scale, alpha;
  } cases[] = {
      {-1.0f, 0, 0, 0, 1, 1},  // before the first key: the first
      {0.0f, 0, 0, 0, 1, 1},
      {0.25f, 2.5f, 5, kPi / 8, 1.25f, 0.875f},
      {1.0f, 10, 20, kPi / 2, 2, 0.5f},
      {3.0f, 10, 20, kPi / 2, 2, 0.5f},  // after the last: the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const SAnimPose p = body.PoseAt(c.t);
    ExpectPose(&p, c.x, c.z, c.rotY, c.scale, c.alpha);
  }
  // A key's missing values carry over from the key before it.
  const auto flap = Manager()->FindClip(L"flap");
  ASSERT_NE(flap, nullptr);
  EXPECT_FLOAT_EQ(flap->mLength, 0.5f);
  EXPECT_TRUE(flap->mNodes.at(0).mKeys.empty()) << "a node without keys rests";
  // The pose without keys is neutral: position and turn 0, scale and alpha 1.
  const SAnimPose rest = flap->mNodes.at(0).PoseAt(0.3f);
  ExpectPose(&rest, 0, 0, 0, 1, 1);
}

TEST_F(ModelAnimation, ADescriptionIsRegisteredOnceWhateverItsSpelling) {
  const size_t clips = Manager()->GetClipCount();
  // With the file gone, the loads below can succeed only from what is already registered.
  std::filesystem::remove(mRoot / "game" / "Data" / "Animation" / "bird.xml");
  EXPECT_TRUE(Manager()->Load(L"Data\\Animation\\bird.xml")) << "not read again";
  // Neither the slash direction nor the case of the letters makes it a different file.
  EXPECT_TRUE(Manager()->Load(L"data/animation/BIRD.XML"));
  EXPECT_EQ(Manager()->GetClipCount(), clips);
  EXPECT_FALSE(Manager()->Load(L"Data\\Animation\\missing.xml"));
  EXPECT_EQ(Count("Load model animation file Data\\Animation\\missing.xml: not found."), 1);
  EXPECT_FALSE(Manager()->Load(L""));
}

TEST_F(ModelAnimation, MalformedClipsAreLoggedAndLeftOut) {
  // Each of the first five clips breaks one rule: key times that go back, no Name, a Pos with two
  // numbers, no Node, and a name that bird.xml already registered. The last one is well formed.
  Write("Data/Animation/bad.xml", R"(<ModelAnimations>
    <Clip Name="back" File="anim.qvrm"><Node Model="body"><Key Time="1"/><Key Time="0.5"/></Node></Clip>
    <Clip File="anim.qvrm"><Node Model="body"/></Clip>
    <Clip Name="nan" File="anim.qvrm"><Node Model="body"><Key Time="0" Pos="1 2"/></Node></Clip>
    <Clip Name="empty" File="anim.qvrm"/>
    <Clip Name="fly" File="anim.qvrm"><Node Model="wing"/></Clip>
    <Clip Name="good" File="anim.qvrm"><Node Model="wing"/></Clip>
  </ModelAnimations>)");
  // Bad clips are dropped one by one, so the file as a whole still loads.
  EXPECT_TRUE(Manager()->Load(L"Data\\Animation\\bad.xml"));
  EXPECT_EQ(Manager()->FindClip(L"back"), nullptr);
  EXPECT_EQ(Manager()->FindClip(L"nan"), nullptr);
  EXPECT_EQ(Manager()->FindClip(L"empty"), nullptr);
  ASSERT_NE(Manager()->FindClip(L"good"), nullptr);
  // The node is still body from bird.xml and not wing from this file.
  EXPECT_EQ(Manager()->FindClip(L"fly")->mNodes.at(0).mModel, L"body") << "the first clip of a name stays";
  EXPECT_EQ(Count("Bad key of node body in model animation clip back"), 1);
  EXPECT_EQ(Count("Model animation clip without Name or File"), 1);
  EXPECT_EQ(Count("Bad key of node body in model animation clip nan"), 1);
  EXPECT_EQ(Count("Model animation clip empty in Data\\Animation\\bad.xml has no Node."), 1);
  EXPECT_EQ(Count("Model animation clip fly of Data\\Animation\\bad.xml is already registered"), 1);

  Write("Data/Animation/root.xml", "<Animations/>");
  // A wrong root element, unlike a bad clip, fails the whole file.
  EXPECT_FALSE(Manager()->Load(L"Data\\Animation\\root.xml"));
}

TEST_F(ModelAnimation, LoadingNeedsAKnownClipWhoseModelsLoad) {
  Write("Data/Animation/lost.xml",
        R"(<ModelAnimations><Clip Name="lost" File="anim.qvrm"><Node Model="tail"/></Clip></ModelAnimations>)");
  // Registration succeeds although the model tail cannot be loaded; that shows when an object asks
  // for the clip.
  ASSERT_TRUE(Manager()->Load(L"Data\\Animation\\lost.xml"));
  CModelAnimation3D a(mCore.get());
  EXPECT_EQ(a.LoadAnimation(L"nothing", 3, 0), 0);
  EXPECT_EQ(Count("No find model animation nothing."), 1);
  EXPECT_EQ(a.LoadAnimation(L"lost", 3, 0), 0);
  EXPECT_EQ(Count("Load model tail of model animation lost."), 1);
  // The failed clip leaves no nodes behind.
  EXPECT_EQ(a.GetNodeCount(), 0u);
  EXPECT_EQ(Frame([&] { a.Render(); }), 0u) << "nothing to draw";
  // The two failures above do not spoil the object for a later clip.
  EXPECT_EQ(a.LoadAnimation(L"fly", 3, 0), 1);
  EXPECT_EQ(a.LoadAnimation(L"fly", 3, 0), 1) << "already loaded";
  EXPECT_EQ(a.GetCurrentClip(), L"fly") << "the first clip shows its first pose";
  // Loading makes the first clip current but does not start it.
  EXPECT_EQ(a.IsState(), qvrgame::E_STATE_ANIMATION_STOP);

  CModelAnimation3D noCore(nullptr);
  EXPECT_EQ(noCore.LoadAnimation(L"fly", 3, 0), 0);
}

TEST_F(ModelAnimation, PlayedOnceItEndsAndHoldsItsLastPose) {
  auto a = Make({L"fly"});
  std::vector<std::wstring> events;
  // The callbacks capture nothing, so they reach the local vector through this static pointer. It
  // must be set before Play and is valid only while this test runs; the later Play passes null
  // callbacks.
  static std::vector<std::wstring>* sEvents;
  sEvents = &events;
  auto onStart = [](CModelAnimation3D*, const wchar_t* clip) { sEvents->push_back(std::wstring(L"start ") + clip); };
  auto onEnd = [](CModelAnimation3D*, const wchar_t* clip) { sEvents->push_back(std::wstring(L"end ") + clip); };
  ASSERT_EQ(a->Play(L"fly", true, false, 0.0f, onStart, onEnd), 1);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_PLAY);
  a->Update(0.25f, nullptr);
  ExpectPose(a->GetNodePose(0), 2.5f, 5, kPi / 8, 1.25f, 0.875f);
  // Brings the time to 0.95, just short of the length of 1.
  a->Update(0.7f, nullptr);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_PLAY);
  // At 1.05 the clip is over; the pose is that of the last key and does not run beyond it.
  a->Update(0.1f, nullptr);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_END);
  ExpectPose(a->GetNodePose(0), 10, 20, kPi / 2, 2, 0.5f);
  a->Update(5.0f, nullptr);
  ExpectPose(a->GetNodePose(0), 10, 20, kPi / 2, 2, 0.5f);
  // The further update of 5 s did not report the end a second time.
  EXPECT_EQ(events, (std::vector<std::wstring>{L"start fly", L"end fly"}));

  // Backwards and from a start time: it begins at the end's pose.
  a->Play(L"fly", true, true, 0.5f, nullptr, nullptr);
  // Play itself sets the pose, before any update: time 0.5 is half way, so x is 5 and z is 10.
  ExpectPose(a->GetNodePose(0), 5, 10, kPi / 4, 1.5f, 0.75f);
  a->Update(0.5f, nullptr);
  // Backwards, half a second from 0.5 arrives at the first key.
  ExpectPose(a->GetNodePose(0), 0, 0, 0, 1, 1);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_END);
}

TEST_F(ModelAnimation, ALoopWrapsAndEndsItsCycleWhenSomethingIsQueued) {
  auto a = Make({L"fly", L"rest"});
  a->PlayLoop(L"fly", true, false, 0.0f, nullptr, nullptr);
  a->Update(0.75f, nullptr);
  a->Update(0.5f, nullptr);
  // 0.75 + 0.5 = 1.25, and the loop keeps the 0.25 beyond its length.
  EXPECT_NEAR(a->GetTime(), 0.25f, 1e-5f);
  ExpectPose(a->GetNodePose(0), 2.5f, 5, kPi / 8, 1.25f, 0.875f);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_PLAY);

  a->Play(L"rest", false, false, 0.0f, nullptr, nullptr);  // after this cycle
  // The false in the second argument queues the clip; the calls with true start at once.
  EXPECT_EQ(a->GetCurrentClip(), L"fly");
  // The time is now 0.75, so the cycle is not finished and the queued clip still waits.
  a->Update(0.5f, nullptr);
  EXPECT_EQ(a->GetCurrentClip(), L"fly");
  // 0.75 + 0.3 passes the length of 1, which ends the cycle and hands over to the queued clip.
  a->Update(0.3f, nullptr);
  EXPECT_EQ(a->GetCurrentClip(), L"rest");
  a->Play(L"", false, false, 0.0f, nullptr, nullptr);  // then the end
  a->Update(1.9f, nullptr);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_PLAY);
  a->Update(0.2f, nullptr);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_END);

  a->PlayLoop(L"rest", true, false, 0.0f, nullptr, nullptr);
  a->Stop(0);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_STOP);
  a->Update(1.0f, nullptr);
  EXPECT_FLOAT_EQ(a->GetTime(), 0.0f) << "a stopped animation stays where it is";
  // A name that was never loaded into this object is refused with 0 and logged.
  EXPECT_EQ(a->Play(L"unknown", true, false, 0.0f, nullptr, nullptr), 0);
  EXPECT_EQ(Count("Model animation unknown is not loaded."), 1);
}

TEST_F(ModelAnimation, ABlendCrossFadesFromThePoseShown) {
  auto a = Make({L"rest", L"fly"});
  a->PlayLoop(L"rest", true, false, 0.0f, nullptr, nullptr);
  a->Update(0.1f, nullptr);
  a->PlayBlend(L"fly", true, false, 0.0f, nullptr, nullptr);
  // At the start of the blend the new clip has no weight yet.
  ExpectPose(a->GetNodePose(0), 0, 100, 0, 1, 1);  // still the rest pose
  // The blend of fly lasts 0.5 s, so after 0.25 s both poses count half: z is (100 + 5) / 2 = 52.5
  // and x is (0 + 2.5) / 2 = 1.25.
  a->Update(0.25f, nullptr);
  // Half way from the rest pose (z 100) to fly at 0.25 (z 5).
  ExpectPose(a->GetNodePose(0), 1.25f, 52.5f, kPi / 16, 1.125f, 0.9375f);
  // At 0.5 s the blend is complete and the old pose has no more influence.
  a->Update(0.25f, nullptr);
  ExpectPose(a->GetNodePose(0), 5, 10, kPi / 4, 1.5f, 0.75f);  // the clip alone
  // The blend time is part of the clip's own time: 0.5 + 0.6 is past the length of 1.
  a->Update(0.6f, nullptr);
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_END);

  // Before anything played, the pose shown is the first clip's first pose.
  auto b = Make({L"fly"});
  b->PlayBlendLoop(L"fly", true, false, 0.0f, nullptr, nullptr);
  // Here the blend starts from z 0, so half way to 5 gives 2.5.
  b->Update(0.25f, nullptr);
  ExpectPose(b->GetNodePose(0), 1.25f, 2.5f, kPi / 16, 1.125f, 0.9375f);
}

TEST_F(ModelAnimation, DrawsEachNodeUnderItsPlaceWithAlphaAndExtent) {
  auto a = Make({L"flap", L"fly"});
  a->PlayLoop(L"flap", true, false, 0.0f, nullptr, nullptr);
  EXPECT_EQ(Frame([&] { a->Render(); }), 2u) << "body and wing";
  a->SetVisible(0);
  EXPECT_EQ(Frame([&] { a->Render(); }), 0u);
  a->SetVisible(1);

  // Both clips are loaded, but just the nodes of the playing one are drawn, so the count falls
  // from two to one.
  a->Play(L"fly", true, false, 0.0f, nullptr, nullptr);
  a->SetPosition3D({100, 0, 50});
  a->SetAlpha(0.5f);
  // Reaches the last key exactly, where the clip's alpha is 0.5.
  a->Update(1.0f, nullptr);
  ASSERT_EQ(Frame([&] { a->Render(); }), 1u);
  const platform::SBatch& b = Batch(0);
  EXPECT_NE(b.texture, 0);
  // Key alpha 0.5 times the object's 0.5.
  EXPECT_EQ(a->GetAlpha(), 0.5f);
  // The top byte of the tint is alpha: 0.25 * 255 = 63.75, rounded to 64, which is 0x40.
  EXPECT_EQ(b.tint >> 24, 0x40u) << std::hex << b.tint;

  // The box in the pose shown: scale 2 and a quarter turn of a 20 x 20 quad.
  const qvrcore::SAABBox box = a->GetAABBox();
  // 20 units at scale 2 give 40, and the quarter turn of a square leaves its extent as it was.
  EXPECT_NEAR(a->GetExtentZ(), 40.0f, 1e-3f);
  EXPECT_NEAR(box.mMin.z, 5 + 20 - 20, 1e-3f);
  // Key position 10 plus half of the scaled width, 20. The object's own position of 100 is not
  // part of the box.
  EXPECT_NEAR(box.mMax.x, 10 + 20, 1e-3f);
  CModelAnimation3D none(mCore.get());
  EXPECT_EQ(none.GetExtentZ(), 0.0f);
}

TEST_F(ModelAnimation, DeviceResourcesAndReleaseFollowTheNodes) {
  auto a = Make({L"fly"});
  a->SetRender2D(1);
  a->SetSmooth(0);
  const int add = Render()->GetRenderSetingID(L"MT_ADD");
  // Makes sure that the setting exists before the drawn batch is compared with it.
  ASSERT_GE(add, 0);
  a->SetRenderSeting(L"body", add);
  a->SetRenderSeting(L"wing", 4);  // no such node: nothing
  EXPECT_EQ(a->UnLoad(2), 1);
  // The render setting was made before the resources were dropped and must survive this round
  // trip.
  EXPECT_EQ(a->Load(2), 1);
  a->Play(L"fly", true, false, 0.0f, nullptr, nullptr);
  ASSERT_EQ(Frame([&] { a->Render(); }), 1u);
  EXPECT_NE(Batch(0).texture, 0) << "the texture came back";
  EXPECT_EQ(Batch(0).setting, add);
  a->Release(0);
  EXPECT_EQ(a->GetNodeCount(), 0u);
  // The release came while the clip was playing, and the state must not stay on play.
  EXPECT_EQ(a->IsState(), qvrgame::E_STATE_ANIMATION_STOP);
  EXPECT_EQ(Frame([&] { a->Render(); }), 0u);
  // The object must also forget that the clip was loaded, or this call would find nothing to do
  // and leave it without nodes.
  EXPECT_EQ(a->LoadAnimation(L"fly", 3, 0), 1) << "loads again after a release";
}

}  // namespace
}  // namespace animtest
