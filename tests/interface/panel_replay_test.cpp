// The panel's frame queued again from recorded runs: an unchanged panel is replayed as it
// was recorded, and every change that alters what a control, an item or the list draws
// gives exactly the device record that drawing afresh gives.
#include <cstring>
#include <functional>

#include "Device/RenderDevice.h"
#include "qvrcore/Font.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "PanelFixture.h"
#include "support/DrawRecord.h"

namespace paneltest {
namespace {

using SRecord = testsupport::SDrawRecord;
void ExpectSame(const SRecord& got, const SRecord& want) { testsupport::ExpectSameDrawRecord(got, want); }

class PanelReplayTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    for (int i = 0; i < 10; ++i) {
      AddLogicItem(Name(i));
      mPanel->AddPredmet(Name(i), L"", 0, 0);
    }
    gCurrentUser.mHintTimer = 1000.0f;  // the hint button ready: drawn from the runs
    PointAt(0.0f, -380.0f);             // low over the shut bar: it slides open
    for (int i = 0; i < 150; ++i) Frame();
    ASSERT_FLOAT_EQ(mPanel->GetSlidePos(), 0.0f) << "the bar is open";
  }
  // Both passes, as a level draws them, and the device's record of the frame.
  SRecord Draw() { return testsupport::TakeDrawRecord(DrawFrame()); }
  // The frame drawn with nothing recorded before it, every item listed.
  SRecord Fresh() {
    mPanel->SetDrawReplay(false);
    mPanel->SetDrawReplay(true);
    return Draw();
  }
  qvrgame::CGUIBaseObject* C(const wchar_t* name) {
    qvrgame::CGUIBaseObject* c = mPanel->Control(name);
    EXPECT_NE(c, nullptr) << "no control " << std::string(name, name + std::wcslen(name));
    return c;
  }
};

TEST_F(PanelReplayTest, AnUnchangedPanelIsReplayedAsItWasRecorded) {
  const SRecord recorded = Fresh();
  const uint64_t replayed = mPanel->ReplayedRuns(), recordedRuns = mPanel->RecordedRuns();
  Frame();
  const SRecord again = Draw();
  EXPECT_GT(mPanel->ReplayedRuns(), replayed) << "nothing was replayed";
  EXPECT_EQ(mPanel->RecordedRuns(), recordedRuns) << "an unchanged panel was recorded again";
  ExpectSame(again, recorded);
}

