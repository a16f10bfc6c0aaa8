/*
 * Plays a list of models as animation frames, showing one at a time. Frames come from a child
 * element, from a numbered name template or from an animation file of its own, and a second list
 * of hit models serves picking. A phase from 0 to 1 runs through the list: the play methods choose
 * a mode, Update moves the phase and turns it into mFrameIndex, and Render and PickCurrentFrame
 * use that index. Placement calls are passed on to the frames, and Refresh catches position
 * changes made through the base class.
 */
#include "Objects/SimpleFrameAnim.h"

#include <tinyxml.h>

#include <cmath>
#include <map>

#include "qvrlog/Log.h"
#include "qvrcore/Texture.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

namespace {

// Frames and pick meshes load their models with these flags.
constexpr unsigned long kFrameFlags = 9;

// Textures a frame can be given by name (SetFrameTexture); shared by every frame animation.
std::map<std::wstring, qvrcore::CTexture>& FrameTextures() {
  // A map never moves its elements, so the texture addresses given to meshes stay good as others
  // are added.
  static std::map<std::wstring, qvrcore::CTexture> textures;
  return textures;
}

// Names from outside files are bounded; a longer one is logged and its part skipped.
bool NameFits(const std::wstring& name, const wchar_t* what) {
  // The limit itself still fits; only longer names are turned down.
  if (name.size() <= CSimpleFrameAnim::kMaxName) return true;
  LOG_ERROR(L"Frame animation: %s longer than %i characters: %s", what,
            static_cast<int>(CSimpleFrameAnim::kMaxName), name.c_str());
  return false;
}

}  // namespace

CSimpleFrameAnim::CSimpleFrameAnim(qvrgame::CGameCore* core) : CEffectObject(core) {}

CSimpleFrameAnim::~CSimpleFrameAnim() { ClearFrames(); }

// --- loading ---

long CSimpleFrameAnim::BeginLoad() {
  ClearFrames();
  return effect::kOk;
}

long CSimpleFrameAnim::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                  unsigned long flags2) {
  // A Frames child takes precedence; the template attributes are looked at only without one.
  if (TiXmlElement* frames = FirstChildElementUpper(element, "Frames")) {
    LoadFrames(frames);
  } else if (HasAttributeUpper(element, "TemplateModelName") && HasAttributeUpper(element, "NumOfFrames")) {
    const std::wstring templ = AttributeUtf8(element, "TemplateModelName");
    int count = AttributeInt(element, "NumOfFrames", 0);
    if (count > static_cast<int>(kMaxFrames)) {
      LOG_ERROR(L"Frame animation %s: %i frames asked for, at most %i are read", templ.c_str(), count,
                static_cast<int>(kMaxFrames));
      count = static_cast<int>(kMaxFrames);
    }
    if (NameFits(templ, L"template model name")) {
      const std::wstring file = modelFile;
      // Template numbers start at 1, while frame indices start at 0.
      for (int i = 1; i <= count; ++i) {
        AddFrame(file, effect::Numbered(templ, i), false, flags2);
      }
    }
    TakeFirstFramePosition();
  }
  // OnStart hides Infinity, even when its value matches none of the four names.
  if (HasAttributeUpper(element, "OnStart")) {
    const std::wstring onStart = AttributeUtf8(element, "OnStart");
    if (onStart == L"Play") {
      // mStartMode remembers the mode chosen by the file, and Stop goes back to it.
      Play(), mStartMode = kForward;
    } else if (onStart == L"PlayBack") {
      PlayBack(), mStartMode = kBackward;
    } else if (onStart == L"PlayLoop") {
      PlayLoop(), mStartMode = kLoop;
    } else if (onStart == L"PlayLoopUpDown") {
      PlayLoopUpDown(), mStartMode = kLoopUpDown;
    }
  } else if (HasAttributeUpper(element, "Infinity")) {
    const int infinity = AttributeInt(element, "Infinity", 0);
    if (infinity == 1) {
      PlayLoop(), mStartMode = kLoop;
    } else if (infinity == 2) {
      PlayLoopUpDown(), mStartMode = kLoopUpDown;
    }
  }
  if (HasAttributeUpper(element, "SetFactorSpeed"))
    SetFactorSpeed(AttributeFloat(element, "SetFactorSpeed", mFactorSpeed));
  if (HasAttributeUpper(element, "Smooth")) {
    for (auto& f : mFrames) f->SetRender2D(0);
  }
  if (HasAttributeUpper(element, "Overlay")) {
    const float overlay = AttributeFloat(element, "Overlay", 0.0f);
    // Cut to 0..1; a value that is not a number counts as 0.
    mOverlay = overlay > 0.0f ? (overlay < 1.0f ? overlay : 1.0f) : 0.0f;
  }
  Load(flags | 8);
  return effect::kOk;
}

