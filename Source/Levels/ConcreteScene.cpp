/*
 * Stateless helpers that scene classes call with themselves as the argument: object names and pick
 * tests, the player's progress, sounds, input and two small formulas. Sound and input come from
 * the scene's game core, and from the globals only for a scene with no core. Nothing is kept here;
 * the one lasting change is the finished list in gCurrentUser.
 */
#include "Levels/ConcreteScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qvrcore/InputSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/TriangleObject3D.h"
#include "AppSetting.h"
#include "Levels/BaseBack.h"
#include "Profiles/UserInfo.h"
#include "Text/WideText.h"

namespace concrete {

std::wstring NumberedName(const wchar_t* prefix, int n) {
  // At least two digits are written: 3 gives "03", 12 gives "12" and 100 would give "100".
  wchar_t number[16];
  std::swprintf(number, std::size(number), L"%.2d", n);
  return std::wstring(prefix) + number;
}

int ProgressFlag(const std::wstring& name) { return gCurrentUser.mGameProgress.GetValue(L"find", name); }

bool RecordFinishedMiniGame(const std::wstring& id) {
  if (gCurrentUser.HasFinishedMiniGame(id)) return false;
  gCurrentUser.mFinishedMiniGames.push_back(id);
  return true;
}

void PlaySceneSound(CBaseBack& scene, const wchar_t* name, int restart) {
  qvrgame::CGameCore* core = scene.GetGameCore();
  // A core without a sound system stays silent; the global one isn't tried then.
  qvrgame::CGameSoundSystem* sound = core ? core->GetSound() : gSoundSystem;
  if (sound) sound->Play(name, 0.0f, restart);
}

qvrcore::CInputSystem* SceneInput(CBaseBack& scene) {
  qvrgame::CGameCore* core = scene.GetGameCore();
  return core ? core->GetInput() : gInputSystem;
}

bool LeftButton(CBaseBack& scene, int state) {
  qvrcore::CInputSystem* input = SceneInput(scene);
  return input && input->IsButton(0, state);
}

float CosEase(float t) { return (1.0f - std::cos(3.1415927f * t)) / 2.0f; }

void RenderElementHideModelName(CBaseBack& scene, int index) {
  const auto& table = scene.Objects();
  if (index >= 0 && index < static_cast<int>(table.size()) && text::EqualsNoCase(table[index].mNameModel, L"Model_Name"))
    return;
  // The qualified call goes past the scene's own override. A plain virtual call would come back
  // here from that override without end.
  scene.CBaseBack::RenderElement(index);
}

bool IsEntry(CBaseBack& scene, int index, const wchar_t* name) {
  const auto& table = scene.Objects();
  return index >= 0 && index < static_cast<int>(table.size()) && text::EqualsNoCase(table[index].mNameModel, name);
}

bool PickHit(qvrgame::CTriangleObject3D* mesh, const qvrmath::Vec3<float>& point) {
  float depth = 0.0f;
  return mesh && mesh->PickOrthoPointY(point, depth);
}

// t isn't clamped: above 1 the point lies beyond b.
qvrmath::Vec3<float> Between(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace concrete
