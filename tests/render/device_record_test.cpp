// What the headless device records of small scenes: textures written by the CPU, 2D quads
// batched by texture and setting in order, states from the settings file, models drawn
// under their transforms, and the clip mask of a truncate pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrcore/VertexBuffer.h"
#include "Text/WideText.h"
#include "qvrgame/StaticObject3D.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

using qvrcore::SVertexXYZDiffuseTex1;
using ::testing::HasSubstr;

std::vector<SVertexXYZDiffuseTex1> Quad(float x, float y, float w, float h, uint32_t colour = 0xFFFFFFFF) {
  return {{x, y, 0, colour, 0, 0}, {x + w, y, 0, colour, 1, 0}, {x + w, y + h, 0, colour, 1, 1}, {x, y + h, 0, colour, 0, 1}};
}

using DeviceRecordTest = RenderFixture;

TEST_F(DeviceRecordTest, CpuTextureReachesTheDeviceOnUnlock) {
  qvrcore::CTexture* t = Render()->CreateTexture(4, 2, qvrcore::kFormatA8R8G8B8, 0);
  ASSERT_NE(t, nullptr);
  void* bits = nullptr;
  int pitch = 0;
  ASSERT_EQ(t->LockRect(&bits, &pitch), 0);
  EXPECT_EQ(pitch, 16);
  EXPECT_LT(t->LockRect(&bits, &pitch), 0) << "a second lock must fail";
  auto* p = static_cast<uint8_t*>(bits);
  for (int i = 0; i < 32; ++i) p[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(mDevice->Record().mUploads, 0u);
  ASSERT_EQ(t->UnlockRect(), 0);
  EXPECT_LT(t->UnlockRect(), 0);
  const std::vector<uint8_t>* pixels = mDevice->TexturePixels(t->mId);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ((*pixels)[31], 31);
  EXPECT_EQ(Render()->CreateTexture(4, 4, 22, 0), nullptr) << "only A8R8G8B8";
  EXPECT_EQ(Render()->CreateTexture(0, 4, 21, 0), nullptr);
  EXPECT_EQ(Render()->CreateTexture(1 << 20, 4, 21, 0), nullptr);
}

// A device that keeps its textures out of reach, as a GPU does: the headless device's
// pixels, but no writing in place.
class CFarTextureDevice final : public platform::IRenderDevice {
 public:
  const char* Name() const override { return "far textures"; }
  bool IsHeadless() const override { return false; }
  void Clear(uint32_t argb) override { mInner.Clear(argb); }
  void BeginFrame() override { mInner.BeginFrame(); }
  void Present() override { mInner.Present(); }
  void SetDepthTest(bool on) override { mInner.SetDepthTest(on); }
  void DrawableSize(int& width, int& height) const override { mInner.DrawableSize(width, height); }
  int CreateTexture(int width, int height) override { return mInner.CreateTexture(width, height); }
  bool UploadTexture(int id, const uint8_t* bgra, int pitch) override { return mInner.UploadTexture(id, bgra, pitch); }
  void DestroyTexture(int id) override { mInner.DestroyTexture(id); }
  bool Draw(const platform::SDrawCall& draw) override { return mInner.Draw(draw); }
  bool DrawQuads(const platform::SDrawCall& draw) override { return mInner.DrawQuads(draw); }
  void ClearMask() override { mInner.ClearMask(); }
  void SetClipBox(const platform::SClipBox& box) override { mInner.SetClipBox(box); }
  platform::CHeadlessDevice mInner{1280, 960};
};

// Where the device keeps the pixels in memory the CPU writes them in place (no second copy);
// where it does not, the texture keeps its own and uploads it. Either way a lock finds what
// the last one wrote, since writers (the font pages) rewrite only the rows they changed.
TEST_F(DeviceRecordTest, CpuTexturesAreWrittenInPlaceOrThroughTheirOwnCopy) {
  for (const bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "device keeps the pixels" : "device keeps them out of reach");
    platform::CHeadlessDevice* pixels = nullptr;
    if (inPlace) {
      auto device = std::make_unique<platform::CHeadlessDevice>(1280, 960);
      pixels = device.get();
      Render()->InitWithDevice(std::move(device));
    } else {
      auto device = std::make_unique<CFarTextureDevice>();
      pixels = &device->mInner;
      Render()->InitWithDevice(std::move(device));
    }
    qvrcore::CTexture* t = Render()->CreateTexture(4, 2, qvrcore::kFormatA8R8G8B8, 0);
    ASSERT_NE(t, nullptr);
    const std::vector<uint8_t>& held = *pixels->TexturePixels(t->mId);
    void* bits = nullptr;
    int pitch = 0;
    ASSERT_EQ(t->LockRect(&bits, &pitch), 0);
    EXPECT_EQ(bits == held.data(), inPlace);
    auto* p = static_cast<uint8_t*>(bits);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(p[i], 0) << "a new texture starts clear";
    for (int i = 0; i < 32; ++i) p[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(t->UnlockRect(), 0);
    ASSERT_EQ(t->LockRect(&bits, &pitch), 0);
    p = static_cast<uint8_t*>(bits);
    for (int i = 0; i < 32; ++i) ASSERT_EQ(p[i], i) << "the last lock's pixels, byte " << i;
    for (int i = 16; i < 32; ++i) p[i] = 0xEE;  // the second row only
    EXPECT_EQ(held[20], inPlace ? 0xEE : 20) << "a far device sees nothing before the unlock";
    ASSERT_EQ(t->UnlockRect(), 0);
    EXPECT_EQ(pixels->Record().mUploads, 2u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(held[i], i < 16 ? i : 0xEE) << "byte " << i;
  }
}

TEST_F(DeviceRecordTest, QuadsShareADrawUntilTextureOrSettingChanges) {
  qvrcore::CTexture* a = Render()->CreateTexture(8, 8, 21, 0);
  qvrcore::CTexture* b = Render()->CreateTexture(8, 8, 21, 0);
  const int font = Render()->GetRenderSetingID(L"RS_FONTRENDER");
  const int add = Render()->GetRenderSetingID(L"MT_ADD");
  Frame([&] {
    auto q1 = Quad(0, 0, 10, 10), q2 = Quad(20, 0, 10, 10), q3 = Quad(40, 0, 10, 10);
    Render()->DrawTexturedQuads2D(a, font, q1.data(), 4);
    Render()->DrawTexturedQuads2D(a, font, q2.data(), 4);  // joins
    Render()->DrawTexturedQuads2D(b, font, q3.data(), 4);  // new texture
    Render()->DrawTexturedQuads2D(b, add, q1.data(), 4);   // new setting
    Render()->DrawTexturedQuads2D(a, font, q2.data(), 4);  // back to the first: order kept
    Render()->DrawTexturedQuads2D(a, font, q2.data(), 3);  // not whole quads: refused
  });
  const auto& f = Frame();
  ASSERT_EQ(f.BatchCount(), 4u);
  const platform::SBatch* batch = f.Batches();
  EXPECT_EQ(batch[0].texture, a->mId);
  EXPECT_EQ(batch[0].draws, 2u);
  EXPECT_EQ(batch[0].indexCount, 12u);
  EXPECT_EQ(batch[1].texture, b->mId);
  EXPECT_EQ(batch[2].setting, add);
  EXPECT_EQ(batch[2].state.dstBlend, 2) << "additive";
  EXPECT_EQ(batch[3].texture, a->mId);
  // Interface space: (0, 0) is the top-left corner, (1280, 960) the bottom-right.
  const float* m = batch[0].transform;
  const platform::SDeviceVertex& v = f.Vertices()[batch[0].firstVertex + 2];  // (10, 10)
  EXPECT_FLOAT_EQ(v.x * m[0] + v.y * m[4] + m[12], 10.0f / 640 - 1);
  EXPECT_FLOAT_EQ(v.x * m[1] + v.y * m[5] + m[13], 1 - 10.0f / 480);
  // Quads carry the implied index pattern: the second quad's first triangle is (4, 5, 6).
  EXPECT_TRUE(batch[0].quads);
  EXPECT_EQ(platform::QuadIndex(6), 4u);
  EXPECT_EQ(platform::QuadIndex(11), 7u);
}

TEST_F(DeviceRecordTest, SettingsCarryTheirStates) {
  struct Case {
    const wchar_t* name;
    uint8_t blend, src, dst, depth, cull, alphaTest, alphaRef, clamp, linear, colourOp;
  };
  const Case cases[] = {
      {L"MT_TEXTURE_ALPHA_CULL_NONE", 1, 5, 6, 0, 1, 0, 0, 1, 1, 4},
      {L"MT_ADD", 1, 5, 2, 0, 1, 0, 0, 1, 1, 4},
      {L"MT_SOLID", 0, 5, 6, 1, 3, 1, 128, 0, 0, 4},
      {L"MT_NUMERIC", 1, 2, 6, 0, 1, 0, 0, 1, 1, 2},
      {L"MT_BAD", 1, 5, 6, 0, 1, 0, 0, 1, 1, 4},  // bad values keep the defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << text::WideToUtf8(c.name));
    const auto* s = Render()->GetRenderSetingsManager()->GetState(Render()->GetRenderSetingID(c.name));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mDevice.blend, c.blend);
    EXPECT_EQ(s->mDevice.srcBlend, c.src);
    EXPECT_EQ(s->mDevice.dstBlend, c.dst);
    EXPECT_EQ(s->mDevice.depthTest, c.depth);
    EXPECT_EQ(s->mDevice.cull, c.cull);
    EXPECT_EQ(s->mDevice.alphaTest, c.alphaTest);
    EXPECT_EQ(s->mDevice.alphaRef, c.alphaRef);
    EXPECT_EQ(s->mDevice.clamp, c.clamp);
    EXPECT_EQ(s->mDevice.linear, c.linear);
    EXPECT_EQ(s->mDevice.colourOp, c.colourOp);
  }
  EXPECT_THAT(Log(), HasSubstr("Blend=&quot;sideways&quot;"));
}

TEST_F(DeviceRecordTest, SceneModelsDrawInOrderWithTextureMaterialAndMask) {
  CopyData("scene.qvrm");
  Write("back.tga", Tga(4, 4, 0xFF203040));
  Write("lamp.tga", Tga(2, 2, 0xFFFFFFFF));
  qvrgame::CStaticObject3D back(mCore.get()), lamp(mCore.get());
  ASSERT_NE(back.LoadModel(L"scene.qvrm", L"back", 11, 0), 0);
  ASSERT_NE(lamp.LoadModel(L"scene.qvrm", L"lamp", 8, 0), 0) << "geometry only; textures later";
  back.SetRender2D(1);
  lamp.SetRender2D(1);
  EXPECT_EQ(lamp.GetPosition3D(), (qvrmath::Vec3<float>{100, 200, -50})) << "the stored place";

  Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFFFFFFF);
  Frame([&] { back.Render(), lamp.Render(); });
  ASSERT_EQ(Frame().BatchCount(), 1u) << "a model whose texture is not loaded is not drawn";

  ASSERT_NE(lamp.Load(2), 0);
  ASSERT_NE(lamp.Load(2), 0) << "loading twice is harmless";
  lamp.SetAlpha(0.5f);
  Frame([&] {
    back.Render();
    Render()->SetDepthTest(true);
    back.RenderTruncateTexture();
    lamp.Render();
    Render()->SetDepthTest(false);
    lamp.Render();
  });
  const auto& f = Frame();
  ASSERT_EQ(f.BatchCount(), 4u);
  const platform::SBatch* b = f.Batches();
  EXPECT_EQ(b[0].state.mask, 0);
  EXPECT_EQ(b[1].state.mask, 1) << "the truncate pass writes the mask";
  EXPECT_EQ(b[2].state.mask, 2) << "what follows is drawn outside it";
  EXPECT_EQ(b[2].state.maskRef, b[1].state.maskRef);
  EXPECT_EQ(b[2].state.depthTest, 1);
  EXPECT_EQ(b[3].state.mask, 0) << "the depth test off ends the mask";
  EXPECT_EQ(b[2].tint >> 24, 128u) << "alpha 0.5 of the material, rounded";
  EXPECT_EQ(f.Vertices()[b[2].firstVertex].colour, 0xFFFF0000u);
  // The lamp's place moves its vertex (-10, 0, 10) to (90, 200, -40) in the 2D world.
  const float* m = b[2].transform;
  const platform::SDeviceVertex& v = f.Vertices()[b[2].firstVertex];
  EXPECT_FLOAT_EQ(v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], 90.0f / 640);
  EXPECT_FLOAT_EQ(v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13], -40.0f / 480);

  lamp.UnLoad(2);
  lamp.UnLoad(2);
  Frame([&] { lamp.Render(); });
  EXPECT_EQ(Frame().BatchCount(), 0u);
}

