// The sample's effect objects played in the running game: the cottage room's mist, morph
// pair, hearth fire, embers, cat, mouse, lamp and its glow, the dust in the window's light,
// moth and clock, the flame of the chest's candle, and the moor's clouds, rain and glints.
// Each loads from its scene's animation file without a logged error, moves over the frames
// as its properties say, and the episode's Run and Stop rows for the scenes start and stop
// them: the room's start action runs the mist, the moth and the cat's reserved animation on
// every entry, its first visit starts the morph once, and taking the candle stops its
// flame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppSetting.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/Points.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/RORain.h"
#include "Objects/SimpleFrameAnim.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "Interface/GamePanel.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

using e2e::FramesUntil;
using e2e::ScreenPointOf;

using e2e::ClickOn;

CBaseEpisod* Episod() { return e2e::StoryEpisod(); }
CBaseLevel* Current() { return e2e::StoryBack(); }
bool Playing(const wchar_t* name) { return e2e::StoryPlays(name); }

// True when the value read changes within the given seconds of frames.
template <class Read>
bool Changes(CGameHarness& game, Read read, float seconds) {
  const auto first = read();
  return FramesUntil(game, [&] { return read() != first; }, seconds);
}

class SampleEffects : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mGame.Start()) << mGame.Log();
    ASSERT_NO_FATAL_FAILURE(e2e::ToMainMenu(mGame));
    ASSERT_NE(gLogic, nullptr);
    mErrors = mGame.ErrorEntries();
    ASSERT_NO_FATAL_FAILURE(e2e::PressPlay(mGame, L"Player"));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToMoor(mGame));
    ASSERT_TRUE(FramesUntil(mGame, [] { return Playing(L"Back_Moor.xml") && Current()->IsIdle(); })) << mGame.Log();
  }
  void TearDown() override {
    EXPECT_TRUE(mGame.CloseWindow());
    mGame.Finish();
    EXPECT_EQ(mGame.Log().find("Load object"), std::string::npos) << mGame.Log();
    EXPECT_EQ(mGame.ErrorEntries(), mErrors) << mGame.Log();
  }

  // Through a portal (its pick mesh in the scene shown) into the named scene, as soon as
  // that scene plays (its start actions have run).
  void Travel(const wchar_t* pick, const wchar_t* to) {
    ClickOn(mGame, *Current(), pick);
    ASSERT_TRUE(FramesUntil(mGame, [&] { return Playing(to); })) << mGame.Log();
  }

  CGameHarness mGame;
  int mErrors = 0;
};

