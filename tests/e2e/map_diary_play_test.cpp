// The diary and the location map in the running sample story: the moor's first look adds
// the diary's first double page; the panel's diary button opens the diary there, its map
// button leaves the diary for the map, which shows the opened places with the moor as the
// current one; a click on the cottage travels there once the map has closed.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

using e2e::FramesUntil;

TEST(MapDiaryPlay, ThePanelOpensTheDiaryLeavesItForTheMapAndTheMapTravels) {
  CGameHarness game;
  ASSERT_NO_FATAL_FAILURE(e2e::StartNewStory(game));
  const int errorsBefore = game.ErrorEntries();
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  EXPECT_EQ(gCurrentUser.mMapAvailable, 1) << "the look at the map on the wall gave the map";
  EXPECT_EQ(gCurrentUser.mDnevnikPages, std::vector<std::wstring>{L"page_moor"});

  ASSERT_NO_FATAL_FAILURE(e2e::OpenDiaryThenMap(game));
  EXPECT_EQ(gDnevnik->GetFade(), 0.0f) << "the diary closed before the map opened";
  ASSERT_TRUE(FramesUntil(game, [] { return gMap->GetShowState() == 0; }, 2.0f));
  std::vector<std::wstring> opened, current;
  for (const auto& place : gMap->Locations()) {
    if (place->mOpened) opened.push_back(place->mName);
    if (place->mCurrent) current.push_back(place->mName);
  }
  EXPECT_EQ(opened, (std::vector<std::wstring>{L"Back_1", L"Back_Moor", L"Back_Cottage"}));
  EXPECT_EQ(current, std::vector<std::wstring>{L"Back_Moor"});

  // The cottage, clicked on the map: the map fades out and the story goes there.
  const SMapLocation* cottage = nullptr;
  for (const auto& place : gMap->Locations())
    if (place->mName == L"Back_Cottage") cottage = place.get();
  ASSERT_TRUE(cottage && cottage->mTrigger);
  const qvrmath::Vec3<float> p = cottage->mTrigger->GetPosition3D();
  const qvrmath::Vec3<float> at =
      qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), {p.x, 0.0f, p.z});
  e2e::ClickAt(game, at.x, at.y);
  ASSERT_TRUE(FramesUntil(game, [] { return e2e::StoryPlays(L"Back_Cottage.xml"); }, 10.0f)) << game.Log();
  EXPECT_EQ(gCurrentUser.mMapCurrentLocation, L"Back_Cottage");
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  ASSERT_TRUE(game.CloseWindow());
  game.Finish();
}

}  // namespace
