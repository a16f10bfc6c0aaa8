/*
 * Runs the profile windows as a small state machine: a button command or key sets gPendingState
 * and calls Hide, and the frame requests that state once its closing animation has ended. The
 * commands are static functions registered by name, so they reach their window through its global
 * pointer and do nothing while it is null. The windows share gCurrentUser, whose empty name means
 * that no player is chosen, and gUserList, which holds the stored profiles.
 */
#include "Interface/UserMenus.h"

#include <vector>

#include "AppSetting.h"
#include "Game.h"
#include "Interface/MainMenu.h"
#include "Interface/MenuAnimation.h"
#include "Profiles/UserInfo.h"
#include "Profiles/UserList.h"
#include "Text/WideText.h"
#include "qvrcore/InputSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ScriptFunctions.h"
#include "qvrgame/TextManager.h"
#include "qvrlog/Log.h"

CUserMenu* gUserMenu = nullptr;
CUserNameMenu* gUserNameMenu = nullptr;
CUserDeleteMenu* gUserDeleteMenu = nullptr;
CUserExistMenu* gUserExistMenu = nullptr;
CUserNameMenuMnogo* gUserNameMenuMnogo = nullptr;

namespace {

// Where the profile windows come from when they open (the A variant's start).
const qvrmath::Vec3<float> kOpenFrom{124.0f, 0.0f, -36.0f};

void UpdateGreeting() {
  if (gMainMenu) gMainMenu->UpdatePlayerName();
}

void WritePlayerName() { WriteIniString(L"Game", L"PlayerName", gCurrentUser.mName.c_str()); }

// The list is empty: the first player's name is asked for.
void AskForFirstPlayer() {
  // UserNBCOk handles this state in its default branch, so a name entered here leads to the main
  // menu and not back to the list. Esc does not close the entry in this state.
  gPendingState = kStateUserNameFirst;
  gCurrentUser.mName.clear();
}

// Makes the list's entry current (entry 0 when none is selected); false when it names no
// profile (nothing changes then).
bool ChooseEntry(CUserMenu& menu) {
  qvrgame::CGUIListBox* list = menu.GetList();
  if (!list || list->GetCount() == 0 || !gUserList) return false;
  // GetItem below needs a valid row, so a selection of -1 becomes 0; the count was checked above.
  if (list->GetSelect() < 0) list->SetSelect(0);
  // A profile that is found lands in gCurrentUser, so the name is written to the settings only
  // after this succeeds.
  if (gUserList->FindByName(list->GetItem(list->GetSelect()), gCurrentUser) < 0) return false;
  WritePlayerName();
  return true;
}

// A notice's OK (or Esc): closed, and the list comes back.
void BackToList(CUserMenuFrame* window) {
  if (!window) return;
  window->Hide();
  gPendingState = kStateUserList;
}

// Only spaces count as blank: an empty text and "  " are blank, " a" is not.
bool IsBlank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The shared frame

long CUserMenuFrame::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  // After the base class has read the layout, the window is forced closed and hidden, so it stays
  // off the screen until Show.
  mShowState = 0;
  SetVisible(0);
  return result;
}

void CUserMenuFrame::UpdateShowAnimation(float dt) {
  // The pending state is read when the close ends, not when Hide is called, so a handler may set
  // gPendingState on either side of its Hide call.
  if (StepMenuAnimation(*this, mShowState, mShowPhase, dt, EMenuVariant::kA, EMenuVariant::kA, nullptr) ==
      EMenuStep::kClosed) {
    SetVisible(0);
    RequestPendingState();
  }
}

void CUserMenuFrame::Show() {
  SetVisible(1);
  ShowMenu(*this, mShowState, mShowPhase, kOpenFrom, true);
}

void CUserMenuFrame::Hide() { HideMenu(*this, mShowState, mShowPhase); }

