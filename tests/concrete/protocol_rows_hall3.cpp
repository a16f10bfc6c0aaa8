// The finish-once and skip rows of the third hall's games: the dial lock, the pedestal's
// button lock, the clock, the bone swap, the sliding plates, the water taps and the chest's
// symbol lock. The bone swap and the water taps record a finished id; the button lock is
// skipped by its own action.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include "hall3/Hall3Fixture.h"

namespace concretetest {
namespace {

using hall3test::Hall3Fixture;

// Describes seven scenes to the protocol test, with the playing itself done by helpers of
// Hall3Fixture. Each win first runs the actions that open its game, in the order given, and then
// plays it by presses, drags or solver calls; some need extra frames between these steps. Each
// snapshot flattens one scene's state into a string for comparison. Not all state belongs to the
// scene: the dial win writes to gCurrentUser, and the clock snapshot reads a value held by the
// class.
std::string DialsState(CBaseBack& scene) {
  auto& dials = dynamic_cast<CLevel_16&>(scene);
  std::string s = std::to_string(dials.IsActive()) + std::to_string(dials.CanWin()) + " " +
                  std::to_string(dials.LeftDial().mCount) + "/" + std::to_string(dials.RightDial().mCount) +
                  (dials.LeftDial().mPick ? " L" : " -") + (dials.RightDial().mPick ? "R" : "-");
  for (int i = 0; i < CLevel_16::kBars; ++i) s += " " + std::to_string(dials.Bar(i).mT) + ":" + std::to_string(dials.Bar(i).mTo);
  return s;
}

// Another hall's file has a function of this name and signature; the unnamed namespace keeps the
// two from clashing at link time.
std::string ButtonsState(CBaseBack& scene) {
  auto& panel = dynamic_cast<CRegion_9_1&>(scene);
  std::string s = std::to_string(panel.IsActive()) + std::to_string(panel.IsVisible()) + std::to_string(panel.CanWin()) +
                  std::to_string(panel.Count()) + std::to_string(panel.IsReturning());
  for (int i = 0; i < CRegion_9_1::kButtons; ++i) s += " " + std::to_string(panel.Button(i).mPressed);
  return s;
}

std::string ClockState(CBaseBack& scene) {
  auto& clock = dynamic_cast<CLevel_1_1&>(scene);
  // gClockCanWin belongs to the class, not to this scene, so every clock scene shares it and a
  // change made through one shows in the snapshot of another.
  std::string s = std::to_string(clock.IsActive()) + std::to_string(CLevel_1_1::gClockCanWin) +
                  std::to_string(clock.IsAngelPlaced()) + std::to_string(clock.IsHeartPlaced());
  for (CLevel_1_1::CClockArrow* hand : {&clock.Angel(), &clock.Heart()})
    s += " " + std::to_string(hand->GetCurrentAngle()) + ":" + std::to_string(hand->GetSnapProgress());
  return s;
}

std::string BonesState(CBaseBack& scene) {
  auto& bones = dynamic_cast<CLevel_27_MG17&>(scene);
  std::string s = std::to_string(bones.IsActive()) + " " + std::to_string(bones.First());
  for (int i = 0; i < CLevel_27_MG17::kBones; ++i) {
    const CLevel_27_MG17::SBone& b = bones.Bone(i);
    const qvrmath::Vec3<float> p = b.Position();
    // A bone at x 1.5 and z -2 that is busy but not locked prints " 1.500000,-2.000000*"; "L"
    // follows when it is locked. With six decimals, a move much smaller than a millionth does not
    // show.
    s += " " + std::to_string(p.x) + "," + std::to_string(p.z) + (b.IsBusy() ? "*" : "") + (b.IsLocked() ? "L" : "");
  }
  return s;
}

std::string PlatesState(CBaseBack& scene) {
  auto& plates = dynamic_cast<CLevel_27_MG14&>(scene);
  std::string s = std::to_string(plates.IsActive()) + std::to_string(plates.CanWin()) + " " + std::to_string(plates.Dragged());
  // A trailing "-" marks a plate without mPick; a plate that has one gets no mark.
  for (int i = 0; i < CLevel_27_MG14::kPlates; ++i)
    s += " " + std::to_string(plates.Plate(i).X()) + ":" + std::to_string(plates.Plate(i).mT) + (plates.Plate(i).mPick ? "" : "-");
  return s;
}

std::string TapsState(CBaseBack& scene) {
  auto& taps = dynamic_cast<CLevel_29_MG18&>(scene);
  std::string s = std::to_string(taps.IsActive()) + std::to_string(taps.IsFlowing()) + std::to_string(taps.IsResetting()) +
                  std::to_string(taps.IsStuck());
  // The two levels are printed separately, so a change in one is seen even if the other has not
  // followed.
  for (int i = 0; i < CLevel_29_MG18::kTaps; ++i)
    s += " " + std::to_string(taps.Tap(i).mLevel) + "/" + std::to_string(taps.Tap(i).mShownLevel);
  return s;
}

std::string SymbolsState(CBaseBack& scene) {
  auto& lock = dynamic_cast<CRegion_40_1&>(scene);
  std::string s = std::to_string(lock.IsSolved()) + std::to_string(lock.IsStarted()) + std::to_string(lock.Entered());
  for (int i = 0; i < CRegion_40_1::kSymbols; ++i) s += " " + std::to_string(lock.Symbols().mLit[i]);
  return s;
}

// The completion names follow no single pattern ("a_mg29_win", "B40_R1_final_effect"), so a new
// row has to take its name from the scene itself. Action spellings vary as well: the stop action
// of the bone swap ends in b27mg, its start action in b27mg17.
const ProtocolRows kRows({
    {"CLevel_16", L"Back_16.xml", &typeid(CLevel_16), nullptr, L"a_Back_16_complete",
     {L"a_back_start", L"a_activate_rotate_b16", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_16>>(); },
     [](CBaseBack& scene) {
       // The flag is set before "a_back_start" is run again, so that this start finds it at 1; in
       // the reverse order the scene would start with the old value. It is kept in the global
       // user's progress and so outlives the scene.
       gCurrentUser.mGameProgress.SetValue(L"find", L"B16KrutilkiCanWin", 1);
       scene.RunAction(L"a_back_start", 0, 0, -1);
       scene.RunAction(L"a_activate_rotate_b16", 0, 0, -1);
       Hall3Fixture::OpenDials(dynamic_cast<CLevel_16&>(scene));
     },
     DialsState},
    {"CRegion_9_1", L"Back_9_reg_1.xml", &typeid(CRegion_9_1), nullptr, L"a_win_game_b9r1",
     {L"a_back_start", L"a_run_minigame_scale_b9_reg1", L"a_run_minigame_b9_reg1", L"a_visible_b9_reg1",
      L"a_novisible_b9_reg1", L"a_skip_buttons_b9_reg1"},
     [] { return std::make_unique<CRecorded<CRegion_9_1>>(); },
     [](CBaseBack& scene) {
       // This game takes two opening actions, the scale one first. Both come before the frame that
       // has to pass ahead of the first press.
       scene.RunAction(L"a_run_minigame_scale_b9_reg1", 0, 0, -1);
       scene.RunAction(L"a_run_minigame_b9_reg1", 0, 0, -1);
       ConcreteFixture::Frame(scene);  // its first playable frame takes no press
       Hall3Fixture::PressButtons(dynamic_cast<CRegion_9_1&>(scene), {1, 4, 3});
       // At 60 frames a second, half a second is 30 frames; the 31st makes sure that the delay has
       // run out.
       ConcreteFixture::Frames(scene, 31);  // the lock opens half a second later
     },
     ButtonsState, L"a_skip_buttons_b9_reg1"},
    {"CLevel_1_1", L"Back_1_1.xml", &typeid(CLevel_1_1), nullptr, L"a_final_clock_minigame_b1_1",
     {L"a_back_start", L"a_can_rotate_arrows_b1_1", L"a_can_win_arr_b1_1", L"a_isAngelPlase_B1",
      L"a_isHeartPlase_B1", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_1_1>>(); },
     [](CBaseBack& scene) {
       auto& clock = dynamic_cast<CLevel_1_1&>(scene);
       clock.RunAction(L"a_can_rotate_arrows_b1_1", 0, 0, -1);
       // Turning the hands and winning are opened by separate actions, and both are run before the
       // first drag, so the win is already allowed when the second hand arrives.
       clock.RunAction(L"a_can_win_arr_b1_1", 0, 0, -1);
       // 1.0471976 is pi / 3, or 60 degrees in radians: the two hands are sent equally far to
       // opposite sides of zero.
       Hall3Fixture::DragHand(clock, clock.Heart(), 0.0f, -1.0471976f, 100.0f);
       Hall3Fixture::DragHand(clock, clock.Angel(), 0.0f, 1.0471976f, 200.0f);
     },
     ClockState},
    {"CLevel_27_MG17", L"Back_27_MG17.xml", &typeid(CLevel_27_MG17), L"B27_MG17", L"a_Back_27_MG17_complete",
     {L"a_back_start", L"a_start_render_ex_b27mg17", L"a_stop_render_ex_b27mg", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_27_MG17>>(); },
     [](CBaseBack& scene) {
       scene.RunAction(L"a_start_render_ex_b27mg17", 0, 0, -1);
       Hall3Fixture::SolveBones(dynamic_cast<CLevel_27_MG17&>(scene));
     },
     BonesState},
    {"CLevel_27_MG14", L"Back_27_MG14.xml", &typeid(CLevel_27_MG14), nullptr, L"a_Back_27_MG14_complete",
     {L"a_back_start", L"a_starto_27_mg_14", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_27_MG14>>(); },
     [](CBaseBack& scene) {
       scene.RunAction(L"a_starto_27_mg_14", 0, 0, -1);
       Hall3Fixture::SolvePlates(dynamic_cast<CLevel_27_MG14&>(scene));
     },
     PlatesState},
    {"CLevel_29_MG18", L"Back_29_MG18.xml", &typeid(CLevel_29_MG18), L"B29_MG18", L"a_mg29_win",
     {L"a_back_start", L"a_start_mg29", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_29_MG18>>(); },
     [](CBaseBack& scene) {
       scene.RunAction(L"a_start_mg29", 0, 0, -1);
       ConcreteFixture::Frame(scene);  // its first playing frame takes no tap
       Hall3Fixture::SolveTaps(dynamic_cast<CLevel_29_MG18&>(scene));
     },
     TapsState},
    {"CRegion_40_1", L"Back_40_reg_1.xml", &typeid(CRegion_40_1), nullptr, L"B40_R1_final_effect",
     {L"a_back_start", L"B40_R1_start_MG", L"close_region", L"a_skip"},
     [] { return std::make_unique<CRecorded<CRegion_40_1>>(); },
     [](CBaseBack& scene) {
       scene.RunAction(L"B40_R1_start_MG", 0, 0, -1);
       // The code comes from the fixture's constant, so a changed sequence needs no edit here.
       Hall3Fixture::PressSymbols(dynamic_cast<CRegion_40_1&>(scene), Hall3Fixture::kSymbolCode);
     },
     SymbolsState},
});

}  // namespace
}  // namespace concretetest
