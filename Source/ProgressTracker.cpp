/*
 * Turns the time at which each loading step is reached into a percentage for the loading bar,
 * using the times of an earlier run. Start loads a profile and resets the clock, Step records the
 * elapsed seconds and looks up the profile value of the same index, and Save stores the recorded
 * times as the next profile. Steps are matched purely by order, so adding or removing Step calls
 * skews the bar until a new profile is saved.
 */
#include "ProgressTracker.h"

#include <cmath>
#include <cstring>

#include "qvrlog/Log.h"
#include "GameApp.h"
#include "Text/WideText.h"
#include "Windows/AtomicFile.h"
#include "Windows/Clock.h"

namespace {

constexpr const char* kProfileName = "progressInfo";

// Built by shifts so the file reads the same on any byte order: 00 00 80 3F gives the bits
// 0x3F800000, which is 1.0.
float ReadLittleEndianFloat(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                        (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void WriteLittleEndianFloat(float value, uint8_t* p) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace

bool CProgressTracker::ParseProfile(const uint8_t* data, size_t size, std::vector<float>& values) {
  values.clear();
  const size_t count = size / 4;  // a final piece shorter than a value is ignored
  if (count == 0 || count > kMaxValues) return false;
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const float value = ReadLittleEndianFloat(data + 4 * i);
    // Equal neighbours pass, so 0, 0.4, 0.4, 2 is accepted and 0.5, 0.4 is not. Testing the index
    // first keeps back() away from an empty vector.
    if (!std::isfinite(value) || (i == 0 && value < 0.0f) || (i > 0 && value < values.back())) {
      values.clear();
      return false;
    }
    values.push_back(value);
  }
  // The last value becomes the divisor in Step, so it must be above zero.
  if (!(values.back() > 0.0f)) {
    values.clear();
    return false;
  }
  return true;
}

bool CProgressTracker::ReadProfile(const std::string& path) {
  if (path.empty() || !platform::FileExists(path)) return false;
  std::vector<uint8_t> bytes;
  // 65539 bytes: 16384 values of four bytes plus a ragged tail of up to three, which ParseProfile
  // ignores.
  if (!platform::ReadWholeFile(path, bytes, kMaxValues * 4 + 3)) {
    LOG_WARNING(L"Load progress profile %S: not read (missing, unreadable or too large).", path.c_str());
    return false;
  }
  if (bytes.empty()) return false;
  if (!ParseProfile(bytes.data(), bytes.size(), mProfile)) {
    LOG_WARNING(L"Load progress profile %S: not a usable profile; the bar is estimated.", path.c_str());
    return false;
  }
  return true;
}

void CProgressTracker::Start() {
  const std::string user = gUserFolder.empty() ? std::string() : text::WideToUtf8(gUserFolder) + "/" + kProfileName;
  const std::string game = text::WideToUtf8(gGameFolder.empty() ? std::wstring(L".") : gGameFolder) + "/Data/" +
                           kProfileName;
  Start(user, game);
}

void CProgressTracker::Start(const std::string& userPath, const std::string& gamePath) {
  mSavePath = userPath;
  mProfile.clear();
  mRecorded.clear();
  // The game folder's profile is tried only when the user's own is absent or unusable.
  mHasProfile = ReadProfile(userPath) || ReadProfile(gamePath);
  if (!mHasProfile) mProfile.clear();
  mRecording = false;
  mExtraLogged = false;
  mStart = platform::NowSeconds();
  // Lets a first step at time 0 pass the 0.01 s spacing test in Step.
  mLastTime = -0.01f;
  mTotal = mHasProfile ? mProfile.back() : 5.0f;
  mIndex = 0;
}

float CProgressTracker::Step() {
  mRecording = true;
  const float t = static_cast<float>(platform::NowSeconds() - mStart);
  // Recorded even when the step is then answered with -100, so that recorded times and step
  // indices stay aligned.
  if (mRecorded.size() < kMaxValues) mRecorded.push_back(t);
  float fraction = 0.0f;
  if (mHasProfile) {
    if (mIndex < mProfile.size()) {
      // With a profile of 1, 2, 4 the three steps give 25, 50 and 100 percent.
      fraction = mProfile[mIndex] / mTotal;
    } else {
      // The index is equal to the size just once, so this is logged for the first extra step only.
      if (mIndex == mProfile.size()) LOG_INFO(L"more load progress points detected!");
      fraction = 0.99f;
    }
  } else {
    // An estimate that slows down and stays below 100: 50 percent after 5 s, 75 after 15 s.
    fraction = 1.0f - 1.0f / (t / 5.0f + 1.0f);
  }
  if (t - mLastTime >= 0.01f)
    mLastTime = t;
  else
    fraction = -1.0f;
  ++mIndex;
  return fraction * 100.0f;
}

void CProgressTracker::Save() {
  // Without a step there are no times, and writing would replace a good profile with an empty
  // file.
  if (!mRecording) return;
  if (mSavePath.empty()) {
    LOG_WARNING(L"can't open file %s for save load progress", L"progressInfo");
    return;
  }
  std::vector<uint8_t> bytes(mRecorded.size() * 4);
  for (size_t i = 0; i < mRecorded.size(); ++i) WriteLittleEndianFloat(mRecorded[i], bytes.data() + 4 * i);
  std::string error;
  if (!platform::WriteFileAtomically(mSavePath, bytes.data(), bytes.size(), &error)) {
    const std::wstring path = text::Utf8ToWide(mSavePath);
    LOG_WARNING(L"can't open file %s for save load progress", path.c_str());
    LOG_WARNING(L"Load progress profile: %S", error.c_str());
  }
}
