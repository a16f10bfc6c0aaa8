/*
 * Drives small windows laid over another screen: a base class runs the show state and the OK
 * button, and the derived windows add their own texts, a closed flag or a banner with links. Show
 * starts the opening, Update steps the animation while the state is not 0 and otherwise reads
 * input, and a click on OK calls Hide. The step that ends the closing hides the form and then
 * calls OnClosed, where a window reacts to being gone. The more-games window also reads a
 * description when it loads and fails its load without a usable one.
 */
#include "Interface/NoticeMenus.h"

#include "AppSetting.h"
#include "Interface/MenuAnimation.h"
#include "Interface/WebLink.h"
#include "Profiles/UserInfo.h"
#include "qvrcore/InputSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/MouseCursor.h"
#include "qvrlog/Log.h"
#include "Xml/TinyXmlWide.h"

CNoSoundMenu* gNoSoundMenu = nullptr;
CBadWindowModeMenu* gBadWindowModeMenu = nullptr;
CUserDestroyMenu* gUserDestroyMenu = nullptr;
CBeyondMenu* gBeyondMenu = nullptr;
CMoreGames* gMoreGames = nullptr;

namespace {

// Clears the global only while it still points to the window being destroyed, so a replacement
// already stored there survives the old window's destructor.
template <typename T>
void Forget(T*& global, const T* menu) {
  if (global == menu) global = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The shared pattern

CNoticeMenu::CNoticeMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent, EMenuVariant variant, bool moves)
    : CGUIForm(core, parent), mVariant(variant), mMoves(moves) {}

// The button is looked up after the base class has read the element, and the form is left hidden
// and idle until Show, also when it is loaded again.
long CNoticeMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  mOkButton = GetChild(L"BOk");
  mShowState = 0;
  SetVisible(0);
  return result;
}

void CNoticeMenu::Show() {
  // Without a start position the window scales and fades where it stands.
  ShowMenu(*this, mShowState, mShowPhase, mMoves ? qvrmath::Vec3<float>{104.0f, 0.0f, -66.0f} : GetPosition3D(),
           true);
  SetVisible(1);
  // A step of zero seconds puts the form at the start of its opening, with t and so alpha at 0.
  // Without it the first frame drawn could show the window as it was left before.
  UpdateShowAnimation(0.0f);
}

void CNoticeMenu::Hide() { HideMenu(*this, mShowState, mShowPhase); }

// The form is hidden before OnClosed runs, so an override may drop what the window draws with.
void CNoticeMenu::UpdateShowAnimation(float dt) {
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, mVariant, mVariant, nullptr) == EMenuStep::kClosed) {
    SetVisible(0);
    OnClosed();
  }
}

// While the window moves it takes no input, so a second click on OK cannot restart the closing.
// Hide only sets the state; the closing itself runs in the following calls.
long CNoticeMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  if (!mOkButton) return 0;
  // Only the OK button takes input.
  const long result = mOkButton->UpdateWithInput(dt, ReadInput(mGameCore, cursor));
  if (mOkButton->GetEvent() & qvrgame::kGUIEventClicked) Hide();
  return result;
}

// ---------------------------------------------------------------------------------------
// The four notices

CNoSoundMenu::CNoSoundMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CNoticeMenu(core, parent, EMenuVariant::kD, false) {}
CNoSoundMenu::~CNoSoundMenu() { Forget(gNoSoundMenu, this); }

CBadWindowModeMenu::CBadWindowModeMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CNoticeMenu(core, parent, EMenuVariant::kA, true) {}
CBadWindowModeMenu::~CBadWindowModeMenu() { Forget(gBadWindowModeMenu, this); }

CUserDestroyMenu::CUserDestroyMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CNoticeMenu(core, parent, EMenuVariant::kA, true) {}
CUserDestroyMenu::~CUserDestroyMenu() { Forget(gUserDestroyMenu, this); }

long CUserDestroyMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CNoticeMenu::LoadProperty(element, flags, flags2);
  mName = GetChild(L"Name");
  return result;
}

// The flag is cleared first, so a closing that was never taken does not count for the new file. A
// name such as "Anna.old.xml" is shown as "Anna"; without a dot, find returns npos and substr
// keeps the whole name.
void CUserDestroyMenu::Show(const std::wstring& fileName) {
  mClosed = false;
  CNoticeMenu::Show();
  if (mName) mName->SetText(fileName.substr(0, fileName.find(L'.')).c_str());
}

