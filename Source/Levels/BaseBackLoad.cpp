// Reading the scene file into the object table and the item lists, the static models and
// pick meshes made from it, and the per-entry Load that reads the companion files.
#include <tinyxml.h>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "qvrgame/ManagerSound.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "GameHelpers.h"
#include "Levels/BaseBack.h"
#include "LoadProgress.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace {
// Turns a scene's XML into a table of entries plus lists of items that refer to those entries by
// position, and puts off making the models until the scene is loaded. LoadBack reads the file
// through LoadLevelXml, which fills mObjects and both name indexes, lets LoadLogicInfo check item
// positions against that table, and has the two model loaders mark what can be made. Load then
// rereads the level if no read has succeeded, has MakeSceneObjects act on the marks, reads the
// companion files and loads the entries. Positions in mObjects are the shared key, so the table is
// filled before the items and must keep its order.
constexpr size_t kMaxFileName = 259;
}  // namespace

// Returns 0 before the three managers are created if the level read fails or the progress step
// answers 0, so after a failed LoadBack they must not be counted on.
int CBaseBack::LoadBack(const std::wstring& path) {
  Release(0);
  mScenePath = path;
  if (!LoadLevelXml(path)) {
    LOG_ERROR(L"Load object for back");
    return 0;
  }
  if (gLoadProgress && !gLoadProgress->Step(0)) return 0;
  mAmbientManager = std::make_unique<qvrgame::CGManagerAmbientSound>(mGameCore);
  mMusicManager = std::make_unique<qvrgame::CGManagerAmbientSound>(mGameCore);
  mSoundManager = std::make_unique<qvrgame::CGManagerSound>(mGameCore);
  return 1;
}

