#pragma once
// The profile windows over the main menu: the list of players (choose, create, delete),
// the name entry of a new player, the delete confirmation, "that name exists", "the list is
// full", and the notice that a profile file could not be read. Each opens and closes with
// the modal windows' animation and asks for its next screen state when it has closed
// (gPendingState).
#include <string>

#include "qvrgame/GUIForm.h"

namespace qvrgame {
class CGUIEditBox;
class CGUIListBox;
}  // namespace qvrgame

// The open and close animation and the update every profile window shares.
class CUserMenuFrame : public qvrgame::CGUIForm {
 public:
  using CGUIForm::CGUIForm;
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  // While opening or closing only the animation runs; otherwise the controls and the keys.
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;

  virtual void UpdateShowAnimation(float dt);
  virtual void Show();
  virtual void Hide();
  int GetShowState() const { return mShowState; }

 protected:
  // The window's keys (Enter, Esc), after its controls; only while it is open and still.
  virtual void OnKeys() {}
  int mShowState = 0;
  float mShowPhase = 0.0f;
};

class CUserMenu : public CUserMenuFrame {
 public:
  CUserMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CUserMenu() override;
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  void Show() override;
  // The players' names with the current one selected (or the first, made current).
  virtual void FillProfileList();
  qvrgame::CGUIListBox* GetList() const { return mList; }

  static void UserBCOk();
  static void UserBCCancel();
  static void UserBCCreate();
  static void UserBCDelete();
  static void UserLBDelete(int index);

 protected:
  void OnKeys() override;

 private:
  qvrgame::CGUIListBox* mList = nullptr;
};

class CUserNameMenu : public CUserMenuFrame {
 public:
  CUserNameMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CUserNameMenu() override;
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  void Show() override;
  qvrgame::CGUIEditBox* GetEdit() const { return mEdit; }

  static void UserNBCOk();
  static void UserNBCCancel();

 private:
  qvrgame::CGUIEditBox* mEdit = nullptr;
  qvrgame::CGUIBaseObject* mOk = nullptr;
};

class CUserDeleteMenu : public CUserMenuFrame {
 public:
  CUserDeleteMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CUserDeleteMenu() override;
  // The name to delete, shown in "Name".
  void SetDeleteName(const std::wstring& name);
  const std::wstring& GetDeleteName() const { return mName; }

  static void UserDBCOk();
  static void UserDBCCancel();

 protected:
  void OnKeys() override;

 private:
  std::wstring mName;
};

// "A player of that name exists" and "the list is full": OK or Esc back to the list.
class CUserExistMenu : public CUserMenuFrame {
 public:
  CUserExistMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CUserExistMenu() override;
  static void UserEBCOk();

 protected:
  void OnKeys() override { UserEBCOk(); }
};

class CUserNameMenuMnogo : public CUserMenuFrame {
 public:
  CUserNameMenuMnogo(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CUserNameMenuMnogo() override;
  static void UserNameMenuMnogoBCOk();

 protected:
  void OnKeys() override { UserNameMenuMnogoBCOk(); }
};

// The most profiles the list holds.
constexpr int kMaxUsers = 9;

extern CUserMenu* gUserMenu;
extern CUserNameMenu* gUserNameMenu;
extern CUserDeleteMenu* gUserDeleteMenu;
extern CUserExistMenu* gUserExistMenu;
extern CUserNameMenuMnogo* gUserNameMenuMnogo;