void CSimpleFrameAnim::AddFrame(const std::wstring& file, const std::wstring& name, bool flip,
                                unsigned long flags2) {
  // Both loading paths come through here, so the list cannot grow past kMaxFrames.
  if (mFrames.size() >= kMaxFrames) {
    LOG_ERROR(L"Frame animation: more than %i frames; %s is not read", static_cast<int>(kMaxFrames),
              name.c_str());
    return;
  }
  std::unique_ptr<qvrgame::CStaticObject3D> frame = effect::LoadChildModel(mGameCore, file, name, kFrameFlags, flags2);
  if (!frame) return;  // logged by the load
  qvrmath::Vec3<float> base(1, 1, 1);
  if (flip) {
    frame->SetScaleX(-1);
    // The mirror is kept apart from the scale, so that later scaling can multiply by it and not
    // undo it.
    base.x = -1;
  }
  frame->SetWorldMatrix3D(mWorld);
  mFrames.push_back(std::move(frame));
  // mBaseScales runs parallel to mFrames by index; the two must grow and be cleared together.
  mBaseScales.push_back(base);
}

void CSimpleFrameAnim::LoadFrames(const TiXmlElement* element) {
  if (!element) return;
  const TiXmlAttribute* fileAttr = Find(element, L"FileName");
  if (!fileAttr) return;
  const std::wstring file = ValueUtf8(fileAttr);
  if (!NameFits(file, L"frame model file")) return;
  // Frames are appended, and Smooth below applies only from this index on.
  const size_t first = mFrames.size();
  for (const TiXmlElement* c = IterateChildrenElement(element, nullptr); c; c = IterateChildrenElement(element, c)) {
    const TiXmlAttribute* nameAttr = Find(c, L"ModelName");
    if (!nameAttr) continue;
    const std::wstring name = ValueUtf8(nameAttr);
    if (!NameFits(name, L"frame model name")) continue;
    if (mFrames.size() >= kMaxFrames) {
      LOG_ERROR(L"Frame animation %s: more than %i frames; the rest is not read", file.c_str(),
                static_cast<int>(kMaxFrames));
      break;
    }
    // The presence of FlipX is what counts: FlipX="0" mirrors the frame as well.
    AddFrame(file, name, Find(c, L"FlipX") != nullptr, 0);
  }
  if (Find(element, L"Smooth")) {
    for (size_t i = first; i < mFrames.size(); ++i) mFrames[i]->SetRender2D(0);
  }
  TakeFirstFramePosition();
}

// Loads the meshes used for picking. They are matched to the frames by index, so the file must
// list them in the order of the frames.
void CSimpleFrameAnim::LoadHitFrames(const TiXmlElement* element) {
  const TiXmlAttribute* fileAttr = Find(element, L"FileName");
  if (!fileAttr) return;
  const std::wstring file = ValueUtf8(fileAttr);
  if (!NameFits(file, L"hit model file")) return;
  for (const TiXmlElement* c = IterateChildrenElement(element, nullptr); c; c = IterateChildrenElement(element, c)) {
    const TiXmlAttribute* nameAttr = Find(c, L"ModelName");
    if (!nameAttr) continue;
    const std::wstring name = ValueUtf8(nameAttr);
    if (!NameFits(name, L"hit model name")) continue;
    if (mHitFrames.size() >= kMaxFrames) {
      LOG_ERROR(L"Frame animation %s: more than %i hit models; the rest is not read", file.c_str(),
                static_cast<int>(kMaxFrames));
      break;
    }
    auto hit = std::make_unique<qvrgame::CTriangleObject3D>(mGameCore);
    if (!hit->LoadModel(file.c_str(), name.c_str(), kFrameFlags, 0)) continue;  // logged by the load
    if (Find(c, L"FlipX")) hit->SetScaleX(-1);
    mHitFrames.push_back(std::move(hit));
  }
}

