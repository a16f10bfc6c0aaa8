/*
 * Shows paged credits: text lines drawn straight onto the form, and picture pages made of the
 * form's own child controls. Loading reads the pages from XML, fetches their texts and then
 * computes a rectangle per line, in that order, because each step fills entries the next one uses.
 * Update turns pages and starts closing, while Render maps the stored rectangles to the form's
 * current position and scale. Picture pages get no rectangles; ShowPage switches their controls on
 * and off instead.
 */
#include "Interface/CreditsMenu.h"

#include <algorithm>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/MenuAnimation.h"
#include "qvrcore/Font.h"
#include "qvrcore/RenderSystem.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/InterfaceKoef.h"
#include "qvrgame/TextManager.h"
#include "Text/WideText.h"
#include "Windows/Windows.h"
#include "Xml/TinyXmlWide.h"

CCreditsMenu* gCreditsMenu = nullptr;

namespace {

struct SKindName {
  const char* mName;
  int mKind;
};
// Element names are folded before the comparison, so a name added here must be in lower case. A
// new kind also has to be considered in HasText and IsPicture.
constexpr SKindName kKinds[] = {
    {"title", CCreditsMenu::kTitle},         {"text", CCreditsMenu::kText},
    {"textleft", CCreditsMenu::kTextLeft},   {"textright", CCreditsMenu::kTextRight},
    {"logo", CCreditsMenu::kLogo},           {"textlogo", CCreditsMenu::kTextLogo},
    {"emptyline", CCreditsMenu::kEmptyLine}, {"disiners", CCreditsMenu::kDisiners},
};

bool HasText(int kind) {
  return kind == CCreditsMenu::kTitle || kind == CCreditsMenu::kText || kind == CCreditsMenu::kTextLeft ||
         kind == CCreditsMenu::kTextRight || kind == CCreditsMenu::kTextLogo || kind == CCreditsMenu::kDisiners;
}

// kTextLogo counts as both text and picture: it has a text key, but its child control displays the
// text.
bool IsPicture(int kind) { return kind == CCreditsMenu::kLogo || kind == CCreditsMenu::kTextLogo; }

// A missing or uncreated font counts as height 0, so layout can run without fonts.
float Height(const qvrcore::CFont* font) { return font && font->IsCreated() ? font->GetMaxHChar() : 0.0f; }

}  // namespace

CCreditsMenu::CCreditsMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  AddMenuCommand(core, L"CreditsBCOk", CreditsBCOk);
}

CCreditsMenu::~CCreditsMenu() {
  Release(0);
  // Cleared only when it still points here, so destroying one menu does not unregister another.
  if (gCreditsMenu == this) gCreditsMenu = nullptr;
}

long CCreditsMenu::Release(int flags) {
  mFontTitle.reset();
  mFontText.reset();
  // The entries hold plain pointers to child controls, so they are dropped before the base class
  // releases the form.
  mPages.clear();
  mPlus = mMinus = nullptr;
  return CGUIForm::Release(flags);
}

