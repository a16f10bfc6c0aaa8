// The game cursor drives the system pointer: while it follows the pointer, the game's
// moves of the cursor move the pointer too (window pixels), so the next frame's following
// keeps the cursor where the game put it. Runs on SDL's dummy video driver, whose pointer
// moves arrive as WM_MOUSEMOVE like any other.
#include <gtest/gtest.h>

#include <cstdlib>

#include "qvrcore/InputSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrgame/MouseCursor.h"
#include "Sdl/Window.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

qvrcore::CInputSystem* gInput = nullptr;

LRESULT InputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gInput) gInput->InputWindowProc(window, message, wParam, lParam);
  return platform::DefWindowProcW(window, message, wParam, lParam);
}

class CursorPointerTest : public RenderFixture {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    mOldDriver = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    gInput = mCore->GetInput();
    // A 640 x 480 window over the 1280 x 960 interface: two units a pixel.
    ASSERT_EQ(mCore->GetWindow()->Init(L"cursor", L"cursor", 101, 640, 480, 0, InputProc, nullptr), 0);
    gInput->Init(mCore->GetWindow()->GetHWND());
    ASSERT_EQ(Render()->Init(mCore->GetWindow(), qvrcore::SDevInitParams{}), 0) << "keeps the headless device";
  }
  void TearDown() override {
    gInput = nullptr;
    if (mCore) mCore->GetWindow()->DestroyWnd();
    platform::PumpMessages();
    RenderFixture::TearDown();
    platform::QuitVideo();
    if (mOldDriver.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", mOldDriver.c_str(), 1);
  }
  // One frame's start as the main loop has it: messages, input, then the cursor.
  void NextFrame(qvrgame::CMouseCursor& cursor) {
    platform::PumpMessages();
    gInput->Update();
    cursor.Update(0.0f);
  }

  std::string mOldDriver;
};

TEST_F(CursorPointerTest, GameMovesOfAFollowingCursorMoveThePointer) {
  const HWND window = mCore->GetWindow()->GetHWND();
  ASSERT_TRUE(platform::WarpPointer(window, 10, 20));
  platform::PumpMessages();
  gInput->Update();
  EXPECT_EQ(gInput->GetMouseX(), 10);
  EXPECT_EQ(gInput->GetMouseY(), 20);

  qvrgame::CMouseCursor cursor(mCore.get());
  ASSERT_EQ(cursor.GetFollowSystemCursor(), 1);
  cursor.SetPosition2D(640, 480);  // the centre, as the start-up places it
  NextFrame(cursor);
  EXPECT_EQ(gInput->GetMouseX(), 320) << "the pointer went to the centre's pixel";
  EXPECT_EQ(gInput->GetMouseY(), 240);
  EXPECT_FLOAT_EQ(cursor.GetPosition2D().x, 640.0f) << "following kept the game's place";
  EXPECT_FLOAT_EQ(cursor.GetPosition2D().y, 480.0f);

  // A place in the 2D world (origin at the centre, Z up) goes the same way.
  cursor.SetPosition3D({-320, 0, 240});
  NextFrame(cursor);
  EXPECT_EQ(gInput->GetMouseX(), 160);
  EXPECT_EQ(gInput->GetMouseY(), 120);

  // Beyond the window the pointer stops at its edge.
  cursor.SetPosition2D(5000, -30);
  NextFrame(cursor);
  EXPECT_EQ(gInput->GetMouseX(), 639);
  EXPECT_EQ(gInput->GetMouseY(), 0);

  // Not following: the cursor moves alone and the pointer stays.
  cursor.SetFollowSystemCursor(0);
  cursor.SetPosition2D(100, 100);
  NextFrame(cursor);
  EXPECT_EQ(gInput->GetMouseX(), 639);
  EXPECT_FLOAT_EQ(cursor.GetPosition2D().x, 100.0f);

  mCore->GetWindow()->DestroyWnd();
  EXPECT_FALSE(platform::WarpPointer(window, 1, 1)) << "no window, no pointer";
  EXPECT_FALSE(platform::WarpPointer(nullptr, 1, 1));
  cursor.SetFollowSystemCursor(1);
  cursor.SetPosition2D(10, 10);  // harmless without a window
  EXPECT_FLOAT_EQ(cursor.GetPosition2D().x, 10.0f);
}

}  // namespace
}  // namespace rendertest
