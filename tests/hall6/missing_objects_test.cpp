// A puzzle's scene file lacking an object the puzzle binds: the name is logged, the puzzle
// runs without that piece, and its skip still ends the game. Each case is a copy of the
// sample's scene with one entry taken out.
#include "Hall6Fixture.h"

#include <functional>
#include <string>

#include "concrete/MissingObjects.h"

namespace hall6test {
namespace {

using MissingObjectsTest = concretetest::MissingObjects<Hall6Fixture>;

struct SMissingCase {
  const char* scene;   // the sample's scene file
  const char* entry;   // a name of the entry taken out
  const char* logged;  // the name the log must give
  std::function<std::unique_ptr<CBaseLevel>()> make;
  std::function<void(CBaseLevel&)> start;    // the game's own start action
  std::function<bool(CBaseLevel&)> skipped;  // the skip has come to its end
  const wchar_t* complete;                   // the completion action the skip leads to (null: none)
};

TEST_F(MissingObjectsTest, ALackingObjectIsLoggedAndTheGameCanStillBeSkipped) {
  const auto makeBoards = [] {
    OpenBoardsFlag();
    return std::make_unique<CRecorded<CLevel_9_MG>>();
  };
  const auto startBoards = [](CBaseLevel& l) { l.RunAction(L"b9_mg_start", 0, 0, -1); };
  const auto boardsDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_9_MG&>(l).GetState() == CLevel_9_MG::kDone; };
  const auto makeMosaic = [] {
    OpenMosaicFlag();
    return std::make_unique<CRecorded<CLevel_30_MG20>>();
  };
  const auto mosaicLaid = [](CBaseLevel& l) { return dynamic_cast<CLevel_30_MG20&>(l).CheckWin(); };
  const auto makeParts = [] {
    OpenPartsFlag();
    return std::make_unique<CRecorded<CLevel_40_MG25>>();
  };
  const auto partsDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_40_MG25&>(l).Board().mComplete == 1; };
  const auto noStart = [](CBaseLevel&) {};
  const SMissingCase cases[] = {
      {"Back_9_MG.xml", "S_Zmey2_04", "S_Zmey2_04", makeBoards, startBoards, boardsDone, L"B9_MG_final_effect"},
      {"Back_9_MG.xml", "B_3_def", "B_3_T", makeBoards, startBoards, boardsDone, L"B9_MG_final_effect"},
      {"Back_9_MG.xml", "B_4_sel", "B_4_sel", makeBoards, startBoards, boardsDone, L"B9_MG_final_effect"},
      {"Back_30_MG20.xml", "T_Telo_1_05", "T_Telo_1_05", makeMosaic, noStart, mosaicLaid, nullptr},
      {"Back_30_MG20.xml", "S_Kucha_Blue_02", "S_Kucha_Blue_02", makeMosaic, noStart, mosaicLaid, nullptr},
      {"Back_30_MG20.xml", "A_EffectZmiyRed", "A_EffectZmiyRed", makeMosaic, noStart, mosaicLaid, nullptr},
      {"Back_30_MG20.xml", "TM_B30MG20ButtonRestart", "TM_B30MG20ButtonRestart", makeMosaic, noStart, mosaicLaid, nullptr},
      {"Back_40_MG25.xml", "K_F_06", "K_F_06", makeParts, noStart, partsDone, L"B40_MG25_complete"},
      {"Back_40_MG25.xml", "K_B_03", "K_B_03", makeParts, noStart, partsDone, L"B40_MG25_complete"},
      {"Back_40_MG25.xml", "A_Murashka_01", "A_Murashka_01", makeParts, noStart, partsDone, L"B40_MG25_complete"},
  };
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    gCurrentUser = SUserInfo{};
    auto scene = StartLacking(c.make(), {c.scene, c.entry});
    EXPECT_TRUE(Logged(c.logged)) << "the missing name is logged";
    c.start(*scene);
    Frames(*scene, 10);
    scene->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_TRUE(StepUntil(*scene, 3000, [&] { return c.skipped(*scene); }));
    Frames(*scene, 2);
    if (c.complete) {
      EXPECT_EQ(dynamic_cast<concretetest::IRunRecord&>(*scene).Runs(c.complete), 1);
    }
  }
}

}  // namespace
}  // namespace hall6test
