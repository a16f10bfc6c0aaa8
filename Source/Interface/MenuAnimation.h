#pragma once
// The open and close animation the modal windows share, and the screen-state request that
// ends a closing. A window keeps its show state (0 idle, 1 opening, -1 closing; 2 and -2
// over a running game) and its phase (radians, 0 up to pi); while the state is not 0 it
// runs one step a frame and takes no input. Five variants differ in where the form comes
// from and goes to, how far it shrinks and whether a darkening fades with it
// (docs/DESIGN.md, "Modal windows").
#include <memory>

#include "qvrmath/Vec3.h"

namespace qvrgame {
class CGameCore;
class CGUIForm;
class CStaticObject3D;
}  // namespace qvrgame

enum class EMenuVariant { kA, kB, kC, kD, kE };

// What one step did.
enum class EMenuStep { kRunning, kIdle, kOpened, kClosed };

// One step of the animation in 32-bit floats: opening 5 radians a second, closing 7; the
// ease t = (sin(phase - pi/2) + 1) / 2 reaches exactly 1 on the step that crosses pi, which
// ends it (state 0, the form drawn in 2D again). `darkening` (may be null) fades with a C
// variant to 0.7.
EMenuStep StepMenuAnimation(qvrgame::CGUIForm& form, int& showState, float& showPhase, float dt,
                            EMenuVariant opening, EMenuVariant closing, qvrgame::CStaticObject3D* darkening);

// Show and Hide as every modal window does them: the state, the phase, the start position
// and the window sound. `clearState` is false for the pause menu, which keeps its controls'
// state when shown.
void ShowMenu(qvrgame::CGUIForm& form, int& showState, float& showPhase, const qvrmath::Vec3<float>& start,
              bool clearState);
void HideMenu(qvrgame::CGUIForm& form, int& showState, float& showPhase);

// The closing's end that asks for a screen state: gRequestedState = gPendingState.
void RequestPendingState();

// Registers a window's command with the game core's command registry.
void AddMenuCommand(qvrgame::CGameCore* core, const wchar_t* name, void (*command)());

// The quit and difficulty windows' darkening, the model "Alpha_ekran" of "Ulvane_GP.qvrm".
// A model that does not load is logged with the window's source and kept: it draws nothing.
std::unique_ptr<qvrgame::CStaticObject3D> LoadMenuDarkening(qvrgame::CGameCore* core, const wchar_t* source);
