/*
 * Gives GUI controls their shared behaviour: reading attributes, docking, hit testing, pointer
 * tracking, running commands and drawing. Geometry flows from WorldFrame, which walks up the
 * parent forms, through WorldBox, which caches the result, to the hit test and the screen
 * rectangles. A control may carry a scene model and a pick mesh; PlaceModel puts both under the
 * control's frame before they are measured, hit or drawn. Setters bump mDrawRevision, and the
 * cached box relies on that, so code that changes a control's place or size must bump it too.
 * Input is read once into an SGUIInput and turned into event bits that last until the next update.
 */
#include "qvrgame/GUIBaseObject.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "qvrcore/Font.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GUIReadHelpers.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ScriptFunctions.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Windows/Windows.h"
#include "Xml/TinyXmlWide.h"

namespace qvrgame {

CGUIBaseObject::CGUIBaseObject(CGameCore* core, CGUIForm* parent)
    : CBaseGeometryObject(core), mParent(parent) {
  mRender2D = true;
}

CGUIBaseObject::~CGUIBaseObject() = default;

void CGUIBaseObject::LayOutDock() {
  if (mDock == 0) return;
  const qvrcore::CRenderSystem* render = RenderSystem();
  if (!render) return;
  // The interface size is capped first, so docked controls stop moving outwards at 1280 x 960. At
  // that size the edges lie (1280 - 1024) / 2 = 128 beyond the design area sideways and (960 -
  // 768) / 2 = 96 up and down; at 1024 x 768 or less both are 0.
  const float w = std::min(render->Get2DWidth(), 1280.0f), h = std::min(render->Get2DHeight(), 960.0f);
  const float beyondX = std::max(0.0f, (w - 1024.0f) * 0.5f), beyondZ = std::max(0.0f, (h - 768.0f) * 0.5f);
  // Right wins when both left and right are set, and top wins over bottom.
  const float x = (mDock & 2u) ? beyondX : (mDock & 1u) ? -beyondX : 0.0f;
  const float z = (mDock & 4u) ? beyondZ : (mDock & 8u) ? -beyondZ : 0.0f;
  // Only the difference from the offset already applied is added. Going from 1024 to 1280 wide
  // moves a right-docked control by 128, a second call by 0, and going back to 1024 by -128, which
  // restores its place from the file.
  mPosition.x += x - mDockX;
  mPosition.z += z - mDockZ;
  if (x != mDockX || z != mDockZ) mDrawRevision.Bump();
  mDockX = x;
  mDockZ = z;
  mDirty = true;
}

long CGUIBaseObject::ReInit() {
  const qvrcore::CRenderSystem* render = RenderSystem();
  if (!render) return -1;  // nothing to size it by
  LayOutDock();
  if (mDock == 0) return 0;
  // Docking places a control against the centred window; the window's own place (a menu
  // sliding in) does not count, the places of nested forms do.
  float x = mPosition.x + mOffset.x, z = mPosition.z + mOffset.z;
  // The walk stops at the form without a parent, whose own position is left out. Positions are
  // summed without the forms' scales.
  for (const CGUIForm* form = mParent; form && form->GetParent(); form = form->GetParent()) {
    x += form->GetPosition3D().x;
    z += form->GetPosition3D().z;
  }
  const float halfW = mWidth * std::fabs(mScale.x) * 0.5f, halfH = mHeight * std::fabs(mScale.z) * 0.5f;
  const float w = render->Get2DWidth(), h = render->Get2DHeight();
  constexpr float kSlack = 0.5f;
  // Half a unit of slack lets a control that touches the edge pass despite rounding. In a 1024
  // wide interface, a control 100 wide at x 462 reaches 512 and fits; at x 463 it reaches 513,
  // above 512.5, and does not.
  if (std::fabs(x) + halfW <= w * 0.5f + kSlack && std::fabs(z) + halfH <= h * 0.5f + kSlack) return 0;
  LOG_WARNING(L"Control %s does not fit the %.0f x %.0f interface.", mName.c_str(), w, h);
  return -1;
}

// The order matters: the names of the model, pick mesh and font are read before they are looked
// up, and LoadSceneModels comes after all the attributes it uses. A negative size or a bad colour
// fails the control, while a missing picture or model leaves it usable.
long CGUIBaseObject::LoadProperty(TiXmlElement* e, unsigned long flags, unsigned long flags2) {
  if (!e) return -1;
  mName = AttributeUtf8(e, "Name");
  mPosition = {AttributeFloat(e, "X", 0.0f), AttributeFloat(e, "Y", 0.0f),
               AttributeFloat(e, "Z", 0.0f)};
  mWidth = AttributeFloat(e, "Width", 0.0f);
  mHeight = AttributeFloat(e, "Height", 0.0f);
  if (mWidth < 0 || mHeight < 0) {
    LOG_ERROR(L"Control %s: negative width or height.", mName.c_str());
    return -1;
  }
  SetScaleX(AttributeFloat(e, "ScaleX", 1.0f));
  SetScaleZ(AttributeFloat(e, "ScaleZ", 1.0f));
  mDirty = true;
  SetAlpha(AttributeFloat(e, "Alpha", 1.0f));
  mVisible = AttributeInt(e, "Visible", 1) != 0 ? 1 : 0;
  mEnable = AttributeInt(e, "Enable", 1) != 0;
  mCommand = AttributeUtf8(e, "Command");
  mCommandDisabled = AttributeUtf8(e, "CommandDisabled");
  // mPosition has just been read afresh, so the docking offset starts from zero again; an old one
  // would be subtracted from a place it was never added to. The offset itself is applied by
  // LayOutDock.
  mDock = 0;
  mDockX = mDockZ = 0.0f;
  {
    const std::wstring dock = AttributeUtf8(e, "Dock");
    std::wstring folded;
    // Lower-casing and searching for each word inside the string accepts any case, order and
    // separator: "Top Right" gives 4 | 2 = 6.
    for (wchar_t c : dock) folded.push_back(static_cast<wchar_t>(std::towlower(c)));
    const struct {
      const wchar_t* mWord;
      unsigned mBit;
    } kEdges[] = {{L"left", 1u}, {L"right", 2u}, {L"top", 4u}, {L"bottom", 8u}};
    for (const auto& edge : kEdges)
      if (folded.find(edge.mWord) != std::wstring::npos) mDock |= edge.mBit;
    if (!dock.empty() && mDock == 0) LOG_WARNING(L"Control %s: Dock %s names no edge.", mName.c_str(), dock.c_str());
  }
  mNameModel = AttributeUtf8(e, "NameModel");
  mFontName = AttributeUtf8(e, "Font");
  // Without the attribute the control keeps the alignment it already has, so a derived class can
  // set its own default first. The mask keeps the low five bits.
  mAlign = static_cast<unsigned>(AttributeInt(e, "Align", static_cast<int>(mAlign))) & 0x1Fu;
  if (!guiread::ReadColour(e, "Color", mColour) || !guiread::ReadColour(e, "Fill", mFill)) {
    LOG_ERROR(L"Control %s: a colour is not AARRGGBB hex.", mName.c_str());
    return -1;
  }
  for (const TiXmlElement* m = IterateChildrenElementUpper(e, "Model", nullptr); m;
       m = IterateChildrenElementUpper(e, "Model", m)) {
    const std::wstring name = AttributeUtf8(m, "Name");
    if (!name.empty()) mModelNames.push_back(name);
  }
  // Text: a key of the text manager, else the literal text.
  const std::wstring group = mParent ? mParent->GetDefaultTextGroup() : std::wstring();
  if (HasAttributeUpper(e, "NameText")) {
    LoadTextKeyFromXml(mKeyText, e, group.c_str());
    mText = LookUpText(mKeyText);
  } else {
    mKeyText.Clear();
    mText = AttributeUtf8(e, "Text");
  }
  // Fonts are found through the parent form, so a control without one gets no font here and draws
  // no text until SetFont gives it one.
  if (mParent && !mFontName.empty()) mFont = mParent->FindFont(mFontName);
  qvrcore::CRenderSystem* render = RenderSystem();
  // Pictures are loaded only with a device present. One that fails to load is replaced by an empty
  // texture, and the control falls back to its fill.
  if (render && render->GetDevice()) {
    const std::wstring texture = AttributeUtf8(e, "Texture");
    if (!texture.empty() && render->LoadTexture(texture.c_str(), &mTexture) < 0)
      mTexture = qvrcore::CTexture();
    const std::wstring over = AttributeUtf8(e, "TextureOver");
    if (!over.empty() && render->LoadTexture(over.c_str(), &mTextureOver) < 0)
      mTextureOver = qvrcore::CTexture();
  }
  mTriangleModel = AttributeUtf8(e, "TriangleModel");
  LoadSceneModels(flags, flags2);
  mDrawRevision.Bump();
  return 0;
}

namespace {

// 1 when the model file holds that name, 0 when it does not, -1 when the file cannot be
// read (its reading logged it).
int FileHolds(qvrcore::CRenderSystem* render, const std::wstring& file, const std::wstring& name) {
  const auto parsed = render->GetModelFile(file.c_str());
  if (!parsed) return -1;
  return parsed->mByName.count(name) != 0 ? 1 : 0;
}

}  // namespace

void CGUIBaseObject::LoadSceneModels(unsigned long flags, unsigned long flags2) {
  // Both are dropped first, so a reload that finds nothing does not leave the earlier model or
  // mesh in place.
  mModel.reset();
  mPickMesh.reset();
  qvrcore::CRenderSystem* render = RenderSystem();
  if (!render) return;
  const std::wstring& modelFile = FormModelFile();
  const std::wstring& triangleFile = FormTriangleFile();
  // The pick mesh: the one "TriangleModel" names, else one named like the model when the
  // pick-mesh file has it. A "TriangleModel" the file lacks is a warning; the control is
  // then hit over its box.
  if (!triangleFile.empty() && (!mTriangleModel.empty() || !mNameModel.empty())) {
    const bool named = !mTriangleModel.empty();
    const std::wstring& pickName = named ? mTriangleModel : mNameModel;
    // A result of -1 gives no warning below, because the failed reading has already been logged.
    const int holds = FileHolds(render, triangleFile, pickName);
    if (holds > 0) {
      auto mesh = std::make_unique<CTriangleObject3D>(mGameCore);
      if (mesh->LoadModel(triangleFile.c_str(), pickName.c_str(), flags, flags2)) mPickMesh = std::move(mesh);
    } else if (named && holds == 0) {
      LOG_WARNING(L"Control %s: pick mesh %s is not in %s; the control is hit over its box.",
                  mName.c_str(), mTriangleModel.c_str(), triangleFile.c_str());
    }
  }
  // The model it stands for is drawn from the model file. A name the file lacks leaves the
  // control with its rectangle: a warning, unless the name is that of its pick mesh (a
  // control that only stands for a pick mesh).
  if (mNameModel.empty() || modelFile.empty()) return;
  // True when the pick mesh was found through NameModel itself. The model file may then lack that
  // name without a warning, since the name has already served its purpose.
  const bool pickOnly = mPickMesh && mTriangleModel.empty();
  if (FileHolds(render, modelFile, mNameModel) == 0 && pickOnly) return;
  auto model = std::make_unique<CStaticObject3D>(mGameCore);
  if (FileHolds(render, modelFile, mNameModel) > 0 &&
      model->LoadModel(modelFile.c_str(), mNameModel.c_str(), flags, flags2)) {
    // The model is created after the control's own flag was set, so it has to be given the current
    // value; later changes reach it through SetRender2D.
    model->SetRender2D(mRender2D ? 1 : 0);
    mModel = std::move(model);
  } else {
    LOG_WARNING(L"Control %s: model %s is not in %s; the control is drawn without it.",
                mName.c_str(), mNameModel.c_str(), modelFile.c_str());
  }
}

const std::wstring& CGUIBaseObject::FormModelFile() const {
  // The function returns a reference, so the empty answer must be an object that outlives the
  // call.
  static const std::wstring kNone;
  // The search starts at the object itself, so a form with its own file uses that before its
  // parents'. The cast matters for this first step, where the object may be a plain control.
  for (const CGUIBaseObject* o = this; o; o = o->mParent) {
    const auto* form = dynamic_cast<const CGUIForm*>(o);
    if (form && !form->GetModelFile().empty()) return form->GetModelFile();
  }
  return kNone;
}

const std::wstring& CGUIBaseObject::FormTriangleFile() const {
  static const std::wstring kNone;
  for (const CGUIBaseObject* o = this; o; o = o->mParent) {
    const auto* form = dynamic_cast<const CGUIForm*>(o);
    if (form && !form->GetTriangleFile().empty()) return form->GetTriangleFile();
  }
  return kNone;
}

// A failure does not stop the loop: the remaining textures and the model are still brought back,
// and the result tells that something is missing.
int CGUIBaseObject::Load(unsigned long flags) {
  int ok = 1;
  for (qvrcore::CTexture* t : {&mTexture, &mTextureOver})
    if (!t->Empty() && t->Load(flags) < 0) ok = 0;
  if (mModel && !mModel->Load(flags)) ok = 0;
  mDrawRevision.Bump();
  return ok;
}

int CGUIBaseObject::UnLoad(unsigned long flags) {
  mTexture.UnLoad(flags);
  mTextureOver.UnLoad(flags);
  if (mModel) mModel->UnLoad(flags);
  mDrawRevision.Bump();
  return 1;
}

void CGUIBaseObject::SetRender2D(int on) {
  CBaseGeometryObject::SetRender2D(on);
  if (mModel) mModel->SetRender2D(on);
}

void CGUIBaseObject::LoadTransformForMesh() {
  if (mModel) mModel->LoadTransformForMesh();
  if (mPickMesh) mPickMesh->LoadTransformForMesh();
}

std::wstring CGUIBaseObject::LookUpText(const SInitInfoKeyText& key) const {
  if (key.IsEmpty() || !mGameCore) return std::wstring();
  return mGameCore->GetTextManager()->GetText(key);
}

long CGUIBaseObject::Release(int) {
  mTexture.Release();
  mTextureOver.Release();
  mModel.reset();
  mPickMesh.reset();
  // The font is not owned by the control, so the pointer is only forgotten. The names read from
  // the file stay.
  mFont = nullptr;
  return 0;
}

void CGUIBaseObject::SetAlpha(float alpha) {
  // NaN fails every comparison, so testing for not above 0 turns it into 0, where a test for below
  // 0 would let it through.
  const float clamped = !(alpha > 0.0f) ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
  // Setting an unchanged value must not bump the revision, or a form that sets its controls each
  // frame would make the cached boxes and anything else keyed on the revision stale.
  if (clamped == mAlpha) return;
  mAlpha = clamped;
  mDrawRevision.Bump();
}

void CGUIBaseObject::SetVisible(int visible) {
  const int shown = visible != 0 ? 1 : 0;
  if (shown == mVisible) return;
  mVisible = shown;
  mDrawRevision.Bump();
}

void CGUIBaseObject::SetActiv(int activ) {
  if ((activ != 0) == mActiv) return;
  mActiv = activ != 0;
  mDrawRevision.Bump();
}

void CGUIBaseObject::ClearState() {
  mEvent = 0;
  mCaptured = false;
  SetActiv(0);
}

void CGUIBaseObject::ReLoadTexts() {
  // Literal texts have no key and stay as they are.
  if (!mKeyText.IsEmpty()) SetText(LookUpText(mKeyText).c_str());
}

void CGUIBaseObject::SetText(const wchar_t* text) {
  const wchar_t* t = text ? text : L"";
  if (mText == t) return;
  mText = t;
  mDrawRevision.Bump();
}

void CGUIBaseObject::SetEnable(int enable) {
  if ((enable != 0) != mEnable) mDrawRevision.Bump();
  mEnable = enable != 0;
  // Forgetting the press means that a release after the control is enabled again does not count as
  // a click.
  if (!mEnable) mCaptured = false;
}

float CGUIBaseObject::GetWorldAlpha() const {
  // Alphas multiply up the chain: a control at 0.5 in a form at 0.5 is drawn at 0.25.
  return mParent ? mAlpha * mParent->GetWorldAlpha() : mAlpha;
}

// Goes up to the outermost form and applies scale and offset on the way back. With an identity
// matrix, a form at x 100 with scale 2 and a child at x 10 with scale 0.5 give the child's centre
// 100 + 10 * 2 = 120 and its scale 2 * 0.5 = 1. The child's own scale does not move its centre.
void CGUIBaseObject::WorldFrame(float& cx, float& cz, float& sx, float& sz) const {
  const float x = mPosition.x + mOffset.x, z = mPosition.z + mOffset.z;
  if (!mParent) {
    // The outermost form: its world matrix (a scene's zoom) scales and moves it.
    const qvrmath::Mat4<float>& w = mWorld;
    cx = x * w(0, 0) + z * w(2, 0) + w(3, 0);
    cz = x * w(0, 2) + z * w(2, 2) + w(3, 2);
    sx = mScale.x * w(0, 0);
    sz = mScale.z * w(2, 2);
    return;
  }
  float pcx, pcz, psx, psz;
  mParent->WorldFrame(pcx, pcz, psx, psz);
  cx = pcx + x * psx;
  cz = pcz + z * psz;
  sx = psx * mScale.x;
  sz = psz * mScale.z;
}

uint64_t CGUIBaseObject::BoxStamp() const {
  uint64_t stamp = mDrawRevision.Value();
  if (mModel) stamp = std::max(stamp, mModel->DrawRevision());
  if (mPickMesh) stamp = std::max(stamp, mPickMesh->DrawRevision());
  for (const CGUIBaseObject* form = mParent; form; form = form->GetParent())
    stamp = std::max(stamp, form->DrawRevision());
  return stamp;
}

void CGUIBaseObject::WorldBox(float& cx, float& cz, float& hw, float& hh) const {
  // The pointers are compared as well, because a model or mesh that is dropped takes its revision
  // out of the maximum, which alone need not show the change.
  if (mBox.stamp == BoxStamp() && mBox.model == mModel.get() && mBox.pick == mPickMesh.get()) {
    cx = mBox.cx, cz = mBox.cz, hw = mBox.hw, hh = mBox.hh;
    return;
  }
  // Placing the model can raise its revision. A stamp taken before this call would be out of date
  // at once and the cache would never be used.
  MakeWorldBox(cx, cz, hw, hh);
  // Taken after the making, which places the model and the pick mesh.
  mBox = {BoxStamp(), mModel.get(), mPickMesh.get(), cx, cz, hw, hh};
}

void CGUIBaseObject::MakeWorldBox(float& cx, float& cz, float& hw, float& hh) const {
  float sx, sz;
  WorldFrame(cx, cz, sx, sz);
  hw = mWidth * 0.5f * std::fabs(sx);
  hh = mHeight * 0.5f * std::fabs(sz);
  // A fitted model is itself stretched over this box, so the box must come from the control's
  // size; taking it from the model would be circular.
  if ((!mModel && !mPickMesh) || (mModel && mFitModel)) return;
  // With a model (else a pick mesh) the box is on it: its own box on the screen plane, or
  // one of the control's size centred on it.
  PlaceModel();
  float minX, minZ, maxX, maxZ;
  if (mModel) {
    const qvrcore::SAABBox box = mModel->GetAABBox(1);
    minX = box.mMin.x, minZ = box.mMin.z, maxX = box.mMax.x, maxZ = box.mMax.z;
  } else {
    mPickMesh->CreateRegion();
    const CGeometryRegion3D& region = mPickMesh->GetRegion3D();
    // A mesh without points has no usable extents, so the control's own box stands.
    if (region.mPoints.empty()) return;
    minX = region.mMin.x, minZ = region.mMin.z, maxX = region.mMax.x, maxZ = region.mMax.z;
  }
  cx = (minX + maxX) * 0.5f;
  cz = (minZ + maxZ) * 0.5f;
  // With a model reaching from x 10 to 50 the centre is 30. A 0 x 0 control takes the half-width
  // 20 from the model, while one 10 wide at scale 1 keeps 5. If only one of the two sizes is 0,
  // the control's own sizes are used.
  if (mWidth == 0.0f && mHeight == 0.0f) {
    hw = (maxX - minX) * 0.5f;
    hh = (maxZ - minZ) * 0.5f;
  }
}

qvrmath::Mat4<float> CGUIBaseObject::FrameMatrix() const {
  // Row 3 holds the translation and the diagonal the scales, the same layout WorldFrame reads from
  // mWorld. The y axis is left alone, so depth within the model is unchanged.
  float cx, cz, sx, sz;
  WorldFrame(cx, cz, sx, sz);
  qvrmath::Mat4<float> frame = qvrmath::Mat4Identity<float>();
  frame(0, 0) = sx, frame(2, 2) = sz;
  frame(3, 0) = cx, frame(3, 2) = cz;
  return frame;
}

void CGUIBaseObject::PlaceModel() const {
  if (!mModel && !mPickMesh) return;
  // The model and the pick mesh keep their stored place; the control's frame scales and
  // moves them, and the control's turn turns them about their own axes.
  const qvrmath::Mat4<float> frame = FrameMatrix();
  if (mPickMesh) {
    mPickMesh->SetWorldMatrix3D(frame);
    mPickMesh->SetAngleY(mAngleY);
  }
  if (!mModel) return;
  // Set only what differs, so that an unchanged control leaves its model's draw revision.
  if (mModel->GetScale() != qvrmath::Vec3<float>{1.0f, 1.0f, 1.0f}) mModel->SetScale(1.0f, 1.0f, 1.0f);
  if (!mFitModel) {
    mModel->SetWorldMatrix3D(frame);
    if (mModel->GetAngleY() != mAngleY) mModel->SetAngleY(mAngleY);
    return;
  }
  // Stretched over the control's box: its stored box on the screen plane is mapped onto
  // the box (a message box's frame follows the box's laid-out size).
  if (mModel->GetAngleY() != 0.0f) mModel->SetAngleY(0.0f);
  mModel->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());
  const qvrcore::SAABBox own = mModel->GetAABBox(1);
  const float ow = own.mMax.x - own.mMin.x, oh = own.mMax.z - own.mMin.z;
  float cx, cz, sx, sz;
  WorldFrame(cx, cz, sx, sz);
  // Example: a stored box from x 0 to 50 and a control 200 wide at scale 1, centred on 10, give kx
  // = 4 and a shift of 10 - 25 * 4 = -90, so the model spans -90 to 110. A model flat along an
  // axis keeps scale 1 there, which avoids dividing by zero.
  const float kx = ow > 0.0f ? mWidth * std::fabs(sx) / ow : 1.0f;
  const float kz = oh > 0.0f ? mHeight * std::fabs(sz) / oh : 1.0f;
  qvrmath::Mat4<float> fit = qvrmath::Mat4Identity<float>();
  fit(0, 0) = kx, fit(2, 2) = kz;
  fit(3, 0) = cx - (own.mMin.x + own.mMax.x) * 0.5f * kx;
  fit(3, 2) = cz - (own.mMin.z + own.mMax.z) * 0.5f * kz;
  mModel->SetWorldMatrix3D(fit);
}

