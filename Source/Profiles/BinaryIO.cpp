/*
 * Writes and reads numbers and text as little-endian bytes, built by shifts so that the host's
 * byte order does not matter. Text sits in fixed-size UTF-16 fields filled up with zeros. The
 * writer stays failed once Room refuses a request, and a read that runs short moves the reader to
 * the end, so that later fields are not read from a wrong position.
 */
#include "Profiles/BinaryIO.h"

#include <cstring>

#include "Text/WideText.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

// With 50 units, 49 plain characters and one surrogate pair make 51; a cut at 50 would split the
// pair, so 49 stay.
std::u16string FixedFieldUnits(std::wstring_view text, size_t units) {
  std::u16string u16 = text::WideToUtf16(text);
  if (u16.size() > units) {
    size_t n = units;
    // Never keep the first half of a pair whose second half falls outside the field.
    if (n > 0 && IsHighSurrogate(u16[n - 1])) --n;
    u16.resize(n);
  }
  return u16;
}

// A field filled to its last unit has no closing zero, so count ends the text as well.
std::wstring TextFromUnits(const char16_t* units, size_t count) {
  size_t n = 0;
  while (n < count && units[n] != 0) ++n;
  return text::Utf16ToWide(std::u16string_view(units, n));
}

bool CByteWriter::Room(size_t bytes) {
  // The size test comes before the subtraction, which would otherwise wrap around. With 2 bytes
  // left, a request for 4 fails, and so does a later one for 1.
  if (mFailed || mOut.size() > mLimit || bytes > mLimit - mOut.size()) {
    mFailed = true;
    return false;
  }
  return true;
}

bool CByteWriter::WriteU32(uint32_t value) {
  if (!Room(4)) return false;
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  mOut.insert(mOut.end(), b, b + 4);
  return true;
}

bool CByteWriter::WriteF32(float value) {
  uint32_t bits;
  // Copies the bit pattern; reading through a cast pointer would break the aliasing rules.
  std::memcpy(&bits, &value, 4);
  return WriteU32(bits);
}

bool CByteWriter::WriteUnits(const char16_t* units, size_t count) {
  if (count > SIZE_MAX / 2 || !Room(count * 2)) return false;
  size_t at = mOut.size();
  mOut.resize(at + count * 2);
  uint8_t* p = mOut.data() + at;
  for (size_t i = 0; i < count; ++i) {
    p[2 * i] = static_cast<uint8_t>(units[i]);
    p[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
  }
  return true;
}

bool CByteWriter::WriteText(std::wstring_view text, size_t units) {
  if (units > SIZE_MAX / 2 || !Room(units * 2)) return false;
  size_t at = mOut.size();
  mOut.resize(at + units * 2, 0);
  uint8_t* p = mOut.data() + at;
  // Plain BMP text (the usual case) is stored unit for unit without a conversion.
  const size_t n = text.size() < units ? text.size() : units;
  bool plain = true;
  for (size_t i = 0; i < n && plain; ++i) {
    const wchar_t c = text[i];
    // Surrogates and values above 0xFFFF need the conversion, since they involve pairs that the
    // end of the field could cut.
    plain = c < 0xD800 || (c >= 0xE000 && c <= 0xFFFF);
  }
  if (plain) {
    for (size_t i = 0; i < n; ++i) {
      p[2 * i] = static_cast<uint8_t>(text[i]);
      p[2 * i + 1] = static_cast<uint8_t>(static_cast<uint32_t>(text[i]) >> 8);
    }
    return true;
  }
  std::u16string u16 = FixedFieldUnits(text, units);
  for (size_t i = 0; i < u16.size(); ++i) {
    p[2 * i] = static_cast<uint8_t>(u16[i]);
    p[2 * i + 1] = static_cast<uint8_t>(u16[i] >> 8);
  }
  return true;
}

bool CByteReader::ReadU32(uint32_t& value) {
  if (Remaining() < 4) {
    mPos = mSize;
    return false;
  }
  const uint8_t* p = mData + mPos;
  value = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
          (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  mPos += 4;
  return true;
}

bool CByteReader::ReadI32(int32_t& value) {
  uint32_t bits;
  if (!ReadU32(bits)) return false;
  value = static_cast<int32_t>(bits);
  return true;
}

bool CByteReader::ReadF32(float& value) {
  uint32_t bits;
  if (!ReadU32(bits)) return false;
  std::memcpy(&value, &bits, 4);
  return true;
}

bool CByteReader::ReadUnits(char16_t* units, size_t count) {
  // Dividing the rest instead of doubling count avoids an overflow; 7 bytes hold 3 units.
  if (Remaining() / 2 < count) {
    mPos = mSize;
    return false;
  }
  const uint8_t* p = mData + mPos;
  for (size_t i = 0; i < count; ++i)
    units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  mPos += count * 2;
  return true;
}

bool CByteReader::ReadText(std::wstring& text, size_t units) {
  if (Remaining() / 2 < units) {
    mPos = mSize;
    return false;
  }
  const uint8_t* p = mData + mPos;
  // Moves past the whole field, not only the text: Key in a field of 50 units still takes 100
  // bytes.
  mPos += units * 2;
  size_t n = 0;
  bool plain = true;
  for (; n < units; ++n) {
    const char16_t unit = static_cast<char16_t>(p[2 * n] | (p[2 * n + 1] << 8));
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDFFF) plain = false;
  }
  if (plain) {
    text.resize(n);
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<wchar_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return true;
  }
  std::u16string u16(n, u'\0');
  for (size_t i = 0; i < n; ++i) u16[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  // Reached only with surrogates in the text, where a pair may become one wide character.
  text = text::Utf16ToWide(u16);
  return true;
}
