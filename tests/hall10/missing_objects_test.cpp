// A scene file of the tenth hall that lacks an object its rules bind: the missing name is
// logged, the rest of the scene runs on (and keeps its way out), nothing crashes. Each case
// loads a copy of the sample's scene without one object, from a test folder of its own.
#include "Hall10Fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "qvrgame/StaticObject3D.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROPlavaet.h"
#include "Text/WideText.h"

namespace hall10test {
namespace {

namespace fs = std::filesystem;

struct SMissingCase {
  const char* name;
  const char* folder;  // under the sample's Data
  const wchar_t* file;
  const char* object;  // the NameModel taken out
  std::function<std::unique_ptr<CBaseBack>()> make;
  // What must still work without it.
  std::function<void(CBaseBack&)> check;
};

template <class T>
std::function<std::unique_ptr<CBaseBack>()> Maker() {
  return [] { return std::make_unique<CRecorded<T>>(); };
}

void RaisedPupilStill(CBaseBack& scene) {
  scene.RunAction(L"a_golova_be_up_b33", 0, 0, -1);
  Hall10Fixture::PointAt({300, 0, 200});
  Hall10Fixture::Frames(scene, 3);
  EXPECT_EQ(dynamic_cast<CLevel_33&>(scene).UpFollows(), 1);
}

void PiecesStillFly(CBaseBack& scene) {
  Hall10Fixture::Frames(scene, 30);
  EXPECT_LT(dynamic_cast<CLevel_56&>(scene).Piece(2).mLine.GetPosition().x, 700.0f);
}

void GlowStillFollows(CBaseBack& scene) {
  auto& hiding = dynamic_cast<CLevel_51&>(scene);
  Hall10Fixture::Frames(scene, 30);
  ASSERT_NE(hiding.StoneGlow(), nullptr);
  const auto q = hiding.Stone()->GetPosition3D();
  EXPECT_NEAR(hiding.StoneGlow()->GetModel()->GetPosition3D().x, q.x + hiding.Stone()->GetOffset().x - 4, 1.0f);
}

void GearStillFollows(CBaseBack& scene) {
  auto& hiding = dynamic_cast<CLevel_51&>(scene);
  Hall10Fixture::Frames(scene, 30);
  ASSERT_NE(hiding.Gear(), nullptr);
  EXPECT_NEAR(hiding.Gear()->GetPosition3D().x, hiding.HidingPlace()->GetPosition3D().x - 6, 7.0f);
}

void Runs(CBaseBack& scene) { Hall10Fixture::Frames(scene, 30); }

const SMissingCase kCases[] = {
    {"the lowered pupil", "Level", L"Back_33.xml", "S_Zrachok_01", Maker<CLevel_33>(), RaisedPupilStill},
    {"the raised pupil", "Level", L"Back_33.xml", "S_Zrachok_02", Maker<CLevel_33>(), RaisedPupilStill},
    {"the pieces' anchor", "Level", L"Back_56.xml", "A_EffectLetuchayaFishka", Maker<CLevel_56>(), PiecesStillFly},
    {"the gear", "Level", L"Back_51.xml", "S_Shesterenka", Maker<CLevel_51>(), GlowStillFollows},
    {"the hiding place", "Level", L"Back_51.xml", "S_TainikOtkrit2", Maker<CLevel_51>(), GlowStillFollows},
    {"the stone", "Level", L"Back_51.xml", "A_Kamen_27", Maker<CLevel_51>(), GearStillFollows},
    {"the stone's glow", "Level", L"Back_51.xml", "A_Svechenie2", Maker<CLevel_51>(), GearStillFollows},
    {"the placeholder", "Level", L"Back_10MG3.xml", "Model_Name", Maker<CLevel_10MG3>(), Runs},
    {"the mouth", "Regions", L"Back_10_1_reg_1.xml", "S_Rot_02", Maker<CRegion_10_1>(), Runs},
};

class MissingObjectsTest : public Hall10Fixture {
 public:
  static void SetUpTestSuite() {
    sFolder = fs::path(BRACKENMOOR_BINARY_DIR) / "tests" / ("hall10_missing_" + std::to_string(::getpid()));
    fs::remove_all(sFolder);
    fs::create_directories(sFolder);
    const fs::path sample = BRACKENMOOR_SAMPLE_DIR;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(sample)) {
      const fs::path to = sFolder / fs::relative(e.path(), sample);
      if (e.is_directory()) fs::create_directories(to);
      else fs::create_hard_link(e.path(), to);
    }
    for (size_t n = 0; n < std::size(kCases); ++n) WriteCopy(kCases[n], n);
    sGame = new CGameHarness(sFolder);
    ASSERT_TRUE(sGame->Start()) << sGame->Log();
  }
  static void TearDownTestSuite() {
    concretetest::ConcreteFixture::TearDownTestSuite();
    fs::remove_all(sFolder);
  }

 protected:
  static std::string CopyName(const SMissingCase& c, size_t n) {
    std::string stem = text::WideToUtf8(c.file);
    stem = stem.substr(0, stem.size() - 4);
    return stem + "_missing" + std::to_string(n) + ".xml";
  }
  // The scene file without the entry; its animation file, where it has one, goes along.
  static void WriteCopy(const SMissingCase& c, size_t n) {
    const fs::path dir = fs::path(BRACKENMOOR_SAMPLE_DIR) / "Data" / c.folder;
    const std::string file = text::WideToUtf8(c.file);
    std::ifstream in(dir / file);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string needle = std::string("<Object NameModel=\"") + c.object + "\"/>";
    const size_t at = xml.find(needle);
    ASSERT_NE(at, std::string::npos);
    xml.erase(at, needle.size());
    std::ofstream(sFolder / "Data" / c.folder / CopyName(c, n)) << xml;
    const fs::path anim = dir / (file.substr(0, file.size() - 4) + "_anim.xml");
    const std::string copy = CopyName(c, n);
    if (fs::exists(anim)) fs::copy_file(anim, sFolder / "Data" / c.folder / (copy.substr(0, copy.size() - 4) + "_anim.xml"));
  }

  static inline fs::path sFolder;
};

TEST_F(MissingObjectsTest, TheNameIsLoggedAndTheRestRunsOn) {
  for (size_t n = 0; n < std::size(kCases); ++n) {
    const SMissingCase& c = kCases[n];
    SCOPED_TRACE(std::string(c.name) + " (" + c.object + ")");
    gCurrentUser = SUserInfo{};
    Flag(L"golova_down_b33", 1);
    std::unique_ptr<CBaseBack> scene = c.make();
    scene->SetName(c.file);
    const std::wstring path = L"Data\\" + text::Utf8ToWide(c.folder) + L"\\" + text::Utf8ToWide(CopyName(c, n));
    ASSERT_EQ(scene->LoadBack(path), 1) << sGame->Log();
    ASSERT_EQ(scene->Load(1), 1);
    scene->ResetObjects();
    const size_t logBefore = sGame->Log().size();
    scene->RunAction(L"a_back_start", 0, 0, -1);
    c.check(*scene);
    if (std::string(c.object) != "Model_Name" && std::string(c.object) != "S_Rot_02" &&
        std::string(c.object) != "A_EffectLetuchayaFishka") {
      EXPECT_NE(sGame->Log().find(c.object, logBefore), std::string::npos) << "the missing name is in the log";
    }
    if (std::string(c.folder) == "Level") {
      EXPECT_NE(scene->GetTriangleObject(L"TExit"), nullptr) << "the way out stays";
    }
  }
}

}  // namespace
}  // namespace hall10test