// OnClosed sets the flag at the end of the closing, and it stays set until it is read here or the
// window is shown with a new file name.
bool CUserDestroyMenu::TakeClosed() {
  const bool closed = mClosed;
  mClosed = false;
  return closed;
}

CBeyondMenu::CBeyondMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CNoticeMenu(core, parent, EMenuVariant::kD, false) {}
CBeyondMenu::~CBeyondMenu() { Forget(gBeyondMenu, this); }

// Once closed, the window is idle again with state 0, and the base Update would go on feeding its
// OK button. The check keeps a hidden window from taking clicks.
long CBeyondMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (!GetVisible()) return 0;
  return CNoticeMenu::Update(dt, cursor);
}

// Both pairs of texts are set on every showing, because the pair left from the previous one may be
// the wrong one. A control the form lacks is skipped.
void CBeyondMenu::Show() {
  CNoticeMenu::Show();
  const bool first = gCurrentUser.mGhostCount == 1;
  for (const wchar_t* name : {L"TextFirst", L"TitleFirst"})
    if (qvrgame::CGUIBaseObject* c = GetChild(name)) c->SetVisible(first);
  for (const wchar_t* name : {L"TextAll", L"TitleAll"})
    if (qvrgame::CGUIBaseObject* c = GetChild(name)) c->SetVisible(!first);
}

// ---------------------------------------------------------------------------------------
// More games

CMoreGames::CMoreGames(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CNoticeMenu(core, parent, EMenuVariant::kE, false) {}

// Inside a destructor the virtual call resolves to this class's Release, which frees the banner
// and links while they still exist.
CMoreGames::~CMoreGames() {
  Release(0);
  Forget(gMoreGames, this);
}

long CMoreGames::Release(int flags) {
  mBanner.Release();
  mLinks.clear();
  return CNoticeMenu::Release(flags);
}

// Stops at the first problem and describes it. On false the links may already be partly filled, so
// the caller has to discard them, as ReadLinks does. A missing "links" element ends as a
// description without links.
bool CMoreGames::ReadDescription(const TiXmlElement* root, std::vector<SLink>& links, std::wstring& image,
                                 std::wstring& problem) {
  links.clear();
  image.clear();
  if (!root || ValueUtf8(root) != L"MervaleMoreGames") {
    problem = L"the root is not <MervaleMoreGames>";
    return false;
  }
  const TiXmlElement* list = FirstChildElementUpper(root, "links");
  for (const TiXmlElement* u = list ? IterateChildrenElementUpper(list, "URL", nullptr) : nullptr; u;
       u = IterateChildrenElementUpper(list, "URL", u)) {
    for (const char* attribute : {"x", "y", "width", "height"}) {
      if (!HasAttributeUpper(u, attribute)) {
        problem = L"a <URL> lacks one of x, y, width and height";
        return false;
      }
    }
    SLink link;
    // From the picture's 800 x 600 space, with y down from the top-left corner, to the centred
    // space with y up. A link at x 500, y 100 is stored as x 100, y 200, still its top-left
    // corner.
    link.x = AttributeFloat(u, "x", 0.0f) - 400.0f;
    link.y = 300.0f - AttributeFloat(u, "y", 0.0f);
    link.width = AttributeFloat(u, "width", 0.0f);
    link.height = AttributeFloat(u, "height", 0.0f);
    link.url = GetTextUtf8(u);
    links.push_back(std::move(link));
  }
  if (links.empty()) {
    problem = L"it holds no link";
    return false;
  }
  image = GetTextUtf8(FirstChildElementUpper(root, "image"));
  if (image.empty()) {
    problem = L"it names no banner <image>";
    return false;
  }
  return true;
}

// The description is checked before its banner is loaded, and both must succeed. A missing
// renderer counts as a banner that does not load. On failure the links are emptied, so none stay
// clickable without their picture.
bool CMoreGames::ReadLinks() {
  // From the game folder through the engine's file system, never from elsewhere.
  TiXmlDocument doc;
  std::wstring image, problem;
  if (!LoadFileW(doc, kFile)) {
    problem = XmlFailure(doc);
  } else if (ReadDescription(doc.RootElement(), mLinks, image, problem)) {
    qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : nullptr;
    if (render && render->LoadTextureReal(image.c_str(), &mBanner) >= 0) return true;
    problem = L"the banner " + image + L" does not load";
  }
  LOG_WARNING(L"More games: %s cannot be used (%s); the window is left out.", kFile, problem.c_str());
  mLinks.clear();
  return false;
}

long CMoreGames::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CNoticeMenu::LoadProperty(element, flags, flags2);
  // The description is read only if the form itself loaded; Load turns a false mUsable into a
  // failure.
  mUsable = result >= 0 && ReadLinks();
  return result;
}

