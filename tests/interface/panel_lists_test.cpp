// The panel's hidden-object list and flying names, the item-received window, the cursor
// kinds, the morph effect and the ghost counter.
#include <cmath>
#include <numbers>

#include "qvrgame/GUIControls.h"
#include "qvrgame/StaticObject3D.h"
#include "Logic/LogicInterface.h"
#include "PanelFixture.h"
#include "Text/WideText.h"

namespace paneltest {
namespace {

SHogSlotEntry HogItem(int slot, const std::wstring& text, std::vector<int32_t> pieces, float alpha = 1.0f) {
  SHogSlotEntry e;
  e.mSlot = slot;
  e.mText = text;
  e.mOpenPieces = std::move(pieces);
  e.mMarker = alpha;
  return e;
}

class HogListTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    mEpisod.mHogItems = {HogItem(1, L"Book", {1}), HogItem(2, L"Cup", {2, 3}), HogItem(3, L"Candlestick", {4}, -1.0f)};
    mEpisod.mNotPickable = L"THK_room_04";  // the candlestick lies in a region
    mPanel->SetSceneMode(L"hog", L"");
    mPanel->LoadHogList(L"room");
  }
  const SHogListEntry& Entry(int i) const { return mPanel->GetHogList()[static_cast<size_t>(i)]; }
  std::wstring LabelText(int i) const { return Entry(i).mLabel ? Entry(i).mLabel->GetText() : L"?"; }
};

TEST_F(HogListTest, ShowsTheListAndStrikesFoundPieces) {
  EXPECT_EQ(mPanel->GetHogListName(), L"room");
  EXPECT_EQ(LabelText(0), L"Book");
  EXPECT_EQ(LabelText(1), L"Cup (2)");
  EXPECT_EQ(LabelText(3), L"") << "no item on the fourth label";
  EXPECT_EQ(Entry(0).mObjectName, L"THK_room_01");
  EXPECT_EQ(Entry(0).mLabel->GetColorText(), 0xFF000000u);
  EXPECT_EQ(Entry(2).mLabel->GetColorText(), 0xFF990000u) << "not pickable in this scene";
  EXPECT_EQ(mPanel->Control(L"LOstalos")->GetText().back(), L'3');
  // Another list or a piece that is not on it: false, no flying name.
  qvrgame::CStaticObject3D found(gGameCore);
  EXPECT_FALSE(mPanel->RemoveHogListObject(L"other", 1, &found));
  EXPECT_FALSE(mPanel->RemoveHogListObject(L"room", 9, &found));
  EXPECT_TRUE(mPanel->GetMoveTexts().empty());
  EXPECT_TRUE(mPanel->RemoveHogListObject(L"room", 3, &found));
  EXPECT_EQ(LabelText(1), L"Cup") << "one left";
  EXPECT_TRUE(mPanel->RemoveHogListObject(L"room", 1, &found));
  EXPECT_EQ(Entry(0).mDone, 1);
  EXPECT_EQ(mPanel->GetMoveTexts().size(), 2u);
  // The episode then builds the list again without the book: its label empties.
  mEpisod.mHogItems = {HogItem(2, L"Cup", {2}), HogItem(3, L"Candlestick", {4})};
  mPanel->LoadHogList(L"room");
  EXPECT_EQ(LabelText(0), L"");
  EXPECT_EQ(LabelText(1), L"Cup");
}

