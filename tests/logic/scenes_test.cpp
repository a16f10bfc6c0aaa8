// The scene lists (levels, regions with their window form, mini-game frames, cut-scenes),
// the game's start-up order over the logic's files with its loading steps and messages,
// and the release of everything the lists made.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "qvrgame/GUIForm.h"
#include "Game.h"
#include "support/SampleFolder.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_1.h"
#include "Levels/Level_1_MG.h"
#include "Levels/BaseRegion.h"
#include "LoadProgress.h"
#include "LogicFixture.h"
#include "MiniGame/BaseMiniGame.h"
#include "Text/WideText.h"
#include "Xml/TinyXmlWide.h"
#include "Roliki/BaseRolik.h"
#include "display/FakeDisplayHost.h"
#include "support/GameHarness.h"
#include "support/PanelFiles.h"

namespace logictest {
namespace {

constexpr const char* kScene = "<Level FileRender=\"s.qvrm\" FileTriangle=\"s.qvrt\"/>";
constexpr const char* kForm =
    "<Form Name=\"FormRegion\" Width=\"760\" Height=\"560\">"
    "<Button Name=\"B_Close\" X=\"350\" Y=\"160\" Width=\"56\" Height=\"56\" Fill=\"FF402828\"/></Form>";
constexpr const char* kButtons = "<Form Name=\"MGButtons\"/>";
constexpr const char* kWindowModel =
    "<Models><Model Name=\"Alpha_ekran\"><SubMesh Vertices=\"4\" Indices=\"6\">"
    "<Positions>-640 0 480  640 0 480  640 0 -480  -640 0 -480</Positions>"
    "<Indices>0 1 2  0 2 3</Indices></SubMesh></Model></Models>";

// The loading screen's side of a start: every step pumps the window's messages once, so
// the host records each step after the data files read so far; it can close the window
// at a chosen step.
struct CRecordingHost : CFakeDisplayHost {
  std::vector<std::string>* mEvents = nullptr;
  int mCloseAtStep = 0;  // 1-based; 0 never
  int mSteps = 0;
  void ProcessMessages() override {
    ++mSteps;
    mEvents->push_back("step");
    if (mSteps == mCloseAtStep && gLoadProgress) gLoadProgress->SetAbort();
  }
};

class ScenesTest : public LogicFixture {
 protected:
  void SetUp() override {
    LogicFixture::SetUp();
    // Every data file read is recorded by its path, then read from the game folder.
    qvrfile::CFileSystem* files = mCore->GetFileSystem();
    SetXmlFileReader([this, files](std::wstring_view path, std::string& bytes) {
      mEvents.push_back(text::WideToUtf8(std::wstring(path)));
      return files->ReadWholeFile(path, qvrfile::kFileXml, bytes);
    });
    mHost.mEvents = &mEvents;
    SetDisplayHostForTesting(&mHost);
    mScreen = std::make_unique<CLoadProgress>();
    gLoadProgress = mScreen.get();
  }
  void TearDown() override {
    gLoadProgress = nullptr;
    mScreen.reset();
    SetDisplayHostForTesting(nullptr);
    delete gLogic;
    gLogic = nullptr;
    LogicFixture::TearDown();
  }

  // The reads of the file and the loading steps since the last call.
  std::vector<std::string> Events() { return std::exchange(mEvents, {}); }
  bool Read(const std::string& path) const { return std::count(mEvents.begin(), mEvents.end(), path) > 0; }

