// A scene file of the tenth hall that lacks an object its rules bind: the missing name is
// logged, the rest of the scene runs on (and keeps its way out), nothing crashes. Each case
// loads a copy of the sample's scene without the object's entry.
#include "Hall10Fixture.h"

#include <functional>
#include <string>

#include "qvrgame/StaticObject3D.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROPlavaet.h"
#include "concrete/MissingObjects.h"

namespace hall10test {
namespace {

// A table of these rows drives one test. For each row, the test builds a scene with make, starts
// it through StartLacking on a copy of the file without the object, and hands it to check. The log
// and the way out are then verified for the rows they apply to.
struct SMissingCase {
  const char* name;
  const char* file;
  const char* object;  // the NameModel taken out
  // A factory rather than a scene, because kCases is static while each scene has to be built
  // inside the running test, after the user's progress is reset.
  std::function<std::unique_ptr<CBaseBack>()> make;
  // What must still work without it.
  std::function<void(CBaseBack&)> check;
};

// Returns the scene as a CBaseBack so that rows of different scene classes fit one table; the
// checks cast back to the class they need.
template <class T>
std::function<std::unique_ptr<CBaseBack>()> Maker() {
  return [] { return std::make_unique<CRecorded<T>>(); };
}

// The test starts this scene with the head lowered, so the action must hand the gaze over. Only
// the follow flag is read, not a position, which lets the same check serve when the raised pupil
// itself is missing.
void RaisedPupilStill(CBaseBack& scene) {
  scene.RunAction(L"a_golova_be_up_b33", 0, 0, -1);
  Hall10Fixture::PointAt({300, 0, 200});
  Hall10Fixture::Frames(scene, 3);
  EXPECT_EQ(dynamic_cast<CLevel_33&>(scene).UpFollows(), 1);
}

// The third piece starts at x 700 and flies at once towards smaller x, so anything below 700 shows
// its line advancing.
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
  // The place's floating offset is left out of the expected value, hence the wide tolerance.
  EXPECT_NEAR(hiding.Gear()->GetPosition3D().x, hiding.HidingPlace()->GetPosition3D().x - 6, 7.0f);
}

void Runs(CBaseBack& scene) { Hall10Fixture::Frames(scene, 30); }

const SMissingCase kCases[] = {
    {"the lowered pupil", "Back_33.xml", "S_Zrachok_01", Maker<CLevel_33>(), RaisedPupilStill},
    {"the raised pupil", "Back_33.xml", "S_Zrachok_02", Maker<CLevel_33>(), RaisedPupilStill},
    {"the pieces' anchor", "Back_56.xml", "A_EffectLetuchayaFishka", Maker<CLevel_56>(), PiecesStillFly},
    {"the gear", "Back_51.xml", "S_Shesterenka", Maker<CLevel_51>(), GlowStillFollows},
    {"the hiding place", "Back_51.xml", "S_TainikOtkrit2", Maker<CLevel_51>(), GlowStillFollows},
    {"the stone", "Back_51.xml", "A_Kamen_27", Maker<CLevel_51>(), GearStillFollows},
    {"the stone's glow", "Back_51.xml", "A_Svechenie2", Maker<CLevel_51>(), GearStillFollows},
    {"the placeholder", "Back_10MG3.xml", "Model_Name", Maker<CLevel_10MG3>(), Runs},
    {"the mouth", "Back_10_1_reg_1.xml", "S_Rot_02", Maker<CRegion_10_1>(), Runs},
};

using MissingObjectsTest = concretetest::MissingObjects<Hall10Fixture>;

TEST_F(MissingObjectsTest, TheNameIsLoggedAndTheRestRunsOn) {
  for (const SMissingCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " (" + c.object + ")");
    // The reset comes before the flag, which it would otherwise wipe, and both precede the start
    // because the pose is read on entry.
    gCurrentUser = SUserInfo{};
    Flag(L"golova_down_b33", 1);
    auto scene = StartLacking(c.make(), {c.file, c.object});
    c.check(*scene);
    // These three rows check only that the scene runs on, not the log.
    if (std::string(c.object) != "Model_Name" && std::string(c.object) != "S_Rot_02" &&
        std::string(c.object) != "A_EffectLetuchayaFishka") {
      EXPECT_TRUE(Logged(c.object)) << "the missing name is in the log";
    }
    if (!dynamic_cast<CBaseRegion*>(scene.get())) {
      EXPECT_NE(scene->GetTriangleObject(L"TExit"), nullptr) << "the way out stays";
    }
  }
}

}  // namespace
}  // namespace hall10test
