/*
 * Builds a tree of jointed meshes from an XML entry and simulates each joint as a damped angular
 * spring. Loading fills the nested parts, computes their matrices and then makes a flat list of
 * pointers into them, which drawing and the texture load calls walk. Each update works out one
 * wind value for the whole plant, integrates every part from root to tips using the matrices of
 * the previous pass, and then rebuilds those matrices. Pointers to parts last until the next
 * release or reload, so the tree must not change shape in between.
 */
#include "Objects/Derevo.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Objects/EffectReads.h"
#include "Xml/TinyXmlWide.h"

namespace {

using Vec3 = qvrmath::Vec3<float>;
using Mat4 = qvrmath::Mat4<float>;

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Scaled(const Vec3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }

// Row vector times the upper 3 x 3 of the matrix.
Vec3 Rotated(const Vec3& v, const Mat4& m) {
  return {v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0), v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
          v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2)};
}

// Matrices here act on row vectors, so the translation sits in row 3 and a product applies its
// left factor first.
Mat4 Translation(const Vec3& t) {
  Mat4 m = qvrmath::Mat4Identity<float>();
  m(3, 0) = t.x, m(3, 1) = t.y, m(3, 2) = t.z;
  return m;
}

Mat4 Inverse(const Mat4& m) {
  Mat4 inv;
  qvrmath::Mat4Inverse(inv, m, 0.0f);
  return inv;
}

Vec3 ReadDir(const TiXmlElement* element) {
  const TiXmlElement* dir = FirstChildElementUpper(element, "Dir");
  if (!dir) return {};
  return {effect::ReadFloat(dir, "x", 0.0f), effect::ReadFloat(dir, "y", 0.0f), effect::ReadFloat(dir, "z", 0.0f)};
}

// A range of two attributes: a negative minimum becomes 0; a maximum that is negative or
// below the minimum becomes the minimum. The flag: the two differ.
void ReadRange(const TiXmlElement* e, const char* minName, const char* maxName, float& lo, float& hi, int& range) {
  // For example, a minimum of 2 with a maximum of 1 gives 2 to 2 and flag 0, while -1 and 3 give 0
  // to 3 and flag 1.
  lo = std::max(effect::ReadFloat(e, minName, 0.0f), 0.0f);
  hi = effect::ReadFloat(e, maxName, 0.0f);
  if (hi < 0.0f || hi < lo) hi = lo;
  range = lo != hi ? 1 : 0;
}

// Without the flag the low end is returned and no random number is drawn.
float Pick(float lo, float hi, int range) { return range ? lo + RandomUnit() * (hi - lo) : lo; }

}  // namespace

CDerevo::CDerevo(qvrgame::CGameCore* core) : CEffectObject(core) {}

CDerevo::~CDerevo() { Release(0); }

long CDerevo::BeginLoad() {
  Release(0);
  return effect::NeedRenderSystem(mRenderSystem);
}

// With clock and interval both at zero, the first update with a positive time step already starts
// a gust, provided the entry allows gusts.
void CDerevo::ResetWind() {
  mMinDTime = mMaxDTime = 0, mDTimeRange = 0;
  mMinTimeSila = mMaxTimeSila = 0, mTimeSilaRange = 0;
  mMinSila = mMaxSila = 0, mSilaRange = 0;
  mWindDir = {};
  mGustStrength = mGustClock = mGustInterval = mGustRemaining = mGustDuration = 0;
  mValueReverse = 0;
  mPullDir = {};
  mPullValue = 0;
}

