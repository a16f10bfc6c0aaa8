#pragma once
// Little-endian field-by-field reading and writing of the profile file's records.
// Every field has an explicit width; texts live in fixed UTF-16LE fields. The reader
// never reads past its end and tells how many bytes remain, so counts can be checked
// before anything is reserved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Appends to a byte buffer. An optional limit makes writes past it fail, as a full
// disk would; once one write failed every later one fails too.
class CByteWriter {
 public:
  explicit CByteWriter(std::vector<uint8_t>& out, size_t limit = SIZE_MAX)
      : mOut(out), mLimit(limit) {}

  bool WriteI32(int32_t value) { return WriteU32(static_cast<uint32_t>(value)); }
  bool WriteU32(uint32_t value);
  bool WriteF32(float value);
  // A text in a field of `units` UTF-16 code units: its units from the start, cut to
  // the field without splitting a surrogate pair, then 0 units to the end of the field.
  bool WriteText(std::wstring_view text, size_t units);
  // Raw code units, each as two little-endian bytes.
  bool WriteUnits(const char16_t* units, size_t count);

  bool Failed() const { return mFailed; }
  size_t Size() const { return mOut.size(); }

 private:
  bool Room(size_t bytes);

  std::vector<uint8_t>& mOut;
  size_t mLimit;
  bool mFailed = false;
};

class CByteReader {
 public:
  CByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

  bool ReadI32(int32_t& value);
  bool ReadU32(uint32_t& value);
  bool ReadF32(float& value);
  // A fixed text field of `units` code units: the units before the first 0 unit, or all
  // of them when there is none.
  bool ReadText(std::wstring& text, size_t units);
  bool ReadUnits(char16_t* units, size_t count);

  uint64_t Remaining() const { return mSize - mPos; }
  // True when count items of at least itemSize bytes each can fit in what remains
  // (computed in 64 bits; a count of 0 or less always fits).
  bool CanHold(int32_t count, uint32_t itemSize) const {
    return count <= 0 ||
           static_cast<uint64_t>(count) * static_cast<uint64_t>(itemSize) <= Remaining();
  }
  size_t Position() const { return mPos; }

 private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
};

// The UTF-16 units of a fixed field of `units` units for text (see WriteText), without
// the zero fill; also used by records that keep a field's units as they are.
std::u16string FixedFieldUnits(std::wstring_view text, size_t units);
// The text of a fixed field's units: up to the first 0 unit, or all of them.
std::wstring TextFromUnits(const char16_t* units, size_t count);
