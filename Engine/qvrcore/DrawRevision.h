#pragma once
// A number that changes with everything that can change how an object draws. Numbers come
// from one clock, so no two states of any objects share one: a recorded (object, number)
// pair still matching means that same object, unchanged, even when an object is freed and
// another made at its address. A copy takes a number of its own for the same reason.
// Scene objects are changed on the main thread only.
#include <cstdint>

namespace qvrcore {

class CDrawRevision {
 public:
  CDrawRevision() : mValue(Next()) {}
  CDrawRevision(const CDrawRevision&) : mValue(Next()) {}
  CDrawRevision& operator=(const CDrawRevision&) {
    mValue = Next();
    return *this;
  }
  uint64_t Value() const { return mValue; }
  void Bump() { mValue = Next(); }
  // The last number given: while it stays the same, no object has changed (nor been made).
  static uint64_t Now() { return sClock; }

 private:
  static uint64_t Next() { return ++sClock; }
  static inline uint64_t sClock = 0;
  uint64_t mValue;
};

}  // namespace qvrcore
