#pragma once
// Frame timer: GetElapsedTime answers the seconds since the last call or Zero.
// The clock is the platform's monotonic clock, which tests may replace.
namespace qvrcore {

class CTimer {
 public:
  CTimer();
  void Zero();
  float GetElapsedTime();

 private:
  double mLast = 0.0;
};

}  // namespace qvrcore
