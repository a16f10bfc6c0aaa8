// Hosting a mini-game in a scene: the "Run MiniGame" row and what wait code 1 does when
// it starts, each frame and when it finishes.
#include <algorithm>

#include "qvrcore/InputSystem.h"
#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"
#include "Levels/BaseBack.h"
#include "MiniGame/BaseMiniGame.h"

namespace {
std::wstring NameOf(CBaseMiniGame* game) {
  const wchar_t* n = game->GetName();
  return n ? n : L"";
}
}  // namespace

int CBaseBack::RunMiniGame(const std::wstring& name, const SActionCommand& command) {
  (void)command;
  CBaseMiniGame* game = gSceneLogic ? gSceneLogic->FindMiniGame(name) : nullptr;
  if (!game) {
    LOG_ERROR(L"Find mini game %s", name.c_str());
    return 0;
  }
  if (mHostedMiniGame) {
    // One hosted game at a time: the pointer is what wait code 1 runs when it reaches the
    // front, so a second one would take the first one's place before it ends.
    if (std::find(mWaitQueue.begin(), mWaitQueue.end(), 1) != mWaitQueue.end()) {
      LOG_ERROR(L"Run mini game %s: mini game %s is still running", name.c_str(), NameOf(mHostedMiniGame).c_str());
      return 0;
    }
    // Its wait was emptied away (skipped or cleared): it can never run; let it go.
    LOG_WARNING(L"Mini game %s was left without its wait", NameOf(mHostedMiniGame).c_str());
    if (mHostedMiniGame != game) mHostedMiniGame->UnLoad(3ul);
    mHostedMiniGame = nullptr;
  }
  mHostedMiniGame = game;
  game->Load(3ul);
  if (gScenePanel) gScenePanel->DropCursorPredmet(1);
  const bool full = game->IsFullScreen() != 0;
  if (full) PushSceneEvent(9, 0);
  PushSceneEvent(1, 0);
  if (full) PushSceneEvent(10, 0);
  return 1;
}

void CBaseBack::OnMiniGameComplete(const std::wstring& name) { RunAction(L"end_mini_" + name, 0, 0, -1); }

void CBaseBack::StartHostedMiniGame() {
  if (!mHostedMiniGame) return;
  mHostedMiniGame->SpareHook();
  if (mGameCore && mGameCore->GetInput()) mGameCore->GetInput()->ClearStateButton(0);
  if (mHostedMiniGame && mHostedMiniGame->StopsAmbientSounds()) FadeOutAmbientSounds();
}

void CBaseBack::UpdateHostedMiniGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (!mHostedMiniGame) return;
  // Escape belongs to the mini-game here, not to the game menu.
  qvrcore::CInputSystem* input = mGameCore ? mGameCore->GetInput() : nullptr;
  if (input && input->IsVKey(VK_ESCAPE, 1)) input->ClearStateVKey(VK_ESCAPE);
  mHostedMiniGame->Update(dt, cursor);
}

bool CBaseBack::IsHostedMiniGameDone() const { return !mHostedMiniGame || mHostedMiniGame->IsFinished(); }

void CBaseBack::FinishHostedMiniGame(CBaseMiniGame* ended) {
  if (!ended) return;
  // Let go of it first: its ending action may host the next game, which must not be
  // taken for this one and unloaded below.
  if (mHostedMiniGame == ended) mHostedMiniGame = nullptr;
  const std::wstring name = NameOf(ended);
  if (ended->IsFinished() && ended->IsCompleted()) OnMiniGameComplete(name);
  else RunAction(L"close_mini_" + name, 0, 0, -1);
  if (ended->StopsAmbientSounds()) ResumeAmbientSounds();
  // Unless the ending started this same game again.
  if (mHostedMiniGame != ended) ended->UnLoad(3ul);
}
