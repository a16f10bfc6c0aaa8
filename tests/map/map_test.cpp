// The location map and the diary on fixture forms: the opened places and where work is
// left, travel by a click on a place, the shortest route the hint takes to the nearest
// place with work, the bound on places; the diary's double pages, its arrows, its closing
// and the switch to the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "AppSetting.h"
#include "Interface/Dnevnik.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneServices.h"
#include "Logic/BaseEpisod.h"
#include "Profiles/UserInfo.h"

namespace {

// The left button let go this frame (the input's released bit, until its next update).
void LetGo(qvrcore::CInputSystem* in) {
  in->InputWindowProc(nullptr, WM_LBUTTONUP, 0, 0);
  // The update comes after the message so that the window updated next sees the released bit;
  // ClickWith updates the input once more to clear it.
  in->Update();
}

// A scene of the episode that answers whether it has work.
class CWorkLevel : public CBaseLevel {
 public:
  // The name carries the .xml ending in this fixture, while the map's places are named without it.
  CWorkLevel(qvrgame::CGameCore* core, const std::wstring& name) : CBaseLevel(core) { SetName(name.c_str()); }
  int FindHintTarget() override { return mWork; }
  int mWork = 0;
};

// Stands in for the episode the map is opened with: the scene list and the current scene come from
// plain fields that a test sets, and actions are recorded by name instead of being run. The level
// pointers are not owned here; MapTest keeps the levels alive in its own mLevels.
class CMapEpisod : public CBaseEpisod {
 public:
  std::vector<CBaseLevel*> GetBacks() override { return mLevels; }
  CBaseLevel* GetCurrentBack() override { return mCurrent; }
  int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
    mRuns.push_back(name);
    return 1;
  }
  std::vector<CBaseLevel*> mLevels;
  CBaseLevel* mCurrent = nullptr;
  std::vector<std::wstring> mRuns;
};

// Records where hint marks are asked for and how often the effects are stopped. MapTest installs
// it as gScenePanel, so the map's hint can be followed without a real panel.
class CMarkPanel : public IScenePanel {
 public:
  void UpdateCursor(float, qvrgame::CMouseCursor*) override {}
  void ShowHintAt(const qvrmath::Vec3<float>& at, qvrgame::CBaseObject*, int) override { mMarks.push_back(at); }
  void StopHintEffects() override { ++mStops; }
  std::vector<qvrmath::Vec3<float>> mMarks;
  int mStops = 0;
};

// The places: A - B - C - D in a row, E beside A, and D2 within D (its parent). Each place
// sits 100 units further right; its pick zone is 40 wide.
const wchar_t* const kPlaces[] = {L"Back_A", L"Back_B", L"Back_C", L"Back_D", L"Back_E", L"Back_D2"};

// Cuts each wide character to a char, which keeps ASCII text intact. The place names, labels and
// page numbers compared here are all ASCII.
std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// A window on the game core with the globals it reads, and a pointer for clicks.
class WindowFixture : public scenetest::SceneFixture {
 protected:
  // The base set-up goes first because the input, the file system and the pointer are all taken
  // from mCore.
  void SetUp() override {
    scenetest::SceneFixture::SetUp();
    InstallCoreGlobals();
    gInputSystem = mCore->GetInput();
    gFileSystem = mCore->GetFileSystem();
    mPointer = std::make_unique<qvrgame::CMouseCursor>(mCore.get());
  }
  // Undone in the reverse order: the pointer was built on the core and goes before the base
  // fixture is torn down.
  void TearDown() override {
    mPointer.reset();
    gInputSystem = nullptr;
    gFileSystem = nullptr;
    ClearCoreGlobals();
    scenetest::SceneFixture::TearDown();
  }
  // The left button pressed at a design point and let go: the window's update is given the
  // press frame and the release frame; the first not-0 answer is the result.
  template <class Update>
  long ClickWith(float x, float z, Update update) {
    // The position is set before the press, so both frames see the pointer at the same point.
    mPointer->SetPosition3D({x, 0.0f, z});
    PressLeft();
    long r = update();
    LetGo(mCore->GetInput());
    // The release frame is given only if the press frame answered 0. A window that has already
    // answered is not updated a second time, and its first answer is kept.
    if (!r) r = update();
    // Clears the released bit, so that a later update in the same test is not taken for another
    // click.
    mCore->GetInput()->Update();
    return r;
  }
  std::unique_ptr<qvrgame::CMouseCursor> mPointer;
};

