/*
 * Builds the list of mini-game frames from an XML file and searches it by name. The vector owns
 * its frames through raw pointers, so it is emptied with DeleteMiniGames, which LoadMiniGameList
 * also calls first.
 */
#include "MiniGame/MiniGameList.h"

#include <tinyxml.h>

#include "qvrlog/Log.h"
#include "AppSetting.h"
#include "LoadProgress.h"
#include "MiniGame/BaseMiniGame.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"

void DeleteMiniGames(std::vector<CBaseMiniGame*>& frames) {
  for (CBaseMiniGame* f : frames) delete f;
  frames.clear();
}

int LoadMiniGameList(qvrgame::CGameCore* core, const std::wstring& file, std::vector<CBaseMiniGame*>& frames) {
  // The old frames go before the file is opened, so a failed read leaves an empty list.
  DeleteMiniGames(frames);
  TiXmlDocument doc;
  if (!LoadFileW(doc, file)) {
    LOG_ERROR(L"No load file for info mini games. %s.", XmlFailure(doc).c_str());
    return 0;
  }
  TiXmlElement* root = FirstChildElement(&doc);
  if (!root || !text::EqualsNoCase(ValueUtf8(root), L"MiniGame")) {
    LOG_ERROR(L"No find teg MiniGame. %s has no root element MiniGame.", file.c_str());
    return 0;
  }
  for (TiXmlElement* game = IterateChildrenElementUpper(root, "Game", nullptr); game;
       game = IterateChildrenElementUpper(root, "Game", game)) {
    const TiXmlAttribute* nameAttr = FindAttributeUpper(game, "Name");
    // An entry without a Name makes no frame and takes no progress step.
    if (!nameAttr) continue;
    const std::wstring name = ValueUtf8(nameAttr);
    auto* frame = new CBaseMiniGame(core);
    frame->SetName(name.c_str());
    frame->Init(8);  // a frame it could not make whole is logged and kept
    frames.push_back(frame);
    // A false Step ends the load with 0; the frames made so far, this one included, stay in the
    // list.
    if (gLoadProgress && !gLoadProgress->Step(0)) return 0;
  }
  return 1;
}

CBaseMiniGame* FindMiniGameIn(const std::vector<CBaseMiniGame*>& frames, const std::wstring& name) {
  for (CBaseMiniGame* f : frames) {
    const wchar_t* n = f ? f->GetName() : nullptr;
    if (n && text::EqualsNoCase(n, name)) return f;
  }
  return nullptr;
}
