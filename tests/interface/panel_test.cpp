// The game panel's layout, modes, item lists and item in hand.
#include <cmath>

#include "qvrgame/GeometryObject.h"
#include "qvrgame/StaticObject3D.h"
#include "PanelFixture.h"
#include "Text/WideText.h"

namespace paneltest {
namespace {

// A null object gives the origin, so a failed lookup shows up as a wrong position instead of a
// crash.
qvrmath::Vec3<float> At(qvrgame::CBaseGeometryObject* o) { return o ? o->GetPosition3D() : qvrmath::Vec3<float>{}; }

// ReInit runs at each size on the same panel, and the controls are compared with where they stood
// at 1024 x 768. Each offset is half of what the screen has beyond that size, taken negative: 1280
// x 960 gives (768 - 960) / 2 = -96 for the bottom and (1024 - 1280) / 2 = -128 for the left.
TEST_F(PanelTest, LaysItselfOutForEveryInterfaceSize) {
  struct SCase {
    float w, h, bottom, left;
  } const cases[] = {{1024, 768, 0, 0}, {1280, 960, -96, -128}, {1280, 800, -16, -128}, {1152, 864, -48, -64},
                     {1600, 1200, -96, -128}};  // beyond 1280 x 960 the panel keeps to that size
  gInterfaceWidth = 1024, gInterfaceHeight = 768;
  mPanel->ReInit();
  qvrgame::CGUIBaseObject* diary = mPanel->Control(L"BDnevnik");      // left and bottom
  qvrgame::CGUIBaseObject* hint = mPanel->Control(L"BHint");          // right and bottom
  qvrgame::CGUIBaseObject* skip = mPanel->Control(L"BSkipDialog");    // right and top
  qvrgame::CGUIBaseObject* bar = mPanel->Control(L"gp_podlojka_niz");  // drawn with the slide
  ASSERT_TRUE(diary && hint && skip && bar);
  const auto diary0 = At(diary), hint0 = At(hint), skip0 = At(skip), bar0 = At(bar);
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    gInterfaceWidth = c.w, gInterfaceHeight = c.h;
    mPanel->ReInit();
    EXPECT_FLOAT_EQ(mPanel->GetBottomOffset(), c.bottom);
    EXPECT_FLOAT_EQ(mPanel->GetLeftOffset(), c.left);
    // The shut bar lies 83 units under the bottom offset, so at 1280 x 960 it rests at -96 - 83 =
    // -179.
    EXPECT_FLOAT_EQ(mPanel->GetSlidePos(), c.bottom - 83.0f) << "closed";
    EXPECT_FLOAT_EQ(At(diary).x, diary0.x + c.left);
    EXPECT_FLOAT_EQ(At(diary).z, diary0.z + c.bottom);
    // The left offset is negative, so subtracting it moves right-hand controls outwards: with -128
    // the hint button goes 128 to the right. The skip button's height is mirrored in the same way.
    EXPECT_FLOAT_EQ(At(hint).x, hint0.x - c.left);
    EXPECT_FLOAT_EQ(At(hint).z, hint0.z + c.bottom);
    EXPECT_FLOAT_EQ(At(skip).x, skip0.x - c.left);
    EXPECT_FLOAT_EQ(At(skip).z, skip0.z - c.bottom);
    EXPECT_FLOAT_EQ(At(bar).z, bar0.z) << "the slide carries the bottom offset";
  }
  // Coming back to the first size must give the first positions again; a ReInit that added its
  // offsets to places already shifted would drift here.
  gInterfaceWidth = 1024, gInterfaceHeight = 768;
  mPanel->ReInit();
  EXPECT_FLOAT_EQ(At(diary).x, diary0.x);
  EXPECT_FLOAT_EQ(At(hint).z, hint0.z);
}

// The comparison is exact and minds the case: "Hog" gets mode 5, as the unlisted "hog2" does, and
// not the mode 1 of "hog". The rows also depend on their order, because the row after
// "minigame_extr" is what proves that the buttons come back.
TEST_F(PanelTest, FollowsTheSceneModesByTheirExactNames) {
  struct SCase {
    const wchar_t* name;
    int mode;
    bool extr;
  } const cases[] = {{L"hog", 1, false},      {L"push", 0, false},          {L"minigame", 2, false},
                     {L"dialog", 3, false},   {L"minigame_extr", 2, true},  {L"hpush", 4, false},
                     {L"hog2", 5, false},     {L"Hog", 5, false},           {L"", 5, false}};
  qvrgame::CGUIBaseObject* menu = mPanel->Control(L"BMenu");
  ASSERT_NE(menu, nullptr);
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << text::WideToUtf8(c.name));
    // Set anew for each row, so that a zero found afterwards comes from this row's SetSceneMode
    // and not from an earlier one.
    gCurrentUser.mSkipTimer = 30.0f;
    mPanel->SetSceneMode(c.name, L"MG_test");
    EXPECT_EQ(mPanel->GetSceneMode(), c.mode);
    EXPECT_EQ(mPanel->IsExtrMode(), c.extr);
    EXPECT_EQ(menu->GetVisible(), c.extr ? 0 : 1) << "the buttons show again after an extr mini-game";
    if (std::wstring(c.name).starts_with(L"minigame")) {
      EXPECT_EQ(gCurrentUser.mSkipTimer, 0.0f) << "the skip recharges afresh";
    }
  }
  // The list modes fade the inventory out; push fades it back in over a second.
  mPanel->SetSceneMode(L"hog", L"");
  // Fading out takes no frames here: the value is 0 straight after the mode is set, while the way
  // back is gradual.
  EXPECT_EQ(mPanel->GetInventoryFade(), 0.0f);
  mPanel->SetSceneMode(L"push", L"");
  for (int i = 0; i < 30; ++i) Frame();
  // Thirty frames are half of the second, hence 0.5; the tolerance of 0.02 leaves room for about
  // one frame of 1/60.
  EXPECT_NEAR(mPanel->GetInventoryFade(), 0.5f, 0.02f);
  mPanel->Reset();
  EXPECT_EQ(mPanel->GetSceneMode(), 0);
  EXPECT_EQ(mPanel->GetInventoryFade(), 1.0f);
}

