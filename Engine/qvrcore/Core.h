#pragma once
// The engine core: the low-level systems a game core is built on.
#include <memory>

#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/WindowSystem.h"
#include "qvrsound/SoundSystem.h"

namespace qvrcore {

class CCore {
 public:
  CWindowSystem* GetWindow() { return &mWindow; }
  CInputSystem* GetInput() { return &mInput; }
  CRenderSystem* GetRender() { return &mRender; }
  qvrsound::CSoundSystem* GetSound() { return &mSound; }

 private:
  // Declared so that destruction runs render before window: the device goes first.
  CWindowSystem mWindow;
  CInputSystem mInput;
  qvrsound::CSoundSystem mSound;
  CRenderSystem mRender;
};

}  // namespace qvrcore
