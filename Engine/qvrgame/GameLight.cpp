/*
 * Records the wanted state even without a render system, and sends the light before switching it.
 */
#include "qvrgame/GameLight.h"

#include "qvrgame/GameCore.h"

namespace qvrgame {

long CGameLight::Enable(bool on) {
  mEnabled = on;
  if (!mGameCore || !mGameCore->GetRender()) return -1;
  mGameCore->GetRender()->SetLight(0, mLight);
  mGameCore->GetRender()->LightEnable(0, on);
  return 0;
}

}  // namespace qvrgame
