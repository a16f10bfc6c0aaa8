/*
 * Runs one game window on SDL behind a Windows-style message interface. PumpMessages is the
 * centre: it calls the hook, turns a raised hang-up flag into WM_CLOSE, translates SDL's events,
 * then empties the queue filled by PostMessageW. All of these end in the window's procedure,
 * called on the pumping thread. The one SState holds the window, the queue, the quit flag and
 * which subsystems run. Destroying the window sets the quit flag, which stops both delivery loops
 * and makes the pump answer 3.
 */
#include "Sdl/Window.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <deque>

// The object behind an HWND: CreateGameWindow allocates it and DestroyGameWindow deletes it, so a
// handle must not be dereferenced after that. While mAlive is false, nothing is delivered to
// mProc.
struct PlatformWindow {
  SDL_Window* mSdl = nullptr;
  WNDPROC mProc = nullptr;
  bool mAlive = false;
  bool mDestroying = false;  // between WM_DESTROY and the window's end
};

namespace platform {
namespace {

struct SPosted {
  HWND mWindow;
  UINT mMessage;
  WPARAM mWParam;
  LPARAM mLParam;
};

struct SState {
  bool mVideoStarted = false;
  bool mEventsStarted = false;
  PlatformWindow* mWindow = nullptr;  // the one game window
  // Delivered first in, first out, after SDL's own events of the same pump.
  std::deque<SPosted> mPosted;
  bool mQuitPosted = false;
  int mCursorCount = 0;
  std::function<void()> mPumpHook;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// of different sources are initialised.
SState& State() {
  static SState state;
  return state;
}

// SDL turns SIGINT and SIGTERM into SDL_QUIT; a closed terminal's SIGHUP gets the same
// orderly close. The handler only raises a flag that the next pump turns into WM_CLOSE.
volatile std::sig_atomic_t gHangUp = 0;

// Only a sig_atomic_t is written, because a signal can interrupt any code and SDL or the window
// procedure must not be called from here.
void OnHangUp(int) { gHangUp = 1; }

// Leaves a SIGHUP that is ignored (nohup) or handled by someone else alone.
void CatchHangUp() {
  // InitEvents and InitVideo may both come here; the second time the handler found is OnHangUp,
  // not SIG_DFL, and nothing changes.
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  // System calls that the signal interrupts are restarted where the system allows it, instead of
  // failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

// Gives the Windows virtual key for an SDL key, or 0 for a key without a mapping. Letters come out
// as capitals whatever the shift state: SDLK_c is 2 past SDLK_a and gives 'C'. Left and right
// modifiers share one code.
int VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // SDL numbers the keypad 1 to 9 and then 0, while Windows starts at 0, so KP_0 needs its own
  // case below. KP_3 gives VK_NUMPAD0 + 3.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

// Calls the procedure directly and drops the message when no live window exists. The procedure may
// destroy the window during the call, so the pointer must not be used afterwards.
void Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
  PlatformWindow* window = State().mWindow;
  if (window && window->mAlive && window->mProc) window->mProc(window, message, wParam, lParam);
}

// Appends the code points of a zero-terminated UTF-8 string and leaves out malformed sequences.
// The bytes E2 82 AC start with 2, become 0x82 after the second byte and 0x20AC, the euro sign,
// after the third.
void DecodeUtf8Text(const char* s, std::deque<uint32_t>& out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    uint32_t c = *p;
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character, such as a stray continuation byte.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    c = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++p;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++p) {
      // The closing zero is no continuation byte either, so a cut sequence stops here without
      // reading past the end. The pointer stays on the offending byte, which the outer loop then
      // tries as a new lead byte.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
    }
    if (ok) out.push_back(c);
  }
}

void Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Deliver(WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Deliver(WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Deliver(WM_ACTIVATEAPP, 1, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Deliver(WM_ACTIVATEAPP, 0, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED: Deliver(WM_SIZE, SIZE_MINIMIZED, 0); break;
        case SDL_WINDOWEVENT_RESTORED:
        // Maximizing is reported as a restore too, so the procedure sees just two states:
        // minimized or visible.
        case SDL_WINDOWEVENT_MAXIMIZED: Deliver(WM_SIZE, SIZE_RESTORED, 0); break;
        case SDL_WINDOWEVENT_EXPOSED: Deliver(WM_NCPAINT, 0, 0); break;
        default: break;
      }
      break;
    case SDL_DISPLAYEVENT:
      Deliver(WM_WININICHANGE, 0, 0);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      const int vk = VirtualKey(event.key.keysym.sym);
      // Alt+Enter goes out as a system command instead of a key press. Holding the keys must not
      // send it again, so repeats fall through and arrive as WM_SYSKEYDOWN.
      if (down && alt && vk == VK_RETURN && !event.key.repeat) {
        Deliver(WM_SYSCOMMAND, SC_KEYMENU, VK_RETURN);
        break;
      }
      if (vk == 0) break;
      const UINT message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
      // Bit 30 is Windows' "key was already down" flag, which lets the procedure tell a repeat
      // from a first press.
      Deliver(message, static_cast<WPARAM>(vk), event.key.repeat ? (1 << 30) : 0);
      break;
    }
    case SDL_TEXTINPUT: {
      std::deque<uint32_t> codes;
      DecodeUtf8Text(event.text.text, codes);
      // One text event can hold several characters; each goes out as a whole code point, so those
      // above 0xFFFF need no surrogate pairs.
      for (uint32_t c : codes) Deliver(WM_UNICHAR, c, 0);
      break;
    }
    case SDL_MOUSEMOTION:
      Deliver(WM_MOUSEMOVE, 0, MakeMouseLParam(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const LPARAM at = MakeMouseLParam(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) Deliver(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, at);
      if (event.button.button == SDL_BUTTON_RIGHT) Deliver(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, at);
      break;
    }
    case SDL_MOUSEWHEEL:
      // The high word carries the signed distance, 120 for each notch. One notch towards the user
      // is -120, which becomes 0xFF880000; the shift is done unsigned because the value may be
      // negative.
      Deliver(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint32_t>(event.wheel.y * 120) << 16), 0);
      break;
    default:
      break;
  }
}

}  // namespace

