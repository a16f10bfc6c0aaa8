/*
 * Builds a ZIP archive in memory from named byte strings, without compression. Add only collects
 * entries; Bytes lays out the whole archive on each call, and WriteTo saves that result. Dates are
 * fixed, so the same entries in the same order give the same bytes.
 */
#include "support/ZipWriter.h"

#include <fstream>

namespace testsupport {

namespace {

// Little-endian, low byte first; bits above the lowest 16 are dropped.
void Put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// For example, 0x04034b50 is written as 50 4b 03 04.
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// 2000-01-01 00:00 in MS-DOS form.
constexpr uint32_t kDosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 20, 1 and 1 give
// 0x2821.
constexpr uint32_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

}  // namespace

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  // The unsigned type keeps bytes from 0x80 up from being sign-extended into the upper bits of
  // crc.
  for (unsigned char c : bytes) {
    crc ^= c;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch. Empty input ends as 0.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Names are not checked for duplicates; each call adds another entry.
void CZipWriter::Add(const std::string& name, const std::string& bytes) {
  mEntries.push_back(SEntry{name, bytes});
}

std::string CZipWriter::Bytes() const {
  std::string out;
  std::string central;
  for (const SEntry& entry : mEntries) {
    // Taken before the header is written, because the central directory must point at the start of
    // this entry's local header.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = Crc32(entry.bytes);
    const uint32_t size = static_cast<uint32_t>(entry.bytes.size());
    const uint32_t nameSize = static_cast<uint32_t>(entry.name.size());
    Put32(out, 0x04034b50);  // local file header
    Put16(out, 20);          // version needed
    Put16(out, 0);           // flags
    Put16(out, 0);           // stored
    Put16(out, kDosTime);
    Put16(out, kDosDate);
    Put32(out, crc);
    // Compressed and uncompressed size are equal because the data is stored as is.
    Put32(out, size);
    Put32(out, size);
    Put16(out, nameSize);
    Put16(out, 0);  // extra
    out += entry.name;
    out += entry.bytes;

    Put32(central, 0x02014b50);  // central directory header
    Put16(central, 20);          // made by
    Put16(central, 20);          // version needed
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, kDosTime);
    Put16(central, kDosDate);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, nameSize);
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += entry.name;
  }
  // One entry named "a" with 3 bytes takes 30 + 1 + 3, so the directory starts at 34.
  const uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);  // end of central directory
  Put16(out, 0);
  Put16(out, 0);
  // The count fields hold 16 bits, so an archive can have at most 65535 entries.
  Put16(out, static_cast<uint32_t>(mEntries.size()));
  Put16(out, static_cast<uint32_t>(mEntries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);  // comment
  return out;
}

// Replaces an existing file but makes no folders; a path that cannot be opened gives false.
bool CZipWriter::WriteTo(const std::string& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = Bytes();
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace testsupport
