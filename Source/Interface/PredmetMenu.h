#pragma once
// The item-received window: the item's model turns up in the middle of a small window with
// its panel text, the number of pieces when there are several, and an OK button. It opens
// with a zoom and fade, waits for a click, then shrinks and fades while the item flies
// into the panel's inventory. The panel owns the one window ("Data\Interface\PredmetMenu.xml");
// a scene shows it through its wait queue (code 6).
#include <string>

#include "qvrcore/Mesh.h"
#include "qvrgame/GUIForm.h"
#include "qvrmath/Mat4.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CGUIBaseObject;
}

class CPredmetMenu : public qvrgame::CGUIForm {
 public:
  enum : int { kUp = 0, kOpening = 1, kClosing = -1, kClosed = -2 };

  CPredmetMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CPredmetMenu() override;
  using qvrgame::CGUIForm::Load;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  // 0 while nothing happens, -1 on the frame the window starts closing (the caller then
  // adds the item), -2 once it is closed.
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int GetVisible() override { return mState != kClosed; }

  virtual void UpdateShowAnimation(float dt);
  virtual const std::wstring& GetPredmetName() const { return mItemName; }
  // Shows the item of the logic's push table; false (logged) when the table lacks it.
  virtual bool SetPredmet(const std::wstring& name);
  // Where the item's flight into the inventory starts.
  virtual qvrmath::Vec3<float> GetPredmetPosition() const { return {mItemPlace.x, mItemPlace.y, mItemPlace.z + 100.0f}; }

  int GetState() const { return mState; }
  float GetPhase() const { return mPhase; }
  const qvrmath::Mat4<float>& GetItemMatrix() const { return mItemMatrix; }
  qvrgame::CGUIBaseObject* GetCountLabel() const { return mCountLabel; }
  qvrgame::CGUIBaseObject* GetTextControl() const { return mText; }
  qvrgame::CGUIBaseObject* GetOkButton() const { return mOk; }

 private:
  void SetFormScale(float s);
  qvrgame::CGUIBaseObject* mText = nullptr;
  qvrgame::CGUIBaseObject* mOk = nullptr;
  qvrgame::CGUIBaseObject* mCountLabel = nullptr;
  qvrcore::CMesh mItemMesh;
  qvrmath::Mat4<float> mItemMatrix;
  int mState = kClosed;
  std::wstring mItemName;
  float mPhase = 0.0f;
  qvrmath::Vec3<float> mItemPlace;
  bool mPressedSinceOpen = false;
};