// Repeated calls are cheap and return true. After a failure the flag stays false, so a later call
// tries again.
bool InitVideo(std::string& error) {
  SState& state = State();
  if (state.mVideoStarted) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  CatchHangUp();
  state.mVideoStarted = true;
  return true;
}

bool InitEvents(std::string& error) {
  SState& state = State();
  // Video was started together with events, so either flag means that events already run.
  if (state.mEventsStarted || state.mVideoStarted) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  CatchHangUp();
  state.mEventsStarted = true;
  return true;
}

// SDL counts the starts of each subsystem, so the events-only start and the video start are each
// given back once. The queue and the quit flag are cleared only if video had been started.
void QuitVideo() {
  SState& state = State();
  if (state.mEventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  state.mEventsStarted = false;
  if (!state.mVideoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  state.mVideoStarted = false;
  state.mPosted.clear();
  state.mQuitPosted = false;
}

// The running driver decides. Before video starts SDL names none, and the environment variable is
// consulted instead.
bool IsDummyVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver) return SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted && SDL_strcasecmp(wanted, "dummy") == 0;
}

// Starts video if needed and returns the new handle, or null with the reason in error. A second
// window is refused while the first exists, because events are delivered to the single window in
// the state.
HWND CreateGameWindow(const SWindowParams& params, WNDPROC proc, std::string& error) {
  if (!InitVideo(error)) return nullptr;
  SState& state = State();
  if (state.mWindow) {
    error = "the game window exists already";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  const bool gl = params.mOpenGl && !IsDummyVideoDriver();
  // SDL reads these attributes when it creates the window and its context, so they must be set
  // before SDL_CreateWindow.
  if (gl) {
    flags |= SDL_WINDOW_OPENGL;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  }
  if (params.mFullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* sdl = SDL_CreateWindow(params.mTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     params.mWidth, params.mHeight, flags);
  if (!sdl) {
    error = SDL_GetError();
    return nullptr;
  }
  auto* window = new PlatformWindow;
  window->mSdl = sdl;
  window->mProc = proc;
  window->mAlive = true;
  state.mWindow = window;
  // A quit left over from an earlier window would otherwise end the new window's loop on its first
  // pump.
  state.mQuitPosted = false;
  return window;
}

void DestroyGameWindow(HWND window) {
  SState& state = State();
  // Null is accepted and ignored.
  if (!window || !window->mAlive) return;
  window->mDestroying = true;
  // The window is still alive during this call, so the procedure can use the SDL window while it
  // releases what depends on it.
  if (window->mProc) window->mProc(window, WM_DESTROY, 0, 0);
  window->mAlive = false;
  SDL_DestroyWindow(window->mSdl);
  window->mSdl = nullptr;
  if (state.mWindow == window) state.mWindow = nullptr;
  // Messages for a window that is gone are dropped.
  std::deque<SPosted> kept;
  for (const SPosted& posted : state.mPosted)
    if (posted.mWindow != window) kept.push_back(posted);
  // The queue must hold no pointer to the freed window: a later window could be allocated at the
  // same address and receive the old messages.
  state.mPosted.swap(kept);
  delete window;
  PostQuitMessage(0);
}

// The handle is compared with the current window before it is dereferenced, so a handle whose
// window has been deleted gives false without being read.
bool IsWindowAlive(HWND window) { return window && window == State().mWindow && window->mAlive; }

bool IsWindowDestroying(HWND window) { return window && window->mDestroying; }

void* NativeSdlWindow(HWND window) { return window ? window->mSdl : nullptr; }

// The quit flag is tested before each event and each posted message, so nothing more is delivered
// once a handler has destroyed the window. Messages that a handler posts while the queue is being
// emptied are delivered in the same pump.
int PumpMessages() {
  SState& state = State();
  int result = 0;
  if (state.mPumpHook) state.mPumpHook();
  // Kept until a window is there to be asked.
  if (gHangUp && !state.mQuitPosted && state.mWindow && state.mWindow->mAlive) {
    gHangUp = 0;
    Deliver(WM_CLOSE, 0, 0);
    result = 1;
  }
  if (state.mVideoStarted || state.mEventsStarted) {
    SDL_Event event;
    while (!state.mQuitPosted && SDL_PollEvent(&event)) {
      Translate(event);
      result = 1;
    }
  }
  while (!state.mQuitPosted && !state.mPosted.empty()) {
    // The message is copied and removed before the call, since the procedure may post more or
    // destroy the window, and both change the queue.
    const SPosted posted = state.mPosted.front();
    state.mPosted.pop_front();
    if (posted.mWindow && posted.mWindow == state.mWindow && posted.mWindow->mAlive &&
        posted.mWindow->mProc)
      posted.mWindow->mProc(posted.mWindow, posted.mMessage, posted.mWParam, posted.mLParam);
    result = 1;
  }
  if (state.mQuitPosted) {
    // Taking the quit clears it, so one quit is reported by one pump.
    state.mQuitPosted = false;
    return 3;
  }
  return result;
}

void PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Quit is a flag and not a queue entry, so it overtakes messages that are still waiting.
  if (message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(wParam));
    return;
  }
  State().mPosted.push_back({window, message, wParam, lParam});
}

