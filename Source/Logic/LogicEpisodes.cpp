// The logic file and the episode files: each listed file, with the files it includes,
// becomes one episode template.
#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "AppSetting.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Logic/LogicLog.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace {

// Listed files and the includes inside them are both looked up in this folder, not beside the file
// that names them.
const wchar_t kEpisodesFolder[] = L"DataLoc\\Episodes\\";

bool LoadStep() { return !gLoadProgress || gLoadProgress->Step(0); }

// The Value of the element's first child of that tag; nothing when the child or its Value
// is absent.
std::optional<int> CounterValue(const TiXmlElement* element, const char* tag) {
  const TiXmlElement* child = FirstChildElementUpper(element, tag);
  // Absent stays distinct from 0, because ReadEpisodeFile leaves mEnd alone without an End, while
  // ReadTaskCounters takes absence as 0.
  if (!child || !HasAttributeUpper(child, "Value")) return std::nullopt;
  return AttributeInt(child, "Value", 0);
}

// A scene's or region's End (values below 1 give 0) and Beg (1 for any non-zero value).
void ReadTaskCounters(const TiXmlElement* element, int32_t& end, int32_t& beg) {
  end = std::max(CounterValue(element, "End").value_or(0), 0);
  beg = CounterValue(element, "Beg").value_or(0) != 0 ? 1 : 0;
}

// The same file whatever the case of its name or the kind of its slashes.
std::wstring FileKey(const std::wstring& path) {
  // Sub/A.xml and sub\a.xml share one key. It serves comparison only; the file is opened by its
  // path as written.
  std::wstring key = text::Fold(path);
  std::replace(key.begin(), key.end(), L'/', L'\\');
  return key;
}

}  // namespace

