/*
 * Loads, updates and draws the basic controls of a form on top of CGUIBaseObject. Loading runs the
 * base's reader first and then the control's own attributes; a negative result stops it. On update
 * the interactive controls call TrackPointer, act on the bits it leaves in mEvent, add
 * kGUIEventChanged when their value moves, and pass the action on through RunCommand. Drawing puts
 * the box down first and text or marks over it in 2D interface space, while pointer hits are
 * worked out in the world box.
 */
#include "qvrgame/GUIControls.h"

#include <algorithm>
#include <cmath>

#include "qvrcore/Font.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GUIReadHelpers.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

namespace {

// Leaves the texture as it is when there is no device or the attribute is empty. A failed load
// puts back a default texture instead of failing the control, so Draw can test IsLoaded and fall
// back on plain shapes.
void LoadOptionalTexture(qvrcore::CRenderSystem* render, const TiXmlElement* e, const char* name,
                         qvrcore::CTexture& texture) {
  if (!render || !render->GetDevice()) return;
  const std::wstring file = AttributeUtf8(e, name);
  if (!file.empty() && render->LoadTexture(file.c_str(), &texture) < 0)
    texture = qvrcore::CTexture();
}

}  // namespace

// --- label ---

CGUILabel::CGUILabel(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::Label;
}

long CGUILabel::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (CGUIBaseObject::LoadProperty(e, flags, flags2) < 0) return -1;
  mWrap = AttributeInt(e, "Perenos", 0) != 0;
  return 0;
}

long CGUILabel::UpdateWithInput(float dt, const SGUIInput& input) {
  return CGUIBaseObject::UpdateWithInput(dt, input);
}

// With wrapping this is the widest of the broken lines, not the control's width; without it the
// text is measured unbroken.
float CGUILabel::GetTextLenght3D() const {
  if (!mFont || !mFont->IsCreated()) return 0.0f;
  if (!mWrap || mWidth <= 0) return mFont->GetTextWidth(mText);
  std::vector<qvrcore::STextLine> lines;
  mFont->BreakLines(mText, mWidth, lines);
  float w = 0;
  for (const qvrcore::STextLine& l : lines) w = std::max(w, l.width);
  return w;
}

// The last line adds only its character height, not a full step: three lines with a character
// height of 20 and a step of 24 give 20 + 24 * 2 = 68.
float CGUILabel::GetTextHeight3D() const {
  if (!mFont || !mFont->IsCreated() || mText.empty()) return 0.0f;
  if (!mWrap || mWidth <= 0) return mFont->GetTextHeight(mText);
  std::vector<qvrcore::STextLine> lines;
  mFont->BreakLines(mText, mWidth, lines);
  return lines.empty() ? 0.0f
                       : mFont->GetMaxHChar() + mFont->GetLineStep() * static_cast<float>(lines.size() - 1);
}

long CGUILabel::Draw(float alpha) {
  DrawBox(&mTexture, mFill, alpha);
  // The wrap flag is added only for this call, so mAlign itself never has to follow SetWrap.
  DrawText(mText, mAlign | (mWrap ? qvrcore::kTextWrap : 0u), alpha);
  return 0;
}

// Treats the text as one unwrapped line. An index outside the text, a hidden label or a missing
// font draws nothing and still returns 0.
long CGUILabel::RenderSymbol(int index) {
  if (!mVisible || index < 0 || static_cast<size_t>(index) >= mText.size()) return 0;
  if (!mFont || !mFont->IsCreated()) return 0;
  const qvrmath::Rect2<float> r = GetRectRender2D();
  const float total = mFont->GetTextWidth(mText);
  float x = r.left;
  if (mAlign & qvrcore::kTextRight) x = r.right - total;
  else if (mAlign & qvrcore::kTextCenterX) x = r.left + (r.width - total) * 0.5f;
  // The character starts after the width of all the text before it: index 3 of "Hello" is moved
  // right by the width of "Hel".
  x += mFont->GetTextWidth(std::wstring_view(mText).substr(0, static_cast<size_t>(index)));
  // The alignment is already worked into x, so the character is drawn left-aligned from there;
  // only the vertical flags are kept. The right edge is moved out by the text's width to leave
  // room for text wider than the control.
  const qvrmath::Rect2<float> one(x, r.top, r.right + total, r.bottom);
  return mFont->Draw2DText2D(one, GetWorldAlpha(), mText, index, 1,
                             qvrcore::kTextLeft | (mAlign & (qvrcore::kTextCenterY | qvrcore::kTextBottom)),
                             mColour);
}