long CUserMenuFrame::Update(float dt, qvrgame::CMouseCursor* cursor) {
  // While the window moves its controls get no update, so a button cannot start a second command
  // during the close.
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  const long result = CGUIForm::Update(dt, cursor);
  // Tested again because a control's command may have called Hide during the update; a key pressed
  // in the same frame must not then run another command.
  if (mShowState == 0) OnKeys();
  return result;
}

// ---------------------------------------------------------------------------------------
// The list of players

CUserMenu::CUserMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CUserMenuFrame(core, parent) {
  AddMenuCommand(core, L"UserBCOk", UserBCOk);
  AddMenuCommand(core, L"UserBCCancel", UserBCCancel);
  AddMenuCommand(core, L"UserBCCreate", UserBCCreate);
  AddMenuCommand(core, L"UserBCDelete", UserBCDelete);
  // Unlike the four commands above, this one takes an argument, the row to delete.
  if (core) qvrgame::GetScriptFunctions(core)->AddCommand(L"UserLBDelete", UserLBDelete);
}

CUserMenu::~CUserMenu() {
  // Cleared only if it still points here, so destroying an old window does not unhook one that has
  // already taken its place.
  if (gUserMenu == this) gUserMenu = nullptr;
}

long CUserMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CUserMenuFrame::LoadProperty(element, flags, flags2);
  // Stays null when the layout has no such list; OK and Cancel then act as they do for an empty
  // list and ask for a name.
  mList = GetChildAs<qvrgame::CGUIListBox>(L"ListName");
  if (!mList) LOG_ERROR(L"User menu %s: no list \"ListName\".", GetFileName().c_str());
  return result;
}

void CUserMenu::FillProfileList() {
  if (!mList) return;
  std::vector<std::wstring> names;
  if (gUserList) gUserList->GetNames(names);
  mList->ClearItems();
  // The selection starts at -1 so that the loop takes the first name matching the current player.
  mList->SetSelect(-1);
  for (size_t i = 0; i < names.size(); ++i) {
    mList->AddItem(names[i].c_str());
    if (mList->GetSelect() < 0 && text::EqualsNoCase(names[i], gCurrentUser.mName))
      mList->SetSelect(static_cast<int>(i));
  }
  if (mList->GetSelect() >= 0) return;
  mList->SetSelect(names.empty() ? -1 : 0);
  // After the current player was deleted there is no player until one is chosen or made:
  // the first entry is only selected, so Play asks for a name.
  if (gCurrentUser.mName.empty()) return;
  // The current player is not in the list, so the first one takes over: with "Ann" current and
  // only "Bob" and "Cid" listed, Bob is loaded and stored. Names can only come from gUserList, so
  // it is not null here.
  if (!names.empty() && gUserList->FindByName(names[0], gCurrentUser) >= 0) {
    WritePlayerName();
    UpdateGreeting();
  }
}

void CUserMenu::Show() {
  // Refilled at each opening, so a player created or deleted in another window shows up.
  FillProfileList();
  CUserMenuFrame::Show();
}

void CUserMenu::OnKeys() {
  if (!gInputSystem) return;
  if (gInputSystem->IsVKey(VK_RETURN, 1))
    UserBCOk();
  else if (gInputSystem->IsVKey(VK_ESCAPE, 1))
    UserBCCancel();
}

void CUserMenu::UserBCOk() {
  if (!gUserMenu) return;
  CUserMenu& menu = *gUserMenu;
  if (!menu.mList || menu.mList->GetCount() == 0) {
    AskForFirstPlayer();
  } else {
    ChooseEntry(menu);
    gPendingState = kStateMainMenu;
  }
  menu.Hide();
  UpdateGreeting();
}

// Keeps the current player even if another row is selected. An empty list cannot be cancelled: it
// leads to the name entry, as OK does.
void CUserMenu::UserBCCancel() {
  if (!gUserMenu) return;
  CUserMenu& menu = *gUserMenu;
  if (!menu.mList || menu.mList->GetCount() == 0) {
    AskForFirstPlayer();
  } else {
    // A name no longer listed gives way to the first entry; no player (deleted) stays none.
    if (!gCurrentUser.mName.empty() && (!gUserList || !gUserList->NameExists(gCurrentUser.mName))) {
      // ChooseEntry takes the selected row, so the first one is selected beforehand.
      menu.mList->SetSelect(0);
      ChooseEntry(menu);
    }
    gPendingState = kStateMainMenu;
  }
  menu.Hide();
  UpdateGreeting();
}

