// The sliding plates of the sun lock on the sample's scene: the pushed-off start, a drag
// and its snap, the ends of the rails, the story's leave, and the skip (also in the middle
// of a drag).
#include "Hall3Fixture.h"

#include "qvrgame/StaticObject3D.h"
#include "Text/WideText.h"

namespace hall3test {
namespace {

class SlidingPlatesTest : public Hall3Fixture {};

TEST_F(SlidingPlatesTest, StartsWithThePlatesPushedOffTheirPlaces) {
  auto plates = StartPlates();
  const float targets[] = {62.0f, -70.0f, -37.0f}, starts[] = {-202.0f, 29.0f, 161.0f};
  for (int i = 0; i < CLevel_27_MG14::kPlates; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(plates->Plate(i).mModel, nullptr) << sGame->Log();
    ASSERT_NE(plates->Plate(i).mPick, nullptr);
    EXPECT_EQ(plates->Plate(i).mTargetX, targets[i]);
    EXPECT_EQ(plates->Plate(i).X(), starts[i]);
    EXPECT_EQ(plates->Plate(i).mPick->GetPosition3D().x, starts[i]);
  }
  EXPECT_EQ(plates->IsActive(), 1);
  EXPECT_EQ(plates->CanWin(), 0);
  EXPECT_EQ(plates->Objects()[plates->GetObjectIndex(L"Model_Name")].mCustomRender, 1);
}

// Let go, a plate eases onto the nearest stop in a quarter of a second (half-way between
// two it goes to the lower); dragged past an end it stops there and so does the pointer.
TEST_F(SlidingPlatesTest, APlateSnapsToTheNearestStopAndStopsAtTheEnds) {
  auto plates = StartPlates();
  const struct {
    int plate;
    float dx;
    float stop;
  } kDrags[] = {
      {1, 40.0f, 62.0f},     // 69 lies nearer 62 than 95
      {1, -16.5f, 29.0f},    // half-way between 29 and 62: the lower
      {2, 200.0f, 194.0f},   // past the right end
      {0, -300.0f, -202.0f}, // past the left end
  };
  for (const auto& drag : kDrags) {
    SCOPED_TRACE(drag.dx);
    const qvrmath::Vec3<float> at = plates->Plate(drag.plate).mModel->GetPosition3D();
    PointAt(at);
    Down(*plates);
    EXPECT_EQ(plates->Dragged(), drag.plate);
    PointAt({at.x + drag.dx, at.y, at.z});
    Frame(*plates);
    const float held = plates->Plate(drag.plate).X();
    EXPECT_GE(held, -202.0f);
    EXPECT_LE(held, 194.0f);
    EXPECT_NEAR(gMouseCursor->GetPosition3D(1).x, held, 0.01f) << "the pointer stays with the plate";
    Up(*plates);
    EXPECT_EQ(plates->Dragged(), -1);
    EXPECT_EQ(plates->Plate(drag.plate).mToX, drag.stop);
    Frames(*plates, 14);
    EXPECT_NE(plates->Plate(drag.plate).mT, 0.0f) << "still easing";
    Frame(*plates);
    EXPECT_EQ(plates->Plate(drag.plate).X(), drag.stop);
  }
  EXPECT_EQ(plates->Runs(L"a_ya_ne_znayu_chto_delat_b27mg14"), 4) << "a grab before the story's leave";
}

// Without the story's leave a solved layout stays unreported; the first frame after
// "a_starto_27_mg_14" reports it, once.
TEST_F(SlidingPlatesTest, SolvedOnlyWithTheStorysLeave) {
  auto plates = StartPlates();
  SolvePlates(*plates);
  for (int i = 0; i < CLevel_27_MG14::kPlates; ++i) EXPECT_TRUE(plates->Plate(i).IsAtTarget()) << i;
  EXPECT_EQ(plates->Runs(L"a_Back_27_MG14_complete"), 0);
  EXPECT_EQ(plates->Runs(L"a_flash_b27mg14_01"), 0);
  plates->RunAction(L"a_starto_27_mg_14", 0, 0, -1);
  Frame(*plates);
  EXPECT_EQ(plates->Runs(L"a_Back_27_MG14_complete"), 1);
  EXPECT_EQ(plates->IsActive(), 0);
  EXPECT_EQ(plates->Dragged(), 3);
  Frames(*plates, 10);
  EXPECT_EQ(plates->Runs(L"a_Back_27_MG14_complete"), 1);

  // Allowed from the start, each plate flashes as it lands on its place.
  plates->RunAction(L"a_back_start", 0, 0, -1);
  plates->RunAction(L"a_starto_27_mg_14", 0, 0, -1);
  SolvePlates(*plates);
  for (const wchar_t* flash : {L"a_flash_b27mg14_01", L"a_flash_b27mg14_02"})
    EXPECT_EQ(plates->Runs(flash), 1) << text::WideToUtf8(flash);
  // The last one solves the lock while it is still held over its place: no snap, no flash.
  EXPECT_EQ(plates->Runs(L"a_flash_b27mg14_03"), 0);
  EXPECT_EQ(plates->Runs(L"a_Back_27_MG14_complete"), 2);
}

// The skip eases every plate home in a quarter of a second and takes their zones away; a
// plate held at that moment is let go and goes home with the others.
TEST_F(SlidingPlatesTest, TheSkipEasesThePlatesHomeAlsoMidDrag) {
  auto plates = StartPlates();
  plates->RunAction(L"a_starto_27_mg_14", 0, 0, -1);
  const qvrmath::Vec3<float> at = plates->Plate(0).mModel->GetPosition3D();
  PointAt(at);
  Down(*plates);
  PointAt({at.x + 50.0f, at.y, at.z});
  Frame(*plates);
  plates->RunAction(L"a_skip", 0, 0, -1);
  for (int i = 0; i < CLevel_27_MG14::kPlates; ++i) EXPECT_EQ(plates->Plate(i).mPick, nullptr) << i;
  Frame(*plates);
  PointAt({at.x + 120.0f, at.y, at.z});
  Frames(*plates, 14);
  Up(*plates);
  for (int i = 0; i < CLevel_27_MG14::kPlates; ++i) EXPECT_EQ(plates->Plate(i).X(), plates->Plate(i).mTargetX) << i;
  EXPECT_EQ(plates->Runs(L"a_Back_27_MG14_complete"), 1);
  // No plate can be taken any more.
  PointAt(plates->Plate(1).mModel->GetPosition3D());
  Down(*plates);
  EXPECT_EQ(plates->Dragged(), 3);
}

}  // namespace
}  // namespace hall3test
