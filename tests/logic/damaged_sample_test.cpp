// Each logic loader on a damaged copy of the sample's file, in the running game: entries
// without their key attribute, with an unknown tag or model, or given a second time are
// logged and skipped; the rest loads as from the sample, with the same loading steps.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/GameCore.h"
#include "Levels/BaseLevel.h"
#include "Levels/BaseRegion.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"
#include "Roliki/BaseRolik.h"
#include "display/FakeDisplayHost.h"
#include "support/GameHarness.h"

namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Occurrences(const std::string& log, const std::string& text) {
  int n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

// One row for each loader. The row's file is loaded twice, first as it is and then with the damage
// put in, and the fields say how the second load may differ from the first.
struct SCase {
  const char* file;     // as the game names it
  const char* closing;  // the end tag the damage goes in front of
  const char* damage;
  // A plain function pointer, so the lambda given here cannot capture; kept and check are
  // std::function because some rows capture the names helper.
  int (*load)(CLogic&);
  std::vector<const char*> messages;  // each logged once by the damaged load, never by the sample's
  int extraSteps;                     // loading steps the damage adds
  int extraErrors;                    // error entries the damage adds (the rest are warnings)
  // What the load kept, which the damage must not change.
  std::function<std::string(const CLogic&)> kept;
  std::function<void(const CLogic&)> check;  // after the damaged load
};

// Joins the keys in the map's own order, each closed by a semicolon, so that two loads can be
// compared as plain strings and a failure prints readable names.
template <class Map>
std::string Keys(const Map& map) {
  std::string out;
  for (const auto& [key, value] : map) out += text::WideToUtf8(key) + ";";
  return out;
}

TEST(DamagedSample, EachLoaderSkipsWhatIsBrokenAndKeepsTheRest) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  qvrfile::CFileSystem* files = gGameCore->GetFileSystem();
  // Lists the objects in registry order, so an object that was added, lost or moved changes the
  // string.
  auto names = [](const auto& registry) {
    std::string out;
    for (auto* o : registry) out += text::WideToUtf8(o->GetName()) + ";";
    return out;
  };
  const std::vector<SCase> cases = {
      {"Data\\Logic\\Steps.xml", "</Steps>", "<Level Name=\"x\" Value=\"e_moor\"/><Chapter NameStep=\"c\"/>",
       [](CLogic& l) { return l.LoadSteps(L"Data\\Logic\\Steps.xml"); },
       {"Step Level without NameStep", "Unknown step Chapter"}, 0, 0,
       [](const CLogic& l) {
         // The steps are listed in order, so the comparison also notices a step that changed its
         // place.
         std::string out;
         for (const SStepLogic& step : l.GetSteps()) out += text::WideToUtf8(step.mNameStep) + ";";
         return out;
       },
       [](const CLogic& l) { EXPECT_EQ(l.FindStep(L"c"), -1); }},
      {"Data\\Level\\Levels.xml", "</Levels>", "<Level/><Level Xml=\"back_moor.xml\"/>",
       [](CLogic& l) { return l.LoadLevels(); },
       {"Level without Xml", "Level back_moor.xml is given twice"}, 0, 0,
       [&](const CLogic&) { return names(gLevels); },
       [](const CLogic&) {
         // The damage spells the file in small letters, so the comparison must ignore case; an
         // exact one would miss a second level made under the other spelling.
         const auto moor = std::count_if(gLevels.begin(), gLevels.end(), [](CBaseLevel* level) {
           return text::EqualsNoCase(level->GetName(), L"Back_Moor.xml");
         });
         EXPECT_EQ(moor, 1) << "a file given twice makes one level";
       }},
      {"Data\\Regions\\Regions.xml", "</Regions>", "<Region/><Region Xml=\"Back_Moor_reg_1.xml\"/>",
       [](CLogic& l) { return l.LoadRegions(); },
       {"Region without Xml", "Region Back_Moor_reg_1.xml is given twice"}, 0, 0,
       [&](const CLogic&) { return names(gRegions); },
       [](const CLogic&) { EXPECT_NE(gRegionForm, nullptr); }},
      {"Data\\MiniGame\\MiniGames.xml", "</MiniGame>", "<Game/><Game Name=\"moor_lantern_mg\"/>",
       [](CLogic& l) { return l.LoadMiniGames(); },
       {"Game without Name", "Game moor_lantern_mg is given twice"}, 0, 0,
       [&](const CLogic&) { return names(gMiniGames); },
       [](const CLogic& l) { EXPECT_NE(const_cast<CLogic&>(l).FindMiniGame(L"Moor_Lantern_MG"), nullptr); }},
      {"Data\\Roliki\\Roliki.xml", "</Roliki>",
       "<Rolik Name=\"r_lost\"/><Rolik Name=\"Rolik_Moor_Intro\" File=\"Other.xml\"/>",
       [](CLogic& l) { return l.LoadRoliki(); },
       {"Rolik without Name or File", "Rolik Rolik_Moor_Intro is given twice"}, 0, 0,
       [](const CLogic&) {
         // The file is listed beside the name because the duplicate names Other.xml: had it
         // replaced the first entry, the names alone would look unchanged.
         std::string out;
         for (const auto& [name, rolik] : gRoliki) out += text::WideToUtf8(name + L"=" + rolik->GetFileName()) + ";";
         return out;
       },
       [](const CLogic&) { EXPECT_EQ(gRoliki.count(L"r_lost"), 0u); }},
      {"Data\\Logic\\predmets.xml", "</Predmets>",
       "<find Name=\"ghost\" Model=\"predmet_ghost.qvrm\" count=\"1\" TextPanel=\"lantern\"/>"
       "<push Model=\"predmet_key.qvrm\"/><gadget Name=\"g\"/>"
       "<push Name=\"oil_can\" Model=\"predmet_key.qvrm\" Count=\"5\"/>",
       [](CLogic& l) { return l.LoadPredmets(L"Data\\Logic\\predmets.xml"); },
       {"No load model for find predmet ghost", "Item push without Name", "Unknown item kind gadget",
        "Item push oil_can is given twice"},
       1,  // the second oil can is read and ignored, with its step
       2,  // the missing model file: the engine's entry and the loader's
       [](const CLogic& l) {
         // The bars keep the four kinds apart, so an item that landed in the wrong kind changes
         // the string even if its name is the same.
         return Keys(l.GetFindPredmets()) + "|" + Keys(l.GetPushPredmets()) + "|" + Keys(l.GetFreePredmets()) + "|" +
                Keys(l.GetReplacePredmets());
       },
       [](const CLogic& l) {
         // The duplicate brings a count of 5 and the key's model. A count of 1 and the OilCan
         // picture therefore prove that the first entry was kept whole and not partly overwritten.
         const SPredmetInfo* oil = l.FindPushPredmet(L"oil_can");
         ASSERT_NE(oil, nullptr);
         EXPECT_EQ(oil->mCount, 1);
         EXPECT_EQ(oil->mKeyTextTips, L"t_oil_can");
         EXPECT_STREQ(oil->mModel.GetNameModel(), L"OilCan") << "its own picture, not the key's";
       }},
      {"Data\\Logic\\hog_predmets.xml", "</Predmets>", "<Predmet Name=\"ghost\"/><Predmet Name=\"HK_moor_01\" NameText=\"cup\"/>",
       [](CLogic& l) { return l.LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml"); },
       {"Predmet without Name or NameText", "Predmet HK_moor_01 is given twice"}, 0, 0,
       [](const CLogic& l) { return Keys(l.GetHogPredmets()); },
       [](const CLogic& l) {
         // The key list cannot show whether the duplicate replaced the entry's text, so the texts
         // of two items are compared as well.
         EXPECT_NE(l.FindHogPredmet(L"HK_moor_01")->mText, l.FindHogPredmet(L"HK_moor_02")->mText);
       }},
  };

  // The fake host counts its pumps, and the test takes that count as the number of loading steps.
  CFakeDisplayHost host;
  SetDisplayHostForTesting(&host);
  // The screen below is a local, so the previous pointer is kept and put back before the screen
  // dies.
  CLoadProgress* previousScreen = gLoadProgress;
  CLoadProgress screen;
  gLoadProgress = &screen;
  {
    // The inner block ends the logic's life while the screen, the host and the game are still
    // there. All rows share this one object, so whatever an earlier load left in it must not add
    // to the result of a later one.
    CLogic logic;
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.file);
      std::string sampleKept;
      int sampleSteps = 0;
      // The sample comes first because its result and step count are the baseline for the damaged
      // pass.
      for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "as in the sample");
        // The reader refers to this pass's damaged and c, so it must not be called once they are
        // gone: each pass installs a new one, and an empty one follows the loop.
        SetXmlFileReader([&](std::wstring_view path, std::string& bytes) {
          if (!files->ReadWholeFile(path, qvrfile::kFileXml, bytes)) return false;
          // The path must equal the row's file exactly, case and backslashes included. Other files
          // read during the same load go through unchanged.
          if (damaged && text::WideToUtf8(std::wstring(path)) == c.file) {
            // The last end tag is taken, so the damage stands after the good entries and a
            // duplicate is truly the second one. If the tag is missing the read fails, and with it
            // the load; otherwise the row would silently run on undamaged bytes.
            const size_t at = bytes.rfind(c.closing);
            if (at == std::string::npos) return false;
            bytes.insert(at, c.damage);
          }
          return true;
        });
        // The log and the error count cover the whole run of the game, so each load is judged by
        // the difference to what was there before it.
        const std::string before = game.Log();
        const int errors = game.ErrorEntries();
        host.mPumps = 0;
        ASSERT_EQ(c.load(logic), 1) << game.Log();
        const std::string log = game.Log();
        for (const char* m : c.messages)
          EXPECT_EQ(Occurrences(log, m) - Occurrences(before, m), damaged ? 1 : 0) << m << "\n" << log;
        // Only the predmets row adds errors, two of them for the missing model file. In the other
        // rows the damage may cause warnings only, so the count must stay as it was.
        EXPECT_EQ(game.ErrorEntries(), errors + (damaged ? c.extraErrors : 0)) << log;
        if (!damaged) {
          sampleKept = c.kept(logic);
          sampleSteps = host.mPumps;
          // Without this, a loader that kept nothing in either pass would compare empty with empty
          // and succeed.
          EXPECT_FALSE(sampleKept.empty());
          continue;
        }
        EXPECT_EQ(c.kept(logic), sampleKept);
        // For the predmets row this is the sample's count plus one, as the second oil_can takes a
        // step before it is dropped; the ghost, the nameless push and the gadget add none.
        EXPECT_EQ(host.mPumps, sampleSteps + c.extraSteps);
        c.check(logic);
      }
    }
    SetXmlFileReader({});
  }
  gLoadProgress = previousScreen;
  SetDisplayHostForTesting(nullptr);
  game.Finish();
}

}  // namespace
