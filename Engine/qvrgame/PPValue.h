#pragma once
// A small key-time interpolator: a list of tracks, each giving a segment duration and an
// end value, played one after another (with repeats) by any number of play states.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvrgame {

// The 15-bit generator (0..32767) the random keys draw from: the engine's one generator
// (Engine/qvrcore/Random.h) unless a test hands in another. Null restores it.
using RandomSource = int (*)();
void SetPPRandomSource(RandomSource source);
int PPRandom();

// One half of a track: its keys (one per play state for random or moving halves, else
// only the first is read) and the phases they are generated from.
template <typename T>
struct SPPKeyHalf {
  std::vector<T> mKeys;
  std::vector<float> mPhases;
  T mLow = 0;
  T mHigh = 0;
  float mSpeed = 0.0f;
  int32_t mRandom = 0;
  int32_t mReset = 1;

  SPPKeyHalf() {
    mKeys.reserve(10);
    mPhases.reserve(10);
  }

  bool IsConstant() const { return mSpeed == 0.0f && mRandom == 0; }

  // Generates the key of play state `index`; a constant half uses its first slot. A slot
  // that was never built keeps its values.
  void GenerateKey(int index) {
    const size_t slot = IsConstant() ? 0 : static_cast<size_t>(index);
    if (index < 0 || slot >= mPhases.size() || slot >= mKeys.size()) return;
    float& phase = mPhases[slot];
    if (mReset) phase = 0.0f;
    if (mSpeed == 0.0f) {
      mKeys[slot] = mRandom ? static_cast<T>(mLow + (mHigh - mLow) *
                                                        (static_cast<float>(PPRandom()) / 32767.0f))
                            : mLow;
    } else if (mRandom) {
      mKeys[slot] = static_cast<T>(mLow * (1.0f - phase) + phase * mHigh);
      phase += mSpeed;
      if (phase > 1.0f) phase = 0.0f;
    } else {
      mKeys[slot] = static_cast<T>(mLow + phase);
      phase += mSpeed;
    }
  }

  // The key play state `index` reads: the low value for a constant half or a slot that
  // was never built.
  T KeyValue(int index) const {
    if (IsConstant() || index < 0 || static_cast<size_t>(index) >= mKeys.size()) return mLow;
    return mKeys[static_cast<size_t>(index)];
  }

  // Adds the first key of a new play state where the half keeps one per state.
  void BuildKey() {
    if (mKeys.empty() || mRandom || mSpeed != 0.0f) {
      mKeys.push_back(mLow);
      mPhases.push_back(0.0f);
    }
  }
};

template <typename T>
class CPPValue {
 public:
  CPPValue() = default;

  SPPKeyHalf<T> mDuration;
  SPPKeyHalf<T> mValue;
  int32_t mEnabled = 0;
};

template <typename TValue>
struct SPPPlayState {
  float mTime = 0.0f;
  float mSegmentStart = 0.0f;
  float mSegmentEnd = 0.0f;
  float mStep = 0.0f;        // time still to advance
  float mTargetTime = 0.0f;  // mTime + mStep when the advance began
  TValue mStartValue = 0;
  TValue mEndValue = 0;
  int32_t mTrack = 0;
  int32_t mRepeatsLeft = 0;  // -1 forever
};

// Results of Advance.
constexpr int kPPAdvanceBadIndex = -1;  // no tracks, bad index, or no repeats left
constexpr int kPPAdvanceBadTrack = -2;  // the state has played past its last track
constexpr int kPPAdvanceSameSegment = 0;
constexpr int kPPAdvanceNewSegment = 1;

template <typename TTrack, typename TValue>
class CPPMoveSystemTimeOld {
 public:
  using PlayState = SPPPlayState<TValue>;

  CPPMoveSystemTimeOld() { mStates.reserve(10); }
  virtual ~CPPMoveSystemTimeOld() = default;

  // The interpolated value of play state i; 0 for a bad index.
  virtual TValue GetValue(int i) {
    if (mTracks.empty() || i < 0 || static_cast<size_t>(i) >= mStates.size()) return 0;
    const PlayState& s = mStates[static_cast<size_t>(i)];
    if (s.mTrack < 0 || static_cast<size_t>(s.mTrack) >= mTracks.size()) return s.mEndValue;
    if (!mTracks[static_cast<size_t>(s.mTrack)].mEnabled) return s.mStartValue;
    float t = 1.0f;
    const float length = s.mSegmentEnd - s.mSegmentStart;
    if (length > 0.0f) {
      t = (s.mTime - s.mSegmentStart) / length;
      if (t < 0.0f) t = 0.0f;
      if (t > 1.0f) t = 1.0f;
    }
    return static_cast<TValue>(s.mStartValue * (1.0f - t) + t * s.mEndValue);
  }

  // Adds a play state (all zero, repeats from mRepeatCount) and its first keys.
  void BuildKeys() {
    PlayState state;
    state.mRepeatsLeft = mRepeatCount;
    mStates.push_back(state);
    for (TTrack& track : mTracks) {
      track.mValue.BuildKey();
      track.mDuration.BuildKey();
    }
  }

  // Moves play state i on by its pending step, crossing into the following tracks' segments
  // as their ends are reached. The step that remains after a boundary is what was left of it
  // there, so the state's time always moves by the whole step.
  int Advance(int i) {
    if (mTracks.empty() || i < 0 || static_cast<size_t>(i) >= mStates.size()) {
      return kPPAdvanceBadIndex;
    }
    PlayState& s = mStates[static_cast<size_t>(i)];
    const int trackCount = static_cast<int>(mTracks.size());
    if (s.mTrack < 0 || s.mTrack >= trackCount) return kPPAdvanceBadTrack;
    if (!(s.mStep > 0.0f)) return kPPAdvanceSameSegment;
    s.mTargetTime = s.mTime + s.mStep;
    bool newSegment = false;
    int wraps = 0;
    while (s.mStep > 0.0f) {
      if (s.mTime + s.mStep < s.mSegmentEnd) {
        s.mTime += s.mStep;
        s.mStep = 0.0f;
        break;
      }
      ++s.mTrack;
      s.mStep -= s.mSegmentEnd - s.mTime;
      s.mTime = s.mSegmentEnd;
      if (s.mTrack >= trackCount) {
        if (s.mRepeatsLeft == 0) return kPPAdvanceBadIndex;
        if (s.mRepeatsLeft > 0) --s.mRepeatsLeft;
        s.mTrack = 0;
        // Zero-length tracks must not spin forever.
        if (++wraps > 10) s.mStep = 0.0f;
      }
      TTrack& track = mTracks[static_cast<size_t>(s.mTrack)];
      track.mDuration.GenerateKey(i);
      track.mValue.GenerateKey(i);
      s.mSegmentStart = s.mSegmentEnd;
      s.mSegmentEnd += static_cast<float>(track.mDuration.KeyValue(i));
      s.mStartValue = s.mEndValue;
      s.mEndValue = track.mValue.KeyValue(i);
      newSegment = true;
    }
    return newSegment ? kPPAdvanceNewSegment : kPPAdvanceSameSegment;
  }

  std::vector<TTrack> mTracks;
  std::vector<PlayState> mStates;
  int32_t mRepeatCount = 0;  // repeats of a new play state; -1 forever
};

}  // namespace qvrgame
