#pragma once
// The one place the tests find the sample game folder: the build's own copy, assembled from
// the committed sample/ and the files the asset tools generate (tools/CMakeLists.txt).
#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path SampleFolder() { return std::filesystem::path(BRACKENMOOR_SAMPLE_DIR); }
// A file or folder of the sample by its path under the game folder ("Data/Level/Levels.xml").
inline std::filesystem::path SamplePath(const std::string& relative) { return SampleFolder() / relative; }

// A copy of the sample game folder (or of another folder) made at `to`. Test programs that
// run beside this one may add a scene copy of their own to the sample and remove it again:
// a file gone before it is copied is not an error.
inline void CopySampleFolder(const std::filesystem::path& to, const std::filesystem::path& from = SampleFolder()) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path target = to / fs::relative(it->path(), from);
    std::error_code error;
    if (it->is_directory(error)) {
      fs::create_directories(target);
    } else {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
      if (error && fs::exists(it->path())) throw fs::filesystem_error("copying the sample", it->path(), target, error);
    }
  }
}

}  // namespace testsupport
