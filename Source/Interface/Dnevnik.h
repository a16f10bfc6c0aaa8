#pragma once
// The diary ("Data\Interface\Dnevnik.xml"): a full-screen book showing one double page at
// a time, each a form of its own ("Data\Interface\Note\" + page + ".xml") named by the
// profile's unlocked pages (the scripts add them). Two arrows turn the pages, the close
// button or a click beside the book closes it; it fades in and out on its own, with glints
// on the book ("Data\Interface\dnevnik_anim.xml"). The episode reaches it through
// ILogicDnevnik (gLogicDnevnik).
#include <array>
#include <memory>
#include <string>

#include "qvrgame/GUIForm.h"
#include "Logic/LogicInterface.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame
namespace ParticleEngine {
class CParticleEffect;
}
class CROAnimModelLoop;
class CBaseEpisod;

class CDnevnik : public qvrgame::CGUIForm {
 public:
  static constexpr int kGlintLoops = 8;
  enum EShow { kOpening = 1, kOpen = 0, kClosing = -1, kCloseRequested = -3 };

  CDnevnik(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CDnevnik() override;

  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  int UnLoad(unsigned long flags) override;
  long Release(int flags) override;
  long ReInit() override;

  virtual void ApplyShowAlpha();
  // 1 when an opening or a closing has just ended.
  virtual int UpdateShowAnimation(float dt);

  void Open(CBaseEpisod* episod);
  void Close();
  void LoadPage();
  void ApplyPageAlpha(float alpha);
  float GetFade() const { return mFade; }
  void SetFade(float value) { mFade = value; }

  // Read access for the panel and tests.
  int GetShowState() const { return mShowState; }
  int GetPageCount() const { return mPageCount; }
  int GetCurrentPage() const { return mCurrentPage; }
  int GetTurn() const { return mTurn; }
  qvrgame::CGUIForm* GetPageForm() const { return mPageForm.get(); }
  int GetGlintLoopCount() const;
  int mOpenMapAfterClose = 0;

  ILogicDnevnik* LogicSide() { return &mLogicSide; }

 private:
  class CLogicSide : public ILogicDnevnik {
   public:
    explicit CLogicSide(CDnevnik* diary) : mDiary(diary) {}
    void Open(CBaseEpisod* episod) override { mDiary->Open(episod); }
    // Not 0 once the book is closing.
    int Update(float dt, qvrgame::CMouseCursor* cursor) override {
      mDiary->Update(dt, cursor);
      return mDiary->GetShowState() < 0;
    }
    void Render() override { mDiary->Render(); }
    int UpdateShowAnimation(float dt) override { return mDiary->UpdateShowAnimation(dt); }
    int IsSwitchRequested() override { return mDiary->mOpenMapAfterClose; }
    void SetSwitchRequested(int value) override { mDiary->mOpenMapAfterClose = value; }
    void Close() override { mDiary->Close(); }

   private:
    CDnevnik* mDiary;
  };

  bool ButtonClicked(qvrgame::CGUIBaseObject* button, float dt, qvrgame::CMouseCursor* cursor);
  void SetLabel(qvrgame::CGUIBaseObject* label, int value);

  CLogicSide mLogicSide{this};
  int mShowState = kOpen;
  float mFade = 0.0f;
  qvrgame::CGUIBaseObject* mBClose = nullptr;
  qvrgame::CGUIBaseObject* mBFon = nullptr;
  qvrgame::CGUIBaseObject* mBFon2 = nullptr;
  qvrgame::CGUIBaseObject* mCloseMark = nullptr;  // "S_mebelButtonClose"
  qvrgame::CGUIBaseObject* mLPageLeft = nullptr;
  qvrgame::CGUIBaseObject* mLPageRight = nullptr;
  qvrgame::CGUIBaseObject* mBLeft = nullptr;
  qvrgame::CGUIBaseObject* mBRight = nullptr;
  int mPageCount = 0;
  int mCurrentPage = 1;
  int mTurn = 0;  // -1 back, 0 none, +1 forward
  float mPageAlpha = 1.0f;
  std::unique_ptr<qvrgame::CGUIForm> mPageForm;
  CBaseEpisod* mEpisod = nullptr;
  std::unique_ptr<qvrgame::CTriangleObject3D> mBackZone;
  std::unique_ptr<qvrgame::CStaticObject3D> mBackModel;
  std::unique_ptr<ParticleEngine::CParticleEffect> mGlints;
  std::array<std::unique_ptr<CROAnimModelLoop>, kGlintLoops> mGlintLoops;
  float mClock = 0.0f;
};

extern CDnevnik* gDnevnik;
