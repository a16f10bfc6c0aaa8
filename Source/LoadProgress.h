#pragma once
// The loading screen. Its logo sequence, progress bar and load-time profile come with the
// loading-screen work; until then a step only keeps the window's messages flowing.
class CLoadProgress {
 public:
  bool Init();
  // One loading step; false when loading is to stop (the window was closed meanwhile).
  bool Step(int renderOnly);
  void Finish() {}
  int IsDone() const { return 1; }
  void Update(float dt) {}
  void SetAbort() { mAbort = true; }
  bool IsAborted() const { return mAbort; }

 private:
  bool mAbort = false;
};
