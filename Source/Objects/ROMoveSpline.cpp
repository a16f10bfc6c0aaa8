/*
 * Moves a figure, or a scene object lent to it, from point to point along a loaded path, with
 * rests between runs. Update advances the rest clock, the figure's frame and mProgress, the
 * fraction covered of the segment that starts at mPointIndex. Place turns these into position,
 * heading and scale, and PoseFigure hands the result to the models. Render draws nothing during a
 * rest but keeps drawing a stopped figure. mState governs it all: running goes on endlessly, while
 * a single run started by Start ends in the stopped state.
 */
#include "Objects/ROMoveSpline.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/PointObject3D.h"
#include "qvrgame/StaticObject3D.h"
#include "GameHelpers.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

namespace {

using Vec3 = qvrmath::Vec3<float>;

// t is not clamped, so a value above 1 goes on past b in a straight line.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, a.z * (1 - t) + b.z * t};
}

// The X-Z direction from a to b, of unit length (zero when b lies straight above a), and
// the X-Z distance.
Vec3 FlatHeading(const Vec3& a, const Vec3& b, float& length) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  length = std::sqrt(dx * dx + dz * dz);
  return length > 0 ? Vec3{dx / length, 0, dz / length} : Vec3{0, 0, 0};
}

// A time in seconds that sets a rate; one that is not positive would make the rate
// infinite, and is refused.
bool ReadTime(const TiXmlElement* element, const char* name, float& time, float& rate) {
  if (!HasAttributeUpper(element, name)) return false;
  const float value = AttributeFloat(element, name, time);
  // The negated comparison refuses NaN as well. On refusal neither time nor rate changes; on
  // success they change together, so 0.5 seconds gives a rate of 2.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    LOG_WARNING(L"MOVE_SPLINE: %S must be above 0 seconds; %S kept", name, name);
    return false;
  }
  time = value;
  rate = 1.0f / value;
  return true;
}

}  // namespace

CROMoveSpline::CROMoveSpline(qvrgame::CGameCore* core) : CEffectObject(core) {}

CROMoveSpline::~CROMoveSpline() { Release(0); }

// 0 without a path, which lets Point and NextPoint be called at any time.
size_t CROMoveSpline::PointCount() const { return mPath ? mPath->GetMeshPoint()->GetCountPoint() : 0; }

Vec3 CROMoveSpline::Point(int i) const {
  const int count = static_cast<int>(PointCount());
  // An empty path gives a default vector; any other index is clamped to the ends of the path.
  if (count == 0) return {};
  return mPath->GetMeshPoint()->GetPoint(static_cast<size_t>(std::clamp(i, 0, count - 1)), true);
}

// With five points, a loop running forwards goes from 4 to 0, and one running backwards from 0 to
// 4. Without a loop there is no point beyond the end, so one is made up from mHeading.
Vec3 CROMoveSpline::NextPoint() const {
  const int count = static_cast<int>(PointCount());
  int next = mPointIndex + mDirection;
  if (next < 0 || next > count - 1) {
    if (!mLoop) {
      const Vec3 p = Point(mPointIndex);  // one unit on, the way it was heading
      return {p.x + mHeading.x, p.y + mHeading.y, p.z + mHeading.z};
    }
    next = next < 0 ? count - 1 : 0;
  }
  return Point(next);
}

// The starting point goes with the direction: the first point forwards, the last one backwards.
void CROMoveSpline::PickDirection() {
  mDirection = (Random15() & 1) ? 1 : -1;
  mPointIndex = mDirection == 1 ? 0 : static_cast<int>(PointCount()) - 1;
}

// Setting the clock to 0 begins the rest. A rest of 0 is over at once.
void CROMoveSpline::DrawRest() {
  mRest = mTimeStop1 + RandomUnit() * (mTimeStop2 - mTimeStop1);
  mRestClock = 0;
}

