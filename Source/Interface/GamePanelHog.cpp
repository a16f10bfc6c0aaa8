// The panel's hidden-object list and the names that fly from it to the found objects.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/StaticObject3D.h"
#include "Interface/GamePanel.h"
#include "Levels/LogicServices.h"
#include "Logic/BaseEpisod.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kPickableColour = 0xFF000000u;
constexpr uint32_t kElsewhereColour = 0xFF990000u;

}  // namespace

uint32_t CGamePanel::HogLabelColour(const std::wstring& objectName) {
  // Without an episode to ask, the object counts as pickable.
  return !mEpisod || mEpisod->IsTrianglePickableAnywhere(objectName) ? kPickableColour : kElsewhereColour;
}

void CGamePanel::SetHogLabelText(SHogListEntry& entry) {
  if (!entry.mLabel) return;
  mTextBuffer = entry.mName;
  // Only a name with several pieces left gets a count: three give "name (3)", the last one just
  // "name".
  if (entry.mPieces.size() > 1) {
    wchar_t count[24];
    std::swprintf(count, 24, L" (%i)", static_cast<int>(entry.mPieces.size()));
    mTextBuffer += count;
  }
  entry.mLabel->SetText(mTextBuffer.c_str());
}

void CGamePanel::LoadHogList(const std::wstring& name) {
  if (name.empty()) return;
  StaleListing();  // the labels and their fades are listed anew
  wchar_t control[32];
  for (size_t i = 0; i < mHogList.size(); ++i) {
    // The mode must be set before the list is loaded, since kModeHog2 has its own controls for the
    // first four labels. Their names count from 1, the entries from 0.
    const bool hog2 = mSceneMode == kModeHog2 && i < 4;
    std::swprintf(control, 32, hog2 ? L"L_Hog2_L%i" : L"L_Hog_L%i", static_cast<int>(i + 1));
    mHogList[i].mLabel = GetChildAs<qvrgame::CGUILabel>(control);
  }
  // Set even when the list turns out empty or there is no episode; RemoveHogListObject goes by
  // this name.
  mHogListName = name;
  if (!mEpisod) return;
  std::vector<SHogSlotEntry> items;
  mEpisod->BuildHogList(items, name);
  if (items.empty()) {
    LOG_ERROR(L"Invalid complex object hog %s (Source\\Interface\\GamePanel)", name.c_str());
    return;
  }
  if (mLOstalos) {
    int left = 0;
    // An item with a label counts while it has open pieces, one without a label (slot 0) while it
    // has none. Slot 1 with a piece, slot 2 without and slot 0 without make 2.
    for (const SHogSlotEntry& item : items)
      left += (item.mSlot != 0 && !item.mOpenPieces.empty()) || (item.mSlot == 0 && item.mOpenPieces.empty());
    wchar_t number[16];
    std::swprintf(number, 16, L" %i", left);
    mLOstalos->SetText((mOstalosText + number).c_str());
  }
  const int labels = static_cast<int>(mHogList.size());
  for (int h = 1; h <= labels; ++h) {
    SHogListEntry& entry = mHogList[static_cast<size_t>(h - 1)];
    // Each entry starts out done and blank, so a label no item claims shows nothing. Should two
    // items name the same slot, the later one wins.
    entry.mDone = 1;
    entry.mName.clear();
    entry.mPieces.clear();
    if (entry.mLabel) entry.mLabel->SetText(L"");
    for (const SHogSlotEntry& item : items) {
      if (item.mSlot != h || item.mOpenPieces.empty()) continue;
      entry.mObjectName = L"THK_" + name;
      wchar_t piece[16];
      // The first open piece names the object, padded to two digits: list "desk" with piece 7
      // gives "THK_desk_07".
      std::swprintf(piece, 16, L"_%.2d", item.mOpenPieces.front());
      entry.mObjectName += piece;
      if (entry.mLabel) entry.mLabel->SetColorText(HogLabelColour(entry.mObjectName));
      entry.mName = item.mText;
      entry.mDone = 0;
      entry.mPieces = item.mOpenPieces;
      // The item's marker is where the fade starts: UpdateHogListLabels adds dt to it, so -0.5
      // would keep the name invisible for half a second.
      entry.mAlpha = item.mMarker;
      SetHogLabelText(entry);
    }
  }
  // Items past the labels wait for a free one (the list's own length governs).
  if (static_cast<int>(items.size()) > labels && gHogListLength > labels)
    LOG_WARNING(L"Hidden-object list %s: %i items for %i labels", name.c_str(), static_cast<int>(items.size()), labels);
}

size_t CGamePanel::HogLabelsShown() const {
  if (mSceneMode == kModeHog) return mHogList.size();
  return mSceneMode == kModeHog2 ? std::min<size_t>(4, mHogList.size()) : 0;
}

