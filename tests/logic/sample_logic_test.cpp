// The sample's logic files in the running game: they load without an error entry, the
// items its scenes list are in the item tables, and its episode holds its scenes.
#include <gtest/gtest.h>

#include "qvrgame/DialogManager.h"
#include "Levels/BaseBack.h"
#include "Logic/Logic.h"
#include "support/GameHarness.h"

namespace {

TEST(SampleLogic, FilesLoadAndCoverTheScenes) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  const int errorsBefore = game.ErrorEntries();
  {
    CLogic logic;
    ASSERT_EQ(logic.LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    ASSERT_EQ(logic.LoadPredmets(L"Data\\Logic\\predmets.xml"), 1);
    ASSERT_EQ(logic.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"), 1);
    ASSERT_EQ(logic.LoadDialogs(), 1);
    ASSERT_EQ(logic.LoadLogic(L"Data\\Logic\\logic.xml"), 1);
    EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
    EXPECT_EQ(game.Log().find("No text with key"), std::string::npos);

    ASSERT_FALSE(logic.GetSteps().empty());
    const SStepLogic& first = logic.GetSteps()[0];
    EXPECT_EQ(first.mType, kStepLevel);
    ASSERT_NE(logic.FindEpisod(first.mValue), nullptr);
    EXPECT_EQ(logic.CheckSteps(), 0);
    ASSERT_NE(gDialogManager, nullptr);
    EXPECT_GT(gDialogManager->GetDialogCount(), 0u);

    struct SScene {
      const wchar_t* file;   // as the game folder holds it
      const wchar_t* name;   // the scene's name in the episode
      const wchar_t* region;  // the region's parent scene, or null
    };
    const SScene scenes[] = {{L"Data\\Level\\Back_Moor.xml", L"Back_Moor.xml", nullptr},
                             {L"Data\\Level\\Back_Cottage.xml", L"Back_Cottage.xml", nullptr},
                             {L"Data\\Regions\\Back_Moor_reg_1.xml", L"Back_Moor_reg_1.xml", L"Back_Moor.xml"}};
    const SGameProgress& progress = logic.FindEpisod(first.mValue)->mProgress;
    for (const SScene& s : scenes) {
      SCOPED_TRACE(testing::PrintToString(std::wstring(s.file)));
      if (s.region)
        EXPECT_EQ(progress.mBackTasks.at(s.region).mChildTasksLeft.count(s.name), 1u);
      else
        EXPECT_EQ(progress.mBackTasks.count(s.name), 1u);
      CBaseBack scene;
      ASSERT_EQ(scene.LoadBack(s.file), 1) << game.Log();
      for (const auto& [category, items] : scene.SimpleItems()) {
        for (const SBackSimpleItem& item : items) {
          SCOPED_TRACE(testing::PrintToString(item.mName));
          if (category == L"find") {
            ASSERT_NE(logic.FindFindPredmet(item.mName), nullptr);
            EXPECT_GT(logic.FindFindPredmet(item.mName)->mCount, 0);
            EXPECT_FALSE(logic.FindFindPredmet(item.mName)->mTextPanel.empty());
          }
          if (category == L"push") {
            ASSERT_NE(logic.FindPushPredmet(item.mName), nullptr);
            EXPECT_FALSE(logic.FindPushPredmet(item.mName)->mModel.Empty());
            EXPECT_FALSE(logic.GetPredmetHintText(item.mName).empty());
          }
          if (category == L"hog") {
            ASSERT_NE(logic.FindHogPredmet(item.mName), nullptr);
            EXPECT_FALSE(logic.FindHogPredmet(item.mName)->mText.empty());
          }
        }
      }
      for (const auto& [category, items] : scene.ComplexItems()) {
        for (const SBackComplexItem& item : items) {
          SCOPED_TRACE(testing::PrintToString(item.mName));
          if (category != L"find") continue;
          const SFindPredmetInfo* info = logic.FindFindPredmet(item.mName);
          ASSERT_NE(info, nullptr);
          EXPECT_FALSE(info->mPieces.empty());
          for (const qvrcore::CMesh& piece : info->mPieces) EXPECT_FALSE(piece.Empty());
        }
      }
    }
  }
  EXPECT_EQ(gDialogManager, nullptr);
  EXPECT_EQ(game.ErrorEntries(), errorsBefore) << game.Log();
  game.Finish();
}

}  // namespace
