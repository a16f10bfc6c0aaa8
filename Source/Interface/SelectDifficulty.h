#pragma once
// The choice between Casual and Expert ("Data\Interface\SelectDifficultyMenu.xml") with a
// darkening behind it, shown by the first tutorial scene while the player has not chosen
// yet. The choice sets the profile's difficulty, turns the tutorial tips on (Casual) or off
// (Expert) and the panel's recharge times; play goes on under it.
#include <memory>

#include "qvrgame/GUIForm.h"

namespace qvrgame { class CStaticObject3D; }

class CSelectDifficultyMenu : public qvrgame::CGUIForm {
 public:
  CSelectDifficultyMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CSelectDifficultyMenu() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Render() override;
  long Release(int flags) override;

  virtual void UpdateShowAnimation(float dt);
  virtual void Show();
  virtual void Hide();

  int GetShowState() const { return mShowState; }

  static void BCasualClick();
  static void BExpertClick();

 private:
  int mShowState = 0;
  float mShowPhase = 0.0f;
  std::unique_ptr<qvrgame::CStaticObject3D> mDarkening;
};

extern CSelectDifficultyMenu* gSelectDifficultyMenu;
