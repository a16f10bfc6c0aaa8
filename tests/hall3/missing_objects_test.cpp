// A scene file of the third hall that lacks an object its game binds: the missing name is
// logged, the game plays on without that piece and can still be skipped. Each case loads a
// copy of the sample's scene file with the attribute naming the object taken out.
#include "Hall3Fixture.h"

#include <functional>

#include "concrete/MissingObjects.h"

namespace hall3test {
namespace {

// A game of the hall as the missing-object cases drive it: its start actions, then every
// zone clicked, its skip, and the frames the skip takes; skipped when `done` (an action it
// runs, or else the finished id it records) has come.
struct SGame {
  std::function<std::unique_ptr<CBaseBack>()> make;
  std::vector<const wchar_t*> start;
  const wchar_t* skip;
  int frames;
  const wchar_t* doneAction;
  const wchar_t* doneId;
};

template <class T>
std::function<std::unique_ptr<CBaseBack>()> Maker() {
  return [] { return std::make_unique<CRecorded<T>>(); };
}

const SGame kDials{Maker<CLevel_16>(), {L"a_activate_rotate_b16"}, L"a_skip", 90, nullptr, nullptr};
const SGame kButtons{Maker<CRegion_9_1>(), {L"a_run_minigame_scale_b9_reg1", L"a_run_minigame_b9_reg1"},
                     L"a_skip_buttons_b9_reg1", 40, L"a_win_game_b9r1", nullptr};
const SGame kClock{Maker<CLevel_1_1>(), {L"a_can_rotate_arrows_b1_1", L"a_can_win_arr_b1_1"}, L"a_skip", 40,
                   L"a_final_clock_minigame_b1_1", nullptr};
const SGame kBones{Maker<CLevel_27_MG17>(), {L"a_start_render_ex_b27mg17"}, L"a_skip", 200, nullptr, L"B27_MG17"};
const SGame kPlates{Maker<CLevel_27_MG14>(), {L"a_starto_27_mg_14"}, L"a_skip", 20, L"a_Back_27_MG14_complete", nullptr};
const SGame kTaps{Maker<CLevel_29_MG18>(), {L"a_start_mg29"}, L"a_skip", 70, L"a_mg29_win", nullptr};
const SGame kSymbols{Maker<CRegion_40_1>(), {L"B40_R1_start_MG"}, L"a_skip", 1, L"B40_R1_final_effect", nullptr};

struct SMissingCase {
  const char* name;
  const char* file;
  const char* object;  // the NameModel or TriangleModel taken out
  const SGame& game;
};

// Every pick mesh of the scene clicked once.
void ClickEverything(CBaseBack& scene) {
  for (const SBackObject& e : scene.Objects()) {
    if (e.mPickMesh) Hall3Fixture::ClickAt(scene, e.mPickMesh->GetPosition3D());
  }
}

// The game played about and skipped; true when the skip came to its end. The dial lock's
// skip only lowers its bars: its end is every bar down and both dials off.
bool PlayAndSkip(CBaseBack& scene, const SGame& game) {
  for (const wchar_t* action : game.start) scene.RunAction(action, 0, 0, -1);
  ClickEverything(scene);
  scene.RunAction(game.skip, 0, 0, -1);
  Hall3Fixture::Frames(scene, game.frames);
  if (game.doneAction) return dynamic_cast<concretetest::IRunRecord&>(scene).Runs(game.doneAction) == 1;
  if (game.doneId) return gCurrentUser.HasFinishedMiniGame(game.doneId);
  auto& dials = dynamic_cast<CLevel_16&>(scene);
  for (int i = 0; i < CLevel_16::kBars; ++i) {
    if (dials.Bar(i).mObject && dials.Bar(i).mObject->GetPosition3D().z != CLevel_16::kLoweredZ) return false;
  }
  return !dials.LeftDial().mPick && !dials.RightDial().mPick;
}

const SMissingCase kCases[] = {
    {"a bar", "Back_16.xml", "S_PolKopja2_03", kDials},
    {"an arrow", "Back_16.xml", "S_StrelkaL_04", kDials},
    {"a dial", "Back_16.xml", "TM_B16LClick", kDials},
    {"a pressed button", "Back_9_reg_1.xml", "S_PushKnopka_05", kButtons},
    {"a button's zone", "Back_9_reg_1.xml", "T_Knopka_02", kButtons},
    {"the panel", "Back_9_reg_1.xml", "S_Reg1", kButtons},
    {"a hand", "Back_1_1.xml", "S_B1_1StrelkaAngel", kClock},
    {"a hand's zone", "Back_1_1.xml", "TM_B1_1StrelkaSerdze", kClock},
    {"a bone", "Back_27_MG17.xml", "S_Kost_04", kBones},
    {"a bone's highlight", "Back_27_MG17.xml", "S_SelKost_09", kBones},
    {"a bone's zone", "Back_27_MG17.xml", "T_Kost_02", kBones},
    {"a plate", "Back_27_MG14.xml", "S_Plastina_02", kPlates},
    {"a plate's zone", "Back_27_MG14.xml", "T_Plastina_03", kPlates},
    {"a vessel's water", "Back_29_MG18.xml", "S_Voda_03", kTaps},
    {"a tap's zone", "Back_29_MG18.xml", "TM_B29MG18Kran2", kTaps},
    {"the reset button", "Back_29_MG18.xml", "S_SelKnopka", kTaps},
    {"a symbol", "Back_40_reg_1.xml", "S_But_03", kSymbols},
    {"a symbol's zone", "Back_40_reg_1.xml", "T_Button_05", kSymbols},
    {"the furniture", "Back_40_reg_1.xml", "S_Mebel", kSymbols},
};

class MissingObjectsTest : public concretetest::MissingObjects<Hall3Fixture> {
 protected:
  void SetUp() override {
    MissingObjects::SetUp();
    gCurrentUser.mGameProgress.SetValue(L"find", L"B16KrutilkiActive", 1);
  }
};

TEST_F(MissingObjectsTest, TheNameIsLoggedAndTheGameCanStillBeSkipped) {
  for (const SMissingCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " (" + c.object + ")");
    auto scene = StartLacking(c.game.make(), {c.file, c.object, concretetest::ETakeOut::kAttribute});
    EXPECT_TRUE(Logged(c.object)) << "the missing name is in the log";
    EXPECT_TRUE(PlayAndSkip(*scene, c.game));
  }
}

}  // namespace
}  // namespace hall3test