TEST_F(HogListTest, ItemsGivenAFreeLabelFadeInAfterASecond) {
  auto alpha = [&] { return Entry(2).mLabel->GetAlpha(); };
  Frame();
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_NEAR(alpha(), 0.0f, 1e-4);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(alpha(), 0.5f, 1e-3);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

// The names' fades run on while the inventory is shown; going back to the list, its labels
// take the fade and the colour at once, before the first update of the mode.
TEST_F(HogListTest, AModeChangeMidFadeKeepsTheFadeAndTheColour) {
  qvrgame::CGUIBaseObject* label = Entry(2).mLabel;
  ASSERT_NE(label, nullptr);
  for (int i = 0; i < 30; ++i) Frame();  // the candlestick's fade at -0.5
  mPanel->SetSceneMode(L"push", L"");
  mEpisod.mNotPickable.clear();  // it can now be found in the scene
  for (int i = 0; i < 60; ++i) Frame();
  mPanel->SetSceneMode(L"hog", L"");
  EXPECT_NEAR(label->GetAlpha(), 0.5f, 1e-3) << "the fade ran on in the other mode";
  EXPECT_EQ(label->GetColorText(), 0xFF000000u) << "the colour of a pickable object";
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(label->GetAlpha(), 1.0f);
}

TEST_F(HogListTest, TheNameFliesLetterByLetterThenShowsAndFades) {
  struct SCase {
    std::wstring name;
    float step;
    float x;  // the found object's x
    float expectX;  // where the name rests (kept within -510..510)
  } const cases[] = {{L"Lantern bk", 0.08f, 0.0f, 0.0f},
                     {L"Twenty letter name!!", 0.04f, 0.0f, 0.0f},
                     {L"Candlestick", 0.8f / 11.0f, 505.0f, 0.0f},
                     {L"Candlestick", 0.8f / 11.0f, -505.0f, 0.0f}};
  auto* move = dynamic_cast<qvrgame::CGUILabel*>(mPanel->Control(L"L_MoveText"));
  ASSERT_NE(move, nullptr);
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.name));
    mPanel->ClearMoveTexts();
    mEpisod.mHogItems = {HogItem(1, c.name, {1})};
    mPanel->LoadHogList(L"room");
    qvrgame::CStaticObject3D found(gGameCore);
    found.SetPosition3D({c.x, 0.0f, 100.0f});
    ASSERT_TRUE(mPanel->RemoveHogListObject(L"room", 1, &found));
    const SMoveText& m = mPanel->GetMoveTexts().front();
    ASSERT_EQ(m.mLetterTimers.size(), c.name.size());
    EXPECT_FLOAT_EQ(m.mLetterTimers[1], -c.step);
    move->SetText(c.name.c_str());
    const float half = move->GetTextLenght3D() / 2.0f;
    if (c.x > 0) {
      EXPECT_FLOAT_EQ(m.mRestPos.x, 510.0f - half);
    } else if (c.x < 0) {
      EXPECT_FLOAT_EQ(m.mRestPos.x, half - 510.0f);
    } else {
      EXPECT_FLOAT_EQ(m.mRestPos.x, c.expectX);
    }
    EXPECT_FLOAT_EQ(m.mRestPos.z, 85.0f);
    // The last letter starts (n - 1) steps late and flies half a second.
    const float flight = (static_cast<float>(c.name.size()) - 1.0f) * c.step + 0.5f;
    const int frames = static_cast<int>(std::ceil(flight / kDt));
    for (int i = 0; i < frames - 2; ++i) Frame();
    EXPECT_EQ(mPanel->GetMoveTexts().front().mPhase, 0);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(mPanel->GetMoveTexts().front().mPhase, 1);
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_EQ(mPanel->GetMoveTexts().front().mPhase, 2);
    for (int i = 0; i < 62; ++i) Frame();
    EXPECT_TRUE(mPanel->GetMoveTexts().empty()) << "gone after its fade";
  }
}

TEST_F(PanelTest, TheItemWindowOpensWaitsForANewClickAndCloses) {
  CPredmetMenu& window = *mPanel->GetPredmetMenu();
  const int before = Count("SetPredmet. No find logic push predmet.");
  EXPECT_FALSE(mPanel->ShowPredmetMenu(L"no_such"));
  EXPECT_EQ(Count("SetPredmet. No find logic push predmet."), before + 1);
  EXPECT_EQ(mPanel->UpdatePredmetMenu(kDt, gMouseCursor), -2) << "nothing shown";
  AddLogicItem(L"rope", 3);
  // The button that gave the item is still held when the window opens.
  Input({WM_LBUTTONDOWN});
  ASSERT_TRUE(mPanel->ShowPredmetMenu(L"rope"));
  EXPECT_EQ(window.GetState(), CPredmetMenu::kOpening);
  EXPECT_EQ(window.GetCountLabel()->GetText(), L"3");
  EXPECT_EQ(window.GetTextControl()->GetText(), L"text_rope");
  int frames = 0;
  while (window.GetState() == CPredmetMenu::kOpening && frames < 100) {
    Input({});
    EXPECT_EQ(mPanel->UpdatePredmetMenu(kDt, gMouseCursor), 0);
    ++frames;
  }
  EXPECT_EQ(frames, static_cast<int>(std::ceil(std::numbers::pi / 2 / 7 / kDt))) << "a zoom of pi/14 s";
  EXPECT_FLOAT_EQ(window.GetItemMatrix()(0, 0), 1.0f);
  Input({WM_LBUTTONUP});
  EXPECT_EQ(mPanel->UpdatePredmetMenu(kDt, gMouseCursor), 0) << "the old press does not close it";
  Input({WM_LBUTTONDOWN});
  EXPECT_EQ(mPanel->UpdatePredmetMenu(kDt, gMouseCursor), 0);
  Input({WM_LBUTTONUP});
  EXPECT_EQ(mPanel->UpdatePredmetMenu(kDt, gMouseCursor), -1) << "the frame it starts closing";
  EXPECT_EQ(window.GetState(), CPredmetMenu::kClosing);
  int result = 0;
  for (frames = 0; result != -2 && frames < 100; ++frames) {
    Input({});
    result = mPanel->UpdatePredmetMenu(kDt, gMouseCursor);
  }
  EXPECT_EQ(result, -2);
  EXPECT_EQ(window.GetVisible(), 0);
  // An item of Count 1 shows no count.
  ASSERT_TRUE(mPanel->ShowPredmetMenu(L"oil_can"));
  EXPECT_EQ(window.GetCountLabel()->GetText(), L"");
  EXPECT_EQ(window.GetCountLabel()->GetVisible(), 0);
}

