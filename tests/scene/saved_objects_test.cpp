// The objects' saved state in the current profile: levels and regions, by index and by
// name, what RestoreSavedObjects applies, and the state surviving a leave and re-enter.
#include <gtest/gtest.h>

#include "qvrgame/TriangleObject3D.h"
#include "SceneFixture.h"

namespace scenetest {
namespace {

// Drives the saving calls of CBaseBack against gCurrentUser, the global profile in which a level's
// record is found by its name and a region's by its parent's name and its own. The tests save
// through an index or a name, then read back, clear or restore, and look both at the scene's
// entries and at the profile. They share one four-entry table: 0 has model A and pick mesh TA, 1
// only TB, 2 only C, and 3 has D and TD, so an entry with just one of the two names is covered as
// well.
class Saved : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WriteScene("Data/Level/Back_s.xml",
               "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object TriangleModel=\"TB\"/>"
               "<Object NameModel=\"C\"/><Object NameModel=\"D\" TriangleModel=\"TD\"/>");
  }
  // A parent makes the scene a region, stored under that parent's record; with null it is a level
  // of its own. No Load is made here, so a test that needs one calls it itself.
  std::unique_ptr<CBaseBack> Scene(const wchar_t* name, CBaseBack* parent = nullptr) {
    auto b = std::make_unique<CBaseBack>(mCore.get());
    b->SetName(name);
    EXPECT_EQ(b->LoadBack(L"Data/Level/Back_s.xml"), 1);
    b->SetParentBack(parent);
    return b;
  }
};

TEST_F(Saved, ALevelAndARegionKeepTheirOwnRecords) {
  auto level = Scene(L"Back_s");
  auto region = Scene(L"Region_s", level.get());
  EXPECT_FALSE(region->HasSaveInfo());
  EXPECT_FALSE(gCurrentUser.FindScene(L"Back_s")) << "asking creates nothing";
  EXPECT_TRUE(region->SaveObjectVisibleByName(L"A", 0));
  EXPECT_TRUE(gCurrentUser.FindScene(L"Back_s")) << "the parent's record is made";
  EXPECT_TRUE(gCurrentUser.FindSceneInParent(L"Back_s", L"Region_s"));
  EXPECT_TRUE(region->HasSaveInfo());
  EXPECT_FALSE(level->HasSavedObjectByName(L"A")) << "the level's own entries are apart";
  EXPECT_TRUE(level->SaveObjectStateByName(L"C", 3));

  region->ClearSaveInfo();
  EXPECT_FALSE(gCurrentUser.FindSceneInParent(L"Back_s", L"Region_s"));
  EXPECT_TRUE(level->HasSavedObjectByName(L"C"));
  // The region's record is made again first, so that clearing the level has a nested one to
  // remove.
  region->SaveObjectVisibleByName(L"A", 1);
  level->ClearSaveInfo();
  EXPECT_FALSE(gCurrentUser.FindScene(L"Back_s"));
  EXPECT_FALSE(gCurrentUser.FindSceneInParent(L"Back_s", L"Region_s")) << "its regions go too";
}

TEST_F(Saved, NamesGettersAndUnknownNames) {
  auto back = Scene(L"Back_s");
  // An arbitrary start value shows whether a getter wrote to the variable.
  int out = 7;
  EXPECT_FALSE(back->GetSavedObjectVisibleByName(L"Nobody", out));
  EXPECT_FALSE(gCurrentUser.FindScene(L"Back_s")) << "an unknown name does not touch the profile";
  EXPECT_FALSE(back->SaveObjectVisibleByName(L"Nobody", 1));
  EXPECT_TRUE(back->SaveObjectIntByName(L"TB", 42));  // no model name: saved under TB
  SSaveInfoEntry entry;
  entry.mName = L"TB";
  ASSERT_TRUE(back->GetSavedObject(entry));
  int value = 0;
  EXPECT_TRUE(back->GetSavedObjectIntByName(L"TB", value));
  EXPECT_EQ(value, 42);
  out = 7;
  EXPECT_TRUE(back->GetSavedObjectVisibleByName(L"TB", out)) << "the entry is there, the value not";
  EXPECT_EQ(out, 7);
  EXPECT_TRUE(back->SaveObjectPosition(1));
  // Starting from 9, a read x of 0 proves that the getter wrote the stored position.
  qvrmath::Vec3<float> p(9, 9, 9);
  EXPECT_TRUE(back->GetSavedObjectPosition(1, p));
  EXPECT_FLOAT_EQ(p.x, 0.0f) << "pick mesh position of a mesh-only entry";
  EXPECT_TRUE(back->RemoveSavedObjectByName(L"TB"));
  EXPECT_FALSE(back->HasSavedObject(1));
}