void CCreditsMenu::ReadPages(const TiXmlElement* pages, unsigned long flags) {
  mPages.clear();
  // Set before the null check, so a form without pages does not keep spacing from an earlier load.
  // The same values serve as defaults for missing attributes.
  mDyText = -5.0f, mDyEmptyLine = 20.0f;
  if (!pages) return;
  mDyText = AttributeFloat(pages, "dy_text", mDyText);
  mDyEmptyLine = AttributeFloat(pages, "dy_empty_line", mDyEmptyLine);
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : nullptr;
  mFontTitle = std::make_unique<qvrcore::CFont>();
  mFontText = std::make_unique<qvrcore::CFont>();
  qvrgame::LoadFontFromXml(mFontTitle.get(), FirstChildElementUpper(pages, "FontTitle"), render, flags);
  qvrgame::LoadFontFromXml(mFontText.get(), FirstChildElementUpper(pages, "FontText"), render, flags);
  for (const TiXmlElement* p = IterateChildrenElementUpper(pages, "Page", nullptr); p;
       p = IterateChildrenElementUpper(pages, "Page", p)) {
    SPage page;
    for (const TiXmlElement* e = IterateChildrenElement(p, nullptr); e; e = IterateChildrenElement(p, e)) {
      const std::string name = text::FoldAscii(e->Value() ? e->Value() : "");
      const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [&](const SKindName& k) { return name == k.mName; });
      if (kind == std::end(kKinds)) continue;
      SEntry entry;
      entry.mKind = kind->mKind;
      if (HasText(entry.mKind)) {
        // A text element without a key is left out of the page entirely, so it takes up no height
        // in the layout.
        if (!HasAttributeUpper(e, "NameText")) continue;
        qvrgame::LoadTextKeyFromXml(entry.mKey, e, GetDefaultTextGroup().c_str());
      }
      if (IsPicture(entry.mKind)) {
        entry.mControl = GetChild(AttributeUtf8(e, "Name").c_str());
        // Pictures start hidden; ShowPage reveals those of the current page. An unknown control
        // name leaves a null pointer, which later uses check for.
        if (entry.mControl) entry.mControl->SetVisible(0);
      }
      page.push_back(std::move(entry));
    }
    mPages.push_back(std::move(page));
  }
}

long CCreditsMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  // Runs after the base load because picture entries look up the form's children by name.
  ReadPages(element ? FirstChildElementUpper(element, "Pages") : nullptr, flags);
  ReLoadTexts();
  mPage = 0;
  mShowState = 0;
  mPlus = GetChild(L"BPlus");
  mMinus = GetChild(L"BMinus");
  return result;
}

void CCreditsMenu::ReLoadTexts() {
  CGUIForm::ReLoadTexts();
  for (SPage& page : mPages) {
    for (SEntry& e : page) {
      // Without a text manager the entries keep the texts they have.
      if (!HasText(e.mKind) || !gTextManager) continue;
      // A designer's line is a text of the form's own group.
      e.mText = e.mKind == kDisiners ? gTextManager->GetText(GetDefaultTextGroup(), e.mKey.GetKey())
                                     : gTextManager->GetText(e.mKey);
      if (e.mKind == kTextLogo && e.mControl) e.mControl->SetText(e.mText.c_str());
    }
  }
  LayoutTextRects();
}

long CCreditsMenu::ReInit() {
  const long result = CGUIForm::ReInit();
  // The rectangles derive from the labels and the interface factors, so they are computed again
  // once the base class has re-initialised the form.
  LayoutTextRects();
  return result;
}

