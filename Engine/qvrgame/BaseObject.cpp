/*
 * Supplies the do-nothing defaults that derived objects override, so a class needs to implement
 * only the operations it uses. SetVisible and SetAlpha also bump the draw revision, even when the
 * value is unchanged, so that DrawRevision reports a change. Pause and UnPause only set a flag and
 * leave the revision alone.
 */
#include "qvrgame/BaseObject.h"

#include <typeinfo>

#include "qvrgame/StaticObject3D.h"

namespace qvrgame {

CBaseObject::~CBaseObject() = default;

long CBaseObject::LoadProperty(TiXmlElement*, unsigned long, unsigned long) { return 0; }
int CBaseObject::Load(unsigned long) { return 1; }
long CBaseObject::Load(TiXmlElement*, const wchar_t*, unsigned long, unsigned long) { return 0; }
long CBaseObject::Load(TiXmlElement*, unsigned long, unsigned long) { return 0; }
long CBaseObject::Render() { return 0; }
long CBaseObject::Update(float, CMouseCursor*) { return 0; }
long CBaseObject::Release(int) { return 0; }
void CBaseObject::SetVisible(int visible) {
  mVisible = visible;
  mDrawRevision.Bump();
}
int CBaseObject::GetVisible() { return mVisible; }
const wchar_t* CBaseObject::GetName() { return mName.c_str(); }
// Null is stored as an empty name, so GetName never returns null; its pointer may dangle after the
// next SetName.
void CBaseObject::SetName(const wchar_t* name) { mName = name ? name : L""; }
int CBaseObject::UnLoad(unsigned long) { return 1; }
void CBaseObject::LoadTransformForMesh() {}
void CBaseObject::SetAlpha(float alpha) {
  mAlpha = alpha;
  mDrawRevision.Bump();
}
float CBaseObject::GetAlpha() { return mAlpha; }
void CBaseObject::Stop(int) {}
void CBaseObject::Pause() { mPaused = true; }
void CBaseObject::UnPause() { mPaused = false; }
void CBaseObject::OnEvent(unsigned long, void*) {}

// Asked only of a constructed object (during construction typeid names the class being built).
bool CBaseObject::FindPlainModel() const {
  // The exact type is compared, so a class derived from CStaticObject3D gives false.
  const bool plain = typeid(*this) == typeid(CStaticObject3D);
  mPlainModel = plain ? 1 : 0;
  return plain;
}

}  // namespace qvrgame
