#pragma once
// A close-up region: a small scene that opens over its level in the shared window form,
// zooming out of the point the player clicked, and zooms back into it when it closes.
// The level decides when it opens and closes and what its results mean; the region runs
// its own animations, its close button and its done test. The animation lives in the
// scene matrix: its X and Z scale entries hold the window's scale, its X and Z
// translation entries the window's place (the 2D plane is X-Z).
//
// Update answers 0 (stay open), 1 (close asked: the close button or a scripted close),
// 2 (close at once, scripted) or 3 (the region's work is done); concrete regions may
// answer more.
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseBack.h"

namespace qvrgame {
class CGUIForm;
class CGUIBaseObject;
}  // namespace qvrgame

// The window form every region shows; the logic loads and owns it, null until then.
extern qvrgame::CGUIForm* gRegionForm;

class CBaseRegion : public CBaseBack {
 public:
  // Open states.
  static constexpr int kOpeningFromCursor = 2;  // the first frame takes the cursor's point
  static constexpr int kOpening = 1;
  static constexpr int kOpen = 0;
  static constexpr int kClosing = -1;
  // Radians per second of the opening and closing angle (0 to pi/2).
  static constexpr float kAngleSpeed = 3.0f;

  explicit CBaseRegion(qvrgame::CGameCore* core = nullptr);
  ~CBaseRegion() override;

  // Scene operations.
  long Render() override;
  long Update(float dt, qvrgame::CMouseCursor* cursor) override;
  long Release(int flags) override;
  int ExecuteActionStep(SActionCommand& command, int mode, int fresh) override;
  bool FindAction(const std::wstring& name, SActionInfo** out) override;
  int AttachToEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
  int ReattachToEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
  int StartBack(int flags) override;
  bool IsInteractive() override;
  void UpdateAmbience(float dt) override;

  // The region's own operations.
  // Per-frame rules of concrete regions; the base updates the glint particles.
  virtual int UpdateGame(float dt, qvrgame::CMouseCursor* cursor);
  // The pass above the game panel.
  virtual void RenderTop();
  virtual void UnLoadObjects();
  // Starts the closing; the zoom-back begins `delay` seconds later. 0 (nothing changed)
  // while the region is opening or already closing.
  virtual int CloseRegion(float delay);
  // One closing step; non-zero while the region is still animating.
  virtual int UpdateClosing(float dt, qvrgame::CMouseCursor* cursor);
  // A hosted mini-game at the front of the wait queue covers the screen.
  virtual bool IsMiniGameShown();
  // The region's own hint (BaseLevelHint.cpp): 1 shown (or, with `flag`, one exists), -1
  // nothing left here, 0 busy. HasHintTarget: something of that trigger kind to do.
  virtual int ShowRegionHint(int flag);
  virtual bool HasHintTarget(const std::wstring& trigger);
  virtual void SetOpenerItem(const std::wstring& name) { mOpenerItem = name; }
  virtual const std::wstring& GetOpenerItem() const { return mOpenerItem; }
  // Called at the end of StartBack.
  virtual void OnStarted() {}
  virtual void SetOpenFlag(int flag) { mOpenFlag = flag; }
  virtual void SetShowWindow(int flag) { mShowWindow = flag; }
  virtual void SetTopRender(int flag) { mTopRender = flag; }
  // The point the next opening zooms out of (else the cursor's point on its first frame).
  virtual void SetZoomOrigin(float x, float y, float z);

  // Read access for the level and tests.
  int GetOpenState() const { return mOpenState; }
  float GetOpenAlpha() const { return mOpenAlpha; }
  float GetOpenAngle() const { return mOpenAngle; }
  const qvrmath::Vec3<float>& GetZoomOrigin() const { return mZoomOrigin; }
  int GetOpenFlag() const { return mOpenFlag; }
  int GetShowWindow() const { return mShowWindow; }
  int GetTopRender() const { return mTopRender; }
  int GetCloseRequest() const { return mCloseRequest; }
  qvrgame::CGUIForm* GetRegionForm() const { return mRegionForm; }
  qvrgame::CGUIBaseObject* GetCloseButton() const { return mCloseButton; }

 protected:
  // The scene's and the window's scale and place at animation weight e (0 to 1) between
  // the from-state and the to-state.
  void PlaceWindow(float scale, float x, float z);
  // The window's turn eased (sin of the angle, 0..1); past a quarter turn the turn ends:
  // the angle stays there and the state becomes open, which ends an opening or a closing.
  float EaseOpenAngle();
  // The region's tasks are done in the progress store and nothing counted is left.
  bool IsWorkDone();
  int CountedItems();
  // Steps of Render shared by RenderTop.
  void RenderWindow(bool hintAlways);

  qvrgame::CGUIForm* mRegionForm = nullptr;         // shared, not owned
  qvrgame::CGUIBaseObject* mCloseButton = nullptr;  // the form's "B_Close", not owned
  int mOpenState = kOpen;
  float mOpenAlpha = 1.0f;
  float mOpenAngle = 0.0f;
  float mScaleFrom = 0.5f, mScaleTo = 1.0f;
  qvrmath::Vec3<float> mZoomOrigin;
  std::wstring mOpenerItem;
  int mOpenFlag = 0;  // kept for the level; nothing reads it
  int mShowWindow = 0;
  int mTopRender = 0;
  int mHasZoomOrigin = 0;
  // A scripted "Close" command's kind (1 animated, 2 at once, 3 done), answered by the
  // next open frame; 0 none.
  int mCloseRequest = 0;
};
