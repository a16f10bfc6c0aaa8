// A scene file of the first hall's games that lacks an object the game binds: the scene
// logs the name, still starts, takes frames and input, and can be skipped; it never crashes.
#include "Hall1Fixture.h"

#include <functional>

#include "concrete/MissingObjects.h"

namespace hall1test {
namespace {

using concretetest::ETakeOut;
using MissingObjectsTest = concretetest::MissingObjects<Hall1Fixture>;

struct SCase {
  const char* scene;   // the sample scene file
  const char* object;  // the NameModel or TriangleModel left out
  std::function<std::unique_ptr<CBaseBack>()> make;
  const wchar_t* start;  // the game's start action
};

template <class T>
std::unique_ptr<CBaseBack> Make() {
  return std::make_unique<CRecorded<T>>();
}

TEST_F(MissingObjectsTest, ALackingObjectIsLoggedAndTheGameCanStillBeSkipped) {
  const SCase cases[] = {
      {"Back_25_MG13.xml", "S_Tarelka_03", &Make<CLevel_25_MG13>, L"a_start_game_b25mg13"},
      {"Back_25_MG13.xml", "T_Tarelka_17", &Make<CLevel_25_MG13>, L"a_start_game_b25mg13"},
      {"Back_25_MG13.xml", "S_Zasov", &Make<CLevel_25_MG13>, L"a_start_game_b25mg13"},
      {"Back_25_MG13.xml", "S_Cep_01", &Make<CLevel_25_MG13>, L"a_start_game_b25mg13"},
      {"Back_11_MG.xml", "S_KrygGreen", &Make<CLevel_11_MG>, L"a_can_rotate_b11mg"},
      {"Back_11_MG.xml", "T_KrygRed", &Make<CLevel_11_MG>, L"a_can_rotate_b11mg"},
      {"Back_10_MG2.xml", "S_Book7", &Make<CLevel_10_MG2>, L"a_start_b10mg2"},
      {"Back_10_MG2.xml", "S_Mehanizm9_03", &Make<CLevel_10_MG2>, L"a_start_b10mg2"},
      {"Back_10_MG2.xml", "T_Book12", &Make<CLevel_10_MG2>, L"a_start_b10mg2"},
      {"Back_14_MG.xml", "A_Nota_01", &Make<CLevel_14_MG>, L"a_start_minigame_b14mg"},
      {"Back_14_MG.xml", "T_Nota_04", &Make<CLevel_14_MG>, L"a_start_minigame_b14mg"},
      {"Back_14_MG.xml", "A_EffectNotaFin_06", &Make<CLevel_14_MG>, L"a_start_minigame_b14mg"},
      {"Back_4_MG.xml", "A_Magnit", &Make<CLevel_4_MG>, L"b4_mg1_start"},
      {"Back_4_MG.xml", "T_B4MGPMoneta1", &Make<CLevel_4_MG>, L"b4_mg1_start"},
      {"Back_4_MG.xml", "S_SvistokTen", &Make<CLevel_4_MG>, L"b4_mg1_start"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.object);
    const int errorsBefore = sGame->ErrorEntries();
    // The attribute naming the object goes; its entry stays with whatever else it has.
    auto scene = StartLacking(c.make(), {c.scene, c.object, ETakeOut::kAttribute});
    EXPECT_GT(sGame->ErrorEntries(), errorsBefore) << "the missing name is logged";
    EXPECT_TRUE(Logged(c.object));
    scene->RunAction(c.start, 0, 0, -1);
    PointAt({0.0f, 0.0f, 0.0f});
    Frames(*scene, 5);
    Frame(*scene, true);
    EXPECT_EQ(scene->RunAction(L"a_skip", 0, 0, -1), 1);
    Frames(*scene, 120);
    scene->Render();
  }
}

}  // namespace
}  // namespace hall1test