long CDerevo::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                  unsigned long flags2) {
  const std::wstring file = AttributeUtf8(element, "NameFile", modelFile);
  mKoefSopr = effect::ReadFloat(element, "KoefSopr", 0.0f);
  ResetWind();
  // Without this element the ranges stay zero, which turns gusts off in UpdateWind; the springs
  // still run.
  if (const TiXmlElement* wind = FirstChildElementUpper(element, "Veter")) {
    ReadRange(wind, "MinDTime", "MaxDTime", mMinDTime, mMaxDTime, mDTimeRange);
    ReadRange(wind, "MinTimeSila", "MaxTimeSila", mMinTimeSila, mMaxTimeSila, mTimeSilaRange);
    ReadRange(wind, "MinSila", "MaxSila", mMinSila, mMaxSila, mSilaRange);
    mValueReverse = effect::ReadFloat(wind, "ValueReverse", 0.0f);
    mWindDir = ReadDir(wind);
  }
  if (const TiXmlElement* pull = FirstChildElementUpper(element, "SilaPrit")) {
    mPullValue = effect::ReadFloat(pull, "Value", 0.0f);
    mPullDir = ReadDir(pull);
  }
  if (const TiXmlElement* roots = FirstChildElementUpper(element, "Korni")) {
    for (const TiXmlElement* k = IterateChildrenElementUpper(roots, "Koren", nullptr); k;
         k = IterateChildrenElementUpper(roots, "Koren", k)) {
      // A root that cannot be read is skipped and the others still load, so the load succeeds even
      // with no roots at all.
      if (!HasAttributeUpper(k, "NameModel")) {
        LOG_ERROR(L"No find attribute  NameModel");
        continue;
      }
      const std::wstring name = AttributeUtf8(k, "NameModel");
      SDerevoRoot root;
      if (mRenderSystem->GetMatrixTransform(root.mRootMatrix, file.c_str(), name.c_str()) < 0) {
        LOG_ERROR(L"LoadDerevo. Load koren transform file = %s model = %s", file.c_str(), name.c_str());
        continue;
      }
      const Vec3 pivot{root.mRootMatrix(3, 0), root.mRootMatrix(3, 1), root.mRootMatrix(3, 2)};
      if (LoadPart(file, root.mPart, k, pivot, nullptr, flags, flags2)) mRoots.push_back(std::move(root));
    }
  }
  // The order matters: the render list sorts by world height, so the matrices must exist first,
  // and it stores addresses inside the part vectors, so all parts must already have been moved
  // into place.
  UpdateTempMatrix();  // every part's matrix
  BuildRenderList();
  return effect::kOk;
}

