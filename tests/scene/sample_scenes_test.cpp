// The sample's two scenes loaded in the running game (the game library on sample/, frame
// by frame): the moor with its items, animation objects, path and form, and the cottage
// to travel to; picked, updated and drawn each frame, left and entered again without a
// logged error.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/ParticleStateManager.h"
#include "Levels/BaseBack.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Oblaka.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/Struya.h"
#include "support/GameHarness.h"

namespace {

// Starts the game once, builds both scenes from their files and then alternates between them for
// four visits of 120 frames. LoadBack runs once for each scene before the loop, while every visit
// goes through Load, ResetObjects and RestoreSavedObjects before its first frame and UnLoad after
// its last. A path started on the moor runs through those frames and leaves its end position in
// the saved state, which is read after the visits. The scenes are destroyed before the game is
// shut down, and the error count is taken last.
TEST(SampleScenes, TheMoorAndTheCottageLoadRunAndTravel) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  // The emitter presets, as the game's start reads them once it loads its particles.
  if (gParticleStateManager->Load(L"Data\\Particles\\Emiters.xml") < 0) FAIL() << game.Log();
  auto moor = std::make_unique<CBaseBack>();
  moor->SetName(L"Back_Moor.xml");
  auto cottage = std::make_unique<CBaseBack>();
  cottage->SetName(L"Back_Cottage.xml");
  ASSERT_EQ(moor->LoadBack(L"Data\\Level\\Back_Moor.xml"), 1) << game.Log();
  ASSERT_EQ(cottage->LoadBack(L"Data\\Level\\Back_Cottage.xml"), 1) << game.Log();

  // The size is asserted because entry 7 is indexed directly further down.
  ASSERT_EQ(moor->Objects().size(), 26u);
  EXPECT_EQ(moor->SimpleItems().at(L"find").size(), 2u);
  EXPECT_EQ(moor->SimpleItems().at(L"push").size(), 1u);
  EXPECT_EQ(moor->ComplexItems().at(L"find").size(), 1u);
  // Fatal, as element 0 of this list is read on the next two lines.
  ASSERT_EQ(moor->ComplexItems().at(L"hog").size(), 1u);
  EXPECT_EQ(moor->ComplexItems().at(L"hog")[0].mName, L"moor") << "the hidden-object list";
  EXPECT_EQ(moor->ComplexItems().at(L"hog")[0].mPieces.size(), 2u) << "the book and the cup";
  EXPECT_EQ(moor->SimpleItems().at(L"portal")[0].mName, L"Back_Cottage");
  EXPECT_EQ(moor->SimpleItems().at(L"region")[0].mName, L"chest");

  CBaseBack* scene = moor.get();
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_EQ(scene->Load(0), 1) << game.Log();
    // The restore follows the reset so that the saved values are applied on top of the reset
    // entries, not the other way round.
    scene->ResetObjects();
    scene->RestoreSavedObjects();
    if (scene == moor.get()) {
      EXPECT_NE(moor->GetObjectAs<ParticleEngine::CParticleEffect>(L"Fireflies"), nullptr);
      // Entry 7 must hold the same object as the form's child, not an equal copy, as the
      // comparison is of pointers.
      EXPECT_EQ(moor->Objects()[7].mRenderObject, moor->GetForm()->GetChild(L"BSails"));
      EXPECT_FLOAT_EQ(moor->Objects()[7].mSpinSpeed, 0.6f);
      ASSERT_EQ(moor->StartPathObject(L"KeyOut", L"", 0), 1);
      // The moor's weather and water.
      EXPECT_NE(moor->GetObjectAs<CROListopad>(L"Leaves"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CROOtragenie>(L"PuddleMoon"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CROPlavaet>(L"Boat"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CDerevo>(L"RowanTrunk"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CROSimpleDerevo>(L"InnSign_Sway_6"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CROMolnia>(L"StormGlow"), nullptr);
      // Fatal checks here and for the spark, since the line after each dereferences the object.
      ASSERT_NE(moor->GetObjectAs<CStruya>(L"Stream"), nullptr);
      EXPECT_TRUE(moor->GetObjectAs<CStruya>(L"Stream")->IsStopped()) << "the scene's start stops the stream";
      ASSERT_NE(moor->GetObjectAs<CMolniiElektr>(L"Spark01"), nullptr);
      EXPECT_EQ(moor->GetObjectAs<CMolniiElektr>(L"Spark01")->GetState(), 0);
      EXPECT_NE(moor->GetObjectAs<CROLuchi>(L"LightRays"), nullptr);
      EXPECT_NE(moor->GetObjectAs<COblaka>(L"CloudBank"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CRORain>(L"Rain"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CBlesk>(L"GlintStar"), nullptr);
      EXPECT_NE(moor->GetObjectAs<CROBliki>(L"BlikDew"), nullptr);
    } else {
      EXPECT_NE(cottage->GetObjectAs<CLuchiPil>(L"WindowRays"), nullptr);
      EXPECT_NE(cottage->GetObjectAs<CLampa>(L"LampGlow"), nullptr);
      EXPECT_NE(cottage->GetObjectAs<CFirePart>(L"Hearth"), nullptr);
    }
    // At 1/60 second a step, 120 frames give each visit two seconds of scene time.
    for (int frame = 0; frame < 120; ++frame) {
      scene->UpdateMousePick(1.0f / 60, gMouseCursor, 0);
      scene->UpdatePathObjects(1.0f / 60);
      gRenderSystem->Clear();
      gRenderSystem->Begin();
      scene->RenderObjects(0);
      scene->RenderObjects(1);
      gRenderSystem->End();
    }
    scene->UnLoad(0);
    // Visits 0 and 2 are on the moor, 1 and 3 in the cottage, so each scene is entered again after
    // an UnLoad.
    scene = scene == moor.get() ? cottage.get() : moor.get();
  }
  qvrmath::Vec3<float> key;
  EXPECT_TRUE(moor->GetSavedObjectPositionByName(L"Key", key)) << "the path saved its end";
  EXPECT_FLOAT_EQ(key.x, 260.0f);
  moor.reset();
  cottage.reset();
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
  // Read after Finish, so errors logged while closing count too.
  EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
}

}  // namespace
