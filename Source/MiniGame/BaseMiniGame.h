#pragma once
// The frame a named mini-game is shown in: a darkening window model over the screen, a
// small form of buttons (close, skip, hint) in one of five layouts, the mini-game's tip
// shown after a short delay, and a closing fade. Concrete mini-games derive from it and
// call UpdateFrame and RenderFrame from their own Update and Render; a host (a scene, the
// logic or the episode) starts it with Load and asks IsFinished. Formats in
// docs/formats.md, "Mini-game list and button layouts".
#include <string>

#include "qvrgame/BaseObject.h"
#include "qvrmath/Vec3.h"
#include "MiniGame/MemControlDe.h"

namespace qvrgame {
class CGameCore;
class CGUIBaseObject;
class CGUIForm;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qvrgame

class CBaseMiniGame : public qvrgame::CBaseObject {
 public:
  // Seconds before the tip is shown; the darkening window fades out over the same time.
  static constexpr float kTipDelay = 1.0f;
  static constexpr long kFail = static_cast<long>(static_cast<int>(0x80004005u));  // E_FAIL

  explicit CBaseMiniGame(qvrgame::CGameCore* core);
  ~CBaseMiniGame() override;

  // Engine operations. Load keeps the flags, reloads the owned models and starts the
  // frame afresh (every host starts a mini-game through it).
  using qvrgame::CBaseObject::Load;
  int Load(unsigned long flags) override;
  long Render() override { return 0; }
  long Update(float, qvrgame::CMouseCursor*) override { return 0; }
  long Release(int flags) override;
  int UnLoad(unsigned long) override { return 1; }

  // While it runs the scene behind it is neither updated nor drawn.
  virtual int IsFullScreen() { return 1; }
  // Won (the host then runs the "end_mini_" ending, else "close_mini_").
  virtual int IsCompleted() { return 0; }
  virtual int StopsAmbientSounds() { return 0; }
  virtual void CloseTip();
  virtual long RenderFrame();
  // The window model, then the button form of the layout file (none: no buttons).
  virtual long LoadWindow(const wchar_t* file);
  virtual long UpdateFrame(float dt, qvrgame::CMouseCursor* cursor);
  // The layout by buttons type, then LoadWindow; answers 0. A wrong buttons type (logged)
  // loads nothing; a window model that does not load (logged) leaves the frame without one.
  virtual long Init(unsigned long initOptions);
  // Start hook, called by the host once the frame is loaded.
  virtual long SpareHook() { return 0; }
  virtual void ReLoadTexts();

  void Finish();
  bool IsFinished() const { return mFinishing && mState == 1; }
  // Waiting for the tip, not finishing, the window fully dark: as a fresh start.
  void Restart();

  // The layout file of a buttons type (0..4); null for any other.
  static const wchar_t* ButtonsFile(int type);

  int GetState() const { return mState; }
  int GetFinishing() const { return mFinishing; }
  float GetTimerAlpha() const { return mTimerAlpha; }
  int GetLoadFlags() const { return mLoadFlags; }
  int GetButtonsType() const { return mButtonsType; }
  void SetButtonsType(int type) { mButtonsType = type; }
  void SetHintButtonOn(int on) { mHintButtonOn = on; }
  qvrgame::CStaticObject3D* GetWindowModel() const { return mWindowModel; }
  qvrgame::CGUIForm* GetButtonForm() const { return mButtonForm; }
  qvrgame::CGUIBaseObject* GetCloseButton() const { return mCloseButton; }
  qvrgame::CGUIBaseObject* GetSkipButton() const { return mSkipButton; }
  qvrgame::CGUIBaseObject* GetHintButton() const { return mHintButton; }

 protected:
  void ShowTip();
  void DeleteButtonForm();

  CMemControlDe mHolders;
  int mLoadFlags = 3;
  int mModelFlags = 8;
  int mFinishing = 0;
  int mHintButtonOn = 1;
  int mState = 0;  // 0 waiting for the tip, 1 running, 2 closing
  int mButtonsType = 0;
  float mTimerAlpha = kTipDelay;  // state 0: seconds to the tip; always the window's alpha
  qvrmath::Vec3<float> mPositions[4] = {};  // kept for the concrete mini-games
  qvrgame::CStaticObject3D* mWindowModel = nullptr;
  qvrgame::CGUIForm* mButtonForm = nullptr;
  qvrgame::CGUIBaseObject* mCloseButton = nullptr;
  qvrgame::CGUIBaseObject* mSkipButton = nullptr;
  qvrgame::CGUIBaseObject* mHintButton = nullptr;
};