bool CGUIBaseObject::DrawModel(float alpha) const {
  // At alpha 0 the answer is false although a model exists; DrawBox then goes on to its own alpha
  // test and draws nothing.
  if (!mModel || alpha <= 0.0f) return false;
  PlaceModel();
  mModel->SetAlpha(alpha);
  mModel->SetVisible(1);
  mModel->Render();
  return true;
}

bool CGUIBaseObject::Contains(float x, float z) const {
  // The pick mesh decides alone, without the box. It is placed first because the point is given in
  // world space and the control may have moved since the last placing.
  if (mPickMesh) {
    PlaceModel();
    float depth = 0.0f;
    return mPickMesh->PickOrthoPointY({x, 0.0f, z}, depth) != 0;
  }
  float cx, cz, hw, hh;
  WorldBox(cx, cz, hw, hh);
  // The edges count as inside, so two controls that share an edge both contain a point on it.
  return x >= cx - hw && x <= cx + hw && z >= cz - hh && z <= cz + hh;
}

qvrmath::Rect2<float> CGUIBaseObject::GetRectRender3D() const {
  float cx, cz, hw, hh;
  WorldBox(cx, cz, hw, hh);
  // The z axis points up, so the top edge is the larger z.
  return qvrmath::Rect2<float>(cx - hw, cz + hh, cx + hw, cz - hh);
}