TEST_F(Saved, RestoreAppliesTheSavedValues) {
  auto back = Scene(L"Back_s");
  auto& t = back->Objects();
  // Set by hand because entry 3 gets a saved top render of 0, and 1 must survive the restore; for
  // entry 0 a saved 1 gives type 2.
  t[3].mRenderType = 1;
  back->SaveObjectVisible(0, 0);
  back->SaveObjectPickable(0, 1);
  back->SaveObjectState(0, 3);
  back->SaveObjectUpdate(0, 0);
  back->SaveObjectRender2D(0, 0);
  back->SaveObjectTopRender(0, 1);
  back->SaveObjectAlwaysPick(0, 1);
  back->SaveObjectPositionValue(0, {5, 6, 7});  // found by model name: render object only
  back->SaveObjectPositionValue(1, {8, 0, 1});  // by pick-mesh name
  back->SaveObjectTopRender(3, 0);
  back->SaveObjectInt(3, 11);
  back->RestoreSavedObjects();
  EXPECT_EQ(t[0].mVisible, 0);
  EXPECT_EQ(t[0].mPickable, 1);
  EXPECT_EQ(t[0].mState, 3);
  EXPECT_EQ(t[0].mUpdate, 0);
  EXPECT_EQ(t[0].mRender2D, 0);
  // The flag has to reach the render object as well as the entry.
  EXPECT_EQ(dynamic_cast<qvrgame::CBaseGeometryObject*>(t[0].mRenderObject.get())->GetRender2D(), 0);
  EXPECT_EQ(t[0].mRenderType, 2);
  EXPECT_EQ(t[0].mAlwaysPick, 1);
  EXPECT_FLOAT_EQ(dynamic_cast<qvrgame::CBaseGeometryObject*>(t[0].mRenderObject.get())->GetPosition3D().x, 5.0f);
  EXPECT_FLOAT_EQ(t[0].mPickMesh->GetPosition3D().x, 0.0f) << "a model match leaves the pick mesh";
  EXPECT_FLOAT_EQ(t[1].mPickMesh->GetPosition3D().x, 8.0f);
  EXPECT_EQ(t[3].mRenderType, 1) << "a saved top render of 0 changes nothing";
  EXPECT_EQ(t[2].mVisible, 1) << "objects without a saved entry stay";
}

// The profile outlives the scene objects: leave (UnLoad, Release), re-enter (LoadBack,
// Load), restore, and the object is where and as the player left it.
TEST_F(Saved, StateSurvivesLeavingAndReEnteringThroughTheProfile) {
  auto back = Scene(L"Back_s");
  back->SaveObjectVisibleByName(L"C", 0);
  back->SaveObjectPositionValueByName(L"D", {30, 0, 40});
  back->UnLoad(0);
  back->Release(0);
  back.reset();
  std::vector<uint8_t> file;  // through the profile file
  ASSERT_TRUE(gCurrentUser.WriteToFile(file));
  // Emptying the profile in memory leaves the bytes in file as the one source of the values
  // checked below.
  gCurrentUser = SUserInfo{};
  ASSERT_TRUE(gCurrentUser.ReadFromFile(file.data(), file.size()));
  // A new scene finds its record because it has the same name, Back_s.
  auto again = Scene(L"Back_s");
  ASSERT_EQ(again->Load(0), 1);
  again->ResetObjects();
  again->RestoreSavedObjects();
  EXPECT_EQ(again->Objects()[2].mVisible, 0);
  EXPECT_FLOAT_EQ(dynamic_cast<qvrgame::CBaseGeometryObject*>(again->Objects()[3].mRenderObject.get())->GetPosition3D().z, 40.0f);
  EXPECT_EQ(again->Objects()[0].mVisible, 1);
}

}  // namespace
}  // namespace scenetest
