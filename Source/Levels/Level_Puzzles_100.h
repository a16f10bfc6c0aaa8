#pragma once
// The picture puzzle of "MG_Puzzles_100.xml": one picture cut into 28 pieces ("Puzzle_01".."28",
// pick meshes "Puzzle_01_T"..), whose places the start scrambles by fourteen fixed exchanges.
// A click picks a piece, a click on another swaps the two: they fly to each other's places
// on a sideways bow. A piece that lands on its own place stays there. All 28 home, the scene
// runs "a_final_effect_b15mg3". The game starts with "a_start_minigame_b15mg3"; "a_skip" flies
// every piece home (after the completion it changes nothing). It records no finished id.
//
// The picture is "MG_Puzzles_N.jpg": N is 1 unless the quest flag "MG_Puzzles_Picture_N" (N 2
// to 9) is open, the lowest open one winning; a picture that cannot be loaded falls back to 1.
#include <string>

#include "qvrcore/Texture.h"
#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_Puzzles_100 : public CBaseLevel {
 public:
  static constexpr int kPieces = 28;
  static constexpr int kNone = -1;
  static constexpr int kLastPicture = 9;

  struct SPiece {
    qvrgame::CStaticObject3D* mModel = nullptr;   // not owned
    qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
    qvrmath::Vec3<float> mHome{};
    qvrmath::Vec3<float> mStart{};
    qvrmath::Vec3<float> mTarget{};
    int mFlying = 0;
    float mProgress = 0.0f;
    float mGlow = 0.0f;
    int mLoose = 1;
  };

  explicit CLevel_Puzzles_100(qvrgame::CGameCore* core = nullptr);
  ~CLevel_Puzzles_100() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  // Read access for tests.
  int IsActive() const { return mActive; }
  int HomeCount() const { return mCount; }
  int PieceTotal() const { return mTotal; }
  int Selected() const { return mSelected; }
  int PictureNumber() const { return mPicture; }
  const SPiece& Piece(int i) const { return mPieces[i]; }
  int DrawOrder(int k) const { return mDrawOrder[k]; }

 private:
  void StartScene();
  void LoadPicture();
  void Swap(int a, int b);
  void ToFront(int i);
  int PieceUnder(const qvrmath::Vec3<float>& at) const;
  void Fly(SPiece& piece, float dt);

  SPiece mPieces[kPieces];
  int mCount = 0;
  // The pieces that can come home (a model and a pick mesh bound): a scene lacking one is
  // still completed, and skipped, by the others.
  int mTotal = kPieces;
  int mActive = 0;
  int mComplete = 0;  // the final action ran: a later skip changes nothing
  int mSelected = kNone;
  int mDrawOrder[kPieces] = {};
  int mPicture = 1;
  qvrcore::CTexture mPictureTexture;  // owned: the pieces' meshes hold copies of the handle
};
