/*
 * Lets a test start a scene class of its choice from a named file and write progress values into
 * the global user.
 */
#pragma once
// The tenth hall's scripted scenes on their sample files (ConcreteFixture).
#include "concrete/ConcreteFixture.h"

#include "Levels/Level_10MG3.h"
#include "Levels/Level_33.h"
#include "Levels/Level_37.h"
#include "Levels/Level_51.h"
#include "Levels/Level_56.h"
#include "Regions/Region_10_1.h"

namespace hall10test {

using concretetest::CRecorded;
using concretetest::kDt;

class Hall10Fixture : public concretetest::ConcreteFixture {
 public:
  // The caller owns the returned scene, typed as CRecorded so that Runs stays callable.
  template <class T>
  std::unique_ptr<CRecorded<T>> Start(const wchar_t* file) {
    return StartScene(std::make_unique<CRecorded<T>>(), file);
  }
  // Writes only under "find"; a value under another key needs its own SetValue call.
  static void Flag(const wchar_t* name, int value) { gCurrentUser.mGameProgress.SetValue(L"find", name, value); }
};

}  // namespace hall10test