// --- button ---

CGUIButton::CGUIButton(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::Button;
}

long CGUIButton::UpdateWithInput(float, const SGUIInput& input) {
  TrackPointer(input);
  if (mEvent & kGUIEventClicked) RunCommand();
  return static_cast<long>(mEvent);
}

long CGUIButton::Draw(float alpha) {
  // A disabled button is drawn at half strength, so an alpha of 0.8 becomes 0.4; this covers
  // whatever the base draws.
  if (!mEnable) alpha *= 0.5f;
  return CGUIBaseObject::Draw(alpha);
}

// --- check box ---

CGUICheckBox::CGUICheckBox(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::CheckBox;
  mAlign = qvrcore::kTextLeft | qvrcore::kTextCenterY;
}

long CGUICheckBox::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (CGUIBaseObject::LoadProperty(e, flags, flags2) < 0) return -1;
  mCheck = AttributeInt(e, "Check", 0) != 0;
  LoadOptionalTexture(RenderSystem(), e, "TextureCheck", mTextureCheck);
  return 0;
}

// The state flips before the command runs, so the command receives the new state: 1 when the click
// has just checked the box. SetCheck, by contrast, neither raises an event nor runs the command.
long CGUICheckBox::UpdateWithInput(float, const SGUIInput& input) {
  TrackPointer(input);
  if (mEvent & kGUIEventClicked) {
    mCheck = !mCheck;
    mEvent |= kGUIEventChanged;
    RunCommand(mCheck ? 1 : 0);
  }
  return static_cast<long>(mEvent);
}

long CGUICheckBox::Draw(float alpha) {
  // A checked box without its own picture falls back on the normal one, and then looks the same in
  // both states.
  const qvrcore::CTexture* texture = mCheck && mTextureCheck.IsLoaded() ? &mTextureCheck : &mTexture;
  if (texture->IsLoaded() || mModel) {
    DrawBox(texture, mFill, alpha);
    DrawText(mText, mAlign, alpha);
    return 0;
  }
  // Without a picture: the fill behind it all, a square frame at the left edge in the
  // text's colour, filled while checked, and the text beside the square.
  DrawBox(nullptr, mFill, alpha);
  const qvrmath::Rect2<float> r = GetRectRender2D();
  // In a rectangle 100 wide and 40 high the square's side is 28 and the inset 6, so it spans 6 to
  // 34 from the left and from the top.
  const float side = std::min(r.height, r.width) * 0.7f;
  const float inset = (r.height - side) * 0.5f;
  const qvrmath::Rect2<float> box(r.left + inset, r.top + inset, r.left + inset + side,
                                  r.top + inset + side);
  // The frame is a tenth of the side but at least one unit, so it does not vanish on small boxes.
  const float line = std::max(1.0f, side * 0.1f);
  FillRect2D({box.left, box.top, box.right, box.top + line}, mColour, alpha);
  FillRect2D({box.left, box.bottom - line, box.right, box.bottom}, mColour, alpha);
  // The side strips start below the top one and end above the bottom one. Overlapping corners
  // would be blended twice and stand out when the colour is translucent.
  FillRect2D({box.left, box.top + line, box.left + line, box.bottom - line}, mColour, alpha);
  FillRect2D({box.right - line, box.top + line, box.right, box.bottom - line}, mColour, alpha);
  if (mCheck) {
    const float in = line * 2.0f;
    FillRect2D({box.left + in, box.top + in, box.right - in, box.bottom - in}, mColour, alpha);
  }
  DrawTextIn({box.right + inset, r.top, r.right, r.bottom}, mText, mAlign, alpha);
  return 0;
}

// --- slider ---

CGUISlider::CGUISlider(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::Slider;
}

long CGUISlider::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (CGUIBaseObject::LoadProperty(e, flags, flags2) < 0) return -1;
  SetValue(AttributeFloat(e, "Value", 0.0f));
  LoadOptionalTexture(RenderSystem(), e, "TextureThumb", mTextureThumb);
  return 0;
}

