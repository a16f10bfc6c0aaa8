// A scene file of the second hall's games that lacks an object its game binds: the missing
// name is logged, the scene starts and runs, and the game can still be skipped.
#include "Hall2Fixture.h"

#include <functional>
#include <memory>
#include <string>

#include "concrete/MissingObjects.h"

#include "Levels/Level_10_MG.h"
#include "Levels/Level_22MG11.h"
#include "Levels/Level_23MG16.h"
#include "Levels/Level_5.h"
#include "Levels/Level_3_MG3.h"
#include "Regions/Region_12_2.h"
#include "Regions/Region_24_1.h"

namespace hall2test {
namespace {

struct SMissingRow {
  const char* name;
  const char* file;          // the sample scene file
  const char* entry;         // a name of the entry taken out
  const char* loggedName;    // the name the log must give
  std::function<std::unique_ptr<CBaseBack>()> make;
  const wchar_t* start;      // the game's start action
  const wchar_t* skip;       // its skip action
  const wchar_t* id;         // the finished-list id, null when none
  const wchar_t* won = nullptr;  // the action the skip ends with, where it runs one
};

const SMissingRow kMissingRows[] = {
    {"coloured chips", "Back_10_MG.xml", "S_Green_03",
     "S_Green_03", [] { return std::make_unique<CRecorded<CLevel_10_MG>>(); }, L"b10_mg_start", L"a_skip",
     L"B10_MG"},
    {"nested rings", "Back_22MG11.xml", "A_B22MG11Krug_03", "A_B22MG11Krug_03",
     [] { return std::make_unique<CRecorded<CLevel_22MG11>>(); }, L"a_start_minigame_b22mg11", L"a_skip",
     L"B22_MG11"},
    {"candles", "Back_23MG16.xml", "S_EffectSvechka_09", "S_EffectSvechka_09",
     [] { return std::make_unique<CRecorded<CLevel_23MG16>>(); }, L"a_Back_23_MG6_start", L"a_skip", L"B23_MG16"},
    {"the candlestick", "Back_23MG16.xml", "S_B23MGSvechPod",
     "TM_B23MGSvechPod", [] { return std::make_unique<CRecorded<CLevel_23MG16>>(); }, L"a_Back_23_MG6_start",
     L"a_skip", L"B23_MG16"},
    {"ropes", "Back_5.xml", "A_Kanat_04", "A_Kanat_04",
     [] { return std::make_unique<CRecorded<CLevel_5>>(); }, L"a_run_minigame_b5", L"a_skip", nullptr,
     L"a_win_mg_kanat_b5"},
    {"button lock", "Back_12_reg_2.xml", "S_KnopkaPush_04", "S_KnopkaPush_04",
     [] { return std::make_unique<CRecorded<CRegion_12_2>>(); }, L"a_run_minigame_b12_reg2", L"a_skip_buttons_b12_reg2",
     nullptr, L"a_win_game_b12r2"},
    {"brick lock", "Back_24_reg_1.xml", "S_Kirpich_05",
     "S_Kirpich_05", [] { return std::make_unique<CRecorded<CRegion_24_1>>(); }, L"a_run_minigame_b24r1",
     L"a_skip_buttons_b24r1", nullptr, L"a_win_game_b24r1"},
    {"snakes", "Back_3_MG3.xml", "A_zmeya_01", "A_zmeya_01",
     [] { return std::make_unique<CRecorded<CLevel_3_MG3>>(); }, L"a_start_mg_b3mg", L"a_skip", L"B3_MG3"},
    {"a snake's chip", "Back_3_MG3.xml", "S_fishka_11",
     "S_fishka_11", [] { return std::make_unique<CRecorded<CLevel_3_MG3>>(); }, L"a_start_mg_b3mg", L"a_skip",
     L"B3_MG3"},
};

using MissingObjectsTest = concretetest::MissingObjects<Hall2Fixture>;

TEST_F(MissingObjectsTest, TheMissingObjectIsLoggedAndTheGameCanBeSkipped) {
  for (const SMissingRow& row : kMissingRows) {
    SCOPED_TRACE(row.name);
    gCurrentUser = SUserInfo{};
    // The locks' leave from the story, so that their skips go through.
    for (const wchar_t* flag : {L"test_zapiska_mg_b12", L"test_dont_win_game_b12r2", L"test_zapiska_mg_b24r1",
                                L"test_dont_win_game_b24r1"})
      gCurrentUser.mGameProgress.SetValue(L"find", flag, 1);
    auto scene = StartLacking(row.make(), {row.file, row.entry});
    EXPECT_TRUE(Logged(row.loggedName)) << "the log names the missing object";

    scene->RunAction(row.start, 0, 0, -1);
    PointAt({0, 0, 0});
    Frames(*scene, 30);
    for (int i = 0; i < 3; ++i) Click(*scene, {-177.0f + 120.0f * i, 0, 56});
    Drag(*scene, {150, 0, 70}, {2, 0, 218});
    Click(*scene, {0, 0, -200});
    Click(*scene, {-60, 0, 150});
    Drag(*scene, {16, 0, 218}, {146, 0, 88});
    Click(*scene, {131, 0, 287});
    EXPECT_EQ(scene->RunAction(row.skip, 0, 0, -1), 1);
    Frames(*scene, 60 * 20);
    if (row.id) { EXPECT_TRUE(gCurrentUser.HasFinishedMiniGame(row.id)); }
    if (row.won) { EXPECT_EQ(dynamic_cast<concretetest::IRunRecord&>(*scene).Runs(row.won), 1) << "skipped to its end"; }
    scene->Render();
  }
}

}  // namespace
}  // namespace hall2test