  // A game folder in which every list of the logic loads and is empty.
  void WriteEmptyGame() {
    Write("Data/Logic/Steps.xml", "<Steps/>");
    Write("Data/Level/Levels.xml", "<Levels/>");
    Write("Data/Regions/FormRegion.xml", kForm);
    Write("Data/Regions/Regions.xml", "<Regions/>");
    Write("Data/MiniGame/MiniGames.xml", "<MiniGame/>");
    Write("Data/Roliki/Roliki.xml", "<Roliki/>");
    Write("Data/Logic/predmets.xml", "<Panel><Predmets/></Panel>");
    Write("Data/Logic/hog_predmets.xml", "<Predmets/>");
    Write("Data/Interface/GPDialogs.xml", "<Dialogs/>");
    Write("Data/Logic/logic.xml", "<Logic><Episodes/></Logic>");
    testsupport::WriteMinimalPanel([this](const std::string& f, const std::string& b) { Write(f, b); }, "", "");
    testsupport::WriteMinimalMenus([this](const std::string& f, const std::string& b) { Write(f, b); });
    // The main menu's media as the sample has them: its model file, intro clip and pictures,
    // beside the game folder's root (this game has no search paths, and no particle presets,
    // so the menu makes no effects).
    namespace fs = std::filesystem;
    auto copy = [this](const fs::path& from, const std::string& to) {
      std::ifstream in(from, std::ios::binary);
      Write(to, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    };
    copy(testsupport::SamplePath("Data/Models/Ulvane3_MM.QVRM"), "Ulvane3_MM.QVRM");
    copy(testsupport::SamplePath("Data/Video/ulvane3_MM.ogv"), "ulvane3_MM.ogv");
    for (const auto& e : fs::directory_iterator(testsupport::SamplePath("Data/Textures"))) {
      const std::string name = e.path().filename().string();
      if (name.rfind("mm_", 0) == 0 || name.rfind("MM_", 0) == 0) copy(e.path(), name);
    }
  }

  static std::vector<std::wstring> Names(const auto& registry) {
    std::vector<std::wstring> names;
    for (auto* scene : registry) names.push_back(scene->GetName());
    return names;
  }

  CRecordingHost mHost;
  std::vector<std::string> mEvents;
  std::unique_ptr<CLoadProgress> mScreen;
};

using NameList = std::vector<std::wstring>;

TEST_F(ScenesTest, LevelsAreMadeLoadedAndNamedInListOrder) {
  Write("Data/Level/Back_A.xml", kScene);
  Write("Data/Level/Back_B.xml", kScene);
  Write("Data/Level/Levels.xml",
        "<levels>\n"
        "  <LEVEL xml=\"Back_A.xml\"/>\n"
        "  <Level/>\n"
        "  <Other Xml=\"Back_Other.xml\"/>\n"
        "  <Level Xml=\"Back_B.xml\"/>\n"
        "  <Level Xml=\"back_a.XML\"/>\n"
        "</levels>\n");
  ASSERT_EQ(mLogic->LoadLevels(), 1) << Log();
  // A file given twice (names without regard to case) is loaded once: the episode would
  // attach both copies.
  EXPECT_EQ(Names(gLevels), (NameList{L"Back_A.xml", L"Back_B.xml"}));
  EXPECT_EQ(Count("Level back_a.XML is given twice"), 1);
  EXPECT_EQ(Count("Level without Xml"), 1);
  EXPECT_FALSE(Read("Data\\Level\\Back_Other.xml"));
  EXPECT_EQ(Errors(), 0);
  // Each level is followed by a loading step of the list; skipped entries make none.
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "step"), 4) << "the scene's own and the list's, per level";
  EXPECT_EQ(std::count(events.begin(), events.end(), "Data\\Level\\Back_A.xml"), 1);
  for (const char* scene : {"Data\\Level\\Back_A.xml", "Data\\Level\\Back_B.xml"}) {
    const auto read = std::find(events.begin(), events.end(), scene);
    ASSERT_NE(read, events.end()) << scene;
    ASSERT_NE(read + 1, events.end());
    EXPECT_EQ(read[1], "step") << scene;
  }