long CROMoveSpline::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                               unsigned long flags2) {
  if (mRenderSystem) mSettingId = mRenderSystem->GetRenderSetingID(L"MT_TEXTURE_ALPHA_CULL_NONE");
  mModelFile = modelFile;
  const TiXmlElement* model = FirstChildElementUpper(element, "Model");
  const TiXmlElement* move = FirstChildElementUpper(element, "Move");
  if (model) mModelName = AttributeUtf8(model, "Model", mModelName);
  // The path defaults to the model's name in the file of the same name ending in "P".
  mPathName = mModelName;
  // Taken before FileModel is read, so the default path file derives from the scene's file even
  // when the model comes from another one.
  mPathFile = mModelFile;
  if (!mPathFile.empty()) mPathFile.back() = L'P';
  std::wstring texturePrefix;
  if (model) {
    mModelFile = AttributeUtf8(model, "FileModel", mModelFile);
    mPathName = AttributeUtf8(model, "Spline", mPathName);
    mPathFile = AttributeUtf8(model, "FileSpline", mPathFile);
    if (HasAttributeUpper(model, "CountKadr"))
      mFrameCount = std::clamp(AttributeInt(model, "CountKadr", mFrameCount), 0, kMaxFrames);
    // The clamp on the count just above matters to all loops up to mFrameCount: it indexes mFrames
    // and mTextures, which hold kMaxFrames entries.
    ReadTime(model, "TimeAnim", mTimeAnim, mFrameRate);
    mFigureAlpha = AttributeFloat(model, "Alpha", mFigureAlpha);
    mZEnable = AttributeInt(model, "zEnable", mZEnable);
    // The mere presence of the attribute selects texture mode. Its value is a prefix: "a" with
    // three frames loads a1.tga to a3.tga.
    if (HasAttributeUpper(model, "Texture")) {
      mTextureMode = 1;
      texturePrefix = AttributeUtf8(model, "Texture");
    }
  }
  if (move) {
    ReadTime(move, "TimeMove", mTimeMove, mPace);
    mLoop = AttributeInt(move, "Loop", mLoop);
    mRand = AttributeInt(move, "Rand", mRand);
    mMaxScale = AttributeFloat(move, "MaxScale", mMaxScale);
    mMinScale = AttributeFloat(move, "MinScale", mMinScale);
    mTimeStop1 = AttributeFloat(move, "TimeStop1", mTimeStop1);
    mTimeStop2 = AttributeFloat(move, "TimeStop2", mTimeStop2);
    mSmoothDir = AttributeInt(move, "SmoothDir", mSmoothDir);
    mUpKoef = AttributeInt(move, "UpKoef", mUpKoef);
    mEndless = AttributeInt(move, "Infinity", mEndless);
  }
  if (mTextureMode && mRenderSystem) {
    for (int i = 0; i < mFrameCount; ++i) {
      const std::wstring name = texturePrefix + std::to_wstring(i + 1) + L".tga";
      mRenderSystem->LoadTexture(name.c_str(), &mTextures[i]);  // a failure is logged with the name
    }
  }

  // The figure: one model in texture mode, else a model a frame; none without a name (the
  // mover then carries only what a script gives it).
  const int models = mModelName.empty() ? 0 : mTextureMode ? std::min(mFrameCount, 1) : mFrameCount;
  for (int i = 0; i < models; ++i) {
    // Frame models are numbered from 1; a single frame uses the bare name.
    const bool numbered = !mTextureMode && mFrameCount != 1;
    mFrames[i] = effect::LoadChildModel(mGameCore, mModelFile, numbered ? effect::Numbered(mModelName, i + 1) : mModelName,
                                        flags | 8, flags2);
    if (mFrames[i]) {
      mFrames[i]->SetRender2D(0);
      mFrames[i]->GetMesh()->SetAllSmooth(0);
      mFrames[i]->GetMesh()->SetAlphaAll(mFigureAlpha);
    }
  }
  for (const auto& frame : mFrames) {
    if (frame) {  // without a path the figure stays where its model file puts it
      mPos = frame->GetPosition3D();
      break;
    }
  }

  mPath = std::make_unique<qvrgame::CPointObject3D>(mGameCore);
  if (!mPath->LoadModel(mPathFile.c_str(), mPathName.c_str(), flags | 9, flags2)) {
    mPath.reset();
    return 1;
  }
  const int count = static_cast<int>(PointCount());
  // A run needs at least one segment, and the index limits further down rely on count - 2 not
  // being negative.
  if (count < 2) {
    LOG_ERROR(L"MOVE_SPLINE: the path %s of %s has fewer than two points", mPathName.c_str(), mPathFile.c_str());
    mPath.reset();
    return 1;
  }
  // The height range of the path, which ScaleAt maps to the scale range.
  mTopY = mBottomY = Point(0).y;
  for (int i = 1; i < count; ++i) {
    mTopY = std::max(mTopY, Point(i).y);
    mBottomY = std::min(mBottomY, Point(i).y);
  }

  mFrameIndex = 0;
  mFramePhase = 0;
  mPointIndex = 0;
  mProgress = 0;
  mDirection = 1;
  if (mRand) PickDirection();
  // A loop has no ends to rest at. Zero times also take the rest out of the random start below.
  if (mLoop) mTimeStop1 = mTimeStop2 = 0;
  DrawRest();
  // Somewhere in its cycle of running and resting, so that movers do not all start at once.
  const float w = RandomUnit() * (static_cast<float>(count) * mTimeMove + mRest);
  // With 5 points, 0.2 seconds a segment and a rest of 1, the cycle lasts 2 seconds. A draw of 1.5
  // puts the rest behind it and gives index 2 (0.5 / 0.2, cut off); a draw of 0.6 leaves the rest
  // to be served and the negative index is clamped to 0.
  if (w > mRest) mRestClock = mRest;
  int index = static_cast<int>((w - mRest) / mTimeMove);
  index = std::clamp(index, 0, count - 1);
  // Whichever way it runs, the figure needs a point ahead of it: index 1 or more backwards, count
  // - 2 or less forwards.
  if (mDirection == -1) index = std::max(index, 1);
  if (mDirection == 1) index = std::min(index, count - 2);
  mPointIndex = index;
  // A negative length means there is no earlier segment, so Update uses the plain pace without
  // easing.
  mPrevLength = mLength = -1.0f;
  // A step of no time poses the figure before the first frame. While resting it returns early,
  // which does not show because Render skips a resting figure.
  Update(0, nullptr);
  return effect::kOk;
}

