#pragma once
// The windows the screen states show that the interface makes in files of their own: the
// options menu, the keep-new-mode question and the credits (states 2, 23 and 4), and the
// notices over the main menu and the game (no sound, a display mode that cannot be used,
// ghost objects, more games). The game reaches them only through these calls; a window
// that is not built in yet is logged once as not there, answers "not visible" and does
// nothing, so the screens around it work without it.
namespace qvrgame { class CMouseCursor; }

namespace statewindow {

enum class EWindow { kOptions, kSaveOptions, kCredits, kNoSound, kMoreGames, kBeyond, kBadWindowMode };

// Creates the window into its global and loads it from its file; false (logged by the
// window) stops the game's start. A window that may be missing answers true without it.
bool Load(EWindow window);
// The window was made and loaded.
bool Exists(EWindow window);
void Show(EWindow window);
bool IsVisible(EWindow window);
void Update(EWindow window, float dt, qvrgame::CMouseCursor* cursor);
void Render(EWindow window);
// The re-layout after a display change; false logs the window's entry.
bool ReInit(EWindow window);
void UnPause(EWindow window);
// Deletes the window and empties its global.
void Release(EWindow window);

}  // namespace statewindow