void CCreditsMenu::LayoutTextRects() {
  auto rectOf = [this](const wchar_t* name, qvrmath::Rect2<float>& r) {
    const auto* label = GetChildAs<qvrgame::CGUILabel>(name);
    if (label) r = label->GetTextRect2D();
    return label != nullptr;
  };
  qvrmath::Rect2<float> centre, left, right, designers;
  // Without the centre label nothing is laid out, and the rectangles from the last layout stay.
  if (!rectOf(L"TextRect", centre)) return;
  rectOf(L"TextRectLeft", left);
  rectOf(L"TextRectRight", right);
  rectOf(L"Disiners", designers);
  // Stored together with the rectangles: Render measures later movement and scaling from this
  // position and scale.
  mLayoutAt = GetPosition3D();
  mLayoutScaleX = GetScaleX(), mLayoutScaleZ = GetScaleZ();
  const float kw = qvrgame::GetKW(), kh = qvrgame::GetKH();
  // The side columns move outwards by 100 units times the width factor; at a factor of 1.5 that is
  // 150.
  left = {left.left - 100.0f * kw, left.top, left.right - 100.0f * kw, left.bottom};
  right = {right.left + 100.0f * kw, right.top, right.right + 100.0f * kw, right.bottom};
  designers = {designers.left, designers.top - 168.0f * kh, designers.right, designers.bottom - 168.0f * kh};
  const float titleH = Height(mFontTitle.get()), textH = Height(mFontText.get());
  // A step is the distance from one line's top to the next. With a text height of 30, dy_text at
  // -5 and a height factor of 1, lines are 25 apart and their boxes overlap by 5.
  const float titleStep = titleH - 7.0f * kh, textStep = textH + mDyText * kh, emptyStep = mDyEmptyLine * kh;
  for (SPage& page : mPages) {
    // Clears old coordinates but keeps kind, control, text and key. A line that gets no new
    // rectangle has zero width, which Render skips.
    for (SEntry& e : page) e = SEntry{e.mKind, e.mControl, 0, 0, 0, 0, 0, 0, 1, 1, e.mText, e.mKey};
    float centreH = 0, leftH = 0, rightH = 0;
    bool pictures = false;
    for (const SEntry& e : page) {
      if (IsPicture(e.mKind)) {
        pictures = true;
        break;
      }
      if (e.mKind == kTitle) centreH += titleStep;
      else if (e.mKind == kText) centreH += textStep;
      else if (e.mKind == kTextLeft) leftH += textStep;
      else if (e.mKind == kTextRight) rightH += textStep;
      else centreH += emptyStep;
    }
    if (pictures) continue;  // a page of pictures places its own controls
    // Both side columns use the taller one's height, so their first lines start level relative to
    // their own labels. With heights of 60 and 100, each starts 50 above its label's middle.
    const float sideH = std::max(leftH, rightH);
    float cy = (centre.top + centre.bottom) * 0.5f - centreH * 0.5f - 70.0f;
    float ly = left.top + left.height * 0.5f - sideH * 0.5f;
    float ry = right.top + right.height * 0.5f - sideH * 0.5f;
    auto place = [](SEntry& e, const qvrmath::Rect2<float>& r) {
      e.mX1 = r.left, e.mY1 = r.top, e.mX2 = r.right, e.mY2 = r.bottom;
      e.mWidth = std::abs(r.right - r.left), e.mHeight = std::abs(r.bottom - r.top);
    };
    for (SEntry& e : page) {
      switch (e.mKind) {
        case kTitle:
        case kText: {
          const float h = e.mKind == kTitle ? titleH : textH;
          // Only the stored rectangle is rounded; cy keeps its fraction, so rounding errors do not
          // add up down the page.
          place(e, {RoundFloat(centre.left), RoundFloat(cy), RoundFloat(centre.right), RoundFloat(cy + h)});
          cy += e.mKind == kTitle ? titleStep + emptyStep : textStep;
          break;
        }
        case kTextLeft:
          place(e, {left.left, ly, left.right, ly + textH});
          ly += textStep;
          break;
        case kTextRight:
          place(e, {right.left, ry, right.right, ry + textH});
          ry += textStep;
          break;
        case kDisiners:
          place(e, designers);
          break;
        default:
          cy += emptyStep;
          break;
      }
    }
  }
}

void CCreditsMenu::ShowPage(int oldPage, int newPage) {
  auto showPictures = [this](int page, int visible) {
    if (!HasPage(page)) return;
    for (const SEntry& e : mPages[static_cast<size_t>(page)])
      if (IsPicture(e.mKind) && e.mControl) e.mControl->SetVisible(visible);
  };
  // Hiding comes first: with a single page both indices are equal, and the opposite order would
  // leave its pictures hidden.
  showPictures(oldPage, 0);
  showPictures(newPage, 1);
}

void CCreditsMenu::NextPage() {
  const int previous = mPage;
  // Wraps from the last page to the first: with three pages, 2 is followed by 0. An empty list
  // stays at 0.
  mPage = mPage + 1 >= static_cast<int>(mPages.size()) ? 0 : mPage + 1;
  ShowPage(previous, mPage);
}

void CCreditsMenu::PrevPage() {
  const int previous = mPage;
  // Wraps from the first page to the last. The lower bound of 0 keeps an empty list from giving
  // -1.
  mPage = mPage - 1 < 0 ? std::max(0, static_cast<int>(mPages.size()) - 1) : mPage - 1;
  ShowPage(previous, mPage);
}