TEST_F(PanelTest, CursorKindsByNameAndTheRestartOnlyOnAChange) {
  struct SCase {
    const wchar_t* kind;
    int mode;
    const wchar_t* cursor;
  } const cases[] = {{L"click", 3, L"cur_click"}, {L"GLAZ", 4, L"cur_glaz"}, {L"Lupa", 5, L"cur_lupa"},
                     {L"push", 2, L"cur_vzat"},   {L"shesterni", 1, L"cur_shesternya"}, {L"other", 0, nullptr}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(text::WideToUtf8(c.kind));
    gMouseCursor->SetCursor(L"cur_def", 1);
    mPanel->SetCursorKind(c.kind);
    EXPECT_EQ(mPanel->GetCursorMode(), c.mode);
    mPanel->UpdateCursor(kDt, gMouseCursor);
    EXPECT_EQ(mPanel->GetAppliedCursorKind(), c.mode);
    EXPECT_EQ(std::wstring(gMouseCursor->GetCursorName()), c.cursor ? c.cursor : L"cur_def");
  }
  // The portal kind in capitals: the arrow object follows the pointer, wobbling.
  qvrgame::CStaticObject3D arrow(gGameCore), target(gGameCore);
  target.SetPosition3D({0.0f, 0.0f, 100.0f});
  mPanel->SetCursorKind(L"PORTAL", &arrow, &target);
  EXPECT_EQ(mPanel->GetCursorMode(), 6);
  PointAt(50.0f, -20.0f);
  for (int i = 0; i < 15; ++i) Frame();  // a quarter of the wobble: 5 units towards the target
  EXPECT_NEAR(arrow.GetPosition3D().x, 50.0f, 1e-3);
  EXPECT_NEAR(arrow.GetPosition3D().z, -15.0f, 0.05);
  EXPECT_FLOAT_EQ(arrow.GetPosition3D().y, 249.0f);
  EXPECT_EQ(gMouseCursor->GetVisible(), 0) << "the arrow stands for the cursor";
  gMouseCursor->SetVisible(1);
}

TEST_F(PanelTest, GhostObjectsAreCountedInTheWindowThatSlidesIn) {
  gCurrentUser.mTutorialTipsOn = 1;
  auto* label = mPanel->Control(L"LGhost");
  ASSERT_NE(label, nullptr);
  mPanel->AddGhostObject();
  EXPECT_TRUE(mPanel->IsGhostOpen());
  EXPECT_EQ(label->GetText(), L"1/40");
  // A click on its close spot in the first two seconds does nothing; later it leaves.
  PointAt(-214.0f + mPanel->GetLeftOffset(), 244.0f);
  Click();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LT(mPanel->GetGhostTimer(), 2.0f);
  Click();
  EXPECT_LT(mPanel->GetGhostTimer(), 2.1f) << "not yet";
  for (int i = 0; i < 60; ++i) Frame();
  Click();
  EXPECT_NEAR(mPanel->GetGhostTimer(), 5.0f + kDt, 1e-4) << "sent on its way out";
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_FALSE(mPanel->IsGhostOpen());
  gCurrentUser.mGhostCount = 40;
  mPanel->AddGhostObject();
  EXPECT_EQ(label->GetText(), L"41/40") << "past forty the count goes on";
  EXPECT_EQ(gCurrentUser.mGhostCountMax, 41);
}

// On a wide screen the waiting window's hidden place, 330 units left of its own, is partly
// in sight: nothing of it may be drawn until it slides in.
TEST_F(PanelTest, TheWaitingGhostWindowIsNotDrawnOnAWideScreen) {
  gInterfaceWidth = 1280, gInterfaceHeight = 800;
  auto batches = [&] { return DrawFrame().BatchCount(); };
  Frame();
  const size_t closed = batches();
  mPanel->AddGhostObject();
  for (int i = 0; i < 80; ++i) Frame();  // 1.33 s: still waiting
  EXPECT_EQ(batches(), closed);
  for (int i = 0; i < 60; ++i) Frame();  // 2.33 s: in its place
  EXPECT_GT(batches(), closed);
  gInterfaceWidth = 1024, gInterfaceHeight = 768;
}