int CBaseBack::LoadLevelXml(const std::wstring& path) {
  // Both indexes hold positions in mObjects, so they are emptied together with it; a position left
  // over would point at a wrong entry or past the end.
  mObjectIndex.Clear();
  mTriangleIndex.Clear();
  // A reread starts from an empty table (a failed earlier read may have left a part).
  for (SBackObject& e : mObjects) {
    // The render object of an entry with mFormMark set is not freed by this table, so it is
    // skipped; a pick mesh is freed whatever the mark. Pointers handed out earlier to the freed
    // objects are dead after this loop.
    if (!e.mFormMark) delete e.mRenderObject;
    delete e.mPickMesh;
  }
  mObjects.clear();
  mSimpleItems.clear();
  mComplexItems.clear();

  // The document is let go before the models are made, so that they take the memory its
  // nodes just used (still in the cache) rather than memory not touched for a while.
  {
    TiXmlDocument doc;
    doc.SetTabSize(0);  // no node positions: only the load's success is reported
    if (!LoadFileW(doc, path)) {
      LOG_ERROR(L"No find xml file %s.", XmlFailure(doc).c_str());
      return 0;
    }
    TiXmlElement* level = FirstChildElement(&doc);
    if (!level || !text::EqualsNoCase(ValueUtf8(level), L"Level")) {
      LOG_ERROR(L"No find teg <Level> file xml %s", path.c_str());
      return 0;
    }
    const TiXmlAttribute* renderAttr = FindAttributeUpper(level, "FileRender");
    if (!renderAttr) {
      LOG_ERROR(L"No find attribute FileRender");
      return 0;
    }
    const TiXmlAttribute* triangleAttr = FindAttributeUpper(level, "FileTriangle");
    if (!triangleAttr) {
      LOG_ERROR(L"No find attribute FileTriangle");
      return 0;
    }
    std::wstring render = ValueUtf8(renderAttr);
    std::wstring triangle = ValueUtf8(triangleAttr);
    // A name of 259 characters passes and one of 260 is refused. Both lengths are tested before
    // either member is assigned, so a refusal leaves the two file names as they were.
    if (render.size() > kMaxFileName || triangle.size() > kMaxFileName) {
      LOG_ERROR(L"File name longer than 259 characters in %s", path.c_str());
      return 0;
    }
    mModelFile = std::move(render);
    mTriangleFile = std::move(triangle);

    TiXmlElement* objects = FirstChildElementUpper(level, "RenderObject");
    // A level without a RenderObject section is a valid, empty scene: the read counts as done, and
    // Info is not looked at, since its items could only point into an empty table.
    if (!objects) {
      mLevelFileRead = 1;
      return 1;
    }
    // Room for every child element (an upper bound of the entries), so that the table
    // and the indexes are not regrown while they fill.
    size_t children = 0;
    for (const TiXmlElement* c = objects->FirstChildElement(); c; c = c->NextSiblingElement()) ++children;
    mObjects.reserve(children);
    mObjectIndex.Reserve(children);
    mTriangleIndex.Reserve(children);
    for (TiXmlElement* o = IterateChildrenElementUpper(objects, "Object", nullptr); o;
         o = IterateChildrenElementUpper(objects, "Object", o)) {
      static constexpr const char* kNames[] = {"NameModel", "TriangleModel"};
      const TiXmlAttribute* attrs[2];
      FindUpperEach(o, kNames, attrs, 2);
      std::wstring nameModel = ValueUtf8(attrs[0]);
      std::wstring triangleModel = ValueUtf8(attrs[1]);
      // An element with neither name gets no entry and uses up no position. With three Object
      // elements of which the second is nameless, the third becomes entry 1, and the ind values in
      // Info have to count the same way.
      if (nameModel.empty() && triangleModel.empty()) continue;
      const int index = static_cast<int>(mObjects.size());
      // The inserts come before the strings are moved into the entry below; after the move the
      // names could no longer be relied on. An entry is listed only under the names it has.
      if (!nameModel.empty()) mObjectIndex.Insert(nameModel, static_cast<size_t>(index));
      if (!triangleModel.empty()) mTriangleIndex.Insert(triangleModel, static_cast<size_t>(index));
      SBackObject& entry = mObjects.emplace_back();
      entry.mNameModel = std::move(nameModel);
      entry.mTriangleModel = std::move(triangleModel);
    }
    // Has to run inside this block, because level points into doc, and after the loop above,
    // because item positions are checked against the filled table.
    if (!LoadLogicInfo(level)) {
      LOG_ERROR(L"Load logic info from xml = %s.", path.c_str());
      return 0;
    }
  }
  // Without this flag MakeSceneObjects returns at once and the marks set by the two calls below
  // would never be acted on.
  mObjectsToMake = true;
  if (!LoadStaticModels(mModelFile)) {
    LOG_ERROR(L"Load static objects from xml = %s.", path.c_str());
    return 0;
  }
  if (!LoadTriangleModels(mTriangleFile)) {
    LOG_ERROR(L"Load triangle objects from xml = %s.", path.c_str());
    return 0;
  }
  // Only a read that succeeded counts: a failed one is tried again by the next Load.
  mLevelFileRead = 1;
  return 1;
}

