/*
 * Shows the map of places as a form that fades in and out, sends the player to a clicked place,
 * and picks the portal that leads toward the nearest found work. LoadProperty builds the places
 * from XML. Open refreshes their state from the profile and the episode, then UpdateShowAnimation
 * drives the fade, during which Update ignores input. A click stores an action and starts the
 * closing; RunPendingAction later hands that action to the episode. For hints, FindHintRoute must
 * run before StartHint, because it leaves the target's index in mRouteTarget.
 */
#include "Interface/Map.h"

#include <algorithm>
#include <cmath>

#include "AppSetting.h"
#include "qvrcore/InputSystem.h"
#include "qvrfile/FileSystem.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/GUIControls.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TextManager.h"
#include "qvrgame/TriangleObject3D.h"
#include "qvrlog/Log.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Profiles/UserInfo.h"
#include "Xml/TinyXmlWide.h"

CMap* gMap = nullptr;

namespace {

constexpr const wchar_t* kModelFile = L"Ulvane3_map.qvrm";
constexpr const wchar_t* kTriangleFile = L"Ulvane3_map.qvrt";
// Compared with mFilePath, so it is the place named Back_41 that switches the arrow on once it is
// opened.
constexpr const wchar_t* kArrowLocation = L"Data\\Level\\Back_41.xml";

// Returns null when the model cannot be loaded. Callers store that null as it is, so code that
// uses these models has to test the pointer first, as RenderIfThere and SetModelAlpha do.
std::unique_ptr<qvrgame::CStaticObject3D> LoadModel(const std::wstring& name, unsigned long flags) {
  auto model = std::make_unique<qvrgame::CStaticObject3D>(gGameCore);
  // Bit 2 brings the pictures in, as the panel's models load them.
  if (!model->LoadModel(kModelFile, name.c_str(), flags | 2, 0)) return nullptr;
  model->SetRender2D(1);
  return model;
}

std::unique_ptr<qvrgame::CTriangleObject3D> LoadTrigger(const std::wstring& name, unsigned long flags) {
  auto zone = std::make_unique<qvrgame::CTriangleObject3D>(gGameCore);
  if (zone->LoadModel(kTriangleFile, name.c_str(), flags, 0) <= 0) return nullptr;
  return zone;
}

// The map's model files are optional as a whole: without them it shows its form only.
bool HasModelFiles() {
  // Both files are needed: places without their triangles could be drawn but not pointed at. A
  // missing file system counts as missing files.
  return gFileSystem && gFileSystem->FileExist(kModelFile, nullptr, 1, qvrfile::kFileModel, 0) &&
         gFileSystem->FileExist(kTriangleFile, nullptr, 1, qvrfile::kFileModel, 0);
}

void Play(const wchar_t* sound) {
  if (gSoundSystem) gSoundSystem->Play(sound, 0.0f, 1);
}

void SetModelAlpha(qvrgame::CBaseGeometryObject* object, float alpha) {
  if (object) object->SetAlpha(alpha);
}

void RenderIfThere(qvrgame::CStaticObject3D* model) {
  if (model) model->Render();
}

// Builds the same form of path as SMapLocation::mFilePath so the two can be compared. The level's
// name already carries its extension: "Back_41.xml" gives "Data\Level\Back_41.xml".
std::wstring SceneFile(CBaseLevel* back) {
  const wchar_t* name = back ? back->GetName() : nullptr;
  return std::wstring(L"Data\\Level\\") + (name ? name : L"");
}

}  // namespace

CMap::CMap(qvrgame::CGameCore* core, qvrgame::CGUIForm* parent) : CGUIForm(core, parent) {
  // The newest map takes over both global pointers, the second one being the side the quest logic
  // talks to.
  gMap = this;
  gLogicMap = &mLogicSide;
}

CMap::~CMap() {
  Release(0);
  // The globals are cleared only if they still point here, so destroying an old map after a new
  // one was made leaves the new one registered.
  if (gLogicMap == &mLogicSide) gLogicMap = nullptr;
  if (gMap == this) gMap = nullptr;
}