qvrmath::Rect2<float> CGUIBaseObject::GetRectRender2D() const {
  float cx, cz, hw, hh;
  WorldBox(cx, cz, hw, hh);
  const qvrcore::CRenderSystem* render = RenderSystem();
  // Moves the origin from the centre to the top-left and turns z downwards. In a 1280 x 960
  // interface a box centred on 0, 0 with half-extents 100 and 50 becomes left 540, top 430, right
  // 740, bottom 530. The same interface size is assumed when there is no render system.
  const float w = render ? render->Get2DWidth() : 1280.0f;
  const float h = render ? render->Get2DHeight() : 960.0f;
  return qvrmath::Rect2<float>(w * 0.5f + cx - hw, h * 0.5f - (cz + hh), w * 0.5f + cx + hw,
                               h * 0.5f - (cz - hh));
}

qvrcore::CRenderSystem* CGUIBaseObject::RenderSystem() const {
  return mGameCore ? mGameCore->GetRender() : nullptr;
}

SGUIInput CGUIBaseObject::ReadInput(CGameCore* core, CMouseCursor* cursor) {
  SGUIInput in;
  // Without a core the input is empty and typed stays null, so a reader has to test that pointer.
  if (!core) return in;
  const qvrcore::CInputSystem* input = core->GetInput();
  const qvrcore::CRenderSystem* render = core->GetRender();
  const float w = render->Get2DWidth(), h = render->Get2DHeight();
  // The pointer's place in the 2D interface (x right, y down from the top-left).
  qvrmath::Vec3<float> p;
  if (cursor) {
    cursor->GetPosition2D(p, 1);
  } else {
    // Window pixels to interface units, as the cursor maps them.
    int cw = 0, ch = 0;
    render->GetWindowClientSize(cw, ch);
    // An empty client area falls back to the graphics mode's size, and the limit of 1 below keeps
    // the division valid even if that is 0 too.
    if (cw <= 0 || ch <= 0) cw = render->GetGraphicsWidth(), ch = render->GetGraphicsHeight();
    const float gw = static_cast<float>(std::max(1, cw));
    const float gh = static_cast<float>(std::max(1, ch));
    // Example: in a client area 1920 wide with an interface 1280 wide, mouse x 960 becomes 960 *
    // (1280 / 1920) = 640.
    p = {static_cast<float>(input->GetMouseX()) * (w / gw), static_cast<float>(input->GetMouseY()) * (h / gh), 0.0f};
  }
  // The scene point under it, where the controls and the pick meshes are.
  CCamera camera(core);
  // The point is converted in place: before the call p holds interface coordinates with y down,
  // after it the scene point whose x and z are used.
  camera.OrthoScreenToWorld(w, h, p, 1);
  in.x = p.x;
  in.z = p.z;
  in.pressed = input->IsButton(0, qvrcore::kInputPressed);
  in.held = input->IsButton(0, qvrcore::kInputHeld);
  in.released = input->IsButton(0, qvrcore::kInputReleased);
  in.wheel = input->GetWheel();
  in.backspace = input->IsVKey(VK_BACK, qvrcore::kInputPressed);
  in.enter = input->IsVKey(VK_RETURN, qvrcore::kInputPressed);
  // This points at the input system's list and is no copy, so it should not be kept beyond the
  // frame's update.
  in.typed = &input->GetTypedText();
  return in;
}

