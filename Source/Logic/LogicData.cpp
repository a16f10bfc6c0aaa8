// The logic's data files: the step list, the item tables, the hidden-object list names and
// the characters' dialogues.
#include <utility>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/TextManager.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Logic/LogicLog.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

namespace {

// Without a progress object loading simply goes on; a false answer makes the caller stop.
bool LoadStep() { return !gLoadProgress || gLoadProgress->Step(0); }

// An empty key, or no text manager yet, gives an empty text and not an error.
std::wstring FetchText(const qvrgame::SInitInfoKeyText& key) {
  if (key.IsEmpty() || !gTextManager) return {};
  return gTextManager->GetText(key);
}

// The text of the key read from the element's attribute, in the given group.
void ReadKeyedText(const TiXmlElement* element, const char* attribute, const std::wstring& group,
                   qvrgame::SInitInfoKeyText& key, std::wstring& text, bool logEmpty) {
  // The key stays in the item even when no text is found, so ReLoadPredmetTexts can look it up
  // again after a language change.
  qvrgame::ReadTextKeyAttribute(key, element, group.c_str(), attribute);
  text = FetchText(key);
  if (text.empty() && logEmpty)
    LOGIC_INFO(L"No text with key %s in group %s", key.GetKey().c_str(), key.GetGroup().c_str());
}

// Pairs an element's tag with its step kind. A tag without a row here is skipped by LoadSteps.
struct SStepTag {
  const char* mTag;
  int32_t mType;
};
constexpr SStepTag kStepTags[] = {
    {"Rolik", kStepRolik}, {"Level", kStepLevel}, {"Map", kStepMap}, {"MiniGame", kStepMiniGame}};

}  // namespace

