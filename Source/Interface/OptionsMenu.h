#pragma once
// The options ("Data\Interface\OptionsMenu.xml"): three volumes heard while their sliders
// move, the system cursor instead of the game's, full screen or window, the full-screen
// resolution and wide screen. Apply keeps the volumes and the cursor in the profile and
// asks for a display change when one was chosen; Cancel and Esc bring them back. Opened
// from the main menu (gReturnState 0) or over a running game (gReturnState 10), it returns
// to gReturnState.
//
// After a display change the keep-the-new-mode question ("Data\Interface\SaveOptionsMenu.xml")
// counts 15 seconds down from the end of its opening and goes back to the old mode by
// itself at 0.
#include <string>
#include <vector>

#include "qvrgame/GUIForm.h"

namespace qvrgame {
class CGUICheckBox;
class CGUILabel;
class CGUISlider;
}  // namespace qvrgame

class COptionsMenu : public qvrgame::CGUIForm {
 public:
  COptionsMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~COptionsMenu() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  void ReLoadTexts() override;
  // The game came back to the foreground: the display controls follow the desktop again.
  void UnPause() override;

  virtual void UpdateShowAnimation(float dt);
  virtual void UpdateDisplayControls();
  virtual void Show(int overGame);
  virtual void Hide(int overGame);

  int GetShowState() const { return mShowState; }
  int GetSelectedMode() const { return mSelected; }
  const std::vector<std::wstring>& GetModeTexts() const { return mModeTexts; }

  static void OptionsBCApply();
  static void OptionsBCCancel();
  static void OptionsBCCredits();
  static void OptionsBCLeft();
  static void OptionsBCRight();
  static void OptionsCheckFullClickDisable();

 private:
  void MoveSelection(int step);
  void ShowSelectedText();
  void Close(int pendingState);

  int mShowState = 0;
  float mShowPhase = 0.0f;
  qvrgame::CGUISlider* mMusic = nullptr;
  qvrgame::CGUISlider* mSound = nullptr;
  qvrgame::CGUISlider* mEffects = nullptr;
  qvrgame::CGUILabel* mModeLabel = nullptr;
  qvrgame::CGUIBaseObject* mLeft = nullptr;
  qvrgame::CGUIBaseObject* mRight = nullptr;
  qvrgame::CGUICheckBox* mFull = nullptr;
  qvrgame::CGUICheckBox* mCursor = nullptr;
  qvrgame::CGUICheckBox* mWide = nullptr;
  // The display modes as "W X H" and the one chosen; the choices taken at Show.
  std::vector<std::wstring> mModeTexts;
  int mSelected = 0;
  int mShownFull = 0, mShownCursor = 0, mShownWide = 0;
};

class CSaveOptionsMenu : public qvrgame::CGUIForm {
 public:
  static constexpr float kSeconds = 15.0f;

  CSaveOptionsMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CSaveOptionsMenu() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  void ReLoadTexts() override;

  virtual void UpdateShowAnimation(float dt);
  virtual void Show();
  virtual void Hide();

  int GetShowState() const { return mShowState; }
  float GetCountdown() const { return mCountdown; }

  static void SaveOptionsBCYes();
  static void SaveOptionsBCNo();

 private:
  void ReadTexts();
  // The question with the seconds left; a line break before the count once it runs.
  void ShowCountdown(bool twoLines);

  int mShowState = 0;
  float mShowPhase = 0.0f;
  float mCountdown = 0.0f;
  std::wstring mText1, mText2;
  qvrgame::CGUIBaseObject* mText = nullptr;
};

extern COptionsMenu* gOptionsMenu;
extern CSaveOptionsMenu* gSaveOptionsMenu;