long CMap::LoadProperty(TiXmlElement* element, unsigned long flags, unsigned long flags2) {
  const long result = CGUIForm::LoadProperty(element, flags, flags2);
  // A freshly loaded map is idle and fully faded out until Open is called.
  mShowState = 0;
  mFade = 0.0f;
  mBClose = GetChild(L"BClose");
  mBCloseCE = GetChild(L"BCloseCE");
  mLLocation = GetChild(L"LLocation");
  const bool models = HasModelFiles();
  if (!models) LOG_WARNING(L"Map: no %s or %s; the places are not drawn", kModelFile, kTriangleFile);
  mLocations.clear();
  for (TiXmlElement* level = IterateChildrenElementUpper(element, "Level", nullptr); level;
       level = IterateChildrenElementUpper(element, "Level", level)) {
    // The limit is tested before loading, so exactly kMaxLocations places are kept and the rest of
    // the file is not read.
    if (static_cast<int>(mLocations.size()) >= kMaxLocations) {
      LOG_WARNING(L"Map: more than %d locations; %s and the ones after it are left out", kMaxLocations,
                  AttributeUtf8(level, "Name").c_str());
      break;
    }
    // Zero tells LoadLocation to skip the models. Adding bit 8 keeps the value nonzero when models
    // exist, even if the caller passed flags of 0.
    LoadLocation(level, models ? flags | 8 : 0);
  }
  if (!models) return result;
  mArrow = LoadModel(L"Strelka_nibiru", flags);
  mNamePlate = LoadModel(L"Lokaciya_name_back", flags);
  mCheckMark = LoadModel(L"Galka_deystviya", flags | 8);
  mCheckZone = LoadTrigger(L"PokazivatDeystviya_T", flags | 8);
  mBackZone = LoadTrigger(L"TPO_mapBack", flags | 8);
  mBackModel = LoadModel(L"PO_mapBack", flags | 8);
  wchar_t frame[32];
  for (int i = 0; i < kFootprintFrames; ++i) {
    // Frame names count from 01, so index 0 loads "O_nogi_01". There is one set of frames for the
    // whole map, moved to the current place when drawn.
    std::swprintf(frame, 32, L"O_nogi_%.2d", i + 1);
    mFootprints[static_cast<size_t>(i)] = LoadModel(frame, flags);
  }
  return result;
}

void CMap::LoadLocation(TiXmlElement* element, unsigned long flags) {
  auto location = std::make_unique<SMapLocation>();
  SMapLocation& l = *location;
  l.mName = AttributeUtf8(element, "Name");
  // The model name is settled in rising priority: the place's own name, then the StrModel
  // attribute, then a Model child element.
  l.mModelName = HasAttributeUpper(element, "StrModel") ? AttributeUtf8(element, "StrModel") : l.mName;
  if (TiXmlElement* model = FirstChildElementUpper(element, "Model")) l.mModelName = AttributeUtf8(model, "Name");
  l.mActionBackOpen = AttributeUtf8(element, "AtionBackOpen");
  if (TiXmlElement* bonus = FirstChildElementUpper(element, "Bonus")) l.mBonus = AttributeInt(bonus, "Value", 0);
  if (TiXmlElement* inMap = FirstChildElementUpper(element, "InMap")) l.mInMap = AttributeInt(inMap, "Value", 1);
  if (TiXmlElement* parent = FirstChildElementUpper(element, "ParentBack")) l.mParentBack = AttributeUtf8(parent, "Name");
  for (TiXmlElement* n = IterateChildrenElementUpper(element, "Sosed", nullptr); n;
       n = IterateChildrenElementUpper(element, "Sosed", n))
    l.mNeighbours.emplace_back(AttributeUtf8(n, "Name"), AttributeUtf8(n, "Portal"));
  // Places off the map get neither a name nor models, and bonus places get no models. Both are
  // still stored, because the route search can pass through them and their work counts for their
  // parent place.
  if (l.mInMap) {
    if (gTextManager) l.mDisplayName = gTextManager->GetText(L"k_map", l.mName);
    if (!l.mBonus && flags != 0) {
      l.mBase = LoadModel(l.mModelName, flags);
      l.mWorkMark = LoadModel(l.mModelName + L"_ef1", flags);
      l.mCurrentMark = LoadModel(l.mModelName + L"_ef2", flags);
      l.mActionMark = LoadModel(l.mModelName + L"_vosklznak", flags);
      l.mFootprintPlace = LoadModel(l.mModelName + L"_nogiBack", flags);
      l.mTrigger = LoadTrigger(l.mModelName + L"_T", flags);
    }
  }
  // This path must keep the form SceneFile produces, or the place will never be matched with its
  // level and will show no work of its own.
  l.mFilePath = L"Data\\Level\\" + l.mName + L".xml";
  mLocations.push_back(std::move(location));
}