// Null when the frame did not load or there are no frames, so callers must test it.
qvrgame::CStaticObject3D* CROMoveSpline::CurrentFrame() const {
  return mFrameIndex >= 0 && mFrameIndex < kMaxFrames ? mFrames[mFrameIndex].get() : nullptr;
}

// The heading turns over the whole segment, from the one held at its start to the segment's own.
// The blend is not brought back to unit length: halfway from (0,0,1) to (1,0,0) it is (0.5,0,0.5).
// mLength is the horizontal distance only, which is what the easing in Update compares.
void CROMoveSpline::Place() {
  const Vec3 p0 = Point(mPointIndex), p1 = NextPoint();
  mPos = Lerp(p0, p1, mProgress);
  float length = 0;
  const Vec3 heading = FlatHeading(p0, p1, length);
  mHeading = Lerp(mPrevHeading, heading, std::min(mProgress, 1.0f));
  mLength = length;
  mScaleNow = ScaleAt(mPos.y);
}

float CROMoveSpline::ScaleAt(float y) const {
  // On a nearly flat path the height says nothing, and dividing by the range would blow up, so the
  // mean of both scales is used. Otherwise scales 0.5 and 1 over heights 0 to 10 give 0.625 at
  // height 2.5.
  if (mTopY - mBottomY <= 0.01f) return (mMinScale + mMaxScale) / 2;
  const float f = std::clamp((y - mBottomY) / (mTopY - mBottomY), 0.0f, 1.0f);
  return mMinScale * (1 - f) + mMaxScale * f;
}

// Without a path the callers pass false, so the model keeps its own scale. The carried object gets
// place and scale but neither the mirroring nor the heading.
void CROMoveSpline::PoseFigure(bool scale) {
  mUp = {0, static_cast<float>(mDirection == -1 ? -mUpKoef : mUpKoef), 0};
  // The up vector turned over mirrors the figure across its heading.
  const float flip = mUp.y < 0 ? -1.0f : 1.0f;
  if (qvrgame::CStaticObject3D* frame = CurrentFrame()) {
    if (scale) frame->SetScale(mScaleNow * flip, 1, mScaleNow);
    frame->SetPosition3D(mPos);
    if (mSmoothDir) frame->SetDirection3D(mHeading);
  }
  if (mTarget) {
    if (scale) mTarget->SetScale(mScaleNow, 1, mScaleNow);
    mTarget->SetPosition3D(mPos);
  }
}