// The three lists go through the same checks by way of a function that adds and a pointer to the
// member that counts. The 52 logic items cover the largest capacity plus its two refused names, so
// a refusal comes from the full list and not from an unknown name.
TEST_F(PanelTest, FixedListsRefuseAndLogPastTheirEnd) {
  for (int i = 0; i < 52; ++i) AddLogicItem(Name(i));
  struct SCase {
    const char* message;
    int capacity;
    void (*add)(CGamePanel&, const std::wstring&);
    int (CGamePanel::*count)() const;
  } const cases[] = {
      {"Too many items", 50, [](CGamePanel& p, const std::wstring& n) { p.AddPredmet(n, L"", 0, 0); },
       &CGamePanel::GetInventoryCount},
      {"Too many HogPushPredmet", 50, [](CGamePanel& p, const std::wstring& n) { p.AddHogPushPredmet(n); },
       &CGamePanel::GetHogPushCount},
      {"Too many Hog2PushPredmet", 4,
       [](CGamePanel& p, const std::wstring& n) { p.AddHog2PushPredmet(n, 0, {}); }, &CGamePanel::GetHog2PushCount},
  };
  // Traced for the capacity of 4: names 0 to 3 go in, 4 and 5 are refused with a message each, and
  // name 0 offered again brings the third. Counts are taken relative to the start of each row
  // because the log keeps growing.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.message);
    const int before = Count(c.message);
    for (int i = 0; i < c.capacity + 2; ++i) c.add(*mPanel, Name(i));
    EXPECT_EQ((mPanel->*c.count)(), c.capacity);
    EXPECT_EQ(Count(c.message), before + 2) << "each refused item is logged";
    c.add(*mPanel, Name(0));  // a name already there: nothing, and nothing logged
    EXPECT_EQ((mPanel->*c.count)(), c.capacity);
    EXPECT_EQ(Count(c.message), before + 3) << "a full list refuses before it looks for the name";
  }
  // Two unknown names are offered but one message is expected. The hog2 list still holds its four
  // when the first comes, whereas Reset has emptied the inventory before the second.
  const int before = Count("No find predmet for logic");
  mPanel->AddHog2PushPredmet(L"no_such", 0, {});
  mPanel->Reset();
  mPanel->AddPredmet(L"no_such", L"", 0, 0);
  EXPECT_EQ(mPanel->GetInventoryCount(), 0);
  EXPECT_EQ(Count("No find predmet for logic"), before + 1);
  mPanel->AddPredmet(L"oil_can", L"", 0, 0);
  mPanel->AddPredmet(L"oil_can", L"", 0, 0);
  EXPECT_EQ(mPanel->GetInventoryCount(), 1) << "a duplicate is ignored";
}

