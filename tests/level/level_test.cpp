// The level on its own: its update and render orders, attaching to an episode and
// starting, its portals and their camera points, the operations that reach every region,
// and release.
#include "LevelFixture.h"

#include "GameHelpers.h"
#include "MiniGame/BaseMiniGame.h"

namespace leveltest {
namespace {

const Calls kUpdateOrder = {
    "ResetCursorMode", "UpdateDelayedCommands", "UpdateSelectionGlows", "UpdateInput", "UpdateGame",
    "UpdateZoom", "UpdateAlphaFades", "UpdateHook", "UpdateDelayedAction", "UpdatePathObjects",
    "UpdateDimOverlay", "UpdateMiniGame", "UpdateRegionState", "UpdateFadeOverlay", "UpdateHighlights",
    "UpdateAmbientSounds", "UpdateMusic", "UpdateSounds", "UpdateTutorialHint", "UpdatePredmetMenu",
};

TEST_F(LevelFixture, UpdatesInItsFixedOrderThenThePanel) {
  Start();
  Take();
  mLevel->mRecord = true;
  Frames(1);
  Calls expected = kUpdateOrder;
  expected.insert(expected.begin() + 5, {"sparkles.Update", "glints.Update"});  // the level's UpdateGame
  expected.push_back("panel.Update");
  EXPECT_EQ(Take(), expected);

  // A cut-scene over the level keeps the panel still.
  CBaseRolik rolik(mCore.get(), L"none.xml");
  gRolikOverLevel = &rolik;
  mEpisod.mMode = 10;  // the episode plays it itself: the level leaves it alone
  Frames(1);
  const Calls calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "panel.Update"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "UpdatePredmetMenu"), 1);
  gRolikOverLevel = nullptr;
}

TEST_F(LevelFixture, RendersInItsFixedOrder) {
  Start();
  mLevel->mRecord = true;
  Take();
  mLevel->Render();
  const Calls full = {"RenderObjects 0", "glints.Render", "sparkles.Render", "ClearPortalHighlights",
                      "RenderDimOverlay", "RenderZoomFrame", "RenderRegion", "panel.Render", "RenderObjects 1",
                      "RenderPredmetMenu", "RenderRegionTop", "panel.RenderOverlay", "RenderTutorialHint",
                      "RenderFadeOverlay", "RenderOverlays", "panel.RenderCursorPredmet", "RenderMiniGame"};
  EXPECT_EQ(Take(), full);

  // While the episode fades the panel and the overlays are left out.
  EXPECT_EQ(mLevel->RenderWithoutPanel(), 0);
  Calls withoutPanel;
  for (const std::string& c : full) {
    if (c.rfind("panel.", 0) != 0 && c != "RenderOverlays") withoutPanel.push_back(c);
  }
  EXPECT_EQ(Take(), withoutPanel);
  EXPECT_EQ(mLevel->IsPanelHidden(), 0);

  // Expert players see no glints or sparkles, which still update.
  gCurrentUser.mDifficulty = 2;
  mLevel->Render();
  Calls calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "glints.Render"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "sparkles.Render"), 0);
  Frames(1);
  calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "glints.Update"), 1);

  EXPECT_EQ(mLevel->RenderBackAndPanel(), 0);
  EXPECT_EQ(Take(), (Calls{"RenderObjects 0", "panel.Render", "panel.RenderOverlay"}));
}

// A region showing a full-screen mini-game covers the level: nothing of the level, the
// panel or the dialogs updates or draws.
TEST_F(LevelFixture, ARegionsFullScreenMiniGameCoversTheLevel) {
  OpenRegion1();
  R(1).mMiniGameShown = true;
  mLevel->mRecord = true;
  Take();
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"UpdateRegionState", "r1.Update"}));
  mLevel->Render();
  EXPECT_EQ(Take(), (Calls{"RenderRegion", "r1.Render"}));
}

TEST_F(LevelFixture, AFullScreenHostedMiniGameCoversTheLevel) {
  Start();
  CBaseMiniGame game(mCore.get());
  mLevel->mHostedMiniGame = &game;
  mLevel->PushSceneEvent(1, 0);
  ASSERT_EQ(mLevel->GetSceneEventCode(), 1);
  mLevel->mRecord = true;
  Take();
  mLevel->Render();
  EXPECT_EQ(Take(), (Calls{"RenderMiniGame"}));
  mLevel->mHostedMiniGame = nullptr;
}

// Attaching.

