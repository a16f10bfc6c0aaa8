#pragma once
// The four tile boards of "Back_9_MG.xml": four pictures in a two-by-two arrangement, each
// cut into nine tiles ("S_Zmey1_01".."S_Zmey4_09", pick meshes "T_Zmey1_01".."T_Zmey4_09").
// At the start every board's tiles are mixed by five fixed swaps and the boards stand in each
// other's places. Two tiles of a board clicked one after the other fly to each other's
// places along a sideways arc; a tile on its own place locks. Four buttons ("B_1_def".."B_4_def",
// pick meshes "B_1_T".."B_4_T", glows "B_1_sel".."B_4_sel") exchange two boards each. Won when
// every board is whole and on its own place. The scene draws the glows and the tiles at the
// entry "B_4_sel". The skip solves the boards visibly, at double speed.
#include <memory>
#include <string>
#include <vector>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_9_MG : public CBaseLevel {
 public:
  static constexpr int kBoards = 4;
  static constexpr int kTiles = 9;
  static constexpr int kNoButton = 255;
  static constexpr float kSwapSpeed = 1.5f;  // a swap takes 2/3 s
  static constexpr float kSwapArc = 1.5f;    // its sideways bulge at mid-way: 0.375 of its length
  // The level's and the boards' states (the level's 1 is play, a board's a tile moving).
  enum EState { kIdle = 0, kMoving = 1, kPlaying = 1, kSolving = 3, kDone = 4 };

  struct SMoveObject {
    virtual ~SMoveObject() = default;
    virtual void Reset() {}
    virtual void SetPosition(const qvrmath::Vec3<float>& p) = 0;
    virtual qvrmath::Vec3<float> GetPosition() const = 0;
    virtual void Update(float dt) = 0;
  };

  // Moves its owner (through SetPosition) from a start to an end along a sideways arc.
  struct SCurveMover : SMoveObject {
    void StartMove(const qvrmath::Vec3<float>& from, const qvrmath::Vec3<float>& to, float speed, float arc);
    void Reset() override;
    void Update(float dt) override;
    int mRunning = 0;
    int mArrived = 0;  // a move ended; the owner clears it
    float mT = 0.0f;
    int mIdle = 1;
    qvrmath::Vec3<float> mStart, mEnd, mSide;
    float mDistance = 0.0f;
    float mArc = 1.0f;
    float mSpeed = 1.0f;
  };

  // A tile's highlight: a hover glow, a held selection.
  struct SOverlay {
    void Update(float dt);
    // Selects or unselects the tile; the scene plays the sound.
    void ToggleSelect(CLevel_9_MG& scene);
    void Clear();
    float mAlpha = 0.0f;
    float mMaxAlpha = 0.5f;
    float mInSpeed = 1.0f;
    float mOutSpeed = 1.0f;
    float mHeldAlpha = 0.7f;
    int mFadingIn = 0;
    int mFadingOut = 0;
    int mPulse = 0;
    int mHeld = 0;
  };

  struct SPazl : SCurveMover {
    struct SPart : SCurveMover, SOverlay {
      void SetPosition(const qvrmath::Vec3<float>& p) override;
      qvrmath::Vec3<float> GetPosition() const override;
      virtual bool IsPicked(const qvrmath::Vec3<float>& point) const;
      void UpdatePart(CLevel_9_MG& scene, float dt);
      qvrgame::CStaticObject3D* mModel = nullptr;  // not owned
      qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
      int mHome = 0;
      int mCurrent = 0;
      int mMovable = 1;
    };

    void SetPosition(const qvrmath::Vec3<float>& p) override;
    qvrmath::Vec3<float> GetPosition() const override { return mPosition; }
    void Reset() override;
    void HandleClick(CLevel_9_MG& scene, float dt, qvrgame::CMouseCursor* cursor);
    void UpdateState(CLevel_9_MG& scene);
    void SelectPart(CLevel_9_MG& scene, int i);
    void SwapParts(CLevel_9_MG& scene, int i, int j);
    void SwapPartsInstant(int i, int j);
    void ClearSelection();
    void Render() const;
    bool AnyPartMoving() const;
    bool Moving() const { return !mIdle || AnyPartMoving(); }

    std::vector<std::unique_ptr<SPart>> mParts;
    int mState = kIdle;
    qvrmath::Vec3<float> mPosition;
    int mCurrentSlot = 0;
    int mHomeSlot = 0;
    int mSelected = -1;
    int mActive = 0;
  };

  struct SButtonGlow {
    void Reset();
    void Update(float dt);
    void Render() const;
    int mHovered = kNoButton;
    float mSpeed = 3.0f;
    float mAlpha[kBoards] = {};
    qvrgame::CStaticObject3D* mModels[kBoards] = {};  // not owned
  };

  struct SBoardButton {
    qvrgame::CStaticObject3D* mModel = nullptr;   // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    int mEnabled = 1;
  };

  // The board places' middles: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  static qvrmath::Vec3<float> PlacePosition(int place);

  explicit CLevel_9_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_9_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;
  // The empty fixed-step tick of the scenes that keep one.
  virtual void FixedStepTick(float dt, int unused);

  // Exchanges the boards standing on places a and b along an arc; false when either is busy.
  bool SwapSlots(int a, int b);
  void SwapSlotsInstant(int a, int b);
  bool AnyBoardMoving() const;

  // Read access for tests.
  int GetState() const { return mState; }
  const SPazl& Board(int k) const { return mBoards[k]; }
  SPazl& MutableBoard(int k) { return mBoards[k]; }
  const SBoardButton& Button(int b) const { return mButtons[b]; }
  const SButtonGlow& Glow() const { return mGlow; }
  int FinalEffectRun() const { return mFinalEffectRun; }
  // The board standing on place p (-1 for none).
  int BoardOn(int place) const;

  void PlayTileSound(const wchar_t* name);

 protected:
  virtual void Scramble();

 private:
  void BindObjects();
  void ResetBoards();
  void CheckWin();
  void SetCompleted(int& state);
  void SolveStep();
  void UpdateButtons(float dt, qvrgame::CMouseCursor* cursor);
  // Shows the tiles' own entries again once the scene no longer draws them.
  void ShowTileEntries(int visible);

  SButtonGlow mGlow;
  SPazl mBoards[kBoards];
  SBoardButton mButtons[kBoards];
  int mState = kIdle;
  int mFinalEffectRun = 0;
  int mBound = 0;
  std::vector<qvrmath::Vec3<float>> mFileHomes;  // every tile's place in the scene file
  static inline float sTickAccumulator = 0.0f;
};
