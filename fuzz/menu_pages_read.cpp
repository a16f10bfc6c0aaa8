// Parses arbitrary bytes as XML and reads them as a more-games description and as a
// credits form with its pages, then turns the pages and draws them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Interface/CreditsMenu.h"
#include "Interface/NoticeMenus.h"
#include "qvrgame/GameCore.h"
#include "Xml/TinyXmlWide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qvrgame::CGameCore core;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TiXmlDocument doc;
  ParseXmlBytes(doc, bytes);
  std::vector<CMoreGames::SLink> links;
  std::wstring image, problem;
  CMoreGames::ReadDescription(doc.RootElement(), links, image, problem);
  CCreditsMenu credits(&core, nullptr);
  if (credits.LoadFromDocument(doc, L"fuzz.xml", 3, 0) >= 0) {
    credits.Show();
    for (int i = 0; i < 4; ++i) {
      credits.Update(0.3f, nullptr);
      credits.Render();
      credits.NextPage();
    }
    credits.PrevPage();
    credits.ReInit();
    credits.ReLoadTexts();
    credits.Render();
  }
  return 0;
}