// Returns 0 when the file cannot be read or LoadEpisodes gives up; a missing root is no failure
// and leaves the game without episodes. The steps, cut-scenes and mini-games must be loaded before
// this, since CheckSteps compares against them.
int CLogic::LoadLogic(const std::wstring& file) {
  mEpisodes.clear();
  TiXmlDocument doc;
  if (!LoadFileW(doc, file)) {
    LOGIC_ERROR(L"Load file xml %s info sadanies. %s.", file.c_str(), XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Logic");
  if (!root) {
    LOGIC_WARNING(L"No root Logic in %s: no episodes.", file.c_str());
    CheckSteps();
    return 1;
  }
  const int result = LoadEpisodes(root);
  // The number of bad steps is dropped: they are logged but do not fail the load.
  if (result) CheckSteps();
  return result;
}

// A broken, empty or repeated episode costs only its own entry; 0 comes back only for a null
// element or a refused progress step.
int CLogic::LoadEpisodes(const TiXmlElement* logic) {
  if (!logic) return 0;
  mEpisodes.clear();
  // One step before the list and one after each entry that has an XML: three such entries make
  // four steps.
  if (!LoadStep()) return 0;
  const TiXmlElement* list = FirstChildElementUpper(logic, "Episodes");
  if (!list) return 1;
  for (const TiXmlElement* e = FirstChildElementUpper(list, "Episode"); e;
       e = IterateChildrenElementUpper(list, "Episode", e)) {
    if (!HasAttributeUpper(e, "XML")) {
      LOGIC_WARNING(L"Episode without XML in the logic file skipped.");
      continue;
    }
    const std::wstring xml = AttributeUtf8(e, "XML");
    // Each listed file starts from an empty template, so a failed file leaves nothing.
    SEpisodData data;
    if (!LoadEpisodeFile(xml, data, 1)) {
      LOGIC_ERROR(L"Load episodes from file xml %s", xml.c_str());
    } else if (data.mProgress.mBackTasks.empty()) {
      LOGIC_WARNING(L"Episode %s of %s lists no scene: it cannot be played.", data.mName.c_str(), xml.c_str());
    } else if (mEpisodes.count(data.mName)) {
      LOGIC_WARNING(L"Episode %s of %s is given twice; the first is kept.", data.mName.c_str(), xml.c_str());
    } else {
      // A copy, since data is moved from in the same call that takes the key.
      const std::wstring name = data.mName;
      mEpisodes.emplace(name, std::move(data));
    }
    if (!LoadStep()) return 0;
  }
  return 1;
}

// The files being read around the current one (folded paths), and every file read into
// the template: includes shared by several files are read once, so no set of files can
// make the reading grow beyond the number of files.
struct CLogic::SIncludeState {
  std::vector<std::wstring> chain;
  std::set<std::wstring> read;
};

bool CLogic::LoadEpisodeFile(const std::wstring& file, SEpisodData& data, int top) {
  // Fresh for each listed file, so two episodes can both take in the same include.
  SIncludeState state;
  return ReadEpisodeFile(file, data, top, state);
}

// Reads depth first: the root's End and actions, then the includes, then this file's own Backs.
// Only the listed file passes top as 1.
bool CLogic::ReadEpisodeFile(const std::wstring& file, SEpisodData& data, int top, SIncludeState& state) {
  const std::wstring path = kEpisodesFolder + file;
  const std::wstring key = FileKey(path);
  std::vector<std::wstring>& chain = state.chain;
  // Tested before the read set, which also holds each file of the chain: otherwise a cycle would
  // pass as a mere repeat and return true.
  if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
    LOGIC_ERROR(L"Episode file %s includes itself; the include is left out.", path.c_str());
    return false;
  }
  // If A includes B and C and both include D, D is read within B; the include from C ends here
  // with true.
  if (!state.read.insert(key).second) {
    LOGIC_WARNING(L"Episode file %s is included twice for episode %s; it is read once.", path.c_str(),
                  data.mName.c_str());
    return true;
  }
  // Were the limit 3, the listed file and two levels of includes would be read and a third level
  // refused.
  if (chain.size() >= static_cast<size_t>(kMaxIncludeDepth)) {
    LOGIC_ERROR(L"Episode file %s: includes nest deeper than %i; the include is left out.", path.c_str(),
                kMaxIncludeDepth);
    return false;
  }
  TiXmlDocument doc;
  if (!LoadFileW(doc, path)) {
    LOGIC_ERROR(L"Load episodes file %s", XmlFailure(doc).c_str());
    return false;
  }
  // The first element is taken as the root whatever its tag.
  const TiXmlElement* root = FirstChildElement(&doc);
  if (!root) {
    LOGIC_ERROR(L"No element in episodes file %s", path.c_str());
    return false;
  }
  SGameProgress& progress = data.mProgress;
  // Only the listed file clears the progress and names the episode; an include adds to what is
  // there, and its own Name is not read.
  if (top == 1) {
    progress.Clear();
    const std::wstring name = AttributeUtf8(root, "Name");
    if (name.empty()) {
      LOGIC_ERROR(L"No Name for the episode of file %s", path.c_str());
      return false;
    }
    data.mName = name;
    progress.mEpisodeName = name;
    progress.mEnd = 0;
  }
  // The last End read wins, and includes are read after this: 5 here and 2 in an include leave 2.
  if (const std::optional<int> end = CounterValue(root, "End")) progress.mEnd = std::max(*end, 0);
  LoadSadanieActions(root, progress.mActionTable.mActions, path, top == 1);

  // Pushed just for the time of the includes. No path returns between push and pop, so the chain
  // is balanced again for the next sibling.
  chain.push_back(key);
  for (const TiXmlElement* e = FirstChildElementUpper(root, "Level"); e;
       e = IterateChildrenElementUpper(root, "Level", e)) {
    if (!HasAttributeUpper(e, "File")) {
      LOGIC_WARNING(L"Include without File in episodes file %s skipped.", path.c_str());
      continue;
    }
    // A failing include is logged by its own reading and does not stop this file.
    ReadEpisodeFile(AttributeUtf8(e, "File"), data, 0, state);
  }
  chain.pop_back();

  // The includes have added their Backs by now, so one of them wins over a Back of the same name
  // here.
  for (const TiXmlElement* back = FirstChildElementUpper(root, "Back"); back;
       back = IterateChildrenElementUpper(root, "Back", back)) {
    const std::wstring backName = AttributeUtf8(back, "Name");
    if (backName.empty()) {
      LOGIC_WARNING(L"Back without Name in episodes file %s skipped.", path.c_str());
      continue;
    }
    if (progress.mBackTasks.count(backName)) {
      LOGIC_WARNING(L"Back %s is given twice for episode %s (file %s); the first is kept.", backName.c_str(),
                    data.mName.c_str(), path.c_str());
      continue;
    }
    SBackTasks tasks;
    ReadTaskCounters(back, tasks.mTasksLeft, tasks.mTasksLeft2);
    SBackActionTable actions;
    LoadSadanieActions(back, actions.mActions, path, true);
    for (const TiXmlElement* region = FirstChildElementUpper(back, "Region"); region;
         region = IterateChildrenElementUpper(back, "Region", region)) {
      const std::wstring regionName = AttributeUtf8(region, "Name");
      if (regionName.empty()) {
        LOGIC_WARNING(L"Region without Name in Back %s of %s skipped.", backName.c_str(), path.c_str());
        continue;
      }
      if (tasks.mChildTasksLeft.count(regionName)) {
        LOGIC_WARNING(L"Region %s is given twice in Back %s of %s; the first is kept.", regionName.c_str(),
                      backName.c_str(), path.c_str());
        continue;
      }
      int32_t end = 0, beg = 0;
      ReadTaskCounters(region, end, beg);
      tasks.mChildTasksLeft.emplace(regionName, end);
      tasks.mChildTasksLeft2.emplace(regionName, beg);
      SActionMap regionActions;
      LoadSadanieActions(region, regionActions, path, true);
      // A region without actions still has its counters, so code looking in mRegions must expect
      // to miss it.
      if (!regionActions.empty()) actions.mRegions.emplace(regionName, std::move(regionActions));
    }
    // Both maps get the Back together, even when it has no actions.
    progress.mActionTable.mBacks.emplace(backName, std::move(actions));
    progress.mBackTasks.emplace(backName, std::move(tasks));
  }
  return true;
}

void CLogic::GetEpisodBacks(const std::wstring& episode, std::vector<std::wstring>& backs) const {
  backs.clear();
  const SEpisodData* data = FindEpisod(episode);
  if (!data) return;
  for (const auto& [name, tasks] : data->mProgress.mBackTasks) backs.push_back(name);
}

// Returns how many steps name a missing target. An unknown NameState is logged but not counted,
// and no step is changed.
int CLogic::CheckSteps() {
  int bad = 0;
  for (const SStepLogic& step : mSteps) {
    const wchar_t* missing = nullptr;
    switch (step.mType) {
      case kStepLevel:
        if (!mEpisodes.count(step.mValue)) missing = L"episode";
        if (!step.mNameState.empty() && !text::EqualsNoCase(step.mNameState, L"InitEpisod") &&
            !text::EqualsNoCase(step.mNameState, L"CalculateEpisod"))
          LOGIC_WARNING(L"Step %s: unknown NameState %s.", step.mNameStep.c_str(), step.mNameState.c_str());
        break;
      case kStepRolik:
        if (!gRoliki.count(step.mValue)) missing = L"cut-scene";
        break;
      case kStepMiniGame:
        if (!FindMiniGame(step.mValue)) missing = L"mini-game";
        break;
      default:
        break;
    }
    if (missing) {
      LOGIC_ERROR(L"Step %s names the %s %s, which the game does not have.", step.mNameStep.c_str(), missing,
                  step.mValue.c_str());
      ++bad;
    }
  }
  return bad;
}
