// The point-sprite renderer: adding to a full system, ageing by the sign of the life, drag
// and spin thresholds, the colour and frame written for each point, the six corners of a
// quad, and the one draw with the states it sets and restores.
#include <gtest/gtest.h>

#include <algorithm>

#include "LightFixture.h"
#include "Objects/Points.h"

namespace fxlight {
namespace {

// Each test fills in parameters, builds one system through Make and reads the vertices its update
// wrote.
class Points : public LightFixture {
 protected:
  // The parameters are taken by value, so the default texture is not written back to the caller's
  // copy. A second call destroys the previous system, so a reference returned earlier must not be
  // used after it.
  PointsSystem& Make(SPointsSystemParams p) {
    if (!p.texture[0]) p.SetTexture(L"sprite.tga");
    mSystem = std::make_unique<PointsSystem>(Render());
    EXPECT_TRUE(mSystem->Init(p));
    return *mSystem;
  }
  // Six vertices belong to each point, so point i starts at vertex 6 * i. Fetch the pointer again
  // after an update, since the vertices are rewritten.
  const qvrcore::SVertexXYZDiffuseTex1* Quad(int i) { return Sprites(mSystem->GetBuffer()) + 6 * i; }
  std::unique_ptr<PointsSystem> mSystem;
};

TEST_F(Points, AFullSystemAddsNothing) {
  SPointsSystemParams p;
  p.capacity = 2;
  PointsSystem& s = Make(p);
  for (int i = 0; i < 3; ++i) s.AddPoint(static_cast<float>(i), 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(s.GetCount(), 2);
  EXPECT_EQ(s.GetPoint(1).position[0], 1.0f) << "the third point changed nothing";
  EXPECT_EQ(s.GetPoint(0).colour, 0x55FFFFFFu);
  EXPECT_EQ(s.GetPoint(0).size, 5.0f);
  // A negative width means the point has no width of its own and its size is used instead.
  EXPECT_EQ(s.GetPoint(0).width, -5.0f);
}

TEST_F(Points, APointLeavesWhenItsAgePassesItsLifeAndCyclesWithANegativeLife) {
  SPointsSystemParams p;
  p.life = 2;
  PointsSystem& s = Make(p);
  s.AddPoint(0, 0, 0, 0, 0, 0, 0, 0);
  s.UpdatePoints(1.0f);
  s.UpdatePoints(1.0f);
  EXPECT_EQ(s.GetCount(), 1) << "an age of exactly 2 stays";
  // The comparison is strict: 1 + 1 gives exactly 2 and the point survives, while 2.01 removes it.
  s.UpdatePoints(0.01f);
  EXPECT_EQ(s.GetCount(), 0);

  p.life = -1;
  PointsSystem& c = Make(p);
  c.AddPoint(0, 0, 0, 0, 0, 0, 0, 0);
  // Five seconds pass, five times the cycle of 1 s, so the age must have wrapped repeatedly to
  // stay between -1 and 0.
  for (int i = 0; i < 50; ++i) c.UpdatePoints(0.1f);
  EXPECT_EQ(c.GetCount(), 1) << "never expires";
  EXPECT_LE(c.GetPoint(0).age, 0.0f);
  EXPECT_GE(c.GetPoint(0).age, -1.0f);
}

// The point starts with an age of 0.5, and with a life of 0 the age stays there. The size function
// then receives 0 and returns 3, which puts vertex 0 at z 20 + 3 = 23.
TEST_F(Points, ALifeOfZeroNeverAgesAndWritesNumbers) {
  SPointsSystemParams p;
  p.life = 0;
  p.size = [](float L) { return 3.0f + L; };
  PointsSystem& s = Make(p);
  s.AddPoint(10, 0, 20, 0, 0, 0, 0.5f, 0);
  s.UpdatePoints(1.0f);
  ASSERT_EQ(s.GetCount(), 1);
  EXPECT_EQ(s.GetPoint(0).age, 0.5f);
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(std::isfinite(Quad(0)[k].x)) << k;
    EXPECT_TRUE(std::isfinite(Quad(0)[k].z)) << k;
  }
  EXPECT_FLOAT_EQ(Quad(0)[0].z, 23.0f) << "the fraction is taken as 0, not 0 / 0";
}

TEST_F(Points, DragAndSpinActOnlyAboveTheirThresholds) {
  SPointsSystemParams p;
  p.life = 10;
  p.acceleration[2] = 10;
  PointsSystem& s = Make(p);
  s.AddPoint(0, 0, 0, 3, 0, 4, 0, 0.00001f);
  s.UpdatePoints(0.5f);
  EXPECT_FLOAT_EQ(s.GetPoint(0).velocity[2], 9.0f);
  // Velocity is advanced before position: 4 + 10 * 0.5 = 9, then 9 * 0.5 = 4.5. Moving with the
  // old velocity would give 2.
  EXPECT_FLOAT_EQ(s.GetPoint(0).position[2], 4.5f);
  EXPECT_EQ(s.GetPoint(0).direction[2], 1.0f) << "a spin of 0.00001 turns nothing";

  p.acceleration[2] = 0;
  p.drag = 0.1f;
  PointsSystem& d = Make(p);
  d.AddPoint(0, 0, 0, 3, 0, 4, 0, 3.1415927f);
  d.UpdatePoints(0.5f);
  // |v| = 5: v -= 0.5 * 5 * 0.1 * v.
  EXPECT_FLOAT_EQ(d.GetPoint(0).velocity[0], 3.0f * 0.75f);
  // The spin is in radians a second, so pi for 0.5 s is a quarter turn, taking the direction from
  // +z to +x.
  EXPECT_NEAR(d.GetPoint(0).direction[0], 1.0f, 1e-5f) << "half a turn a second for half a second";
  EXPECT_NEAR(d.GetPoint(0).direction[2], 0.0f, 1e-5f);
}

TEST_F(Points, ColourAlphaFramesAndCornersAreWritten) {
  SPointsSystemParams p;
  p.life = 4;
  p.frameCount = 4;
  p.frame = [](float) { return 2; };
  PointsSystem& s = Make(p);
  s.AddPoint(100, 5, 200, 0, 0, 0, 0, 0);
  // Newest is the point just added, so its own sizes are set after AddPoint and before the update
  // that writes the vertices.
  s.Newest().width = 2;
  s.Newest().height = 3;
  // A step of zero time writes the vertices without ageing or moving the point, which keeps the
  // expected corners exact.
  s.UpdatePoints(0);
  const auto* q = Quad(0);
  EXPECT_EQ(q[0].colour, 0x55FFFFFFu);
  // Frame 2 of 4 covers u from 2 / 4 to 3 / 4 of the texture.
  for (int k : {0, 1, 5}) EXPECT_FLOAT_EQ(q[k].u, 0.5f) << k;
  for (int k : {2, 3, 4}) EXPECT_FLOAT_EQ(q[k].u, 0.75f) << k;
  // Direction (0, 0, 1), side (-1, 0, 0): vertex 0 is +W along the side, +H along the direction.
  const float x[6] = {98, 98, 102, 102, 102, 98}, z[6] = {203, 197, 197, 197, 203, 203};
  for (int k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(q[k].x, x[k]) << k;
    EXPECT_FLOAT_EQ(q[k].z, z[k]) << k;
    EXPECT_FLOAT_EQ(q[k].y, 5.0f);
  }
  s.SetAlpha(0.5f);
  s.UpdatePoints(0);
  q = Quad(0);  // written again as the update left them
  EXPECT_EQ(q[0].colour >> 24, 43u) << "42.5 + 0.5 truncated";
  EXPECT_EQ(q[0].colour & 0xFFFFFFu, 0xFFFFFFu);
}

// The six vertices of a turned sprite, for points that carry their own size and colour
// and for points whose colour is a function of their age: each corner at position + a w
// side + b h direction, with the repeated corners equal to their twins.
TEST_F(Points, TurnedSpritesHaveTheirCornersAlongTheSideAndTheDirection) {
  // The first sizes are what the point carries, and halfW and halfH are what the corners must come
  // out with. A null function leaves the point's own value in force; a width or height of -1 falls
  // back to the size, as in the second case, where 4 gives 4 and 4.
  struct SCase {
    const char* name;
    float size, width, height;
    float halfW, halfH;  // what the corners must use
    uint32_t (*colour)(float);
    float alpha;
    float (*sizeOf)(float) = nullptr, (*widthOf)(float) = nullptr, (*heightOf)(float) = nullptr;
  };
  auto seven = [](float) { return 7.0f; };
  const SCase cases[] = {
      {"own width and height", 5, 2, 3, 2, 3, nullptr, 1},
      {"own size", 4, -1, -1, 4, 4, nullptr, 1},
      {"faded", 5, 2, 3, 2, 3, nullptr, 0.5f},
      {"colour of the age", 5, 2, 3, 2, 3, [](float) { return 0x80FF0000u; }, 1},
      // A size function stands for the point's own width and height too.
      {"size of the age", 5, 2, 3, 7, 7, nullptr, 1, seven},
      // Width and height functions stand for whatever size was chosen, each on its own.
      {"width of the age", 5, 2, 3, 6, 3, nullptr, 1, nullptr, [](float) { return 6.0f; }},
      {"height over a size of the age", 5, 2, 3, 7, 1, nullptr, 0.5f, seven, nullptr, [](float) { return 1.0f; }},
  };
  for (const SCase& c : cases) {
    SPointsSystemParams p;
    p.life = 10;
    p.colour = c.colour;
    p.size = c.sizeOf, p.width = c.widthOf, p.height = c.heightOf;
    PointsSystem& s = Make(p);
    s.SetAlpha(c.alpha);
    s.AddPoint(10, 5, 20, 0, 0, 0, 0, 0);
    ::SPoint& q = s.Newest();
    q.size = c.size, q.width = c.width, q.height = c.height;
    // The side is the direction turned a quarter in the x-z plane, (-dz, 0, dx), and both have
    // length 1. In the first case the corner at +2 side and +3 direction lies at x 10 - 1.6 + 1.8
    // = 10.2 and z 20 + 1.2 + 2.4 = 23.6.
    const float d[3] = {0.6f, 0.0f, 0.8f}, r[3] = {-0.8f, 0.0f, 0.6f};  // direction and side
    std::copy(d, d + 3, q.direction);
    s.UpdatePoints(0);
    const auto* v = Quad(0);
    for (int k = 0; k < 6; ++k) {
      const float a = kSpriteCorners[k].a * c.halfW, b = kSpriteCorners[k].b * c.halfH;
      EXPECT_FLOAT_EQ(v[k].x, 10 + a * r[0] + b * d[0]) << c.name << " corner " << k;
      EXPECT_FLOAT_EQ(v[k].y, 5.0f) << c.name << " corner " << k;
      EXPECT_FLOAT_EQ(v[k].z, 20 + a * r[2] + b * d[2]) << c.name << " corner " << k;
      EXPECT_EQ(v[k].colour, v[0].colour) << c.name << " corner " << k;
    }
    const uint32_t colour = c.colour ? c.colour(0) : 0x55FFFFFFu;
    // The 43 holds only for the default alpha of 0x55, so a faded case must leave its colour
    // function null or this expectation has to be worked out anew.
    const uint32_t alpha = c.alpha == 1 ? colour >> 24 : 43u;  // 0x55 * 0.5 = 42.5, + 0.5 truncated
    EXPECT_EQ(v[0].colour, alpha << 24 | (colour & 0xFFFFFFu)) << c.name;
  }
}

TEST_F(Points, OneDrawOfAllPointsWithTheRestoredStatesAfter) {
  SPointsSystemParams p;
  p.capacity = 8;
  PointsSystem& s = Make(p);
  EXPECT_EQ(Draws(Draw([&] { s.Render(); })), 0u) << "no live points, nothing drawn";
  for (int i = 0; i < 3; ++i) s.AddPoint(10.0f * i, 0, 0, 0, 0, 0, 0, 0);
  s.UpdatePoints(0.1f);
  qvrmath::Mat4<float> world = qvrmath::Mat4Identity<float>();
  // Row 3 of the matrix holds the translation, so this moves the whole system by 40 in x.
  world(3, 0) = 40;
  s.SetWorldMatrix3D(world);
  // A source blend other than the one expected afterwards is set first, so the check for 5 shows
  // that Render leaves fixed values behind and does not put back what the caller had.
  Render()->SetRenderState(qvrcore::kRsSrcBlend, 2);
  const auto& frame = Draw([&] { s.Render(); });
  ASSERT_EQ(frame.BatchCount(), 1u);
  const platform::SBatch& b = frame.Batches()[0];
  EXPECT_EQ(b.setting, Setting(L"MT_PARTICLE"));
  EXPECT_EQ(b.texture, s.GetTexture().mId);
  EXPECT_EQ(b.vertexCount, 18u) << "two triangles a point";
  EXPECT_EQ(b.state.colourOp, 2) << "the setting's texture-only colour";
  EXPECT_EQ(frame.Vertices()[b.firstVertex].colour, 0x55FFFFFFu);
  EXPECT_EQ(Render()->GetRenderState(qvrcore::kRsLighting), 1u);
  EXPECT_EQ(Render()->GetRenderState(qvrcore::kRsSrcBlend), 5u);
  EXPECT_EQ(Render()->GetRenderState(qvrcore::kRsDestBlend), 6u);
  qvrmath::Mat4<float> drawn;
  Render()->GetTransform(qvrcore::kTransformWorld, drawn);
  EXPECT_EQ(drawn(3, 0), 40.0f) << "drawn under the owner's world matrix";
}

TEST_F(Points, InitFailuresAndALargeCapacity) {
  SPointsSystemParams p;
  p.SetTexture(L"none.tga");
  // One system goes through all three Init calls, so a failed Init must leave it fit for another,
  // and the last one must end without the buffer the second had use for.
  PointsSystem s(Render());
  EXPECT_FALSE(s.Init(p));
  EXPECT_EQ(Count("No find texture for PointsSystem"), 1);
  p.SetTexture(L"sprite.tga");
  p.capacity = 1 << 30;
  EXPECT_TRUE(s.Init(p));
  // Too large a capacity is not an error: it is logged, cut to the maximum and the call succeeds.
  EXPECT_EQ(s.GetCapacity(), PointsSystem::kMaxCapacity);
  EXPECT_EQ(Count("points asked for"), 1);
  p.noDrawing = 1;
  p.capacity = 3;
  EXPECT_TRUE(s.Init(p));
  EXPECT_EQ(s.GetBuffer(), nullptr) << "no buffer without drawing";
}

}  // namespace
}  // namespace fxlight
