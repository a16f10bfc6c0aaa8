#pragma once
// The one game object: loads the game before the main loop, switches the screen states
// once per frame, runs and draws the screen shown, and frees it all at the end. Its
// operations are virtual so that tests can drive the application with a recording game.
namespace qvrgame { class CGameCore; }

class Game {
 public:
  Game();
  virtual ~Game() = default;

  virtual bool Init(qvrgame::CGameCore* core);
  virtual bool Start();
  virtual bool Update(float dt);
  virtual bool Render();
  virtual bool Release();
  virtual bool ReInit();
  virtual void Pause();
  virtual void UnPause();
  // A window-close request after start-up while active: true refuses it (the player is
  // saved and the next frame asks for the exit state).
  virtual bool OnCloseRequest();

  // Leaves gCurrentState and enters gRequestedState when they differ.
  void SwitchState();
  // Creates and loads the interface's windows (the game panel so far); false stops the start.
  bool LoadMenus();
  bool LoadSounds();
  bool LoadParticles();

 private:
  void EnterState(int state);
  // The quit confirmation's frame: it and the background of the screen behind it.
  void UpdateUnderExitMenu(float dt);
  void SaveCurrentPlayer();
};

// The screen-state codes this game has so far.
enum : int {
  kStateMainMenu = 0,
  kStateOptions = 2,
  kStateCredits = 4,
  kStatePlay = 8,
  kStateExit = 9,
  kStatePauseMenu = 10,
  kStateSettingMode = 11,           // a new display mode is being set
  kStateSettingInterfaceSize = 12,  // a new interface size is being set
  kStateMainMenuAfterLoading = 16,
  kStateApplyInterfaceSize = 21,
  kStateApplyMode = 22,
  kStateKeepMode = 23,     // the keep-the-new-mode question
  kStateRestoreMode = 24,  // go back to the previous mode
  kStateRestoringMode = 25,
  kStateLeavePlay = 95,
  kStateResumePlay = 96,
  kStateRememberMode = 99,
  kStateLoading = 100,
  kStateGuide = 102,
};

extern Game* gGame;
extern int gCurrentState;
extern int gRequestedState;
extern int gPendingState;
extern int gReturnState;
extern int gExitRequest;  // 0 none, 1 the window is to close, 2 the main menu's Exit
extern int gExitMenuShown;
extern int gExitMenuReturnState;
extern float gSoundVolume;
extern float gMusicVolume;
extern float gEffectVolume;

// Handed to the sound list's loading: the first call only counts, every later one makes a
// loading step; 0 stops the loading.
int SoundLoadProgressCallback(int done, int total);
