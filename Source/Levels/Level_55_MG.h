#pragma once
// The statue columns of "Back_55_MG.xml": nine parts of three statues stand jumbled in three
// columns of three places, and a post beside them gives room. The player clicks the top part
// of a column to choose it and a free place on top of another column to send it there; it hops
// over in an arc. Solved when every part stands in its own place.
//
// Place 3 c + r (column c 0..3, row r 0 the top to 2 the bottom) takes its position from the
// pick zone "T_KusokKol<c+1>_<r+1>" (the post, column 3: "T_KusokPost_<r+1>"). Part k (0..8)
// is "S_KusokKol<k/3+1>_<k%3+1>" with its shadow on a column "S_TenjKol.." and on the post
// "S_TenjPost.."; its home is place k. The scene draws the parts at "A_PuhLetaet_01" (their
// own entries hidden) until the statues stand whole. Part 3 appears, fading in, when the game
// starts.
//
// The skip ("a_skip") sends every part home in an arc at once and completes the game when the
// last one lands.
#include <array>
#include <string>

#include "qvrmath/Vec3.h"
#include "Levels/BaseLevel.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

class CLevel_55_MG : public CBaseLevel {
 public:
  static constexpr int kColumns = 4;  // three statue columns and the post
  static constexpr int kRows = 3;
  static constexpr int kPlaces = kColumns * kRows;
  static constexpr int kParts = 9;
  static constexpr int kPost = 3;
  static constexpr int kNone = -1;

  struct SPlace;
  struct SPart {
    qvrgame::CStaticObject3D* mModel = nullptr;        // not owned
    qvrgame::CStaticObject3D* mColumnShadow = nullptr;  // not owned
    qvrgame::CStaticObject3D* mPostShadow = nullptr;    // not owned
    float mFlight = 0.0f;  // 0 at rest
    // A flight's start; while not flying it also marks the part as the chosen one.
    SPlace* mSource = nullptr;
    SPlace* mTarget = nullptr;
    qvrmath::Vec3<float> mHome{0.0f, 0.0f, 0.0f};
    float mGlow = 0.0f;          // 0..0.7
    float mShadowAlpha = 1.0f;   // of the column shadow
    int mColumnShadowShown = 0;
    int mPostShadowShown = 0;
  };
  struct SPlace {
    qvrgame::CTriangleObject3D* mPickMesh = nullptr;  // not owned
    qvrmath::Vec3<float> mPosition{0.0f, 0.0f, 0.0f};
    SPart* mPart = nullptr;
    int mTop = 0;  // holds its column's topmost part
  };

  explicit CLevel_55_MG(qvrgame::CGameCore* core = nullptr);
  ~CLevel_55_MG() override;

  int OnAction(const std::wstring& name, int mode) override;
  void UpdateGame(float dt, qvrgame::CMouseCursor* cursor) override;
  void RenderElement(int index) override;

  int IsRunning() const { return mRunning; }
  int IsSolved() const { return mSolved; }
  int IsSkipping() const { return mSkipAnimation; }
  int HomeCount() const { return mCount; }
  int Selected() const { return mSelected; }
  int FreeRow(int column) const { return mFreeRow[column]; }
  float FadeIn() const { return mFadeIn; }
  const SPlace& Place(int p) const { return mPlaces[p]; }
  const SPart& Part(int k) const { return mParts[k]; }
  // The part standing on place p, -1 when it is empty.
  int PartAt(int p) const { return mPlaces[p].mPart ? static_cast<int>(mPlaces[p].mPart - mParts.data()) : kNone; }
  bool AnyFlying() const;

 private:
  void StartScene();
  void LayOutStart();
  void ComputeFreeRows();
  void ComputeCount();
  void UpdatePart(SPart& part, float dt);
  // True when the visit of the places must end here (a flight was just started).
  bool VisitPlace(int p, float dt, qvrgame::CMouseCursor* cursor);
  void UpdateSkip(float dt);
  void ShowPart3(float alpha);
  void ShowEntries(int visible);
  void PutPart(SPart& part, const qvrmath::Vec3<float>& at);
  void Finish();
  int PlaceIndex(const SPlace* place) const { return place ? static_cast<int>(place - mPlaces.data()) : kNone; }
  void DrawPart(const SPart& part, bool glow);

  std::array<SPlace, kPlaces> mPlaces{};
  std::array<SPart, kParts> mParts{};
  std::array<int, kColumns> mFreeRow{};
  int mRunning = 0;
  int mSolved = 0;
  float mFadeIn = 0.0f;
  int mCount = 0;
  int mSelected = kNone;
  int mTarget = kNone;  // the place the flying part is bound for
  int mRecount = 0;     // a flight has ended
  int mHoming = 0;      // the parts fly home after a skip
  int mSkipAnimation = 0;
};