// Builds a small map of six places with models, pick zones, links and one level each. By default
// the player stands in Back_A, no level has work, and each place but Back_E is opened. Tests then
// change work, opened places or the current scene and ask the map for its answer.
class MapTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    gScenePanel = &mPanel;
    std::string models = "<Models>\n", zones = "<Models>\n";
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
      // Index i gives x = -300 + 100 * i: Back_A lies at -300, Back_B at -200, Back_C at -100,
      // Back_D at 0, Back_E at 100 and Back_D2 at 200. The clicks and the hint mark in the tests
      // rely on these numbers. The translation is the last row of the transform.
      const std::string x = std::to_string(-300 + 100 * static_cast<int>(i));
      const std::string t = "Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  " + x + " 0 0 1\"";
      for (const char* suffix : {"", "_ef1", "_ef2", "_vosklznak", "_nogiBack"})
        models += "<Model Name=\"" + Narrow(kPlaces[i]) + suffix + "\" " + t +
                  "><SubMesh Vertices=\"3\" Indices=\"3\"><Positions>-20 0 20  20 0 20  20 0 -20</Positions>"
                  "<Indices>0 1 2</Indices></SubMesh></Model>\n";
      // The zone reaches 20 units to either side of its place, so 60 units stay free between
      // neighbours and a click at a place's x can hit that place alone.
      zones += "<Model Name=\"" + Narrow(kPlaces[i]) + "_T\" " + t +
               "><Triangles Count=\"2\">-20 5 -20  20 5 -20  20 5 20  -20 5 -20  20 5 20  -20 5 20</Triangles></Model>\n";
    }
    // The map's own models and zones, out of the places' way.
    std::vector<std::string> own = {"Strelka_nibiru", "Lokaciya_name_back", "Galka_deystviya", "PO_mapBack"};
    // Frame numbers are padded to two digits, as in O_nogi_01 and O_nogi_10.
    for (int i = 1; i <= CMap::kFootprintFrames; ++i) own.push_back((i < 10 ? "O_nogi_0" : "O_nogi_") + std::to_string(i));
    for (const std::string& name : own)
      models += "<Model Name=\"" + name + "\"><SubMesh Vertices=\"3\" Indices=\"3\"><Positions>0 0 0  1 0 0  1 0 1"
                "</Positions><Indices>0 1 2</Indices></SubMesh></Model>\n";
    for (const char* name : {"PokazivatDeystviya_T", "TPO_mapBack"})
      zones += std::string("<Model Name=\"") + name + "\"><Triangles Count=\"1\">480 0 -380  490 0 -380  490 0 -370"
               "</Triangles></Model>\n";
    // Both files have to exist before WriteMap, which creates the map and loads it at once.
    Write("Ulvane3_map.qvrm", models + "</Models>\n");
    Write("Ulvane3_map.qvrt", zones + "</Models>\n");
    // Links are written from both ends. Portals are named only on the links out of Back_A and
    // Back_B, which is enough because a route is answered by its first portal and the tests start
    // from Back_A. Back_D2 has no link of its own, only its parent Back_D, and its travel action
    // is the one letter that the click test needs.
    WriteMap(
        "<Level Name=\"Back_A\" AtionBackOpen=\"PlaceA\"><Sosed Name=\"Back_B\" Portal=\"TPO_b\"/>"
        "<Sosed Name=\"Back_E\" Portal=\"TPO_e\"/></Level>"
        "<Level Name=\"Back_B\" AtionBackOpen=\"PlaceB\"><Sosed Name=\"Back_A\" Portal=\"TPO_a\"/>"
        "<Sosed Name=\"Back_C\" Portal=\"TPO_c\"/></Level>"
        "<Level Name=\"Back_C\" AtionBackOpen=\"PlaceC\"><Sosed Name=\"Back_B\"/><Sosed Name=\"Back_D\"/></Level>"
        "<Level Name=\"Back_D\" AtionBackOpen=\"PlaceD\"><Sosed Name=\"Back_C\"/></Level>"
        "<Level Name=\"Back_E\" AtionBackOpen=\"PlaceE\"><Sosed Name=\"Back_A\"/></Level>"
        "<Level Name=\"Back_D2\" AtionBackOpen=\"x\"><ParentBack Name=\"Back_D\"/></Level>");
    for (const wchar_t* place : kPlaces) {
      mLevels.push_back(std::make_unique<CWorkLevel>(mCore.get(), std::wstring(place) + L".xml"));
      mEpisod.mLevels.push_back(mLevels.back().get());
    }
    mEpisod.mCurrent = mLevels[0].get();
    // Back_E is left out on purpose: tests use it as the place that is linked to Back_A but not
    // opened.
    gCurrentUser.mMapLevels = {L"Back_A", L"Back_B", L"Back_C", L"Back_D", L"Back_D2"};
    gCurrentUser.mMapCurrentLocation = L"Back_A";
  }
  // The map goes first, while the panel global and the core are still there.
  void TearDown() override {
    mMap.reset();
    gScenePanel = nullptr;
    WindowFixture::TearDown();
  }
  // Writes the form around the given places and puts a newly loaded map in place of the present
  // one. SetUp uses it for the six places; a test may call it again with a list of its own.
  void WriteMap(const std::string& levels) {
    Write("Data/Interface/Map.xml", "<Form Name=\"Map\"><Button Name=\"BClose\" X=\"400\" Z=\"300\" Width=\"40\" "
                                    "Height=\"40\"/>" + levels + "</Form>");
    mMap = std::make_unique<CMap>(mCore.get(), nullptr);
    ASSERT_GE(mMap->Load(L"Data/Interface/Map.xml", 9, 0), 0) << Log();
  }
  // Compares with the .xml ending added. A name that matches no level yields Back_A's level.
  CWorkLevel& Level(const wchar_t* name) {
    for (auto& l : mLevels)
      if (std::wstring(l->GetName()) == std::wstring(name) + L".xml") return *l;
    return *mLevels[0];
  }
  const SMapLocation& Place(int i) { return *mMap->Locations()[static_cast<size_t>(i)]; }
  // Collects the names of the places whose given flag is not 0, in the order of the map's list, so
  // expected lists must follow the order of kPlaces.
  std::vector<std::string> With(int SMapLocation::*flag) {
    std::vector<std::string> out;
    for (const auto& l : mMap->Locations())
      if ((*l).*flag) out.push_back(Narrow(l->mName));
    return out;
  }
  // Opened and faded in.
  void OpenFully() {
    // A show state of 0 means fully open; it is below 0 while closing. Ten steps of 0.1 give the
    // fade a full second, and the loop stops as soon as it is done.
    mMap->Open(&mEpisod);
    for (int i = 0; i < 10 && mMap->GetShowState() != 0; ++i) mMap->UpdateShowAnimation(0.1f);
    ASSERT_EQ(mMap->GetShowState(), 0);
  }
  // A left click (press, then release) on the map at a design point.
  int ClickAt(float x, float z) {
    return static_cast<int>(ClickWith(x, z, [&] { return mMap->Update(0.016f, mPointer.get()); }));
  }

  CMarkPanel mPanel;
  CMapEpisod mEpisod;
  std::vector<std::unique_ptr<CWorkLevel>> mLevels;
  std::unique_ptr<CMap> mMap;
};

