/*
 * Gives the sound, text, render settings and font systems one shared file system, and releases
 * that file system last.
 */
#include "qvrgame/GameCore.h"

namespace qvrgame {

CGameCore::CGameCore() : mSound(mCore.GetSound()), mText(&mFiles) {
  mSound.SetFileSystem(&mFiles);
  mCore.GetRender()->GetRenderSetingsManager()->SetFileSystem(&mFiles);
  mCore.GetRender()->GetFontResources()->SetFileSystem(&mFiles);
}

CGameCore::~CGameCore() {
  mVideo.Frozen();
  mCore.GetRender()->Release();
  mSound.Release();
  mFiles.Release();
}

}  // namespace qvrgame