// Calls the procedure at once, ahead of queued messages, and returns its result; 0 when it cannot
// be called.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window || !window->mAlive || !window->mProc) return 0;
  return window->mProc(window, message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is how an accepted close ends the window; a procedure refuses by not passing WM_CLOSE on.
  // The handle is invalid when this returns.
  if (message == WM_CLOSE) DestroyGameWindow(window);
  return 0;
}

void PostQuitMessage(int) { State().mQuitPosted = true; }

void RaiseGameWindow(HWND window) {
  if (!window || !window->mSdl) return;
  if (SDL_GetWindowFlags(window->mSdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window->mSdl);
  SDL_RaiseWindow(window->mSdl);
}

// Width and height count only for windowed mode; full screen takes the desktop's size.
void SetWindowMode(HWND window, int width, int height, bool fullScreen) {
  if (!window || !window->mSdl) return;
  if (!fullScreen) {
    SDL_SetWindowFullscreen(window->mSdl, 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->mSdl, &w, &h);
    // A window that already has the wanted size keeps its position; only a resize centres it
    // again.
    if (w != width || h != height) {
      SDL_SetWindowSize(window->mSdl, width, height);
      SDL_SetWindowPosition(window->mSdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  } else if (!(SDL_GetWindowFlags(window->mSdl) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    SDL_SetWindowFullscreen(window->mSdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void GetWindowSize(HWND window, int& width, int& height) {
  width = height = 0;
  if (window && window->mSdl) SDL_GetWindowSize(window->mSdl, &width, &height);
}

// Unlike the overload with a third parameter, this one does not start video; until video runs it
// gives the fallback size.
void GetDesktopSize(int& width, int& height) {
  SDL_DisplayMode mode;
  if (State().mVideoStarted && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = 1280;
    height = 960;
  }
}

int ShowCursor(bool show) {
  SState& state = State();
  // Calls must balance: from 0, two hides give -2, and the cursor shows again only after two
  // shows. The count moves even while video is not running.
  state.mCursorCount += show ? 1 : -1;
  if (state.mVideoStarted) SDL_ShowCursor(state.mCursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return state.mCursorCount;
}

bool WarpPointer(HWND window, int x, int y) {
  if (!IsWindowAlive(window) || !window->mSdl || !State().mVideoStarted) return false;
  SDL_WarpMouseInWindow(window->mSdl, x, y);
  return true;
}

void SetPumpHook(std::function<void()> hook) { State().mPumpHook = std::move(hook); }

}  // namespace platform
