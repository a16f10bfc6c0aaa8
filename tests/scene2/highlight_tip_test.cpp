// The tutorial tip box taking the pointer from the scene while a tip shows, and the red
// pass of a pulsing highlight.
#include "qvrcore/RenderSystem.h"
#include "Scene2Fixture.h"

namespace scene2test {
namespace {

// A tip box whose shown rectangle the test chooses.
class CFakeTipBox : public CHintMenu {
 public:
  qvrmath::Rect2<float> GetRectRender2D() override { return mRect; }
  qvrmath::Rect2<float> mRect;
};

class CTipBack : public CActionBack {
 public:
  using CActionBack::CActionBack;
  using CBaseBack::mTipBox;
};

class HighlightTip : public Scene2Fixture {
 protected:
  void SetUp() override {
    Scene2Fixture::SetUp();
    auto back = std::make_unique<CTipBack>(mCore.get());
    ASSERT_EQ(back->LoadBack(L"Data/Level/Back_t.xml"), 1);
    back->MakeSceneObjects();
    back->SetName(L"Back_t.xml");
    back->SetEpisod(&mEpisod);
    mTipBack = back.get();
    mBack = std::move(back);
  }
  CTipBack* mTipBack = nullptr;
};

TEST_F(HighlightTip, TipBoxTakesThePointerOnlyWhileATutorialTipShowsUnderIt) {
  // The box covers interface x 600..800, y 250..350 (x right, y down from the top-left).
  struct Case {
    const char* what;
    std::vector<int> queue;
    bool tipBox;
    float x, y;  // interface position of the cursor
    bool taken;  // the scene does nothing with the pointer
  };
  const Case cases[] = {
      {"inside the box while the tip shows", {12}, true, 700, 300, true},
      {"on the box's corner (edges count)", {12}, true, 600, 250, true},
      {"on the far corner", {12}, true, 800, 350, true},
      {"just outside", {12}, true, 599, 300, false},
      {"below", {12}, true, 700, 351, false},
      {"another wait in front", {7, 12}, true, 700, 300, false},
      {"the tip behind another wait", {12, 7}, true, 700, 300, true},
      {"no wait at all", {}, true, 700, 300, false},
      {"no tip box", {12}, false, 700, 300, false},
      // The box's rectangle is in interface space: a scene point inside its numbers is
      // not over it (scene (20, 0) is interface (660, 480)).
      {"interface and scene space are not mixed", {12}, true, 660, 480, false},
  };
  CFakeTipBox box;
  box.mRect = qvrmath::Rect2<float>(600, 250, 800, 350);
  OpenSimple(L"find", L"a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mTipBack->mWaitQueue = c.queue;
    mTipBack->mTipBox = c.tipBox ? &box : nullptr;
    mCursor.SetPosition2D(c.x, c.y);
    mBack->mHooked.clear();
    EXPECT_EQ(mBack->IsCursorOverInterface(&mCursor), c.taken);
    const int r = mBack->OnEntryMouse(0, 0, &mCursor);
    EXPECT_EQ(r, c.taken ? 0 : 1);
    EXPECT_EQ(mBack->mHooked.empty(), c.taken) << "hover actions ran";
  }
  // A click under the box neither takes the item nor counts as a click on nothing.
  mTipBack->mWaitQueue = {12};
  mTipBack->mTipBox = &box;
  mCursor.SetPosition2D(700, 300);
  mBack->mHooked.clear();
  mBack->OnEntryMouse(0, 1, &mCursor);
  mBack->OnEntryMouse(-1, 1, &mCursor);
  EXPECT_TRUE(mBack->mHooked.empty());
  EXPECT_EQ(mBack->Objects()[0].mState, 1);
  mTipBack->mTipBox = nullptr;
}

TEST_F(HighlightTip, TheGamePanelStillTakesThePointerWithoutATip) {
  struct COverPanel : CFakePanel {
    bool IsMouseOverPanel(qvrgame::CMouseCursor*, int flag) override { return flag == 1; }
  } panel;
  gScenePanel = &panel;
  OpenSimple(L"find", L"a");
  mBack->mHooked.clear();
  EXPECT_TRUE(mBack->IsCursorOverInterface(&mCursor));
  EXPECT_EQ(mBack->OnEntryMouse(0, 1, &mCursor), 0);
  EXPECT_TRUE(mBack->mHooked.empty());
  gScenePanel = &mPanel;
}

// The red pass: while a highlight pulses (a hint pointed at it), its object is drawn once
// more, tinted red at a fifth of the highlight's strength, before the overlay.
TEST_F(HighlightTip, APulsingHighlightAddsARedPassBeforeItsOverlay) {
  qvrcore::CRenderSystem* render = mCore->GetRender();
  render->SetRenderState(qvrcore::kRsAmbient, 0xFFFFFFFFu);
  render->SetRenderState(qvrcore::kRsLighting, 1);
  // Item entry 1, its selection object entry 2, lit (faded in) under the pointer.
  mBack->StartHighlight(1, 2);
  for (int f = 0; f < 20; ++f) {
    mBack->HoverHighlight(1);
    mBack->UpdateHighlights(0.05f);
  }
  ASSERT_EQ(mBack->Highlights()[0].mState, 2);
  auto tints = [&] {
    // Only the selection object is drawn.
    for (size_t i = 0; i < mBack->Objects().size(); ++i) {
      if (i != 2) mBack->Objects()[i].mVisible = 0;
    }
    render->Clear();
    render->Begin();
    mBack->RenderObjects(0);
    std::vector<uint32_t> out;
    const platform::CDrawBatcher& frame = mDevice->CurrentFrame();
    for (size_t i = 0; i < frame.BatchCount(); ++i) {
      for (uint32_t d = 0; d < frame.Batches()[i].draws; ++d) out.push_back(frame.Batches()[i].tint);
    }
    render->End();
    return out;
  };
  auto red = [](float a) {
    return (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FF0000u;
  };

  // Lit but not pulsing: the overlay only.
  mBack->HoverHighlight(1);
  mBack->UpdateHighlights(0.1f);
  SBackHighlight h = mBack->Highlights()[0];
  ASSERT_GT(h.mPulse, 0.0f);
  std::vector<uint32_t> drawn = tints();
  ASSERT_EQ(drawn.size(), 1u);
  const uint32_t overlay = drawn[0] & 0x00FFFFFFu;  // the model's own colour
  EXPECT_NE(overlay, 0x00FF0000u);

  // Pulsing: the red pass, then the overlay.
  mBack->PulseHighlight(1);
  mBack->UpdateHighlights(0.1f);
  h = mBack->Highlights()[0];
  ASSERT_GT(h.mPulseCount, 0);
  ASSERT_GT(h.mPulse, 0.0f);
  drawn = tints();
  ASSERT_EQ(drawn.size(), 2u);
  const float a = h.mAlphaFactor * h.mFade * h.mPulse;
  EXPECT_EQ(drawn[0], red(0.2f * a));
  EXPECT_EQ(drawn[1] & 0x00FFFFFFu, overlay);

  // The scene's alpha scales the red pass with the overlay.
  mBack->SetHighlightsAlpha(0.5f);
  drawn = tints();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], red(0.2f * (0.5f * h.mFade * h.mPulse)));

  // Three pulses later the red pass ends, the overlay goes on while hovered.
  for (int f = 0; f < 80; ++f) {
    mBack->HoverHighlight(1);
    mBack->UpdateHighlights(0.05f);
  }
  ASSERT_EQ(mBack->Highlights()[0].mPulseCount, 0);
  mBack->HoverHighlight(1);
  mBack->UpdateHighlights(0.1f);
  EXPECT_EQ(tints().size(), 1u);
}

TEST_F(HighlightTip, RenderHighlightOfAnObjectWithoutRecordDrawsNothing) {
  mBack->StartHighlight(1, 2);
  mBack->PulseHighlight(1);
  mCore->GetRender()->Clear();
  mCore->GetRender()->Begin();
  mBack->RenderHighlight(mBack->Objects()[3].mRenderObject);  // not a highlighted entry
  mBack->RenderHighlight(nullptr);
  EXPECT_EQ(mDevice->CurrentFrame().BatchCount(), 0u);
  mCore->GetRender()->End();
}

}  // namespace
}  // namespace scene2test
