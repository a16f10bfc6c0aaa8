#pragma once
// Drives the game library on a game folder frame by frame, as the real program runs it but
// with a controlled clock and injected input: the per-user folder is a temporary one, SDL
// runs its dummy drivers, and every frame advances the clock by a fixed step and mixes that
// much sound on the stepped audio device.
#include <filesystem>
#include <string>

#include "GameApp.h"

class CGameHarness {
 public:
  // gameFolder: the folder with DataLoc/config.xml (the sample by default).
  explicit CGameHarness(std::filesystem::path gameFolder = {});
  // The same on a per-user folder that the caller owns and that outlives the harness: a
  // second run of the game finds the files an earlier run left there.
  CGameHarness(std::filesystem::path gameFolder, std::filesystem::path home);
  ~CGameHarness();
  CGameHarness(const CGameHarness&) = delete;
  CGameHarness& operator=(const CGameHarness&) = delete;

  // WinMain's start-up through the first frame; false when a step failed.
  bool Start();
  // Runs frames of dt seconds; false once the loop has ended (quit or false update).
  bool Frames(int count, float dt = 1.0f / 60.0f);
  // Input, delivered at the next frame's message pump.
  void MoveMouse(int x, int y);
  void Click(int x, int y);
  void Key(int virtualKey);
  // Scene input: the left button held and let go (a drag moves between them), and the
  // window pixel under an interface position (x right, y down, interface units).
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void WindowPoint(float x, float y, int& wx, int& wy) const;
  void ClickInterface(float x, float y);
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A close request as the window manager or SIGTERM sends it, then frames until the loop ends.
  bool CloseWindow(int maxFrames = 600);
  // Releases everything as the end of WinMain does.
  void Finish();

  bool Running() const { return mRunning; }
  std::filesystem::path UserFolder() const;
  std::string Log() const;  // log.html as it stands
  int ErrorEntries() const;

 private:
  std::filesystem::path mGameFolder;
  std::filesystem::path mHome;
  std::filesystem::path mPreviousFolder;
  double mNow = 1000.0;
  bool mPrepared = false;
  bool mRunning = false;
  bool mFinished = false;
  bool mOwnHome = true;

  void Prepare();
};