bool CDerevo::LoadPart(const std::wstring& file, SDerevoPart& part, const TiXmlElement* element, const Vec3& pivot,
                       const Mat4* parent, unsigned long flags, unsigned long flags2, int depth) {
  if (!HasAttributeUpper(element, "NameModel")) {
    LOG_ERROR(L"No find attribute  NameModel");
    return false;
  }
  const std::wstring name = AttributeUtf8(element, "NameModel");
  // Roots have depth 0, so depth 32 still loads and depth 33 is refused, giving at most 33 levels.
  if (depth > kMaxDepth) {
    LOG_ERROR(L"LoadDerevo. Part %s nested deeper than %d in %s", name.c_str(), kMaxDepth,
              effect::SourceName(element).c_str());
    return false;
  }
  if (mRenderSystem->LoadMesh(file.c_str(), &part.mMesh, name.c_str(), flags, flags2) < 0) {
    LOG_ERROR(L"LoadDerevo. Load model file = %s model = %s", file.c_str(), name.c_str());
    return false;
  }
  part.mName = name;
  part.mKoefUprugosti = effect::ReadFloat(element, "KoefUprugosti", 1.0f);
  part.mSilaUprugosti = effect::ReadFloat(element, "SilaUprugosti", 1.0f);
  part.mNapravlDir = effect::ReadFloat(element, "NapravlDir", 1.0f);
  part.mNapravlRight = effect::ReadFloat(element, "NapravlRight", 1.0f);
  const Mat4& transform = part.mMesh.GetTransform();
  const Vec3 t{transform(3, 0), transform(3, 1), transform(3, 2)};
  // The offset leads from the part's own origin to its pivot, and its inverse places the part
  // relative to that pivot. With the pivot at height 2 and the part at height 5, the offset is -3
  // and mLocal moves the part up by 3.
  part.mOffset = Translation({pivot.x - t.x, pivot.y - t.y, pivot.z - t.z});
  part.mBend = qvrmath::Mat4Identity<float>();
  part.mLocal = Inverse(part.mOffset);
  if (parent) part.mLocal = qvrmath::Mat4Multiply(part.mLocal, *parent);
  part.mOffsetInverse = Inverse(part.mOffset);
  const qvrcore::SAABBox& box = part.mMesh.GetBox();
  // Height comes from the z extent and width from the x extent. They act as lever arms in
  // UpdatePart, and the floor of 0.01 keeps a flat mesh from losing its wind force and drag
  // altogether.
  part.mHeight = std::max({std::fabs(box.mMin.z), std::fabs(box.mMax.z), 0.01f});
  part.mWidth = std::max({std::fabs(box.mMin.x), std::fabs(box.mMax.x), 0.01f});
  part.mRight = part.mRestRight;
  part.mUp = part.mRestUp;
  part.mOmega = 0;
  part.mImpulseStrength = part.mImpulseRemaining = part.mImpulseDuration = 0;
  part.mImpulseDir = {};
  part.mWorld = qvrmath::Mat4Identity<float>();
  for (const TiXmlElement* c = IterateChildrenElementUpper(element, "Child", nullptr); c;
       c = IterateChildrenElementUpper(element, "Child", c)) {
    SDerevoPart child;
    // This part's origin is the pivot of its children. A child that fails drops its own subtree,
    // but its siblings are still read.
    if (LoadPart(file, child, c, t, parent, flags, flags2, depth + 1)) part.mChildren.push_back(std::move(child));
  }
  return true;
}

long CDerevo::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  UpdateWind(dt);
  return 0;
}

void CDerevo::UpdateWind(float dt) {
  float wind = 0;
  // Gusts need a positive maximum for strength, interval and duration alike; if one is zero the
  // wind stays 0.
  if (mMaxSila > 0.0f && mMaxDTime > 0.0f && mMaxTimeSila > 0.0f) {
    mGustRemaining -= dt;
    if (mGustRemaining <= 0.0f) {
      mGustStrength = 0;
    } else {
      // The gust follows half a sine wave, zero at both ends. With strength 6 and duration 2, it
      // reaches 6 when 1 second remains. Time remaining above zero implies a duration above zero,
      // so the division holds.
      wind = std::sin(mGustRemaining * 3.1415927f / mGustDuration) * mGustStrength;
    }
    mGustClock += dt;
    // The interval is counted from the start of the previous gust, so one shorter than the
    // duration cuts that gust off. A new gust is first felt in the next update, because this
    // update's wind is already computed.
    if (mGustInterval < mGustClock) {
      mGustStrength = Pick(mMinSila, mMaxSila, mSilaRange);
      mGustDuration = mGustRemaining = Pick(mMinTimeSila, mMaxTimeSila, mTimeSilaRange);
      mGustInterval = Pick(mMinDTime, mMaxDTime, mDTimeRange);
      // A reversed gust has a negative strength, which is why UpdatePart tests the wind for being
      // nonzero and not for being positive.
      if (mValueReverse > 0.0f && RandomUnit() < mValueReverse) mGustStrength = -mGustStrength;
      mGustClock = 0;
    }
  }
  for (SDerevoRoot& r : mRoots) UpdatePart(r.mPart, dt, 0.0f, mWindDir, wind);
  UpdatePartMatrices();
}