  // A second load replaces the levels (the first ones are freed).
  Write("Data/Level/Levels.xml", "<Levels><Level Xml=\"Back_B.xml\"/></Levels>");
  ASSERT_EQ(mLogic->LoadLevels(), 1);
  EXPECT_EQ(Names(gLevels), (NameList{L"Back_B.xml"}));
}

// Both scene lists fail alike; each failure leaves the scenes made before it in the
// registry, frees the one that failed and reads no scene after it.
TEST_F(ScenesTest, SceneListsThatFail) {
  struct SList {
    const char* folder;
    const char* gamePath;  // the folder as the game names it
    const char* rootTag;
    const char* entryTag;
    int (CLogic::*load)();
    size_t (*count)();
    const char* noFile;
    const char* noRoot;
    const char* failure;
  };
  const SList lists[] = {
      {"Data/Level/", "Data\\Level\\", "Levels", "Level", &CLogic::LoadLevels, [] { return gLevels.size(); },
       "No load file for info levels.", "No find teg levels.", "Load level "},
      {"Data/Regions/", "Data\\Regions\\", "Regions", "Region", &CLogic::LoadRegions,
       [] { return gRegions.size(); }, "No load file for info regions.", "No find teg Regions.", "Load region "},
  };
  struct SCase {
    const char* name;
    const char* list;   // null: no list file; "%" stands for the root, "@" for the entry tag
    const char* scene;  // the scene named in the failure message; null: the list's own message
    bool noRoot;
    size_t kept;
  };
  const SCase cases[] = {
      {"no list file", nullptr, nullptr, false, 0},
      {"malformed", "<%><@ Xml=\"Back_A.xml\"></%>", nullptr, false, 0},
      {"another root", "<Scenes><@ Xml=\"Back_A.xml\"/></Scenes>", nullptr, true, 0},
      {"missing scene file", "<%><@ Xml=\"Back_A.xml\"/><@ Xml=\"Back_Gone.xml\"/><@ Xml=\"Back_C.xml\"/></%>",
       "Back_Gone.xml", false, 1},
      {"scene without its pick file", "<%><@ Xml=\"Back_Bad.xml\"/><@ Xml=\"Back_C.xml\"/></%>", "Back_Bad.xml",
       false, 0},
  };
  for (const SList& l : lists) {
    SCOPED_TRACE(l.rootTag);
    Write("Data/Regions/FormRegion.xml", kForm);
    for (const char* scene : {"Back_A.xml", "Back_C.xml"}) Write(std::string(l.folder) + scene, kScene);
    Write(std::string(l.folder) + "Back_Bad.xml", "<Level FileRender=\"s.qvrm\"/>");
    const std::string listFile = std::string(l.folder) + l.rootTag + ".xml";
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.name);
      std::filesystem::remove(mRoot / "game" / listFile);
      if (c.list) {
        std::string xml = c.list;
        for (size_t at; (at = xml.find('%')) != std::string::npos;) xml.replace(at, 1, l.rootTag);
        for (size_t at; (at = xml.find('@')) != std::string::npos;) xml.replace(at, 1, l.entryTag);
        Write(listFile, xml);
      }
      const std::string message =
          c.scene ? std::string(l.failure) + c.scene : std::string(c.noRoot ? l.noRoot : l.noFile);
      const int before = Count(message);
      EXPECT_EQ((mLogic.get()->*l.load)(), 0);
      EXPECT_EQ(Count(message), before + 1) << Log();
      EXPECT_EQ(l.count(), c.kept);
      EXPECT_FALSE(Read(std::string(l.gamePath) + "Back_C.xml"));
      Events();
    }
  }
}

TEST_F(ScenesTest, RegionsShareTheWindowForm) {
  Write("Data/Regions/FormRegion.xml", kForm);
  Write("Data/Regions/Back_A_reg_1.xml", kScene);
  Write("Data/Regions/Back_10_reg_1.xml", kScene);
  Write("Data/Regions/Regions.xml",
        "<Regions><Region Xml=\"Back_A_reg_1.xml\"/><Region/><Region Xml=\"Back_10_reg_1.xml\"/>"
        "<Region Xml=\"BACK_A_REG_1.xml\"/></Regions>");
  ASSERT_EQ(mLogic->LoadRegions(), 1) << Log();
  EXPECT_EQ(Count("Region BACK_A_REG_1.xml is given twice"), 1);
  EXPECT_EQ(Count("Region without Xml"), 1);
  ASSERT_NE(gRegionForm, nullptr);
  EXPECT_NE(gRegionForm->GetChild(L"B_Close"), nullptr);
  EXPECT_EQ(Names(gRegions), (NameList{L"Back_A_reg_1.xml", L"Back_10_reg_1.xml"}));
  EXPECT_EQ(mLogic->FindRegion(L"BACK_10_REG_1.XML"), gRegions[1]);
  EXPECT_TRUE(Read("Data\\Regions\\Back_10_reg_1.xml"));
  EXPECT_EQ(Errors(), 0);

  // A form that does not load fails the list before it is read; the regions loaded
  // before stay, and so does the new (empty) form, for the release to free.
  Events();
  Write("Data/Regions/FormRegion.xml", "<Form");
  EXPECT_EQ(mLogic->LoadRegions(), 0);
  EXPECT_EQ(Count("Load form for regions"), 1);
  EXPECT_FALSE(Read("Data\\Regions\\Regions.xml"));
  EXPECT_EQ(gRegions.size(), 2u);
  EXPECT_NE(gRegionForm, nullptr);
}

