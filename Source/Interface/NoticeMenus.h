#pragma once
// The windows shown over another screen without changing the screen state: no sound
// ("NoSound.xml"), a window mode that cannot be used ("BadWindowMode.xml"), a damaged
// profile ("UserDestroyMenu.xml"), the ghost objects ("BeyondMenu.xml") and more games
// ("MoreGames.xml" with the game folder's "mmg.xml"). Each is hidden once loaded, shown
// by its host, updated and drawn by that host only while visible, and hides itself at the
// end of its closing; its "BOk" closes it.
#include <string>
#include <vector>

#include "qvrcore/Texture.h"
#include "qvrgame/GUIForm.h"

enum class EMenuVariant;

// What the five share: the show state, the animation of their variant and the OK button.
class CNoticeMenu : public qvrgame::CGUIForm {
 public:
  CNoticeMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent, EMenuVariant variant, bool moves);

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;

  virtual void UpdateShowAnimation(float dt);
  virtual void Show();
  virtual void Hide();

  int GetShowState() const { return mShowState; }

 protected:
  // The end of the closing, after the form is hidden.
  virtual void OnClosed() {}

  int mShowState = 0;
  float mShowPhase = 0.0f;
  qvrgame::CGUIBaseObject* mOkButton = nullptr;

 private:
  EMenuVariant mVariant;
  bool mMoves;  // shown from the start position (104, 0, -66)
};

class CNoSoundMenu : public CNoticeMenu {
 public:
  CNoSoundMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CNoSoundMenu() override;
};

class CBadWindowModeMenu : public CNoticeMenu {
 public:
  CBadWindowModeMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CBadWindowModeMenu() override;
};

class CUserDestroyMenu : public CNoticeMenu {
 public:
  CUserDestroyMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CUserDestroyMenu() override;
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  using CNoticeMenu::Show;
  // The damaged file's name up to its first "." is shown in "Name".
  virtual void Show(const std::wstring& fileName);
  // True once, on the frame its closing ended (the main menu then deletes the file).
  bool TakeClosed();

 protected:
  void OnClosed() override { mClosed = true; }

 private:
  qvrgame::CGUIBaseObject* mName = nullptr;
  bool mClosed = false;
};

class CBeyondMenu : public CNoticeMenu {
 public:
  CBeyondMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CBeyondMenu() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  // The first ghost's texts for a count of 1, the all-ghosts ones otherwise.
  void Show() override;
};

// A banner from "mmg.xml" with clickable web links; the load fails without a usable file.
class CMoreGames : public CNoticeMenu {
 public:
  struct SLink {
    float x = 0, y = 0;  // top-left corner, centred interface space (y up)
    float width = 0, height = 0;
    std::wstring url;
    int hover = 0;
  };
  static constexpr const wchar_t* kFile = L"mmg.xml";

  CMoreGames(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CMoreGames() override;

  using CNoticeMenu::Load;
  // Negative also when "mmg.xml" cannot be used.
  long Load(const wchar_t* file, unsigned long flags, unsigned long flags2) override;
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Render() override;
  long Release(int flags) override;
  void Show() override;

  // Reads a more-games description: its links and banner; false with the problem.
  static bool ReadDescription(const TiXmlElement* root, std::vector<SLink>& links, std::wstring& image,
                              std::wstring& problem);

  const std::vector<SLink>& GetLinks() const { return mLinks; }
  bool IsOverLink(const SLink& link, float x, float z) const;

 protected:
  void OnClosed() override;

 private:
  bool ReadLinks();

  qvrcore::CTexture mBanner;
  std::vector<SLink> mLinks;
  bool mUsable = false;
};

extern CNoSoundMenu* gNoSoundMenu;
extern CBadWindowModeMenu* gBadWindowModeMenu;
extern CUserDestroyMenu* gUserDestroyMenu;
extern CBeyondMenu* gBeyondMenu;
extern CMoreGames* gMoreGames;