long CMap::Release(int flags) {
  // The route lists hold plain pointers into mLocations, which owns the places, so they are
  // emptied together with it.
  mLocations.clear();
  mRouteOpen.clear();
  mRouteClosed.clear();
  for (auto& f : mFootprints) f.reset();
  mArrow.reset();
  mNamePlate.reset();
  mCheckMark.reset();
  mBackModel.reset();
  mCheckZone.reset();
  mBackZone.reset();
  // These came from GetChild and are not owned here; they are dropped before the base form
  // releases.
  mBClose = mBCloseCE = mLLocation = nullptr;
  return CGUIForm::Release(flags);
}

int CMap::UnLoad(unsigned long flags) { return CGUIForm::UnLoad(flags); }

void CMap::ReLoadTexts() {
  CGUIForm::ReLoadTexts();
  // Display names are copies taken at load time, so a change of language has to fetch them again.
  for (auto& l : mLocations) {
    if (l->mInMap && gTextManager) l->mDisplayName = gTextManager->GetText(L"k_map", l->mName);
  }
}

// Takes the full path, not the bare name. A path that matches no place on the map leaves the
// profile's current place as it was, so the marker stays at the last known place.
void CMap::SetCurrentLocation(const std::wstring& path) {
  for (auto& l : mLocations) {
    if (l->mFilePath == path && l->mInMap) gCurrentUser.mMapCurrentLocation = l->mName;
  }
}

bool CMap::GetLocationOpened(const std::wstring& name) const {
  const auto& opened = gCurrentUser.mMapLevels;
  return std::find(opened.begin(), opened.end(), name) != opened.end();
}

// With duplicate names the last one loaded wins.
SMapLocation* CMap::FindLocation(const std::wstring& name) {
  SMapLocation* found = nullptr;
  for (auto& l : mLocations) {
    if (l->mName == name) found = l.get();
  }
  return found;
}

// Looks at the place itself and its direct children only, those whose mParentBack names it. Deeper
// levels are covered by UpdateLocations, which calls this repeatedly.
bool CMap::HasWorkAround(const std::wstring& name) const {
  for (const auto& l : mLocations) {
    if (!l->mHasWork) continue;
    if (l->mName == name || l->mParentBack == name) return true;
  }
  return false;
}

// Rebuilds the state flags from the profile and the episode. With a null episode the search for
// work is skipped, and the current place then gets the mark by the fallback at the end.
void CMap::UpdateLocations(CBaseEpisod* episod) {
  mArrowShown = 0;
  SMapLocation* current = nullptr;
  bool anyWork = false;
  for (auto& l : mLocations) {
    l->mOpened = l->mHasWork = l->mCurrent = 0;
    l->mShown = l->mBonus ? 0 : 1;
    if (GetLocationOpened(l->mName)) {
      l->mOpened = 1;
      if (l->mFilePath == kArrowLocation) mArrowShown = 1;
    }
    if (l->mName == gCurrentUser.mMapCurrentLocation) {
      l->mCurrent = 1;
      current = l.get();
    }
    if (l->mOpened && episod) {
      for (CBaseLevel* back : episod->GetBacks()) {
        // A place has work of its own when one of the episode's levels shares its path and that
        // level can offer a hint target.
        if (back && SceneFile(back) == l->mFilePath && back->FindHintTarget()) l->mHasWork = 1;
      }
      anyWork = anyWork || l->mHasWork;
    }
  }
  // A location inherits the work of the locations within it (two levels deep).
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& l : mLocations) {
      if (l->mOpened) l->mHasWork = HasWorkAround(l->mName) ? 1 : 0;
    }
  }
  // With no work anywhere, the current place is marked instead. This comes after the passes so
  // that the mark is not handed up to its parent.
  if (!anyWork && current) current->mHasWork = 1;
}

// The episode pointer is kept without ownership and must stay valid until RunPendingAction has
// used it.
void CMap::Open(CBaseEpisod* episod) {
  Play(L"I_Perehod_na_kartu");
  mEpisod = episod;
  mOpenDnevnikAfterClose = 0;
  Load(1);  // the controls' pictures, let go by the last closing
  gCurrentUser.mMapOpened = 1;
  // The glow starts at its lowest value, so no name plate from the last visit shows on the first
  // frame.
  for (auto& l : mLocations) l->mGlow = -1.0f;
  mPendingAction.clear();
  UpdateLocations(episod);
  mFade = 0.0f;
  mShowState = 1;
  mHovered = -1;
  // A zero step applies alpha 0 at once; otherwise the freshly loaded controls could be drawn for
  // a frame with their old alpha.
  UpdateShowAnimation(0.0f);
}