void CGUISlider::SetValue(float value) {
  // The test is written as a negation because every comparison with NaN is false: NaN thus takes
  // the first branch, where value <= 0.0f would let it through.
  mValue = !(value > 0.0f) ? 0.0f : value > 1.0f ? 1.0f : value;
}

// The value follows the pointer while the slider is busy and on the click itself, but the command
// runs only on the click, not at each step of a drag.
long CGUISlider::UpdateWithInput(float, const SGUIInput& input) {
  TrackPointer(input);
  if (mEvent & (kGUIEventBusy | kGUIEventClicked)) {
    float cx, cz, hw, hh;
    WorldBox(cx, cz, hw, hh);
    const float before = mValue;
    // Maps the pointer from the box's left edge to its right: with centre 200, half width 50 and
    // pointer 175 the value is (175 - 150) / 100 = 0.25. A box without width gives 0 and avoids
    // the division.
    SetValue(hw > 0.0f ? (input.x - (cx - hw)) / (2.0f * hw) : 0.0f);
    // Compared after clamping, so dragging on past an end raises no further change.
    if (mValue != before) mEvent |= kGUIEventChanged;
  }
  if (mEvent & kGUIEventClicked) RunCommand();
  return static_cast<long>(mEvent);
}

long CGUISlider::Draw(float alpha) {
  DrawBox(&mTexture, mFill, alpha);
  qvrcore::CRenderSystem* render = RenderSystem();
  if (!mTextureThumb.IsLoaded() && !mModel) {
    // Without a thumb picture: the part up to the value and a thumb, in the text's colour.
    const qvrmath::Rect2<float> r = GetRectRender2D();
    // For a rectangle 200 by 20 at value 0.25, x lies 50 from the left and h is 10. The bar is
    // then 8 high, in the middle, and the thumb 10 wide over the full height.
    const float x = r.left + r.width * mValue, h = r.height * 0.5f;
    FillRect2D({r.left, r.top + h * 0.6f, x, r.bottom - h * 0.6f}, (mColour & 0x00FFFFFFu) | 0x80000000u,
               alpha);
    FillRect2D({x - h * 0.5f, r.top, x + h * 0.5f, r.bottom}, mColour, alpha);
  } else if (render && mTextureThumb.IsLoaded()) {
    const qvrmath::Rect2<float> r = GetRectRender2D();
    // Here h is half the height, so the thumb picture is a square centred on the value; at 0 and 1
    // half of it reaches past the control's edge.
    const float x = r.left + r.width * mValue, h = r.height * 0.5f;
    const uint32_t colour = (static_cast<uint32_t>(255.0f * alpha) << 24) | 0x00FFFFFFu;
    const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {
        {x - h, r.top, 0, colour, 0, 0}, {x + h, r.top, 0, colour, 1, 0},
        {x + h, r.bottom, 0, colour, 1, 1}, {x - h, r.bottom, 0, colour, 0, 1}};
    render->DrawTexturedQuads2D(&mTextureThumb, render->GetInterfaceSetingID(), quad, 4);
  }
  return 0;
}

// --- list box ---

CGUIListBox::CGUIListBox(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::ListBox;
  mAlign = qvrcore::kTextCenterX | qvrcore::kTextCenterY;
}

long CGUIListBox::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (CGUIBaseObject::LoadProperty(e, flags, flags2) < 0) return -1;
  mItemHeight = AttributeFloat(e, "ItemHeight", mItemHeight);
  // GetRows and Draw divide by the item height, so zero, negative and NaN values are refused here.
  if (!(mItemHeight > 0.0f)) {
    LOG_ERROR(L"List box %s: ItemHeight must be above 0.", mName.c_str());
    return -1;
  }
  if (!guiread::ReadColour(e, "SelectFill", mSelectFill)) {
    LOG_ERROR(L"List box %s: SelectFill is not AARRGGBB hex.", mName.c_str());
    return -1;
  }
  for (const TiXmlElement* item = IterateChildrenElementUpper(e, "Item", nullptr); item;
       item = IterateChildrenElementUpper(e, "Item", item))
    mItems.push_back(AttributeUtf8(item, "Text"));
  return 0;
}

// Counts whole rows only: height 100 with items of 24 gives 4. The minimum of 1 keeps a very low
// box usable.
int CGUIListBox::GetRows() const {
  return std::max(1, static_cast<int>(std::floor(mHeight / mItemHeight)));
}