// Replaces all frames with those of the file. Old frames are gone even when the read fails, and in
// both cases playback ends up stopped at the first frame. A null path is treated as an empty name.
long CSimpleFrameAnim::LoadAnimationFile(const wchar_t* path) {
  ClearFrames();
  const std::wstring file = path ? path : L"";
  TiXmlDocument doc;
  doc.SetTabSize(0);
  const TiXmlElement* root = nullptr;
  const bool read = LoadFileW(doc, file);
  if (read) root = FirstChildElement(&doc, L"Animation");
  long result = effect::kOk;
  if (!root) {
    // A file that was read but has no Animation root is logged by name; one that could not be read
    // is logged with the XML failure.
    LOG_ERROR(L"Load %s", read ? file.c_str() : XmlFailure(doc).c_str());
    result = effect::kFail;
  } else {
    LoadFrames(FirstChildElement(root, L"Frames"));
    if (const TiXmlElement* hits = FirstChildElement(root, L"hitFrames")) LoadHitFrames(hits);
  }
  mPhase = 0;
  mMode = kStopped;
  mFrameIndex = 0;
  mUpDown = 1;
  return result;
}

void CSimpleFrameAnim::ClearFrames() {
  mFrames.clear();
  mHitFrames.clear();
  mBaseScales.clear();
  mPosition = {};
  mPlaced = {};
}

// Takes over the place the first frame has in its model file. mPlaced is set to match, so Refresh
// does not mistake this for a move and push it onto the other frames; the dirty mark makes the
// next Refresh rebuild the matrix.
void CSimpleFrameAnim::TakeFirstFramePosition() {
  mPosition = mFrames.empty() ? qvrmath::Vec3<float>() : mFrames.front()->GetPosition3D();
  mPlaced = mPosition;
  mDirty = true;
}

int CSimpleFrameAnim::Load(unsigned long flags) {
  effect::LoadEach(mFrames, flags);
  // The named textures are shared, so loading one animation loads them for all.
  for (auto& [name, texture] : FrameTextures()) texture.Load(flags);
  return 1;
}

int CSimpleFrameAnim::UnLoad(unsigned long flags) {
  effect::UnLoadEach(mFrames, flags);
  // This also unloads the shared textures for the other frame animations.
  for (auto& [name, texture] : FrameTextures()) texture.UnLoad(flags);
  return 1;
}

long CSimpleFrameAnim::Release(int flags) {
  const long result = CBaseGeometryObject::Release(flags);
  // The engine's release resets the position; the frames stay, and so does their place.
  mPosition = mPlaced;
  return result;
}

// --- playing ---

void CSimpleFrameAnim::Continue() { mMode = kForward; }
// Changes only the mode, so the loop goes on from the current phase.
void CSimpleFrameAnim::ContinueLoop() { mMode = kLoop; }

void CSimpleFrameAnim::Play() {
  // Calling Play during a forward run does not rewind it. Once the run has ended the mode is
  // kStopped, and Play starts over from 0.
  if (mMode != kForward) mPhase = 0;
  mMode = kForward;
}

void CSimpleFrameAnim::PlayBack() {
  // Backward play starts from the last frame, and a repeated call leaves a running one alone.
  if (mMode != kBackward) mPhase = 1;
  mMode = kBackward;
}

void CSimpleFrameAnim::PlayLoop() { mMode = kLoop; }
void CSimpleFrameAnim::PlayLoopUpDown() { mMode = kLoopUpDown; }

// 1 stops on the last frame, 2 on the first, and any other value on the current one.
void CSimpleFrameAnim::StopAt(int where) {
  if (where == 1)
    StopAtEnd();
  else if (where == 2)
    StopAtBegin();
  else
    mMode = kStopped;
}