void CCreditsMenu::Show() {
  ShowMenu(*this, mShowState, mShowPhase, {104.0f, 0.0f, -66.0f}, true);
  // Needs the old mPage to hide the pictures left from the last visit, so the reset to the first
  // page follows it.
  ShowPage(mPage, 0);
  mPage = 0;
}

void CCreditsMenu::Hide() { HideMenu(*this, mShowState, mShowPhase); }

void CCreditsMenu::UpdateShowAnimation(float dt) {
  // The state chosen in CreditsBCOk is requested only once the closing animation reports its end,
  // so the menu stays up until then.
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, EMenuVariant::kA, EMenuVariant::kA, nullptr) ==
      EMenuStep::kClosed)
    RequestPendingState();
}

long CCreditsMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // While the opening or closing animation runs, the form gets no update, so clicks and Escape
  // have no effect.
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  const long result = CGUIForm::Update(dt, cursor);
  // The base update can run a menu command such as CreditsBCOk, which starts closing; page buttons
  // and Escape are then ignored for this frame.
  if (mShowState != 0) return result;
  if (mPlus && (mPlus->GetEvent() & qvrgame::kGUIEventClicked)) NextPage();
  if (mMinus && (mMinus->GetEvent() & qvrgame::kGUIEventClicked)) PrevPage();
  if (gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) CreditsBCOk();
  return result;
}

long CCreditsMenu::Render() {
  const long result = CGUIForm::Render();
  if (!GetVisible() || !HasPage(mPage)) return result;
  const float alpha = GetWorldAlpha();
  // The lines take the colour of the centre column's label.
  const qvrgame::CGUIBaseObject* column = GetChild(L"TextRect");
  const uint32_t colour = column ? column->GetColorText() : 0xFFFFFFFFu;
  // The lines move and scale with the window (its opening and closing) from where they
  // were laid out: about the form's centre on the screen.
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : nullptr;
  const float w = render ? render->Get2DWidth() : 0.0f, h = render ? render->Get2DHeight() : 0.0f;
  const qvrmath::Vec3<float> at = GetPosition3D();
  // Screen y grows downwards while the form's z grows upwards, hence the minus sign.
  const float cx = w * 0.5f + at.x, cy = h * 0.5f - at.z;
  const float cx0 = w * 0.5f + mLayoutAt.x, cy0 = h * 0.5f - mLayoutAt.z;
  // Scale relative to the layout: if the form was laid out at 1 and is now at 0.5, an edge 200
  // right of the old centre is drawn 100 right of the new one. A zero layout scale falls back to 1
  // to avoid the division.
  const float sx = mLayoutScaleX != 0.0f ? GetScaleX() / mLayoutScaleX : 1.0f;
  const float sz = mLayoutScaleZ != 0.0f ? GetScaleZ() / mLayoutScaleZ : 1.0f;
  for (const SEntry& e : mPages[static_cast<size_t>(mPage)]) {
    if (e.mWidth <= 0.0f || e.mText.empty()) continue;  // not laid out
    qvrcore::CFont* font = e.mKind == kTitle || e.mKind == kDisiners ? mFontTitle.get() : mFontText.get();
    if (!font || !font->IsCreated()) continue;
    const bool side = e.mKind == kTextLeft || e.mKind == kTextRight;
    const qvrmath::Rect2<float> r(cx + (e.mX1 - cx0) * sx, cy + (e.mY1 - cy0) * sz, cx + (e.mX2 - cx0) * sx,
                                  cy + (e.mY2 - cy0) * sz);
    // Side column lines are centred only vertically; all others are centred both ways.
    font->Draw2DText2D(r, alpha, e.mText, 0, -1,
                       side ? qvrcore::kTextCenterY : qvrcore::kTextCenterX | qvrcore::kTextCenterY, colour);
  }
  return result;
}

// Shared by the OK command and Escape. It only starts the closing and records the next state: the
// pause menu if the credits were opened from there, otherwise the main menu.
void CCreditsMenu::CreditsBCOk() {
  if (!gCreditsMenu) return;
  gCreditsMenu->Hide();
  gPendingState = gReturnState == kStatePauseMenu ? kStatePauseMenu : kStateMainMenu;
}