// Scene models are drawn each under its own matrix: consecutive ones that share texture,
// setting and material go into one batch whose positions are already moved to their
// places, so the device draws them with one call; each still lands where its matrix puts it.
TEST_F(DeviceRecordTest, ConsecutiveModelsShareABatchInTheirOwnPlaces) {
  CopyData("scene.qvrm");
  Write("back.tga", Tga(4, 4, 0xFF203040));
  Write("lamp.tga", Tga(2, 2, 0xFFFFFFFF));
  qvrgame::CStaticObject3D back(mCore.get()), near(mCore.get()), far(mCore.get());
  ASSERT_NE(back.LoadModel(L"scene.qvrm", L"back", 11, 0), 0);
  ASSERT_NE(near.LoadModel(L"scene.qvrm", L"lamp", 11, 0), 0);
  ASSERT_NE(far.LoadModel(L"scene.qvrm", L"lamp", 11, 0), 0);
  for (auto* o : {&back, &near, &far}) o->SetRender2D(1);
  far.SetPosition3D({-300, 100, 60});
  Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFFFFFFF);
  Frame([&] { near.Render(), far.Render(), back.Render(), near.Render(); });
  const auto& f = Frame();
  ASSERT_EQ(f.BatchCount(), 3u) << "the two lamps, the back, the lamp again: order is kept";
  const platform::SBatch* b = f.Batches();
  EXPECT_EQ(b[0].draws, 2u);
  EXPECT_EQ(b[0].vertexCount, 6u);
  EXPECT_EQ(b[1].draws, 1u);
  EXPECT_EQ(b[2].draws, 1u);
  // The vertex (-10, 0, 10) of each lamp: (90, 200, -40) and (-310, 100, 70) in the 2D world.
  struct { size_t vertex; float x, z; } cases[] = {{0, 90, -40}, {3, -310, 70}};
  for (const auto& c : cases) {
    const float* m = b[0].transform;
    const platform::SDeviceVertex& v = f.Vertices()[b[0].firstVertex + c.vertex];
    EXPECT_FLOAT_EQ(v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], c.x / 640) << c.vertex;
    EXPECT_FLOAT_EQ(v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13], c.z / 480) << c.vertex;
  }
  const platform::SDeviceVertex& alone = f.Vertices()[b[2].firstVertex];
  EXPECT_EQ(alone.x, -10.0f) << "a batch of one draw keeps the model's own positions";
}