TEST_F(MapTest, OpenedPlacesAndTheirWork) {
  ASSERT_EQ(mMap->Locations().size(), 6u);
  EXPECT_EQ(Place(0).mFilePath, L"Data\\Level\\Back_A.xml");
  // Takes a level's file path but stores the bare place name in the profile.
  mMap->SetCurrentLocation(L"Data\\Level\\Back_C.xml");
  EXPECT_EQ(gCurrentUser.mMapCurrentLocation, L"Back_C");
  mMap->SetCurrentLocation(L"Data\\Level\\Back_Z.xml");
  EXPECT_EQ(gCurrentUser.mMapCurrentLocation, L"Back_C") << "no such place: unchanged";

  // Work inside D2 marks D too; E has work but is not opened.
  Level(L"Back_D2").mWork = 1;
  // Back_E is missing from the expected list below, which shows that work counts only in opened
  // places.
  Level(L"Back_E").mWork = 1;
  mMap->UpdateLocations(&mEpisod);
  EXPECT_EQ(With(&SMapLocation::mOpened), (std::vector<std::string>{"Back_A", "Back_B", "Back_C", "Back_D", "Back_D2"}));
  // The current mark follows the profile, set to Back_C above, and not the episode's current
  // scene, which is still Back_A.
  EXPECT_EQ(With(&SMapLocation::mCurrent), std::vector<std::string>{"Back_C"});
  EXPECT_EQ(With(&SMapLocation::mHasWork), (std::vector<std::string>{"Back_D", "Back_D2"}));

  // No work anywhere: the current place is marked.
  Level(L"Back_D2").mWork = 0;
  mMap->UpdateLocations(&mEpisod);
  EXPECT_EQ(With(&SMapLocation::mHasWork), std::vector<std::string>{"Back_C"});
}

