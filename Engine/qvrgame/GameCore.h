#pragma once
// The game core: the engine core plus the game-level systems (file system, text manager,
// game sound system, video player). The game takes each into a global at start-up.
#include <memory>

#include "qvrcore/Core.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ModelAnimationManager.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/ScriptFunctions.h"
#include "qvrgame/TextManager.h"
#include "qvrvideo/VideoPlayer.h"

namespace qvrgame {

class CGameCore {
 public:
  CGameCore();
  ~CGameCore();
  CGameCore(const CGameCore&) = delete;
  CGameCore& operator=(const CGameCore&) = delete;

  qvrcore::CCore* GetCore() { return &mCore; }
  qvrcore::CWindowSystem* GetWindow() { return mCore.GetWindow(); }
  qvrcore::CInputSystem* GetInput() { return mCore.GetInput(); }
  qvrcore::CRenderSystem* GetRender() { return mCore.GetRender(); }
  CGameSoundSystem* GetSound() { return &mSound; }
  CTextManager* GetTextManager() { return &mText; }
  qvrvideo::CVideoPlayer* GetVideoPlayer() { return &mVideo; }
  qvrfile::CFileSystem* GetFileSystem() { return &mFiles; }
  CParticleStateManager* GetParticleStateManager() { return &mParticles; }
  // The command registry that form buttons run their commands from.
  CScriptFunctions* GetScript() { return &mScript; }
  // The registered model animations (CModelAnimation3D finds its clips here).
  CModelAnimationManager* GetAnimModelManager() { return &mAnimModels; }

 private:
  qvrfile::CFileSystem mFiles;
  qvrcore::CCore mCore;
  CGameSoundSystem mSound;
  CTextManager mText;
  qvrvideo::CVideoPlayer mVideo;
  CParticleStateManager mParticles;
  CScriptFunctions mScript;
  CModelAnimationManager mAnimModels;
};

}  // namespace qvrgame