// The batcher on its own: a draw refused for an index past its vertices leaves the frame as
// it was, so the next draw under another world still joins the open batch, in world space
// with its colours and coordinates kept and its indices moved past the batch's vertices.
TEST(DrawBatcher, RefusedDrawLeavesTheWorldBatchOpen) {
  const platform::SDeviceVertex tri[3] = {{1, 0, 0, 0xFF112233u, 0.25f, 0.5f}, {0, 1, 0, 0xFF445566u, 1, 0}, {0, 0, 1, 0xFF778899u, 0, 1}};
  const uint16_t good[3] = {0, 1, 2}, bad[3] = {0, 1, 3};
  float camera[16] = {}, worldA[16] = {}, worldB[16] = {};
  for (int i = 0; i < 4; ++i) camera[5 * i] = worldA[5 * i] = worldB[5 * i] = 1;
  camera[0] = 0.5f;
  worldA[12] = 10;
  worldB[0] = 2, worldB[13] = -4, worldB[14] = 3;
  auto draw = [&](const float* world, const uint16_t* indices) {
    platform::SDrawCall d;
    d.texture = 7;
    d.world = world;
    d.viewProjection = camera;
    d.vertices = tri;
    d.vertexCount = 3;
    d.indices = indices;
    d.indexCount = 3;
    return d;
  };
  platform::CDrawBatcher frame;
  ASSERT_TRUE(frame.Add(draw(worldA, good)));
  EXPECT_FALSE(frame.Add(draw(worldB, bad)));
  ASSERT_TRUE(frame.Add(draw(worldB, good)));
  ASSERT_EQ(frame.BatchCount(), 1u);
  const platform::SBatch& b = frame.Batches()[0];
  EXPECT_EQ(b.draws, 2u);
  ASSERT_EQ(b.vertexCount, 6u);
  EXPECT_EQ(b.indexCount, 6u);
  EXPECT_EQ(std::memcmp(b.transform, camera, sizeof camera), 0) << "drawn under the shared camera";
  struct { size_t vertex; float x, y, z; } cases[] = {{0, 11, 0, 0}, {1, 10, 1, 0}, {3, 2, -4, 3}, {4, 0, -3, 3}, {5, 0, -4, 4}};
  for (const auto& c : cases) {
    const platform::SDeviceVertex& v = frame.Vertices()[b.firstVertex + c.vertex];
    EXPECT_EQ((std::array<float, 3>{v.x, v.y, v.z}), (std::array<float, 3>{c.x, c.y, c.z})) << c.vertex;
    EXPECT_EQ(v.colour, tri[c.vertex % 3].colour) << c.vertex;
    EXPECT_EQ(v.u, tri[c.vertex % 3].u) << c.vertex;
  }
  const std::vector<uint32_t> indices(frame.Indices().begin() + b.firstIndex, frame.Indices().begin() + b.firstIndex + 6);
  EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

// Consecutive models whose materials differ each get their own tint, also when a material
// comes back after another (the tint of the last material is remembered, never reused stale).
TEST_F(DeviceRecordTest, EachMaterialGetsItsOwnTint) {
  CopyData("scene.qvrm");
  Write("lamp.tga", Tga(2, 2, 0xFFFFFFFF));
  qvrgame::CStaticObject3D a(mCore.get()), b(mCore.get());
  ASSERT_NE(a.LoadModel(L"scene.qvrm", L"lamp", 11, 0), 0);
  ASSERT_NE(b.LoadModel(L"scene.qvrm", L"lamp", 11, 0), 0);
  a.SetRender2D(1);
  b.SetRender2D(1);
  b.SetAlpha(0.5f);
  Render()->SetRenderState(qvrcore::kRsAmbient, 0xFFFFFFFF);
  Frame([&] { a.Render(), b.Render(), a.Render(); });
  ASSERT_EQ(Frame().BatchCount(), 3u);
  const uint32_t tints[3] = {Frame().Batches()[0].tint, Frame().Batches()[1].tint, Frame().Batches()[2].tint};
  EXPECT_EQ(tints[0] >> 24, 255u);
  EXPECT_EQ(tints[1] >> 24, 128u);
  EXPECT_EQ(tints[2], tints[0]);
  Render()->SetRenderState(qvrcore::kRsAmbient, 0xFF000000u);
  Frame([&] { a.Render(); });
  EXPECT_NE(Frame().Batches()[0].tint, tints[0]) << "the ambient light is part of the tint";
}

// Stage 1 as the light rays use it: a dust texture whose coordinates are the camera-space
// position times the stage-1 matrix, one pass per layer, then the stage restored.
TEST_F(DeviceRecordTest, SecondStageTakesCameraSpaceCoordinates) {
  CopyData("scene.qvrm");
  Write("back.tga", Tga(4, 4, 0xFF203040));
  qvrcore::CMesh mesh;
  ASSERT_EQ(Render()->LoadMesh(L"scene.qvrm", &mesh, L"back", 2, 0), 0);
  qvrcore::CTexture* dust = Render()->CreateTexture(8, 8, 21, 0);
  qvrcore::CTexture unloaded;
  ASSERT_NE(dust, nullptr);
  qvrmath::Mat4<float> world, view, layerA, layerB;
  qvrmath::Mat4Identity(world);
  qvrmath::Mat4Identity(view);
  world(3, 0) = 10, world(3, 1) = 20, world(3, 2) = 30;
  view(3, 2) = 100;
  qvrmath::Mat4Identity(layerA);
  layerA(0, 0) = 2, layerA(1, 1) = 3, layerA(2, 0) = 0.5f, layerA(2, 1) = -0.25f;
  layerB = layerA;
  layerB(2, 1) = -0.5f;
  const int luchi = Render()->GetRenderSetingID(L"MT_LUCHI_PIL");
  const int card = Render()->GetRenderSetingID(L"MT_CARD");
  Frame([&] {
    Render()->SetTransform(qvrcore::kTransformView, view);
    Render()->SetTransform(qvrcore::kTransformWorld, world);
    Render()->RenderMesh(&mesh, 0, 1);  // 0: no second stage yet
    Render()->BindTexture(1, dust);
    Render()->SetTextureStageState(1, qvrcore::kTssTexCoordIndex, qvrcore::kTciCameraSpacePosition);
    Render()->SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
    for (const auto* layer : {&layerA, &layerA, &layerB}) {  // 1 (twice, one batch), 2
      Render()->SetTransform(qvrcore::kTransformTexture1, *layer);
      Render()->BindRenderSeting(luchi, 1, 0, 1);
      Render()->RenderMeshEx(&mesh, 0, 1, 1, 1, 1);
    }
    Render()->SetTextureStageState(1, qvrcore::kTssTexCoordIndex, 1);
    Render()->SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
    Render()->RenderMeshEx(&mesh, 0, 1, 1, 1, 1);  // 3: the vertex UVs, untransformed
    Render()->BindTexture(1, &unloaded);
    Render()->RenderMeshEx(&mesh, 0, 1, 1, 1, 1);  // 4: no resident texture, the stage is off
    Render()->BindTexture(1, dust);
    EXPECT_EQ(Render()->SetTextureStageState(1, qvrcore::kTssColorOp, 1), 0);
    Render()->RenderMeshEx(&mesh, 0, 1, 1, 1, 1);  // 4: switched off by the stage state (joins)
    Render()->BindRenderSeting(card);
    Render()->RenderMeshEx(&mesh, 0, 1, 1, 1, 1);  // 5: a setting without stage 1
  });
  const auto& f = Frame();
  ASSERT_EQ(f.BatchCount(), 6u);
  const platform::SBatch* b = f.Batches();
  EXPECT_EQ(b[0].texture1, 0);
  EXPECT_EQ(b[0].state.colourOp1, 1);
  EXPECT_EQ(b[1].texture1, dust->mId);
  EXPECT_EQ(b[1].texture, mesh.GetSubMesh(0)->mTexture[0].mId) << "stage 0 keeps the mesh's texture";
  EXPECT_EQ(b[1].state.texGen1, 1);
  EXPECT_EQ(b[1].state.colourOp1, 4);
  EXPECT_EQ(b[1].state.alphaOp1, 4);
  EXPECT_EQ(b[1].draws, 2u) << "layers with the same matrix share a batch";
  EXPECT_EQ(b[2].texture1, dust->mId);
  // The vertex (-640, 0, 480) is (-630, 20, 610) in camera space (world, then view);
  // layer A makes u = 2x + 0.5z and v = 3y - 0.25z of it, layer B v = 3y - 0.5z.
  auto uv = [&](const platform::SBatch& batch) {
    const platform::SDeviceVertex& v = f.Vertices()[batch.firstVertex];
    const float* m = batch.texTransform1;
    const float in[4] = {batch.state.texGen1 ? v.x : v.u, batch.state.texGen1 ? v.y : v.v,
                         batch.state.texGen1 ? v.z : 1.0f, 1.0f};
    return std::pair<float, float>{in[0] * m[0] + in[1] * m[4] + in[2] * m[8] + in[3] * m[12],
                                   in[0] * m[1] + in[1] * m[5] + in[2] * m[9] + in[3] * m[13]};
  };
  EXPECT_EQ(f.Vertices()[b[1].firstVertex].x, -640.0f);
  EXPECT_FLOAT_EQ(uv(b[1]).first, -955.0f);
  EXPECT_FLOAT_EQ(uv(b[1]).second, -92.5f);
  EXPECT_FLOAT_EQ(uv(b[2]).second, 60.0f - 305.0f);
  EXPECT_EQ(b[3].state.texGen1, 0) << "restored: the vertex UVs";
  EXPECT_EQ(b[3].texture1, dust->mId);
  EXPECT_FLOAT_EQ(uv(b[3]).first, 0.0f);
  EXPECT_FLOAT_EQ(uv(b[3]).second, 0.0f);
  EXPECT_EQ(b[4].texture1, 0);
  EXPECT_EQ(b[4].state.colourOp1, 1);
  EXPECT_EQ(b[4].draws, 2u) << "an idle second stage splits nothing";
  EXPECT_EQ(b[4].state.dstBlend, 2) << "the rays' additive setting";
  EXPECT_EQ(b[5].texture1, 0);
  EXPECT_EQ(b[5].state.dstBlend, 6);
  EXPECT_LT(Render()->SetTextureStageState(1, qvrcore::kTssColorOp, 13), 0);
  EXPECT_EQ(Render()->SetTextureStageState(1, qvrcore::kTssTexCoordIndex, 0x30000), 0);
  EXPECT_THAT(Log(), HasSubstr("texture operation 13"));
}

// The camera-space stage-1 matrix follows every way the world and the view change between
// passes: a world set, the 2D world, the identity, the camera moved.
TEST_F(DeviceRecordTest, SecondStageMatrixFollowsWorldAndView) {
  CopyData("scene.qvrm");
  Write("back.tga", Tga(4, 4, 0xFF203040));
  qvrcore::CMesh mesh;
  ASSERT_EQ(Render()->LoadMesh(L"scene.qvrm", &mesh, L"back", 2, 0), 0);
  qvrcore::CTexture* dust = Render()->CreateTexture(8, 8, 21, 0);
  ASSERT_NE(dust, nullptr);
  const int luchi = Render()->GetRenderSetingID(L"MT_LUCHI_PIL");
  qvrmath::Mat4<float> a, b, view, moved, layer;
  qvrmath::Mat4Identity(a), qvrmath::Mat4Identity(view), qvrmath::Mat4Identity(layer);
  a(3, 0) = 10, a(3, 2) = 30;
  b = a;
  b(0, 0) = 2, b(3, 1) = -5;
  view(3, 2) = 100;
  moved = view;
  moved(3, 0) = -7;
  layer(0, 0) = 2, layer(2, 1) = -0.25f;
  qvrmath::Mat4<float> identity;
  qvrmath::Mat4Identity(identity);
  // Each pass: what it does to the world or view first, and the world and view it draws under.
  struct SPass {
    std::function<void()> change;
    const qvrmath::Mat4<float>* world;
    const qvrmath::Mat4<float>* view;
  };
  const std::vector<SPass> passes = {
      {[&] { Render()->SetTransform(qvrcore::kTransformWorld, a); }, &a, &view},
      {[] {}, &a, &view},
      {[&] { Render()->SetTransform(qvrcore::kTransformWorld, b); }, &b, &view},
      {[&] { Render()->SetTransform3DWorld2D(a, 1); }, &a, &view},
      {[&] { Render()->SetTransformIdentity(); }, &identity, &view},
      {[&] { Render()->SetTransform(qvrcore::kTransformView, moved); }, &identity, &moved},
      {[&] { Render()->SetTransform(qvrcore::kTransformWorld, b); }, &b, &moved},
  };
  Frame([&] {
    Render()->SetTransform(qvrcore::kTransformView, view);
    Render()->BindTexture(1, dust);
    Render()->SetTextureStageState(1, qvrcore::kTssTexCoordIndex, qvrcore::kTciCameraSpacePosition);
    Render()->SetTextureStageState(1, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffCount2);
    Render()->SetTransform(qvrcore::kTransformTexture1, layer);
    for (const SPass& pass : passes) {
      pass.change();
      Render()->BindRenderSeting(luchi, 1, 0, 1);
      Render()->GetDevice()->Queue()->Break();  // a batch each, to read each pass's matrix
      Render()->RenderMeshEx(&mesh, 0, 1, 1, 1, 1);
    }
  });
  ASSERT_EQ(Frame().BatchCount(), passes.size());
  for (size_t i = 0; i < passes.size(); ++i) {
    const qvrmath::Mat4<float> want =
        qvrmath::Mat4Multiply(qvrmath::Mat4Multiply(*passes[i].world, *passes[i].view), layer);
    EXPECT_EQ(std::memcmp(Frame().Batches()[i].texTransform1, want.m, sizeof want.m), 0) << "pass " << i;
  }
}

TEST_F(DeviceRecordTest, UnknownStatesAreLoggedOnceAndIgnored) {
  EXPECT_LT(Render()->SetRenderState(9999, 1), 0);
  EXPECT_LT(Render()->SetRenderState(9999, 2), 0);
  EXPECT_LT(Render()->SetRenderState(qvrcore::kRsSrcBlend, 42), 0);
  EXPECT_EQ(Render()->GetRenderState(qvrcore::kRsSrcBlend), 5u);
  EXPECT_LT(Render()->SetTextureStageState(5, 1, 4), 0);
  const std::string log = Log();
  size_t n = 0;
  for (size_t at = log.find("render state 9999"); at != std::string::npos; at = log.find("render state 9999", at + 1)) ++n;
  EXPECT_EQ(n, 1u);
  EXPECT_THAT(log, HasSubstr("blend factor 42"));
}

TEST_F(DeviceRecordTest, DrawPrimitiveUpAndBuffersTurnIntoTriangleLists) {
  const qvrcore::SVertexXYZTex1 strip[4] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 0, 1, 0, 1}, {1, 0, 1, 1, 1}};
  qvrcore::CVertexBuffer* vb = nullptr;
  ASSERT_EQ(Render()->CreateVertexBuffer(6 * 24, 24, 0, 0x142, 1, &vb), 0);
  std::unique_ptr<qvrcore::CVertexBuffer> owned(vb);
  void* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), 0);
  std::memset(data, 0, 6 * 24);
  ASSERT_EQ(vb->Unlock(0), 0);
  Frame([&] {
    Render()->SetTransform2DWorld2D();
    Render()->BindRenderSeting(Render()->GetRenderSetingID(L"MT_ADD"));
    Render()->BindDeclaration(Render()->GetDeclarationID(L"XYZTex1"));
    EXPECT_EQ(Render()->DrawPrimitiveUP(qvrcore::kPrimTriangleStrip, 2, strip, 20), 0);
    Render()->SetVertexBuffer(0, vb, 0);
    EXPECT_EQ(Render()->DrawPrimitive(qvrcore::kPrimTriangleList, 0, 2), 0);
    EXPECT_LT(Render()->DrawPrimitive(qvrcore::kPrimTriangleList, 3, 2), 0) << "beyond the buffer";
    EXPECT_LT(Render()->DrawPrimitiveUP(77, 2, strip, 20), 0);
  });
  const auto& f = Frame();
  ASSERT_EQ(f.BatchCount(), 1u) << "same state and transform: one batch";
  EXPECT_EQ(f.Batches()[0].indexCount, 12u);
  EXPECT_EQ(f.Batches()[0].draws, 2u);
  // The strip's second triangle keeps the winding of the first: (2, 1, 3).
  EXPECT_EQ(f.Indices()[3], 2u);
  EXPECT_EQ(f.Indices()[4], 1u);
  EXPECT_EQ(f.Indices()[5], 3u);
  EXPECT_EQ(f.Vertices()[0].colour, 0xFFFFFFFFu) << "XYZTex1 vertices are white";
}