// Only starts the fade-out. mFade is left alone, so closing a half-opened map fades from where it
// stands, and a stored action survives.
void CMap::Close() {
  mHintState = 0;
  mHintDelay = 0.0f;
  mHintPosition = {};
  if (gScenePanel) gScenePanel->StopHintEffects();
  Play(L"I_Zakrytie_karty");
  mShowState = -1;
}

// Returns 1 if an action was run. The action is copied and the member cleared first, so an action
// that opens the map again neither loses its own text nor runs twice.
int CMap::RunPendingAction() {
  if (!mEpisod || mPendingAction.size() < 2) return 0;
  const std::wstring action = mPendingAction;
  mPendingAction.clear();
  mEpisod->RunAction(action, 0, nullptr, -1);
  return 1;
}

// Fades in over about 0.25 s and out over about 0.5 s. It returns 1 only on the frame a fade ends,
// for either direction, and 0 while fading or idle.
int CMap::UpdateShowAnimation(float dt) {
  if (mShowState == 1) {
    mFade += dt * 4.0f;
    if (mFade > 1.0f) {
      mFade = 1.0f;
      mShowState = 0;
      ApplyShowAlpha(1.0f);
      return 1;
    }
  } else if (mShowState == -1) {
    mFade -= dt * 2.0f;
    if (mFade < 0.0f) {
      mFade = 0.0f;
      mShowState = 0;
      ApplyShowAlpha(1.0f);
      // The pictures are let go only after alpha 0 has been applied; Open loads them again.
      UnLoad(2);
      return 1;
    }
  }
  ApplyShowAlpha(1.0f);
  return 0;
}

void CMap::SetControlsAlpha(float alpha) {
  for (qvrgame::CGUIBaseObject* c = IterateChild(nullptr); c; c = IterateChild(c)) c->SetAlpha(alpha);
}

void CMap::ApplyShowAlpha(float factor) {
  const float a = mFade * factor;
  mAlpha = a;
  SetControlsAlpha(a);
  if (mArrowShown) SetModelAlpha(mArrow.get(), a);
  SetModelAlpha(mCheckMark.get(), a);
  SetModelAlpha(mNamePlate.get(), a);
  for (auto& l : mLocations) {
    if (!l->mInMap) continue;
    // Halfway through a fade (0.5) an opened place has alpha 0.5, a closed one 0.15, and the marks
    // 0.25. Squaring makes the marks appear later and vanish sooner than the places beneath them.
    SetModelAlpha(l->mBase.get(), l->mOpened ? a : a * 0.3f);
    for (auto* m : {l->mWorkMark.get(), l->mCurrentMark.get(), l->mActionMark.get(), l->mFootprintPlace.get()})
      SetModelAlpha(m, a * a);
  }
  for (auto& f : mFootprints) SetModelAlpha(f.get(), a * a);
}

bool CMap::IsCursorOver(qvrgame::CTriangleObject3D* zone, qvrgame::CMouseCursor* cursor) const {
  // A zone that failed to load is never under the cursor, which quietly disables whatever depends
  // on it.
  if (!zone || !cursor) return false;
  float depth = 0.0f;
  return zone->PickOrthoPointY(cursor->GetPosition3D(1), depth) != 0;
}

void CMap::SetCursorKind(const std::wstring& kind) {
  if (!gGamePanel) return;
  if (kind.empty()) gGamePanel->SetCursorKind(kind, nullptr, nullptr);
  else gGamePanel->SetCursorKind(kind, mBackModel.get(), mBackZone.get());
}

