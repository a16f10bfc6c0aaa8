/*
 * Plays keyframed clips on sets of static models. The Play variants all pass through Request,
 * which either calls Start or queues; Update advances the time, calls Pose to refresh the node
 * poses, and at a clip's end runs its callback and starts the next request. Pose only writes
 * SNode::mPose, and drawing copies it into the models through PlaceNodes, so the last pose stays
 * on show while nothing plays. A clip has to be loaded by LoadAnimation before it can be
 * requested, and mCurrent indexes mClips, which only grows until Release.
 */
#include "qvrgame/ModelAnimation3D.h"

#include <algorithm>
#include <cmath>

#include "qvrlog/Log.h"
#include "qvrgame/GameCore.h"

namespace qvrgame {
namespace {

// A node's matrix within the animation: its keyed scale and turn about its own origin, its
// stored orientation, then its stored place plus the keyed offset.
qvrmath::Mat4<float> NodeMatrix(const qvrmath::Mat4<float>& restLocation, const qvrmath::Vec3<float>& restPosition,
                                const SAnimPose& pose) {
  // Vectors multiply from the left here, with the translation in row 3, so the factors apply in
  // the order written: scale, turn about Y, stored orientation. The offset is added to row 3 last,
  // which keeps the scale and the turn from moving the node's place.
  qvrmath::Mat4<float> m = qvrmath::Mat4Identity<float>();
  m(0, 0) = pose.mScale.x, m(1, 1) = pose.mScale.y, m(2, 2) = pose.mScale.z;
  if (pose.mRotY != 0.0f) m = qvrmath::Mat4Multiply(m, qvrmath::Mat4RotationY(pose.mRotY));
  m = qvrmath::Mat4Multiply(m, restLocation);
  m(3, 0) += restPosition.x + pose.mPos.x;
  m(3, 1) += restPosition.y + pose.mPos.y;
  m(3, 2) += restPosition.z + pose.mPos.z;
  return m;
}

}  // namespace

CModelAnimation3D::CModelAnimation3D(CGameCore* core) : CBaseGeometryObject(core) {}

CModelAnimation3D::~CModelAnimation3D() { CModelAnimation3D::Release(0); }

int CModelAnimation3D::FindLoaded(std::wstring_view name) const {
  for (size_t i = 0; i < mClips.size(); ++i)
    if (mClips[i].mClip->mName == name) return static_cast<int>(i);
  return -1;
}

int CModelAnimation3D::LoadAnimation(const wchar_t* name, unsigned long flags, unsigned long flags2) {
  const std::wstring clipName = name ? name : L"";
  CModelAnimationManager* manager = mGameCore ? mGameCore->GetAnimModelManager() : nullptr;
  if (!manager) return 0;
  if (FindLoaded(clipName) >= 0) return 1;
  std::shared_ptr<const SAnimClip> clip = manager->FindClip(clipName);
  if (!clip) {
    LOG_ERROR(L"No find model animation %s.", clipName.c_str());
    return 0;
  }
  // The clip is built in a local and joins mClips only when all its models have loaded; an early
  // return frees the models made so far and leaves the object as it was.
  SClip loaded;
  loaded.mClip = clip;
  for (const SAnimNode& node : clip->mNodes) {
    SNode n;
    n.mModel = std::make_unique<CStaticObject3D>(mGameCore);
    if (!n.mModel->LoadModel(clip->mFile.c_str(), node.mModel.c_str(), flags, flags2)) {
      LOG_ERROR(L"Load model %s of model animation %s.", node.mModel.c_str(), clipName.c_str());
      return 0;
    }
    // The 2D flag comes first because it also sets the smoothing, which an explicit SetSmooth
    // value must then override. A clip loaded late thus matches those already there.
    n.mModel->SetRender2D(mRender2D ? 1 : 0);
    if (mSmooth >= 0) n.mModel->GetMesh()->SetAllSmooth(mSmooth);
    n.mRestPosition = n.mModel->GetPosition3D();
    n.mRestLocation = n.mModel->GetLocationMatrix3D();
    // Nodes are added in the order of the clip's own list, so index i means the same node in both;
    // Pose relies on this.
    loaded.mNodes.push_back(std::move(n));
  }
  // Room for a cross-fade from any clip and a few queued requests, so that playing
  // allocates nothing.
  mBlendFrom.reserve(std::max(mBlendFrom.capacity(), loaded.mNodes.size()));
  mQueue.reserve(kQueueRoom);
  mClips.push_back(std::move(loaded));
  // The first clip is posed at time 0 without being started: mState stays as it is and no callback
  // runs.
  if (mCurrent < 0) {
    mCurrent = 0;
    mTime = 0;
    Pose();
  }
  return 1;
}

std::wstring CModelAnimation3D::GetCurrentClip() const {
  return mCurrent >= 0 ? mClips[static_cast<size_t>(mCurrent)].mClip->mName : std::wstring();
}

const SAnimPose* CModelAnimation3D::GetNodePose(size_t i) const {
  if (mCurrent < 0) return nullptr;
  const SClip& clip = mClips[static_cast<size_t>(mCurrent)];
  return i < clip.mNodes.size() ? &clip.mNodes[i].mPose : nullptr;
}

size_t CModelAnimation3D::GetNodeCount() const {
  return mCurrent < 0 ? 0 : mClips[static_cast<size_t>(mCurrent)].mNodes.size();
}

int CModelAnimation3D::Play(const wchar_t* name, bool atOnce, bool reverse, float startTime, FAnimCallback onStart,
                            FAnimCallback onEnd) {
  return Request(name, false, false, atOnce, reverse, startTime, onStart, onEnd);
}
int CModelAnimation3D::PlayLoop(const wchar_t* name, bool atOnce, bool reverse, float startTime,
                                FAnimCallback onStart, FAnimCallback onEnd) {
  return Request(name, true, false, atOnce, reverse, startTime, onStart, onEnd);
}
int CModelAnimation3D::PlayBlend(const wchar_t* name, bool atOnce, bool reverse, float startTime,
                                 FAnimCallback onStart, FAnimCallback onEnd) {
  return Request(name, false, true, atOnce, reverse, startTime, onStart, onEnd);
}
int CModelAnimation3D::PlayBlendLoop(const wchar_t* name, bool atOnce, bool reverse, float startTime,
                                     FAnimCallback onStart, FAnimCallback onEnd) {
  return Request(name, true, true, atOnce, reverse, startTime, onStart, onEnd);
}

int CModelAnimation3D::Request(const wchar_t* name, bool loop, bool blend, bool atOnce, bool reverse,
                               float startTime, FAnimCallback onStart, FAnimCallback onEnd) {
  SPlayRequest request;
  request.mLoop = loop, request.mBlend = blend, request.mReverse = reverse;
  // A start time that is NaN or infinite becomes 0, since the clamp in Start would let a NaN
  // through into mTime.
  request.mStartTime = std::isfinite(startTime) ? startTime : 0.0f;
  request.mOnStart = onStart, request.mOnEnd = onEnd;
  if (name && *name) {
    request.mClip = FindLoaded(name);
    if (request.mClip < 0) {
      LOG_WARNING(L"Model animation %s is not loaded.", name);
      return 0;
    }
  }
  const bool playing = mState == E_STATE_ANIMATION_PLAY;
  if (request.mClip < 0) {  // the end of playback
    if (atOnce)
      Stop(0);
    else if (playing)
      mQueue.push_back(request);
    return 1;
  }
  if (atOnce || !playing) {
    // What was queued was meant to follow the clip being replaced, so it goes before the new one
    // starts.
    mQueue.clear();
    Start(request);
  } else {
    mQueue.push_back(request);
  }
  return 1;
}

void CModelAnimation3D::Start(const SPlayRequest& request) {
  const SClip& next = mClips[static_cast<size_t>(request.mClip)];
  mBlendFrom.clear();
  mBlendTime = mBlendLength = 0;
  // The shown poses must be copied before mCurrent changes and Pose overwrites them. They are
  // copied by value, so a clip can also fade from its own earlier pose, and a fade begun during
  // another one starts from the mixed pose on show.
  if (request.mBlend && mCurrent >= 0 && next.mClip->mBlend > 0) {
    for (const SNode& n : mClips[static_cast<size_t>(mCurrent)].mNodes)
      mBlendFrom.emplace_back(std::wstring_view(n.mModel->GetMesh()->GetNameModel()), n.mPose);
    mBlendLength = next.mClip->mBlend;
  }
  mCurrent = request.mClip;
  mPlaying = request;
  // Clamped to the clip: with a length of 2, a start time of 5 begins at 2 and -1 begins at 0.
  mTime = std::clamp(request.mStartTime, 0.0f, next.mClip->mLength);
  mState = E_STATE_ANIMATION_PLAY;
  // Posed before the callback, so that onStart already sees the new clip, state and node poses.
  Pose();
  if (request.mOnStart) request.mOnStart(this, next.mClip->mName.c_str());
}

// Leaves mCurrent, mTime and the node poses alone, so a clip stopped in the middle of a fade keeps
// the mixed pose. A clip that has already ended stays in E_STATE_ANIMATION_END.
void CModelAnimation3D::Stop(int flag) {
  (void)flag;  // every mode stops where it is
  mQueue.clear();
  mBlendFrom.clear();
  mBlendTime = mBlendLength = 0;
  if (mState == E_STATE_ANIMATION_PLAY) mState = E_STATE_ANIMATION_STOP;
}

void CModelAnimation3D::Pose() {
  if (mCurrent < 0) return;
  SClip& clip = mClips[static_cast<size_t>(mCurrent)];
  const float length = clip.mClip->mLength;
  // mTime always runs forward; reverse only mirrors the time looked up. In a clip of length 2,
  // mTime 0.5 reads the keys at 1.5.
  const float t = mPlaying.mReverse ? length - mTime : mTime;
  const bool blending = mBlendLength > 0 && mBlendTime < mBlendLength;
  // With a fade of 0.25, u is 0 at the start (the old pose exactly), 0.4 after 0.1 seconds, and 1
  // once the fade is over.
  const float u = blending ? mBlendTime / mBlendLength : 1.0f;
  for (size_t i = 0; i < clip.mNodes.size(); ++i) {
    SNode& n = clip.mNodes[i];
    n.mPose = clip.mClip->mNodes[i].PoseAt(t);
    if (!blending) continue;
    const std::wstring_view model = n.mModel->GetMesh()->GetNameModel();
    const auto from = std::find_if(mBlendFrom.begin(), mBlendFrom.end(),
                                   [&](const auto& p) { return p.first == model; });
    // Nodes are matched by model name because the two clips may list different nodes. One with no
    // counterpart takes its new pose at once.
    if (from != mBlendFrom.end()) n.mPose = LerpPose(from->second, n.mPose, u);
  }
  if (!blending) {
    mBlendFrom.clear();
    mBlendLength = 0;
  }
}

long CModelAnimation3D::Update(float dt, CMouseCursor* cursor) {
  (void)cursor;
  // Written as !(dt > 0) so that a NaN step is refused along with zero and negative ones.
  if (mState != E_STATE_ANIMATION_PLAY || mCurrent < 0 || !(dt > 0)) return 0;
  const float length = mClips[static_cast<size_t>(mCurrent)].mClip->mLength;
  if (mBlendLength > 0) mBlendTime += dt;
  mTime += dt;
  // Taken before Pose runs, which zeroes mBlendLength when the fade is over. A clip shorter than
  // its fade does not end early: with length 0.1 and blend 0.25 it holds its last pose until 0.25.
  const bool blendDone = mBlendLength <= 0 || mBlendTime >= mBlendLength;
  if (mPlaying.mLoop) {
    // A loop plays until something is queued; then it ends with the cycle it is in.
    if (mTime >= length && mQueue.empty()) {
      // The remainder carries over, so a loop keeps its pace: length 2 and mTime 2.1 continue at
      // 0.1. A clip of length 0 is kept out of fmod, which would give NaN.
      mTime = length > 0 ? std::fmod(mTime, length) : 0.0f;
    } else if (mTime >= length && blendDone) {
      mTime = length;
    }
  } else if (mTime > length) {
    mTime = length;
  }
  const bool ended = mTime >= length && blendDone && (!mPlaying.mLoop || !mQueue.empty());
  Pose();
  if (!ended) return 0;
  // Copied because the callback may start another clip and so overwrite mPlaying.
  const SPlayRequest done = mPlaying;
  if (done.mOnEnd) {
    // Holding the clip keeps its name valid for the callback even if that calls Release, which
    // empties mClips.
    const std::shared_ptr<const SAnimClip> clip = mClips[static_cast<size_t>(mCurrent)].mClip;
    done.mOnEnd(this, clip->mName.c_str());
  }
  if (mState != E_STATE_ANIMATION_PLAY || mCurrent != done.mClip) return 0;  // the callback started or stopped one
  if (mQueue.empty() || mQueue.front().mClip < 0) {
    mQueue.clear();
    mState = E_STATE_ANIMATION_END;
    return 0;
  }
  // Copied out before the erase, which shifts the queue, and removed before Start so that an
  // onStart callback sees only the requests still waiting.
  const SPlayRequest next = mQueue.front();
  mQueue.erase(mQueue.begin());
  Start(next);
  return 0;
}

// Needs mCurrent to be a valid index, which both callers check first. It runs at each draw, so
// changes to this object's matrix or alpha show without a new Pose. The keyed opacity is scaled by
// the object's: 0.5 and 0.5 give 0.25.
void CModelAnimation3D::PlaceNodes() {
  const qvrmath::Mat4<float>& world = GetTempMatrix();
  for (SNode& n : mClips[static_cast<size_t>(mCurrent)].mNodes) {
    CStaticObject3D& m = *n.mModel;
    m.SetScale(n.mPose.mScale.x, n.mPose.mScale.y, n.mPose.mScale.z);
    m.SetAngleY(n.mPose.mRotY);
    m.SetPosition3D({n.mRestPosition.x + n.mPose.mPos.x, n.mRestPosition.y + n.mPose.mPos.y,
                     n.mRestPosition.z + n.mPose.mPos.z});
    m.SetWorldMatrix3D(world);
    m.SetAlpha(n.mPose.mAlpha * mAlpha);
  }
}

long CModelAnimation3D::Render() {
  if (!mVisible || mCurrent < 0 || !mRenderSystem) return 0;
  PlaceNodes();
  for (SNode& n : mClips[static_cast<size_t>(mCurrent)].mNodes) n.mModel->Render();
  return 0;
}

long CModelAnimation3D::RenderAsOverlay(float alpha) {
  if (!mVisible || mCurrent < 0 || !mRenderSystem) return 0;
  PlaceNodes();
  for (SNode& n : mClips[static_cast<size_t>(mCurrent)].mNodes) n.mModel->RenderAsOverlay(alpha * n.mPose.mAlpha);
  return 0;
}

// Covers the models of all loaded clips, so a later change of clip finds its models loaded too.
// One failure makes the answer 0 but does not stop the rest from being tried.
int CModelAnimation3D::Load(unsigned long flags) {
  int result = 1;
  ForEachModel([&](CStaticObject3D& m) {
    if (!m.Load(flags)) result = 0;
  });
  return result;
}

int CModelAnimation3D::UnLoad(unsigned long flags) {
  ForEachModel([&](CStaticObject3D& m) { m.UnLoad(flags); });
  return 1;
}

long CModelAnimation3D::Release(int flags) {
  mClips.clear();
  mQueue.clear();
  mBlendFrom.clear();
  mBlendTime = mBlendLength = 0;
  mCurrent = -1;
  mPlaying = {};
  mState = E_STATE_ANIMATION_STOP;
  mTime = 0;
  mSmooth = -1;
  return CBaseGeometryObject::Release(flags);
}

void CModelAnimation3D::SetAlpha(float alpha) { mAlpha = alpha; }

// Drops an earlier SetSmooth choice, so SetSmooth has to be called after this one to last.
void CModelAnimation3D::SetRender2D(int on) {
  CBaseGeometryObject::SetRender2D(on);
  mSmooth = -1;
  ForEachModel([&](CStaticObject3D& m) { m.SetRender2D(on); });
}

void CModelAnimation3D::SetSmooth(int on) {
  mSmooth = on != 0 ? 1 : 0;
  ForEachModel([&](CStaticObject3D& m) { m.GetMesh()->SetAllSmooth(mSmooth); });
}

void CModelAnimation3D::SetRenderSeting(const wchar_t* name, int id) {
  const std::wstring_view wanted = name ? name : L"";
  ForEachModel([&](CStaticObject3D& m) {
    qvrcore::CMesh* mesh = m.GetMesh();
    if (!wanted.empty() && wanted != mesh->GetNameModel()) return;
    for (size_t i = 0; i < mesh->GetSubMeshCount(); ++i) mesh->SetRenderSeting(i, id);
  });
}

// Transforms the eight corners of each model's box, because a turned box needs all of them to find
// its new extent. Opacity plays no part: a fully faded node still counts.
qvrcore::SAABBox CModelAnimation3D::GetAABBox() {
  qvrcore::SAABBox out;
  if (mCurrent < 0) return out;
  bool first = true;
  for (const SNode& n : mClips[static_cast<size_t>(mCurrent)].mNodes) {
    const qvrcore::SAABBox box = n.mModel->GetMesh()->GetBox();
    const qvrmath::Mat4<float> m = NodeMatrix(n.mRestLocation, n.mRestPosition, n.mPose);
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the corner: 5 is binary 101, which takes the maximum x, minimum y and
      // maximum z.
      const qvrmath::Vec3<float> c{i & 1 ? box.mMax.x : box.mMin.x, i & 2 ? box.mMax.y : box.mMin.y,
                                   i & 4 ? box.mMax.z : box.mMin.z};
      const qvrmath::Vec3<float> p = qvrcore::TransformPoint(c, m);
      // The first corner seeds the box; growing the default one instead would draw its initial
      // values into the result.
      if (first) {
        out.mMin = out.mMax = p;
        first = false;
      } else {
        out.mMin = {std::min(out.mMin.x, p.x), std::min(out.mMin.y, p.y), std::min(out.mMin.z, p.z)};
        out.mMax = {std::max(out.mMax.x, p.x), std::max(out.mMax.y, p.y), std::max(out.mMax.z, p.z)};
      }
    }
  }
  return out;
}

float CModelAnimation3D::GetExtentZ() {
  const qvrcore::SAABBox box = GetAABBox();
  return std::fabs(box.mMax.z - box.mMin.z);
}

}  // namespace qvrgame
