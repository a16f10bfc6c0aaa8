#pragma once
// Names to the place of the first thing of that name: a model file's models, a scene table's
// model and pick-mesh names. The names live in one block of characters and the look-up is an
// open hash table over them, so that building the index for hundreds of names allocates a few
// times instead of once or twice per name, a look-up touches a few neighbouring bytes, and a
// rebuild after Clear reuses the memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qvrcore {

class CNameIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  void Clear() {
    mChars.clear();
    mKeys.clear();
    std::fill(mSlots.begin(), mSlots.end(), kEmpty);
  }

  // Room for about this many names before the table grows.
  void Reserve(size_t names) {
    mKeys.reserve(names);
    mChars.reserve(names * kTypicalNameLength);
    if (names * 2 > mSlots.size()) Rehash(names * 2);
  }

  // Adds the name for index unless it is there already (the first entry of a name wins).
  void Insert(std::wstring_view name, size_t index) {
    if ((mKeys.size() + 1) * 2 > mSlots.size()) Rehash(mSlots.empty() ? 16 : mSlots.size() * 2);
    const size_t hash = Hash(name);
    size_t slot = hash & (mSlots.size() - 1);
    for (; mSlots[slot] != kEmpty; slot = (slot + 1) & (mSlots.size() - 1)) {
      const SKey& k = mKeys[static_cast<size_t>(mSlots[slot])];
      if (k.hash == hash && KeyView(k) == name) return;
    }
    mSlots[slot] = static_cast<int32_t>(mKeys.size());
    mKeys.push_back(SKey{hash, mChars.size(), name.size(), index});
    mChars.append(name);
  }

  // The place of the name; npos when none has it.
  size_t Find(std::wstring_view name) const {
    if (mKeys.empty()) return npos;
    const size_t hash = Hash(name);
    for (size_t slot = hash & (mSlots.size() - 1); mSlots[slot] != kEmpty; slot = (slot + 1) & (mSlots.size() - 1)) {
      const SKey& k = mKeys[static_cast<size_t>(mSlots[slot])];
      if (k.hash == hash && KeyView(k) == name) return k.index;
    }
    return npos;
  }

  size_t count(std::wstring_view name) const { return Find(name) == npos ? 0 : 1; }
  size_t size() const { return mKeys.size(); }

 private:
  static constexpr int32_t kEmpty = -1;
  struct SKey {
    size_t hash;
    size_t offset, length;  // in mChars
    size_t index;
  };

  static constexpr size_t kTypicalNameLength = 8;

  // FNV-1a over the code units, folded so that the low bits (the slot) see the high ones:
  // names are short, and this costs a few instructions a character.
  static size_t Hash(std::wstring_view name) {
    uint64_t h = 14695981039346656037ull;
    for (const wchar_t c : name) h = (h ^ static_cast<uint32_t>(c)) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  std::wstring_view KeyView(const SKey& k) const { return std::wstring_view(mChars).substr(k.offset, k.length); }

  // At least `slots` slots, a power of two; the keys are placed again.
  void Rehash(size_t slots) {
    size_t size = 16;
    while (size < slots) size *= 2;
    mSlots.assign(size, kEmpty);
    for (size_t i = 0; i < mKeys.size(); ++i) {
      size_t slot = mKeys[i].hash & (size - 1);
      while (mSlots[slot] != kEmpty) slot = (slot + 1) & (size - 1);
      mSlots[slot] = static_cast<int32_t>(i);
    }
  }

  std::wstring mChars;
  std::vector<SKey> mKeys;       // in insertion order
  std::vector<int32_t> mSlots;   // kEmpty or a place in mKeys
};

}  // namespace qvrcore