// Sprite buffers are in the device's own layout and go to it as they are; a texture
// transform on stage 0 still moves the coordinates of what is drawn, not of the buffer.
TEST_F(DeviceRecordTest, BufferVerticesReachTheDeviceAsTheyAre) {
  qvrcore::CVertexBuffer* vb = nullptr;
  ASSERT_EQ(Render()->CreateVertexBuffer(6 * 24, 24, 0, 0x142, 1, &vb), 0);
  std::unique_ptr<qvrcore::CVertexBuffer> owned(vb);
  void* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), 0);
  auto* v = static_cast<SVertexXYZDiffuseTex1*>(data);
  for (int i = 0; i < 6; ++i) v[i] = {1.0f + i, 2.0f * i, -3.0f * i, 0x80102030u + static_cast<uint32_t>(i), 0.1f * i, 0.25f};
  ASSERT_EQ(vb->Unlock(0), 0);
  qvrmath::Mat4<float> shift = qvrmath::Mat4Identity<float>();
  shift(3, 0) = 0.5f;  // u + 0.5
  for (const bool transformed : {false, true}) {
    SCOPED_TRACE(transformed ? "texture transform" : "plain");
    Frame([&] {
      Render()->SetTransform2DWorld2D();
      Render()->BindRenderSeting(Render()->GetRenderSetingID(L"MT_ADD"));
      Render()->BindDeclaration(Render()->GetDeclarationID(L"XYZDiffuseTex1"));
      Render()->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags,
                                     transformed ? qvrcore::kTtffCount2 : qvrcore::kTtffDisable);
      Render()->SetTransform(qvrcore::kTransformTexture0, shift);
      Render()->SetVertexBuffer(0, vb, 0);
      EXPECT_EQ(Render()->DrawPrimitive(qvrcore::kPrimTriangleList, 0, 2), 0);
      Render()->SetTextureStageState(0, qvrcore::kTssTextureTransformFlags, qvrcore::kTtffDisable);
    });
    const auto& f = Frame();
    ASSERT_EQ(f.Vertices().size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const platform::SDeviceVertex& d = f.Vertices()[i];
      EXPECT_EQ(d.x, 1.0f + i);
      EXPECT_EQ(d.y, 2.0f * i);
      EXPECT_EQ(d.z, -3.0f * i);
      EXPECT_EQ(d.colour, 0x80102030u + static_cast<uint32_t>(i));
      EXPECT_FLOAT_EQ(d.u, 0.1f * i + (transformed ? 0.5f : 0.0f));
      EXPECT_EQ(d.v, 0.25f);
    }
  }
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), 0);
  EXPECT_FLOAT_EQ(static_cast<SVertexXYZDiffuseTex1*>(data)[3].u, 0.3f) << "the buffer keeps its own coordinates";
  ASSERT_EQ(vb->Unlock(0), 0);
}

// The interface setting looked up before the settings name it is found once they do.
TEST_F(DeviceRecordTest, InterfaceSettingIsFoundOnceItIsAdded) {
  EXPECT_LT(Render()->GetInterfaceSetingID(), 0);
  EXPECT_LT(Render()->GetInterfaceSetingID(), 0) << "still missing";
  Write("More.xml", "<RenderSetings><Seting Name=\"Interface\" Lighting=\"0\"/></RenderSetings>");
  ASSERT_GT(Render()->GetRenderSetingsManager()->LoadSetingsFromXml(L"More.xml", 1), 0);
  EXPECT_GE(Render()->GetInterfaceSetingID(), 0);
  EXPECT_EQ(Render()->GetInterfaceSetingID(), Render()->GetRenderSetingID(L"Interface"));
}

}  // namespace
}  // namespace rendertest
