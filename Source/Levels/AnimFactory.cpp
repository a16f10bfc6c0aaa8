// The animation file: each object of it names an entry of the object table and a type; the
// factory replaces the entry's static model by an effect object of that type, or gives the
// entry a spin. Types whose effect class the game does not have yet make nothing and are
// logged once each.
#include <tinyxml.h>


#include "AppSetting.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/VideoObject3D.h"
#include "Levels/AnimFactory.h"
#include "Levels/BaseBack.h"
#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace {

// The longest effect path accepted, in characters: one of 99 is loaded, one of 100 is refused and
// logged.
constexpr size_t kMaxEffectPath = 99;

// Each instantiation is a function of its own, so its address fits the table's plain function
// pointer and also identifies the class: the loader compares mMake with the video object's
// instantiation. The object returned belongs to the caller until it is stored in an entry.
template <class T>
qvrgame::CBaseObject* Make(qvrgame::CGameCore* core) {
  return new T(core);
}

// In the order the keywords are tried. ROTATE makes no object: the entry's own model turns.
const SAnimType kAnimTypes[] = {
    {L"FIRE", &Make<CFire>, false, false, L"Load object fire name = %s"},
    {L"DEREVO", &Make<CDerevo>, true, false, L"Load object derevo name = %s"},
    {L"MOLNII_ELEKTR", &Make<CMolniiElektr>, true, false, L"Load object molnii elektr name = %s"},
    {L"LUCHIPIL", &Make<CLuchiPil>, false, false, L"Load object luchi pil name = %s"},
    {L"PARTICLE", &Make<qvrgame::CParticleSystem>, false, false, L"Load object particle name = %s"},
    {L"STRUYA", &Make<CStruya>, false, false, L"Load object struya name = %s"},
    {L"MOVE_TEXTURE", &Make<CROMoveTexture>, false, false, L"Load object move texture name = %s"},
    {L"OBLAKA", &Make<COblaka>, false, false, L"Load object oblako name = %s"},
    {L"ANIMATION3D", &Make<CAnimObject3D>, false, false, L"Load object anim 3d name = %s"},
    {L"ANIMTEXTURE3D", &Make<CAnimTexture3D>, false, true, L"Load object anim texture 3d name = %s"},
    {L"LAMPA", &Make<CLampa>, false, true, L"Load object lampa name = %s"},
    {L"BLESK", &Make<CBlesk>, false, false, L"Load object blesk name = %s"},
    {L"ROTATE", nullptr, false, false, nullptr},
    {L"KACHANIE", &Make<CROSimpleDerevo>, false, false, L"Load object kachanie name = %s"},
    {L"MOVE_SPLINE", &Make<CROMoveSpline>, true, false, L"Load object move spline name = %s"},
    {L"ANIM_TEXTURE_LOOP", &Make<CROAnimTextureLoop>, false, false, L"Load object ROAnimTextureLoop name = %s"},
    {L"ROBLIKI", &Make<CROBliki>, false, false, L"Load object ROBliki name = %s"},
    {L"MODEL_ANIMATOIN_LIST", &Make<CROModelAnimatoinList>, false, false, L"Load object ROModelAnimatoinList name = %s"},
    {L"LUCHI", &Make<CROLuchi>, false, false, L"Load object ROLuchi name = %s"},
    {L"ANIM_MODEL_LOOP", &Make<CROAnimModelLoop>, true, false, L"Load object ROAnimModelLoop name = %s"},
    {L"FRAME_ANIM", &Make<CSimpleFrameAnim>, true, false, L"Load object CSimpleFrameAnim name = %s"},
    {L"MOLNIA", &Make<CROMolnia>, true, false, L"Load object ROMolnia name = %s"},
    {L"RAIN", &Make<CRORain>, false, false, L"Load object RORain name = %s"},
    {L"OTRAGENIE", &Make<CROOtragenie>, false, false, L"Load object ROOtragenie name = %s"},
    {L"FIRE_PART", &Make<CFirePart>, false, false, L"Load object FirePart name = %s"},
    {L"PLAVAET", &Make<CROPlavaet>, false, false, L"Load object ROPlavaet name = %s"},
    {L"LISTOPAD", &Make<CROListopad>, false, false, L"Load object ROListopad name = %s"},
    {L"MAX_ANIM", &Make<CMaxAnim>, false, false, L"Load object MaxAnim name = %s"},
    {L"VIDEO_OBJ", &Make<qvrgame::CVideoObject3D>, false, true, L"Load object video name = %s"},
    {L"PARTICLE_EFFECT", &Make<ParticleEngine::CParticleEffect>, false, true,
     L"Load object particle effecto name = %s"},
    {L"MORFING", &Make<CMorfing>, true, false, L"Load object morfing name = %s"},
};

}  // namespace

// Compares whole keywords, so FIRE does not also catch FIRE_PART. The pointer returned leads into
// the static table: it stays valid and must not be deleted.
const SAnimType* FindAnimType(const std::wstring& type) {
  for (const SAnimType& t : kAnimTypes) {
    if (text::EqualsNoCase(t.mKeyword, type)) return &t;
  }
  return nullptr;
}

size_t AnimTypeCount() { return sizeof(kAnimTypes) / sizeof(kAnimTypes[0]); }
// Has no bounds check: i must be below AnimTypeCount().
const SAnimType& AnimTypeAt(size_t i) { return kAnimTypes[i]; }