// Sums the outside forces into c (along the right axis) and d (along the up axis), turns them into
// an angular acceleration, and advances the bend. The axes come from mWorld, so the bends of the
// ancestors change how the wind catches this part.
void CDerevo::UpdatePart(SDerevoPart& part, float dt, float parentOmega, const Vec3& windDir, float wind) {
  const Vec3 up = Rotated(part.mRestUp, part.mWorld);
  const Vec3 right = Rotated(part.mRestRight, part.mWorld);
  const Vec3 rightDir = Scaled(right, part.mNapravlDir);
  const Vec3 upDir = Scaled(up, part.mNapravlRight);
  float c = 0, d = 0;
  if (wind != 0.0f) {
    c = wind * -Dot(rightDir, windDir) * part.mHeight;
    d = wind * -Dot(upDir, windDir) * part.mWidth;
  }
  // Unlike wind and impulses, the pull acts on the right axis alone and is not scaled by the
  // part's size.
  if (mPullValue > 0.0f) c -= Dot(rightDir, mPullDir) * mPullValue;
  if (part.mImpulseStrength > 0.0f) {
    part.mImpulseRemaining -= dt;
    if (part.mImpulseRemaining <= 0.0f) {
      part.mImpulseStrength = 0;
    } else {
      // A push builds up linearly and then stops at once. With strength 10 and duration 2, it
      // stands at 7.5 when 0.5 seconds remain.
      const float a = (1.0f - part.mImpulseRemaining / part.mImpulseDuration) * part.mImpulseStrength;
      c -= Dot(rightDir, part.mImpulseDir) * a * part.mHeight;
      d -= a * Dot(upDir, part.mImpulseDir) * part.mWidth;
    }
  }
  const float k = part.mKoefUprugosti, s = part.mSilaUprugosti;
  // Stiffness k both weakens the outside force and strengthens the spring: at k = 0.25 a force of
  // 8 counts as 6, and at k = 1 none of it gets through. The dot product is the sine of the bend
  // angle, zero at rest. Drag grows with the part's height and with the summed speed of its
  // ancestors.
  const float a = (c + d) - k * (c + d) - k * s * Dot(part.mRestRight, part.mUp) -
                  mKoefSopr * part.mHeight * (part.mOmega + parentOmega);
  // The step uses the already updated speed, which steadies the spring: with dt 0.1, speed 1 and
  // acceleration 2, the part turns by 0.12 and the speed becomes 1.2.
  const float delta = dt * (part.mOmega + a * dt);
  const Mat4 rot = qvrmath::Mat4RotationY(-delta);
  // The axes and mBend must take the same rotation, since the spring reads its angle from mUp
  // while drawing uses mBend.
  part.mUp = Rotated(part.mUp, rot);
  part.mRight = Rotated(part.mRight, rot);
  part.mBend = qvrmath::Mat4Multiply(part.mBend, rot);
  part.mOmega += a * dt;
  for (SDerevoPart& child : part.mChildren) UpdatePart(child, dt, parentOmega + part.mOmega, windDir, wind);
}

void CDerevo::UpdatePartMatrices() {
  for (SDerevoRoot& r : mRoots) UpdatePartMatrix(r.mPart, r.mRootMatrix);
}

void CDerevo::UpdatePartMatrix(SDerevoPart& part, const Mat4& parent) {
  const Mat4 m = qvrmath::Mat4Multiply(qvrmath::Mat4Multiply(part.mBend, part.mLocal), parent);
  part.mWorld = qvrmath::Mat4Multiply(m, mTempMatrix);
  // Children receive m without mTempMatrix, because each part applies the object's own matrix
  // itself; handing down mWorld would apply it again at every level.
  for (SDerevoPart& child : part.mChildren) UpdatePartMatrix(child, m);
}

void CDerevo::UpdateTempMatrix() {
  // The base call must come first, as the part matrices are built from the mTempMatrix it
  // refreshes.
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  UpdatePartMatrices();
}

long CDerevo::Render() {
  if (!mRenderSystem) return 0;
  GetTempMatrix();  // a changed parent transform moves every part
  qvrcore::CMeshRun run(*mRenderSystem);
  for (SDerevoPart* part : mRenderList) run.Draw(&part->mMesh, part->mWorld, false);
  return 0;
}