// A frame whose window model is missing is logged and kept without its window: the list
// and the game's start go on.
TEST_F(ScenesTest, AMiniGameFrameWithoutItsWindowIsKept) {
  Write("Data/MiniGame/MiniGames.xml", "<MiniGame><Game Name=\"MG_Lantern\"/><Game Name=\"MG_Chest\"/></MiniGame>");
  EXPECT_EQ(mLogic->LoadMiniGames(), 1);
  EXPECT_EQ(Count("minigame fail load model Alpha_ekran"), 2) << Log();
  ASSERT_EQ(gMiniGames.size(), 2u);
  EXPECT_EQ(gMiniGames[0]->GetWindowModel(), nullptr);
  EXPECT_EQ(std::count(mEvents.begin(), mEvents.end(), "step"), 2);
}

TEST_F(ScenesTest, MiniGameFrames) {
  const int errors = Errors();
  Write("minigame_window.QVRM", kWindowModel);
  Write("Data/MiniGame/MGButtons_v_01.xml", kButtons);
  Write("Data/MiniGame/MiniGames.xml",
        "<MiniGame><Game Name=\"MG_Lantern\"/><Game/><Game Name=\"MG_Chest\"/><Game Name=\"mg_lantern\"/>"
        "</MiniGame>");
  ASSERT_EQ(mLogic->LoadMiniGames(), 1) << Log();
  ASSERT_EQ(gMiniGames.size(), 2u);
  EXPECT_EQ(Count("Game without Name"), 1);
  EXPECT_EQ(Count("Game mg_lantern is given twice"), 1);
  EXPECT_EQ(mLogic->FindMiniGame(L"mg_chest"), gMiniGames[1]);
  EXPECT_EQ(std::wstring(gMiniGames[0]->GetName()), L"MG_Lantern");
  EXPECT_EQ(std::count(mEvents.begin(), mEvents.end(), "step"), 2);
  EXPECT_EQ(Errors(), errors) << Log();

  // A list that fails leaves no frame, and a mini-game step keeps none of the old ones.
  mLogic->SetMiniGame(gMiniGames[0]);
  std::filesystem::remove(mRoot / "game" / "Data/MiniGame/MiniGames.xml");
  EXPECT_EQ(mLogic->LoadMiniGames(), 0);
  EXPECT_EQ(Count("No load file for info mini games."), 1) << Log();
  EXPECT_TRUE(gMiniGames.empty());
  EXPECT_EQ(mLogic->GetMiniGame(), nullptr);

  Write("Data/MiniGame/MiniGames.xml", "<Games><Game Name=\"MG_Lantern\"/></Games>");
  EXPECT_EQ(mLogic->LoadMiniGames(), 0);
  EXPECT_EQ(Count("No find teg MiniGame."), 1) << Log();
}