// Only the phase changes here; the frame shown follows at the next Update.
void CSimpleFrameAnim::StopAtBegin() { mMode = kStopped, mPhase = 0; }
void CSimpleFrameAnim::StopAtEnd() { mMode = kStopped, mPhase = 1; }

void CSimpleFrameAnim::Stop(int) {
  mPhase = 0;
  // -1 means that the file chose no start mode. Otherwise Stop puts the animation back into that
  // mode and does not halt it.
  mMode = mStartMode == -1 ? kStopped : mStartMode;
  // A step of no time works out mFrameIndex from the new phase at once.
  Update(0, nullptr);
}

long CSimpleFrameAnim::Update(float dt, qvrgame::CMouseCursor*) {
  Refresh();
  // The factor is phase per second: at 0.5 the whole sequence takes two seconds.
  const float s = dt * mFactorSpeed;
  switch (mMode) {
    case kForward:
      mPhase += s;
      // Past the end, the phase rests on the last frame and the run is over.
      if (mPhase > 1) mPhase = 1, mMode = kStopped;
      break;
    case kBackward:
      mPhase -= s;
      if (mPhase < 0) mPhase = 0, mMode = kStopped;
      break;
    case kLoop:
      mPhase += s;
      // The overshoot is dropped, so each round starts exactly at the first frame.
      if (mPhase > 1) mPhase = 0;
      break;
    case kLoopUpDown:
      if (mUpDown) {
        mPhase += s;
        // The overshoot is reflected: 1.2 becomes 0.8 and the direction turns.
        if (mPhase > 1) mPhase = 2 - mPhase, mUpDown = 0;
      } else {
        mPhase -= s;
        if (mPhase < 0) mPhase = -mPhase, mUpDown = 1;
      }
      break;
    default: break;
  }
  // Written so that a phase that is not a number (from a speed that is none) becomes 0.
  if (!(mPhase >= 0)) mPhase = 0;
  // A long step can leave the phase above 1 even after the reflection: -1.5 turns into 1.5 and is
  // cut here.
  if (mPhase > 1) mPhase = 1;
  // An empty list gives -1, and the index that follows is 0 or -1; users of the index check it
  // against the list size.
  const float last = mFrames.empty() ? -1.0f : static_cast<float>(mFrames.size() - 1);
  // Rounds to the nearest frame. With five frames a phase of 0.3 gives 1.2 and so frame 1. The
  // first and last frames cover half as much phase as the others.
  mFrameIndex = static_cast<int>(std::floor(mPhase * last + 0.5f));
  return 0;
}

// --- drawing and picking ---

long CSimpleFrameAnim::Render() {
  Refresh();
  // The index can be out of date after the list has been cleared or reloaded, so it is checked at
  // each use.
  if (mFrameIndex < 0 || static_cast<size_t>(mFrameIndex) >= mFrames.size()) return 0;
  qvrgame::CStaticObject3D* frame = mFrames[static_cast<size_t>(mFrameIndex)].get();
  if (mOverlay > 0)
    frame->RenderAsOverlay(mOverlay);
  else
    frame->Render();
  return 0;
}

// Tests the point against the hit model of the current frame. Without a hit model at that index
// nothing is picked, even if a frame is being drawn.
int CSimpleFrameAnim::PickCurrentFrame(const qvrmath::Vec3<float>& point) {
  Refresh();
  if (mFrameIndex < 0 || static_cast<size_t>(mFrameIndex) >= mHitFrames.size()) return 0;
  float depth = 0;
  return mHitFrames[static_cast<size_t>(mFrameIndex)]->PickOrthoPointY(point, depth) ? 1 : 0;
}

// Puts a shared texture on the current frame's mesh and draws the frame at once. A name that is
// not in the map, or null, leaves the texture as it is, but the frame is still drawn.
void CSimpleFrameAnim::SetFrameTexture(const wchar_t* name) {
  if (mFrameIndex < 0 || static_cast<size_t>(mFrameIndex) >= mFrames.size()) return;
  qvrgame::CStaticObject3D* frame = mFrames[static_cast<size_t>(mFrameIndex)].get();
  auto& textures = FrameTextures();
  if (auto it = textures.find(name ? name : L""); it != textures.end())
    frame->GetMesh()->SetTexture(0, 0, &it->second);
  frame->Render();
}

