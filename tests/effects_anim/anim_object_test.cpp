// The scene's model animation object (ANIMATION3D): its load and failures, the play
// variants the scripts call and what Stop does to each, and the forwarded operations.
#include <gtest/gtest.h>

#include <string>

#include "AnimFixture.h"
#include "Levels/EffectCommands.h"
#include "Objects/AnimObject3D.h"
#include "Objects/EffectObject.h"

namespace animtest {
namespace {

using qvrgame::E_STATE_ANIMATION_END;
using qvrgame::E_STATE_ANIMATION_PLAY;
using qvrgame::E_STATE_ANIMATION_STOP;

// Drives the scene's animation object through the files and fake device the fixture sets up,
// checking its state, its log entries and the draws it makes. Attributes become a Properties
// element, the object loads its place from the scene model and its clip from bird.xml, and time
// then passes only through explicit Update calls. State is read back from the object itself, while
// drawing is judged by the batches of the last finished frame. The object takes the fixture's
// core, so it has to be loaded and used between SetUp and TearDown.
class AnimObject : public AnimFixture {
 protected:
  long Load(CAnimObject3D& o, const std::string& attributes, const wchar_t* file = L"scene.qvrm") {
    // Props parses into the fixture's single document, so the element lasts only until the next
    // Load.
    return o.Load(Props("<Properties " + attributes + "/>"), file, 3, 0);
  }
};

TEST_F(AnimObject, LoadsPlacedAsItsSceneModelAndStartsPlaying) {
  CAnimObject3D o(mCore.get());
  ASSERT_EQ(Load(o, R"(NameModel="S_Bird" NameAnimXml="bird.xml" NameAnim="fly" Infinity="0")"), effect::kOk);
  ASSERT_NE(o.GetAnimation(), nullptr);
  EXPECT_TRUE(Manager()->IsLoaded(L"Data\\Animation\\bird.xml"));
  EXPECT_EQ(o.GetNameAnim(), L"fly");
  // The place is the translation of S_Bird's Transform in scene.qvrm, (100, 0, 50), not that of
  // the body model the clip animates.
  EXPECT_EQ(o.GetPosition3D().x, 100.0f);
  EXPECT_EQ(o.GetPosition3D().z, 50.0f);
  EXPECT_EQ(o.GetAnimation()->GetRender2D(), 1);
  EXPECT_EQ(o.IsState(), E_STATE_ANIMATION_PLAY);
  // The "fly" clip lasts 1 s, so a single step of 1.5 s passes its end.
  o.Update(1.5f, nullptr);
  EXPECT_EQ(o.IsState(), E_STATE_ANIMATION_END) << "Infinity 0: once";

  // The animation is drawn under the object's matrix.
  o.SetPosition3D({-30, 0, 0});
  // One draw, because "fly" animates only the body, which has one submesh.
  ASSERT_EQ(Frame([&] { o.Render(); }), 1u);
  EXPECT_EQ(o.GetAnimation()->GetWorldMatrix3D()(3, 0), -30.0f);
  o.SetPosition3D({0, 0, 0});
  o.LoadTransformForMesh();
  EXPECT_EQ(o.GetPosition3D().x, 100.0f) << "the stored place comes back";

  // The model file from FileName when the scene passes none.
  CAnimObject3D named(mCore.get());
  ASSERT_EQ(Load(named, R"(NameModel="S_Pos" FileName="scene.qvrm" NameAnimXml="bird.xml" NameAnim="fly")", L""),
            effect::kOk);
  EXPECT_EQ(named.GetPosition3D().x, -200.0f);
}

// The log accumulates over the cases, so each one compares counts taken before and after its load
// instead of absolute numbers.
TEST_F(AnimObject, EachFailureReturnsAFailure) {
  struct Case {
    const char* what;
    std::string attributes;
    const char* logged;  // null: nothing logged
  } cases[] = {
      {"no NameModel", R"(NameAnimXml="bird.xml" NameAnim="fly")", nullptr},
      {"no NameAnimXml", R"(NameModel="S_Bird" NameAnim="fly")", nullptr},
      {"no description", R"(NameModel="S_Bird" NameAnimXml="none.xml" NameAnim="fly")",
       "Load model animation file Data\\Animation\\none.xml: not found."},
      {"unknown clip", R"(NameModel="S_Bird" NameAnimXml="bird.xml" NameAnim="swim")",
       "Load object anim 3d name = S_Bird"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = c.logged ? Count(c.logged) : 0;
    const int errors = Count("error");
    CAnimObject3D o(mCore.get());
    EXPECT_EQ(Load(o, c.attributes), effect::kFail);
    EXPECT_EQ(o.GetAnimation(), nullptr);
    if (c.logged) {
      EXPECT_EQ(Count(c.logged), before + 1);
    } else {
      // An incomplete description is refused silently: the load fails without a new error entry.
      EXPECT_EQ(Count("error"), errors);
    }
  }
  CAnimObject3D noCore(nullptr);
  EXPECT_EQ(Load(noCore, R"(NameModel="S_Bird" NameAnimXml="bird.xml" NameAnim="fly")"), effect::kFail);
  CAnimObject3D noElement(mCore.get());
  EXPECT_EQ(noElement.Load(nullptr, L"scene.qvrm", 0, 0), effect::kFail);
}

// A missing NameAnim is not a failure, unlike a missing NameModel or NameAnimXml. Every call must
// then cope with a null animation: alpha still reads 1 after being set to 0.2, and the state stays
// stopped.
TEST_F(AnimObject, WithoutNameAnimItLoadsAndDoesNothing) {
  CAnimObject3D o(mCore.get());
  ASSERT_EQ(Load(o, R"(NameModel="S_Bird" NameAnimXml="bird.xml")"), effect::kOk);
  EXPECT_EQ(o.GetAnimation(), nullptr);
  for (int variant = 0; variant < 5; ++variant) PlayAnimationVariant(o, variant);
  o.Stop(1);
  o.SetAlpha(0.2f);
  o.SetRender2D(0);
  o.SetRenderSeting(L"body", 1);
  EXPECT_EQ(o.GetAlpha(), 1.0f);
  EXPECT_EQ(o.IsState(), E_STATE_ANIMATION_STOP);
  EXPECT_EQ(o.Load(2), 1);
  EXPECT_EQ(o.UnLoad(2), 1);
  EXPECT_EQ(o.Update(1.0f, nullptr), 0);
  EXPECT_EQ(Frame([&] {
              o.Render();
              o.RenderAsOverlay(1.0f);
            }),
            0u);
}

// What Stop(0) does follows the object's own Infinity, not the variant last played: a once play on
// a looping object runs on after it, while a loop started on a once object stops. Stop(1) ends
// both.
TEST_F(AnimObject, PlayVariantsAndStopModes) {
  struct Case {
    const char* what;
    const char* flags;
    int variant;
    qvrgame::E_STATE_ANIMATION afterLong;  // after 5 s
    qvrgame::E_STATE_ANIMATION afterStop0, afterStop1;
  } cases[] = {
      {"as set: loop", R"(Infinity="1")", 0, E_STATE_ANIMATION_PLAY, E_STATE_ANIMATION_PLAY, E_STATE_ANIMATION_STOP},
      {"as set: blended loop", R"(Infinity="1" Blend="1")", 0, E_STATE_ANIMATION_PLAY, E_STATE_ANIMATION_PLAY,
       E_STATE_ANIMATION_STOP},
      {"as set: once", R"(Infinity="0")", 0, E_STATE_ANIMATION_END, E_STATE_ANIMATION_STOP, E_STATE_ANIMATION_STOP},
      {"as set: blended once", R"(Infinity="0" Blend="1")", 0, E_STATE_ANIMATION_END, E_STATE_ANIMATION_STOP,
       E_STATE_ANIMATION_STOP},
      {"once on a looping object", R"(Infinity="1")", 1, E_STATE_ANIMATION_END, E_STATE_ANIMATION_PLAY,
       E_STATE_ANIMATION_STOP},
      {"loop on a once object", R"(Infinity="0")", 2, E_STATE_ANIMATION_PLAY, E_STATE_ANIMATION_STOP,
       E_STATE_ANIMATION_STOP},
      {"blended once", R"(Infinity="0")", 3, E_STATE_ANIMATION_END, E_STATE_ANIMATION_STOP, E_STATE_ANIMATION_STOP},
      {"blended loop", R"(Infinity="0")", 4, E_STATE_ANIMATION_PLAY, E_STATE_ANIMATION_STOP, E_STATE_ANIMATION_STOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAnimObject3D o(mCore.get());
    ASSERT_EQ(Load(o, std::string(R"(NameModel="S_Bird" NameAnimXml="bird.xml" NameAnim="fly" )") + c.flags),
              effect::kOk);
    o.Stop(0);  // whatever the load started
    PlayAnimationVariant(o, c.variant);
    EXPECT_EQ(o.IsState(), E_STATE_ANIMATION_PLAY);
    // 100 steps of 0.05 s make 5 s, several lengths of the 1 s clip, so a play that ends has ended
    // and one still playing must be looping.
    for (int i = 0; i < 100; ++i) o.Update(0.05f, nullptr);
    EXPECT_EQ(o.IsState(), c.afterLong);
    // A once play has reached its end by now, so it is started again to let Stop(0) act on a
    // running animation.
    PlayAnimationVariant(o, c.variant);
    o.Stop(0);
    EXPECT_EQ(o.IsState(), c.afterStop0);
    o.Stop(7);  // other modes: nothing
    EXPECT_EQ(o.IsState(), c.afterStop0);
    // Stop(0) may have stopped it, so Stop(1) also needs a fresh play.
    PlayAnimationVariant(o, c.variant);
    o.Stop(1);
    EXPECT_EQ(o.IsState(), c.afterStop1);
  }
}

TEST_F(AnimObject, ForwardsAlphaRender2DResourcesAndRelease) {
  CAnimObject3D o(mCore.get());
  // Blend and Infinity are set opposite to their defaults so that the reset after Release shows.
  ASSERT_EQ(Load(o, R"(NameModel="S_Bird" NameAnimXml="bird.xml" NameAnim="fly" Blend="1" Infinity="0")"),
            effect::kOk);
  o.SetAlpha(0.25f);
  EXPECT_EQ(o.GetAlpha(), 0.25f);
  EXPECT_EQ(o.GetAnimation()->GetAlpha(), 0.25f);
  o.SetRender2D(0);
  EXPECT_EQ(o.GetAnimation()->GetRender2D(), 0);
  EXPECT_EQ(o.UnLoad(2), 1);
  EXPECT_EQ(o.Load(2), 1);
  ASSERT_EQ(Frame([&] { o.RenderAsOverlay(1.0f); }), 1u);
  // After the unload and reload the body is drawn with a texture again.
  EXPECT_NE(Batch(0).texture, 0);

  o.Release(0);
  EXPECT_EQ(o.GetAnimation(), nullptr);
  EXPECT_EQ(o.GetNameAnim(), L"");
  EXPECT_EQ(o.GetInfinity(), 1);
  EXPECT_EQ(o.GetBlend(), 0);
  // A second load starts from the defaults.
  ASSERT_EQ(Load(o, R"(NameModel="S_Bird" NameAnimXml="bird.xml" NameAnim="rest")"), effect::kOk);
  // The first load set Infinity to 0 and this one leaves it out, so 1 shows nothing was carried
  // over.
  EXPECT_EQ(o.GetInfinity(), 1);
  EXPECT_EQ(o.GetAnimation()->GetCurrentClip(), L"rest");
}

}  // namespace
}  // namespace animtest