void CDerevo::GetPartModelNames(const SDerevoPart& part, std::vector<std::wstring>& names) const {
  names.emplace_back(part.mMesh.GetNameModel());
  for (const SDerevoPart& child : part.mChildren) GetPartModelNames(child, names);
}

void CDerevo::GetModelNames(std::vector<std::wstring>& names) {
  for (const SDerevoRoot& r : mRoots) GetPartModelNames(r.mPart, names);
}

void CDerevo::ReleasePart(SDerevoPart& part, int flags) {
  part.mMesh.Release(static_cast<unsigned long>(flags));
  for (SDerevoPart& child : part.mChildren) ReleasePart(child, flags);
}

SDerevoPart* CDerevo::FindChildPart(const std::wstring& name, SDerevoPart& part) {
  if (part.mName == name) return &part;
  for (SDerevoPart& child : part.mChildren) {
    if (SDerevoPart* found = FindChildPart(name, child)) return found;
  }
  return nullptr;
}

SDerevoPart* CDerevo::FindPart(const std::wstring& name) {
  for (SDerevoRoot& r : mRoots) {
    if (SDerevoPart* found = FindChildPart(name, r.mPart)) return found;
  }
  return nullptr;
}

void CDerevo::BuildRenderList() {
  mRenderList.clear();
  for (SDerevoRoot& r : mRoots) AddPartToRenderList(r.mPart);
}

void CDerevo::AddPartToRenderList(SDerevoPart& part) {
  const float y = part.mWorld(3, 1);
  // Inserting before the first higher part keeps the list ascending in y, with equal heights in
  // order of arrival. The order is set at load and does not follow later swaying.
  auto at = std::find_if(mRenderList.begin(), mRenderList.end(), [y](const SDerevoPart* p) { return p->mWorld(3, 1) > y; });
  mRenderList.insert(at, &part);
  for (SDerevoPart& child : part.mChildren) AddPartToRenderList(child);
}

void CDerevo::SetPartAlpha(SDerevoPart& part, float alpha) {
  part.mMesh.SetAlphaAll(alpha);
  for (SDerevoPart& child : part.mChildren) SetPartAlpha(child, alpha);
}

void CDerevo::SetAlpha(float alpha) {
  for (SDerevoRoot& r : mRoots) SetPartAlpha(r.mPart, alpha);
}

qvrmath::Mat4<float> CDerevo::GetPartMatrix(const std::wstring& name) {
  SDerevoPart* part = FindPart(name);
  // An unknown name gives the identity, which a caller cannot tell from a part that really has
  // that matrix.
  return part ? part->mWorld : qvrmath::Mat4Identity<float>();
}

SDerevoPart* CDerevo::ApplyPartImpulse(const std::wstring& name, const Vec3& dir, float strength, float duration) {
  SDerevoPart* part = FindPart(name);
  if (!part) return nullptr;
  // A new push replaces one still running on the part. The direction is not normalised, so its
  // length scales the force, and a strength of zero or less has no effect.
  part->mImpulseDir = dir;
  part->mImpulseStrength = strength;
  part->mImpulseRemaining = part->mImpulseDuration = duration;
  return part;
}

int CDerevo::Load(unsigned long flags) {
  // The render list holds every part at every depth, so no recursion is needed here.
  for (SDerevoPart* part : mRenderList) part->mMesh.Load(flags);
  return 1;
}

int CDerevo::UnLoad(unsigned long flags) {
  for (SDerevoPart* part : mRenderList) part->mMesh.UnLoad(flags);
  return 1;
}

long CDerevo::Release(int flags) {
  ResetWind();
  mKoefSopr = 0;
  // Meshes are released while their parts still exist; clearing the roots then leaves the render
  // list's pointers dangling, so it is emptied too.
  for (SDerevoRoot& r : mRoots) ReleasePart(r.mPart, flags);
  mRoots.clear();
  mRenderList.clear();
  return qvrgame::CBaseGeometryObject::Release(flags);
}