long CROMoveSpline::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  if (mState == kStopped) return 0;
  if (IsResting()) {
    mRestClock += dt;
    // A single run ends when it meets a rest. Restart therefore sets the rest clock past the rest,
    // or a run begun by Start would stop on its first update.
    if (mState == kRunOnce) {
      mState = kStopped;
      return 0;
    }
    if (mRestClock < mRest) return 0;
  }

  mFramePhase += dt * mFrameRate;
  // Brings the phase back into the range above 0 up to 1, however large the step: 2.3 becomes 0.3,
  // while exactly 2 becomes 1.
  if (mFramePhase > 1.0f) mFramePhase -= std::ceil(mFramePhase) - 1.0f;
  // Taking off 0.001 keeps an exact boundary in the earlier frame: with 4 frames, phase 0.5 gives
  // 1 and phase 1 gives 3. The inner max keeps the clamp's bounds in order when there are no
  // frames.
  const int index = std::clamp(static_cast<int>(static_cast<float>(mFrameCount) * mFramePhase - 0.001f), 0,
                               std::max(mFrameCount - 1, 0));
  if (mTextureMode) {
    // The one model is given the texture of the current frame. An empty texture is passed over,
    // leaving the one before it in place.
    if (mFrameCount > 0 && mFrames[0] && !mTextures[index].Empty()) {
      mTextures[index].Load();
      mFrames[0]->GetMesh()->SetTexture(0, 0, &mTextures[index]);
    }
    mFrameIndex = 0;
  } else {
    mFrameIndex = index;
  }
  if (!mPath) {
    PoseFigure(false);
    return 0;
  }

  // Near a segment's start the figure keeps the pace it had and eases to the new one.
  float pace = mPace;
  // Progress is a fraction of a segment, so the same pace means a different speed on segments of
  // different length. From a segment of 2 to one of 4 at pace 5, the start pace is 2.5, which
  // keeps the old speed; at progress 0.2 it is 3.75 and from 0.4 on it is 5. The start pace is
  // capped at twice mPace, and lengths of 0.1 or less are not divided by.
  if (mPrevLength > 0.1f) {
    const float from = mLength > 0.1f ? std::min(mPrevLength * mPace / mLength, 2 * mPace) : mPace;
    const float v = std::min(mProgress / 0.4f, 1.0f);
    pace = (1 - v) * from + v * mPace;
  }
  mProgress += dt * pace;
  if (mProgress > 1.0f) {
    const int count = static_cast<int>(PointCount());
    // Length and heading are saved before Place overwrites them, as the next segment eases from
    // both. The part of the progress above 1 carries over, so 1.2 becomes 0.2.
    mPrevLength = mLength;
    mPrevHeading = mHeading;
    mPointIndex += mDirection;
    mProgress -= 1.0f;
    if (!mLoop) {
      // Forwards the run ends on reaching the last point, backwards on reaching the first. A
      // single run returns here without Place, so the figure keeps the pose of the update before.
      if (mPointIndex < 1 || mPointIndex >= count - 1) {  // the end of the path
        if (mState == kRunOnce) {
          mState = kStopped;
          return 0;
        }
        // Zero lengths switch the easing off for the first segment of the new run.
        mPrevLength = mLength = 0;
        mPointIndex = 0;
        mDirection = 1;
        if (mRand) PickDirection();
        DrawRest();
        // The new run starts out facing its own first segment; otherwise Place would turn the
        // figure in from the heading of the old run. Place then moves it to the new start, unseen
        // if a rest follows.
        const Vec3 p = Point(mPointIndex), n = NextPoint();
        const Vec3 d{n.x - p.x, n.y - p.y, n.z - p.z};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        mPrevHeading = length > 0 ? Vec3{d.x / length, d.y / length, d.z / length} : d;
      }
    } else if (mPointIndex > count - 1 || mPointIndex < 0) {
      // A loop wraps only after passing the last index, because the segment from the last point
      // back to the first belongs to it. A single run stops here but still goes through Place, so
      // it ends near the point it wrapped to.
      mPointIndex = mPointIndex < 0 ? count - 1 : 0;
      if (mState == kRunOnce) mState = kStopped;
    }
  }
  Place();
  PoseFigure(true);
  return 0;
}

void CROMoveSpline::Restart() {
  mProgress = 0;
  mPointIndex = 0;
  mDirection = 1;
  if (mPath) {
    mPos = Point(0);
    float length = 0;
    mHeading = FlatHeading(mPos, NextPoint(), length);
    mLength = length;
    mScaleNow = ScaleAt(mPos.y);
  }
  mFrameIndex = 0;
  mFramePhase = 0;
  PoseFigure(mPath != nullptr);
  // Just beyond the rest, so IsResting is false and the next update moves at once.
  mRestClock = mRest + 0.001f;
}