TEST_F(SampleEffects, TheCottageRoomMovesAndItsStartActionsRunItsEffects) {
  ASSERT_NO_FATAL_FAILURE(Travel(L"TCottage", L"Back_Cottage.xml"));
  CBaseLevel& room = *Current();

  // Started by the room's start action: the mist (stopped in its file), the moth's one
  // crossing and the cat's reserved animation, the one it never plays by itself.
  auto* cat = room.GetObjectAs<CROModelAnimatoinList>(L"Cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->GetCount(), 2);
  EXPECT_EQ(cat->GetReserved(), 1);
  EXPECT_NE(cat->GetAnimation(1), nullptr) << "cat_wake loads from its description";
  EXPECT_EQ(cat->GetCurrent(), 1) << "the start action woke the cat";
  auto* moth = room.GetObjectAs<CMaxAnim>(L"Moth");
  ASSERT_NE(moth, nullptr);
  EXPECT_EQ(moth->GetState(), CMaxAnim::kStatePlayOnce);
  auto* mist = room.GetObjectAs<CROMoveTexture>(L"WindowMist");
  ASSERT_NE(mist, nullptr);
  EXPECT_EQ(mist->GetState(), CROMoveTexture::kPlaying);
  // The first visit's Stop row started the morph pair, which hands itself to the panel.
  auto* portrait = room.GetObjectAs<CMorfing>(L"PortraitGhost");
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->IsStarted(), 1);
  EXPECT_NE(portrait->GetModel2(), nullptr);
  ASSERT_NE(gGamePanel, nullptr);
  EXPECT_TRUE(gGamePanel->IsMorphOn());
  EXPECT_EQ(gGamePanel->GetMorphObject(), portrait);
  EXPECT_EQ(gCurrentUser.mGhostCount, 1) << "the morph counts a ghost object";
  bool portraitDrawn = false;
  for (const SBackObject& o : room.Objects())
    if (o.mNameModel == L"Portrait") portraitDrawn = o.mRenderObject && o.mVisible;
  EXPECT_TRUE(portraitDrawn) << "the portrait itself stays in the room's drawing";
  ASSERT_TRUE(FramesUntil(mGame, [&] { return room.IsIdle(); })) << mGame.Log();

  // Each moves over the frames as its properties say.
  const float u = mist->GetOffsetU();
  ASSERT_TRUE(mGame.Frames(30, kDt));
  EXPECT_NEAR(mist->GetOffsetU() - u, 0.03f * 0.5f, 0.01f) << "0.03 texture widths a second";
  EXPECT_GT(moth->GetTime(), 0.0f);
  const qvrmath::Vec3<float> from = moth->GetAnimPosition();
  ASSERT_TRUE(mGame.Frames(60, kDt));
  EXPECT_GT(moth->GetAnimPosition().x, from.x) << "the moth flies from the window towards the lamp";
  EXPECT_LT(moth->GetAnimPosition().z, from.z);
  ASSERT_TRUE(FramesUntil(mGame, [&] { return moth->GetState() == CMaxAnim::kStateStopped; }, 5.0f))
      << "one crossing, then it is gone";

  auto* hearth = room.GetObjectAs<CFirePart>(L"Hearth");
  ASSERT_NE(hearth, nullptr);
  ASSERT_NE(hearth->GetFire(), nullptr);
  EXPECT_EQ(hearth->GetFire()->GetGridWidth(), 32);
  ASSERT_NE(hearth->GetSparks(), nullptr) << "fire_sparks.png";
  ASSERT_NE(hearth->GetGlow(), nullptr) << "fire_glow.png";
  auto* glow = room.GetObjectAs<CLampa>(L"LampGlow");
  ASSERT_NE(glow, nullptr);
  auto* rays = room.GetObjectAs<CLuchiPil>(L"WindowRays");
  ASSERT_NE(rays, nullptr);
  EXPECT_EQ(rays->GetLayers().size(), 2u);
  auto* embers = room.GetObjectAs<CAnimTexture3D>(L"Embers");
  ASSERT_NE(embers, nullptr);
  EXPECT_EQ(embers->GetFrameCount(), 4) << "embers01.png to embers04.png";
  auto* lamp = room.GetObjectAs<CROAnimTextureLoop>(L"TableLamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->GetFrameCount(), 3);
  auto* mouse = room.GetObjectAs<CROMoveSpline>(L"Mouse");
  ASSERT_NE(mouse, nullptr);
  EXPECT_TRUE(mouse->HasPath()) << "MouseP of Back_Cottage.QVRP";
  ASSERT_NE(mouse->GetFrame(0), nullptr);

  // The clock's pendulum swings on its looped clip.
  auto* clock = room.GetObjectAs<CAnimObject3D>(L"Clock");
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(clock->GetAnimation(), nullptr);
  EXPECT_EQ(clock->GetAnimation()->GetCurrentClip(), L"clock_tick");
  auto swing = [&] {
    const qvrgame::SAnimPose* pendulum = clock->GetAnimation()->GetNodePose(1);
    return pendulum ? pendulum->mRotY : 0.0f;
  };
  EXPECT_TRUE(Changes(mGame, swing, 0.5f));
  ASSERT_TRUE(mGame.Frames(180, kDt));
  EXPECT_EQ(clock->IsState(), qvrgame::E_STATE_ANIMATION_PLAY) << "looped: past its 2 s length";

  EXPECT_TRUE(Changes(mGame, [&] { return hearth->GetFire()->GetColours()[40]; }, 0.5f)) << "the fire burns";
  EXPECT_GT(hearth->GetSparks()->GetCount(), 0);
  EXPECT_TRUE(Changes(mGame, [&] { return glow->GetLampAlpha(); }, 2.0f)) << "the lamp's glow flickers";
  EXPECT_TRUE(Changes(mGame, [&] { return rays->GetLayers()[0].mScroll; }, 0.5f)) << "the dust drifts";
  EXPECT_TRUE(Changes(mGame, [&] { return embers->GetFrame(); }, 0.5f)) << "a frame every 0.25 s";
  EXPECT_TRUE(Changes(mGame, [&] { return lamp->CurrentFrameIndex(); }, 0.5f)) << "6 frames a second";
  EXPECT_TRUE(Changes(mGame, [&] { return mouse->GetPosition().x; }, 10.0f)) << "runs after a rest of 3 to 6 s";
  // Awake, the cat settles back; then it flicks its tail by itself within 4 to 9 seconds.
  ASSERT_TRUE(FramesUntil(mGame, [&] { return cat->GetCurrent() == -1; }, 3.0f));
  EXPECT_TRUE(FramesUntil(mGame, [&] { return cat->GetCurrent() == 0; }, 10.0f)) << "cat_tail at random";

  // Out to the moor and back: the objects are made anew, the start action runs again, the
  // first visit's does not.
  ASSERT_NO_FATAL_FAILURE(Travel(L"TDoor", L"Back_Moor.xml"));
  ASSERT_TRUE(FramesUntil(mGame, [] { return Current()->IsIdle(); })) << mGame.Log();
  ASSERT_NO_FATAL_FAILURE(Travel(L"TCottage", L"Back_Cottage.xml"));
  CBaseLevel& again = *Current();
  ASSERT_NE(again.GetObjectAs<CMaxAnim>(L"Moth"), nullptr);
  EXPECT_EQ(again.GetObjectAs<CMaxAnim>(L"Moth")->GetState(), CMaxAnim::kStatePlayOnce);
  EXPECT_EQ(again.GetObjectAs<CROMoveTexture>(L"WindowMist")->GetState(), CROMoveTexture::kPlaying);
  ASSERT_NE(again.GetObjectAs<CMorfing>(L"PortraitGhost"), nullptr);
  EXPECT_EQ(again.GetObjectAs<CMorfing>(L"PortraitGhost")->IsStarted(), 0) << "the morph is the first visit's";
  EXPECT_FALSE(gGamePanel->IsMorphOn()) << "no second morph effect";
  EXPECT_EQ(gCurrentUser.mGhostCount, 1);
  ASSERT_TRUE(mGame.Frames(120, kDt));
}

TEST_F(SampleEffects, TheMoorsCloudsRainAndGlintsMove) {
  CBaseLevel& moor = *Current();
  auto* clouds = moor.GetObjectAs<COblaka>(L"CloudBank");
  ASSERT_NE(clouds, nullptr);
  ASSERT_EQ(clouds->GetClouds().size(), 5u) << "made at load";
  const float x = clouds->GetClouds()[0].position.x;
  auto* rain = moor.GetObjectAs<CRORain>(L"Rain");
  ASSERT_NE(rain, nullptr);
  ASSERT_NE(rain->GetPoints(), nullptr) << "rain_drop.png";
  auto* glints = moor.GetObjectAs<CBlesk>(L"GlintStar");
  ASSERT_NE(glints, nullptr);
  EXPECT_EQ(glints->GetSparkles().size(), 6u) << "one over each thing to find";
  auto* dew = moor.GetObjectAs<CROBliki>(L"BlikDew");
  ASSERT_NE(dew, nullptr);
  EXPECT_EQ(dew->GetCapacity(), 16) << "35 of the 48 places a hundred";
  ASSERT_TRUE(mGame.Frames(120, kDt));
  EXPECT_GT(clouds->GetClouds()[0].position.x, x) << "blown to the right";
  EXPECT_GT(rain->GetPoints()->GetCount(), 100);
  EXPECT_GT(dew->GetCount(), 0);
  EXPECT_TRUE(FramesUntil(mGame, [&] {
    for (const SBleskSparkle& s : glints->GetSparkles())
      if (s.mState >= 2) return true;
    return false;
  }, 6.0f)) << "a glint flares within its longest wait";
}

TEST_F(SampleEffects, TheChestsCandleFlickersUntilItIsTaken) {
  CBaseLevel& moor = *Current();
  ClickOn(mGame, moor, L"TChest");
  CBaseRegion* chest = moor.GetOpenRegion();
  ASSERT_NE(chest, nullptr) << mGame.Log();
  ASSERT_TRUE(FramesUntil(mGame, [&] { return chest->GetOpenState() == CBaseRegion::kOpen && chest->IsIdle(); }));
  // The candle item draws its flame frames; its pick mesh stays the entry's.
  auto candle = [&] { return chest->GetObjectAs<CSimpleFrameAnim>(L"Candle"); };
  ASSERT_NE(candle(), nullptr);
  EXPECT_EQ(candle()->GetFrameCount(), 3u);
  EXPECT_EQ(candle()->GetPlayMode(), CSimpleFrameAnim::kLoopUpDown);
  EXPECT_NE(chest->Objects()[chest->GetObjectIndex(L"Candle")].mPickMesh, nullptr);
  EXPECT_TRUE(Changes(mGame, [&] { return candle()->GetFrameIndex(); }, 1.0f));

  // Taking it runs its "del_" action, whose Stop row stops the flame. (The region then
  // closes itself and lets its objects go.)
  ClickOn(mGame, *chest, L"TCandle");
  EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(L"find", L"candle"), 3);
  ASSERT_TRUE(moor.GetOpenRegion() == chest && candle()) << "the region closed before its candle was seen";
  EXPECT_EQ(candle()->GetPlayMode(), CSimpleFrameAnim::kStopped);
  const int frame = candle()->GetFrameIndex();
  ASSERT_TRUE(mGame.Frames(10, kDt));
  if (moor.GetOpenRegion() == chest && candle()) {
    EXPECT_EQ(candle()->GetFrameIndex(), frame) << "the flame holds still";
  }
  ASSERT_TRUE(FramesUntil(mGame, [] { return Episod()->GetMode() == kEpisodRolikOver; }, 5.0f)) << mGame.Log();
}

}  // namespace