long CMoreGames::Load(const wchar_t* file, unsigned long flags, unsigned long flags2) {
  // A form without a usable description fails here, with the description's warning only:
  // the game does without the window.
  mUsable = false;
  const long result = CNoticeMenu::Load(file, flags, flags2);
  return result < 0 || !mUsable ? -1 : result;
}

// The window's pictures go when it closes and come back when it is shown again.
void CMoreGames::Show() {
  Load(2);
  mBanner.Load();
  CNoticeMenu::Show();
}

void CMoreGames::OnClosed() {
  UnLoad(2);
  mBanner.UnLoad();
}

// The link's y is its top edge, so it reaches down to y - height. With x 100, y 200, width 50 and
// height 20 the point (120, 190) is inside, while (100, 190) lies on the left edge and is not.
bool CMoreGames::IsOverLink(const SLink& link, float x, float z) const {
  // The border does not count.
  return link.x < x && x < link.x + link.width && link.y - link.height < z && z < link.y;
}

// Replaces the base Update, since the links need the same input as the OK button. The button goes
// first, and while it reports itself busy the links are not tested, so one press does not serve
// both.
long CMoreGames::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  const qvrgame::SGUIInput input = ReadInput(mGameCore, cursor);
  if (mOkButton) {
    mOkButton->UpdateWithInput(dt, input);
    if (mOkButton->GetEvent() & qvrgame::kGUIEventClicked) Hide();
    if (mOkButton->GetEvent() & qvrgame::kGUIEventBusy) return 0;
  }
  if (!cursor) return 0;
  const bool released = gInputSystem && gInputSystem->IsButton(0, 4);
  for (SLink& link : mLinks) {
    // The hover flag is stored because Render reads it to light the link up.
    link.hover = IsOverLink(link, input.x, input.z) ? 1 : 0;
    if (!link.hover) continue;
    cursor->SetCursor(2, 0);
    if (released) OpenGameWebLink(link.url);
  }
  return 0;
}

// Draws the form, then the banner, then the highlights, so a highlight lies over the picture.
long CMoreGames::Render() {
  if (!GetVisible()) return 0;
  const long result = CGUIForm::Render();
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : nullptr;
  if (!render) return result;
  // The banner fills its control ("baner"), or 800 x 600 at the centre of the screen;
  // only its picture's part of the texture is shown.
  const float w = render->Get2DWidth(), h = render->Get2DHeight();
  // On a 1024 x 768 screen this default runs from (112, 84) to (912, 684).
  qvrmath::Rect2<float> r(w * 0.5f - 400.0f, h * 0.5f - 300.0f, w * 0.5f + 400.0f, h * 0.5f + 300.0f);
  if (const qvrgame::CGUIBaseObject* place = GetChild(L"baner")) r = place->GetRectRender2D();
  const float alpha = GetWorldAlpha();
  // The form's alpha goes into the top byte, so the banner fades with the window: an alpha of 0.5
  // gives 127, the colour 0x7FFFFFFF.
  const uint32_t white = (static_cast<uint32_t>(255.0f * alpha) << 24) | 0x00FFFFFFu;
  const float u = mBanner.GetUMax(), v = mBanner.GetVMax();
  const qvrcore::SVertexXYZDiffuseTex1 banner[4] = {{r.left, r.top, 0, white, 0, 0},
                                                    {r.right, r.top, 0, white, u, 0},
                                                    {r.right, r.bottom, 0, white, u, v},
                                                    {r.left, r.bottom, 0, white, 0, v}};
  render->DrawTexturedQuads2D(&mBanner, render->GetInterfaceSetingID(), banner, 4);
  // A hovered link lights up; its rectangle is in the centred space of the screen.
  for (const SLink& link : mLinks) {
    if (!link.hover) continue;
    // The vertical axis is turned back to y down: on 1024 x 768 a link at x 100, y 200, 50 wide
    // and 20 high is filled from (612, 184) to (662, 204).
    FillRect2D({w * 0.5f + link.x, h * 0.5f - link.y, w * 0.5f + link.x + link.width,
                h * 0.5f - link.y + link.height},
               0x80FFFFFFu, alpha);
  }
  return result;
}
