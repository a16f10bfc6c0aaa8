#pragma once
// What the scene classes with rules in code share (the factory table in SceneFactory.cpp
// names them): the mode check of their action hook, the progress flags they read, the
// finished-games list they record in, the numbered object names they bind, their sounds,
// and the drawing hook that hides the "Model_Name" placeholder.
//
// A concrete scene binds its objects on "a_back_start" (pointers into the scene's object
// table, never owned, empty when the table lacks the name) and rebuilds its game state
// there each time it is started; nothing of that state is saved.
#include <string>

#include "qvrmath/Vec3.h"

class CBaseBack;

namespace qvrgame {
class CMouseCursor;
class CTriangleObject3D;
}
namespace qvrcore {
class CInputSystem;
}

namespace concrete {

// Mode 1 is a query: a concrete scene answers it at once and changes nothing.
constexpr int kQueryMode = 1;

// "a_Fishka_%.2d" with n: the name of the n-th member of a numbered family (from 1).
std::wstring NumberedName(const wchar_t* prefix, int n);

// The current player's quest flag (category "find"); an absent flag reads 0.
int ProgressFlag(const std::wstring& name);

// Appends the mini-game id to the current player's finished list unless it is there, so
// the list holds each id once; true when it was appended.
bool RecordFinishedMiniGame(const std::wstring& id);

// The scene's sound, started from its beginning (with restart 0, a sound already playing
// goes on).
void PlaySceneSound(CBaseBack& scene, const wchar_t* name, int restart = 1);

// The scene's input system (the global one when the scene has no game core); may be null.
qvrcore::CInputSystem* SceneInput(CBaseBack& scene);
// The left button's state this frame (state 1 went down, 2 held, 4 went up).
bool LeftButton(CBaseBack& scene, int state);

// The cosine ease of an animation's progress t (0..1): (1 - cos(pi t)) / 2.
float CosEase(float t);

// The drawing hook of the scenes that hide their "Model_Name" entry (marked for custom
// drawing on start): that entry draws nothing, every other goes to the base hook.
void RenderElementHideModelName(CBaseBack& scene, int index);

// True when the table entry at index is the one named (its NameModel, without regard to
// case): a drawing hook's test for its anchor.
bool IsEntry(CBaseBack& scene, int index, const wchar_t* name);

// True when the pick mesh is there and the point lies on it, straight down the vertical axis.
bool PickHit(qvrgame::CTriangleObject3D* mesh, const qvrmath::Vec3<float>& point);

// The point at fraction t of the straight way from a to b.
qvrmath::Vec3<float> Between(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b, float t);

}  // namespace concrete
