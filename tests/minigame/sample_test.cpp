// The sample's mini-game list in the running game: its frame is made with the window
// model and the button layout, played through its tip and closing fade, and drawn,
// without a logged error or warning from the frame.
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIForm.h"
#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameList.h"
#include "support/GameHarness.h"

namespace {

TEST(SampleMiniGames, TheListsFrameLoadsPlaysAndDraws) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  std::vector<CBaseMiniGame*> frames;
  ASSERT_EQ(LoadMiniGameList(gGameCore, L"Data\\MiniGame\\MiniGames.xml", frames), 1) << game.Log();
  ASSERT_EQ(frames.size(), 1u);
  CBaseMiniGame* frame = FindMiniGameIn(frames, L"Moor_Lantern_MG");
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(frame->GetWindowModel(), nullptr);
  ASSERT_NE(frame->GetButtonForm(), nullptr);
  EXPECT_NE(frame->GetCloseButton(), nullptr);
  EXPECT_NE(frame->GetSkipButton(), nullptr);
  EXPECT_NE(frame->GetHintButton(), nullptr);
  EXPECT_NE(frame->GetButtonForm()->FindFont(L"Title"), nullptr);

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(frame->Load(3), 1) << game.Log();
    for (int i = 0; i < 240 && !frame->IsFinished(); ++i) {
      if (i == 120) frame->Finish();
      frame->UpdateFrame(1.0f / 60, gMouseCursor);
      gRenderSystem->Clear();
      gRenderSystem->Begin();
      frame->RenderFrame();
      gRenderSystem->End();
    }
    EXPECT_TRUE(frame->IsFinished());
    frame->UnLoad(3);
  }
  DeleteMiniGames(frames);
  EXPECT_TRUE(game.CloseWindow());
  game.Finish();
  EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
  EXPECT_EQ(game.Log().find("MiniGameMenu"), std::string::npos);
}

}  // namespace
