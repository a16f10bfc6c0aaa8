// The sample's story in the running game, frame by frame: a new player's game starts from
// the main menu's fade, the step runner sets up and starts the moor episode, which opens
// on the moor; a click on the cottage door takes the player into the cottage and a click
// on its door back, each switch saving the player's profile, without an error entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "e2e/ScenePlay.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

CBaseEpisod* Episod() { return gLogic ? gLogic->GetEpisod() : nullptr; }

std::wstring BackName(CBaseEpisod* episod) {
  CBaseLevel* back = episod ? episod->GetCurrentBack() : nullptr;
  const wchar_t* name = back ? back->GetName() : nullptr;
  return name ? name : L"";
}

// Frames until the episode plays the named scene and the scene waits for the player (its
// first look's zoom has ended); false when that does not come within 20 s.
bool PlayIn(CGameHarness& game, const std::wstring& name) {
  for (int i = 0; i < 1200; ++i) {
    CBaseEpisod* episod = Episod();
    if (episod && episod->GetMode() == kEpisodPlay && BackName(episod) == name &&
        episod->GetCurrentBack()->IsIdle())
      return true;
    if (!game.Frames(1, kDt)) return false;
  }
  return false;
}

// The interface point where a click picks the scene's entry of that pick mesh: a point of
// its triangles, on the screen, where no other open entry lies above it (searched on a
// grid of 2 units over each triangle's bounds).
std::optional<qvrmath::Vec3<float>> PointOf(const CBaseLevel& back, const std::wstring& pick) {
  const auto& table = back.Objects();
  const int entry = back.GetTriangleIndex(pick);
  if (entry < 0 || !table[entry].mPickMesh) return std::nullopt;
  auto open = [](const SBackObject& e) { return e.mUpdate && e.mPickMesh && e.mPickable && e.mState == 1; };
  auto winner = [&](const qvrmath::Vec3<float>& world) {
    int best = -1;
    float bestDepth = -10000.0f;
    for (size_t i = 0; i < table.size(); ++i) {
      float depth = 0.0f;
      if (open(table[i]) && table[i].mPickMesh->PickOrthoPointY(world, depth) && depth > bestDepth) {
        bestDepth = depth;
        best = static_cast<int>(i);
      }
    }
    return best;
  };
  const float width = gRenderSystem->Get2DWidth(), height = gRenderSystem->Get2DHeight();
  const qvrmath::Mat4<float> m = table[entry].mPickMesh->GetTempMatrix();
  for (const qvrcore::STriangle& t : table[entry].mPickMesh->GetMesh().Triangles()) {
    const qvrmath::Vec3<float> a = qvrcore::TransformPoint(t.a, m), b = qvrcore::TransformPoint(t.b, m),
                               c = qvrcore::TransformPoint(t.c, m);
    for (float x = std::min({a.x, b.x, c.x}); x <= std::max({a.x, b.x, c.x}); x += 2.0f) {
      for (float z = std::min({a.z, b.z, c.z}); z <= std::max({a.z, b.z, c.z}); z += 2.0f) {
        const qvrmath::Vec3<float> world{x, 0.0f, z};
        const qvrmath::Vec3<float> at = qvrgame::CCamera::OrthoWorldToScreen(width, height, world);
        if (at.x >= 0 && at.x < width && at.y >= 0 && at.y < height && winner(world) == entry) return at;
      }
    }
  }
  return std::nullopt;
}

// The pointer rests on the door, then clicks it.
bool ClickOn(CGameHarness& game, const std::wstring& pick) {
  CBaseEpisod* episod = Episod();
  if (!episod || !episod->GetCurrentBack()) return false;
  const auto at = PointOf(*episod->GetCurrentBack(), pick);
  if (!at) return false;
  int x = 0, y = 0;
  game.WindowPoint(at->x, at->y, x, y);
  game.MoveMouse(x, y);
  if (!game.Frames(3, kDt)) return false;
  game.ClickInterface(at->x, at->y);
  return game.Frames(1, kDt);
}

TEST(SampleTravel, ANewGameGoesFromTheFirstSceneToTheMoorAndTravelsToTheCottageAndBack) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_TRUE(game.Frames(5, kDt));
  ASSERT_NE(gLogic, nullptr);
  const int errorsBefore = game.ErrorEntries();

  // A new player presses Play: the game starts from the first step.
  gCurrentUser.mName = L"Walker";
  const fs::path profile = game.UserFolder() / "Users" / CUserList::FileNameForName(gCurrentUser.mName);
  ASSERT_EQ(gLogic->StartFromSave(), 1) << game.Log();
  EXPECT_EQ(gLogic->GetMode(), CLogic::kModeFromSave);
  gRequestedState = kStatePlay;
  ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(game));
  ASSERT_TRUE(PlayIn(game, L"Back_Moor.xml")) << game.Log();
  EXPECT_EQ(gLogic->GetMode(), CLogic::kModeEpisod);
  EXPECT_EQ(gLogic->IsInGame(), 1);
  EXPECT_EQ(gCurrentUser.mStepName, L"s_moor");  // the InitEpisod step went on to the one that plays
  EXPECT_EQ(Episod()->GetName(), L"e_moor");
  EXPECT_TRUE(fs::exists(profile));  // written as the episode was set up

  fs::remove(profile);
  ASSERT_TRUE(ClickOn(game, L"TCottage")) << "no open spot of the moor's door";
  EXPECT_EQ(Episod()->GetNextBack(), Episod()->FindBack(L"Back_Cottage.xml"));
  ASSERT_TRUE(PlayIn(game, L"Back_Cottage.xml")) << game.Log();
  EXPECT_TRUE(fs::exists(profile));  // saved as the moor was left
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackName, L"Back_Cottage.xml");

  fs::remove(profile);
  ASSERT_TRUE(ClickOn(game, L"TDoor")) << "no open spot of the cottage's door";
  ASSERT_TRUE(PlayIn(game, L"Back_Moor.xml")) << game.Log();
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackName, L"Back_Moor.xml");
  EXPECT_EQ(gLogic->GetMode(), CLogic::kModeEpisod);
  EXPECT_EQ(gCurrentUser.mStepName, L"s_moor");
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
}

}  // namespace
