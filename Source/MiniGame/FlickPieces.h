#pragma once
// Loose pieces that the player flicks across a scene's ground plane (X-Z): a flick gives a
// piece a push, the push feeds its velocity and both decay, and a piece that runs into a
// border path rebounds from it along the path's normal. What the scenes share is the piece
// record, the motion step, the flick's push with the neighbours it carries along, and the
// rebound; each scene keeps its own gates, its border walk and its input rules.
#include <vector>

#include "qvrmath/Vec3.h"

namespace qvrgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qvrgame

namespace flick {

using Vec = qvrmath::Vec3<float>;

// The length of the fixed motion step, in seconds.
constexpr float kStep = 0.01f;
// A neighbour within this squared ground-plane distance is carried along by a flick.
constexpr float kNeighbourReach = 5000.0f;
// A flick starts once the cursor has left this squared distance from the grab point.
constexpr float kFlickStart = 25.0f;

struct SFlickPiece {
  Vec mImpulse;
  Vec mVelocity;
  Vec mPosition;
  qvrgame::CStaticObject3D* mModel = nullptr;  // not owned
  qvrgame::CTriangleObject3D* mPick = nullptr;  // not owned
  int mGrabbed = 0;
  Vec mGrabPoint;
  float mReach = 0.0f;  // the squared ground-plane diagonal of the model's box
};

// Takes the piece's objects: with a model, its position, 3D drawing and the reach of its box.
void Bind(SFlickPiece& piece, qvrgame::CStaticObject3D* model, qvrgame::CTriangleObject3D* pick);

// The squared distance of two points in the ground plane.
float GroundDistance2(const Vec& a, const Vec& b);

// One motion step of length h: the position moves by the old velocity, the velocity takes
// the push and its friction, the push decays.
void Integrate(SFlickPiece& piece, float h);
// The pick mesh and the model (those present) put at the piece's position.
void Place(const SFlickPiece& piece);

// The rebound off the border at the point between `before` and `after`: the velocity keeps
// half its speed and the push its strength, both turned along the border's normal.
void Rebound(SFlickPiece& piece, const Vec& before, const Vec& after);

// The push of a flick from the grab point to the cursor: the move times `scale`, its X and
// Z each held within +-limit.
Vec FlickPush(const Vec& grab, const Vec& cursor, float scale, float limit);

// Random factor of the push a neighbour takes: 0.1 to 0.45 of the flicked piece's.
float NeighbourFactor();

// The pieces (not grabbed, other than `flicked`) within the neighbour reach of `flicked`,
// taken from the first while fewer than `most` were taken, each given its share of the
// flicked piece's push; `onPush` runs for each. Returns how many were pushed.
template <class Piece, class OnPush>
int PushNeighbours(std::vector<Piece*>& pieces, const SFlickPiece& flicked, int most, OnPush onPush) {
  int count = 0;
  for (Piece* p : pieces) {
    if (count >= most) break;
    if (p == &flicked || p->mGrabbed || GroundDistance2(p->mPosition, flicked.mPosition) > kNeighbourReach) continue;
    const float f = NeighbourFactor();
    p->mImpulse = {f * flicked.mImpulse.x, f * flicked.mImpulse.y, f * flicked.mImpulse.z};
    ++count;
    onPush(*p);
  }
  return count;
}

}  // namespace flick
