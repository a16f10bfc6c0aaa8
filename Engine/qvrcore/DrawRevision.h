#pragma once
// A number that changes with everything that can change how an object draws. Numbers come
// from one clock, so no two states of any objects share one: a recorded (object, number)
// pair still matching means that same object, unchanged, even when an object is freed and
// another made at its address. A copy takes a number of its own for the same reason.
// Scene objects are changed on the main thread only.
//
// An object drawn only by the object that owns it (an effect's models), where that owner
// draws afresh in every frame, is marked so: its changes still take new numbers, but do
// not move Now(), so that a scene whose effects move every frame still finds its recorded
// runs of plain models unchanged without reading each of their objects.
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
  void Bump() { mValue = mDrawnByOwner ? ++sClock : Next(); }
  // From now on the object is drawn only by its owner, which draws in every frame (a copy
  // is not).
  void SetDrawnByOwner() { mDrawnByOwner = true; }
  bool DrawnByOwner() const { return mDrawnByOwner; }
  // The last number given to an object not drawn by an owner: while it stays the same,
  // no such object has changed (nor been made).
  static uint64_t Now() { return sNow; }

 private:
  static uint64_t Next() { return sNow = ++sClock; }
  static inline uint64_t sClock = 0, sNow = 0;
  uint64_t mValue;
  bool mDrawnByOwner = false;
};

}  // namespace qvrcore
