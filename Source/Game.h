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
  // Creates and loads the interface's windows; false stops the start.
  bool LoadMenus();
  bool LoadSounds();
  bool LoadParticles();

 private:
  // Runs the entering action; it may change gRequestedState, which is then the state set.
  void EnterState(int state);
  void LeaveState(int state);
  // The per-frame work of the display states (11, 12, 25).
  void UpdateDisplayState(int state);
  // The quit confirmation's frame: it and the background of the screen behind it.
  void UpdateUnderExitMenu(float dt);
  void UpdateScreen(float dt);
  void RenderScreen();
  void UpdateCursor();
  void RenderCursor();
  void SaveCurrentPlayer();
};

// The screen-state codes.
enum : int {
  kStateMainMenu = 0,
  kStateOptions = 2,
  kStateCredits = 4,
  kStateUserList = 5,
  kStateUserNameNew = 6,
  kStateUserNameThenPlay = 7,
  kStatePlay = 8,
  kStateExit = 9,
  kStatePauseMenu = 10,
  kStateNewModeSetting = 11,
  kStateNewSizeSetting = 12,
  kStateUserDelete = 13,
  kStateUserExists = 14,
  kStateMainMenuAfterLoading = 16,
  kStateApplyNewSize = 21,
  kStateApplyNewMode = 22,
  kStateKeepModeQuestion = 23,
  kStateRestorePreviousMode = 24,
  kStatePreviousModeRestoring = 25,
  kStateUserNameFirst = 28,
  kStateTooManyUsers = 29,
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
