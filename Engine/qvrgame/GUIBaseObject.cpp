#include "Engine/qvrgame/GUIBaseObject.h"

#include <algorithm>
#include <cmath>

#include "Engine/qvrcore/Font.h"
#include "Engine/qvrcore/Log.h"
#include "Engine/qvrcore/RenderSystem.h"
#include "Engine/qvrgame/GUIForm.h"
#include "Engine/qvrgame/GameCore.h"
#include "Engine/qvrgame/GUIReadHelpers.h"
#include "Engine/qvrgame/ScriptFunctions.h"
#include "Platform/Windows/Windows.h"
#include "Platform/Xml/TinyXmlWide.h"

namespace qvrgame {

CGUIBaseObject::CGUIBaseObject(CGameCore* core, CGUIForm* parent) : mCore(core), mParent(parent) {}

CGUIBaseObject::~CGUIBaseObject() = default;

long CGUIBaseObject::LoadProperty(TiXmlElement* e, unsigned long, unsigned long) {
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
  mScaleX = AttributeFloat(e, "ScaleX", 1.0f);
  mScaleZ = AttributeFloat(e, "ScaleZ", 1.0f);
  SetAlpha(AttributeFloat(e, "Alpha", 1.0f));
  mVisible = AttributeInt(e, "Visible", 1) != 0;
  mEnable = AttributeInt(e, "Enable", 1) != 0;
  mCommand = AttributeUtf8(e, "Command");
  mNameModel = AttributeUtf8(e, "NameModel");
  mFontName = AttributeUtf8(e, "Font");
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
  if (mParent && !mFontName.empty()) mFont = mParent->FindFont(mFontName);
  qvrcore::CRenderSystem* render = RenderSystem();
  if (render && render->GetDevice()) {
    const std::wstring texture = AttributeUtf8(e, "Texture");
    if (!texture.empty() && render->LoadTexture(texture.c_str(), &mTexture) < 0)
      mTexture = qvrcore::CTexture();
    const std::wstring over = AttributeUtf8(e, "TextureOver");
    if (!over.empty() && render->LoadTexture(over.c_str(), &mTextureOver) < 0)
      mTextureOver = qvrcore::CTexture();
  }
  return 0;
}

std::wstring CGUIBaseObject::LookUpText(const SInitInfoKeyText& key) const {
  if (key.IsEmpty() || !mCore) return std::wstring();
  return mCore->GetTextManager()->GetText(key);
}

long CGUIBaseObject::Release(int) {
  mTexture.Release();
  mTextureOver.Release();
  mFont = nullptr;
  return 0;
}

void CGUIBaseObject::SetAlpha(float alpha) {
  mAlpha = !(alpha > 0.0f) ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
}

void CGUIBaseObject::ClearState() {
  mEvent = 0;
  mCaptured = false;
  mActiv = false;
}

void CGUIBaseObject::ReLoadTexts() {
  if (!mKeyText.IsEmpty()) SetText(LookUpText(mKeyText).c_str());
}

void CGUIBaseObject::SetText(const wchar_t* text) { mText = text ? text : L""; }

void CGUIBaseObject::SetEnable(int enable) {
  mEnable = enable != 0;
  if (!mEnable) mCaptured = false;
}

float CGUIBaseObject::GetWorldAlpha() const {
  return mParent ? mAlpha * mParent->GetWorldAlpha() : mAlpha;
}

void CGUIBaseObject::WorldFrame(float& cx, float& cz, float& sx, float& sz) const {
  const float x = mPosition.x + mOffset.x, z = mPosition.z + mOffset.z;
  if (!mParent) {
    cx = x, cz = z, sx = mScaleX, sz = mScaleZ;
    return;
  }
  float pcx, pcz, psx, psz;
  mParent->WorldFrame(pcx, pcz, psx, psz);
  cx = pcx + x * psx;
  cz = pcz + z * psz;
  sx = psx * mScaleX;
  sz = psz * mScaleZ;
}

void CGUIBaseObject::WorldBox(float& cx, float& cz, float& hw, float& hh) const {
  float sx, sz;
  WorldFrame(cx, cz, sx, sz);
  hw = mWidth * 0.5f * std::fabs(sx);
  hh = mHeight * 0.5f * std::fabs(sz);
}

bool CGUIBaseObject::Contains(float x, float z) const {
  float cx, cz, hw, hh;
  WorldBox(cx, cz, hw, hh);
  return x >= cx - hw && x <= cx + hw && z >= cz - hh && z <= cz + hh;
}

qvrmath::Rect2<float> CGUIBaseObject::GetRectRender3D() const {
  float cx, cz, hw, hh;
  WorldBox(cx, cz, hw, hh);
  return qvrmath::Rect2<float>(cx - hw, cz + hh, cx + hw, cz - hh);
}

qvrmath::Rect2<float> CGUIBaseObject::GetRectRender2D() const {
  float cx, cz, hw, hh;
  WorldBox(cx, cz, hw, hh);
  const qvrcore::CRenderSystem* render = RenderSystem();
  const float w = render ? render->Get2DWidth() : 1280.0f;
  const float h = render ? render->Get2DHeight() : 960.0f;
  return qvrmath::Rect2<float>(w * 0.5f + cx - hw, h * 0.5f - (cz + hh), w * 0.5f + cx + hw,
                               h * 0.5f - (cz - hh));
}

qvrcore::CRenderSystem* CGUIBaseObject::RenderSystem() const {
  return mCore ? mCore->GetRender() : nullptr;
}

SGUIInput CGUIBaseObject::ReadInput(CGameCore* core, CMouseCursor*) {
  SGUIInput in;
  if (!core) return in;
  const qvrcore::CInputSystem* input = core->GetInput();
  const qvrcore::CRenderSystem* render = core->GetRender();
  const float gw = static_cast<float>(std::max(1, render->GetGraphicsWidth()));
  const float gh = static_cast<float>(std::max(1, render->GetGraphicsHeight()));
  const float w = render->Get2DWidth(), h = render->Get2DHeight();
  in.x = static_cast<float>(input->GetMouseX()) * (w / gw) - w * 0.5f;
  in.z = h * 0.5f - static_cast<float>(input->GetMouseY()) * (h / gh);
  in.pressed = input->IsButton(0, qvrcore::kInputPressed);
  in.held = input->IsButton(0, qvrcore::kInputHeld);
  in.released = input->IsButton(0, qvrcore::kInputReleased);
  in.wheel = input->GetWheel();
  in.backspace = input->IsVKey(VK_BACK, qvrcore::kInputPressed);
  in.enter = input->IsVKey(VK_RETURN, qvrcore::kInputPressed);
  in.typed = &input->GetTypedText();
  return in;
}

long CGUIBaseObject::Update(float dt, CMouseCursor* cursor) {
  return UpdateWithInput(dt, ReadInput(mCore, cursor));
}

long CGUIBaseObject::UpdateWithInput(float, const SGUIInput& input) {
  mEvent = 0;
  if (!mVisible) {
    mCaptured = false;
    return 0;
  }
  mActiv = Contains(input.x, input.z);
  if (mActiv) mEvent |= kGUIEventHover;
  return static_cast<long>(mEvent);
}

void CGUIBaseObject::TrackPointer(const SGUIInput& input) {
  mEvent = 0;
  if (!mVisible) {
    mCaptured = false;
    mActiv = false;
    return;
  }
  const bool over = Contains(input.x, input.z);
  mActiv = over;
  if (over) mEvent |= kGUIEventHover;
  if (!mEnable) {
    mCaptured = false;
    return;
  }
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

void CGUIBaseObject::RunCommand(int index) {
  if (mCommand.empty()) return;
  CScriptFunctions* script = mParent ? mParent->GetScript() : GetScriptFunctions(mCore);
  if (script && script->Run(mCommand, index)) return;
  if (!mCommandMissingLogged) {
    mCommandMissingLogged = true;
    const std::wstring form = mParent ? mParent->GetFileName() : std::wstring();
    LOG_ERROR(L"Form %s: control %s names the command %s, which is not registered.",
              form.c_str(), mName.c_str(), mCommand.c_str());
  }
}

long CGUIBaseObject::Render() {
  if (!mVisible) return 0;
  return Draw(GetWorldAlpha());
}

long CGUIBaseObject::RenderAlways() { return Draw(GetWorldAlpha()); }

long CGUIBaseObject::Draw(float alpha) {
  const qvrcore::CTexture* texture =
      mActiv && mTextureOver.IsLoaded() ? &mTextureOver : &mTexture;
  DrawBox(texture, mFill, alpha);
  DrawText(mText, mAlign, alpha);
  return 0;
}

void CGUIBaseObject::DrawBox(const qvrcore::CTexture* texture, uint32_t fill, float alpha) const {
  qvrcore::CRenderSystem* render = RenderSystem();
  if (!render || alpha <= 0.0f) return;
  const bool textured = texture && texture->IsLoaded();
  if (!textured && (fill >> 24) == 0) return;
  const qvrmath::Rect2<float> r = GetRectRender2D();
  const uint32_t base = textured ? 0xFFFFFFFFu : fill;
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
                              render->GetRenderSetingID(L"Interface"), quad, 4);
}

void CGUIBaseObject::DrawText(const std::wstring& text, unsigned align, float alpha) const {
  if (!mFont || text.empty() || alpha <= 0.0f || !mFont->IsCreated()) return;
  mFont->Draw2DText2D(GetRectRender2D(), alpha, text, 0, -1, align, mColour);
}

}  // namespace qvrgame