// Every path returns 1: a missing section is normal, and a bad item or piece is logged and left
// out without failing the level.
int CBaseBack::LoadLogicInfo(TiXmlElement* level) {
  if (!level) return 1;
  TiXmlElement* info = FirstChildElementUpper(level, "Info");
  if (!info) return 1;
  const int count = static_cast<int>(mObjects.size());
  // Valid positions run from 0 to count - 1: with 5 entries, 4 is accepted while 5 and -1 are
  // refused.
  auto inTable = [count](int i) { return i >= 0 && i < count; };
  for (TiXmlElement* cat = FirstChildElement(info); cat; cat = IterateChildrenElement(info, cat)) {
    const std::wstring category = ValueUtf8(cat);
    if (category.empty()) continue;
    std::vector<SBackSimpleItem>* simple = nullptr;  // the category's lists, made on first use
    std::vector<SBackComplexItem>* complex = nullptr;
    for (TiXmlElement* o = IterateChildrenElementUpper(cat, "Object", nullptr); o;
         o = IterateChildrenElementUpper(cat, "Object", o)) {
      const TiXmlAttribute* nameAttr = FindAttributeUpper(o, "Name");
      if (!nameAttr) continue;
      std::wstring name = ValueUtf8(nameAttr);
      if (name.empty()) {
        LOG_ERROR(L"Empty name object. teg = %s", category.c_str());
        continue;
      }
      // The presence of ind decides the kind of item: with it the item is simple and its Kusok
      // children are not read, without it the item is built from those children.
      if (const TiXmlAttribute* ind = FindAttributeUpper(o, "ind")) {
        SBackSimpleItem item{std::move(name), IntValue(ind, -1), AttributeInt(o, "ind_sel", -1)};
        // For ind_sel, -1 means that there is no second entry and is accepted; any other value
        // must lie in the table, just as ind must.
        if (!inTable(item.mIndex) || (item.mSelIndex != -1 && !inTable(item.mSelIndex))) {
          LOG_ERROR(L"Item index outside the object table. teg = %s object = %s ind = %d ind_sel = %d",
                    category.c_str(), item.mName.c_str(), item.mIndex, item.mSelIndex);
          continue;
        }
        // The list is created only once an item has passed the checks, so a category whose items
        // were all refused leaves no empty list behind.
        if (!simple) simple = &mSimpleItems[category];
        simple->push_back(std::move(item));
        continue;
      }
      SBackComplexItem item;
      item.mName = std::move(name);
      for (TiXmlElement* k = IterateChildrenElementUpper(o, "Kusok", nullptr); k;
           k = IterateChildrenElementUpper(o, "Kusok", k)) {
        const TiXmlAttribute* ind = FindAttributeUpper(k, "ind");
        if (!ind) {
          LOG_ERROR(L"No find attr <ind> prefix = %s object = %s", category.c_str(), item.mName.c_str());
          continue;
        }
        const TiXmlAttribute* num = FindAttributeUpper(k, "num");
        if (!num) {
          LOG_ERROR(L"No find attr <num> prefix = %s object = %s", category.c_str(), item.mName.c_str());
          continue;
        }
        SBackKusok piece{IntValue(num, 0), IntValue(ind, -1), AttributeInt(k, "ind_sel", -1)};
        if (!inTable(piece.mIndex) || (piece.mSelIndex != -1 && !inTable(piece.mSelIndex))) {
          LOG_ERROR(L"Item index outside the object table. teg = %s object = %s ind = %d ind_sel = %d",
                    category.c_str(), item.mName.c_str(), piece.mIndex, piece.mSelIndex);
          // Only this piece is dropped; the item keeps its other pieces.
          continue;
        }
        item.mPieces.push_back(piece);
      }
      // An item left with no usable piece is not stored, so stored complex items have at least
      // one.
      if (item.mPieces.empty()) continue;
      if (!complex) complex = &mComplexItems[category];
      complex->push_back(std::move(item));
    }
  }
  return 1;
}

// The entries are only checked here (with the messages a failed load gives); each is made
// by MakeSceneObjects when the scene is first entered.
int CBaseBack::LoadStaticModels(const std::wstring& modelFile) {
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : nullptr;
  for (SBackObject& e : mObjects) {
    if (e.mNameModel.empty()) continue;
    // A failed check only leaves the entry unmarked. The entry stays in the table without a model,
    // because removing it would shift the positions that items already hold, and the function
    // still returns 1.
    if (render && render->CheckMesh(modelFile.c_str(), e.mNameModel.c_str(), false)) {
      e.mToMake |= SBackObject::kMakeModel;
      e.mRender2D = 1;
    } else {
      LOG_ERROR(L"Invalid name model.");
    }
  }
  return 1;
}

