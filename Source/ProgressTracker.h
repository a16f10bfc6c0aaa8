#pragma once
// The load-time profile: the time each loading step was reached during an earlier start
// (the file "progressInfo"), used to move the loading bar at the pace loading really takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CProgressTracker {
 public:
  // More values than this are never read or written.
  static constexpr size_t kMaxValues = 16384;

  // Reads the profile from the per-user file, else from the game folder's; starts the clock.
  void Start();
  // As Start, from the two paths given (UTF-8 file-system paths; either may be empty).
  void Start(const std::string& userPath, const std::string& gamePath);
  // The percentage this step stands for; -100 for a step less than 0.01 s after the last
  // accepted one.
  float Step();
  // Writes this start's step times to the per-user file (after at least one step).
  void Save();

  // The values of a profile file; false (values empty) for a profile that cannot be used:
  // empty, not a whole number of values up to the cap aside, a value not finite or below
  // the one before, a first value below 0, or a last value not above 0.
  static bool ParseProfile(const uint8_t* data, size_t size, std::vector<float>& values);

  bool HasProfile() const { return mHasProfile; }
  const std::vector<float>& Recorded() const { return mRecorded; }
  const std::vector<float>& Profile() const { return mProfile; }

 private:
  bool ReadProfile(const std::string& path);

  std::vector<float> mProfile;
  std::vector<float> mRecorded;
  bool mHasProfile = false;
  bool mRecording = false;
  bool mExtraLogged = false;
  size_t mIndex = 0;
  float mTotal = 5.0f;
  double mStart = 0.0;
  float mLastTime = -0.01f;
  std::string mSavePath;
};
