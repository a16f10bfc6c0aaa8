/*
 * Places a mesh's triangles in the scene and answers two questions about them as seen along Y: how
 * high the mesh lies at a point, and what outline it covers. PickOrthoPointY and CreateRegion both
 * go through Transform, which fills a cache of world triangles and redoes it only after a change
 * of matrix or model. Cache and outline live in mPlaced, which stays null until one of them needs
 * it and is null again after Release. Moving the object does not refresh the outline; CreateRegion
 * has to be called again.
 */
#include "qvrgame/TriangleObject3D.h"

#include <algorithm>

#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {
namespace {

using V = qvrmath::Vec3<float>;

// Twice the signed area of (a, b, p) in the X-Z plane.
double Edge(const V& a, const V& b, double px, double pz) {
  // Computed in double from float coordinates to keep the sign reliable near an edge. Swapping a
  // and b flips the sign.
  return (static_cast<double>(b.x) - a.x) * (pz - a.z) - (static_cast<double>(b.z) - a.z) * (px - a.x);
}

}  // namespace

CTriangleObject3D::SPlaced& CTriangleObject3D::Placed() {
  if (!mPlaced) mPlaced = std::make_unique<SPlaced>();
  return *mPlaced;
}

const CGeometryRegion3D& CTriangleObject3D::GetRegion3D() const {
  static const CGeometryRegion3D kNone;
  // The reference points into mPlaced when there is one, so it must not be kept across Release.
  return mPlaced ? mPlaced->mRegion : kNone;
}

void CTriangleObject3D::KeepName() {
  if (!mNameFromMesh) return;
  mName = mMesh.GetNameModel();
  mNameFromMesh = false;
}

const wchar_t* CTriangleObject3D::GetName() { return mNameFromMesh ? mMesh.GetNameModel() : mName.c_str(); }

void CTriangleObject3D::SetName(const wchar_t* name) {
  mNameFromMesh = false;
  CBaseGeometryObject::SetName(name);
}

int CTriangleObject3D::LoadModel(const wchar_t* file, const wchar_t* name, unsigned long flags,
                                 unsigned long flags2) {
  if (!mGameCore || !mGameCore->GetRender()) return 0;
  KeepName();  // a name taken from an earlier model stays
  if (mGameCore->GetRender()->LoadMesh(file, &mMesh, name ? name : L"", flags, flags2) < 0) return 0;
  // Without a name of its own the object is called as its model, read from the shared
  // model rather than copied (a scene has thousands).
  if (mName.empty()) mNameFromMesh = true;
  LoadTransformForMesh();
  // The matrix may be the same as before, and Transform would then keep the old model's triangles.
  if (mPlaced) mPlaced->mTransformed = false;
  return 1;
}

long CTriangleObject3D::Release(int flags) {
  // Must come before mMesh.Release(), since the name may still be read from the mesh.
  KeepName();
  mMesh.Release();
  mPlaced.reset();
  return CBaseGeometryObject::Release(flags);
}

void CTriangleObject3D::LoadTransformForMesh() {
  if (!mMesh.Empty()) SetLocationMatrix3D(mMesh.GetTransform());
}

void CTriangleObject3D::Transform() {
  const qvrmath::Mat4<float>& m = GetTempMatrix();
  SPlaced& placed = Placed();
  if (placed.mTransformed && m == placed.mTransformedWith) return;
  const auto& source = mMesh.Triangles();
  placed.mWorldTriangles.resize(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    placed.mWorldTriangles[i] = {qvrcore::TransformPoint(source[i].a, m), qvrcore::TransformPoint(source[i].b, m),
                                 qvrcore::TransformPoint(source[i].c, m)};
  }
  placed.mTransformedWith = m;
  placed.mTransformed = true;
}

int CTriangleObject3D::PickOrthoPointY(const qvrmath::Vec3<float>& point, float& depth) {
  if (mMesh.Empty()) return 0;
  // Also creates mPlaced, which the loop dereferences.
  Transform();
  bool hit = false;
  float best = 0;
  for (const qvrcore::STriangle& t : mPlaced->mWorldTriangles) {
    // Dividing by the signed area makes the weights independent of winding. For (x, z) corners a
    // (0,0), b (4,0), c (0,4) the area is 16; point (1,1) gives 8/16, 4/16, 4/16, so corner
    // heights 0, 8, 4 yield y = 3.
    const double area = Edge(t.a, t.b, t.c.x, t.c.z);
    if (area == 0.0) continue;  // seen edge-on: nothing to click
    double w0 = Edge(t.b, t.c, point.x, point.z) / area;
    double w1 = Edge(t.c, t.a, point.x, point.z) / area;
    double w2 = Edge(t.a, t.b, point.x, point.z) / area;
    // Edges count as inside so that the seam of two triangles never lets a click through.
    if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) continue;
    const float y = static_cast<float>(w0 * t.a.y + w1 * t.b.y + w2 * t.c.y);
    if (!hit || y > best) best = y;
    hit = true;
  }
  // On a miss depth keeps the caller's value.
  if (hit) depth = best;
  return hit ? 1 : 0;
}

void CTriangleObject3D::CreateRegion() {
  // Done before the empty check so that a mesh without triangles leaves no stale outline.
  if (mPlaced) mPlaced->mRegion = CGeometryRegion3D();
  if (mMesh.Empty()) return;
  Transform();
  CGeometryRegion3D& region = mPlaced->mRegion;
  std::vector<V> points;
  points.reserve(mPlaced->mWorldTriangles.size() * 3);
  float top = 0;
  for (const auto& t : mPlaced->mWorldTriangles) {
    for (const V& p : {t.a, t.b, t.c}) {
      // The first point seeds the maximum; starting from 0 would be wrong for a mesh wholly below
      // Y = 0.
      top = points.empty() ? p.y : std::max(top, p.y);
      points.push_back(p);
    }
  }
  if (points.empty()) return;
  // Convex hull in X-Z (monotone chain), counter-clockwise.
  std::sort(points.begin(), points.end(), [](const V& a, const V& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  std::vector<V> hull(2 * points.size());
  size_t k = 0;
  auto cross = [](const V& o, const V& a, const V& b) {
    return (static_cast<double>(a.x) - o.x) * (b.z - o.z) - (static_cast<double>(a.z) - o.z) * (b.x - o.x);
  };
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back builds the other chain; lower keeps it from popping points of the first. Popping
  // at a cross product of 0 drops collinear and repeated points in both.
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  for (V& p : hull) p.y = top;
  region.mPoints = std::move(hull);
  if (!region.mPoints.empty()) {
    region.mMin = region.mMax = region.mPoints[0];
    for (const V& p : region.mPoints) {
      region.mMin = {std::min(region.mMin.x, p.x), top, std::min(region.mMin.z, p.z)};
      region.mMax = {std::max(region.mMax.x, p.x), top, std::max(region.mMax.z, p.z)};
    }
  }
}

}  // namespace qvrgame