void CGUIListBox::AddItem(const wchar_t* text) { mItems.emplace_back(text ? text : L""); }

// The selection and the first row are indices into mItems, so they are reset with it.
void CGUIListBox::ClearItems() {
  mItems.clear();
  mSelect = -1;
  mFirst = 0;
}

// A bad index yields a shared empty string, so the returned reference stays valid; a reference to
// a real item lasts only until the list changes.
const std::wstring& CGUIListBox::GetItem(int index) const {
  static const std::wstring kNone;
  return index >= 0 && index < GetCount() ? mItems[static_cast<size_t>(index)] : kNone;
}

void CGUIListBox::SetSelect(int index) {
  mSelect = index >= 0 && index < GetCount() ? index : -1;
  // Keep the selection in view.
  if (mSelect >= 0) {
    if (mSelect < mFirst) mFirst = mSelect;
    // Scrolls just far enough to make the selection the last row: with 4 rows, first row 0 and
    // index 6, mFirst becomes 3 and rows 3 to 6 show.
    if (mSelect >= mFirst + GetRows()) mFirst = mSelect - GetRows() + 1;
  }
}

long CGUIListBox::UpdateWithInput(float, const SGUIInput& input) {
  TrackPointer(input);
  const int maxFirst = std::max(0, GetCount() - GetRows());
  // One update scrolls by one row, whatever the size of the wheel value; a positive value moves
  // towards the start.
  if ((mEvent & kGUIEventHover) && mEnable && input.wheel != 0)
    mFirst = std::clamp(mFirst + (input.wheel > 0 ? -1 : 1), 0, maxFirst);
  // Clamped even without the wheel, since the number of rows depends on the current height. Ten
  // items in 4 rows allow a first row of at most 6.
  mFirst = std::clamp(mFirst, 0, maxFirst);
  if (mEvent & kGUIEventClicked) {
    float cx, cz, hw, hh;
    WorldBox(cx, cz, hw, hh);
    float sx, sz;
    WorldFrame(cx, cz, sx, sz);
    // The scale may be negative, and a row's height must not be.
    const float rowHeight = mItemHeight * std::fabs(sz);
    // World z grows upward while rows count down from the top edge: a click 30 below the edge with
    // rows 24 high lands in row 1.
    const int row = rowHeight > 0.0f ? static_cast<int>((cz + hh - input.z) / rowHeight) : 0;
    const int index = mFirst + row;
    if (row >= 0 && index < GetCount()) {
      // Clicking the selected row again runs the command but reports no change. A click below the
      // last item does neither.
      if (index != mSelect) mEvent |= kGUIEventChanged;
      mSelect = index;
      RunCommand(index);
    }
  }
  return static_cast<long>(mEvent);
}

long CGUIListBox::Draw(float alpha) {
  DrawBox(&mTexture, mFill, alpha);
  if (!mFont || !mFont->IsCreated()) return 0;
  const qvrmath::Rect2<float> r = GetRectRender2D();
  // Brings the item height into 2D units: a rectangle 200 high for a control height of 100 and
  // items of 24 gives rows of 48.
  const float rowHeight = GetHeight() > 0 ? r.height / (mHeight / mItemHeight) : 0.0f;
  const int rows = GetRows();
  qvrcore::CRenderSystem* render = RenderSystem();
  for (int i = 0; i < rows && mFirst + i < GetCount(); ++i) {
    const qvrmath::Rect2<float> row(r.left, r.top + rowHeight * static_cast<float>(i), r.right,
                                    r.top + rowHeight * static_cast<float>(i + 1));
    if (mFirst + i == mSelect && render && (mSelectFill >> 24) != 0) {
      // Fades the highlight with the control: a fill alpha of 0x60, which is 96, at an alpha of
      // 0.5 becomes 48.
      const uint32_t a = static_cast<uint32_t>(static_cast<float>(mSelectFill >> 24) * alpha);
      const uint32_t c = (a << 24) | (mSelectFill & 0x00FFFFFFu);
      const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {{row.left, row.top, 0, c, 0, 0},
                                                      {row.right, row.top, 0, c, 1, 0},
                                                      {row.right, row.bottom, 0, c, 1, 1},
                                                      {row.left, row.bottom, 0, c, 0, 1}};
      render->DrawTexturedQuads2D(nullptr, render->GetInterfaceSetingID(), quad, 4);
    }
    mFont->Draw2DText2D(row, alpha, mItems[static_cast<size_t>(mFirst + i)], 0, -1, mAlign,
                        mColour);
  }
  return 0;
}

