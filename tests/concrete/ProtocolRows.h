#pragma once
// The rows of the finish-once and skip protocol test (protocol_test.cpp), one a scene class
// with rules in code. Each group of classes keeps its rows in a file of its own and adds
// them with a ProtocolRows object at namespace scope:
//   const ProtocolRows kRows({{"CLevel_..", L"Back_...xml", &typeid(CLevel_..), ...}});
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Levels/BaseBack.h"

namespace concretetest {

struct SRow {
  const char* name;
  const wchar_t* file;
  const std::type_info* type;  // the class the factory makes
  const wchar_t* id;        // the finished-list id, null when the class records none
  const wchar_t* complete;  // the completion action
  // The actions the class handles; the second is the one that starts the game.
  std::vector<const wchar_t*> actions;
  // The class wrapped in CRecorded (ConcreteFixture.h), so the test counts its actions.
  std::function<std::unique_ptr<CBaseBack>()> make;
  // Brings the started scene to its win (its start actions first).
  std::function<void(CBaseBack&)> win;
  // A snapshot of the game's state, to show a query changed nothing.
  std::function<std::string(CBaseBack&)> state;
  // The skip's own action, where the class reacts to one instead of "a_skip".
  const wchar_t* skip = L"a_skip";
  // 1 where the skip itself runs the completion action (of a game not yet won).
  int skipCompletes = 0;
};

std::vector<SRow>& AllProtocolRows();

struct ProtocolRows {
  explicit ProtocolRows(std::vector<SRow> rows) {
    for (SRow& row : rows) AllProtocolRows().push_back(std::move(row));
  }
};

}  // namespace concretetest
