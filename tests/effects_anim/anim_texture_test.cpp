// The texture-sequence object (ANIMTEXTURE3D): numbered frames found up to the first gap,
// stepped at a fixed interval with the remainder kept, its failures, and its resources.
#include <gtest/gtest.h>

#include <string>

#include "AnimFixture.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/EffectObject.h"

namespace animtest {
namespace {

// Writes numbered textures into the game folder, loads a CAnimTexture3D from attribute text and
// watches which frame it shows. SetUp leaves a run of five files and one more behind a gap, and
// Load wraps the given attributes in a Properties element. The tests then step the object with
// Update and compare its getters, or the batches of a rendered frame, with the expected frame.
// Timing, failures and the resource flags each have a test of their own.
class AnimTexture : public AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    // The low byte of the colour is i * 40, from 40 to 200, so it fits in a byte and no two frames
    // share a colour.
    for (int i = 1; i <= 5; ++i) Write("water0" + std::to_string(i) + ".tga", fxfiles::Tga(2, 2, 0xFF000000u | (i * 40u)));
    Write("water07.tga", fxfiles::Tga(2, 2, 0xFFFFFFFF));  // after the gap: not a frame
  }
  long Load(CAnimTexture3D& o, const std::string& attributes, unsigned long flags = 2) {
    return o.Load(Props("<Properties " + attributes + "/>"), L"scene.qvrm", flags, 0);
  }
  // Ends with a space so that a test can append further attributes directly.
  static constexpr const char* kTile = R"(NameModel="S_Tile" BaseTexture="water" DeltaTime="0.1" )";
};

TEST_F(AnimTexture, FramesRunUpToTheFirstMissingFile) {
  CAnimTexture3D o(mCore.get());
  // Taken before the load, so that the comparison covers just what this load logs.
  const int errors = Count("error");
  ASSERT_EQ(Load(o, kTile), effect::kOk);
  EXPECT_EQ(o.GetFrameCount(), 5);
  EXPECT_EQ(Count("error"), errors) << "the end of the sequence is no error";
  EXPECT_EQ(o.GetPosition3D().y, 5.0f) << "placed where its model file puts it";
  // Files count from 1 and frames from 0, so index 4 is file 05.
  EXPECT_EQ(o.GetFrameTexture(4)->mName, L"water05.tga");

  // Drawn with the frame's texture.
  ASSERT_EQ(Frame([&] { o.Render(); }), 1u);
  const int first = Batch(0).texture;
  EXPECT_EQ(first, o.GetFrameTexture(0)->mId);
  // An update equal to DeltaTime is already a full step.
  o.Update(0.1f, nullptr);
  ASSERT_EQ(Frame([&] { o.Render(); }), 1u);
  EXPECT_EQ(Batch(0).texture, o.GetFrameTexture(1)->mId);
  EXPECT_NE(Batch(0).texture, first);

  // Frames 10 onwards carry no leading 0; the extension as the Properties give it.
  for (int i = 1; i <= 11; ++i) Write((i < 10 ? "fx0" : "fx") + std::to_string(i) + ".tga", fxfiles::Tga(2, 2, 0xFF0000FF));
  CAnimTexture3D many(mCore.get());
  ASSERT_EQ(Load(many, R"(NameModel="S_Tile" BaseTexture="fx" ExtTexture=".tga")"), effect::kOk);
  ASSERT_EQ(many.GetFrameCount(), 11);
  // Index 9 is file number 10, the first whose name has no padding.
  EXPECT_EQ(many.GetFrameTexture(9)->mName, L"fx10.tga");
}

TEST_F(AnimTexture, StepsKeepTheRemainderAndWrap) {
  CAnimTexture3D o(mCore.get());
  ASSERT_EQ(Load(o, kTile), effect::kOk);
  // The rows share one object, so each starts from the state the row before left. In the second,
  // 0.05 + 0.3 = 0.35 holds three steps of 0.1 and leaves 0.05; in the fourth, frame 4 + 1 reaches
  // the count of 5 and becomes 0.
  struct Step {
    float dt;
    int frame;
    float time;
  } steps[] = {
      {0.05f, 0, 0.05f},
      {0.3f, 3, 0.05f},   // three frames in one update, the rest kept
      {0.1f, 4, 0.05f},
      {0.1f, 0, 0.05f},   // wraps at the count
      {0.0f, 0, 0.05f},
  };
  for (const Step& s : steps) {
    o.Update(s.dt, nullptr);
    EXPECT_EQ(o.GetFrame(), s.frame) << s.dt;
    // Repeatedly taking 0.1 away is not exact in binary floating point, hence the tolerance.
    EXPECT_NEAR(o.GetTime(), s.time, 1e-5f) << s.dt;
  }

  // An interval of zero, given or by default, must mean a still picture: a loop that subtracts the
  // interval until the time is used up would never end.
  for (const char* delta : {R"(DeltaTime="0")", ""}) {
    SCOPED_TRACE(delta);
    CAnimTexture3D still(mCore.get());
    ASSERT_EQ(Load(still, std::string(R"(NameModel="S_Tile" BaseTexture="water" )") + delta), effect::kOk);
    for (int i = 0; i < 10; ++i) still.Update(0.05f, nullptr);
    EXPECT_EQ(still.GetFrame(), 0);
    EXPECT_EQ(Frame([&] { still.Render(); }), 1u) << "the first frame stays";
  }
}