void CROMoveSpline::Start(int mode) {
  // The state is set for mode 2 as well, so a stopped mover continues from its current point and
  // progress.
  if (mode != 2) Restart();
  mState = kRunOnce;
}

void CROMoveSpline::Stop(int mode) {
  if (mode == 1 || !mEndless) mState = kStopped;
}

// The object is not owned: Release only forgets the pointer. It must stay alive until it is
// replaced or cleared with null.
void CROMoveSpline::SetTargetObject(qvrgame::CBaseGeometryObject* object) {
  mTarget = object;
  if (mTarget) mTarget->SetRender2D(0);
}

// Render is the caller and has already checked mRenderSystem, which is used here without a test.
void CROMoveSpline::DrawFrame(qvrgame::CStaticObject3D* frame) {
  if (mZEnable) mRenderSystem->SetZEnable(1);
  mRenderSystem->SetTransform(qvrcore::kTransformWorld, frame->GetTempMatrix());
  mRenderSystem->BindRenderSeting(mSettingId, 1, 0, 1);
  mRenderSystem->RenderMeshEx(frame->GetMesh(), 0, 1, 1, 1, 1);
  if (mZEnable) mRenderSystem->SetZEnable(0);
}

void CROMoveSpline::DrawTarget() {
  if (mZEnable) mRenderSystem->SetZEnable(1);
  mTarget->Render();
  if (mZEnable) mRenderSystem->SetZEnable(0);
}

long CROMoveSpline::Render() {
  if (!mRenderSystem) return 0;
  GetTempMatrix();  // hands a changed parent transform on to the figure
  qvrgame::CStaticObject3D* frame = CurrentFrame();
  // A rest hides the figure only while the mover is active; once stopped, it is drawn where it was
  // last posed. A carried object takes the place of the figure's own frames.
  if (mState != kStopped) {
    if (IsResting()) return 0;
    if (mTarget) {
      mTarget->SetPosition3D(mPos);
      DrawTarget();
    } else if (frame) {
      frame->SetPosition3D(mPos);
      DrawFrame(frame);
    }
  } else if (mTarget) {
    DrawTarget();
  } else if (frame) {
    DrawFrame(frame);
  }
  return 0;
}

long CROMoveSpline::Release(int flags) {
  (void)flags;
  mTarget = nullptr;
  for (auto& frame : mFrames) frame.reset();
  for (qvrcore::CTexture& texture : mTextures) texture.Release(1);
  mPath.reset();
  return 0;
}

int CROMoveSpline::Load(unsigned long flags) {
  effect::LoadEach(mFrames, flags);
  // The frame textures are touched only when flag value 2 is set, here and in UnLoad alike.
  if (mTextureMode && (flags & 2)) {
    for (int i = 0; i < mFrameCount; ++i) mTextures[i].Load(flags);
  }
  if (mTarget) mTarget->Load(flags);
  return 1;
}

int CROMoveSpline::UnLoad(unsigned long flags) {
  if (mTextureMode && (flags & 2)) {
    for (int i = 0; i < mFrameCount; ++i) mTextures[i].UnLoad(flags);
  }
  effect::UnLoadEach(mFrames, flags);
  if (mTarget) mTarget->UnLoad(flags);
  return 1;
}

void CROMoveSpline::LoadTransformForMesh() {
  qvrgame::CBaseGeometryObject::LoadTransformForMesh();
  if (mTarget) mTarget->LoadTransformForMesh();
}

void CROMoveSpline::SetAlpha(float alpha) {
  mAlpha = alpha;
  for (const auto& frame : mFrames) {
    if (frame) frame->GetMesh()->SetAlphaAll(alpha * mFigureAlpha);
  }
  if (mTarget) mTarget->SetAlpha(alpha * mFigureAlpha);
}

void CROMoveSpline::UpdateTempMatrix() {
  qvrgame::CBaseGeometryObject::UpdateTempMatrix();
  effect::PlaceEach(mFrames, mWorld);
  if (mTarget) mTarget->SetWorldMatrix3D(mWorld);
}

void CROMoveSpline::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  // In texture mode at most slot 0 holds a model, so the null test skips the rest of the count.
  for (int i = 0; i < mFrameCount; ++i) {
    if (mFrames[i]) names.emplace_back(mFrames[i]->GetMesh()->GetNameModel());
  }
}
