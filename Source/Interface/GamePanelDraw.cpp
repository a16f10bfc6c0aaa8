// The panel's frame as a list of draws, drawn as runs recorded once and queued again while
// nothing they draw has changed (the scene's replay, CRenderSystem::BeginDrawRecording).
//
// A listed draw names its object and what it takes besides the object's state (alpha,
// slide, place). What a draw does to its object (an alpha set, a slide moved and put back)
// leaves the object as the next draw of the same step would, so a run's entries take the
// objects' draw revisions after it is drawn: while those and the inputs hold, drawing
// again would queue the same batches. A control's draw also reads its model, its form and
// that form's forms, and its font: an entry takes the newest revision among them (the
// revisions come from one rising clock, so any change among them gives a newer one) and
// the font's glyph generation and settings.
#include <algorithm>
#include <cstring>

#include "AppSetting.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Profiles/UserInfo.h"
#include "qvrcore/Font.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GUIForm.h"
#include "qvrgame/StaticObject3D.h"

struct CGamePanel::SDrawRuns {
  // What a step was when its run was recorded; compared as bytes.
  struct SEntry {
    const void* object;
    uint64_t revision;
    const void* font;
    uint64_t fontGlyphs, fontSettings;
    float in[4];
    uint32_t kind, pad;
  };
  static SEntry Of(const SDrawStep& s);
  // Whether a step is what its entry recorded (the same as comparing Of(s) with it, read
  // field by field and stopping at the first that differs).
  static bool Holds(const SDrawStep& s, const SEntry& e);
  struct SRun {
    size_t first = 0, last = 0;  // steps [first, last)
    std::vector<SEntry> entries;
    qvrcore::SDrawReplay draws;
  };
  std::vector<SRun> runs;
};

void CGamePanel::SDrawRunsDelete::operator()(SDrawRuns* runs) const { delete runs; }

