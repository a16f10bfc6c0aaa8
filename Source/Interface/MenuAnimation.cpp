/*
 * Fades, scales and slides the modal windows in and out. ShowMenu and HideMenu reset the phase and
 * set the state; StepMenuAnimation then moves the form a step a frame until the phase reaches pi,
 * and reports kOpened or kClosed on that step. State and phase belong to the calling window and
 * are passed by reference, so no running animation is kept here. RequestPendingState belongs at
 * the end of a closing, so a window may still fill gPendingState after it has called HideMenu.
 */
#include "Interface/MenuAnimation.h"

#include <cmath>

#include "AppSetting.h"
#include "Game.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ScriptFunctions.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrlog/Log.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
const qvrmath::Vec3<float> kOpenPlace{4.0f, 0.0f, 4.0f};

// mFrom is where an opening starts and mTo where a closing ends; the other end of both moves is
// kOpenPlace.
struct SVariant {
  qvrmath::Vec3<float> mFrom, mTo;
  float mShrink;  // the closing scale's end
  bool mMoves, mScales, mDarkens;
};

// The enum's value is the row index, so the rows must stay in the order kA to kE.
const SVariant& VariantOf(EMenuVariant v) {
  static const SVariant kVariants[] = {
      {{124.0f, 0.0f, -36.0f}, {-362.0f, 0.0f, -64.0f}, 0.2f, true, true, false},  // A
      {{-412.0f, 0.0f, -216.0f}, {-512.0f, 0.0f, 4.0f}, 0.5f, true, true, false},  // B
      {{4.0f, 0.0f, 584.0f}, {-512.0f, 0.0f, 4.0f}, 0.2f, true, true, true},       // C
      {{}, {}, 0.2f, false, true, false},                                          // D
      {{}, {}, 1.0f, false, false, false},                                         // E
  };
  return kVariants[static_cast<int>(v)];
}

qvrmath::Vec3<float> Mix(const qvrmath::Vec3<float>& a, float wa, const qvrmath::Vec3<float>& b, float wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

void PlayWindowSound(const wchar_t* name) {
  if (gSoundSystem) gSoundSystem->Play(name, 0.0f, 1);
}

}  // namespace

EMenuStep StepMenuAnimation(qvrgame::CGUIForm& form, int& showState, float& showPhase, float dt,
                            EMenuVariant opening, EMenuVariant closing, qvrgame::CStaticObject3D* darkening) {
  const bool isOpening = showState == 1 || showState == 2;
  const bool isClosing = showState == -1 || showState == -2;
  if (isOpening) {
    // The way from 0 to pi takes about 0.63 seconds at this rate and about 0.45 at the closing's.
    showPhase += dt * 5.0f;
  } else if (isClosing) {
    showPhase += dt * 7.0f;
  } else {
    showState = 0;
    return EMenuStep::kIdle;
  }
  // Past pi t keeps this 1, so a long frame cannot overshoot and the last step lands on the end
  // values.
  float t = 1.0f;
  EMenuStep result = EMenuStep::kRunning;
  if (showPhase < kPi) {
    t = (std::sin(showPhase - kHalfPi) + 1.0f) * 0.5f;
  } else {
    showState = 0;
    form.SetRender2D(1);
    result = isOpening ? EMenuStep::kOpened : EMenuStep::kClosed;
    if (isOpening) LOG_INFO(L"%s is open.", form.GetFileName().c_str());
  }
  const SVariant& v = VariantOf(isOpening ? opening : closing);
  // With a C opening of the options over a game there is no darkening: the caller passes none.
  const float shown = isOpening ? t : 1.0f - t;
  form.SetAlpha(shown);
  if (v.mScales) {
    // Halfway, at phase pi/2, t is 0.5: an opening scales to 0.5 + 0.5 * 0.2 = 0.6, a closing of
    // variant B to 0.5 + 0.5 * 0.5 = 0.75.
    const float s = isOpening ? t + (1.0f - t) * 0.2f : shown + t * v.mShrink;
    form.SetScaleX(s);
    form.SetScaleZ(s);
  }
  if (v.mMoves)
    form.SetPosition3D(isOpening ? Mix(kOpenPlace, t, v.mFrom, 1.0f - t) : Mix(kOpenPlace, shown, v.mTo, t));
  if (v.mDarkens && darkening) darkening->SetAlpha(shown * 0.7f);
  return result;
}

// Leaves the state at 1, so a window shown over a running game has to change it to 2 after this
// call.
void ShowMenu(qvrgame::CGUIForm& form, int& showState, float& showPhase, const qvrmath::Vec3<float>& start,
              bool clearState) {
  if (clearState) form.ClearState();
  form.SetPosition3D(start);
  showPhase = 0.0f;
  showState = 1;
  PlayWindowSound(L"I_Otkrytie_okna");
}

void HideMenu(qvrgame::CGUIForm& form, int& showState, float& showPhase) {
  form.ClearState();
  showPhase = 0.0f;
  showState = -1;
  PlayWindowSound(L"I_Zakrytie_okna");
}

void RequestPendingState() { gRequestedState = gPendingState; }

void AddMenuCommand(qvrgame::CGameCore* core, const wchar_t* name, void (*command)()) {
  if (core) qvrgame::GetScriptFunctions(core)->AddCommand(name, command);
}

std::unique_ptr<qvrgame::CStaticObject3D> LoadMenuDarkening(qvrgame::CGameCore* core, const wchar_t* source) {
  auto darkening = std::make_unique<qvrgame::CStaticObject3D>(core);
  if (!darkening->LoadModel(L"Ulvane_GP.qvrm", L"Alpha_ekran", 11, 2))
    LOG_ERROR(L"Load game panel Alpha_ekran (%s)", source);
  darkening->SetRender2D(1);
  return darkening;
}