// Returns 1 on the frame the map begins to close, else 0. The order decides who gets a click: hint
// window, actions check mark, way back, places, then close buttons.
long CMap::Update(float dt, qvrgame::CMouseCursor* cursor) {
  mHovered = -1;
  // The phase runs downward, one cycle in about 0.83 s, so the footprint frames play from the
  // highest index to the lowest.
  mFootprintPhase -= dt * 1.2f;
  if (mFootprintPhase < 0.0f) mFootprintPhase += 1.0f;
  if (mShowState != 0) return 0;

  bool blocked = false;
  if (gHintMenu) {
    if (gHintMenu->Update(dt, cursor) < 0 && gHintMenu->IsCheckBoxChecked()) gCurrentUser.mTutorialTipsOn = 0;
    if (gHintMenu->IsShown()) {
      // An open hint window holds back the close buttons below. The release that closes it frees
      // them in the same frame.
      blocked = true;
      if (gInputSystem && gInputSystem->IsButton(0, 4)) {
        gHintMenu->CloseHint(1, 0);
        if (gHintMenu->IsCheckBoxChecked()) gCurrentUser.mTutorialTipsOn = 0;
        blocked = false;
      }
    }
  }
  // StartHint only arms the hint. Because fading returns earlier, the effect cannot start before
  // the map is fully open.
  if (mHintState == 1) {
    mHintDelay += dt;
    if (mHintDelay > 0.01f) {
      mHintState = 2;
      if (gScenePanel) gScenePanel->ShowHintAt(mHintPosition, nullptr, 0);
    }
  }
  const bool pressed = cursor && gInputSystem && gInputSystem->IsButton(0, 1);
  const bool released = cursor && gInputSystem && gInputSystem->IsButton(0, 4);
  if (pressed && IsCursorOver(mCheckZone.get(), cursor))
    gCurrentUser.mMapShowActions = gCurrentUser.mMapShowActions ? 0 : 1;

  // The cursor is reset every frame and set again only over the way back, so it returns to normal
  // as soon as the mouse leaves.
  SetCursorKind(L"");
  if (IsCursorOver(mBackZone.get(), cursor) && !(gGamePanel && gGamePanel->IsMouseOverPanel(cursor, 1))) {
    SetCursorKind(L"portal");
    if (pressed) {
      SetCursorKind(L"");
      Close();
      return 1;
    }
  }

  for (size_t i = 0; i < mLocations.size(); ++i) {
    SMapLocation& l = *mLocations[i];
    if (!l.mInMap || !l.mOpened || !l.mShown || !l.mTrigger) continue;
    if (!IsCursorOver(l.mTrigger.get(), cursor)) {
      // The glow runs from -1 to 1.01. Rising at 5 per second, it needs 0.2 s under the cursor to
      // reach 0, which gives the name plate a delay; it falls twice as fast.
      l.mGlow = std::max(-1.0f, l.mGlow - dt * 10.0f);
      continue;
    }
    mHovered = static_cast<int>(i);
    const float before = l.mGlow;
    l.mGlow = std::min(1.01f, l.mGlow + dt * 5.0f);
    // Plays once per appearance, on the frame the glow crosses from below 0.
    if (before < 0.0f && l.mGlow >= 0.0f && dt != 0.0f) Play(L"I_Poyavlenie_hinta_D");
    if (released && l.mActionBackOpen.size() > 1) {
      // Clicking the place the player is already in just closes the map. For another place the
      // action must be stored before Close; an mActionBackOpen of "xy" gives "a_open_back_xy".
      if (!l.mCurrent) {
        mPendingAction = L"a_open_back_" + l.mActionBackOpen;
        Play(L"I_Perehod_na_bek");
      }
      Close();
      return 1;
    }
  }

  if (!blocked) {
    for (qvrgame::CGUIBaseObject* button : {mBClose, mBCloseCE}) {
      if (!button) continue;
      button->Update(dt, cursor);
      if (button->GetEvent() & qvrgame::kGUIEventClicked) {
        button->ClearState();
        Close();
        return 1;
      }
    }
  }
  return 0;
}

void CMap::RenderNamePlate(const SMapLocation& l) {
  auto* label = dynamic_cast<qvrgame::CGUILabel*>(mLLocation);
  if (!label || !l.mTrigger) return;
  // The glow can reach 1.01, so it is capped before being multiplied by the map's own fade.
  const float b = std::min(l.mGlow, 1.0f) * mAlpha;
  qvrmath::Vec3<float> at = l.mTrigger->GetPosition3D();
  at.z += 45.0f;
  at.y = mNamePlate ? mNamePlate->GetPosition3D().y : at.y;  // over the places
  // The text has to be set before it is measured, since both the clamping and the plate's width
  // depend on its length.
  label->SetText(l.mDisplayName.c_str());
  const float half = label->GetTextLenght3D() * 0.5f;
  // The plate stays on the screen: its ends 12 units inside x = -512 .. 512.
  if (at.x + half > 512.0f) at.x = 500.0f - half;
  if (at.x - half < -512.0f) at.x = half - 500.0f;
  if (mNamePlate) {
    mNamePlate->SetPosition3D({at.x, at.y, at.z});
    // Text 260 units wide gives (260 + 40) / 200 = 1.5. Up to 160 units the scale stays at 1, so
    // short names do not shrink the plate.
    mNamePlate->SetScaleX(std::max(1.0f, (2.0f * half + 40.0f) / 200.0f));
    mNamePlate->SetAlpha(b);
    mNamePlate->Render();
  }
  label->SetPosition3D(at);
  label->SetAlpha(b);
  label->Render();
}

