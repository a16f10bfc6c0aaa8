/*
 * Runs a box that asks a question and reports the answer. LoadProperty reads the element, takes or
 * makes the parts and leaves the box hidden. The setters change texts and visibility and then call
 * Layout, which measures the labels, sizes the box and stacks the parts from the top down.
 * VisibleBox shows it; UpdateWithInput turns a button click into answer bits and hides it again
 * through CloseBox. The part pointers are null until LoadProperty has run, so the methods that use
 * them check first.
 */
#include "qvrgame/GUIMessageBox.h"

#include <algorithm>

#include "qvrcore/Font.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameCore.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

namespace {
// The names, the bits and mButtons share one index order: OK, Cancel, Close.
const wchar_t* const kButtonNames[3] = {L"ButtonOk", L"ButtonCancel", L"ButtonClose"};
constexpr unsigned long kButtonBits[3] = {kMessageBoxOk, kMessageBoxCancel, kMessageBoxClose};
}  // namespace

CGUIMessageBox::CGUIMessageBox(CGameCore* core, CGUIForm* parent) : CGUIForm(core, parent) {
  mType = EGUIType::MessageBox;
}

long CGUIMessageBox::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  // "FileModel" is the model file of the box and its parts (its frame, its buttons) and
  // of what its owner adds (a tip's arrow); without it they take their form's.
  mDefaultModelFile = e ? AttributeUtf8(e, "FileModel") : std::wstring();
  // Set before the form's LoadProperty runs, since the controls are read there.
  if (!mDefaultModelFile.empty()) mModelFile = mDefaultModelFile;
  // The box's own model is its frame, stretched over the laid-out box.
  mFitModel = true;
  if (CGUIForm::LoadProperty(e, flags, flags2) < 0) return -1;
  mMargin = std::max(0.0f, AttributeFloat(e, "Margin", mMargin));
  mMinWidth = std::max(0.0f, AttributeFloat(e, "Width", mMinWidth));
  mButtonWidth = std::max(1.0f, AttributeFloat(e, "ButtonWidth", mButtonWidth));
  mButtonHeight = std::max(1.0f, AttributeFloat(e, "ButtonHeight", mButtonHeight));
  qvrcore::CFont* font = FindFont(AttributeUtf8(e, "Font"));
  // Finds a child by name and type, or makes one with the box's font. The second argument is a
  // null pointer that only carries the type. The form owns the control; the pointer returned is
  // borrowed. A child of that name but another type fails the cast, so a new control is made
  // beside it.
  auto part = [&](const wchar_t* name, auto* made) {
    using T = std::remove_pointer_t<decltype(made)>;
    if (T* found = GetChildAs<T>(name)) return found;
    auto control = std::make_unique<T>(mGameCore, this);
    control->SetName(name);
    control->SetFont(font);
    return static_cast<T*>(AddChild(std::move(control)));
  };
  mTitle = part(L"Title", static_cast<CGUILabel*>(nullptr));
  mTextLabel = part(L"Text", static_cast<CGUILabel*>(nullptr));
  for (int i = 0; i < 3; ++i) mButtons[i] = part(kButtonNames[i], static_cast<CGUIButton*>(nullptr));
  mCheck = part(L"Check", static_cast<CGUICheckBox*>(nullptr));
  for (int i = 0; i < 3; ++i) {
    if (mButtons[i]->GetWidth() <= 0) mButtons[i]->SetSize(mButtonWidth, mButtonHeight);
    mButtons[i]->SetVisible(0);
  }
  mCheck->SetVisible(0);
  mVisible = false;
  Layout();
  return 0;
}

// Null or empty text gives an empty string, which SetButtonProperty takes as "hide this button". A
// key the text group does not know falls through and is shown as it stands.
std::wstring CGUIMessageBox::Caption(const wchar_t* text) const {
  if (!text || !*text) return std::wstring();
  if (mGameCore && !GetDefaultTextGroup().empty()) {
    std::wstring found = mGameCore->GetTextManager()->GetText(GetDefaultTextGroup(), text);
    if (!found.empty()) return found;
  }
  return text;
}

void CGUIMessageBox::SetText3D(const wchar_t* text, int wrap, const wchar_t*, float maxLength) {
  if (!mTextLabel) return;
  mTextLabel->SetText(text);
  mTextWrap = wrap != 0;
  // A limit of zero or less means the default of 400 units, not "no limit".
  mTextMax = maxLength > 0.0f ? maxLength : 400.0f;
  Layout();
}

void CGUIMessageBox::SetTitle3D(const wchar_t* title, int wrap, const wchar_t*, float maxLength) {
  if (!mTitle) return;
  mTitle->SetText(title);
  mTitleWrap = wrap != 0;
  mTitleMax = maxLength > 0.0f ? maxLength : 300.0f;
  Layout();
}

void CGUIMessageBox::SetButtonProperty(const wchar_t* ok, const wchar_t* cancel, const wchar_t* close) {
  const wchar_t* captions[3] = {ok, cancel, close};
  for (int i = 0; i < 3; ++i) {
    if (!mButtons[i]) continue;
    const std::wstring caption = Caption(captions[i]);
    mButtons[i]->SetText(caption.c_str());
    mButtons[i]->SetVisible(caption.empty() ? 0 : 1);
  }
  Layout();
}

void CGUIMessageBox::SetCheckProperty(int hasCheck, const wchar_t* text) {
  if (!mCheck) return;
  mCheck->SetVisible(hasCheck ? 1 : 0);
  // Each call starts unchecked, so the answer to an earlier question does not carry over.
  mCheck->SetCheck(0);
  mCheck->SetText(text);
  Layout();
}

