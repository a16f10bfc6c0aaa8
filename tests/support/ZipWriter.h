#pragma once
// A minimal zip writer for tests: stored (uncompressed) entries, fixed timestamps, so
// the bytes depend only on the entries. Enough to build packs without the zip command.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class CZipWriter {
 public:
  // Names use '/' and are stored as given (case kept).
  void Add(const std::string& name, const std::string& bytes);
  // The whole archive.
  std::string Bytes() const;
  bool WriteTo(const std::string& path) const;

 private:
  struct SEntry {
    std::string name;
    std::string bytes;
  };
  std::vector<SEntry> mEntries;
};

uint32_t Crc32(const std::string& bytes);

}  // namespace testsupport