TEST_F(PanelReplayTest, EveryChangeGivesTheRecordOfAFreshDraw) {
  struct SCase {
    const char* what;
    std::function<void()> change;
    int frames = 1;  // frames updated after the change, each compared
  };
  const std::vector<SCase> cases = {
      {"a label's text", [&] { C(L"LInventory")->SetText(L"Something else"); }},
      {"a label's colour", [&] { C(L"LInventory")->SetColorText(0xFF20A040u); }},
      {"a button hidden", [&] { C(L"BMenu")->SetVisible(0); }},
      {"a button disabled", [&] { C(L"BDnevnik")->SetEnable(0); }},
      {"a control moved", [&] { C(L"gp_verh")->AddPositionX3D(12.0f); }},
      {"a control resized", [&] { C(L"gp_right_side")->SetSize(120.0f, 100.0f); }},
      {"a control's alpha", [&] { C(L"gp_left_side")->SetAlpha(0.5f); }},
      {"the panel moved", [&] { mPanel->AddPositionZ3D(-5.0f); }},
      {"the panel's alpha", [&] { mPanel->SetAlpha(0.5f); }},
      {"a font's scale", [&] { if (auto* f = C(L"LInventory")->GetFont()) f->SetScale(1.25f, 1.25f); }},
      {"the diary open", [&] { mEpisod.mModeShown = kEpisodDnevnik; }, 5},
      {"the hint charging", [&] { gCurrentUser.mHintTimer = 0.0f; }, 3},
      {"the inventory scrolled", [&] { mPanel->ScrollInventory(2); }, 20},
      {"an item arriving", [&] {
         AddLogicItem(L"late");
         mPanel->AddPredmet(L"late", L"", 0, 0);
       }, 40},
      {"an item removed", [&] { mPanel->RemovePredmet(Name(1)); }, 20},
      {"an item taken into the hand", [&] { mPanel->SelectPredmet(Name(5), nullptr); }, 3},
      {"the bar sliding shut", [&] { PointAt(0.0f, 200.0f); }, 40},
      {"the map shown", [&] { gCurrentUser.mMapAvailable = true; }, 3},
      {"the diary's flash", [&] { mPanel->FlashDnevnikButton(0); }, 5},
      {"the buttons held by the scene", [&] { mEpisod.mBackEventCode = 3; }, 3},
      {"the buttons free again", [&] { mEpisod.mBackEventCode = 0; }, 3},
      {"a scene item flying back", [&] {
         // An item of the scene in hand (here drawn with an inventory item's model), put back.
         auto* model = mPanel->GetInventoryItem(0)->mModel.get();
         mPanel->SelectPredmet(L"scene_thing", model);
         RightClick();
       }, 25},
      {"the hidden-object mode", [&] { mPanel->SetSceneMode(L"hog", L""); }, 30},
      {"a mini-game's skip charged", [&] {
         mPanel->SetSceneMode(L"minigame", L"MG_test");
         gCurrentUser.mSkipTimer = mPanel->GetSkipTime() - 0.03f;  // ready two frames on
       }, 5},
      {"the mini-game's buttons hidden", [&] { mPanel->SetSceneMode(L"minigame_extr", L"MG_test"); }, 3},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Frame();
    const uint64_t replayed = mPanel->ReplayedRuns();
    const SRecord before = Draw();
    ASSERT_GT(mPanel->ReplayedRuns(), replayed) << "the frame before the change is not replayed";
    c.change();
    // The change lasts through the panel's update and shows: a replay that missed it would
    // give the record from before.
    bool shows = false;
    for (int f = 0; f < c.frames; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      Frame();
      const SRecord got = Draw();
      const SRecord fresh = Fresh();
      ExpectSame(got, fresh);
      shows = shows || !testsupport::SameDrawRecord(fresh, before);
    }
    EXPECT_TRUE(shows) << "the change does not show in the frame";
  }
}

// The compass needle, shown with the map, swings from frame to frame while the rest stands.
TEST_F(PanelReplayTest, TheCompassNeedleSwingsWhileTheMapIsShown) {
  Frame();
  const SRecord still = Draw();
  Frame();
  ExpectSame(Draw(), still);
  gCurrentUser.mMapAvailable = true;
  Frame();
  const SRecord a = Draw();
  Frame();
  const SRecord b = Draw();
  EXPECT_FALSE(testsupport::SameDrawRecord(a, b)) << "the needle stands still";
  EXPECT_EQ(a.batches.size(), b.batches.size()) << "only the needle moves";
  EXPECT_EQ(a.vertices.size(), b.vertices.size());
}

// The list's names fade in, strike and fly their letters; every frame is as a fresh draw.
TEST_F(PanelReplayTest, TheHiddenObjectListDrawsAsAFreshDrawWhileItStrikes) {
  for (int i = 1; i <= 3; ++i) {
    SHogSlotEntry e;
    e.mSlot = i;
    e.mText = L"Thing " + std::to_wstring(i);
    e.mOpenPieces = {i};
    mEpisod.mHogItems.push_back(e);
  }
  mPanel->SetSceneMode(L"hog", L"");
  mPanel->LoadHogList(L"room");
  ASSERT_FALSE(mPanel->GetHogList().empty());
  auto compare = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      Frame();
      const SRecord got = Draw();
      ExpectSame(got, Fresh());
    }
  };
  compare(60);  // fading in
  const uint64_t replayed = mPanel->ReplayedRuns();
  compare(2);
  EXPECT_GT(mPanel->ReplayedRuns(), replayed) << "a list at rest is replayed";
  ASSERT_TRUE(mPanel->RemoveHogListObject(L"room", 1, nullptr));
  compare(90);  // the letters fly and the name is struck
}

}  // namespace
}  // namespace paneltest
