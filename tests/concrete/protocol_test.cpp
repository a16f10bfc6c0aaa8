// The finish-once and skip protocol every scene class with rules in code keeps, one row a
// class: a query changes nothing and answers 1; a skip records the game's id once however
// often it comes; a win records it once and runs the completion action once, also after a
// skip. A new class adds its row.
#include "ConcreteFixture.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "qvrgame/StaticObject3D.h"

namespace concretetest {
namespace {

class ProtocolTest : public ConcreteFixture {};

struct SRow {
  const char* name;
  const wchar_t* file;
  const std::type_info* type;  // the class the factory makes
  const wchar_t* id;        // the finished-list id, null when the class records none
  const wchar_t* complete;  // the completion action
  std::vector<const wchar_t*> actions;  // the actions the class handles
  std::function<std::unique_ptr<CBaseLevel>()> make;
  // Brings the started scene to its win (its start actions first).
  std::function<void(CBaseLevel&)> win;
  // A snapshot of the game's state, to show a query changed nothing.
  std::function<std::string(CBaseLevel&)> state;
};

std::string ChipsState(CBaseLevel& level) {
  auto& chips = dynamic_cast<CLevel_1_MG&>(level);
  std::string s = std::to_string(chips.IsActive()) + "/" + std::to_string(chips.GetHomeCount());
  for (int k = 0; k < CLevel_1_MG::kChips; ++k) {
    const auto p = chips.Chip(k).mModel->GetPosition3D();
    s += " " + std::to_string(chips.PlaceOfChip(k)) + ":" + std::to_string(p.x) + "," + std::to_string(p.z);
  }
  return s;
}

const std::vector<SRow>& Rows() {
  static const std::vector<SRow> rows = {
      {"CLevel_1_MG", L"Back_1_MG.xml", &typeid(CLevel_1_MG), L"B1_MG", L"a_Back_1_MG_complete",
       {L"a_back_start", L"a_start_mg_b1", L"a_skip"},
       [] { return std::make_unique<CRecorded<CLevel_1_MG>>(); },
       [](CBaseLevel& level) {
         level.RunAction(L"a_start_mg_b1", 0, 0, -1);
         ConcreteFixture::Solve(dynamic_cast<CLevel_1_MG&>(level));
       },
       ChipsState},
  };
  return rows;
}

int Runs(CBaseLevel& level, const std::wstring& name) {
  if (auto* chips = dynamic_cast<CRecorded<CLevel_1_MG>*>(&level)) return chips->Runs(name);
  ADD_FAILURE() << "no recorder for this class";
  return -1;
}

int IdCount(const wchar_t* id) {
  return static_cast<int>(std::count(gCurrentUser.mFinishedMiniGames.begin(), gCurrentUser.mFinishedMiniGames.end(), id));
}

TEST_F(ProtocolTest, EveryClassIsMadeByItsRow) {
  for (const SRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    const SLevelClass* found = FindLevelClass(row.file);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->mClass, row.name);
    std::unique_ptr<CBaseLevel> made(CreateLevelByXml(row.file));
    const CBaseLevel& madeRef = *made;
    EXPECT_TRUE(typeid(madeRef) == *row.type) << "the factory makes the row's class";
  }
}

TEST_F(ProtocolTest, AQueryChangesNothing) {
  for (const SRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    gCurrentUser.mFinishedMiniGames.clear();
    auto level = StartScene(row.make(), row.file);
    const std::string before = row.state(*level);
    for (const wchar_t* action : row.actions) {
      EXPECT_EQ(level->OnAction(action, 1), 1);
      EXPECT_EQ(level->RunAction(action, 1, 0, -1), 1);
    }
    EXPECT_EQ(row.state(*level), before);
    EXPECT_TRUE(gCurrentUser.mFinishedMiniGames.empty());
    EXPECT_EQ(Runs(*level, row.complete), 0);
  }
}

TEST_F(ProtocolTest, ASkipRecordsTheGameOnceStartedOrNot) {
  for (const SRow& row : Rows()) {
    for (bool started : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (started ? " started" : " not started"));
      gCurrentUser.mFinishedMiniGames = {L"B0_MG"};
      auto level = StartScene(row.make(), row.file);
      if (started) level->RunAction(row.actions[1], 0, 0, -1);
      EXPECT_EQ(level->RunAction(L"a_skip", 0, 0, -1), 1);
      EXPECT_EQ(level->RunAction(L"a_skip", 0, 0, -1), 1);
      Frames(*level, 30);
      if (row.id) { EXPECT_EQ(IdCount(row.id), 1); }
      EXPECT_EQ(IdCount(L"B0_MG"), 1) << "the other games stay";
    }
  }
}

TEST_F(ProtocolTest, AWinIsReportedOnce) {
  for (const SRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    gCurrentUser.mFinishedMiniGames.clear();
    auto level = StartScene(row.make(), row.file);
    row.win(*level);
    Frames(*level, 30);
    EXPECT_EQ(Runs(*level, row.complete), 1);
    if (row.id) { EXPECT_EQ(IdCount(row.id), 1); }
    level->RunAction(L"a_skip", 0, 0, -1);
    if (row.id) { EXPECT_EQ(IdCount(row.id), 1) << "a skip after the win"; }

    // Played again from its start after a skip: won, the id still stands once.
    level->RunAction(L"a_back_start", 0, 0, -1);
    level->RunAction(L"a_skip", 0, 0, -1);
    level->RunAction(L"a_back_start", 0, 0, -1);
    row.win(*level);
    EXPECT_EQ(Runs(*level, row.complete), 2);
    if (row.id) { EXPECT_EQ(IdCount(row.id), 1); }
  }
}

}  // namespace
}  // namespace concretetest