// The old steps go first, so a file that can't be read leaves the story empty and answers 0. A
// readable file without the root is only a warning and answers 1.
int CLogic::LoadSteps(const std::wstring& file) {
  mSteps.clear();
  TiXmlDocument doc;
  if (!LoadFileW(doc, file)) {
    LOGIC_ERROR(L"Load file xml %s info steps logic. %s.", file.c_str(), XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Steps");
  if (!root) {
    LOGIC_WARNING(L"No root Steps in %s: the story has no steps.", file.c_str());
    return 1;
  }
  for (const TiXmlElement* e = FirstChildElement(root); e; e = IterateChildrenElement(root, e)) {
    const std::wstring tag = ValueUtf8(e);
    const SStepTag* kind = nullptr;
    for (const SStepTag& t : kStepTags) {
      if (text::EqualsNoCase(text::WideToUtf8(tag), t.mTag)) kind = &t;
    }
    if (!kind) {
      LOGIC_WARNING(L"Unknown step %s in %s skipped.", tag.c_str(), file.c_str());
      continue;
    }
    const std::wstring nameStep = AttributeUtf8(e, "NameStep");
    // A skipped element takes no index: if the second of three has no NameStep, the third becomes
    // step 1.
    if (nameStep.empty()) {
      LOGIC_WARNING(L"Step %s without NameStep in %s skipped.", tag.c_str(), file.c_str());
      continue;
    }
    // Checked before the step is added, so it can't find itself. The repeated step still joins the
    // list and keeps its place in the story, but FindStep returns the lower index.
    if (FindStep(nameStep) >= 0)
      LOGIC_WARNING(L"Step name %s is given twice in %s; a saved game resumes at the first.",
                    nameStep.c_str(), file.c_str());
    SStepLogic step;
    step.mType = kind->mType;
    step.mNameStep = nameStep;
    step.mName = AttributeUtf8(e, "Name");
    step.mNameState = AttributeUtf8(e, "NameState");
    step.mValue = AttributeUtf8(e, "Value");
    step.mValue2 = AttributeUtf8(e, "Value2");
    mSteps.push_back(std::move(step));
  }
  return 1;
}

// Fills the four item tables in one pass over the list, then checks the replace groups against the
// push items. A bad entry is logged and left out while the rest still load; only an unreadable
// file or a stop from the progress object answers 0.
int CLogic::LoadPredmets(const std::wstring& file) {
  mReplacePredmets.clear();
  mPushPredmets.clear();
  mFindPredmets.clear();
  mFreePredmets.clear();
  TiXmlDocument doc;
  if (!LoadFileW(doc, file)) {
    LOGIC_ERROR(L"Load file xml %s info predmet. %s.", file.c_str(), XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* panel = FirstChildElementUpper(&doc, "Panel");
  const TiXmlElement* list = panel ? FirstChildElementUpper(panel, "Predmets") : nullptr;
  if (!list) {
    LOGIC_WARNING(L"No Panel and Predmets elements in %s: no items.", file.c_str());
    return 1;
  }
  // Text groups used for each item's TextPanel and TextLevelHint keys.
  const std::wstring defText = AttributeUtf8(list, "Def_Key_Text");
  const std::wstring defHint = AttributeUtf8(list, "Def_Key_Text_Hint");
  qvrcore::CRenderSystem* render = gRenderSystem;

  for (const TiXmlElement* e = FirstChildElement(list); e; e = IterateChildrenElement(list, e)) {
    // Folded once, so tags match in any case and the comparisons below can use lower-case
    // literals.
    const std::wstring kind = text::Fold(ValueUtf8(e));
    if (kind != L"find" && kind != L"free" && kind != L"push" && kind != L"replace") {
      LOGIC_WARNING(L"Unknown item kind %s in %s skipped.", ValueUtf8(e).c_str(), file.c_str());
      continue;
    }
    if (!HasAttributeUpper(e, "Name")) {
      LOGIC_WARNING(L"Item %s without Name in %s skipped.", kind.c_str(), file.c_str());
      continue;
    }
    const std::wstring name = AttributeUtf8(e, "Name");
    const std::wstring model = kind == L"replace" ? std::wstring() : AttributeUtf8(e, "Model");
    // Names need to be unique only within a kind: a find item and a push item may share one.
    const bool twice = (kind == L"find" && mFindPredmets.count(name)) ||
                       (kind == L"free" && mFreePredmets.count(name)) ||
                       (kind == L"push" && mPushPredmets.count(name)) ||
                       (kind == L"replace" && mReplacePredmets.count(name));
    if (twice) {
      // The first entry stays; the second is not loaded at all.
      LOGIC_WARNING(L"Item %s %s is given twice in %s; the first is kept.", kind.c_str(), name.c_str(),
                    file.c_str());
    } else if (kind == L"find") {
      SFindPredmetInfo item;
      if (HasAttributeUpper(e, "TextPanel"))
        ReadKeyedText(e, "TextPanel", defText, item.mTextPanelKey, item.mTextPanel, true);
      // An item without a model file has no picture and no pieces.
      const int models = model.empty() || !render ? 0 : render->GetCountModel(model.c_str());
      // A model file named but holding no model (missing or unreadable) is a picture lost.
      if (!model.empty() && models < 1) {
        LOGIC_ERROR(L"No load model for find predmet %s", name.c_str());
        continue;
      }
      // The model count decides the item's form: none gives an item without a picture, one gives a
      // whole object found mCount times, and more give the whole plus its pieces.
      if (models >= 1) {
        const std::wstring whole = L"F_" + name;
        if (render->LoadMesh(model.c_str(), &item.mModel, whole.c_str(), 3, 0) < 0) {
          LOGIC_ERROR(L"No load model for find predmet %s", name.c_str());
          continue;
        }
      }
      // A missing, zero or negative count is stored as 0 and logged, but the item stays in the
      // table.
      if (models == 1) {
        item.mCount = AttributeInt(e, "count", 0);
        if (item.mCount < 0) item.mCount = 0;
        if (item.mCount == 0) LOGIC_ERROR(L"Invalid count object for predmet %s", name.c_str());
      } else if (models > 1) {
        // One model is the whole, the others are pieces. With 4 models and the name "x", three
        // places are made and K_x_01, K_x_02 and K_x_03 go to places 0, 1 and 2. Sizing the list
        // first keeps these places fixed when a piece fails, which is logged without dropping the
        // item.
        item.mPieces.resize(static_cast<size_t>(models - 1));
        for (int i = 1; i < models; ++i) {
          const std::wstring piece = L"K_" + name + L"_0" + std::to_wstring(i);
          if (render->LoadMesh(model.c_str(), &item.mPieces[static_cast<size_t>(i - 1)], piece.c_str(), 11, 0) < 0)
            LOGIC_ERROR(L"No load model for find predmet %s kusok = %s", name.c_str(), piece.c_str());
        }
      }
      mFindPredmets.emplace(name, std::move(item));
    } else if (kind == L"free") {
      SPredmetInfo item;
      // A free item is nothing but its model, so without a render system or a loaded mesh it is
      // left out.
      if (!render || render->LoadMesh(model.c_str(), &item.mModel, 0, 3, 0) < 0) {
        LOGIC_ERROR(L"No load model for push predmet %s", name.c_str());
        continue;
      }
      mFreePredmets.emplace(name, std::move(item));
    } else if (kind == L"push") {
      SPredmetInfo item;
      // A model name of zero or one character counts as no model: the item is kept with an empty
      // mesh, and a render system is not needed for it.
      if (model.size() > 1 && (!render || render->LoadMesh(model.c_str(), &item.mModel, 0, 1, 0) < 0)) {
        LOGIC_ERROR(L"No load model for push predmet %s", name.c_str());
        continue;
      }
      if (HasAttributeUpper(e, "TextPanel"))
        ReadKeyedText(e, "TextPanel", defText, item.mTextPanelKey, item.mTextPanel, true);
      // A missing hint text is logged unless its key starts with a capital H: "H5" stays silent,
      // "h5" is reported.
      if (HasAttributeUpper(e, "TextLevelHint")) {
        const std::wstring key = AttributeUtf8(e, "TextLevelHint");
        ReadKeyedText(e, "TextLevelHint", defHint, item.mTextLevelHintKey, item.mTextLevelHint,
                      key.empty() || key[0] != L'H');
      }
      item.mKeyTextTips = AttributeUtf8(e, "KeyTextTips");
      item.mCount = AttributeInt(e, "Count", 0);
      mPushPredmets.emplace(name, std::move(item));
    } else {
      std::vector<std::wstring> names;
      // Members keep their file order, and those without a name are passed over.
      for (const TiXmlElement* p = FirstChildElementUpper(e, "push"); p; p = IterateChildrenElementUpper(e, "push", p)) {
        std::wstring pushName = AttributeUtf8(p, "Name");
        if (!pushName.empty()) names.push_back(std::move(pushName));
      }
      // An empty group is not stored, so each group in the table has at least one name.
      if (names.empty())
        LOGIC_WARNING(L"Replace group %s in %s names no item.", name.c_str(), file.c_str());
      else
        mReplacePredmets.emplace(name, std::move(names));
    }
    // Entries dropped by a continue above don't reach this step. A stop here leaves the tables
    // with what was read so far and skips the group check below.
    if (!LoadStep()) return 0;
  }

  // Waits until the whole list is read, because a group may stand before the push items it names.
  // An unknown name is only reported and stays in its group.
  for (const auto& [group, names] : mReplacePredmets) {
    for (const std::wstring& n : names) {
      if (!mPushPredmets.count(n))
        LOGIC_WARNING(L"Replace group %s names %s, which is no push item of %s.", group.c_str(), n.c_str(),
                      file.c_str());
    }
  }
  return 1;
}

// Same rules as the item list: the table is emptied first, an unreadable file answers 0, and a
// missing root answers 1 with no names.
int CLogic::LoadHogPredmets(const std::wstring& file) {
  mHogPredmets.clear();
  TiXmlDocument doc;
  if (!LoadFileW(doc, file)) {
    LOGIC_ERROR(L"Load file xml %s info hog predmet. %s.", file.c_str(), XmlFailure(doc).c_str());
    return 0;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Predmets");
  if (!root) {
    LOGIC_WARNING(L"No root Predmets in %s: no hidden-object names.", file.c_str());
    return 1;
  }
  // The text group handed to each entry's key reader as the default.
  const std::wstring defGroup = AttributeUtf8(root, "DefKeyValue");
  for (const TiXmlElement* e = FirstChildElementUpper(root, "Predmet"); e;
       e = IterateChildrenElementUpper(root, "Predmet", e)) {
    if (!HasAttributeUpper(e, "Name") || !HasAttributeUpper(e, "NameText")) {
      LOGIC_WARNING(L"Predmet without Name or NameText in %s skipped.", file.c_str());
      continue;
    }
    const std::wstring name = AttributeUtf8(e, "Name");
    if (mHogPredmets.count(name)) {
      LOGIC_WARNING(L"Predmet %s is given twice in %s; the first is kept.", name.c_str(), file.c_str());
      continue;
    }
    SHogPredmetInfo item;
    qvrgame::LoadTextKeyFromXml(item.mTextKey, e, defGroup.c_str());
    item.mText = FetchText(item.mTextKey);
    // The entry is stored even without a text, and its key lets a later language change fill it
    // in.
    if (item.mText.empty())
      LOGIC_INFO(L"No text with key %s in group %s", item.mTextKey.GetKey().c_str(),
                 item.mTextKey.GetGroup().c_str());
    mHogPredmets.emplace(name, std::move(item));
  }
  return 1;
}

// Replaces any dialog manager from an earlier load. After a failed load the new manager stays in
// gDialogManager, where Release deletes it.
int CLogic::LoadDialogs() {
  delete gDialogManager;
  gDialogManager = new qvrgame::CDialogManager(gGameCore);
  if (gDialogManager->Load(L"Data\\Interface\\GPDialogs.xml", 3) < 0) {
    LOGIC_ERROR(L"No load dialog for gamepanel personages.");
    return 0;
  }
  return 1;
}