void CUserMenu::UserBCCreate() {
  if (!gUserMenu) return;
  // With 8 profiles the name entry opens; with 9, kMaxUsers, the notice that the list is full.
  gPendingState = gUserList && gUserList->GetCount() >= kMaxUsers ? kStateTooManyUsers : kStateUserNameNew;
  gUserMenu->Hide();
}

void CUserMenu::UserBCDelete() {
  if (!gUserMenu || !gUserMenu->mList) return;
  const int selected = gUserMenu->mList->GetSelect();
  if (selected >= 0) UserLBDelete(selected);
}

void CUserMenu::UserLBDelete(int index) {
  if (!gUserMenu || !gUserMenu->mList || index < 0 || index >= gUserMenu->mList->GetCount()) return;
  // The confirmation gets the name and not the row, so it does not depend on the list staying the
  // same.
  if (gUserDeleteMenu) gUserDeleteMenu->SetDeleteName(gUserMenu->mList->GetItem(index));
  gPendingState = kStateUserDelete;
  gUserMenu->Hide();
}

// ---------------------------------------------------------------------------------------
// The name of a new player

CUserNameMenu::CUserNameMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CUserMenuFrame(core, parent) {
  AddMenuCommand(core, L"UserNBCOk", UserNBCOk);
  AddMenuCommand(core, L"UserNBCCancel", UserNBCCancel);
}

CUserNameMenu::~CUserNameMenu() {
  if (gUserNameMenu == this) gUserNameMenu = nullptr;
}

long CUserNameMenu::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CUserMenuFrame::LoadProperty(element, flags, flags2);
  mEdit = GetChildAs<qvrgame::CGUIEditBox>(L"EditName");
  mOk = GetChild(L"BOk");
  if (!mEdit) LOG_ERROR(L"User name menu %s: no edit box \"EditName\".", GetFileName().c_str());
  return result;
}

void CUserNameMenu::Show() {
  CUserMenuFrame::Show();
  if (!mEdit) return;
  mEdit->SetText(L"");
  mEdit->SetFocus(1);
  // Without a text manager the box stays empty, and Update keeps OK disabled until something is
  // typed.
  if (gTextManager) mEdit->SetText(gTextManager->GetText(L"k_user_name", L"t_plyer").c_str());
}

long CUserNameMenu::Update(float dt, qvrgame::CMouseCursor* cursor) {
  if (mShowState != 0) {
    UpdateShowAnimation(dt);
    return 0;
  }
  // Set in each frame, so typing goes to the edit box even after a click elsewhere.
  if (mEdit) mEdit->SetFocus(1);
  const long result = CGUIForm::Update(dt, cursor);
  // Done after the controls have handled their input, so the button follows the text of this same
  // frame.
  if (mOk && mEdit) mOk->SetEnable(IsBlank(mEdit->GetText()) ? 0 : 1);
  // Esc works only when the entry was opened from the list.
  if (mShowState == 0 && gCurrentState == kStateUserNameNew && gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1))
    UserNBCCancel();
  return result;
}