// Each row starts in Back_A. For work in Back_D the way is A, B, C, D: the answer is the portal
// from A to B, the steps are the 2 places between (B and C), and the target is index 3 in kPlaces.
// With no reachable work the portal is empty, the steps are 0 and the target is -1.
TEST_F(MapTest, TheRouteLeadsToTheNearestPlaceWithWork) {
  const struct {
    const char* name;
    std::vector<const wchar_t*> work;
    std::vector<std::wstring> opened;
    std::wstring portal;
    int steps;
    int target;
  } cases[] = {
      {"work next door: its portal, no step between", {L"Back_B"}, {}, L"TPO_b", 0, 1},
      {"work three places on: the first portal, two between", {L"Back_D"}, {}, L"TPO_b", 2, 3},
      {"work inside a place: that place is the target", {L"Back_D2"}, {}, L"TPO_b", 2, 3},
      {"the nearer of two", {L"Back_D", L"Back_E"}, {L"Back_E"}, L"TPO_e", 0, 4},
      {"work only in a place not opened", {L"Back_E"}, {}, L"", 0, -1},
      {"no work", {}, {}, L"", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The levels are shared by all rows, so work left by the row before is cleared first.
    for (auto& l : mLevels) l->mWork = 0;
    for (const wchar_t* w : c.work) Level(w).mWork = 1;
    for (const std::wstring& o : c.opened) gCurrentUser.mMapLevels.push_back(o);
    EXPECT_EQ(mMap->FindHintRoute(&mEpisod), c.portal);
    EXPECT_EQ(mMap->GetRouteSteps(), c.steps);
    EXPECT_EQ(mMap->GetRouteTarget(), c.target);
    // Takes back the one place that the row pushed, so that the next row finds Back_E closed
    // again. This holds for at most one opened place per row.
    if (!c.opened.empty()) gCurrentUser.mMapLevels.pop_back();
  }
  // Through the logic's seam the steps come along.
  int steps = -1;
  // The loop ended with a row without work, so Back_D is now the only target. The -1 above shows
  // that the call really writes the steps.
  Level(L"Back_D").mWork = 1;
  EXPECT_EQ(gLogicMap->FindHintRoute(&mEpisod, &steps), L"TPO_b");
  EXPECT_EQ(steps, 2);
  // From a scene that is no place of the map there is no route.
  CWorkLevel elsewhere(mCore.get(), L"Back_Q.xml");
  mEpisod.mCurrent = &elsewhere;
  EXPECT_EQ(mMap->FindHintRoute(&mEpisod), L"");
}

TEST_F(MapTest, TheHintMarksTheTargetOnceTheMapIsOpen) {
  Level(L"Back_D").mWork = 1;
  // The route has to be looked for first: it sets Back_D as the target that the hint marks later.
  mMap->FindHintRoute(&mEpisod);
  OpenFully();
  mMap->StartHint();
  EXPECT_EQ(mMap->GetHintState(), 1);
  // StartHint only puts the hint in state 1; the next update of the open map places the mark and
  // moves it to state 2.
  mMap->Update(0.02f, mPointer.get());
  EXPECT_EQ(mMap->GetHintState(), 2);
  ASSERT_EQ(mPanel.mMarks.size(), 1u);
  // Back_D has index 3, and -300 + 100 * 3 = 0.
  EXPECT_FLOAT_EQ(mPanel.mMarks[0].x, 0.0f) << "Back_D's zone";
  mMap->Close();
  EXPECT_EQ(mMap->GetHintState(), 0);
  EXPECT_GE(mPanel.mStops, 1);
}

TEST_F(MapTest, AClickOnAPlaceTravelsThereAfterTheMapHasClosed) {
  OpenFully();
  EXPECT_EQ(ClickAt(-200, 0), 1) << "Back_B";
  EXPECT_EQ(mMap->GetShowState(), -1);
  // The pending action is the prefix a_open_back_ followed by the place's AtionBackOpen value. It
  // is only stored while the map fades out; RunPendingAction hands it to the episode afterwards.
  EXPECT_EQ(mMap->GetPendingAction(), L"a_open_back_PlaceB");
  int ended = 0;
  for (int i = 0; i < 20 && !ended; ++i) ended = mMap->UpdateShowAnimation(0.1f);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(mMap->RunPendingAction(), 1);
  EXPECT_EQ(mEpisod.mRuns, std::vector<std::wstring>{L"a_open_back_PlaceB"});
  // The first run uses the action up, so a second call answers 0 and the episode records nothing
  // more.
  EXPECT_EQ(mMap->RunPendingAction(), 0) << "once";

  // The current place closes the map without travelling; a place not opened, or one whose
  // travel action is a single letter, takes no click.
  const struct {
    const char* name;
    float x;
    int closes;
  } cases[] = {{"the current place", -300, 1}, {"not opened", 100, 0}, {"a one-letter travel action", 200, 0}};
  // The points follow from the places' spacing: -300 is Back_A, the profile's current place, 100
  // is Back_E and 200 is Back_D2. The map is opened anew for each row because the first one leaves
  // it closing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFully();
    EXPECT_EQ(ClickAt(c.x, 0), c.closes);
    EXPECT_EQ(mMap->GetPendingAction(), L"");
  }
  // The close button closes it too; the panel's diary button asks for the diary next.
  OpenFully();
  EXPECT_EQ(ClickAt(400, 300), 1);
  gLogicMap->SetSwitchRequested(1);
  EXPECT_EQ(gLogicMap->IsSwitchRequested(), 1);
  mMap->Open(&mEpisod);
  EXPECT_EQ(gLogicMap->IsSwitchRequested(), 0) << "every opening clears it";
}

