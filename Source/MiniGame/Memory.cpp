/*
 * Compares each id with the expected one at the index given by the number of ids entered.
 */
#include "MiniGame/Memory.h"

CMemory::CMemory() { Reset(); }

CMemory::~CMemory() = default;

void CMemory::Reset() {
  mComplete = 0;
  mEntered.clear();
}

int CMemory::AddStep(int32_t id) {
  if (mComplete || mEntered.size() >= mExpected.size()) return 0;
  // The wrong id is dropped too, even if it equals the first one expected.
  if (id != mExpected[mEntered.size()]) {
    mEntered.clear();
    return 0;
  }
  mEntered.push_back(id);
  if (mEntered.size() == mExpected.size()) mComplete = 1;
  return 1;
}