void CGamePanel::ApplyHogLabel(SHogListEntry& entry) {
  if (!entry.mLabel) return;
  // Asked on each update, so the colour follows when an object becomes pickable or stops being so.
  if (!entry.mObjectName.empty()) entry.mLabel->SetColorText(HogLabelColour(entry.mObjectName));
  entry.mLabel->SetAlpha(std::clamp(entry.mAlpha, 0.0f, 1.0f));
}

void CGamePanel::UpdateHogListLabels(float dt) {
  // Every name's fade runs in every mode; its label takes the fade and its colour (whether
  // the object can be found in the scene) only in the modes that show it.
  const size_t shown = HogLabelsShown();
  for (size_t i = 0; i < mHogList.size(); ++i) {
    // Grows without limit; the users clamp it or test it against 1.
    mHogList[i].mAlpha += dt;
    if (i < shown) ApplyHogLabel(mHogList[i]);
  }
}

bool CGamePanel::RemoveHogListObject(const std::wstring& name, int num, qvrgame::CBaseObject* object) {
  // A piece of another list, or a number no entry holds, returns false and changes nothing.
  if (name != mHogListName) return false;
  for (size_t i = 0; i < mHogList.size(); ++i) {
    SHogListEntry& entry = mHogList[i];
    auto it = std::find(entry.mPieces.begin(), entry.mPieces.end(), num);
    if (it == entry.mPieces.end()) continue;
    entry.mPieces.erase(it);
    if (entry.mPieces.empty()) entry.mDone = 1;  // the label keeps its text
    else SetHogLabelText(entry);
    // Works after the last piece too, since the entry keeps its name when it is done.
    AddMoveText(static_cast<int>(i), object);
    return true;
  }
  return false;
}

void CGamePanel::AddMoveText(int index, qvrgame::CBaseObject* object) {
  if (index < 0 || index >= static_cast<int>(mHogList.size())) return;
  const SHogListEntry& entry = mHogList[static_cast<size_t>(index)];
  qvrmath::Vec3<float> p;
  if (auto* g = dynamic_cast<qvrgame::CBaseGeometryObject*>(object)) {
    p = g->GetPosition3D();
    // The object's position lacks the shift of its world matrix, so the matrix's z translation is
    // added.
    p.z += g->GetWorldMatrix3D()(3, 2);
  }
  SMoveText move;
  move.mText = entry.mName;
  float x = p.x;
  if (mLMoveText) {
    mLMoveText->SetText(move.mText.c_str());
    const float half = mLMoveText->GetTextLenght3D() / 2.0f;
    // Keeps the whole text within 510 units of the middle: at 480 with a half width of 50 it is
    // moved to 460. For a text too wide for both sides the second test wins and the left edge is
    // held.
    if (p.x + half > 510.0f) x = 510.0f - half;
    if (x - half < -510.0f) x = half - 510.0f;
  }
  if (entry.mLabel) {
    move.mLabelPos = entry.mLabel->GetPosition3D();
    // The label's position is relative to the bar, so the bar's open position is added.
    move.mLabelPos.z += mBottomOffset;
  }
  // The letters fly in the label's y. Only the finished text, drawn at mRestPos, takes the
  // object's y.
  move.mStartPos = {x, move.mLabelPos.y, p.z - 15.0f};
  move.mRestPos = {x, p.y, p.z - 15.0f};
  move.mArcHeight = 200.0f;
  move.mDuration = 0.5f;
  move.mObject = object;
  const size_t letters = move.mText.size();
  // Up to ten letters follow each other by 0.08 s. Longer names share 0.8 s, so 20 letters get
  // 0.04 each and the last lands after about 1.26 s, hardly later than in a short name.
  const float step = letters > 10 ? 0.8f / static_cast<float>(letters) : 0.08f;
  move.mLetterTimers.resize(letters);
  // A negative timer is a letter still waiting for its turn.
  for (size_t i = 0; i < letters; ++i) move.mLetterTimers[i] = -static_cast<float>(i) * step;
  mMoveTexts.push_back(std::move(move));
}

void CGamePanel::UpdateMoveTexts(float dt) {
  for (SMoveText& m : mMoveTexts) {
    switch (m.mPhase) {
      case 0: {
        m.mTimer += dt;
        bool all = true;
        for (float& t : m.mLetterTimers) {
          // Stops at the duration exactly, so a letter that has landed waits at its goal for the
          // others.
          if (t < m.mDuration) t = std::min(m.mDuration, t + dt);
          all = all && t >= m.mDuration;
        }
        // The duration changes only once all letters have landed, because RenderMoveTexts divides
        // their timers by it. An empty text passes straight on to this phase. Two phases of a
        // second each follow: rest, then fade.
        if (all) m.mPhase = 1, m.mTimer = 0.0f, m.mDuration = 1.0f;
        break;
      }
      case 1:
        m.mTimer += dt;
        if (m.mTimer >= m.mDuration) m.mPhase = 2, m.mTimer = 0.0f, m.mDuration = 1.0f;
        break;
      case 2:
        m.mTimer += dt;
        if (m.mTimer >= m.mDuration) m.mPhase = 3;
        break;
      default:
        break;
    }
  }
  // Finished texts go after the loop; erasing inside it would break the iteration.
  std::erase_if(mMoveTexts, [](const SMoveText& m) { return m.mPhase == 3; });
}

