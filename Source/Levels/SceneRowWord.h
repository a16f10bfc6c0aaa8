#pragma once
// A word of a scene's object table that reads as its value and moves one clock, shared by
// every row of every scene, whenever it is written, made or destroyed. A frame that finds
// the clock where it was knows no row has changed since, so it need not read the rows
// again (the scene's per-frame update list and its recorded draws rest on this). Rows are
// written on the main thread only.
#include <cstdint>
#include <type_traits>

class CSceneRowClock {
 public:
  // The last tick: while it stays the same, no row has been written, added or removed.
  static uint64_t Now() { return sClock; }
  static void Tick() { ++sClock; }

 private:
  static inline uint64_t sClock = 1;
};

template <typename T>
class CSceneRowWord {
 public:
  CSceneRowWord() { CSceneRowClock::Tick(); }
  explicit CSceneRowWord(T value) : mValue(value) { CSceneRowClock::Tick(); }
  CSceneRowWord(const CSceneRowWord& other) : mValue(other.mValue) { CSceneRowClock::Tick(); }
  ~CSceneRowWord() { CSceneRowClock::Tick(); }
  CSceneRowWord& operator=(const CSceneRowWord& other) { return *this = other.mValue; }
  CSceneRowWord& operator=(T value) {
    mValue = value;
    CSceneRowClock::Tick();
    return *this;
  }
  operator T() const { return mValue; }
  T get() const { return mValue; }
  template <typename U = T, typename = std::enable_if_t<std::is_pointer_v<U>>>
  U operator->() const {
    return mValue;
  }
  CSceneRowWord& operator++() { return *this = mValue + 1; }
  CSceneRowWord& operator--() { return *this = mValue - 1; }
  T operator++(int) {
    const T was = mValue;
    *this = mValue + 1;
    return was;
  }
  T operator--(int) {
    const T was = mValue;
    *this = mValue - 1;
    return was;
  }
  CSceneRowWord& operator+=(T value) { return *this = mValue + value; }
  CSceneRowWord& operator-=(T value) { return *this = mValue - value; }

 private:
  T mValue{};
};