long CMap::Render() {
  if (mAlpha < 0.01f) return 0;
  for (qvrgame::CGUIBaseObject* c = IterateChild(nullptr); c; c = IterateChild(c)) {
    // The label is left out here because RenderNamePlate places and draws it once for each glowing
    // place.
    if (c != mLLocation && c != mBCloseCE) c->Render();
  }
  if (gCurrentUser.mMapShowActions) RenderIfThere(mCheckMark.get());
  if (mArrowShown) RenderIfThere(mArrow.get());
  // Using 15.999 keeps the index at 15 when the phase is exactly 1.0, which adding 1 to a tiny
  // negative value can produce; 16 would give index 16.
  const int frame = static_cast<int>(mFootprintPhase * 15.999f);
  const bool showActions = gCurrentUser.mMapShowActions != 0;
  // All bases are drawn before any marks, so a neighbour's base cannot cover a mark. Name plates
  // follow in a loop of their own for the same reason.
  for (auto& lp : mLocations) {
    SMapLocation& l = *lp;
    if (!l.mShown || !l.mInMap) continue;
    if (l.mFilePath != kArrowLocation || mArrowShown) RenderIfThere(l.mBase.get());
  }
  for (auto& lp : mLocations) {
    SMapLocation& l = *lp;
    if (!l.mShown || !l.mInMap) continue;
    if (showActions && l.mHasWork && !l.mCurrent) RenderIfThere(l.mWorkMark.get());
    if (l.mCurrent && !(l.mHasWork && !showActions)) RenderIfThere(l.mCurrentMark.get());
    // The footprints and the action mark stand where the location's "_nogiBack" does.
    const qvrmath::Vec3<float> place = l.mFootprintPlace ? l.mFootprintPlace->GetPosition3D() : qvrmath::Vec3<float>{};
    auto drawAt = [&](qvrgame::CStaticObject3D* model) {
      if (!model || !l.mFootprintPlace) return;
      // The action mark is moved only for the draw and then put back, as are the footprint frames,
      // so the borrowed position does not stick to the model.
      const qvrmath::Vec3<float> own = model->GetPosition3D();
      model->SetPosition3D(place);
      model->Render();
      model->SetPosition3D(own);
    };
    if (l.mHasWork && showActions) drawAt(l.mActionMark.get());
    if (l.mCurrent && l.mTrigger) {
      RenderIfThere(l.mFootprintPlace.get());
      drawAt(mFootprints[static_cast<size_t>(frame)].get());
    }
  }
  if (mHovered >= 0 && mLocations[static_cast<size_t>(mHovered)]->mBase)
    mLocations[static_cast<size_t>(mHovered)]->mBase->RenderAsOverlay(0.3f);
  for (auto& l : mLocations) {
    if (l->mShown && l->mGlow > 0.01f) RenderNamePlate(*l);
  }
  if (gHintMenu) gHintMenu->Render();
  if (mHintState != 0 && gScenePanel) gScenePanel->RenderHintEffects(qvrmath::Mat4Identity<float>());
  return 0;
}

// True means the place is in the open list, whether added now or earlier; false means only that
// the list is full.
bool CMap::RouteOpenAdd(SMapLocation* location) {
  if (std::find(mRouteOpen.begin(), mRouteOpen.end(), location) != mRouteOpen.end()) return true;
  if (static_cast<int>(mRouteOpen.size()) >= kMaxRoute) {
    LOG_WARNING(L"Map: the route's open list is full; %s left out", location->mName.c_str());
    return false;
  }
  mRouteOpen.push_back(location);
  return true;
}

