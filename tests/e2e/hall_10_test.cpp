// The tenth hall, the gallery of scripted scenes, in the running game, reached at its story
// step as a saved game there resumes: each painting, once open, leads to its scene; the
// scene shows its rules working (the head's pupils follow the pointer and a click raises
// it, the stone face's mouth moves, a piece flies, the floats carry their riders), and its
// plaque (the close-up: its closing) leads back and opens the next painting. The sixth seen,
// the episode ends and the story goes on.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/Level_33.h"
#include "Levels/Level_51.h"
#include "Levels/Level_56.h"
#include "Logic/BaseEpisod.h"
#include "Objects/ROPlavaet.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "Regions/Region_10_1.h"
#include "HallPlay.h"
#include "MenuPlay.h"
#include "ScenePlay.h"
#include "support/GameHarness.h"
#include "Text/WideText.h"

namespace {

using e2e::ClickOn;
using e2e::FramesUntil;
using e2e::StoryBack;
using e2e::StoryPlays;

int Flag(const wchar_t* name) { return gCurrentUser.mGameProgress.GetValue(L"find", name); }

class Hall10Play : public e2e::HallPlay {
 protected:
  Hall10Play() : HallPlay(L"Back_Hall_10.xml") {}
  bool InHall() { return FramesUntil(mGame, [this] { return e2e::HallAtRest(mHall); }); }
  // Through the painting to its scene, started.
  CBaseLevel* Enter(const wchar_t* frame, const wchar_t* level) { return EnterThrough<CBaseLevel>(frame, level); }
};

TEST_F(Hall10Play, EachPaintingOpensTheNextAndTheLastEndsTheEpisode) {
  ASSERT_NO_FATAL_FAILURE(e2e::ResumeSavedGame(mGame, L"s_hall_10_init"));
  const int errorsBefore = mGame.ErrorEntries();
  ASSERT_TRUE(InHall()) << mGame.Log();
  EXPECT_FALSE(e2e::ScreenPointOf(*StoryBack(), L"TFrame_3").has_value()) << "behind its curtain";

  // The head: its lowered pupils follow the pointer; a click raises it.
  auto* eyes = dynamic_cast<CLevel_33*>(Enter(L"TFrame_1", L"Back_33.xml"));
  ASSERT_NE(eyes, nullptr) << mGame.Log();
  EXPECT_EQ(eyes->DownFollows(), 1);
  PointAtScene({-450, 0, 300});
  ASSERT_TRUE(mGame.Frames(3));
  const float left = eyes->GetStaticObject(L"S_Zrachok_01")->GetPosition3D().x;
  PointAtScene({450, 0, 300});
  ASSERT_TRUE(mGame.Frames(3));
  EXPECT_GT(eyes->GetStaticObject(L"S_Zrachok_01")->GetPosition3D().x, left + 5.0f);
  ClickOn(mGame, *eyes, L"TGolova");
  EXPECT_EQ(eyes->UpFollows(), 1);
  EXPECT_EQ(Flag(L"golova_up_b33"), 1);
  ClickOn(mGame, *eyes, L"TExit");
  ASSERT_TRUE(InHall()) << mGame.Log();
  EXPECT_EQ(Flag(L"h10_done_1"), 1);

  // The stone face: its mouth moves within 5.5 s; closed, it counts.
  CBaseLevel& hall = *StoryBack();
  ClickOn(mGame, hall, L"TFrame_2");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return hall.GetOpenRegion() && hall.GetOpenRegion()->IsIdle(); }, 5.0f)) << mGame.Log();
  auto* mouth = dynamic_cast<CRegion_10_1*>(hall.GetOpenRegion());
  ASSERT_NE(mouth, nullptr);
  const int open = mouth->GetObjectIndex(L"S_Rot_03");
  EXPECT_TRUE(FramesUntil(mGame, [&] { return mouth->Objects()[open].mVisible != 0; }, 6.0f)) << "the mouth opened";
  // Shut again (the close waits for the motion's timed rows), its close button, where the
  // open window shows it.
  const int shut = mouth->GetObjectIndex(L"S_Rot_01");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return mouth->Objects()[shut].mVisible != 0; }, 2.0f));
  ASSERT_TRUE(mGame.Frames(2));
  qvrgame::CGUIBaseObject* close = mouth->GetCloseButton();
  ASSERT_NE(close, nullptr);
  const qvrmath::Rect2<float> button = close->GetRectRender2D();
  e2e::ClickAt(mGame, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(FramesUntil(mGame, [&] { return hall.GetOpenRegion() == nullptr && hall.IsIdle(); }, 5.0f)) << mGame.Log();
  EXPECT_EQ(Flag(L"h10_done_2"), 1);

  // The night: the third piece flies at once.
  auto* night = dynamic_cast<CLevel_56*>(Enter(L"TFrame_3", L"Back_56.xml"));
  ASSERT_NE(night, nullptr) << mGame.Log();
  const float x = night->Piece(2).mLine.GetPosition().x;
  ASSERT_TRUE(mGame.Frames(30));
  EXPECT_LT(night->Piece(2).mLine.GetPosition().x, x);
  ClickOn(mGame, *night, L"TExit");

  ASSERT_NE(Enter(L"TFrame_4", L"Back_37.xml"), nullptr) << mGame.Log();
  ClickOn(mGame, *StoryBack(), L"TExit");

  auto* hiding = dynamic_cast<CLevel_51*>(Enter(L"TFrame_5", L"Back_51.xml"));
  ASSERT_NE(hiding, nullptr) << mGame.Log();
  ASSERT_NE(hiding->Gear(), nullptr);
  EXPECT_NEAR(hiding->Gear()->GetPosition3D().x, hiding->HidingPlace()->GetPosition3D().x - 6, 7.0f);
  ClickOn(mGame, *hiding, L"TExit");

  ASSERT_NE(Enter(L"TFrame_6", L"Back_10MG3.xml"), nullptr) << mGame.Log();
  for (int n = 3; n <= 5; ++n) EXPECT_EQ(Flag((L"h10_done_" + std::to_wstring(n)).c_str()), 1) << n;
  const int hallStep = gLogic->FindStep(L"s_hall_10");
  ClickOn(mGame, *StoryBack(), L"TExit");
  ASSERT_TRUE(FramesUntil(mGame, [&] { return gLogic->GetStepIndex() != hallStep || gCurrentState != kStatePlay; }, 15.0f))
      << mGame.Log();
  EXPECT_EQ(mGame.ErrorEntries(), errorsBefore) << mGame.Log();
  ASSERT_TRUE(mGame.CloseWindow());
  mGame.Finish();
}

}  // namespace