long CGUIBaseObject::Update(float dt, CMouseCursor* cursor) {
  return UpdateWithInput(dt, ReadInput(mGameCore, cursor));
}

long CGUIBaseObject::UpdateWithInput(float, const SGUIInput& input) {
  // The base control reports hover only; presses and clicks come from TrackPointer.
  mEvent = 0;
  if (!mVisible) {
    mCaptured = false;
    return 0;
  }
  SetActiv(Contains(input.x, input.z) ? 1 : 0);
  if (mActiv) mEvent |= kGUIEventHover;
  return static_cast<long>(mEvent);
}

// mCaptured carries a press from frame to frame. A press over the control sets it, holding reports
// busy even when the pointer slides off, and the release clears it and counts as a click only over
// the control. A press that began elsewhere and is dragged onto the control does nothing.
void CGUIBaseObject::TrackPointer(const SGUIInput& input) {
  mEvent = 0;
  if (!mVisible) {
    mCaptured = false;
    SetActiv(0);
    return;
  }
  const bool over = Contains(input.x, input.z);
  SetActiv(over ? 1 : 0);
  if (over) mEvent |= kGUIEventHover;
  if (!mEnable) {
    // A disabled control with a "CommandDisabled" runs it when clicked (no event bits):
    // a check box that cannot be changed can say why.
    if (mCommandDisabled.empty()) {
      mCaptured = false;
      return;
    }
    // The same press and release rule as for an enabled control, but the result is a command run
    // from here and not an event bit. The index -1 stands for no particular entry.
    if (input.pressed && over) mCaptured = true;
    if (mCaptured && input.released) {
      mCaptured = false;
      if (over) RunCommandNamed(mCommandDisabled, -1);
    } else if (!input.held && !input.pressed) {
      mCaptured = false;
    }
    return;
  }
  // Capture is set before the release is tested, so a press and release that arrive in the same
  // frame still make a click.
  if (input.pressed && over) mCaptured = true;
  if (!mCaptured) return;
  if (input.released) {
    mCaptured = false;
    if (over) mEvent |= kGUIEventClicked;
  } else if (input.held || input.pressed) {
    mEvent |= kGUIEventBusy;
  } else {
    mCaptured = false;  // the button came up where we did not see it
  }
}