TEST_F(MapTest, AtMostAHundredPlacesAreKept) {
  std::string levels;
  // 103 entries go three past the bound. P0 to P99 are kept, so the last one is P99 and the log
  // names P100, the first to be refused.
  for (int i = 0; i < 103; ++i) levels += "<Level Name=\"P" + std::to_string(i) + "\"><InMap Value=\"0\"/></Level>";  // no models
  WriteMap(levels);
  ASSERT_EQ(mMap->Locations().size(), static_cast<size_t>(CMap::kMaxLocations));
  EXPECT_EQ(mMap->Locations().back()->mName, L"P99");
  EXPECT_NE(Log().find("more than 100 locations; P100"), std::string::npos);
}

// ---- the diary ----

class DnevnikTest : public WindowFixture {
 protected:
  // Three page forms are written, each with a single label named after its page, so that the label
  // found in a loaded page tells which page is shown.
  void SetUp() override {
    WindowFixture::SetUp();
    Write("Data/Interface/Dnevnik.xml",
          "<Form Name=\"Dnevnik\"><Button Name=\"BClose\" X=\"400\" Z=\"300\" Width=\"40\" Height=\"40\"/>"
          "<Button Name=\"BLeft\" X=\"-400\" Z=\"-200\" Width=\"40\" Height=\"40\"/>"
          "<Button Name=\"BRight\" X=\"400\" Z=\"-200\" Width=\"40\" Height=\"40\"/>"
          "<Label Name=\"LPageLeft\" X=\"-200\" Z=\"-200\" Width=\"40\" Height=\"20\"/>"
          "<Label Name=\"LPageRight\" X=\"200\" Z=\"-200\" Width=\"40\" Height=\"20\"/></Form>");
    for (const char* page : {"p1", "p2", "p3"})
      Write(std::string("Data/Interface/Note/") + page + ".xml",
            std::string("<Form Name=\"") + page + "\"><Label Name=\"L_" + page + "\" X=\"0\" Z=\"0\"/></Form>");
    mDiary = std::make_unique<CDnevnik>(mCore.get(), nullptr);
    ASSERT_GE(mDiary->Load(L"Data/Interface/Dnevnik.xml", 9, 0), 0) << Log();
  }
  void TearDown() override {
    mDiary.reset();
    WindowFixture::TearDown();
  }
  void OpenFully() {
    mDiary->Open(nullptr);
    for (int i = 0; i < 20 && mDiary->GetShowState() != 0; ++i) mDiary->UpdateShowAnimation(0.1f);
    ASSERT_EQ(mDiary->GetShowState(), 0);
  }
  std::string Numbers() {
    return Narrow(mDiary->GetChild(L"LPageLeft")->GetText()) + "/" + Narrow(mDiary->GetChild(L"LPageRight")->GetText());
  }
  std::string PageShown() {
    qvrgame::CGUIForm* page = mDiary->GetPageForm();
    // Gives the name of the page's first child, or an empty string when no page form is loaded or
    // it has no child.
    return page && page->IterateChild(nullptr) ? Narrow(page->IterateChild(nullptr)->GetName()) : "";
  }
  bool Enabled(const wchar_t* b) { return mDiary->GetChild(b)->GetEnable() != 0; }
  // A click on a button; then frames until a page turn is over.
  void Click(float x, float z) {
    // Since the answer is 0 on the press frame too, ClickWith always goes on to the release frame
    // here.
    ClickWith(x, z, [&] { return mDiary->Update(0.016f, mPointer.get()); });  // it always answers 0
    for (int i = 0; i < 10; ++i) mDiary->Update(0.016f, mPointer.get());
  }
  std::unique_ptr<CDnevnik> mDiary;
};

