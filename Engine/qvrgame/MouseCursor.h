#pragma once
// The mouse cursor the game draws: named looks from a cursor file (docs/formats.md,
// "Cursor file"), some of them animated, its place in the 2D interface (x right, y down,
// from the top-left corner) and the scene point under it.
#include <cstdint>
#include <string>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {

class CGameCore;

class CMouseCursor {
 public:
  explicit CMouseCursor(CGameCore* core = nullptr) : mGameCore(core) {}

  // Reads the cursor file and loads every look's picture. Negative when the file cannot be
  // read or holds no usable look (logged with the file's name); looks whose picture is
  // missing are left out with a warning.
  long Load(const wchar_t* file);
  // The same from the file's bytes (file names it in the log).
  long LoadFromBytes(const std::string& bytes, const wchar_t* file);
  void Release();

  // Chooses a look by name or by its number in the file. A look that is already shown
  // keeps its animation unless restart is set. Unknown looks are logged once and change
  // nothing.
  void SetCursor(const wchar_t* name, int restart);
  void SetCursor(int index, int restart);
  const wchar_t* GetCursorName() const;
  size_t GetCursorCount() const { return mLooks.size(); }
  int GetFrame() const { return mFrame; }

  // Moves the cursor; while it follows the system pointer, the pointer is moved to the
  // same place, so that following does not take the cursor back.
  void SetPosition2D(float x, float y);
  void GetPosition2D(qvrmath::Vec3<float>& position, int flag) const;
  qvrmath::Vec3<float> GetPosition2D() const { return {mX, mY, 0}; }
  // The scene point under the cursor (CCamera::OrthoScreenToWorld with the 2D size).
  qvrmath::Vec3<float> GetPosition3D(int flag) const;
  void SetPosition3D(const qvrmath::Vec3<float>& world);

  void SetVisible(int visible) { mVisible = visible != 0; }
  int GetVisible() const { return mVisible ? 1 : 0; }
  // While set, the cursor follows the system pointer in Update, and the game's moves of
  // the cursor move the pointer.
  void SetFollowSystemCursor(int on) { mFollow = on != 0; }
  int GetFollowSystemCursor() const { return mFollow ? 1 : 0; }

  // A temporary look shown over whatever look is chosen, for `seconds` of Update's time
  // (0 or less: until ClearTempCursor). `system`: the system pointer may show meanwhile
  // (the look is drawn beside it, a wait sign for instance). An unknown look changes nothing.
  void SetTempCursor(const wchar_t* name, float seconds, int system);
  void ClearTempCursor();
  int IsTempCursor() const { return mTemp >= 0 ? 1 : 0; }
  // A temporary look is shown and lets the system pointer show too.
  int IsTempCursorSystem() const { return mTemp >= 0 && mTempSystem ? 1 : 0; }

  // Takes the pointer position from the input system (window pixels to interface units)
  // and advances the animation and the temporary look's time.
  long Update(float dt);
  // Draws the look at the cursor's place (its hot spot on the point); the temporary one
  // while it is shown.
  long Render();
  // With the system pointer shown: draws only what the pointer cannot show, a temporary
  // look or a look other than the first one of the file (the plain arrow).
  long RenderHint();

 private:
  void MovePointer();
  struct SLook {
    std::wstring mName;
    qvrcore::CTexture mTexture;
    float mWidth = 0, mHeight = 0, mHotX = 0, mHotY = 0;
    int mFrames = 1;
    float mFps = 0;
    bool mLoop = true;
  };
  CGameCore* mGameCore;
  std::vector<SLook> mLooks;
  int FindLook(const wchar_t* name) const;
  int mCurrent = -1;
  int mTemp = -1;
  float mTempLeft = 0;
  bool mTempSystem = false;
  int mFrame = 0;
  float mTime = 0;
  float mX = 0, mY = 0;
  bool mVisible = true;
  bool mFollow = true;
  int mSetting = -1;
  std::vector<std::wstring> mUnknownLogged;
};

}  // namespace qvrgame
