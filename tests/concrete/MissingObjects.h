#pragma once
// Scene files that lack an object their game binds, for the halls' bad-data tests: the
// sample game folder is linked file by file into a folder of the test program's own, the
// game is started on it once for the program, and each case writes its damaged copy of a
// scene file there, beside the file it copies (so the scene's model files are found), with
// the scene's companion files (animation, form) alongside. Nothing is written into the
// build's sample folder, which other test programs read at the same time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "concrete/ConcreteFixture.h"
#include "Levels/BaseRegion.h"
#include "Text/WideText.h"
#include "support/SampleFolder.h"

namespace concretetest {

// How the object leaves the copy.
enum class ETakeOut {
  kEntry,      // the scene file's line of the entry that names it goes
  kAttribute,  // only the attribute naming it goes: the entry keeps its other name, if any
};

struct SLacking {
  const char* file;    // the sample scene file (in Data\Regions for a region, else Data\Level)
  const char* object;  // the NameModel or TriangleModel taken out
  ETakeOut how = ETakeOut::kEntry;
};

// Fixture: a hall's fixture (a ConcreteFixture) whose game runs on a folder of its own.
template <class Fixture>
class MissingObjects : public Fixture {
 public:
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    // In the build tree, so that the sample's files can be hard links (the game's file
    // system does not follow symbolic links out of its folder).
    const std::string program = fs::read_symlink("/proc/self/exe").filename().string();
    sFolder = fs::path(BRACKENMOOR_BINARY_DIR) / "tests" / (program + "_missing_" + std::to_string(::getpid()));
    fs::remove_all(sFolder);
    fs::create_directories(sFolder);
    const fs::path sample = testsupport::SampleFolder();
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(sample)) {
      const fs::path to = sFolder / fs::relative(e.path(), sample);
      if (e.is_directory()) fs::create_directories(to);
      else fs::create_hard_link(e.path(), to);
    }
    ConcreteFixture::sGame = new CGameHarness(sFolder);
    ASSERT_TRUE(ConcreteFixture::sGame->Start()) << ConcreteFixture::sGame->Log();
  }
  static void TearDownTestSuite() {
    ConcreteFixture::TearDownTestSuite();
    std::filesystem::remove_all(sFolder);
  }

 protected:
  // The scene loaded from a copy of its sample file without the object, as the episode loads
  // a scene, and started ("a_back_start"); it keeps the sample file's name. A copy that took
  // nothing out is a failure.
  template <class Scene>
  std::unique_ptr<Scene> StartLacking(std::unique_ptr<Scene> scene, const SLacking& lack) {
    mLogFrom = ConcreteFixture::sGame->Log().size();
    const bool region = dynamic_cast<CBaseRegion*>(static_cast<CBaseBack*>(scene.get())) != nullptr;
    const char* folder = region ? "Regions" : "Level";
    const std::string copy = WriteCopy(folder, lack);
    scene->SetName(text::Utf8ToWide(lack.file).c_str());
    EXPECT_EQ(scene->LoadBack(L"Data\\" + text::Utf8ToWide(folder) + L"\\" + text::Utf8ToWide(copy)), 1)
        << ConcreteFixture::sGame->Log();
    EXPECT_EQ(scene->Load(1), 1);
    scene->ResetObjects();
    scene->RunAction(L"a_back_start", 0, 0, -1);
    return scene;
  }
  // The log, since the last StartLacking began, names it.
  bool Logged(const char* name) const { return ConcreteFixture::sGame->Log().find(name, mLogFrom) != std::string::npos; }

 private:
  // The damaged copy "<scene>_missing<n>.xml" and its companions; its file name.
  static std::string WriteCopy(const char* folder, const SLacking& lack) {
    namespace fs = std::filesystem;
    const fs::path dir = sFolder / "Data" / folder;
    const std::string file = lack.file;
    const std::string stem = file.substr(0, file.size() - 4);
    const std::string copyStem = stem + "_missing" + std::to_string(sCopies++);
    std::ifstream in(dir / file, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string quoted = std::string("\"") + lack.object + "\"";
    std::string kept;
    int taken = 0;
    if (lack.how == ETakeOut::kEntry) {
      std::istringstream lines(xml);
      for (std::string line; std::getline(lines, line);) {
        if (line.find(quoted) != std::string::npos && line.find("<Object") != std::string::npos) {
          ++taken;
          continue;
        }
        kept += line + "\n";
      }
    } else {
      kept = xml;
      for (const char* attribute : {"NameModel=", "TriangleModel="}) {
        const std::string needle = attribute + quoted;
        for (size_t at = kept.find(needle); at != std::string::npos; at = kept.find(needle, at)) {
          kept.erase(at, needle.size());
          ++taken;
        }
      }
    }
    EXPECT_GT(taken, 0) << lack.object << " is not in " << file;
    for (const char* attribute : {"NameModel=", "TriangleModel="})
      EXPECT_EQ(kept.find(attribute + quoted), std::string::npos) << lack.object << " is still in the copy";
    std::ofstream(dir / (copyStem + ".xml"), std::ios::binary) << kept;
    for (const char* companion : {"_anim.xml", "_form.xml"}) {
      if (fs::exists(dir / (stem + companion))) fs::copy_file(dir / (stem + companion), dir / (copyStem + companion));
    }
    return copyStem + ".xml";
  }

  static inline std::filesystem::path sFolder;
  static inline int sCopies = 0;
  size_t mLogFrom = 0;
};

}  // namespace concretetest