TEST_F(ScenesTest, CutScenesAreListedButNotRead) {
  Write("Data/Roliki/Roliki.xml",
        "<roliki>\n"
        "  <Rolik Name=\"r_intro\" File=\"Rolik_Intro.xml\"/>\n"
        "  <Rolik Name=\"r_nofile\"/>\n"
        "  <Rolik File=\"Rolik_NoName.xml\"/>\n"
        "  <Rolik Name=\"r_empty\" File=\"\"/>\n"
        "  <ROLIK name=\"R_Intro\" file=\"Rolik_Other.xml\"/>\n"
        "  <Rolik Name=\"r_intro\" File=\"Rolik_Twice.xml\"/>\n"
        "</roliki>\n");
  ASSERT_EQ(mLogic->LoadRoliki(), 1) << Log();
  ASSERT_EQ(gRoliki.size(), 2u);  // names are exact: r_intro and R_Intro
  CBaseRolik* intro = gRoliki.at(L"r_intro");
  EXPECT_EQ(std::wstring(intro->GetName()), L"r_intro");
  EXPECT_EQ(intro->GetFileName(), L"Rolik_Intro.xml");  // the first of a name stays
  EXPECT_EQ(gRoliki.at(L"R_Intro")->GetFileName(), L"Rolik_Other.xml");
  EXPECT_FALSE(intro->IsLoaded());
  EXPECT_EQ(Count("without Name or File"), 3);
  EXPECT_EQ(Count("r_intro is given twice"), 1);
  EXPECT_EQ(Errors(), 0);
  // Only the list was read, and the list makes no loading step.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Data\\Roliki\\Roliki.xml"}));

  // A second load frees the first cut-scenes, and forgets the one over the level.
  gRolikOverLevel = intro;
  mLogic->SetRolik(intro);
  struct SCase {
    const char* name;
    const char* list;
    const char* message;
  };
  const SCase cases[] = {
      {"no file", nullptr, "No load file for info roliki."},
      {"malformed", "<Roliki><Rolik Name=\"a\" File=\"b\"></Roliki>", "No load file for info roliki."},
      {"another root", "<Rolik Name=\"a\" File=\"b\"/>", "No find teg Roliki."},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(mRoot / "game" / "Data/Roliki/Roliki.xml");
    if (c.list) Write("Data/Roliki/Roliki.xml", c.list);
    const int before = Count(c.message);
    EXPECT_EQ(mLogic->LoadRoliki(), 0);
    EXPECT_EQ(Count(c.message), before + 1) << Log();
    EXPECT_TRUE(gRoliki.empty());
    EXPECT_EQ(gRolikOverLevel, nullptr);
    EXPECT_EQ(mLogic->GetRolik(), nullptr);
  }
}

TEST_F(ScenesTest, ReleaseFreesEveryRegistry) {
  Write("Data/Level/Back_A.xml", kScene);
  Write("Data/Level/Back_B.xml", kScene);
  Write("Data/Level/Levels.xml", "<Levels><Level Xml=\"Back_A.xml\"/><Level Xml=\"Back_B.xml\"/></Levels>");
  Write("Data/Regions/FormRegion.xml", kForm);
  Write("Data/Regions/Back_A_reg_1.xml", kScene);
  Write("Data/Regions/Regions.xml", "<Regions><Region Xml=\"Back_A_reg_1.xml\"/></Regions>");
  Write("minigame_window.QVRM", kWindowModel);
  Write("Data/MiniGame/MiniGames.xml", "<MiniGame><Game Name=\"MG\"/></MiniGame>");
  Write("Data/Roliki/Roliki.xml", "<Roliki><Rolik Name=\"r\" File=\"r.xml\"/></Roliki>");
  Write("Data/Interface/GPDialogs.xml", "<Dialogs/>");
  ASSERT_EQ(mLogic->LoadLevels(), 1) << Log();
  ASSERT_EQ(mLogic->LoadRegions(), 1) << Log();
  ASSERT_EQ(mLogic->LoadMiniGames(), 1) << Log();
  ASSERT_EQ(mLogic->LoadRoliki(), 1) << Log();
  ASSERT_EQ(mLogic->LoadDialogs(), 1) << Log();
  ASSERT_EQ(gLevels.size(), 2u);
  // The levels are loaded for play, so that their resources are freed as well.
  for (CBaseLevel* level : gLevels) EXPECT_NE(level->Load(3), 0) << Log();
  gRolikOverLevel = gRoliki.begin()->second;
  mLogic->SetMiniGame(gMiniGames[0]);

  mLogic->Release();
  EXPECT_TRUE(gLevels.empty());
  EXPECT_TRUE(gRegions.empty());
  EXPECT_EQ(gRegionForm, nullptr);
  EXPECT_TRUE(gMiniGames.empty());
  EXPECT_TRUE(gRoliki.empty());
  EXPECT_EQ(gRolikOverLevel, nullptr);
  EXPECT_EQ(gDialogManager, nullptr);
  EXPECT_EQ(mLogic->GetMiniGame(), nullptr);
  // A release of nothing is harmless (the destructor releases again); the leak check of
  // the sanitised build sees whether anything was left.
  mLogic->Release();
}

