// The sample's close-up region in the running game (the game library on sample/): its
// window form and scene files load, it opens over the moor, is drawn with its models and
// closes again, twice, without a logged error.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIForm.h"
#include "Levels/BaseRegion.h"
#include "support/GameHarness.h"

namespace {

TEST(SampleRegion, TheChestOpensOverTheMoorIsDrawnAndCloses) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  // The game's start-up loads the region form with the rest of the logic data.
  ASSERT_NE(gRegionForm, nullptr) << game.Log();
  auto moor = std::make_unique<CBaseBack>();
  moor->SetName(L"Back_Moor.xml");
  ASSERT_EQ(moor->LoadBack(L"Data\\Level\\Back_Moor.xml"), 1) << game.Log();
  ASSERT_NE(moor->FindSimpleItem(L"region", L"chest"), nullptr);
  auto chest = std::make_unique<CBaseRegion>();
  chest->SetName(L"Back_Moor_reg_1.xml");
  ASSERT_EQ(chest->LoadBack(L"Data\\Regions\\Back_Moor_reg_1.xml"), 1) << game.Log();
  ASSERT_EQ(chest->Objects().size(), 2u);
  ASSERT_NE(chest->SimpleItems().at(L"find").size(), 0u);

  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_EQ(chest->Load(1), 1) << game.Log();
    ASSERT_EQ(chest->AttachToEpisode(nullptr, moor.get()), 1) << game.Log();
    ASSERT_NE(chest->GetCloseButton(), nullptr);
    chest->SetZoomOrigin(-170.0f, 45.0f, -330.0f);  // the chest on the moor
    chest->StartBack(1);
    for (int frame = 0; frame < 60; ++frame) {
      chest->Update(1.0f / 60, gMouseCursor);
      gRenderSystem->Clear();
      gRenderSystem->Begin();
      chest->Render();
      chest->RenderTop();
      gRenderSystem->End();
    }
    EXPECT_EQ(chest->GetOpenState(), CBaseRegion::kOpen);
    ASSERT_EQ(chest->CloseRegion(0.0f), 1);
    while (chest->UpdateClosing(1.0f / 60, gMouseCursor)) chest->Render();
    chest->UnLoad(3);
  }
  chest.reset();
  moor.reset();
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
  EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
  // Every picture and model of the window and the chest was found.
  for (const char* name : {"region_frame", "region_close", "chest_inside", "candle", "Back_Moor_reg_1"})
    EXPECT_EQ(game.Log().find(name), std::string::npos) << name << "\n" << game.Log();
}

}  // namespace
