/*
 * Moves flicked pieces: an impulse feeds the velocity, and the velocity feeds the position.
 * Integrate changes only the numbers, so Place must follow before the scene objects show the new
 * position.
 */
#include "MiniGame/FlickPieces.h"

#include <cstdlib>

#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"

namespace flick {

namespace {
constexpr float kFriction = 0.965f;
constexpr float kPushDecay = 0.9f;
constexpr Vec kDown{0.0f, -1.0f, 0.0f};

float Clamp(float v, float limit) { return v > limit ? limit : (v < -limit ? -limit : v); }
}  // namespace

void Bind(SFlickPiece& piece, qvrgame::CStaticObject3D* model, qvrgame::CTriangleObject3D* pick) {
  piece.mModel = model;
  piece.mPick = pick;
  if (!model) return;
  piece.mPosition = model->GetPosition3D();
  model->SetRender2D(0);
  const qvrcore::SAABBox box = model->GetAABBox(1);
  const float dx = box.mMin.x - box.mMax.x, dz = box.mMax.z - box.mMin.z;
  // Squared ground diagonal, in the same squared units as GroundDistance2: a 30 by 40 box gives
  // 2500.
  piece.mReach = dx * dx + dz * dz;
}

float GroundDistance2(const Vec& a, const Vec& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Friction and decay apply per call, not per second, so the step size affects how far a piece
// slides. With v = 100, h = 0.01 and no impulse, it moves by 1 and keeps 96.5.
void Integrate(SFlickPiece& piece, float h) {
  Vec& p = piece.mPosition;
  Vec& v = piece.mVelocity;
  const Vec& f = piece.mImpulse;
  p = {p.x + h * v.x, p.y + h * v.y, p.z + h * v.z};
  v = {(v.x + h * f.x) * kFriction, (v.y + h * f.y) * kFriction, (v.z + h * f.z) * kFriction};
  piece.mImpulse = {f.x * kPushDecay, f.y * kPushDecay, f.z * kPushDecay};
}

void Place(const SFlickPiece& piece) {
  if (piece.mPick) piece.mPick->SetPosition3D(piece.mPosition);
  if (piece.mModel) piece.mModel->SetPosition3D(piece.mPosition);
}

// The new direction is level and at right angles to the step from before to after. Speed is
// halved; the impulse keeps its length.
void Rebound(SFlickPiece& piece, const Vec& before, const Vec& after) {
  Vec t{before.x - after.x, before.y - after.y, before.z - after.z};
  t.Normalize();
  Vec n = qvrmath::Vec3Cross(t, kDown);
  n.Normalize();
  const float speed = piece.mVelocity.Length() * 0.5f, push = piece.mImpulse.Length();
  piece.mVelocity = {n.x * speed, n.y * speed, n.z * speed};
  piece.mImpulse = {n.x * push, n.y * push, n.z * push};
}

// Only x and z are limited: with scale 2 and limit 50, an offset of 40 gives 50 in x but 80 in y.
Vec FlickPush(const Vec& grab, const Vec& cursor, float scale, float limit) {
  return {Clamp((cursor.x - grab.x) * scale, limit), (cursor.y - grab.y) * scale, Clamp((cursor.z - grab.z) * scale, limit)};
}

float NeighbourFactor() { return 0.1f + 0.35f * (static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX)); }

}  // namespace flick