// Game::Start: the logic's files in their order, a loading step after each but the
// dialogues, and the start's own message for the loader that fails.
class StartTest : public ScenesTest {
 protected:
  bool Start() {
    Game game;
    const bool started = game.Start();
    mStarted = started;
    return started;
  }
  // The events with only the logic's list files kept.
  std::vector<std::string> ListEvents() {
    static const std::set<std::string> kFiles = {
        "Data\\Logic\\Steps.xml",        "Data\\Level\\Levels.xml",      "Data\\Regions\\FormRegion.xml",
        "Data\\Regions\\Regions.xml",    "Data\\MiniGame\\MiniGames.xml", "Data\\Roliki\\Roliki.xml",
        "Data\\Logic\\predmets.xml",     "Data\\Logic\\hog_predmets.xml", "Data\\Interface\\GPDialogs.xml",
        "Data\\Logic\\logic.xml",     "Data\\Interface\\GamePanel.xml", "Data\\Interface\\PredmetMenu.xml",
        "Data\\Interface\\SelectDifficultyMenu.xml", "Data\\Interface\\EscMenu.xml", "Data\\Interface\\ExitMenu.xml",
        "Data\\Interface\\HintMenu.xml",     "Data\\Interface\\OptionsMenu.xml", "Data\\Interface\\SaveOptionsMenu.xml",
        "Data\\Interface\\CreditsMenu.xml",  "Data\\Interface\\UserDestroyMenu.xml", "Data\\Interface\\NoSound.xml",
        "Data\\Interface\\MoreGames.xml",    "Data\\Interface\\BeyondMenu.xml", "Data\\Interface\\BadWindowMode.xml",
        "Data\\Interface\\RolikInterfaceMenu.xml", "Data\\Interface\\MainMenu.xml", "Data\\Interface\\UserMenu.xml",
        "Data\\Interface\\UserNameMenu.xml", "Data\\Interface\\UserDeleteMenu.xml",
        "Data\\Interface\\UserExistMenu.xml", "Data\\Interface\\UserNameMenuMnogo.xml",
        "Data\\Interface\\Dnevnik.xml", "Data\\Interface\\Map.xml"};
    std::vector<std::string> kept;
    for (const std::string& e : Events()) {
      if (e == "step" || kFiles.count(e)) kept.push_back(e);
    }
    return kept;
  }
  bool mStarted = false;
};

const std::vector<std::string> kStartOrder = {
    "step",  // the sound list
    "step",  // the particle emitters
    "Data\\Logic\\Steps.xml",
    "step",
    "Data\\Level\\Levels.xml",
    "step",
    "Data\\Regions\\FormRegion.xml",
    "Data\\Regions\\Regions.xml",
    "step",
    "Data\\MiniGame\\MiniGames.xml",
    "step",
    "Data\\Roliki\\Roliki.xml",
    "step",
    "Data\\Logic\\predmets.xml",
    "step",
    "Data\\Logic\\hog_predmets.xml",
    "step",
    "Data\\Interface\\GPDialogs.xml",  // no step follows the dialogues
    "Data\\Interface\\MainMenu.xml",
    "step",
    "Data\\Interface\\UserMenu.xml",
    "step",
    "Data\\Interface\\UserNameMenu.xml",
    "step",
    "Data\\Interface\\UserDeleteMenu.xml",
    "step",
    "Data\\Interface\\UserExistMenu.xml",
    "step",
    "Data\\Interface\\UserNameMenuMnogo.xml",
    "step",
    "Data\\Interface\\OptionsMenu.xml",
    "step",
    "Data\\Interface\\SaveOptionsMenu.xml",
    "step",
    "Data\\Interface\\SelectDifficultyMenu.xml",
    "step",
    "Data\\Interface\\EscMenu.xml",
    "step",
    "Data\\Interface\\CreditsMenu.xml",
    "step",
    "Data\\Interface\\ExitMenu.xml",
    "step",
    "Data\\Interface\\GamePanel.xml",  // the game panel, with its item window
    "Data\\Interface\\PredmetMenu.xml",
    "step",
    "Data\\Interface\\HintMenu.xml",  // the three tip boxes
    "step",
    "Data\\Interface\\HintMenu.xml",
    "step",
    "Data\\Interface\\HintMenu.xml",
    "step",
    "Data\\Interface\\Dnevnik.xml",  // the diary and the map
    "step",
    "Data\\Interface\\Map.xml",
    "step",
    "Data\\Interface\\RolikInterfaceMenu.xml",  // the cut-scene overlay
    "step",
    "Data\\Interface\\UserDestroyMenu.xml",  // the notice windows
    "step",
    "Data\\Interface\\NoSound.xml",
    "step",
    "Data\\Interface\\MoreGames.xml",  // left out without its "mmg.xml"; the start goes on
    "step",
    "Data\\Interface\\BeyondMenu.xml",
    "step",
    "Data\\Interface\\BadWindowMode.xml",
    "step",
    "Data\\Logic\\logic.xml",
    "step*",  // the logic file's loader, before its episodes
    "step",
    "step",  // after the loading screen finished
};

