#pragma once
// The tutorial tip boxes: a message box with a text, an optional title, buttons and an
// optional "no more tips" check box, pointed at a spot of the screen by an arrow that bobs
// to and fro. Tips are defined by name in "Data\Interface\HintMenu.xml" (docs/formats.md,
// "Tip boxes"); a caller chooses one with SetHint, shows it with ShowHint, then updates and
// draws the box every frame. Shown tips wait in a queue and come up one at a time.
//
// The game makes three (gHintMenu for the scenes and the panel's buttons, gHintMenuPanel
// for the panel slide and the regions, gHintMenuMiniGame for the mini-game frame). The
// operations the scenes, the panel and the mini-game frame call are virtual so that their
// tests can put recording boxes in the globals; a box made without a game core has no
// message box and shows nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvrgame/InitInfo.h"
#include "qvrmath/Rect2.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CGameCore;
class CGUIMessageBox;
class CModelAnimation3D;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qvrgame
class TiXmlElement;

// One tip definition.
struct SHintMenuText {
  std::wstring mText, mTitle;
  qvrgame::SInitInfoKeyText mTextRef, mTitleRef;
  std::wstring mButtonOk, mButtonCancel, mButtonClose;
  std::wstring mCheckText;
  qvrgame::SInitInfoKeyText mCheckRef;
  int mHasCheck = 0;
  float mMaxLengthText = 400.0f, mMaxLengthTitle = 300.0f;
  int mWrapText = 0, mWrapTitle = 0;
  std::wstring mSoundOpen, mSoundClose;
};

// One shown tip, waiting in the queue or up.
struct SHintMenuItem {
  enum : int { kNew = -1, kFadingIn = 0, kUp = 1, kFadingOut = 2 };
  std::wstring mSoundOpen, mSoundClose;
  std::wstring mName;
  qvrmath::Vec3<float> mTarget;
  int mArrow = 0;
  int mAutomatic = 0;
  float mDistance = 0.0f;
  int mHorizontal = 1;  // 0 the target is at the box's left, 1 centre, 2 right
  int mVertical = 4;    // 0 the target is at the box's top, 4 middle, 8 bottom
  int mState = kNew;
  float mAlpha = 0.0f;
  float mFadeSpeed = 0.0f;  // per second; 0 or less: no fade
};

class CHintMenu {
 public:
  static constexpr int kAnswered = 0x80;  // Update: the box was answered, or nothing is queued

  CHintMenu();
  explicit CHintMenu(qvrgame::CGameCore* core);
  virtual ~CHintMenu();
  CHintMenu(const CHintMenu&) = delete;
  CHintMenu& operator=(const CHintMenu&) = delete;

  // Discards everything loaded before and reads the tip file; 1 on success, 0 on failure.
  int LoadFromXml(const wchar_t* file);

  // Makes the tip current when the file defines it (1); else clears the current name (0).
  virtual int SetHint(const std::wstring& name);
  // Queues the current tip at the target (dropping the queue first when asked); 0 without
  // a message box or a current tip.
  virtual int ShowHint(const qvrmath::Vec3<float>& target, int clearQueue, int arrow, int automatic,
                       float distance, float fadeSpeed, int horizontal, int vertical);
  // The message box's event bits; kAnswered when it was answered or nothing is queued.
  virtual int Update(float dt, qvrgame::CMouseCursor* cursor);
  virtual void Render();
  virtual void CloseHint(int atOnce, float fadeSpeed);
  virtual bool IsShown() const { return mShown; }
  virtual bool IsCheckBoxChecked();
  virtual std::wstring GetCurrentHintName() { return mCurrent.mName; }
  // The box's screen rectangle while something is queued; else all zero with scales 1.
  virtual qvrmath::Rect2<float> GetRectRender2D();
  long ReInit();
  void ReLoadTexts();

  // What tests read.
  size_t GetQueueSize() const { return mQueue.size(); }
  const SHintMenuItem* GetFront() const { return mQueue.empty() ? nullptr : &mQueue.front(); }
  bool IsArrowShown() const { return mArrowShown; }
  bool HasDefinition(const std::wstring& name) const { return mTips.count(name) != 0; }
  qvrgame::CGUIMessageBox* GetMessageBox() const { return mBox.get(); }
  qvrgame::CStaticObject3D* GetArrowModel() const { return mArrowModel.get(); }
  float GetArrowWidth() const { return mArrowWidth; }
  const qvrmath::Vec3<float>& GetArrowDirection() const { return mArrowDir; }

 private:
  void Clear();
  void ReadProperties(const TiXmlElement* element, SHintMenuText& out);
  bool PlaceFront();
  void SetAlphas(float alpha);
  void PlaceArrow(const qvrmath::Vec3<float>& at, float angle);
  void ApplyDefinition(const SHintMenuText& tip);
  void RemoveFront();
  std::wstring TextOf(const qvrgame::SInitInfoKeyText& ref) const;

  qvrgame::CGameCore* mCore = nullptr;
  std::unique_ptr<qvrgame::CGUIMessageBox> mBox;
  std::unique_ptr<qvrgame::CModelAnimation3D> mArrowAnim;
  std::unique_ptr<qvrgame::CStaticObject3D> mArrowModel;
  std::wstring mArrowAnimName;
  bool mBobOn = false;
  float mBobSpeed = 0.0f, mBobDelta = 0.0f;
  qvrmath::Vec3<float> mArrowDir, mArrowBase;
  float mBobPhase = 0.0f;
  std::map<std::wstring, SHintMenuText> mTips;
  SHintMenuText mDefaults;
  qvrgame::SInitInfoKeyText mCheckDefaultRef;
  float mArrowWidth = 0.0f;
  SHintMenuItem mCurrent;
  std::vector<SHintMenuItem> mQueue;
  bool mShown = false;
  bool mArrowShown = false;
};

extern CHintMenu* gHintMenu;
extern CHintMenu* gHintMenuPanel;
extern CHintMenu* gHintMenuMiniGame;