int CBaseBack::LoadTriangleModels(const std::wstring& triangleFile) {
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : nullptr;
  for (SBackObject& e : mObjects) {
    if (e.mTriangleModel.empty()) continue;
    if (render && render->CheckMesh(triangleFile.c_str(), e.mTriangleModel.c_str(), true))
      e.mToMake |= SBackObject::kMakePick;
    else
      LOG_ERROR(L"Invalid triangle model name.");
  }
  return 1;
}

void CBaseBack::MakeSceneObjects() {
  // The flag makes repeated calls cheap: after the first pass each later Load returns here until
  // the level is read again.
  if (!mObjectsToMake) return;
  mObjectsToMake = false;
  for (SBackObject& e : mObjects) {
    if (!e.mToMake) continue;
    const unsigned char make = e.mToMake;
    // The marks are cleared before the attempt, so a model that fails to load is not tried again
    // until the table is reread. Its pointer stays null, which is why users of an entry test it.
    e.mToMake = 0;
    if ((make & SBackObject::kMakeModel) && !e.mRenderObject) {
      auto* model = new qvrgame::CStaticObject3D(mGameCore);
      if (model->LoadModel(mModelFile.c_str(), e.mNameModel.c_str(), 8, qvrcore::CRenderSystem::kMeshChecked)) {
        model->SetRender2D(e.mRender2D);  // as the entry was switched since the load
        e.mRenderObject = model;
      } else {
        LOG_ERROR(L"Invalid name model.");
        delete model;
      }
    }
    if ((make & SBackObject::kMakePick) && !e.mPickMesh) {
      auto* mesh = new qvrgame::CTriangleObject3D(mGameCore);
      if (mesh->LoadModel(mTriangleFile.c_str(), e.mTriangleModel.c_str(), 8, 0)) {
        e.mPickMesh = mesh;
      } else {
        LOG_ERROR(L"Invalid triangle model name.");
        delete mesh;
      }
    }
  }
}

int CBaseBack::Load(unsigned long flags) {
  // Covers a scene whose level has not been read successfully yet; it must come before
  // MakeSceneObjects, which works from the marks that this read leaves.
  if (!mLevelFileRead) LoadLevelXml(mScenePath);
  MakeSceneObjects();
  if (!mCompanionFilesRead) {
    std::wstring drive, folder, name, ext;
    SplitPathW(mScenePath, &drive, &folder, &name, &ext);
    // The companions sit beside the scene file and take its extension: for hall.xml they are
    // hall_anim.xml, hall_form.xml and hall_path.xml.
    const std::wstring base = drive + folder + name;
    LoadAnimObjects(base + L"_anim" + ext, mModelFile);
    const std::wstring form = base + L"_form" + ext;
    qvrfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : gFileSystem;
    // The form file is optional: if it is absent the step is skipped, but if it exists and cannot
    // be read, Load fails before anything below is loaded.
    if (files && files->FileExist(form.c_str(), nullptr, 1, 0x0FFFFFFF, 0)) {
      if (!LoadFormObjects(form, mModelFile, mTriangleFile)) {
        LOG_ERROR(L"Load form objects from xml = %s.", form.c_str());
        mCompanionFilesRead = 0;
        return 0;
      }
    }
    const std::wstring paths = base + L"_path" + ext;
    if (!LoadPathObjects(paths)) {
      LOG_ERROR(L"Load path objects from xml = %s.", paths.c_str());
      mCompanionFilesRead = 0;
      return 0;
    }
    // Set only after the form and path steps have passed, so a failure in either makes the next
    // Load go through all the companion files again.
    mCompanionFilesRead = 1;
  }
  if (mForm) mForm->Load(flags);
  for (SBackObject& e : mObjects) {
    // Render objects marked as belonging to the form are passed over here, while pick meshes are
    // loaded regardless of the mark.
    if (e.mRenderObject && !e.mFormMark) e.mRenderObject->Load(flags);
    if (e.mPickMesh) e.mPickMesh->Load(flags);
  }
  return 1;
}
