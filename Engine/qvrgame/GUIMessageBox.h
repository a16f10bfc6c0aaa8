#pragma once
// The message box of the tip boxes: a title, a text, up to three buttons (OK, Cancel,
// Close) and an optional check box, laid out to fit its texts. Its parts are the children
// named "Title", "Text", "ButtonOk", "ButtonCancel", "ButtonClose" and "Check" of its
// element; a part the element does not give is made with defaults.
//
// UpdateBox answers, on the frame a visible button is clicked: 0x80 (answered), the
// button (0x100 OK, 0x200 Cancel, 0x400 Close) and 0x20 when the check box is checked;
// the box then hides itself. Otherwise the controls' own event bits (below 0x80).
//
// "FileModel" gives the box a model file of its own: the box's "NameModel" is its frame,
// stretched over the laid-out box, and its parts draw the models they name from it.
#include <string>

#include "qvrgame/GUIForm.h"

namespace qvrgame {

class CGUIButton;
class CGUICheckBox;
class CGUILabel;

constexpr unsigned long kMessageBoxChecked = 0x20;
constexpr unsigned long kMessageBoxAnswered = 0x80;
constexpr unsigned long kMessageBoxOk = 0x100;
constexpr unsigned long kMessageBoxCancel = 0x200;
constexpr unsigned long kMessageBoxClose = 0x400;

class CGUIMessageBox : public CGUIForm {
 public:
  CGUIMessageBox(CGameCore* core, CGUIForm* parent);

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  long Update(float dt, CMouseCursor* cursor) override;
  long UpdateBox(float dt, CMouseCursor* cursor) { return Update(dt, cursor); }
  long ReInit() override;

  // The text, wrapped at maxLength units when `wrap` is set; `reserved` is not used.
  void SetText3D(const wchar_t* text, int wrap, const wchar_t* reserved, float maxLength);
  void SetTitle3D(const wchar_t* title, int wrap, const wchar_t* reserved, float maxLength);
  // A non-empty caption shows that button; a caption that is a key of the box's text
  // group shows that text.
  void SetButtonProperty(const wchar_t* ok, const wchar_t* cancel, const wchar_t* close);
  void SetCheckProperty(int hasCheck, const wchar_t* text);
  int GetCheck() const;
  // Shows the box placed against its position: horizontal 0 the position is at the box's
  // left edge, 1 its centre, 2 its right edge; vertical 0 at its top, 4 its middle,
  // 8 its bottom.
  void VisibleBox(int horizontal, int vertical);
  void CloseBox();
  // The screen rectangle; the arguments are kept for the callers' form.
  qvrmath::Rect2<float> GetRectRender2D(float = 0.0f, int = 1) const {
    return CGUIBaseObject::GetRectRender2D();
  }
  const std::wstring& GetDefaultModelFile() const { return mDefaultModelFile; }

  CGUILabel* GetTextLabel() const { return mTextLabel; }
  CGUILabel* GetTitleLabel() const { return mTitle; }
  CGUIButton* GetButton(int index) const { return index >= 0 && index < 3 ? mButtons[index] : nullptr; }
  CGUICheckBox* GetCheckBox() const { return mCheck; }

 private:
  void Layout();
  std::wstring Caption(const wchar_t* text) const;

  CGUILabel* mTitle = nullptr;
  CGUILabel* mTextLabel = nullptr;
  CGUIButton* mButtons[3] = {nullptr, nullptr, nullptr};  // OK, Cancel, Close
  CGUICheckBox* mCheck = nullptr;
  std::wstring mDefaultModelFile;
  float mMargin = 16.0f;
  float mMinWidth = 200.0f;
  float mButtonWidth = 120.0f, mButtonHeight = 40.0f, mCheckHeight = 28.0f;
  float mTextMax = 400.0f, mTitleMax = 300.0f;
  bool mTextWrap = false, mTitleWrap = false;
  int mHorizontal = 1, mVertical = 4;
};

}  // namespace qvrgame
