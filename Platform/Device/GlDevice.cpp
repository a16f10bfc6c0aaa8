// OpenGL 3.3 core device on the SDL window. The context is made once per window and
// survives every display change, so no texture or buffer is ever reloaded for one.
#include <SDL.h>
#include <epoxy/gl.h>

#include "Platform/Device/RenderDevice.h"
#include "Platform/Sdl/Window.h"

namespace platform {
namespace {

class CGlDevice final : public IRenderDevice {
 public:
  CGlDevice(SDL_Window* window, SDL_GLContext context) : mWindow(window), mContext(context) {}
  ~CGlDevice() override {
    if (mContext) SDL_GL_DeleteContext(mContext);
  }
  const char* Name() const override { return "OpenGL"; }
  bool IsHeadless() const override { return false; }

  void Clear(uint32_t argb) override {
    glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                 ((argb >> 24) & 0xFF) / 255.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  void BeginFrame() override {
    int w = 0, h = 0;
    DrawableSize(w, h);
    glViewport(0, 0, w, h);
  }
  void Present() override { SDL_GL_SwapWindow(mWindow); }
  void SetDepthTest(bool on) override {
    if (on)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
  }
  void DrawableSize(int& width, int& height) const override {
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
  }

 private:
  SDL_Window* mWindow;
  SDL_GLContext mContext;
};

}  // namespace

std::unique_ptr<IRenderDevice> CreateGlDevice(PlatformWindow* window, std::string& error) {
  auto* sdl = static_cast<SDL_Window*>(NativeSdlWindow(window));
  if (!sdl) {
    error = "no window";
    return nullptr;
  }
  if (!(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL)) {
    error = "the window has no OpenGL surface";
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) {
    error = SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  // Adaptive vsync where the driver has it, else plain vsync; the frame pacer does the rest.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return std::make_unique<CGlDevice>(sdl, context);
}

}  // namespace platform
