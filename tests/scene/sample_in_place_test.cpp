// The sample's moor and cottage, with every effect running (the stream and the sparks
// started as the scene's rules start them), give the device the same frames whether their
// models' sub-meshes are written straight into the frame or drawn as a draw each, and
// whether draws of the last one's state go straight onto its batch or through a draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AppSetting.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleStateManager.h"
#include "Levels/BaseBack.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Struya.h"
#include "support/DrawRecord.h"
#include "support/GameHarness.h"

namespace {

// A frame's first draws are lit as the frame before left the lighting switch and the
// ambient colour (a setting's switch and a highlight's white stay set): both frames start
// from the same.
struct SLightState {
  uint32_t lighting, ambient;
};
testsupport::SDrawRecord DrawnFrame(CBaseBack& scene, bool inPlace, SLightState light) {
  gRenderSystem->SetMeshDrawsInPlace(inPlace);
  gRenderSystem->SetDrawRunsExtended(inPlace);
  gRenderSystem->SetRenderState(qvrcore::kRsLighting, light.lighting);
  gRenderSystem->SetRenderState(qvrcore::kRsAmbient, light.ambient);
  gRenderSystem->Clear();
  gRenderSystem->Begin();
  scene.RenderObjects(0);
  scene.RenderObjects(1);
  gRenderSystem->End();
  return testsupport::TakeDrawRecord(static_cast<platform::CHeadlessDevice*>(gRenderSystem->GetDevice())->LastFrame());
}

TEST(SampleInPlace, TheMoorAndTheCottageDrawTheSameFramesEitherWay) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  if (gParticleStateManager->Load(L"Data\\Particles\\Emiters.xml") < 0) FAIL() << game.Log();
  const struct {
    const char* name;
    const wchar_t* file;
  } scenes[] = {{"moor", L"Data\\Level\\Back_Moor.xml"}, {"cottage", L"Data\\Level\\Back_Cottage.xml"}};
  for (const auto& [name, file] : scenes) {
    SCOPED_TRACE(name);
    auto scene = std::make_unique<CBaseBack>();
    ASSERT_EQ(scene->LoadBack(file), 1) << game.Log();
    ASSERT_EQ(scene->Load(1), 1) << game.Log();  // with its pictures
    scene->ResetObjects();
    for (SBackObject& e : scene->Objects()) {
      if (auto* s = dynamic_cast<CStruya*>(e.mRenderObject.get())) s->SetState(1, CStruya::kSteady, 1);
      if (auto* m = dynamic_cast<CMolniiElektr*>(e.mRenderObject.get())) m->Start(true);
    }
    scene->SetDrawReplay(false);  // every entry drawn afresh on both sides
    size_t batches = 0;
    for (int frame = 0; frame < 300; ++frame) {
      scene->UpdateObjects(1.0f / 60);
      if (frame % 10 != 0) continue;
      SCOPED_TRACE(frame);
      const SLightState light{gRenderSystem->GetRenderState(qvrcore::kRsLighting),
                              gRenderSystem->GetRenderState(qvrcore::kRsAmbient)};
      const testsupport::SDrawRecord full = DrawnFrame(*scene, false, light);
      testsupport::ExpectSameDrawRecord(DrawnFrame(*scene, true, light), full);
      batches = std::max(batches, full.batches.size());
    }
    EXPECT_GT(batches, 10u) << "the scene was drawn";
    scene->UnLoad(0);
  }
  gRenderSystem->SetMeshDrawsInPlace(true);
  gRenderSystem->SetDrawRunsExtended(true);
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace
