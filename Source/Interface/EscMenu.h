#pragma once
// The pause menu over a running game ("Data\Interface\EscMenu.xml"), shown as the game
// enters the pause state: Continue, Options and Exit to the main menu. Esc continues.
#include "qvrgame/GUIForm.h"

class CEscMenu : public qvrgame::CGUIForm {
 public:
  CEscMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CEscMenu() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;

  virtual void UpdateShowAnimation(float dt);
  virtual void Show();
  // There at once, without the animation.
  virtual void ShowAtOnce();
  virtual void Hide();

  int GetShowState() const { return mShowState; }
  float GetShowPhase() const { return mShowPhase; }

  // The commands of its buttons.
  static void EscBCContinue();
  static void EscBCOptions();
  static void EscBCExit();

 private:
  int mShowState = 0;
  float mShowPhase = 0.0f;
};

extern CEscMenu* gEscMenu;