TEST_F(PanelTest, TheInventoryPagesSevenAtATime) {
  for (int i = 0; i < 8; ++i) AddLogicItem(Name(i));
  for (int i = 0; i < 7; ++i) mPanel->AddPredmet(Name(i), L"", 0, 0);
  qvrgame::CGUIBaseObject* right = mPanel->Control(L"BRight");
  qvrgame::CGUIBaseObject* left = mPanel->Control(L"BLeft");
  ASSERT_TRUE(right && left);
  Frame();
  EXPECT_EQ(right->GetEnable(), 0) << "seven items fit";
  EXPECT_EQ(left->GetEnable(), 0);
  // The eighth scrolls the bar so that the last seven show; it arrives in the last slot.
  mPanel->AddPredmet(Name(7), L"", 0, 0);
  // With eight items and seven slots the first one shown is 8 - 7 = 1, counted from zero.
  EXPECT_EQ(mPanel->GetFirstVisible(), 1);
  // Slots are 79 apart starting at -236, so the seventh is at -236 + 474 = 238.
  EXPECT_FLOAT_EQ(mPanel->GetInventoryItem(7)->mSlotPos.x, -236.0f + 6 * 79.0f);
  // Back to the first page with BLeft, then one click on BRight shows items 2..8.
  Frame();
  PointAt(At(left).x, At(left).z);
  Click();
  EXPECT_EQ(mPanel->GetFirstVisible(), 0);
  Frame();
  EXPECT_EQ(right->GetEnable(), 1);
  EXPECT_EQ(left->GetEnable(), 0);
  PointAt(At(right).x, At(right).z);
  Click();
  EXPECT_EQ(mPanel->GetFirstVisible(), 1);
  EXPECT_FLOAT_EQ(mPanel->GetInventoryItem(1)->mSlotPos.x, -236.0f);
  // The items slide to their new places at 500 units a second.
  for (int i = 0; i < 60; ++i) Frame();
  // A step of 79 units at 500 a second takes about 0.16 seconds, so sixty frames leave the slides
  // long finished. Item 0, scrolled out, waits one slot to the left of the first, at -315.
  EXPECT_FLOAT_EQ(mPanel->GetInventoryItem(1)->mPos.x, -236.0f);
  EXPECT_FLOAT_EQ(mPanel->GetInventoryItem(0)->mPos.x, -236.0f - 79.0f);
}

TEST_F(PanelTest, AnItemIsTakenFromItsSlotAndComesBackOnTheRightButton) {
  mPanel->AddPredmet(L"oil_can", L"", 0, 0);
  const SPanelItem& can = *mPanel->GetInventoryItem(0);
  // Over the open bar's first slot.
  for (int i = 0; i < 60; ++i) Frame();
  // A slot's position is relative to the bar, so the slide is added to get the point on the
  // screen.
  PointAt(can.mSlotPos.x, can.mSlotPos.z + mPanel->GetSlidePos());
  mEpisod.mAccept = 0;  // the episode refuses: nothing is taken
  Click();
  EXPECT_TRUE(mPanel->IsCursorEmpty());
  mEpisod.mAccept = 1;
  // Cleared so that the list can be compared whole, without anything the refused click may have
  // run.
  mEpisod.mRuns.clear();
  // The press is sent without its release, which shows that the item is taken on the button going
  // down.
  Frame({WM_LBUTTONDOWN});
  EXPECT_EQ(mPanel->GetCursorPredmet(), L"oil_can") << "taken on the press";
  EXPECT_EQ(can.mState, SPanelItem::kHeld) << "the same press does not put it back";
  const std::vector<std::wstring> runs = {L"gpanel_mc_" + can.mPanelText, L"gpanel_in_cursor_oil_can"};
  EXPECT_EQ(mEpisod.mRuns, runs);
  Frame({WM_LBUTTONUP});
  PointAt(100.0f, 100.0f);
  RightClick();
  EXPECT_TRUE(mPanel->IsCursorEmpty());
  EXPECT_EQ(can.mState, SPanelItem::kFlying) << "it flies back into its slot";
  EXPECT_EQ(mEpisod.mCleared, std::vector<std::wstring>{L"oil_can"});
  EXPECT_TRUE(can.mModel->GetMesh()->GetSubMesh(0)->mTexture[0].IsLoaded()) << "drawn with its picture";
  for (int i = 0; i < 61; ++i) Frame();
  EXPECT_EQ(can.mState, SPanelItem::kInBar);
}