// The start's events as recorded: a step is a step wherever it is made.
std::vector<std::string> Recorded(std::vector<std::string>::const_iterator end) {
  std::vector<std::string> events(kStartOrder.begin(), end);
  for (std::string& e : events) {
    if (e == "step*") e = "step";
  }
  return events;
}

TEST_F(StartTest, LoadsTheLogicFilesInOrderWithAStepAfterEach) {
  WriteEmptyGame();
  ASSERT_TRUE(Start()) << Log();
  EXPECT_EQ(ListEvents(), Recorded(kStartOrder.end()));
  EXPECT_EQ(Errors(), 0) << Log();
  ASSERT_NE(gLogic, nullptr);
  EXPECT_NE(gRegionForm, nullptr);
  EXPECT_NE(gDialogManager, nullptr);
  // The release deletes the logic and with it every registry.
  Game().Release();
  EXPECT_EQ(gLogic, nullptr);
  EXPECT_EQ(gRegionForm, nullptr);
  EXPECT_EQ(gDialogManager, nullptr);
}

TEST_F(StartTest, AFailingLoaderStopsTheStartWithItsMessage) {
  struct SCase {
    const char* file;  // made malformed
    const char* message;
    const char* next;  // the next file, never read; null for the last
  };
  const SCase cases[] = {
      {"Data/Logic/Steps.xml", "load steps!!!", "Data\\Level\\Levels.xml"},
      {"Data/Level/Levels.xml", "load levels !!!", "Data\\Regions\\FormRegion.xml"},
      {"Data/Regions/FormRegion.xml", "load regions !!!", "Data\\Regions\\Regions.xml"},
      {"Data/Regions/Regions.xml", "load regions !!!", "Data\\MiniGame\\MiniGames.xml"},
      {"Data/MiniGame/MiniGames.xml", "load mini games !!!", "Data\\Roliki\\Roliki.xml"},
      {"Data/Roliki/Roliki.xml", "load roliki !!!", "Data\\Logic\\predmets.xml"},
      {"Data/Logic/predmets.xml", "load predmets !!!", "Data\\Logic\\hog_predmets.xml"},
      {"Data/Logic/hog_predmets.xml", "load hog_predmets !!!", "Data\\Interface\\GPDialogs.xml"},
      {"Data/Interface/GPDialogs.xml", "load dialogs personag!!!", "Data\\Interface\\MainMenu.xml"},
      {"Data/Interface/MainMenu.xml", "Load main menu.", "Data\\Interface\\UserMenu.xml"},
      {"Data/Interface/UserNameMenu.xml", "Load user name menu.", "Data\\Interface\\UserDeleteMenu.xml"},
      {"Data/Interface/SelectDifficultyMenu.xml", "Load select difficulty menu.", "Data\\Interface\\EscMenu.xml"},
      {"Data/Interface/EscMenu.xml", "Load esc menu.", "Data\\Interface\\ExitMenu.xml"},
      {"Data/Interface/ExitMenu.xml", "Load exit menu.", "Data\\Interface\\GamePanel.xml"},
      {"Data/Interface/GamePanel.xml", "Load game panel.", "Data\\Interface\\HintMenu.xml"},
      {"Data/Interface/PredmetMenu.xml", "Load predmet menu.", "Data\\Interface\\HintMenu.xml"},
      {"Data/Interface/HintMenu.xml", "Load hint menu", "Data\\Interface\\Dnevnik.xml"},
      {"Data/Interface/Dnevnik.xml", "Load Dnevnik menu", "Data\\Interface\\Map.xml"},
      {"Data/Interface/Map.xml", "Load Map menu", "Data\\Interface\\RolikInterfaceMenu.xml"},
      {"Data/Interface/RolikInterfaceMenu.xml", "Load RolikInterfaceMenu", "Data\\Interface\\UserDestroyMenu.xml"},
      {"Data/Logic/logic.xml", "load sadanies!!!", nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    WriteEmptyGame();
    Write(c.file, "<Broken");
    const int before = Count(c.message);
    EXPECT_FALSE(Start());
    EXPECT_EQ(Count(c.message), before + 1) << Log();
    if (c.next) {
      EXPECT_FALSE(Read(c.next));
    }
    Events();
  }
  // Only the failing loader's message: each run logged one.
  EXPECT_EQ(Count("load steps!!!"), 1);
  EXPECT_EQ(Count("load regions !!!"), 2);
}

// A window closed while a step pumps the messages fails the next step: a step of the
// start's own ends it without a message, a step inside a loader fails that loader.
TEST_F(StartTest, AClosedWindowStopsTheStartAtTheNextStep) {
  WriteEmptyGame();
  const int total = static_cast<int>(std::count_if(kStartOrder.begin(), kStartOrder.end(),
                                                   [](const std::string& e) { return e[0] == 's'; }));
  // The last step is the one after the start's work: a close there ends nothing.
  for (int closeAt = 1; closeAt < total - 1; ++closeAt) {
    SCOPED_TRACE(closeAt);
    mScreen = std::make_unique<CLoadProgress>();
    gLoadProgress = mScreen.get();
    mHost.mSteps = 0;
    mHost.mCloseAtStep = closeAt;
    // The step that fails is the next one.
    auto failing = kStartOrder.begin();
    for (int steps = 0;; ++failing) {
      if ((*failing)[0] == 's' && ++steps == closeAt + 1) break;
    }
    const int errors = Errors();
    EXPECT_FALSE(Start());
    // A failing step pumps nothing: the events end before it.
    EXPECT_EQ(ListEvents(), Recorded(failing));
    if (*failing == "step") {
      EXPECT_EQ(Errors(), errors) << Log();
    } else {
      EXPECT_EQ(Count("load sadanies!!!"), 1) << Log();
    }
  }
}

// The sample game starts with every scene of its lists made and loaded, and without an
// error entry; its end frees them.
TEST(SampleScenes, TheSampleStartsWithEveryScene) {
  CGameHarness game;
  ASSERT_TRUE(game.Start()) << game.Log();
  EXPECT_EQ(game.ErrorEntries(), 0) << game.Log();
  ASSERT_NE(gLogic, nullptr);
  std::vector<std::wstring> levels, regions;
  for (CBaseLevel* level : gLevels) levels.push_back(level->GetName());
  for (CBaseRegion* region : gRegions) regions.push_back(region->GetName());
  // The story's own levels first, in list order; the halls of games follow.
  ASSERT_GE(levels.size(), 4u);
  EXPECT_EQ(NameList(levels.begin(), levels.begin() + 4),
            (NameList{L"Back_1.xml", L"Back_Moor.xml", L"Back_Cottage.xml", L"Back_1_MG.xml"}));
  EXPECT_NE(dynamic_cast<CLevel_1*>(gLevels[0]), nullptr) << "its file name chooses its class";
  EXPECT_NE(dynamic_cast<CLevel_1_MG*>(gLevels[3]), nullptr) << "its file name chooses its class";
  // The moor's chest first; the halls' close-ups follow.
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions.front(), L"Back_Moor_reg_1.xml");
  EXPECT_NE(gRegionForm, nullptr);
  EXPECT_NE(gLogic->FindMiniGame(L"Moor_Lantern_MG"), nullptr);
  EXPECT_EQ(gRoliki.count(L"Rolik_Moor_Intro"), 1u);
  EXPECT_EQ(gLogic->CheckSteps(), 0);
  game.Finish();
  EXPECT_EQ(gLogic, nullptr);
  EXPECT_TRUE(gLevels.empty());
  EXPECT_TRUE(gRegions.empty());
}

}  // namespace
}  // namespace logictest
