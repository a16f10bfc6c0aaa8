#pragma once
// Checks that a sequence of ids is entered in a stored order: a wrong id forgets what was
// entered, and once the whole order is entered the checker is complete and refuses every
// further id until Reset.
#include <cstdint>
#include <vector>

class CMemory {
 public:
  CMemory();
  virtual ~CMemory();
  // Forgets the input; the expected order stays.
  virtual void Reset();
  // 1 when the id was the next one expected, else 0.
  virtual int AddStep(int32_t id);

  int IsComplete() const { return mComplete; }
  // The owner fills the order directly.
  std::vector<int32_t> mExpected;
  const std::vector<int32_t>& Entered() const { return mEntered; }

 private:
  std::vector<int32_t> mEntered;
  int mComplete = 0;
};