int CGUIMessageBox::GetCheck() const { return mCheck ? mCheck->GetCheck() : 0; }

// Sizes the box around its texts, with z pointing up and the origin at its centre. With the
// default sizes, two buttons and a text 20 high and at most 256 wide, the button row is 2 * 120 +
// 16 = 256, the width 256 + 32 = 288 and the height 16 + 36 + 56 = 108. The text's centre is then
// at z = 28 and the buttons' at z = -18, x = -68 and 68.
void CGUIMessageBox::Layout() {
  if (!mTextLabel || !mTitle || !mCheck) return;
  // Only wrapped text is held to max; an unwrapped text widens the box as far as it needs.
  auto measure = [](CGUILabel* label, bool wrap, float max, float& w, float& h) {
    label->SetWrap(wrap);
    label->SetSize(max, 0);
    w = label->GetText().empty() ? 0.0f : std::min(label->GetTextLenght3D(), max);
    h = label->GetText().empty() ? 0.0f : label->GetTextHeight3D();
    if (!wrap) w = label->GetTextLenght3D();
  };
  float tw, th, xw, xh;
  measure(mTitle, mTitleWrap, mTitleMax, tw, th);
  measure(mTextLabel, mTextWrap, mTextMax, xw, xh);
  int buttons = 0;
  for (CGUIButton* b : mButtons) buttons += b && b->GetVisible() ? 1 : 0;
  const float rowWidth = buttons > 0 ? buttons * mButtonWidth + (buttons - 1) * mMargin : 0.0f;
  const float ch = mCheck->GetVisible() ? mCheckHeight : 0.0f;
  const float bh = buttons > 0 ? mButtonHeight : 0.0f;
  const float m = mMargin;
  const float width = std::max({mMinWidth, tw + 2 * m, xw + 2 * m, rowWidth + 2 * m});
  float height = m;
  for (float part : {th, xh, ch, bh})
    if (part > 0.0f) height += part + m;
  const qvrmath::Vec3<float> offset = mOffset;
  const bool resized = mWidth != width || mHeight != height;
  mWidth = width;
  mHeight = height;
  float top = height * 0.5f - m;
  // A part of zero height does not move top, so an empty title or hidden check box leaves no gap.
  auto place = [&](CGUIBaseObject* c, float w, float h, float x) {
    c->SetSize(w, h);
    c->SetPosition3D({x, 0.0f, top - h * 0.5f});
    if (h > 0.0f) top -= h + m;
  };
  place(mTitle, width - 2 * m, th, 0.0f);
  place(mTextLabel, width - 2 * m, xh, 0.0f);
  place(mCheck, width - 2 * m, ch, 0.0f);
  float x = -rowWidth * 0.5f + mButtonWidth * 0.5f;
  for (CGUIButton* b : mButtons) {
    if (!b || !b->GetVisible()) continue;
    b->SetSize(mButtonWidth, mButtonHeight);
    b->SetPosition3D({x, 0.0f, top - mButtonHeight * 0.5f});
    x += mButtonWidth + m;
  }
  // The alignment against the box's position.
  mOffset.x = mHorizontal == 0 ? width * 0.5f : mHorizontal == 2 ? -width * 0.5f : 0.0f;
  // To put the position on the top edge the box moves down by half its height: -54 for a height of
  // 108.
  mOffset.z = mVertical == 0 ? -height * 0.5f : mVertical == 8 ? height * 0.5f : 0.0f;
  // Its size and offset place it and its controls.
  if (resized || mOffset.x != offset.x || mOffset.z != offset.z) mDrawRevision.Bump();
}

// Values outside the listed ones centre the box on that axis.
void CGUIMessageBox::VisibleBox(int horizontal, int vertical) {
  mHorizontal = horizontal == 0 || horizontal == 2 ? horizontal : 1;
  mVertical = vertical == 0 || vertical == 8 ? vertical : 4;
  ClearState();
  mVisible = true;
  Layout();
}

void CGUIMessageBox::CloseBox() {
  ClearState();
  mVisible = false;
}

long CGUIMessageBox::ReInit() {
  const long result = CGUIForm::ReInit();
  Layout();
  return result;
}

long CGUIMessageBox::Update(float dt, CMouseCursor* cursor) {
  return UpdateWithInput(dt, ReadInput(mGameCore, cursor));
}

long CGUIMessageBox::UpdateWithInput(float dt, const SGUIInput& input) {
  if (!mVisible) return 0;
  unsigned long events = static_cast<unsigned long>(CGUIForm::UpdateWithInput(dt, input));
  // In a control's own events 0x20 is not the check mark; it has that meaning only together with
  // kMessageBoxAnswered.
  events &= 0x7Fu;  // the answer bits are the box's own
  for (int i = 0; i < 3; ++i) {
    if (mButtons[i] && mButtons[i]->GetVisible() && (mButtons[i]->GetEvent() & kGUIEventClicked)) {
      // The check box is read before CloseBox clears the state. The answer replaces the controls'
      // bits: Cancel with the box checked gives 0x80 + 0x200 + 0x20 = 0x2A0.
      events = kMessageBoxAnswered | kButtonBits[i] | (GetCheck() ? kMessageBoxChecked : 0u);
      CloseBox();
      break;
    }
  }
  // Stored after CloseBox, so that its ClearState cannot wipe the answer.
  mEvent = events;
  return static_cast<long>(events);
}

}  // namespace qvrgame