void CGUIBaseObject::RunCommand(int index) { RunCommandNamed(mCommand, index); }

void CGUIBaseObject::RunCommandNamed(const std::wstring& command, int index) {
  if (command.empty()) return;
  // A control in a form uses the form's script functions, one without a parent those of the game
  // core.
  CScriptFunctions* script = mParent ? mParent->GetScript() : GetScriptFunctions(mGameCore);
  if (script && script->Run(command, index)) return;
  // Commands may be tried on every click, so the flag keeps a missing one from filling the log.
  if (!mCommandMissingLogged) {
    mCommandMissingLogged = true;
    const std::wstring form = mParent ? mParent->GetFileName() : std::wstring();
    LOG_ERROR(L"Form %s: control %s names the command %s, which is not registered.",
              form.c_str(), mName.c_str(), command.c_str());
  }
}

long CGUIBaseObject::Render() {
  if (!mVisible) return 0;
  // Visibility is tested here and not in Draw, which lets RenderAlways share the same drawing for
  // hidden controls.
  return Draw(GetWorldAlpha());
}

long CGUIBaseObject::RenderAlways() { return Draw(GetWorldAlpha()); }

long CGUIBaseObject::Draw(float alpha) {
  // The hover picture is used only once it is loaded; until then the normal one stays, so the
  // control does not vanish under the pointer.
  const qvrcore::CTexture* texture =
      mActiv && mTextureOver.IsLoaded() ? &mTextureOver : &mTexture;
  DrawBox(texture, mFill, alpha);
  DrawText(mText, mAlign, alpha);
  return 0;
}

