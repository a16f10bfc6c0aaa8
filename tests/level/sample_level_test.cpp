// The sample's moor as a level in the running game (the game library on sample/): its
// "chest" item opens the region "Back_Moor_reg_1.xml" out of the chest, the region runs
// under the level, closes on a scripted close and is unloaded, without a logged error.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Logic/Logic.h"
#include "support/GameHarness.h"

namespace {

TEST(SampleLevel, TheChestOpensItsRegionOverTheMoorAndClosesIt) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  // The logic, its window form and its region, unless the game has made them already.
  std::unique_ptr<CLogic> ownLogic;
  // The globals are plain pointers. An own object is made only when the game has none, so a filled
  // own pointer later tells the clean-up what to take back.
  if (!gLogic) {
    ownLogic = std::make_unique<CLogic>();
    gLogic = ownLogic.get();
  }
  std::unique_ptr<qvrgame::CGUIForm> ownForm;
  if (!gRegionForm) {
    ownForm = std::make_unique<qvrgame::CGUIForm>(gGameCore, nullptr);
    ASSERT_GE(ownForm->Load(L"Data\\Regions\\FormRegion.xml", 3, 0), 0) << game.Log();
    gRegionForm = ownForm.get();
  }
  std::unique_ptr<CBaseRegion> ownChest;
  CBaseRegion* chest = gLogic->FindRegion(L"Back_Moor_reg_1.xml");
  if (!chest) {
    ownChest = std::make_unique<CBaseRegion>();
    ownChest->SetName(L"Back_Moor_reg_1.xml");
    ASSERT_EQ(ownChest->LoadBack(L"Data\\Regions\\Back_Moor_reg_1.xml"), 1) << game.Log();
    gRegions.push_back(ownChest.get());
    chest = ownChest.get();
  }

  // Attaching takes the level's regions from this record and fails without it, so it must be set
  // before AttachToEpisode.
  gCurrentUser.mGameProgress.mBackTasks[L"Back_Moor.xml"].mChildTasksLeft[L"Back_Moor_reg_1.xml"] = 1;
  CBaseEpisod episod;
  {
    // The inner scope destroys the level while the episode, region, form and logic it works with
    // still exist.
    CBaseLevel moor;
    moor.SetName(L"Back_Moor.xml");
    ASSERT_EQ(moor.LoadBack(L"Data\\Level\\Back_Moor.xml"), 1) << game.Log();
    ASSERT_EQ(moor.AttachToEpisode(&episod, nullptr), 1) << game.Log();
    ASSERT_EQ(moor.RegionMap().count(L"Back_Moor_reg_1.xml"), 1u);
    ASSERT_EQ(moor.StartBack(1), 1) << game.Log();

    // The second visit shows that closing leaves the level able to open the same region again.
    for (int visit = 0; visit < 2; ++visit) {
      SCOPED_TRACE(visit);
      // Must come before OpenRegion, which zooms out of the item named here; with an empty name
      // the region would open from the cursor.
      moor.SetClickedRegionItem(L"chest");
      ASSERT_EQ(moor.OpenRegion(L"Back_Moor_reg_1.xml", 1, 1, 0, 1), 1);
      // Called directly, OpenRegion pushes no wait code, so the test adds code 4 itself; the level
      // passes its frames to the region while that code is in front.
      moor.PushSceneEvent(4, 0);
      const SBackSimpleItem* item = moor.FindSimpleItem(L"region", L"chest");
      ASSERT_NE(item, nullptr);
      const qvrmath::Vec3<float> from = moor.Objects()[item->mIndex].mPickMesh->GetPosition3D();
      EXPECT_FLOAT_EQ(chest->GetZoomOrigin().x, from.x);
      EXPECT_FLOAT_EQ(chest->GetZoomOrigin().z, from.z);
      auto frame = [&] {
        moor.Update(1.0f / 60, gMouseCursor);
        gRenderSystem->Clear();
        gRenderSystem->Begin();
        moor.Render();
        gRenderSystem->End();
      };
      // 60 steps of 1/60 make one second of game time, however fast the test runs.
      for (int i = 0; i < 60; ++i) frame();
      ASSERT_EQ(chest->GetOpenState(), CBaseRegion::kOpen);
      EXPECT_EQ(moor.GetSceneEventCode(), 4);
      EXPECT_EQ(chest->GetOpenerItem(), L"chest");

      SActionCommand close;
      close.verb = 9;   // Close
      close.type = 15;  // Region
      close.par_i1 = 1;
      chest->ExecuteActionStep(close, 0, 1);
      // Stops as soon as the region is gone. The cap of 120 frames, two seconds, turns a close
      // that never ends into a failed check instead of a hang.
      for (int i = 0; i < 120 && moor.GetOpenRegion(); ++i) frame();
      EXPECT_EQ(moor.GetOpenRegion(), nullptr);
      EXPECT_TRUE(moor.WaitQueue().empty());
      EXPECT_EQ(moor.GetInputBlocks(), 0);
    }
    moor.UnLoad(3);
  }
  if (ownChest) {
    // The registry holds a bare pointer, so the entry goes before the region is destroyed.
    std::erase(gRegions, ownChest.get());
    ownChest.reset();
  }
  if (ownForm) {
    gRegionForm = nullptr;
    ownForm.reset();
  }
  if (ownLogic) {
    gLogic = nullptr;
    ownLogic.reset();
  }
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
  // Read after Finish, so errors logged during shutdown count too.
  EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
}

}  // namespace
