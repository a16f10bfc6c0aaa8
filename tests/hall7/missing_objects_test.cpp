// A game's scene file lacking an object the game binds: the name is logged, the game runs
// without that piece, and its skip still ends it. Each case is a copy of the sample's scene
// with one entry taken out.
#include "Hall7Fixture.h"

#include <functional>
#include <string>

#include "concrete/MissingObjects.h"

namespace hall7test {
namespace {

using MissingObjectsTest = concretetest::MissingObjects<Hall7Fixture>;

struct SMissingCase {
  const char* scene;   // the sample's scene file
  const char* entry;   // a name of the entry taken out
  const char* logged;  // the name the log must give
  std::function<std::unique_ptr<CBaseLevel>()> make;
  const wchar_t* complete;  // the report the skip leads to
};

TEST_F(MissingObjectsTest, ALackingObjectIsLoggedAndTheGameCanStillBeSkipped) {
  const auto makeRake = [] { return std::make_unique<CRecorded<CLevel_38_MG>>(); };
  const auto makePile = [] { return std::make_unique<CRecorded<CLevel_36_Hog>>(); };
  const SMissingCase cases[] = {
      // The anchor itself: the pieces are not drawn, the game still plays and skips.
      {"Back_38_MG.xml", "S_Predmet1", "S_Predmet1", makeRake, L"a_b38_can_find"},
      {"Back_38_MG.xml", "S_Predmet17", "S_Predmet17", makeRake, L"a_b38_can_find"},
      // A chip without its picture never counts: only the skip completes the pile.
      {"Back_36_Hog.xml", "S_Fishka_05", "S_Fishka_05", makePile, L"a_Back_36Hog_complete"},
      {"Back_36_Hog.xml", "S_Predmet_01", "S_Predmet_01", makePile, L"a_Back_36Hog_complete"},
      {"Back_36_Hog.xml", "A_puziri_effect_07", "A_puziri_effect_07", makePile, L"a_Back_36Hog_complete"},
      {"Back_36_Hog.xml", "T_PuziriGranica", "T_PuziriGranica", makePile, L"a_Back_36Hog_complete"},
      // The anchor: the ripple and the flying chips are not drawn, the game still plays.
      {"Back_36_Hog.xml", "A_PuhLetaet_01", "A_PuhLetaet_01", makePile, L"a_Back_36Hog_complete"},
  };
  for (const SMissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " without " + c.logged);
    auto scene = StartLacking(c.make(), {c.scene, c.entry});
    EXPECT_TRUE(Logged(c.logged)) << "the missing name is logged";
    Frames(*scene, 10);
    scene->RunAction(L"a_skip", 0, 0, -1);
    Frames(*scene, 120);
    EXPECT_EQ(dynamic_cast<concretetest::IRunRecord&>(*scene).Runs(c.complete), 1);
  }
}

}  // namespace
}  // namespace hall7test
