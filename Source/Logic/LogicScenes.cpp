// The logic's scene lists: every level, region, mini-game frame and cut-scene of the game,
// created once at start-up into the registries.
#include <utility>

#include "AppSetting.h"
#include "qvrgame/GUIForm.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "Levels/SceneFactory.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Logic/LogicLog.h"
#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameList.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"
#include "Roliki/BaseRolik.h"

namespace {

bool LoadStep() { return !gLoadProgress || gLoadProgress->Step(0); }

constexpr const wchar_t* kLevelsFile = L"Data\\Level\\Levels.xml";
constexpr const wchar_t* kLevelFolder = L"Data\\Level\\";
constexpr const wchar_t* kRegionFormFile = L"Data\\Regions\\FormRegion.xml";
constexpr const wchar_t* kRegionsFile = L"Data\\Regions\\Regions.xml";
constexpr const wchar_t* kRegionFolder = L"Data\\Regions\\";
constexpr const wchar_t* kMiniGamesFile = L"Data\\MiniGame\\MiniGames.xml";
constexpr const wchar_t* kRolikiFile = L"Data\\Roliki\\Roliki.xml";

// Creates, loads and names one scene of a list; null (logged) when its file does not load,
// and the half-made scene is freed.
template <class Scene>
Scene* LoadScene(Scene* (*create)(const std::wstring&), const std::wstring& folder, const std::wstring& file,
                 const wchar_t* failure) {
  Scene* scene = create(file);
  if (!scene->LoadBack(folder + file)) {
    LOGIC_ERROR(failure, file.c_str());
    delete scene;
    return nullptr;
  }
  scene->SetName(file.c_str());
  return scene;
}

// The first object of the registry with that name, without regard to case.
template <class Object>
Object* FindNamed(const std::vector<Object*>& registry, const std::wstring& name) {
  for (Object* o : registry) {
    const wchar_t* n = o ? o->GetName() : nullptr;
    if (n && text::EqualsNoCase(n, name)) return o;
  }
  return nullptr;
}

// Reads a scene list (root `rootTag`, one `entryTag` per scene with its file in Xml) into
// `registry`, one loading step per scene. 0 on the first failure.
template <class Scene>
int LoadSceneList(std::vector<Scene*>& registry, Scene* (*create)(const std::wstring&), const wchar_t* listFile,
                  const wchar_t* folder, const char* rootTag, const char* entryTag, const wchar_t* noFile,
                  const wchar_t* noRoot, const wchar_t* failure) {
  TiXmlDocument doc;
  if (!LoadFileW(doc, listFile)) {
    LOGIC_ERROR(L"%s %s.", noFile, XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, rootTag);
  if (!root) {
    LOGIC_ERROR(L"%s %s has no root element %S.", noRoot, listFile, rootTag);
    return 0;
  }
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, entryTag, nullptr); e;
       e = IterateChildrenElementUpper(root, entryTag, e)) {
    if (!HasAttributeUpper(e, "Xml")) {
      LOGIC_WARNING(L"%S without Xml in %s skipped.", entryTag, listFile);
      continue;
    }
    const std::wstring file = AttributeUtf8(e, "Xml");
    // Scenes are found by name without regard to case (and so are their files): a second
    // entry of a name would be a copy the first always hides, and an episode would attach
    // both.
    if (FindNamed(registry, file)) {
      LOGIC_WARNING(L"%S %s is given twice in %s; the first is kept.", entryTag, file.c_str(), listFile);
      continue;
    }
    Scene* scene = LoadScene(create, folder, file, failure);
    if (!scene) return 0;
    registry.push_back(scene);
    if (!LoadStep()) return 0;
  }
  return 1;
}

}  // namespace

int CLogic::LoadLevels() {
  for (CBaseLevel* level : gLevels) delete level;
  gLevels.clear();
  return LoadSceneList(gLevels, &CreateLevelByXml, kLevelsFile, kLevelFolder, "Levels", "Level",
                       L"No load file for info levels.", L"No find teg levels.", L"Load level %s");
}

int CLogic::LoadRegions() {
  delete gRegionForm;
  gRegionForm = new qvrgame::CGUIForm(gGameCore, nullptr);
  if (gRegionForm->Load(kRegionFormFile, 3, 0) < 0) {
    LOGIC_ERROR(L"Load form for regions");
    return 0;
  }
  for (CBaseRegion* region : gRegions) delete region;
  gRegions.clear();
  return LoadSceneList(gRegions, &CreateRegionByXml, kRegionsFile, kRegionFolder, "Regions", "Region",
                       L"No load file for info regions.", L"No find teg Regions.", L"Load region %s");
}

int CLogic::LoadMiniGames() {
  // The frames are deleted first: a mini-game step must not keep one.
  mMiniGame = nullptr;
  DeleteMiniGames(gMiniGames);
  TiXmlDocument doc;
  if (!LoadFileW(doc, kMiniGamesFile)) {
    LOGIC_ERROR(L"No load file for info mini games. %s.", XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "MiniGame");
  if (!root) {
    LOGIC_ERROR(L"No find teg MiniGame. %s has no root element MiniGame.", kMiniGamesFile);
    return 0;
  }
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Game", nullptr); e;
       e = IterateChildrenElementUpper(root, "Game", e)) {
    if (!HasAttributeUpper(e, "Name")) {
      LOGIC_WARNING(L"Game without Name in %s skipped.", kMiniGamesFile);
      continue;
    }
    const std::wstring name = AttributeUtf8(e, "Name");
    // Frames are found without regard to case: a second of a name could never be run.
    if (FindNamed(gMiniGames, name)) {
      LOGIC_WARNING(L"Game %s is given twice in %s; the first is kept.", name.c_str(), kMiniGamesFile);
      continue;
    }
    auto* frame = new CBaseMiniGame(gGameCore);
    frame->SetName(name.c_str());
    if (frame->Init(8) < 0) {
      LOGIC_ERROR(L"Init mini game %s", name.c_str());
      delete frame;
      return 0;
    }
    gMiniGames.push_back(frame);
    if (!LoadStep()) return 0;
  }
  return 1;
}

int CLogic::LoadRoliki() {
  DeleteRoliki();
  TiXmlDocument doc;
  if (!LoadFileW(doc, kRolikiFile)) {
    LOGIC_ERROR(L"No load file for info roliki. %s.", XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Roliki");
  if (!root) {
    LOGIC_ERROR(L"No find teg Roliki. %s has no root element Roliki.", kRolikiFile);
    return 0;
  }
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Rolik", nullptr); e;
       e = IterateChildrenElementUpper(root, "Rolik", e)) {
    const std::wstring name = AttributeUtf8(e, "Name");
    const std::wstring file = AttributeUtf8(e, "File");
    if (name.empty() || file.empty()) {
      LOGIC_WARNING(L"Rolik without Name or File in %s skipped.", kRolikiFile);
      continue;
    }
    if (gRoliki.count(name)) {
      LOGIC_WARNING(L"Rolik %s is given twice in %s; the first is kept.", name.c_str(), kRolikiFile);
      continue;
    }
    auto* rolik = new CBaseRolik(gGameCore, name, file);
    rolik->SetName(name.c_str());
    gRoliki.emplace(name, rolik);
  }
  return 1;
}

void CLogic::DeleteRoliki() {
  for (auto& [name, rolik] : gRoliki) {
    if (gRolikOverLevel == rolik) gRolikOverLevel = nullptr;
    delete rolik;
  }
  gRoliki.clear();
  mRolik = nullptr;
}