void CGamePanel::RenderMoveTexts() {
  if (!mLMoveText) return;
  for (SMoveText& m : mMoveTexts) {
    // The object is not owned and has to live as long as its text flies, rests and fades. A null
    // one draws the text alone.
    auto* object = dynamic_cast<qvrgame::CBaseGeometryObject*>(m.mObject);
    if (m.mPhase == 0) {
      // The object swells to 1.3 times its size at 0.25 s and is back at 0.5 s, while later
      // letters may still be flying.
      const float s = std::clamp(2.0f * m.mTimer, 0.0f, 1.0f);
      const float scale = 1.0f + 0.3f * std::sin(kPi * s);
      if (object) {
        const qvrmath::Vec3<float> old = object->GetScale();
        if (scale > 1.0f) object->SetRender2D(0);
        object->SetScaleX(scale);
        object->SetScaleZ(scale);
        object->SetAlpha(1.0f);
        object->Render();
        object->SetScale(old.x, old.y, old.z);
        object->SetRender2D(1);
      }
      // One label serves all the texts, so its text, alpha and position are set anew for each.
      mLMoveText->SetText(m.mText.c_str());
      mLMoveText->SetAlpha(1.0f);
      for (size_t i = 0; i < m.mLetterTimers.size(); ++i) {
        // Waiting letters count as 0 and sit on the label. The arc term is 0 at both ends and
        // reaches the full height of 200 at k = 0.5.
        const float k = std::max(m.mLetterTimers[i], 0.0f) / m.mDuration;
        qvrmath::Vec3<float> at{m.mLabelPos.x * (1.0f - k) + m.mStartPos.x * k,
                                m.mLabelPos.y * (1.0f - k) + m.mStartPos.y * k,
                                m.mLabelPos.z * (1.0f - k) + m.mStartPos.z * k + 4.0f * k * (1.0f - k) * m.mArcHeight};
        mLMoveText->SetPosition3D(at);
        mLMoveText->RenderSymbol(static_cast<int>(i));
      }
    } else if (m.mPhase == 1) {
      mLMoveText->SetText(m.mText.c_str());
      mLMoveText->SetPosition3D(m.mRestPos);
      mLMoveText->SetAlpha(1.0f);
      const float k = m.mTimer / m.mDuration;
      // The glow rises to 0.5 in the middle of the rest and returns to 0. Objects other than
      // static ones are drawn without it.
      const float v = 0.5f * std::sin(kPi * k);
      if (auto* s = dynamic_cast<qvrgame::CStaticObject3D*>(m.mObject)) {
        s->SetAlpha(1.0f);
        s->Render();
        s->RenderAsOverlay(v);
      } else if (object) {
        object->SetAlpha(1.0f);
        object->Render();
      }
      mLMoveText->RenderAlways();
    } else if (m.mPhase == 2) {
      const float a = (m.mDuration - m.mTimer) / m.mDuration;
      if (object) {
        object->SetAlpha(a);
        object->Render();
        // Put back to full, as the object itself outlives this fade.
        object->SetAlpha(1.0f);
      }
      mLMoveText->SetAlpha(a);
      mLMoveText->RenderAlways();
    }
  }
}

void CGamePanel::ListHogLists() {
  if (mSceneMode == kModeHPush) {
    for (int i = 0; i < mHogPushCount; ++i) {
      SPanelItem& item = *mHogPush[i];
      // Only items lying in the bar are listed.
      if (item.mState == SPanelItem::kInBar) ListItem(item, mSlidePos, 1.0f, !item.mHovered);
    }
  } else if (mSceneMode == kModeHog2) {
    for (int i = 0; i < mHog2PushCount; ++i) {
      SPanelItem& item = *mHog2Push[i];
      if (item.mState == SPanelItem::kInBar) ListItem(item, mSlidePos, 1.0f, false);
    }
    // Four, to match the labels LoadHogList takes from the L_Hog2 controls and HogLabelsShown
    // counts.
    for (size_t i = 0; i < std::min<size_t>(4, mHogList.size()); ++i)
      ListControlWithSlide(mHogList[i].mLabel, 1.0f - mInventoryFade);
  } else if (mSceneMode == kModeHog) {
    for (SHogListEntry& e : mHogList) ListControlWithSlide(e.mLabel, std::clamp(e.mAlpha, 0.0f, 1.0f));
  }
}