TEST_F(AnimTexture, FailuresAndWhatTheyLeave) {
  struct Case {
    const char* what;
    std::string attributes;
    // A missing attribute fails the load, while a model or first texture that cannot be found
    // still gives kOk and leaves an object without frames.
    long result;
    const char* logged;
  } cases[] = {
      {"no NameModel", R"(BaseTexture="water")", effect::kFail, "No find attribute NameModel"},
      {"model not there", R"(NameModel="S_None" BaseTexture="water")", effect::kOk,
       "Load animation texture mesh model."},
      {"no BaseTexture", R"(NameModel="S_Tile")", effect::kFail, "No find attribute BaseTexture"},
      {"no first frame", R"(NameModel="S_Tile" BaseTexture="lava")", effect::kOk, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps growing over the cases, so each one is measured against its own starting
    // count.
    const int before = c.logged ? Count(c.logged) : 0;
    CAnimTexture3D o(mCore.get());
    EXPECT_EQ(Load(o, c.attributes), c.result);
    if (c.logged) {
      EXPECT_EQ(Count(c.logged), before + 1);
    }
    EXPECT_EQ(o.GetFrameCount(), 0);
    // With a frame count of 0 there is nothing to wrap to, and the update has to cope with that.
    o.Update(1.0f, nullptr);
    EXPECT_EQ(Frame([&] { o.Render(); }), 0u) << "draws nothing";
  }
  CAnimTexture3D noElement(mCore.get());
  EXPECT_EQ(noElement.Load(nullptr, L"scene.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Null xml element."), 1);
  CAnimTexture3D noRender(nullptr);
  EXPECT_EQ(Load(noRender, kTile), effect::kFail);
  EXPECT_EQ(Count("Null render system"), 1);
}

TEST_F(AnimTexture, AlphaRenderSettingResourcesAndRelease) {
  CAnimTexture3D o(mCore.get());
  ASSERT_EQ(Load(o, std::string(kTile) + R"(Alpha="3" Render="MT_ADD")", 0), effect::kOk);
  EXPECT_EQ(o.GetMesh()->GetD3DMaterial(0).Diffuse.a, 1.0f) << "clamped";
  EXPECT_EQ(o.GetMesh()->GetSubMesh(0)->mSetting, Render()->GetRenderSetingID(L"MT_ADD"));
  o.SetAlpha(0.5f);
  EXPECT_EQ(o.GetMesh()->GetD3DMaterial(0).Diffuse.a, 0.5f);

  // Loaded at once: a scene enters with Load (1), which leaves an effect's own pictures
  // alone, so they must already be there.
  EXPECT_TRUE(o.GetFrameTexture(0)->IsLoaded());
  // The call answers 1 even when the mask does not concern the frames, so the result alone does
  // not tell whether anything was unloaded.
  EXPECT_EQ(o.UnLoad(1), 1);
  EXPECT_TRUE(o.GetFrameTexture(0)->IsLoaded()) << "bit 2 clear: the frames stay";
  EXPECT_EQ(o.UnLoad(2), 1);
  EXPECT_FALSE(o.GetFrameTexture(4)->IsLoaded());
  EXPECT_EQ(o.Load(1), 1);
  EXPECT_FALSE(o.GetFrameTexture(0)->IsLoaded());
  EXPECT_EQ(o.Load(2), 1);
  EXPECT_TRUE(o.GetFrameTexture(0)->IsLoaded());

  // Moves to frame 2 with 0.05 left over, so the zeros expected after Release are not merely the
  // initial values.
  o.Update(0.25f, nullptr);
  o.Release(0);
  EXPECT_EQ(o.GetFrameCount(), 0);
  EXPECT_EQ(o.GetFrame(), 0);
  EXPECT_EQ(o.GetTime(), 0.0f);
  EXPECT_EQ(o.GetDeltaTime(), 0.0f);
  // An index past the count gives null, here with the count at 0.
  EXPECT_EQ(o.GetFrameTexture(0), nullptr);
  EXPECT_EQ(Frame([&] { o.Render(); }), 0u);
}

}  // namespace
}  // namespace animtest
