#pragma once
// The one place the tests find the sample game folder: the build's own copy, assembled from
// the committed sample/ and the files the asset tools generate (tools/CMakeLists.txt).
#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path SampleFolder() { return std::filesystem::path(BRACKENMOOR_SAMPLE_DIR); }
// A file or folder of the sample by its path under the game folder ("Data/Level/Levels.xml").
inline std::filesystem::path SamplePath(const std::string& relative) { return SampleFolder() / relative; }

// A copy of the sample game folder (or of another folder) made at `to`; no test writes into
// the build's sample, so every file listed is there to copy.
inline void CopySampleFolder(const std::filesystem::path& to, const std::filesystem::path& from = SampleFolder()) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace testsupport