bool CMap::RouteClosedAdd(SMapLocation* location) {
  if (static_cast<int>(mRouteClosed.size()) >= kMaxRoute) {
    LOG_WARNING(L"Map: the route's closed list is full; %s left out", location->mName.c_str());
    return false;
  }
  mRouteClosed.push_back(location);
  return true;
}

bool CMap::RouteClosedContains(const SMapLocation* location) const {
  return std::find(mRouteClosed.begin(), mRouteClosed.end(), location) != mRouteClosed.end();
}

// Equal costs go to the place added first, because the comparison is strict. The pointer is read
// before erase, which invalidates the iterator.
SMapLocation* CMap::RoutePopCheapest() {
  if (mRouteOpen.empty()) return nullptr;
  auto cheapest = mRouteOpen.begin();
  for (auto it = mRouteOpen.begin(); it != mRouteOpen.end(); ++it) {
    if ((*it)->mRouteCost < (*cheapest)->mRouteCost) cheapest = it;
  }
  SMapLocation* location = *cheapest;
  mRouteOpen.erase(cheapest);
  return location;
}

// Returns the portal to take from the current scene toward a place with work, or an empty string
// if the scene is not on the map or no such place is reached. Only neighbours are tested, so work
// in the starting place itself does not end the search.
std::wstring CMap::FindHintRoute(CBaseEpisod* episod) {
  UpdateLocations(episod);
  mRouteOpen.clear();
  mRouteClosed.clear();
  mRouteSteps = 0;
  mRouteTarget = -1;
  CBaseLevel* back = episod ? episod->GetCurrentBack() : nullptr;
  const std::wstring scene = back && back->GetName() ? back->GetName() : L"";
  SMapLocation* start = nullptr;
  for (auto& l : mLocations) {
    if (l->mName + L".xml" == scene) start = l.get();
  }
  if (!start) return L"";
  start->mRouteParent = nullptr;
  start->mRouteSteps = 0.0f;
  start->mRouteGuess = 1.0f;
  start->mRouteCost = 1.0f;
  RouteOpenAdd(start);
  SMapLocation* target = nullptr;
  while (!target && !mRouteOpen.empty()) {
    SMapLocation* current = RoutePopCheapest();
    // Stopping when the closed list is full matters: a place that is not recorded there could be
    // reopened by its neighbours again and again.
    if (!RouteClosedAdd(current)) break;
    for (const auto& [name, portal] : current->mNeighbours) {
      if (target) break;
      // Only opened places can be walked through, and a name the map file does not hold is skipped
      // after that.
      if (!GetLocationOpened(name)) continue;
      SMapLocation* next = FindLocation(name);
      if (!next || RouteClosedContains(next)) continue;
      if (!RouteOpenAdd(next)) continue;
      next->mRouteParent = current;
      // The start costs 1, its neighbours 3, theirs 5: each hop adds 2, so nearer places are
      // popped first.
      next->mRouteSteps = current->mRouteCost + 1.0f;
      next->mRouteGuess = 1.0f;
      next->mRouteCost = next->mRouteSteps + 1.0f;
      if (HasWorkAround(name)) target = next;
    }
  }
  if (!target) return L"";
  for (size_t i = 0; i < mLocations.size(); ++i) {
    if (mLocations[i]->mName == target->mName) mRouteTarget = static_cast<int>(i);
  }
  // Back along the parents to the location next to the start.
  SMapLocation* step = target;
  int guard = 0;
  // For A to B to C with work in C, the walk goes from C to B and stops there, as B's parent is A;
  // the portal A lists for B is returned and mRouteSteps is 1. The guard ends the walk even if the
  // parent links formed a ring.
  while (step->mRouteParent && step->mRouteParent != start && guard++ < kMaxLocations) {
    ++mRouteSteps;
    step = step->mRouteParent;
  }
  for (const auto& [name, portal] : start->mNeighbours) {
    if (name == step->mName) return portal;
  }
  return L"";
}

// Takes the position from the place chosen by the last FindHintRoute. Without a target or its
// trigger the position stays at zero, yet the hint is still armed.
void CMap::StartHint() {
  mHintState = 1;
  mHintDelay = 0.0f;
  mHintPosition = {};
  if (mRouteTarget >= 0 && mLocations[static_cast<size_t>(mRouteTarget)]->mTrigger)
    mHintPosition = mLocations[static_cast<size_t>(mRouteTarget)]->mTrigger->GetPosition3D();
}