void CUserNameMenu::UserNBCOk() {
  // The state check stops a second call during the close, which would find the name just saved and
  // report it as taken.
  if (!gUserNameMenu || !gUserNameMenu->mEdit || gUserNameMenu->mShowState != 0) return;
  const std::wstring typed = gUserNameMenu->mEdit->GetText();
  if (IsBlank(typed)) return;
  const std::wstring name = CUserList::MakePlayerName(typed);
  // MakePlayerName can leave nothing of a text that was not blank; the window then stays open for
  // another try.
  if (name.empty()) {
    LOG_WARNING(L"The name typed cannot be a player's name.");
    return;
  }
  // A name that exists is refused wherever the entry was opened from: a new profile of
  // that name would clear the other player's progress.
  if (gUserList && gUserList->NameExists(name)) {
    gPendingState = kStateUserExists;
    gUserNameMenu->Hide();
    return;
  }
  SUserInfo fresh;
  fresh.mName = name;
  // The name is set before Clear and used after it, so Clear has to leave mName alone.
  fresh.Clear();
  gCurrentUser = fresh;
  // A failed save is only logged: the new player still becomes current and the game goes on.
  if (gUserList && !gUserList->SaveUser(gCurrentUser))
    LOG_ERROR(L"The profile of %s could not be written.", name.c_str());
  WritePlayerName();
  gUserNameMenu->Hide();
  // gCurrentState still tells why the entry was opened, and that decides where it leads.
  switch (gCurrentState) {
    case kStateUserNameNew: gPendingState = kStateUserList; break;
    case kStateUserNameThenPlay: gPendingState = kStatePlay; break;
    default: gPendingState = kStateMainMenu; break;
  }
  UpdateGreeting();
}

void CUserNameMenu::UserNBCCancel() {
  if (!gUserNameMenu) return;
  gUserNameMenu->Hide();
  gPendingState = gCurrentState == kStateUserNameNew ? kStateUserList : kStateMainMenu;
}

// ---------------------------------------------------------------------------------------
// Delete, name exists, list full

CUserDeleteMenu::CUserDeleteMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CUserMenuFrame(core, parent) {
  AddMenuCommand(core, L"UserDBCOk", UserDBCOk);
  AddMenuCommand(core, L"UserDBCCancel", UserDBCCancel);
}

CUserDeleteMenu::~CUserDeleteMenu() {
  if (gUserDeleteMenu == this) gUserDeleteMenu = nullptr;
}

void CUserDeleteMenu::SetDeleteName(const std::wstring& name) {
  // Deletion goes by mName, so a layout without the "Name" label loses only the display.
  mName = name;
  if (qvrgame::CGUIBaseObject* label = GetChild(L"Name")) label->SetText(name.c_str());
}

void CUserDeleteMenu::OnKeys() {
  // Esc alone has a shortcut here; Enter does not confirm the deletion.
  if (gInputSystem && gInputSystem->IsVKey(VK_ESCAPE, 1)) UserDBCCancel();
}

void CUserDeleteMenu::UserDBCOk() {
  if (!gUserDeleteMenu) return;
  const std::wstring name = gUserDeleteMenu->mName;
  if (gUserList && !name.empty()) gUserList->DeleteUser(name);
  // Deleting the current player leaves nobody current. The empty name makes FillProfileList select
  // the first row without loading that profile.
  if (text::EqualsNoCase(name, gCurrentUser.mName)) {
    gCurrentUser.mName.clear();
    gCurrentUser.Clear();
    UpdateGreeting();
  }
  gUserDeleteMenu->Hide();
  gPendingState = kStateUserList;
}

void CUserDeleteMenu::UserDBCCancel() { BackToList(gUserDeleteMenu); }

CUserExistMenu::CUserExistMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CUserMenuFrame(core, parent) {
  AddMenuCommand(core, L"UserEBCOk", UserEBCOk);
}

CUserExistMenu::~CUserExistMenu() {
  if (gUserExistMenu == this) gUserExistMenu = nullptr;
}

void CUserExistMenu::UserEBCOk() { BackToList(gUserExistMenu); }

CUserNameMenuMnogo::CUserNameMenuMnogo(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent)
    : CUserMenuFrame(core, parent) {
  AddMenuCommand(core, L"UserNameMenuMnogoBCOk", UserNameMenuMnogoBCOk);
}

CUserNameMenuMnogo::~CUserNameMenuMnogo() {
  if (gUserNameMenuMnogo == this) gUserNameMenuMnogo = nullptr;
}

void CUserNameMenuMnogo::UserNameMenuMnogoBCOk() { BackToList(gUserNameMenuMnogo); }
