#pragma once
// The credits ("Data\Interface\CreditsMenu.xml"): pages of centred titles and names, two
// side columns, pictures and empty lines, turned with "BPlus" and "BMinus" (both wrap).
// The pages are the form file's "Pages" element, laid out in code around the form's text
// rectangles "TextRect", "TextRectLeft", "TextRectRight" and "Disiners". OK and Esc go
// back to the pause menu over a game, else to the main menu.
#include <memory>
#include <string>
#include <vector>

#include "qvrgame/GUIForm.h"
#include "qvrgame/InitInfo.h"

namespace qvrcore { class CFont; }

class CCreditsMenu : public qvrgame::CGUIForm {
 public:
  enum EKind : int { kTitle = 0, kText, kTextLeft, kTextRight, kLogo, kTextLogo, kEmptyLine, kDisiners };
  struct SEntry {
    int mKind = kEmptyLine;
    qvrgame::CGUIBaseObject* mControl = nullptr;  // kLogo and kTextLogo
    float mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0, mWidth = 0, mHeight = 0;
    float mScaleX = 1, mScaleZ = 1;
    std::wstring mText;
    qvrgame::SInitInfoKeyText mKey;
  };
  using SPage = std::vector<SEntry>;

  CCreditsMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CCreditsMenu() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  long ReInit() override;
  void ReLoadTexts() override;

  virtual void UpdateShowAnimation(float dt);
  virtual void LayoutTextRects();
  virtual void ShowPage(int oldPage, int newPage);
  virtual void NextPage();
  virtual void PrevPage();
  virtual void Show();
  virtual void Hide();

  int GetShowState() const { return mShowState; }
  int GetPage() const { return mPage; }
  const std::vector<SPage>& GetPages() const { return mPages; }

  static void CreditsBCOk();

 protected:
  bool IsOwnElement(const std::string& kind) const override { return kind == "pages"; }

 private:
  void ReadPages(const TiXmlElement* pages, unsigned long flags);
  bool HasPage(int page) const { return page >= 0 && page < static_cast<int>(mPages.size()); }

  int mShowState = 0;
  float mShowPhase = 0.0f;
  std::vector<SPage> mPages;
  int mPage = 0;
  float mDyText = -5.0f;
  float mDyEmptyLine = 20.0f;
  qvrgame::CGUIBaseObject* mPlus = nullptr;
  qvrgame::CGUIBaseObject* mMinus = nullptr;
  std::unique_ptr<qvrcore::CFont> mFontTitle;
  std::unique_ptr<qvrcore::CFont> mFontText;
  // Where the form stood when the lines were laid out.
  qvrmath::Vec3<float> mLayoutAt;
  float mLayoutScaleX = 1.0f, mLayoutScaleZ = 1.0f;
};

extern CCreditsMenu* gCreditsMenu;