TEST_F(LevelFixture, AttachTakesTheRegionsOfItsTaskRecord) {
  Tasks().mChildTasksLeft[L"Back_L_reg_9.xml"] = 1;  // no such region: skipped
  Tasks().mChildTasksLeft[L"back_l_reg_2.XML"] = 1;  // found without regard to case, kept under this name
  ASSERT_EQ(mLevel->AttachToEpisode(&mEpisod, nullptr), 1);
  std::vector<std::wstring> names;
  for (const auto& [name, region] : mLevel->RegionMap()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Back_L_reg_1.xml", L"Back_L_reg_2.xml", L"back_l_reg_2.XML"}));
  EXPECT_EQ(mLevel->RegionMap().at(L"back_l_reg_2.XML"), &R(2));
  EXPECT_EQ(R(1).GetParentBack(), mLevel.get());
  EXPECT_EQ(R(1).GetEpisod(), &mEpisod);
  EXPECT_EQ(mLevel->GetEpisod(), &mEpisod);

  EXPECT_EQ(mLevel->ReattachToEpisode(&mEpisod, nullptr), 1);
  EXPECT_EQ(mLevel->RegionMap().size(), 3u);
}

TEST_F(LevelFixture, AttachFailsWithoutItsTaskRecordOrTheLogic) {
  gCurrentUser.mGameProgress.mBackTasks.clear();
  EXPECT_EQ(mLevel->AttachToEpisode(&mEpisod, nullptr), 0);
  EXPECT_EQ(Count("No find info sadanies back Back_L.xml"), 1);
  Tasks();
  gLogic = nullptr;
  EXPECT_EQ(mLevel->AttachToEpisode(&mEpisod, nullptr), 0);
  EXPECT_TRUE(mLevel->RegionMap().empty());
}

// A level whose record lists no region acts on its own alone.
TEST_F(LevelFixture, WithoutRegionsEveryBroadcastActsOnTheLevelAlone) {
  Tasks().mChildTasksLeft.clear();
  Start();
  EXPECT_TRUE(mLevel->RegionMap().empty());
  EXPECT_EQ(mLevel->CountPushItems(), 0);
  EXPECT_EQ(mLevel->CountItemsLeft(1), mLevel->CBaseBack::CountItemsLeft(1));
  EXPECT_EQ(mLevel->CountAllMouseItems(), mLevel->CountMouseItems(0));
  mLevel->PauseSounds();
  mLevel->ReInit();
  EXPECT_TRUE(Only("r").empty());
}

TEST_F(LevelFixture, StartStartsEveryRegionWithoutOpeningAny) {
  Start();
  EXPECT_EQ(Only("r"), (Calls{"r1.StartBack 0", "r2.StartBack 0"}));
  EXPECT_EQ(mLevel->GetOpenRegion(), nullptr);
  EXPECT_EQ(mLevel->GetSceneEventCode(), 0);
  EXPECT_FLOAT_EQ(mLevel->GetRolikFade(), 1.0f);
  EXPECT_EQ(Take().front(), "panel.Reset");

  // A region that cannot start fails the level's start; the regions after it do not start.
  R(1).mStartFails = true;
  EXPECT_EQ(mLevel->StartBack(0), 0);
  EXPECT_EQ(Only("r"), (Calls{"r1.StartBack 0"}));
}

// Portals.

TEST_F(LevelFixture, PortalsOpenAtStartHaveRecordsAndCameraPointsHide) {
  EXPECT_EQ(mLevel->CameraPoints(), (std::map<int, int>{{2, 3}}));
  Start();
  EXPECT_TRUE(mLevel->Portals().empty());
  // Opened (in the store and the scene), then the level started again.
  gCurrentUser.mGameProgress.SetValue(L"portal", L"door", 1);
  mLevel->AddItem(L"portal", L"door", nullptr, 0);
  mLevel->Objects()[3].mVisible = mLevel->Objects()[3].mPickable = 1;
  ASSERT_EQ(mLevel->StartBack(0), 1);
  ASSERT_EQ(mLevel->Portals().size(), 1u);
  EXPECT_EQ(mLevel->Portals()[0].mEntry, 2);
  EXPECT_EQ(mLevel->Objects()[3].mVisible, 0);
  EXPECT_EQ(mLevel->Objects()[3].mPickable, 0);

  // Hover marks the portal until the next frame is drawn.
  mLevel->HighlightPortal(2);
  EXPECT_EQ(mLevel->Portals()[0].mHover, 1);
  mLevel->Render();
  EXPECT_EQ(mLevel->Portals()[0].mHover, 0);

  // The shut well has no record: the ordinary cursor; opening it makes one, once.
  mPanel.mModes.clear();
  mLevel->SetSimpleItemCursor(L"portal", 5);
  EXPECT_TRUE(mPanel.mModes.empty());
  mLevel->AddItem(L"portal", L"well", nullptr, 0);
  mLevel->AddItem(L"portal", L"well", nullptr, 0);
  ASSERT_EQ(mLevel->Portals().size(), 2u);
  EXPECT_EQ(mLevel->Portals()[1].mEntry, 5);
  const SBackObject& well = mLevel->Objects()[5];
  EXPECT_EQ(well.mVisible, 0) << "a portal is never drawn as a scene object";
  EXPECT_EQ(well.mPickable, 1);
  EXPECT_EQ(well.mState, 1);
  int saved = -1;
  ASSERT_TRUE(mLevel->GetSavedObjectVisible(5, saved));
  EXPECT_EQ(saved, 0);
  mLevel->SetSimpleItemCursor(L"portal", 5);
  EXPECT_EQ(mPanel.mModes, std::vector<int>{6});
  EXPECT_EQ(mPanel.mModeObjects[0], well.mRenderObject);
  EXPECT_EQ(mPanel.mModeObjects[1], static_cast<qvrgame::CBaseObject*>(well.mPickMesh.get()));
  mLevel->SetSimpleItemCursor(L"region", 1);
  EXPECT_EQ(mPanel.mModes.back(), 4);

  // Deleting a portal drops its record.
  mLevel->DeleteItem(L"portal", L"door");
  ASSERT_EQ(mLevel->Portals().size(), 1u);
  EXPECT_EQ(mLevel->Portals()[0].mEntry, 5);
}

TEST_F(LevelFixture, PortalPickMeshesLowOnTheScreenMoveWithTheInterfaceHeight) {
  ASSERT_EQ(mLevel->Load(1), 1);  // the entry makes the pick meshes
  auto z = [&](int entry) { return mLevel->Objects()[entry].mPickMesh->GetPosition3D().z; };
  const struct {
    float height, door, well;
  } cases[] = {{768.0f, -300.0f, -100.0f}, {960.0f, -396.0f, -100.0f}, {864.0f, -348.0f, -100.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    gInterfaceHeight = c.height;
    mLevel->PlacePortals();
    mLevel->PlacePortals();  // again: no further move
    EXPECT_FLOAT_EQ(z(2), c.door);
    EXPECT_FLOAT_EQ(z(5), c.well);
  }
}

TEST_F(LevelFixture, APortalClickThatSwitchesScenesZoomsToItsCameraPoint) {
  Start();
  mLevel->AddItem(L"portal", L"door", nullptr, 0);
  mPanel.mModes.clear();
  mLevel->OnItemClick(2, L"simple", L"portal", L"door");
  EXPECT_TRUE(mEpisod.mActions.empty()) << "no scene switch asked: no camera move";
  EXPECT_EQ(mLevel->GetZoomState(), 0);

  mEpisod.mFadeOut = true;
  mLevel->OnItemClick(2, L"simple", L"portal", L"door");
  EXPECT_EQ(mEpisod.mActions, std::vector<std::wstring>{L"beg_camera_portal_door"});
  EXPECT_EQ(mLevel->GetZoomState(), 1);
  EXPECT_EQ(mPanel.mModes.back(), 0);

  // The well has no camera point: the switch goes on without a zoom.
  mEpisod.mActions.clear();
  mLevel->AddItem(L"portal", L"well", nullptr, 0);
  mLevel->OnItemClick(5, L"simple", L"portal", L"well");
  EXPECT_TRUE(mEpisod.mActions.empty());
}

TEST_F(LevelFixture, ARegionItemClickNamesTheOpenerAndAHoverForgetsIt) {
  Start();
  mLevel->OnItemClick(1, L"simple", L"region", L"chest");
  EXPECT_EQ(mLevel->GetClickedRegionItem(), L"chest");
  mLevel->OnItemHover(1, L"simple", L"region", L"chest");
  EXPECT_EQ(mLevel->GetClickedRegionItem(), L"");
}

// Operations that reach the regions.

TEST_F(LevelFixture, ItemsAndObjectsReachTheRegionsByTheirRules) {
  Start();
  // Items of other categories than "region" and "portal" reach every region.
  mLevel->AddItem(L"find", L"a", nullptr, 0);
  ASSERT_EQ(R(1).Objects()[0].mState, 1);
  mLevel->DeleteItem(L"find", L"a");
  EXPECT_NE(R(1).Objects()[0].mState, 1);
  EXPECT_NE(R(2).Objects()[0].mState, 1);
  mLevel->AddItem(L"find", L"a", nullptr, 0);
  EXPECT_EQ(R(2).Objects()[0].mState, 1);

  // The InRegion family: an empty name is the level, an unknown name nothing.
  mLevel->ApplyObjectVisibleInRegion(L"Back_L_reg_1.xml", L"B", 1, L"", 0);
  mLevel->ApplyObjectVisibleInRegion(L"Back_L_reg_2.xml", L"B", 1, L"", 0);
  mLevel->ApplyObjectVisibleInRegion(L"Back_L_reg_2.xml", L"B", 0, L"", 0);
  EXPECT_FALSE(mLevel->IsObjectVisibleInRegion(L"Back_L_reg_2.xml", L"B"));
  EXPECT_TRUE(mLevel->IsObjectVisibleInRegion(L"Back_L_reg_1.xml", L"B"));
  mLevel->ApplyObjectVisibleInRegion(L"", L"C", 0, L"", 0);
  EXPECT_FALSE(mLevel->IsObjectVisible(L"C"));
  mLevel->ApplyObjectVisibleInRegion(L"back_l_reg_1.xml", L"B", 0, L"", 0);  // names are exact
  EXPECT_TRUE(R(1).IsObjectVisible(L"B"));
  EXPECT_FALSE(mLevel->IsObjectVisibleInRegion(L"nowhere", L"B"));
  EXPECT_EQ(mLevel->RunRegionAction(L"nowhere", L"x", 0, nullptr, -1), 0);

  mLevel->ApplyObjectUpdateEverywhere(L"A", 0);
  EXPECT_FALSE(mLevel->IsObjectUpdating(L"A"));
  EXPECT_FALSE(R(2).IsObjectUpdating(L"A"));
  EXPECT_FALSE(mLevel->IsObjectUpdatingAnywhere(L"A"));
  R(2).ApplyObjectUpdate(L"A", 1);
  EXPECT_TRUE(mLevel->IsObjectUpdatingAnywhere(L"A"));
  EXPECT_TRUE(mLevel->IsTrianglePickableAnywhere(L"TA"));
}

TEST_F(LevelFixture, ReleaseForgetsRegionsAndPortalsButKeepsTheObjectTable) {
  Start();
  mLevel->AddItem(L"portal", L"door", nullptr, 0);
  ASSERT_FALSE(mLevel->Portals().empty());
  EXPECT_EQ(mLevel->Release(0), 0);
  EXPECT_TRUE(mLevel->RegionMap().empty());
  EXPECT_TRUE(mLevel->Portals().empty());
  EXPECT_TRUE(mLevel->CameraPoints().empty());
  EXPECT_NE(mLevel->Objects()[1].mPickMesh, nullptr);
  mLevel.reset();  // the scene's part releases the table
}

// A random pick among n candidates stays inside the list, also for the generator's top
// value, and reaches every candidate.
TEST(LevelRandomPick, StaysInsideTheList) {
  EXPECT_EQ(CBaseLevel::PickRandomIndex(0), -1);
  EXPECT_EQ(CBaseLevel::PickRandomIndex(-2), -1);
  unsigned topSeed = 0;
  for (unsigned seed = 1; seed < 1000000u; ++seed) {
    RandomSeed(seed);
    if (Random15() == 32767) {
      topSeed = seed;
      break;
    }
  }
  ASSERT_NE(topSeed, 0u);
  for (int n : {1, 2, 7, 1000}) {
    SCOPED_TRACE(n);
    RandomSeed(topSeed);
    EXPECT_EQ(CBaseLevel::PickRandomIndex(n), n - 1) << "the top value is the last candidate";
    RandomSeed(7);
    std::vector<int> seen(static_cast<size_t>(n), 0);
    for (int i = 0; i < 20000; ++i) {
      const int k = CBaseLevel::PickRandomIndex(n);
      ASSERT_GE(k, 0);
      ASSERT_LT(k, n);
      ++seen[static_cast<size_t>(k)];
    }
    if (n <= 7) {
      EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
    }
  }
}

}  // namespace
}  // namespace leveltest
