// A process locale for a test that must show the code does not depend on it. The build makes
// the test locales once with localedef into its own folder (tests/CMakeLists.txt), found
// through LOCPATH, so the test runs on machines that have no such locale installed. The old
// locale and LOCPATH come back on destruction.
#pragma once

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
  }

  // Makes `source` (a locale source such as "de_DE") in UTF-8 the process locale. False when
  // it is neither installed nor among the locales the build made.
  bool Use(const std::string& source) {
    const std::string name = source + ".UTF-8";
    if (std::setlocale(LC_ALL, name.c_str()) != nullptr) return true;
    const std::filesystem::path built(BRACKENMOOR_TEST_LOCALES);
    if (!std::filesystem::exists(built / name)) return false;
    setenv("LOCPATH", built.c_str(), 1);
    return std::setlocale(LC_ALL, name.c_str()) != nullptr;
  }

  // Puts the old locale back before the test's checks (LOCPATH stays until destruction).
  void Restore() { std::setlocale(LC_ALL, mOldLocale.c_str()); }

 private:
  std::string mOldLocale;
  std::string mOldLocPath;
  bool mHadLocPath = false;
};