// Being used and being removed are separate steps. Dropping with mode 2 empties the hand but
// leaves the item held, where the right button would have sent it flying back; RemovePredmet then
// takes the counter away at once, while the item stays in the list as leaving until its frames
// have run.
TEST_F(PanelTest, AnItemUsedOnTheSceneIsRemovedFromTheBarAndTheProfile) {
  AddLogicItem(L"rope");
  gCurrentUser.SetCounter(L"oil_can", 1);
  gCurrentUser.SetCounter(L"rope", 1);
  mPanel->Reset();  // the inventory comes from the profile's counters
  ASSERT_EQ(mPanel->GetInventoryCount(), 2);
  // A null model picks an item of the inventory; an item of the scene is passed with its own
  // object.
  mPanel->SelectPredmet(L"oil_can", nullptr);
  EXPECT_TRUE(mPanel->HasCursorPredmet());
  mPanel->DropCursorPredmet(2);  // used on the scene
  EXPECT_TRUE(mPanel->IsCursorEmpty());
  EXPECT_EQ(mPanel->GetInventoryItem(0)->mState, SPanelItem::kHeld) << "invisible until it is removed";
  mPanel->RemovePredmet(L"oil_can");
  EXPECT_FALSE(gCurrentUser.HasCounter(L"oil_can"));
  EXPECT_EQ(mPanel->GetInventoryItem(0)->mState, SPanelItem::kLeaving);
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_EQ(mPanel->GetInventoryCount(), 1);
  EXPECT_EQ(mPanel->GetInventoryItem(0)->mName, L"rope");
  EXPECT_FLOAT_EQ(mPanel->GetInventoryItem(0)->mSlotPos.x, -236.0f) << "the rope moves into the first slot";
}

TEST_F(PanelTest, AHeldSceneItemGoesBackToItsPlaceAndIsOpenedAgain) {
  // The panel moves this object during the flight, so it has to outlive every frame below.
  qvrgame::CStaticObject3D rag(gGameCore);
  rag.SetPosition3D({120.0f, 0.0f, -40.0f});
  mPanel->SelectPredmet(L"rag", &rag);
  EXPECT_EQ(mPanel->GetCursorPredmet(), L"rag");
  Frame();  // the pending selection ends
  PointAt(-200.0f, 100.0f);
  Frame();
  RightClick();
  EXPECT_TRUE(mPanel->IsCursorEmpty());
  EXPECT_EQ(mEpisod.mOpened, std::vector<std::wstring>{L"sfind/rag"});
  EXPECT_EQ(mEpisod.mRuns.back(), L"a_return_sfind_rag");
  EXPECT_TRUE(mPanel->IsFlyingBack());
  // Twenty frames of 1/60 make a third of a second; the twenty-first makes sure that the flight is
  // over.
  for (int i = 0; i < 21; ++i) Frame();
  EXPECT_FALSE(mPanel->IsFlyingBack()) << "a third of a second";
  EXPECT_FLOAT_EQ(rag.GetPosition3D().x, 120.0f);
  EXPECT_FLOAT_EQ(rag.GetPosition3D().z, -40.0f);
}

TEST_F(PanelTest, ItemsFlyInFromTheItemWindow) {
  ASSERT_NE(mPanel->GetPredmetMenu(), nullptr);
  // Naming the item window as the source makes the item start there, so the window must exist
  // before this call.
  mPanel->AddPredmet(L"oil_can", L"p_menu", 0, 0);
  const SPanelItem& can = *mPanel->GetInventoryItem(0);
  EXPECT_EQ(can.mState, SPanelItem::kFlying);
  const qvrmath::Vec3<float> from = mPanel->GetPredmetMenu()->GetPredmetPosition();
  EXPECT_FLOAT_EQ(can.mStartPos.z, from.z);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(can.mPos.z, std::min(from.z, can.mTargetPos.z)) << "on its arc";
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(can.mState, SPanelItem::kInBar);
  EXPECT_FLOAT_EQ(can.mPos.x, can.mSlotPos.x);
}

}  // namespace
}  // namespace paneltest
