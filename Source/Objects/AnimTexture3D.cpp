/*
 * Shows a mesh with one picture at a time out of a loaded series. LoadEffect loads the mesh first,
 * then the pictures, then the timing and draw settings; Update turns elapsed time into a frame
 * index, and Render binds that frame's texture. The index stays below mFrameCount, which equals
 * the number of loaded textures.
 */
#include "Objects/AnimTexture3D.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "Objects/EffectObject.h"
#include "Xml/TinyXmlWide.h"

CAnimTexture3D::CAnimTexture3D(qvrgame::CGameCore* core) : CMeshEffect(core) {}

CAnimTexture3D::~CAnimTexture3D() { CAnimTexture3D::Release(0); }

long CAnimTexture3D::LoadEffect(TiXmlElement* element, const std::wstring& modelFile, unsigned long flags,
                                unsigned long flags2) {
  std::wstring nameModel;
  // A value here means that the load ends now with that result; an empty one lets it go on.
  if (const auto ended = LoadEntryMesh(element, modelFile, flags, flags2, nameModel, L"Load animation texture mesh model."))
    return *ended;
  std::wstring base;
  if (!effect::RequiredText(element, "BaseTexture", base)) return effect::kFail;
  const std::wstring ext = AttributeUtf8(element, "ExtTexture", L".tga");

  // Frames 01, 02, ... up to the first file that is not there (or does not load).
  const qvrfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
  // The pictures stay loaded from here on: the scene enters with Load (1), which leaves an
  // effect's own textures alone; Load and UnLoad with bit 2 swap them around a cut-scene.
  for (int i = 1; i <= kMaxFrames; ++i) {
    const std::wstring name = effect::Numbered(base, i) + ext;
    // Asking for the file first ends the series without trying to load a missing picture. A gap
    // ends it too: with 01, 02 and 04 present, only two frames are used.
    if (files && !files->FileExist(name.c_str(), L"", 0, qvrfile::kFileTexture, 0)) break;
    qvrcore::CTexture texture;
    if (mRenderSystem->LoadTexture(name.c_str(), &texture) < 0) break;
    mTextures.push_back(texture);
  }
  // After a Release the fallback is 0, so without DeltaTime the first picture stays.
  mDeltaTime = AttributeFloat(element, "DeltaTime", mDeltaTime);
  const bool hasRender = HasAttributeUpper(element, "Render");
  const std::wstring render = AttributeUtf8(element, "Render");
  const float alpha = std::clamp(AttributeFloat(element, "Alpha", 1.0f), 0.0f, 1.0f);

  // No picture at all is no failure: the count is 0, and Update and Render then do nothing.
  mFrameCount = static_cast<int>(mTextures.size());
  if (hasRender) mMesh.SetRenderSeting(0, mRenderSystem->GetRenderSetingID(render.c_str()));
  mMesh.SetAlphaAll(alpha);
  SetLocationMatrix3D(mMesh.GetTransform());
  return effect::kOk;
}

long CAnimTexture3D::Update(float dt, qvrgame::CMouseCursor* cursor) {
  (void)cursor;
  // An interval of 0 must be kept out, since the loop below would never end with it.
  if (mFrameCount <= 0 || !(mDeltaTime > 0)) return 0;
  mTime += dt;
  // A long step advances several frames and keeps the rest: with an interval of 0.25 and mTime
  // 0.125, a dt of 0.5 gives 0.625, so two frames pass and 0.125 remains.
  while (mTime >= mDeltaTime) {
    if (++mFrame >= mFrameCount) mFrame = 0;
    mTime -= mDeltaTime;
  }
  return 0;
}

long CAnimTexture3D::Render() {
  // The range check protects the index into mTextures, also when no frames were loaded.
  if (!mRenderSystem || mFrame < 0 || mFrame >= mFrameCount || !mVisible) return 0;
  // As the scene's own models: in the interface's space when drawn 2D.
  if (mRender2D)
    mRenderSystem->SetTransform3DWorld2D(GetTempMatrix(), 1);
  else
    mRenderSystem->SetTransform(qvrcore::kTransformWorld, GetTempMatrix());
  mRenderSystem->BindTexture(0, &mTextures[static_cast<size_t>(mFrame)]);
  mRenderSystem->RenderMeshEx(&mMesh, 1, 0, 1, 1, 1);
  return 0;
}

int CAnimTexture3D::Load(unsigned long flags) {
  // Without bit 2 the pictures are left as they are and only the base class gets the call.
  if (flags & 2) {
    for (qvrcore::CTexture& t : mTextures) t.Load(flags);
  }
  return CMeshEffect::Load(flags);
}

int CAnimTexture3D::UnLoad(unsigned long flags) {
  if (flags & 2) {
    for (qvrcore::CTexture& t : mTextures) t.UnLoad(flags);
  }
  return CMeshEffect::UnLoad(flags);
}

// The value is kept in the mesh, so a later LoadEffect replaces it with the entry's Alpha.
void CAnimTexture3D::SetAlpha(float alpha) { mMesh.SetAlphaAll(alpha); }

long CAnimTexture3D::Release(int flags) {
  // The textures are released before the vector forgets them.
  for (qvrcore::CTexture& t : mTextures) t.Release(static_cast<unsigned long>(flags));
  mTextures.clear();
  mMesh.Release(static_cast<unsigned long>(flags));
  mTime = mDeltaTime = 0;
  mFrame = mFrameCount = 0;
  return qvrgame::CBaseGeometryObject::Release(flags);
}
