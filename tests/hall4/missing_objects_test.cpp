// A puzzle's scene file lacking an object the puzzle binds: the name is logged, the
// puzzle runs without that piece, and its skip still ends the game. Each case is a copy of
// the sample's scene with one entry taken out.
#include "Hall4Fixture.h"

#include <functional>
#include <string>

#include "concrete/MissingObjects.h"

namespace hall4test {
namespace {

using MissingObjectsTest = concretetest::MissingObjects<Hall4Fixture>;

struct SMissingCase {
  const char* scene;     // the sample's scene file
  const char* entry;     // a name of the entry taken out
  const char* logged;    // the name the log must give
  std::function<std::unique_ptr<CBaseLevel>()> make;
  std::function<void(CBaseLevel&)> start;    // the game's own start action
  std::function<bool(CBaseLevel&)> skipped;  // the skip has come to its end
  const wchar_t* complete;                   // the completion action the skip leads to
};

TEST_F(MissingObjectsTest, ALackingObjectIsLoggedAndTheGameCanStillBeSkipped) {
  const auto cubesDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_39_MG24&>(l).GetMode() == CLevel_39_MG24::kDone; };
  const auto ringDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_44MG4&>(l).IsAutoSolving() == 0; };
  const auto makeRing = [] { return std::make_unique<CRecorded<CLevel_44MG4>>(); };
  const auto startRing = [](CBaseLevel& l) { l.RunAction(L"a_open_MG_b44mg", 0, 0, -1); };
  const auto makeTwin = [] { return std::make_unique<CRecorded<CLevel_47_MG>>(); };
  const auto twinDone = [](CBaseLevel& l) { return dynamic_cast<CLevel_47_MG&>(l).IsDone() == 1; };
  const auto startTwin = [](CBaseLevel&) {};
  const SMissingCase cases[] = {
      {"Back_39_MG24.xml", "S_Kubik_05", "S_Kubik_05", [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
       [](CBaseLevel& l) { l.RunAction(L"B39_MG24_start", 0, 0, -1); }, cubesDone, L"B39_MG24_completed"},
      {"Back_39_MG24.xml", "T_Knopka_03", "T_Knopka_03", [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
       [](CBaseLevel& l) { l.RunAction(L"B39_MG24_start", 0, 0, -1); }, cubesDone, L"B39_MG24_completed"},
      {"Back_39_MG24.xml", "A_Zasvet", "A_Zasvet", [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
       [](CBaseLevel& l) { l.RunAction(L"B39_MG24_start", 0, 0, -1); }, cubesDone, L"B39_MG24_completed"},
      {"Back_44MG4.xml", "S_Kus_07", "S_Kus_07", makeRing, startRing, ringDone, L"a_Back_44MG4_complete"},
      {"Back_44MG4.xml", "S_Sel_03", "S_Sel_03", makeRing, startRing, ringDone, L"a_Back_44MG4_complete"},
      {"Back_44MG4.xml", "S_Back", "S_Back", makeRing, startRing, ringDone, L"a_Back_44MG4_complete"},
      {"Back_47_MG.xml", "S_SegBig_04", "S_SegBig_04", makeTwin, startTwin, twinDone, L"a_Back_47_MG_complete"},
      {"Back_47_MG.xml", "S_SegSmall_01", "S_SegSmall_01", makeTwin, startTwin, twinDone, L"a_Back_47_MG_complete"},
      {"Back_47_MG.xml", "A_PuhLetaet_01", "A_PuhLetaet_01", makeTwin, startTwin, twinDone, L"a_Back_47_MG_complete"},
  };
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    gCurrentUser.mFinishedMiniGames.clear();
    auto scene = StartLacking(c.make(), {c.scene, c.entry});
    EXPECT_TRUE(Logged(c.logged)) << "the missing name is logged";
    c.start(*scene);
    Frames(*scene, 10);
    scene->RunAction(L"a_skip", 0, 0, -1);
    EXPECT_TRUE(StepUntil(*scene, concretetest::kDt, 600, [&] { return c.skipped(*scene); }));
    Frames(*scene, 2);
    EXPECT_EQ(dynamic_cast<concretetest::IRunRecord&>(*scene).Runs(c.complete), 1);
  }
}

}  // namespace
}  // namespace hall4test
