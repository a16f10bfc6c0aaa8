/*
 * Answers the calls for these windows with fixed results: loading and re-layout succeed, and no
 * window exists or is visible. Load and Show also go through NotThere, which logs each window
 * once.
 */
#include "Interface/StateWindows.h"

#include "qvrlog/Log.h"

namespace statewindow {

namespace {

const wchar_t* NameOf(EWindow window) {
  switch (window) {
    case EWindow::kOptions: return L"The options menu";
    case EWindow::kSaveOptions: return L"The keep-new-mode question";
    case EWindow::kCredits: return L"The credits window";
    case EWindow::kNoSound: return L"The no-sound notice";
    case EWindow::kMoreGames: return L"The more-games window";
    case EWindow::kBeyond: return L"The ghost-object notice";
    case EWindow::kBadWindowMode: return L"The bad-display-mode notice";
  }
  return L"A window";
}

void NotThere(EWindow window) {
  // One slot for each EWindow value, kOptions at 0 to kBadWindowMode at 6; a new value needs a
  // larger array, or the index runs past the end.
  static bool logged[7] = {};
  bool& once = logged[static_cast<int>(window)];
  if (once) return;
  once = true;
  LOG_INFO(L"%s is not there yet.", NameOf(window));
}

}  // namespace

bool Load(EWindow window) {
  NotThere(window);
  return true;
}
bool Exists(EWindow) { return false; }
void Show(EWindow window) { NotThere(window); }
bool IsVisible(EWindow) { return false; }
void Update(EWindow, float, qvrgame::CMouseCursor*) {}
void Render(EWindow) {}
bool ReInit(EWindow) { return true; }
void UnPause(EWindow) {}
void Release(EWindow) {}

}  // namespace statewindow