// --- edit box ---

CGUIEditBox::CGUIEditBox(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::EditBox;
  mAlign = qvrcore::kTextLeft | qvrcore::kTextCenterY;
}

long CGUIEditBox::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (CGUIBaseObject::LoadProperty(e, flags, flags2) < 0) return -1;
  // A length out of range in the form file is an error, whereas SetMaxLength quietly clamps it.
  const int length = AttributeInt(e, "MaxLength", kDefaultMaxLength);
  if (length < 1 || length > 4096) {
    LOG_ERROR(L"Edit box %s: MaxLength must be 1..4096.", mName.c_str());
    return -1;
  }
  // The limit must be set before SetText, which cuts the text by it.
  SetMaxLength(length);
  SetText(mText.c_str());
  return 0;
}

void CGUIEditBox::SetMaxLength(int length) {
  mMaxLength = std::clamp(length, 1, 4096);
  if (static_cast<int>(mText.size()) > mMaxLength) mText.resize(static_cast<size_t>(mMaxLength));
}

void CGUIEditBox::SetText(const wchar_t* text) {
  mText = text ? text : L"";
  if (static_cast<int>(mText.size()) > mMaxLength) mText.resize(static_cast<size_t>(mMaxLength));
}

// The form is told only when focus is gained. OnFocus takes focus from the other boxes through
// SetFocus(0), so telling it about a loss as well would call back into it.
void CGUIEditBox::SetFocus(int focus) {
  mFocus = focus != 0;
  if (mFocus && mParent) mParent->OnFocus(this);
}

long CGUIEditBox::UpdateWithInput(float dt, const SGUIInput& input) {
  TrackPointer(input);
  // A click gives the focus; only Enter answers clicked.
  if (mEvent & kGUIEventClicked) {
    // The bit is removed so that callers do not take a pointer click for Enter, which sets it
    // again below.
    mEvent &= ~kGUIEventClicked;
    SetFocus(1);
  }
  if (!mFocus || !mVisible || !mEnable) return static_cast<long>(mEvent);
  mBlink += dt;
  // Keeps only the fraction, so 1.3 becomes 0.3; Draw shows the caret during the first half of
  // each cycle.
  if (mBlink > 1.0f) mBlink -= std::floor(mBlink);
  const size_t before = mText.size();
  const std::wstring old = mText;
  // Backspace acts before the typed characters, so when both arrive in one update it removes an
  // old character, not a new one.
  if (input.backspace && !mText.empty()) mText.pop_back();
  if (input.typed) {
    for (uint32_t c : *input.typed) {
      const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
      // Surrogate values and anything above 0x10FFFF are not characters in Unicode and are
      // skipped.
      const bool invalid = c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
      if (control || invalid) continue;
      // A full box drops the rest of the typed input.
      if (static_cast<int>(mText.size()) >= mMaxLength) break;
      mText.push_back(static_cast<wchar_t>(c));
    }
  }
  // Size alone is not enough: a backspace and one typed character in the same update keep the
  // length but may change the text.
  if (mText.size() != before || mText != old) mEvent |= kGUIEventChanged;
  if (input.enter) {
    mEvent |= kGUIEventClicked;
    RunCommand();
  }
  return static_cast<long>(mEvent);
}

long CGUIEditBox::Draw(float alpha) {
  DrawBox(&mTexture, mFill, alpha);
  // The caret blinks at the end while focused.
  const bool caret = mFocus && mBlink < 0.5f;
  // Text placed at an edge keeps a little off it.
  qvrmath::Rect2<float> r = GetRectRender2D();
  const float pad = r.height * 0.25f;
  if (!(mAlign & qvrcore::kTextCenterX)) r = {r.left + pad, r.top, r.right - pad, r.bottom};
  // The caret is added to a temporary copy, so it never enters mText or counts towards the limit.
  DrawTextIn(r, caret ? mText + L"|" : mText, mAlign, alpha);
  return 0;
}

// --- background ---

CGUIBackground::CGUIBackground(CGameCore* core, CGUIForm* parent) : CGUIBaseObject(core, parent) {
  mType = EGUIType::Background;
}

}  // namespace qvrgame