// Walks the Object elements in file order and changes the entries of mObjects they name. It
// answers 1 on each path, even for a missing or unreadable file, so a caller learns of failures
// from the log alone. An element without Type or NameObj is passed over silently and one naming an
// unknown object is logged; the others still load.
int CBaseBack::LoadAnimObjects(const std::wstring& path, const std::wstring& modelFile) {
  // Set before the file is tried, so a missing file counts as read too.
  mCompanionFilesRead = 1;
  TiXmlDocument doc;
  doc.SetTabSize(0);  // no node positions are reported
  if (!LoadFileW(doc, path)) {
    // A scene without effects has no such file; one that is there is read or named.
    if (!XmlFileWasMissing(doc)) LOG_ERROR(L"LoadAnimObjects: %s.", XmlFailure(doc).c_str());
    return 1;
  }
  TiXmlElement* root = FirstChildElement(&doc);
  if (!root || !text::EqualsNoCase(ValueUtf8(root), L"Objects")) {
    LOG_ERROR(L"LoadAnimObjects: no root Objects in %s.", path.c_str());
    return 1;
  }
  for (TiXmlElement* o = IterateChildrenElementUpper(root, "Object", nullptr); o;
       o = IterateChildrenElementUpper(root, "Object", o)) {
    if (!HasAttributeUpper(o, "Type") || !HasAttributeUpper(o, "NameObj")) continue;
    const std::wstring type = AttributeUtf8(o, "Type");
    const std::wstring nameObj = AttributeUtf8(o, "NameObj");
    const int index = GetObjectIndex(nameObj);
    if (index < 0) {
      LOG_ERROR(L"No find object %s.", nameObj.c_str());
      continue;
    }
    SBackObject& entry = mObjects[index];
    // When two elements name the same entry, the later one releases the effect of the earlier one
    // here.
    DeleteRenderObject(entry);  // a form control is only let go
    TiXmlElement* props = FirstChildElementUpper(o, "Properties");
    if (!props) continue;
    // Takes the entry out of the cleanup at the end of the loop, which deletes only models whose
    // mSceneFile is 1: an effect placed here survives when a later effect lists this name.
    entry.mSceneFile = 0;
    const SAnimType* t = FindAnimType(type);
    if (!t) continue;
    // The null message stands for a null mMake as well: ROTATE is the one row of the table with
    // neither, and leaving here keeps the call below from going through a null pointer.
    if (!t->mMessage) {  // ROTATE
      if (HasAttributeUpper(props, "Speed")) entry.mSpinSpeed = AttributeFloat(props, "Speed", 0.0f);
      continue;
    }
    qvrgame::CBaseObject* object = t->mMake(mGameCore);
    // Null for the other classes, which take the general Load below; so does a particle effect
    // without an fPosT attribute.
    auto* effect = dynamic_cast<ParticleEngine::CParticleEffect*>(object);
    bool loaded = true;
    if (effect && HasAttributeUpper(props, "fPosT")) {
      const int infinity = AttributeInt(props, "Infinity", 0);
      if (HasAttributeUpper(props, "Path")) {
        const std::wstring effectPath = AttributeUtf8(props, "Path");
        qvrmath::Mat4<float> matrix;
        const qvrmath::Mat4<float>* use = nullptr;
        // The presence of fPosT picks this branch and its value decides on the matrix: 0 loads the
        // effect without one, 1 asks the renderer for the matrix of nameObj in modelFile. If that
        // fails, the error is logged and the effect still loads, with a null matrix.
        if (AttributeInt(props, "fPosT", 0) != 0) {
          qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
          if (render && render->GetMatrixTransform(L"", matrix, modelFile.c_str(), nameObj.c_str()) >= 0) {
            use = &matrix;
          } else {
            LOG_ERROR(L"Load PARTICLE_EFFECT. Load matrix transform. File = %s ModelName = %s",
                      modelFile.c_str(), nameObj.c_str());
          }
        }
        if (effectPath.size() > kMaxEffectPath) {
          LOG_ERROR(L"Effect path longer than 99 characters for %s", nameObj.c_str());
          loaded = false;
        } else {
          loaded = effect->LoadEffect(effectPath.c_str(), infinity, use, 11) >= 0;
        }
      }
    } else {
      loaded = object->Load(props, modelFile.c_str(), 0, 0) >= 0;
    }
    if (!loaded) {
      // The message is a format with one %s for the object's name; ROTATE's null message never
      // gets this far.
      LOG_ERROR(t->mMessage, nameObj.c_str());
      // The object is not yet in the entry, so it is deleted here. The entry still takes the marks
      // of its type.
      delete object;
      if (t->m2D) entry.mRender2D = 1;
      if (t->mMake == &Make<qvrgame::CVideoObject3D>) entry.mPause = 1;
      continue;
    }
    entry.mRenderObject = object;
    if (t->m2D) entry.mRender2D = 1;
    if (t->mMake == &Make<qvrgame::CVideoObject3D>) entry.mPause = 1;
    if (t->mModelNames) {
      // The effect draws these scene models itself: their static models go.
      std::vector<std::wstring> names;
      // A class that does not implement IModelNameLister leaves the names empty, and nothing is
      // removed.
      if (auto* lister = dynamic_cast<IModelNameLister*>(object)) lister->GetModelNames(names);
      for (const std::wstring& n : names) {
        const int other = GetObjectIndex(n);
        if (other < 0) continue;
        SBackObject& e = mObjects[other];
        // Only a scene model still in place goes: effects placed by this loop have mSceneFile 0,
        // an entry with mFormMark is spared, and a name listed twice finds a null pointer the
        // second time.
        if (e.mSceneFile == 1 && e.mRenderObject && !e.mFormMark) {
          DeleteObject(e.mRenderObject);
          e.mRenderObject = nullptr;
        }
      }
    }
  }
  return 1;
}