void CGUIBaseObject::DrawBox(const qvrcore::CTexture* texture, uint32_t fill, float alpha) const {
  if (DrawModel(alpha)) return;  // a control with a model is drawn as the model
  qvrcore::CRenderSystem* render = RenderSystem();
  if (!render || alpha <= 0.0f) return;
  const bool textured = texture && texture->IsLoaded();
  // Without a picture, a fill whose alpha byte is 0 has nothing to show.
  if (!textured && (fill >> 24) == 0) return;
  const qvrmath::Rect2<float> r = GetRectRender2D();
  const uint32_t base = textured ? 0xFFFFFFFFu : fill;
  // Only the alpha byte is faded and the colour bytes stay. Adding 0.5 rounds to nearest: 255 at
  // alpha 0.5 gives 127.5 + 0.5 = 128. The limit of 255 keeps a larger value from spilling out of
  // its byte.
  const uint32_t a = static_cast<uint32_t>(static_cast<float>(base >> 24) * alpha + 0.5f);
  const uint32_t colour = (std::min(a, 255u) << 24) | (base & 0x00FFFFFFu);
  const float u = textured ? texture->GetUMax() : 1.0f, v = textured ? texture->GetVMax() : 1.0f;
  const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {
      {r.left, r.top, 0.0f, colour, 0.0f, 0.0f},
      {r.right, r.top, 0.0f, colour, u, 0.0f},
      {r.right, r.bottom, 0.0f, colour, u, v},
      {r.left, r.bottom, 0.0f, colour, 0.0f, v},
  };
  render->DrawTexturedQuads2D(textured ? texture : nullptr,
                              render->GetInterfaceSetingID(), quad, 4);
}

