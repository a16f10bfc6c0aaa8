#pragma once
// The controls a form file makes: label, button, check box, slider, list box, edit box
// and background picture.
#include <string>
#include <vector>

#include "qvrgame/GUIBaseObject.h"

namespace qvrgame {

class CGUILabel : public CGUIBaseObject {
 public:
  CGUILabel(CGameCore* core, CGUIForm* parent);
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  // Width of the text as drawn, in interface units (0 without a font).
  float GetTextLenght3D() const;
  float GetTextHeight3D() const;
  // The text's rectangle in 2D interface space.
  qvrmath::Rect2<float> GetTextRect2D() const { return GetRectRender2D(); }
  // Draws the one character at `index` where it stands in the laid-out text.
  long RenderSymbol(int index);
  // Wrap the text at the control's width ("Perenos").
  void SetWrap(bool wrap) {
    mWrap = wrap;
    mDrawRevision.Bump();
  }

 protected:
  long Draw(float alpha) override;
  bool mWrap = false;
};

class CGUIButton : public CGUIBaseObject {
 public:
  CGUIButton(CGameCore* core, CGUIForm* parent);
  long UpdateWithInput(float dt, const SGUIInput& input) override;

 protected:
  long Draw(float alpha) override;
};

class CGUICheckBox : public CGUIBaseObject {
 public:
  CGUICheckBox(CGameCore* core, CGUIForm* parent);
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  int GetCheck() const { return mCheck ? 1 : 0; }
  void SetCheck(int check) { mCheck = check != 0; }

 protected:
  long Draw(float alpha) override;
  bool mCheck = false;
  qvrcore::CTexture mTextureCheck;  // "TextureCheck": drawn while checked
};

// Horizontal slider; its value runs 0 at the left edge to 1 at the right.
class CGUISlider : public CGUIBaseObject {
 public:
  CGUISlider(CGameCore* core, CGUIForm* parent);
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  float GetValue() const { return mValue; }
  void SetValue(float value);  // clamped to 0..1; NaN is 0

 protected:
  long Draw(float alpha) override;
  float mValue = 0;
  qvrcore::CTexture mTextureThumb;  // "TextureThumb"
};

class CGUIListBox : public CGUIBaseObject {
 public:
  CGUIListBox(CGameCore* core, CGUIForm* parent);
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  void AddItem(const wchar_t* text);
  void ClearItems();
  int GetCount() const { return static_cast<int>(mItems.size()); }
  const std::wstring& GetItem(int index) const;
  int GetSelect() const { return mSelect; }
  void SetSelect(int index);  // -1 or out of range: nothing selected
  int GetFirstVisible() const { return mFirst; }
  int GetRows() const;
  float GetItemHeight() const { return mItemHeight; }

 protected:
  long Draw(float alpha) override;
  std::vector<std::wstring> mItems;
  int mSelect = -1;
  int mFirst = 0;
  float mItemHeight = 24;
  uint32_t mSelectFill = 0x60FFFFFFu;
};

// One line of text typed by the player: any character but control characters, up to a
// length limit; Backspace removes the last character. Only the focused box takes text;
// a click focuses it, Enter answers clicked.
class CGUIEditBox : public CGUIBaseObject {
 public:
  static constexpr int kDefaultMaxLength = 64;
  CGUIEditBox(CGameCore* core, CGUIForm* parent);
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long UpdateWithInput(float dt, const SGUIInput& input) override;
  void SetText(const wchar_t* text) override;  // cut to the length limit
  void SetFocus(int focus);
  int GetFocus() const { return mFocus ? 1 : 0; }
  void SetMaxLength(int length);
  int GetMaxLength() const { return mMaxLength; }

 protected:
  long Draw(float alpha) override;
  bool mFocus = false;
  int mMaxLength = kDefaultMaxLength;
  float mBlink = 0;
};

class CGUIBackground : public CGUIBaseObject {
 public:
  CGUIBackground(CGameCore* core, CGUIForm* parent);
};

}  // namespace qvrgame
