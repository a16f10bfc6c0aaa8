// The sample's episode in the running game, frame by frame: it starts on the moor, the
// moor's door action takes the player into the cottage and the cottage's door back, each
// switch saving the player's profile, without an error entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

std::wstring BackName(CBaseEpisod* episod) {
  CBaseLevel* back = episod ? episod->GetCurrentBack() : nullptr;
  const wchar_t* name = back ? back->GetName() : nullptr;
  return name ? name : L"";
}

// The commands of a scene's action of the sample, carried out by the episode (the scene
// hands the scene switch of a door's click to the episode).
bool Travel(CBaseEpisod& episod, const std::wstring& back, const std::wstring& action) {
  SActionInfo* info = nullptr;
  if (!gCurrentUser.mGameProgress.mActionTable.FindBackAction(back, action, &info) || !info) return false;
  for (SActionCommand command : info->commands) {
    if (!episod.ExecuteCommand(command, 0, 1)) return false;
  }
  return true;
}

// Frames until the episode plays the named scene; false when it does not within 10 s.
bool PlayIn(CGameHarness& game, const std::wstring& name) {
  for (int i = 0; i < 600; ++i) {
    CBaseEpisod* episod = gLogic ? gLogic->mEpisod : nullptr;
    if (episod && episod->GetMode() == kEpisodPlay && BackName(episod) == name) return true;
    if (!game.Frames(1)) return false;
  }
  return false;
}

TEST(SampleTravel, TheEpisodStartsOnTheMoorAndTravelsToTheCottageAndBack) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  ASSERT_TRUE(game.Frames(5));
  ASSERT_NE(gLogic, nullptr);
  ASSERT_FALSE(gLogic->GetSteps().empty());
  const int errorsBefore = game.ErrorEntries();

  // A player at the start of the story; the step runner's part is done by hand here: the
  // episode's template becomes the player's progress, the episode initialises and starts.
  gCurrentUser.mName = L"Walker";
  const SStepLogic& step = gLogic->GetSteps()[0];
  const SEpisodData* data = gLogic->FindEpisod(step.mValue);
  ASSERT_NE(data, nullptr);
  gCurrentUser.mEpisodName = step.mValue;
  gCurrentUser.mGameProgress = data->mProgress;
  auto* episod = new CBaseEpisod();
  gLogic->mEpisod = episod;
  gLogic->mEpisodName = step.mValue;
  gLogic->mStepIndex = 0;
  ASSERT_EQ(episod->Init(), 1) << game.Log();
  ASSERT_EQ(episod->Start(), 1) << game.Log();  // its start action opens the moor
  gLogic->mMode = CLogic::kModeEpisod;
  gLogic->mInGame = 1;
  gRequestedState = kStatePlay;
  ASSERT_TRUE(PlayIn(game, L"Back_Moor.xml")) << game.Log();

  const fs::path profile = game.UserFolder() / "Users" / CUserList::FileNameForName(gCurrentUser.mName);
  fs::remove(profile);
  // The door's click action holds the switch; the episode carries out its command.
  ASSERT_TRUE(Travel(*episod, L"Back_Moor.xml", L"mc_TCottage"));
  EXPECT_EQ(episod->GetNextBack(), episod->FindBack(L"Back_Cottage.xml"));
  ASSERT_TRUE(PlayIn(game, L"Back_Cottage.xml")) << game.Log();
  EXPECT_TRUE(fs::exists(profile));  // saved as the moor was left
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackName, L"Back_Cottage.xml");

  fs::remove(profile);
  ASSERT_TRUE(Travel(*episod, L"Back_Cottage.xml", L"mc_TDoor"));
  ASSERT_TRUE(PlayIn(game, L"Back_Moor.xml")) << game.Log();
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_EQ(gCurrentUser.mGameProgress.mBackName, L"Back_Moor.xml");
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  EXPECT_EQ(gLogic->mMode, CLogic::kModeEpisod);
}

}  // namespace