void CGUIBaseObject::DrawText(const std::wstring& text, unsigned align, float alpha) const {
  if (text.empty()) return;  // no rectangle to work out
  DrawTextIn(GetRectRender2D(), text, align, alpha);
}

void CGUIBaseObject::DrawTextIn(const qvrmath::Rect2<float>& rect, const std::wstring& text,
                                unsigned align, float alpha) const {
  if (!mFont || text.empty() || alpha <= 0.0f || !mFont->IsCreated()) return;
  // The cache is made at the first text really drawn, so controls without text never hold one. It
  // is mutable because drawing is const.
  if (!mTextCache) mTextCache = std::make_unique<qvrcore::STextCache>();
  mFont->Draw2DText2D(rect, alpha, text, 0, -1, align, mColour, qvrcore::kTextPassNormal, mTextCache.get());
}

void CGUIBaseObject::FillRect2D(const qvrmath::Rect2<float>& r, uint32_t argb, float alpha) const {
  qvrcore::CRenderSystem* render = RenderSystem();
  // A colour with a zero alpha byte is skipped like a zero alpha, before any vertices are built.
  if (!render || alpha <= 0.0f || (argb >> 24) == 0) return;
  const uint32_t a = static_cast<uint32_t>(static_cast<float>(argb >> 24) * alpha + 0.5f);
  const uint32_t colour = (std::min(a, 255u) << 24) | (argb & 0x00FFFFFFu);
  const qvrcore::SVertexXYZDiffuseTex1 quad[4] = {
      {r.left, r.top, 0.0f, colour, 0.0f, 0.0f},
      {r.right, r.top, 0.0f, colour, 1.0f, 0.0f},
      {r.right, r.bottom, 0.0f, colour, 1.0f, 1.0f},
      {r.left, r.bottom, 0.0f, colour, 0.0f, 1.0f},
  };
  render->DrawTexturedQuads2D(nullptr, render->GetInterfaceSetingID(), quad, 4);
}

}  // namespace qvrgame
