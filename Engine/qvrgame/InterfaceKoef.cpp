/*
 * Keeps one pair of scale factors for the whole program, both 1 until first calculated; an
 * interface of 1920 x 1080 gives 1.5 and 1.125.
 */
#include "qvrgame/InterfaceKoef.h"

#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {
namespace {
float gKW = 1.0f;
float gKH = 1.0f;
}  // namespace

void CalculateInterfaceKoef(CGameCore* core) {
  if (!core || !core->GetRender()) return;
  const float w = core->GetRender()->Get2DWidth(), h = core->GetRender()->Get2DHeight();
  // A size of zero falls back to 1, so nothing is scaled away.
  gKW = w > 0.0f ? w / 1280.0f : 1.0f;
  gKH = h > 0.0f ? h / 960.0f : 1.0f;
}

float GetKW() { return gKW; }
float GetKH() { return gKH; }

}  // namespace qvrgame
