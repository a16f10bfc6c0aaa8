// A process locale for a test that must show the code does not depend on it. The locale
// is built with localedef into a private folder (LOCPATH), so the test runs on machines
// that have no such locale installed. The old locale and LOCPATH come back on destruction.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class CTestLocale {
 public:
  CTestLocale() : mOldLocale(std::setlocale(LC_ALL, nullptr)) {
    const char* old = std::getenv("LOCPATH");
    mHadLocPath = old != nullptr;
    if (old) mOldLocPath = old;
  }
  CTestLocale(const CTestLocale&) = delete;
  CTestLocale& operator=(const CTestLocale&) = delete;
  ~CTestLocale() {
    std::setlocale(LC_ALL, mOldLocale.c_str());
    if (mHadLocPath)
      setenv("LOCPATH", mOldLocPath.c_str(), 1);
    else
      unsetenv("LOCPATH");
    if (!mFolder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(mFolder, ignored);
    }
  }

  // Makes `source` (a locale source such as "de_DE") in UTF-8 the process locale. False when
  // it can be neither found nor built here.
  bool Use(const std::string& source) {
    const std::string name = source + ".UTF-8";
    if (std::setlocale(LC_ALL, name.c_str()) != nullptr) return true;
    if (mFolder.empty()) {
      mFolder = std::filesystem::temp_directory_path() / ("locales-" + std::to_string(getpid()));
      std::filesystem::create_directories(mFolder);
    }
    const std::string build =
        "localedef -i " + source + " -f UTF-8 '" + (mFolder / name).string() + "' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) return false;
    setenv("LOCPATH", mFolder.c_str(), 1);
    return std::setlocale(LC_ALL, name.c_str()) != nullptr;
  }

  // Puts the old locale back before the test's checks (LOCPATH stays until destruction).
  void Restore() { std::setlocale(LC_ALL, mOldLocale.c_str()); }

 private:
  std::string mOldLocale;
  std::string mOldLocPath;
  bool mHadLocPath = false;
  std::filesystem::path mFolder;
};
