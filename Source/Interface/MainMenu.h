#pragma once
// The title screen: a start screen that waits for the first click, the intro clip, then a
// living background (sky, clouds, birds, a swaying tree, drifting down and floating things,
// the title logo with its glint) over which the greeting and the buttons Play, Change
// player, Options, Quit, More games and Guide slide in. It also draws and updates the
// damaged-profile notice, the no-sound notice and the more-games window over itself.
// Its buttons ask for screen states at once (no closing animation).
#include <array>
#include <memory>

#include "Logic/LogicInterface.h"
#include "qvrcore/Texture.h"
#include "qvrgame/GUIForm.h"
#include "qvrmath/Vec3.h"

namespace qvrgame {
class CStaticObject3D;
class CVideoObject3D;
}  // namespace qvrgame
namespace ParticleEngine { class CParticleEffect; }
class CROListopad;
class CROPlavaet;
class CROSimpleDerevo;

class CMainMenu : public qvrgame::CGUIForm {
 public:
  // The intro clip's length, and the design size of the menu's pictures.
  static constexpr float kIntroLength = 14.1f;
  static constexpr int kPuhSlots = 3;
  static constexpr int kPlavaetSlots = 5;
  static constexpr int kButtonEffects = 6;

  CMainMenu(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent);
  ~CMainMenu() override;
  using CGUIForm::Load;

  long Load(const wchar_t* file, unsigned long flags, unsigned long flags2) override;
  long LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) override;
  long Render() override;
  // State 0 only, after UpdateBackground: the notices over the menu, else its buttons.
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long ReInit() override;
  void ReLoadTexts() override;
  int UnLoad(unsigned long flags) override;
  long Release(int flags) override;

  virtual void ResetIntro();
  // The start screen, the intro and the background, once a frame; 1 while the intro still
  // holds the menu (the clock at or below 11.1 s), 0 after.
  virtual int UpdateBackground(float dt, qvrgame::CMouseCursor* cursor);
  virtual int Show();
  virtual void Hide();
  // The greeting shows the current player's name, and only when there is one.
  virtual void UpdatePlayerName();

  // What tests and the game read.
  int GetIntroPhase() const { return mIntroPhase; }
  float GetIntroClock() const { return mIntroClock; }
  // The waits before the logo's next glint and the crows' next call.
  float GetGlintClock() const { return mGlintClock; }
  float GetCrowClock() const { return mCrowClock; }
  int GetPuhCount() const;
  int GetPlavaetCount() const;
  bool HasTree() const { return mTree != nullptr; }
  bool HasVideo() const { return mVideo != nullptr; }
  int GetAmbienceStage() const { return mAmbience; }

  static void MainBCPlay();
  static void MainBCChange();
  static void MainBCOptions();
  static void MainBCExit();
  static void MainBCMoreGames();
  static void MainBCGuide();
  static void MainBCExtras();

 private:
  // What the quest logic reaches of the menu (it fades to and from it).
  class CLogicView : public ILogicMainMenu {
   public:
    explicit CLogicView(CMainMenu& menu) : mMenu(menu) {}
    int UpdateBackground(float dt, qvrgame::CMouseCursor* cursor) override {
      return mMenu.UpdateBackground(dt, cursor);
    }
    void Show() override { mMenu.Show(); }
    void Render() override { mMenu.Render(); }
    void UnLoad(int flags) override { mMenu.UnLoad(static_cast<unsigned long>(flags)); }

   private:
    CMainMenu& mMenu;
  };

  std::unique_ptr<qvrgame::CStaticObject3D> LoadModel(const wchar_t* name);
  void LoadBackgroundFile();
  void SkipIntro();
  void RenderStartScreen();
  void SetButtonPlaces(float slide);
  void ForEachModel(void (*run)(qvrgame::CStaticObject3D&, unsigned long), unsigned long flags);

  enum EModel { kBack, kWideBack, kStartScreen, kWideStartScreen, kStartLogo, kLoaderBase, kLoaderAlpha, kLoaderBar,
                kLoaderFrame, kModelCount };
  std::array<std::unique_ptr<qvrgame::CStaticObject3D>, kModelCount> mModels;
  int mIntroPhase = 1;  // 1 start screen, 2 start screen fading, 0 done
  float mFadeTime = 0.0f;
  std::unique_ptr<qvrgame::CVideoObject3D> mVideo;
  float mIntroClock = 0.0f;
  float mStartClock = 0.0f;
  int mSkipNext = 0;
  // Where the sliding controls rest.
  static constexpr int kPlaces = 9;
  std::array<qvrmath::Vec3<float>, kPlaces> mPlaces{};
  std::unique_ptr<qvrgame::CStaticObject3D> mTextClick, mLogo, mLogoGlint;
  float mGlintClock = 1.5f;
  std::array<std::unique_ptr<CROPlavaet>, kPlavaetSlots> mPlavaet;
  std::array<std::unique_ptr<CROListopad>, kPuhSlots> mPuh;
  std::array<std::unique_ptr<ParticleEngine::CParticleEffect>, kButtonEffects> mButtonEffects;
  std::unique_ptr<ParticleEngine::CParticleEffect> mParVniz, mClouds, mClouds1, mBirds;
  float mCrowClock = 1.5f;
  std::unique_ptr<qvrgame::CStaticObject3D> mCloudModel;
  std::unique_ptr<CROSimpleDerevo> mTree;
  int mAmbience = 0;
  int mFirstShow = 1;
  int mVideoStopped = 1;
  bool mUnloaded = false;
  qvrcore::CTexture mGlintLine;
  float mOffset = 0.0f, mPrevOffset = 0.0f;
  CLogicView mLogicView{*this};
};

extern CMainMenu* gMainMenu;
