// The rules of the tenth hall's scripted scenes on their sample files: the watching eyes,
// the moving mouth, the flying pieces and the hiding place's riders.
#include "Hall10Fixture.h"

#include <cstdlib>
#include <functional>

#include "qvrgame/StaticObject3D.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROPlavaet.h"
#include "Text/WideText.h"

namespace hall10test {
namespace {

class ScriptedScenesTest : public Hall10Fixture {};

qvrmath::Vec3<float> PositionOf(CBaseBack& scene, const wchar_t* name) { return scene.GetStaticObject(name)->GetPosition3D(); }

// Which pupil follows for the pose flags on entry; "golova_down_b33" wins when both are set.
TEST_F(ScriptedScenesTest, TheEyesFollowThePointerInThePoseOfTheirFlags) {
  struct SCase {
    const char* name;
    int up, down;
    const wchar_t* moving;  // null: neither moves
    float divisor;
  };
  const SCase cases[] = {
      {"neither flag", 0, 0, nullptr, 0},
      {"raised", 1, 0, L"S_Zrachok_02", CLevel_33::kUpDivisor},
      {"lowered", 0, 1, L"S_Zrachok_01", CLevel_33::kDownDivisor},
      {"both: lowered wins", 1, 1, L"S_Zrachok_01", CLevel_33::kDownDivisor},
      {"raised, lowered done (3)", 1, 3, L"S_Zrachok_02", CLevel_33::kUpDivisor},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    gCurrentUser = SUserInfo{};
    Flag(L"golova_up_b33", c.up);
    Flag(L"golova_down_b33", c.down);
    auto eyes = Start<CLevel_33>(L"Back_33.xml");
    const auto down = PositionOf(*eyes, L"S_Zrachok_01"), up = PositionOf(*eyes, L"S_Zrachok_02");
    PointAt({360.0f, 0.0f, -180.0f});
    Frame(*eyes);
    const auto downNow = PositionOf(*eyes, L"S_Zrachok_01"), upNow = PositionOf(*eyes, L"S_Zrachok_02");
    const auto& still = c.moving && std::wstring(c.moving) == L"S_Zrachok_01" ? upNow : downNow;
    const auto& stillFrom = &still == &upNow ? up : down;
    EXPECT_EQ(still.x, stillFrom.x) << "the other pose's pupil stays";
    EXPECT_EQ(still.z, stillFrom.z);
    if (!c.moving) {
      EXPECT_EQ(upNow.x, up.x);
      EXPECT_EQ(upNow.z, up.z);
      continue;
    }
    const auto from = std::wstring(c.moving) == L"S_Zrachok_01" ? down : up;
    const auto now = PositionOf(*eyes, c.moving);
    EXPECT_NEAR(now.x - from.x, 360.0f / c.divisor, 1e-3f);
    EXPECT_NEAR(now.z - from.z, -180.0f / c.divisor, 1e-3f);
  }
}

// Raised by the action, the raised head's pupil takes over from where it stands and moves
// less than half as far for the same pointer; the lowered one stops where it was.
TEST_F(ScriptedScenesTest, RaisingTheHeadHandsTheGazeToTheRaisedPupil) {
  Flag(L"golova_down_b33", 1);
  auto eyes = Start<CLevel_33>(L"Back_33.xml");
  const auto up = PositionOf(*eyes, L"S_Zrachok_02");
  PointAt({200.0f, 0.0f, 100.0f});
  Frame(*eyes);
  const auto downMoved = PositionOf(*eyes, L"S_Zrachok_01");
  EXPECT_EQ(eyes->RunAction(L"a_golova_be_up_b33", 0, 0, -1), 1);
  EXPECT_EQ(eyes->UpFollows(), 1);
  EXPECT_EQ(eyes->DownFollows(), 0);
  PointAt({-400.0f, 0.0f, 0.0f});
  Frame(*eyes);
  EXPECT_EQ(PositionOf(*eyes, L"S_Zrachok_01").x, downMoved.x);
  EXPECT_NEAR(PositionOf(*eyes, L"S_Zrachok_02").x - up.x, -2.0f, 1e-3f);
  EXPECT_LT(1.0f / CLevel_33::kUpDivisor, 0.5f / CLevel_33::kDownDivisor);
}

// The wait is drawn in 1.5..5.5 s on every start; a frame longer than the wait runs the
// mouth once and draws a new wait.
TEST_F(ScriptedScenesTest, TheMouthMovesOnceAWaitAndAgainAfterAFreshOne) {
  for (unsigned seed : {1u, 7u, 12345u}) {
    std::srand(seed);
    auto mouth = Start<CRegion_10_1>(L"Back_10_1_reg_1.xml");
    EXPECT_GE(mouth->TimeLeft(), 1.5f);
    EXPECT_LE(mouth->TimeLeft(), 5.5f);
    const float wait = mouth->TimeLeft();
    int frames = 0;
    while (mouth->Runs(L"B10_1_motion_mouth") == 0 && frames < 400) Frame(*mouth), ++frames;
    EXPECT_NEAR(frames * kDt, wait, kDt + 1e-4f);
    mouth->UpdateGame(100.0f, gMouseCursor);
    EXPECT_EQ(mouth->Runs(L"B10_1_motion_mouth"), 2) << "a long frame runs it once";
    EXPECT_GE(mouth->TimeLeft(), 1.5f);
    EXPECT_LE(mouth->TimeLeft(), 5.5f);
  }
}

// Right after entry only the third piece flies; the other two rest 5..35 s at their ends.
TEST_F(ScriptedScenesTest, OnlyTheThirdPieceFliesAtOnce) {
  auto night = Start<CLevel_56>(L"Back_56.xml");
  for (int k = 0; k < CLevel_56::kLines; ++k) {
    SCOPED_TRACE(k);
    const CLevel_56::SPiece& piece = night->Piece(k);
    ASSERT_NE(piece.mEffect, nullptr) << "the effect loads";
    ASSERT_EQ(piece.mLine.mPoints.size(), 281u) << "the line loads";
    EXPECT_EQ(piece.mForward, k == 0 ? 1 : 0);
    if (k < 2) {
      EXPECT_GE(piece.mRest, 5.0f);
      EXPECT_LE(piece.mRest, 35.0f);
    }
  }
  const float x0 = night->Piece(0).mLine.GetPosition().x, x2 = night->Piece(2).mLine.GetPosition().x;
  EXPECT_EQ(x0, -700.0f);
  EXPECT_EQ(x2, 700.0f);
  Frames(*night, 60);
  EXPECT_EQ(night->Piece(0).mLine.GetPosition().x, x0);
  EXPECT_LT(night->Piece(2).mLine.GetPosition().x, x2 - 50.0f);
  EXPECT_GT(night->Piece(2).mEffect->GetLiveCount(), 0) << "the mote glows";
}

// A piece arrives at x 640 exactly, and also at the end of a line that falls short of the
// bound; it then rests, paused at the end its next flight starts from.
TEST_F(ScriptedScenesTest, AnArrivedPieceRestsAndFliesAgain) {
  struct SCase {
    const char* name;
    std::vector<qvrmath::Vec3<float>> line;
  };
  const SCase cases[] = {
      {"to 640 exactly", {{-640, 0, 0}, {640, 0, 0}}},
      {"a line short of the bounds", {{-300, 0, 0}, {300, 0, 0}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto night = Start<CLevel_56>(L"Back_56.xml");
    CLevel_56::SPiece& piece = night->Piece(0);
    piece.mLine.SetPoints(c.line);
    piece.mLine.PlayForward();
    piece.mLine.SetSpeed(1.0f);
    piece.mRest = 0.0f;
    int frames = 0;
    while (piece.mRest <= 0.0f && frames < 200) Frame(*night), ++frames;
    ASSERT_LT(frames, 200) << "it arrived";
    EXPECT_GT(piece.mRest, 4.9f);
    EXPECT_EQ(piece.mLine.mPaused, 1);
    EXPECT_EQ(piece.mLine.GetPosition().x, piece.mForward ? c.line.front().x : c.line.back().x);
    EXPECT_GE(piece.mLine.mSpeed, 15.0f);
    EXPECT_LE(piece.mLine.mSpeed, 20.0f);
  }
}

// The gear rides on the floating door, the glow under the floating stone; the hiding
// place's light follows only while the scene fades in.
TEST_F(ScriptedScenesTest, TheHidingPlacesRidersFollowTheirFloats) {
  auto hiding = Start<CLevel_51>(L"Back_51.xml");
  ASSERT_NE(hiding->HidingPlace(), nullptr);
  ASSERT_NE(hiding->Stone(), nullptr);
  ASSERT_NE(hiding->StoneGlow(), nullptr);
  ASSERT_NE(hiding->HidingLight(), nullptr);
  ASSERT_NE(hiding->Gear(), nullptr);
  auto expectAt = [](const qvrmath::Vec3<float>& at, const qvrmath::Vec3<float>& want) {
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.z, want.z, 1e-3f);
  };
  auto floating = [](CROPlavaet* f) {
    const auto o = f->GetOffset(), p = f->GetPosition3D();
    return qvrmath::Vec3<float>(o.x + p.x, o.y + p.y, o.z + p.z);
  };
  // Each frame puts the riders where the floats stand before the frame moves them on.
  for (int f = 0; f < 30; ++f) {
    hiding->HidingPlace()->Update(0.1f, nullptr);
    hiding->Stone()->Update(0.1f, nullptr);
  }
  const auto p = floating(hiding->HidingPlace()), q = floating(hiding->Stone());
  hiding->UpdateWhileFadingIn(kDt);
  expectAt(hiding->Gear()->GetPosition3D(), {p.x - 6, 0, p.z - 8});
  expectAt(hiding->HidingLight()->GetModel()->GetPosition3D(), {p.x - 6, 0, p.z - 8});
  expectAt(hiding->StoneGlow()->GetModel()->GetPosition3D(), {q.x - 4, 0, q.z + 3});
  const auto light = hiding->HidingLight()->GetModel()->GetPosition3D();
  hiding->HidingPlace()->Update(0.7f, nullptr);
  const auto p2 = floating(hiding->HidingPlace());
  Frame(*hiding);
  expectAt(hiding->Gear()->GetPosition3D(), {p2.x - 6, 0, p2.z - 8});
  expectAt(hiding->HidingLight()->GetModel()->GetPosition3D(), light);
}

// The entries the rules draw themselves are marked for the drawing hook on every start: the
// placeholders (drawn as nothing) and the flying pieces' anchor.
TEST_F(ScriptedScenesTest, TheScenesMarkTheEntriesTheyDraw) {
  struct SCase {
    const wchar_t* file;
    std::function<std::unique_ptr<CBaseBack>()> start;
    const wchar_t* entry;
  };
  const SCase cases[] = {
      {L"Back_33.xml", [this] { return std::unique_ptr<CBaseBack>(Start<CLevel_33>(L"Back_33.xml")); }, L"Model_Name"},
      {L"Back_10MG3.xml", [this] { return std::unique_ptr<CBaseBack>(Start<CLevel_10MG3>(L"Back_10MG3.xml")); }, L"Model_Name"},
      {L"Back_56.xml", [this] { return std::unique_ptr<CBaseBack>(Start<CLevel_56>(L"Back_56.xml")); }, L"A_EffectLetuchayaFishka"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.file));
    std::unique_ptr<CBaseBack> scene = c.start();
    const int entry = scene->GetObjectIndex(c.entry);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(scene->Objects()[entry].mCustomRender, 1);
  }
}

}  // namespace
}  // namespace hall10test