TEST_F(PanelTest, TheMorphEffectIsFullAtAThirdOfASecondAndEndsAtThree) {
  qvrgame::CStaticObject3D changing(gGameCore);
  mPanel->StartMorphEffect({10.0f, 0.0f, 20.0f}, &changing);
  EXPECT_EQ(mPanel->RenderMorphEffect(), 1);
  for (int i = 0; i < 179; ++i) Frame();
  EXPECT_TRUE(mPanel->IsMorphOn());
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(mPanel->IsMorphOn());
  EXPECT_EQ(mPanel->RenderMorphEffect(), 0) << "the level lets it go";
}

TEST_F(PanelTest, TheSkipButtonSendsSkipToTheSceneAndTheHintReachesTheEpisode) {
  mPanel->SetSceneMode(L"minigame", L"MG_test");
  qvrgame::CGUIBaseObject* skip = mPanel->Control(L"BSkip");
  ASSERT_NE(skip, nullptr);
  const qvrmath::Vec3<float> at = skip->GetPosition3D();
  PointAt(at.x, at.z);
  gCurrentUser.mSkipTimer = 200.0f;  // charged
  Frame();
  Click();
  EXPECT_EQ(mEpisod.mBackRuns, std::vector<std::wstring>{L"a_skip"});
  mPanel->SetSceneMode(L"push", L"");
  mEpisod.mHintResult = 1;
  gCurrentUser.mHintTimer = 70.0f;  // charged
  Frame();
  Click();  // the hint button shares the socket
  EXPECT_NE(std::find(mEpisod.mRuns.begin(), mEpisod.mRuns.end(), L"ShowHint"), mEpisod.mRuns.end());
  EXPECT_EQ(gCurrentUser.mHintTimer, 0.0f) << "a hint shown restarts its recharge";
}

// The diary and map buttons open their windows through the episode when the windows exist;
// until then a click says once in the log that the window is not there yet. The menu button
// asks the episode for the pause menu.
TEST_F(PanelTest, TheDiaryMapAndMenuButtonsAskForWhatExists) {
  gCurrentUser.mMapAvailable = 1;
  // The game's start made the diary and the map: first without them.
  ILogicDnevnik* const diary = gLogicDnevnik;
  ILogicMap* const map = gLogicMap;
  gLogicDnevnik = nullptr;
  gLogicMap = nullptr;
  using Install = void (*)(ILogicMap*);  // a diary and a map alike
  struct {
    const wchar_t* button;
    Install install;
    const wchar_t* opens;
    const char* missing;
  } const cases[] = {
      {L"BDnevnik", [](ILogicMap* w) { gLogicDnevnik = w; }, L"OpenDnevnik", "the diary is not there yet"},
      {L"BMap", [](ILogicMap* w) { gLogicMap = w; }, L"OpenMap", "the map is not there yet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.missing));
    qvrgame::CGUIBaseObject* button = mPanel->Control(c.button);
    ASSERT_NE(button, nullptr);
    const qvrmath::Vec3<float> at = button->GetPosition3D();
    PointAt(at.x, at.z);
    mEpisod.mRuns.clear();
    Click();
    Click();
    if (c.opens) {
      EXPECT_EQ(std::count(mEpisod.mRuns.begin(), mEpisod.mRuns.end(), std::wstring(c.opens)), 0);
    }
    EXPECT_EQ(Count(c.missing), 1) << "logged once";
    if (!c.install) continue;
    ILogicMap window;
    c.install(&window);
    mEpisod.mRuns.clear();
    Click();
    c.install(nullptr);
    EXPECT_EQ(std::count(mEpisod.mRuns.begin(), mEpisod.mRuns.end(), std::wstring(c.opens)), 1);
  }
  gLogicDnevnik = diary;
  gLogicMap = map;
  qvrgame::CGUIBaseObject* menu = mPanel->Control(L"BMenu");
  ASSERT_NE(menu, nullptr);
  PointAt(menu->GetPosition3D().x, menu->GetPosition3D().z);
  mEpisod.mRuns.clear();
  Click();
  EXPECT_EQ(std::count(mEpisod.mRuns.begin(), mEpisod.mRuns.end(), std::wstring(L"RequestEscMenu")), 1);
  EXPECT_EQ(mGame.ErrorEntries(), mErrors) << mGame.Log();
}

}  // namespace
}  // namespace paneltest