// Double page n carries the numbers 2n - 1 and 2n, so stored page 2 shows 3/4. Stored page 9 of
// three is brought down to 3 and shows 5/6. A page without a form still counts for numbers and
// arrows: as the second of two it shows 3/4 with only the left arrow on.
TEST_F(DnevnikTest, TheDoublePagesOpenWhereTheyWereLeftAndTurn) {
  const struct {
    const char* name;
    std::vector<std::wstring> pages;
    int stored;
    std::string numbers;
    std::string shown;
    bool left, right;
  } cases[] = {
      {"no pages: numbers 1 and 2, both arrows off, no page", {}, 0, "1/2", "", false, false},
      {"the stored page", {L"p1", L"p2", L"p3"}, 2, "3/4", "L_p2", true, true},
      {"beyond the last: the last", {L"p1", L"p2", L"p3"}, 9, "5/6", "L_p3", true, false},
      {"a page whose form is missing stays empty", {L"p1", L"gone"}, 2, "3/4", "", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gCurrentUser.mDnevnikPages = c.pages;
    gCurrentUser.mDnevnikCurrentPage = c.stored;
    OpenFully();
    EXPECT_EQ(Numbers(), c.numbers);
    EXPECT_EQ(PageShown(), c.shown);
    EXPECT_EQ(Enabled(L"BLeft"), c.left);
    EXPECT_EQ(Enabled(L"BRight"), c.right);
  }
  // Turning back from the third double page: one turn per click, kept in the profile.
  gCurrentUser.mDnevnikPages = {L"p1", L"p2", L"p3"};
  gCurrentUser.mDnevnikCurrentPage = 3;
  OpenFully();
  Click(-400, -200);
  EXPECT_EQ(PageShown(), "L_p2");
  EXPECT_EQ(gCurrentUser.mDnevnikCurrentPage, 2);
  Click(400, -200);
  EXPECT_EQ(PageShown(), "L_p3");
  EXPECT_EQ(mDiary->GetTurn(), 0);
}

TEST_F(DnevnikTest, ClosingFadesOutAndTheMapButtonAsksForTheMap) {
  gCurrentUser.mDnevnikPages = {L"p1"};
  OpenFully();
  ILogicDnevnik* side = gLogicDnevnik;
  ASSERT_EQ(side, mDiary->LogicSide());
  // An open diary answers 0; once the close button has been clicked the same call answers
  // something else, and the fade is then driven through the same interface.
  EXPECT_EQ(side->Update(0.016f, mPointer.get()), 0);
  Click(400, 300);  // the close button
  EXPECT_LT(mDiary->GetShowState(), 0);
  EXPECT_NE(side->Update(0.016f, mPointer.get()), 0) << "the episode sees it closing";
  int ended = 0, steps = 0;
  for (; steps < 30 && !ended; ++steps) ended = side->UpdateShowAnimation(0.1f);
  EXPECT_EQ(ended, 1);
  // The count includes the step that ended the fade, so ten steps of 0.1 make at least one second.
  EXPECT_GE(steps, 10) << "a second's fade";
  EXPECT_EQ(mDiary->GetPageForm(), nullptr) << "unloaded";
  side->SetSwitchRequested(1);
  EXPECT_EQ(side->IsSwitchRequested(), 1);
}

// Ten named entries are given, two more than are kept, besides an empty one in front. The load
// must still succeed, keep eight and log the bound.
TEST_F(DnevnikTest, AtMostEightGlintLoopsAreKept) {
  std::string models = "<Models>\n", blicks;
  for (int i = 0; i < 10; ++i) {
    models += "<Model Name=\"G" + std::to_string(i) + "\" Transform=\"1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1\">"
              "<SubMesh Vertices=\"3\" Indices=\"3\"><Positions>-2 0 2  2 0 2  2 0 -2</Positions><Indices>0 1 2</Indices>"
              "</SubMesh></Model>\n";
    blicks += "<Blick><Properties NameModel=\"G" + std::to_string(i) + "\" CountKadr=\"1\"/></Blick>";
  }
  Write("Ulvane3_dnevnik.qvrm", models + "<Model Name=\"PO_dnevnikBack\"><SubMesh Vertices=\"3\" Indices=\"3\">"
                                         "<Positions>0 0 0  1 0 0  1 0 1</Positions><Indices>0 1 2</Indices></SubMesh>"
                                         "</Model></Models>\n");
  Write("Ulvane3_dnevnik.qvrt", "<Models><Model Name=\"TPO_dnevnikBack\"><Triangles Count=\"1\">0 0 0  1 0 0  1 0 1"
                                "</Triangles></Model></Models>\n");
  Write("Data/Interface/dnevnik_anim.xml", "<Objects><Blick/>" + blicks + "</Objects>");
  // SetUp loaded its diary before the model and animation files above were written, so a new one
  // is loaded to read them.
  mDiary = std::make_unique<CDnevnik>(mCore.get(), nullptr);
  ASSERT_GE(mDiary->Load(L"Data/Interface/Dnevnik.xml", 9, 0), 0) << Log();
  EXPECT_EQ(mDiary->GetGlintLoopCount(), CDnevnik::kGlintLoops);
  EXPECT_NE(Log().find("more than 8 Blick entries"), std::string::npos);
}

}  // namespace