namespace {

// The control types whose draw reads only what moves their revision.
bool ReplayableControl(const qvrgame::CGUIBaseObject& c) {
  switch (c.GetType()) {
    case qvrgame::EGUIType::Base:
    case qvrgame::EGUIType::Label:
    case qvrgame::EGUIType::Button:
    case qvrgame::EGUIType::Background:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace {

// The newest revision among a step's object and, for a control, its model and its forms.
uint64_t StepRevision(const qvrgame::CBaseObject& object, const qvrgame::CGUIBaseObject* c) {
  uint64_t revision = object.DrawRevision();
  if (!c) return revision;
  if (const qvrgame::CStaticObject3D* model = c->GetModel()) revision = std::max(revision, model->DrawRevision());
  for (const qvrgame::CGUIBaseObject* form = c->GetParent(); form; form = form->GetParent())
    revision = std::max(revision, form->DrawRevision());
  return revision;
}

}  // namespace

CGamePanel::SDrawRuns::SEntry CGamePanel::SDrawRuns::Of(const SDrawStep& s) {
  SEntry e{};
  e.object = s.object;
  e.revision = StepRevision(*s.object, s.control);
  if (const qvrgame::CGUIBaseObject* c = s.control) {
    if (const qvrcore::CFont* font = c->GetFont()) {
      e.font = font;
      e.fontGlyphs = font->GlyphGeneration();
      e.fontSettings = font->SettingsGeneration();
    }
  }
  std::memcpy(e.in, s.in, sizeof e.in);
  e.kind = s.kind;
  return e;
}

bool CGamePanel::SDrawRuns::Holds(const SDrawStep& s, const SEntry& e) {
  if (s.object != e.object || s.kind != e.kind || std::memcmp(s.in, e.in, sizeof e.in) != 0) return false;
  if (StepRevision(*s.object, s.control) != e.revision) return false;
  const qvrcore::CFont* font = s.control ? s.control->GetFont() : nullptr;
  if (font != e.font) return false;
  return !font || (font->GlyphGeneration() == e.fontGlyphs && font->SettingsGeneration() == e.fontSettings);
}

void CGamePanel::SetDrawReplay(bool on) {
  mDrawReplay = on;
  mDrawRuns.reset();
  // Nothing kept: the next frame lists every item afresh, as a first frame does. The lists
  // stay as they are, so that the frames after it keep their listing as any frame does.
  mListingKey = SListingKey();
  mListAll = true;
}

void CGamePanel::ListRender(qvrgame::CBaseObject* object) {
  if (!object) return;
  SDrawStep s;
  s.object = object;
  mSteps.push_back(s);
}

void CGamePanel::ListControl(qvrgame::CGUIBaseObject* control) {
  if (!control) return;
  SDrawStep s;
  s.object = control;
  s.control = control;
  s.fresh = !ReplayableControl(*control);
  mSteps.push_back(s);
}

void CGamePanel::ListSlide(qvrgame::CBaseGeometryObject* object, qvrgame::CGUIBaseObject* control, float alpha,
                           float dz) {
  if (!object) return;
  SDrawStep s;
  s.object = object;
  s.control = control;
  s.kind = SDrawStep::kSlide;
  s.in[0] = alpha;
  s.in[1] = dz;
  s.fresh = control && !ReplayableControl(*control);
  mSteps.push_back(s);
}

void CGamePanel::ListControlWithSlide(qvrgame::CGUIBaseObject* control, float alpha) {
  if (!control || alpha <= 0.0f) return;
  ListSlide(control, control, alpha, mSlidePos);
}

void CGamePanel::ListItem(SPanelItem& item, float dz, float alpha, bool small) {
  qvrgame::CStaticObject3D* model = small && item.mSmallModel ? item.mSmallModel.get() : item.mModel.get();
  if (!model) return;
  SDrawStep s;
  s.object = model;
  s.kind = SDrawStep::kItem;
  s.in[0] = item.mPos.x;
  s.in[1] = item.mPos.y;
  s.in[2] = item.mPos.z + dz;
  s.in[3] = alpha;
  mSteps.push_back(s);
}

void CGamePanel::ListLive(uint32_t live) {
  SDrawStep s;
  s.kind = SDrawStep::kLive;
  s.live = live;
  mSteps.push_back(s);
}

void CGamePanel::ListRecharge(qvrgame::CGUIBaseObject* button, uint32_t live) {
  if (!button || !button->GetVisible()) return ListLive(live);  // charging: drawn as it fills
  SDrawStep s;
  s.object = button;
  s.control = button;
  s.kind = SDrawStep::kAlphaRender;
  s.fresh = !ReplayableControl(*button);
  s.in[0] = mButtonsActive ? 1.0f : 0.3f;
  mSteps.push_back(s);
}

void CGamePanel::RunDraw(const SDrawStep& s) {
  switch (s.kind) {
    case SDrawStep::kRender:
      s.object->Render();
      return;
    case SDrawStep::kSlide: {
      auto* object = static_cast<qvrgame::CBaseGeometryObject*>(s.object);
      object->SetAlpha(s.in[0]);
      if (s.in[1] == 0.0f) {  // the bar open on the design screen: nothing to move
        object->Render();
        return;
      }
      const qvrmath::Vec3<float> at = object->GetPosition3D();
      object->SetPosition3D({at.x, at.y, at.z + s.in[1]});
      object->Render();
      object->SetPosition3D(at);
      return;
    }
    case SDrawStep::kItem: {
      auto* model = static_cast<qvrgame::CStaticObject3D*>(s.object);
      // Moved only when it moved: a placed model keeps its matrix.
      const qvrmath::Vec3<float> at{s.in[0], s.in[1], s.in[2]};
      if (model->GetPosition3D() != at) model->SetPosition3D(at);
      model->SetAlpha(s.in[3]);
      model->Render();
      return;
    }
    case SDrawStep::kAlphaRender:
      s.object->SetAlpha(s.in[0]);
      s.object->Render();
      return;
    default:
      break;
  }
  switch (s.live) {
    case SDrawStep::kLiveFly:
      if (mFlyObject) mFlyObject->Render();
      return;
    case SDrawStep::kLiveCompass:
      SwingCompass();
      if (mCompass) mCompass->Render();
      return;
    case SDrawStep::kLiveHint: {
      const bool push = mSceneMode == kModePush;
      RenderRechargeButton(mBHint, mHintDefault.get(), mHintCharge.get(),
                           push ? gCurrentUser.mHintTimer : gCurrentUser.mHogHintTimer, push ? mHintTime : mHogHintTime);
      return;
    }
    case SDrawStep::kLiveSkip:
      RenderRechargeButton(mBSkip, mSkipDefault.get(), mSkipCharge.get(), gCurrentUser.mSkipTimer, mSkipTime);
      return;
    case SDrawStep::kLiveDnevnik:
      RenderDnevnikAnimation();
      return;
    case SDrawStep::kLiveCloseSel:
      if (mDnevnikCloseSel) mDnevnikCloseSel->Render();
      return;
    case SDrawStep::kLiveMoveTexts:
      RenderMoveTexts();
      return;
    default:
      return;
  }
}

void CGamePanel::DrawSteps() {
  qvrcore::CRenderSystem* render = mGameCore ? mGameCore->GetRender() : gRenderSystem;
  const size_t count = mSteps.size();
  auto live = [&](size_t i) { return mSteps[i].kind == SDrawStep::kLive || mSteps[i].fresh; };
  if (!mDrawReplay || !render) {
    for (const SDrawStep& s : mSteps) RunDraw(s);
    return;
  }
  if (!mDrawRuns) mDrawRuns.reset(new SDrawRuns);
  std::vector<SDrawRuns::SRun>& runs = mDrawRuns->runs;
  auto holds = [&](const SDrawRuns::SRun& run) {
    if (run.first >= run.last || run.last > count) return false;
    const SDrawRuns::SEntry* was = run.entries.data();
    for (size_t i = run.first; i < run.last; ++i, ++was)
      if (live(i) || !SDrawRuns::Holds(mSteps[i], *was)) return false;
    return true;
  };
  qvrcore::DrawInRuns(
      *render, count, runs, mRunCounts, live, [&](size_t i) { RunDraw(mSteps[i]); }, holds,
      [](SDrawRuns::SRun& run) { run.entries.clear(); },
      [&](SDrawRuns::SRun& run, size_t i) { run.entries.push_back(SDrawRuns::Of(mSteps[i])); },
      [](SDrawRuns::SRun&) {});
}
