#pragma once
// The cut-scene overlay ("Data\Interface\RolikInterfaceMenu.xml", docs/formats.md "Cut-scene
// overlay"): two black bars above and below the playing video ("Back1", "Back2"), the
// subtitle label in the lower bar ("LText"), the skip button in the upper one ("BSkip"),
// and a fade to black as the cut-scene closes. The game makes one; it is the cut-scene
// player's gRolikOverlay while it exists.
#include <memory>
#include <string>

#include "qvrgame/GUIForm.h"
#include "Roliki/RolikOverlay.h"

namespace qvrgame { class CStaticObject3D; }

class CRolikInterfaceMenu : public qvrgame::CGUIForm, public IRolikOverlay {
 public:
  static constexpr float kMinBarHeight = 56.0f;

  CRolikInterfaceMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CRolikInterfaceMenu() override;

  long Load(const wchar_t* file, unsigned long flags, unsigned long flags2) override;
  using qvrgame::CGUIForm::Load;
  long Render() override;
  // 1 in the update the skip button was clicked (the close then starts).
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long ReInit() override;
  long Release(int flags) override;

  // The cut-scene player's side.
  void Reset() override;
  void SetLayout(float barOffset) override;
  using qvrgame::CGUIForm::SetText;
  void SetText(const std::wstring& text) override;
  void SetTextAlpha(float alpha) override;
  void StartClose() override;
  bool IsClosed() const override { return mFade > 1.0f; }
  float GetCloseProgress() const override { return mFade; }
  void SetCloseProgress(float progress) override { mFade = progress; }

  float GetBarOffset() const { return mBarOffset; }
  bool IsClosing() const { return mClosing; }
  qvrgame::CGUIBaseObject* GetSkipButton() const { return mBSkip; }
  qvrgame::CGUIBaseObject* GetTextLabel() const { return mLText; }
  qvrgame::CStaticObject3D* GetDarkening() const { return mDarkening.get(); }

 private:
  void LayOut();

  qvrgame::CGUIBaseObject* mBSkip = nullptr;  // children of the form
  qvrgame::CGUIBaseObject* mLText = nullptr;
  qvrgame::CGUIBaseObject* mBack1 = nullptr;  // the bars, placed at the offset as they are drawn
  qvrgame::CGUIBaseObject* mBack2 = nullptr;
  std::unique_ptr<qvrgame::CStaticObject3D> mDarkening;
  float mBarOffset = 0.0f;
  int mSkipEnabled = 1;
  float mLeftOffset = 0.0f, mPrevLeftOffset = 0.0f;
  float mFade = 1.0f;
  bool mClosing = false;
  float mCloseTime = 1.0f;
};

extern CRolikInterfaceMenu* gRolikInterfaceMenu;
