#pragma once
// The quit confirmation ("Data\Interface\ExitMenu.xml") with a darkening of the screen
// behind it. The game opens it when asked to (gExitRequest 2) and then updates and draws
// only it until it has closed (gExitMenuShown). Yes quits, No and Esc stay where the game was.
#include <memory>

#include "qvrgame/GUIForm.h"

namespace qvrgame { class CStaticObject3D; }

class CExitMenu : public qvrgame::CGUIForm {
 public:
  CExitMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CExitMenu() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Render() override;
  long Release(int flags) override;

  virtual void UpdateShowAnimation(float dt);
  virtual void Show();
  virtual void Hide();

  int GetShowState() const { return mShowState; }
  qvrgame::CStaticObject3D* GetDarkening() const { return mDarkening.get(); }

  static void ExitBCYes();
  static void ExitBCNo();

 private:
  int mShowState = 0;
  float mShowPhase = 0.0f;
  std::unique_ptr<qvrgame::CStaticObject3D> mDarkening;
};

extern CExitMenu* gExitMenu;
