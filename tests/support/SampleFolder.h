#pragma once
// The one place the tests find the sample game folder: the build's own copy, assembled from
// the committed sample/ and the files the asset tools generate (tools/CMakeLists.txt).
#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path SampleFolder() { return std::filesystem::path(BRACKENMOOR_SAMPLE_DIR); }
// A file or folder of the sample by its path under the game folder ("Data/Level/Levels.xml").
inline std::filesystem::path SamplePath(const std::string& relative) { return SampleFolder() / relative; }

}  // namespace testsupport
