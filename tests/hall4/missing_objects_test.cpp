// A puzzle's scene file lacking an object the puzzle binds: the name is logged, the
// puzzle runs without that piece, and its skip still ends the game. Each case is a copy of
// the sample's scene with one entry taken out, loaded from the game folder.
#include "Hall4Fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/SampleFolder.h"

namespace hall4test {
namespace {

namespace fs = std::filesystem;

class MissingObjectsTest : public Hall4Fixture {};

struct SMissingCase {
  const char* scene;     // the sample's scene file
  const char* entry;     // the line of the entry taken out contains this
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
      {"Back_39_MG24.xml", "\"S_Kubik_05\"", "S_Kubik_05", [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
       [](CBaseLevel& l) { l.RunAction(L"B39_MG24_start", 0, 0, -1); }, cubesDone, L"B39_MG24_completed"},
      {"Back_39_MG24.xml", "\"T_Knopka_03\"", "T_Knopka_03", [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
       [](CBaseLevel& l) { l.RunAction(L"B39_MG24_start", 0, 0, -1); }, cubesDone, L"B39_MG24_completed"},
      {"Back_39_MG24.xml", "\"A_Zasvet\"", "A_Zasvet", [] { return std::make_unique<CRecorded<CLevel_39_MG24>>(); },
       [](CBaseLevel& l) { l.RunAction(L"B39_MG24_start", 0, 0, -1); }, cubesDone, L"B39_MG24_completed"},
      {"Back_44MG4.xml", "\"S_Kus_07\"", "S_Kus_07", makeRing, startRing, ringDone, L"a_Back_44MG4_complete"},
      {"Back_44MG4.xml", "\"S_Sel_03\"", "S_Sel_03", makeRing, startRing, ringDone, L"a_Back_44MG4_complete"},
      {"Back_44MG4.xml", "\"S_Back\"", "S_Back", makeRing, startRing, ringDone, L"a_Back_44MG4_complete"},
      {"Back_47_MG.xml", "\"S_SegBig_04\"", "S_SegBig_04", makeTwin, startTwin, twinDone, L"a_Back_47_MG_complete"},
      {"Back_47_MG.xml", "\"S_SegSmall_01\"", "S_SegSmall_01", makeTwin, startTwin, twinDone, L"a_Back_47_MG_complete"},
      {"Back_47_MG.xml", "\"A_PuhLetaet_01\"", "A_PuhLetaet_01", makeTwin, startTwin, twinDone, L"a_Back_47_MG_complete"},
  };
  const fs::path folder = fs::path(testsupport::SampleFolder()) / "Data" / "Level";
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    gCurrentUser.mFinishedMiniGames.clear();
    std::ifstream in(folder / c.scene);
    std::string kept, line;
    int dropped = 0;
    while (std::getline(in, line)) {
      if (line.find(c.entry) != std::string::npos && line.find("<Object") != std::string::npos) {
        ++dropped;
        continue;
      }
      kept += line + "\n";
    }
    ASSERT_EQ(dropped, 1);
    const std::string copy = std::string("hall4_missing_") + c.scene;
    std::ofstream(folder / copy) << kept;
    const size_t logBefore = sGame->Log().size();
    auto scene = StartScene(c.make(), std::wstring(copy.begin(), copy.end()).c_str());
    fs::remove(folder / copy);
    EXPECT_NE(sGame->Log().find(c.logged, logBefore), std::string::npos) << "the missing name is logged";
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
