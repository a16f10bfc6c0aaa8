// The finish-once and skip protocol every scene class with rules in code keeps, one row a
// class: a query changes nothing and answers 1; a skip records the game's id once however
// often it comes; a win records it once and runs the completion action once, also after a
// skip. A new class adds its row.
#include "ConcreteFixture.h"
#include "ProtocolRows.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "qvrgame/StaticObject3D.h"

namespace concretetest {

// The list is a local static, made at the first call, so it exists for whichever file's
// initialisers reach it first, in any order of initialisation. It stands outside the unnamed
// namespace so that other files can call it.
std::vector<SRow>& AllProtocolRows() {
  static std::vector<SRow> rows;
  return rows;
}

namespace {

class ProtocolTest : public ConcreteFixture {};

std::string ChipsState(CBaseBack& level) {
  auto& chips = dynamic_cast<CLevel_1_MG&>(level);
  std::string s = std::to_string(chips.IsActive()) + "/" + std::to_string(chips.GetHomeCount());
  for (int k = 0; k < CLevel_1_MG::kChips; ++k) {
    const auto p = chips.Chip(k).mModel->GetPosition3D();
    s += " " + std::to_string(chips.PlaceOfChip(k)) + ":" + std::to_string(p.x) + "," + std::to_string(p.z);
  }
  return s;
}

const ProtocolRows kChipsRows({
    {"CLevel_1_MG", L"Back_1_MG.xml", &typeid(CLevel_1_MG), L"B1_MG", L"a_Back_1_MG_complete",
     {L"a_back_start", L"a_start_mg_b1", L"a_skip"},
     [] { return std::make_unique<CRecorded<CLevel_1_MG>>(); },
     [](CBaseBack& level) {
       level.RunAction(L"a_start_mg_b1", 0, 0, -1);
       ConcreteFixture::Solve(dynamic_cast<CLevel_1_MG&>(level));
     },
     ChipsState},
});

const std::vector<SRow>& Rows() { return AllProtocolRows(); }

// The scene is asked through IRunRecord because each row wraps a different class in CRecorded. A
// scene without that interface fails the test but does not stop it; the -1 then matches no
// expected count.
int Runs(CBaseBack& level, const std::wstring& name) {
  if (auto* recorded = dynamic_cast<IRunRecord*>(&level)) return recorded->Runs(name);
  ADD_FAILURE() << "the row's scene is not a CRecorded one";
  return -1;
}

// Counts instead of searching, so an id recorded twice is caught. The callers check row.id first,
// as some rows have a null one.
int IdCount(const wchar_t* id) {
  return static_cast<int>(std::count(gCurrentUser.mFinishedMiniGames.begin(), gCurrentUser.mFinishedMiniGames.end(), id));
}

TEST_F(ProtocolTest, EveryClassIsMadeByItsRow) {
  for (const SRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<CBaseBack> made;
    // Levels are looked up first, regions second. A file found in neither table leaves the pointer
    // null, and the ASSERT below ends the test before it is dereferenced.
    if (const SLevelClass* level = FindLevelClass(row.file)) {
      EXPECT_STREQ(level->mClass, row.name);
      made.reset(CreateLevelByXml(row.file));
    } else if (const SRegionClass* region = FindRegionClass(row.file)) {
      EXPECT_STREQ(region->mClass, row.name);
      made.reset(CreateRegionByXml(row.file));
    }
    ASSERT_NE(made, nullptr) << "no factory row";
    // Applied to a reference to a polymorphic object, typeid gives its real class: here the plain
    // one from the factory, not the CRecorded type that row.make gives the other tests.
    const CBaseBack& madeRef = *made;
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
      // Another game's id is planted first, so a skip that cleared or replaced the list would be
      // seen.
      gCurrentUser.mFinishedMiniGames = {L"B0_MG"};
      auto level = StartScene(row.make(), row.file);
      // Where a row's second action is a_skip, as for CLevel_47_MG, this is one skip more, and the
      // id must still stand once after three.
      if (started) level->RunAction(row.actions[1], 0, 0, -1);
      EXPECT_EQ(level->RunAction(row.skip, 0, 0, -1), 1);
      EXPECT_EQ(level->RunAction(row.skip, 0, 0, -1), 1);
      // Leaves time for a delayed report, so an id recorded again some frames later is still
      // counted.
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
    level->RunAction(row.skip, 0, 0, -1);
    if (row.id) { EXPECT_EQ(IdCount(row.id), 1) << "a skip after the win"; }

    // Played again from its start after a skip: won, the id still stands once.
    level->RunAction(L"a_back_start", 0, 0, -1);
    level->RunAction(row.skip, 0, 0, -1);
    level->RunAction(L"a_back_start", 0, 0, -1);
    row.win(*level);
    // No frames are stepped before this count, so row.win must return with the win already
    // reported. The two wins make 2; a row whose skipCompletes is 1 expects 3.
    EXPECT_EQ(Runs(*level, row.complete), 2 + row.skipCompletes);
    if (row.id) { EXPECT_EQ(IdCount(row.id), 1); }
  }
}

}  // namespace
}  // namespace concretetest