void CSimpleFrameAnim::GetModelNames(std::vector<std::wstring>& names) {
  names.clear();
  for (auto& f : mFrames) names.emplace_back(f->GetMesh()->GetNameModel());
}

// --- placement ---

void CSimpleFrameAnim::Refresh() {
  // mPlaced is the position last handed to the frames. A difference means that mPosition was
  // changed behind this class, and the setter passes the new place on.
  if (!(mPosition == mPlaced)) SetPosition3D(mPosition);
  // Comes second, so that the matrix is built from the position just set.
  if (mDirty) UpdateTempMatrix();
}

void CSimpleFrameAnim::SetPosition3D(const qvrmath::Vec3<float>& p) {
  CBaseGeometryObject::SetPosition3D(p);
  // Without this, Refresh would see a difference and place everything again on each call.
  mPlaced = p;
  for (auto& f : mFrames) f->SetPosition3D(p);
  // Hit models move along with the frames, or picking would test the old place.
  for (auto& h : mHitFrames) h->SetPosition3D(p);
}

void CSimpleFrameAnim::SetPositionX3D(float v) {
  CBaseGeometryObject::SetPositionX3D(v);
  mPlaced.x = v;
  for (auto& f : mFrames) f->SetPositionX3D(v);
  for (auto& h : mHitFrames) h->SetPositionX3D(v);
}

void CSimpleFrameAnim::SetDirection3D(const qvrmath::Vec3<float>& d) {
  CBaseGeometryObject::SetDirection3D(d);
  for (auto& f : mFrames) f->SetDirection3D(d);
}

void CSimpleFrameAnim::SetUp3D(const qvrmath::Vec3<float>& u) {
  CBaseGeometryObject::SetUp3D(u);
  for (auto& f : mFrames) f->SetUp3D(u);
}

void CSimpleFrameAnim::SetScale(float x, float y, float z) {
  CBaseGeometryObject::SetScale(x, y, z);
  for (size_t i = 0; i < mFrames.size(); ++i) {
    // For a mirrored frame the base is -1, so a scale of 2 becomes -2 and the frame stays flipped.
    // Only X and Z are passed on to the frames.
    mFrames[i]->SetScaleX(x * mBaseScales[i].x);
    mFrames[i]->SetScaleZ(z * mBaseScales[i].z);
  }
}

// Scales the frames alone; the scale held by the base object does not change.
void CSimpleFrameAnim::SetFramesScale(float f) {
  for (size_t i = 0; i < mFrames.size(); ++i) {
    mFrames[i]->SetScaleX(f * mBaseScales[i].x);
    mFrames[i]->SetScaleZ(f * mBaseScales[i].z);
  }
}

qvrmath::Vec3<float> CSimpleFrameAnim::GetPosition3D() const {
  // The frames learn of such a move only at the next Refresh, so until then the first frame would
  // report the old place.
  if (!mFrames.empty() && !(mPosition == mPlaced)) return mPosition;  // moved through the base
  return mFrames.empty() ? qvrmath::Vec3<float>(0, 0, 0) : mFrames.front()->GetPosition3D();
}

qvrmath::Vec3<float> CSimpleFrameAnim::GetScale() const {
  // This is the first frame's own scale, so X is negative when that frame is mirrored.
  return mFrames.empty() ? qvrmath::Vec3<float>(1, 1, 1) : mFrames.front()->GetScale();
}

void CSimpleFrameAnim::SetAlpha(float alpha) {
  CBaseGeometryObject::SetAlpha(alpha);
  for (auto& f : mFrames) f->SetAlpha(alpha);
}

void CSimpleFrameAnim::UpdateTempMatrix() {
  CBaseGeometryObject::UpdateTempMatrix();
  // The frames draw with their own matrices, so a new world matrix has to be handed to each of
  // them.
  effect::PlaceEach(mFrames, mWorld);
}
