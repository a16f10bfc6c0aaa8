// The level: its per-frame update and render orders, attaching to an episode and starting,
// its portals and their camera points, and the scene operations that also reach every
// region of the level.
#include "Levels/BaseLevel.h"

#include <algorithm>

#include "AppSetting.h"
#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/GameCore.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/GeometryObject.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/BaseRegion.h"
#include "Logic/Logic.h"
#include "MiniGame/BaseMiniGame.h"
#include "Profiles/UserInfo.h"
#include "Roliki/BaseRolik.h"

namespace {

constexpr int kExpert = 2;
constexpr int kRolikOverBackMode = 10;
constexpr float kPortalLowZ = -249.0f;

// Checked before any comparison, since building a std::wstring from a null pointer is undefined.
bool Given(const wchar_t* kind, const wchar_t* category, const wchar_t* name) { return kind && category && name; }

}  // namespace

CBaseLevel::CBaseLevel(qvrgame::CGameCore* core) : CBaseBack(core) {
  mEpisod = nullptr;
  mHostedMiniGame = nullptr;
  mGlintParticles = nullptr;
  mSecondParticles = nullptr;
}

CBaseLevel::~CBaseLevel() { CBaseLevel::Release(0); }

// Regions.

std::vector<CBaseRegion*> CBaseLevel::Regions() {
  // Callers walk this copy, so an action that changes mRegionMap during the loop cannot break the
  // iteration. Null entries and regions gone from gRegions are left out.
  std::vector<CBaseRegion*> out;
  out.reserve(mRegionMap.size());
  for (auto& [name, region] : mRegionMap) {
    // The registry owns the regions: one it no longer holds has been deleted.
    if (region && std::find(gRegions.begin(), gRegions.end(), region) != gRegions.end()) out.push_back(region);
  }
  return out;
}

// Returns null for an unknown name, a null entry or a deleted region. The stored pointer is only
// compared with the entries of gRegions, not dereferenced, so a stale one does no harm here.
CBaseRegion* CBaseLevel::FindLevelRegion(const std::wstring& name) {
  auto it = mRegionMap.find(name);
  if (it == mRegionMap.end() || !it->second) return nullptr;
  if (std::find(gRegions.begin(), gRegions.end(), it->second) == gRegions.end()) return nullptr;
  return it->second;
}

// Call this before touching mOpenRegion: it forgets a region that gRegions no longer holds, so a
// stale pointer turns into null.
CBaseRegion* CBaseLevel::OpenRegionAlive() {
  if (mOpenRegion && std::find(gRegions.begin(), gRegions.end(), mOpenRegion) == gRegions.end()) mOpenRegion = nullptr;
  return mOpenRegion;
}

// True only when one of the region waits (4, 5, 11) is in front and the region still exists.
// Callers rely on this to use mOpenRegion without a check of their own.
bool CBaseLevel::RegionWaitInFront() {
  const int code = GetSceneEventCode();
  return (code == 4 || code == 5 || code == 11) && OpenRegionAlive();
}

// Engine operations.

// The level's actions reach into its regions before they open, so their objects are made
// with the level's.
void CBaseLevel::MakeRegionObjects() {
  for (CBaseRegion* r : Regions()) r->MakeSceneObjects();
}

int CBaseLevel::Load(unsigned long flags) {
  MakeRegionObjects();
  return CBaseBack::Load(flags);
}

long CBaseLevel::Release(int) {
  mRegionMap.clear();
  mCameraPoints.clear();
  mPortals.clear();
  mOpenRegion = nullptr;
  return 0;
}

int CBaseLevel::UnLoad(unsigned long flags) {
  for (CBaseRegion* r : Regions()) r->UnLoad(3);
  qvrgame::CGameSoundSystem* sound = mGameCore ? mGameCore->GetSound() : gSoundSystem;
  static const wchar_t kGhostSound[] = L"I_Vzyatie_prizrachnogo_obekta";
  if (sound && sound->IsStop(kGhostSound) == 0) sound->Stop(kGhostSound, 2.0f);
  return CBaseBack::UnLoad(flags);
}

// A full-screen mini-game or a region's own mini-game takes the whole frame, and the other steps,
// input included, stand still. Otherwise the steps run in a fixed order; the wait steps test the
// front code afresh, because an earlier step may have popped the queue.
long CBaseLevel::Update(float dt, qvrgame::CMouseCursor* cursor) {
  const int code = GetSceneEventCode();
  if (code == 1 && mHostedMiniGame && mHostedMiniGame->IsFullScreen()) {
    UpdateMiniGame(dt, cursor);
    return 0;
  }
  if (code == 4 && OpenRegionAlive() && mOpenRegion->IsMiniGameShown()) {
    UpdateRegionState(dt, cursor);
    return 0;
  }
  // Back to mode 0 before picking, so a cursor mode from the last frame does not linger when
  // nothing sets it again.
  ResetCursorMode();
  UpdateDelayedCommands(dt);
  UpdateSelectionGlows(dt);
  UpdateInput(dt, cursor);
  UpdateGame(dt, cursor);
  UpdateZoom(dt, 0);
  UpdateAlphaFades(dt, 1.0f);
  UpdateHook(dt);
  UpdateDelayedAction(dt);
  UpdatePathObjects(dt);
  UpdateDimOverlay(dt);
  UpdateMiniGame(dt, cursor);
  UpdateRegionState(dt, cursor);
  UpdateFadeOverlay(dt);
  UpdateHighlights(dt);
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
  UpdateSounds();
  UpdateTutorialHint(dt, cursor);
  UpdatePredmetMenu(dt, cursor);
  if (gScenePanel && !gRolikOverLevel) gScenePanel->Update(dt, cursor);
  if (gDialogManager) gDialogManager->Update(dt, cursor);
  return 0;
}

// Drawn back to front. The two early exits match those in Update, so a mini-game that stops the
// scene also hides it.
long CBaseLevel::Render() {
  const int code = GetSceneEventCode();
  if (code == 1 && mHostedMiniGame && mHostedMiniGame->IsFullScreen()) {
    RenderMiniGame();
    return 0;
  }
  if (code == 4 && OpenRegionAlive() && mOpenRegion->IsMiniGameShown()) {
    RenderRegion();
    return 0;
  }
  RenderObjects(0);
  // The panel's answer replaces the flag: once it returns 0 the effect is not asked for again
  // until something sets the flag.
  if (mHintShown && gScenePanel) mHintShown = gScenePanel->RenderHintEffects(mMatrix);
  if (mMorph && gScenePanel) mMorph = gScenePanel->RenderMorphEffect();
  if (gCurrentUser.mDifficulty != kExpert) {
    // The scene's glints and sparkles, inside its area as its objects are.
    const qvrcore::CSceneClip clip(mGameCore ? mGameCore->GetRender() : gRenderSystem);
    if (mGlintParticles) mGlintParticles->Render();
    if (mSecondParticles) mSecondParticles->Render();
  }
  // Hover marks do not outlast the frame: they are dropped here and have to be set again by
  // OnItemHover.
  ClearPortalHighlights();
  RenderDimOverlay();
  RenderZoomFrame();
  RenderRegion();
  if (gScenePanel && !mPanelHidden) gScenePanel->Render();
  // The second object pass comes after the panel, so these objects lie over it, but under the
  // region's top layer and the panel's overlay.
  RenderObjects(1);
  RenderPredmetMenu();
  RenderRegionTop();
  if (gScenePanel && !mPanelHidden) gScenePanel->RenderOverlay();
  if (gDialogManager) gDialogManager->Render();
  RenderTutorialHint();
  // Covers everything drawn so far; only the overlays and a hosted mini-game that is not
  // full-screen stay above the fade.
  RenderFadeOverlay();
  if (!mPanelHidden) RenderOverlays();
  RenderMiniGame();
  return 0;
}

void CBaseLevel::UpdateInput(float dt, qvrgame::CMouseCursor* cursor) { UpdateMousePick(dt, cursor, 0); }

void CBaseLevel::UpdateGame(float dt, qvrgame::CMouseCursor*) {
  if (gRolikOverLevel && !(mEpisod && mEpisod->GetMode() == kRolikOverBackMode)) {
    // mRolikFade starts at 1 in StartBack. With a steady hide time of 2 s it reaches 0 after 2 s,
    // then falls by 0.5 a second and passes -1 after another 2 s, when the cut-scene is unloaded.
    // Without a hide time the whole way takes 4 s.
    const float hide = gRolikOverLevel->GetTimeToHide();
    // A cut-scene without a hiding time fades like one that has finished hiding.
    if (mRolikFade > 0.0f && hide > 0.0f) mRolikFade -= dt / hide;
    else mRolikFade -= dt * 0.5f;
    gRolikOverLevel->Update(dt, nullptr);
    // Its update may have ended and forgotten it.
    if (gRolikOverLevel && mRolikFade < -1.0f) {
      gRolikOverLevel->UnLoad(3);
      gRolikOverLevel = nullptr;
    }
  }
  if (mSecondParticles) mSecondParticles->Update(dt, nullptr);
  if (mGlintParticles) mGlintParticles->Update(dt, nullptr);
}

void CBaseLevel::UpdateHook(float) {}

void CBaseLevel::RenderOverlays() {
  if (gRolikOverLevel && !(mEpisod && mEpisod->GetMode() == kRolikOverBackMode)) {
    gRolikOverLevel->SetAlpha(mRolikFade);
    gRolikOverLevel->Render();
    // Alpha is put back to 1 so the fade does not stay on the object after this draw.
    gRolikOverLevel->SetAlpha(1.0f);
  }
  if (gScenePanel && GetSceneEventCode() != 1) gScenePanel->RenderCursorPredmet();
}

void CBaseLevel::ResetCursorMode() {
  if (gScenePanel) gScenePanel->SetCursorMode(0, nullptr, nullptr);
}

void CBaseLevel::UpdateRegionAmbience(float dt) {
  if (RegionWaitInFront()) mOpenRegion->UpdateAmbience(dt);
}

void CBaseLevel::RenderRegion() {
  if (RegionWaitInFront()) mOpenRegion->Render();
}

void CBaseLevel::RenderRegionTop() {
  if (RegionWaitInFront()) mOpenRegion->RenderTop();
}

void CBaseLevel::ResetRegionCursorMode() {
  if (OpenRegionAlive()) mOpenRegion->OnStarted();
}

// The flag is up for this one Render and is lowered right after. It suppresses the panel, its
// overlay and RenderOverlays; the item window, region, dialogs and tips are still drawn.
long CBaseLevel::RenderWithoutPanel() {
  mPanelHidden = 1;
  Render();
  mPanelHidden = 0;
  return 0;
}

long CBaseLevel::RenderBackAndPanel() {
  RenderObjects(0);
  if (gScenePanel) {
    gScenePanel->Render();
    gScenePanel->RenderOverlay();
  }
  return 0;
}

// Only objects move during the fade-in; no input is taken and no wait step is called here.
long CBaseLevel::UpdateWhileFadingIn(float dt) {
  UpdateObjects(dt);
  return 0;
}

long CBaseLevel::UpdateWhileFadingOut(float dt, qvrgame::CMouseCursor* cursor) {
  UpdateObjects(dt);
  UpdateGame(dt, nullptr);
  // Forced: the portal zoom started by OnItemClick has no wait of its own in the queue, so an
  // unforced call would leave it standing.
  UpdateZoom(dt, 1);
  if (gScenePanel) gScenePanel->UpdatePanelSlide(dt, cursor);
  return 0;
}

// Attaching and starting.

int CBaseLevel::AttachToEpisode(CBaseEpisod* episod, CBaseBack* parent) {
  // Once the base has accepted, the region map is rebuilt from this scene's progress record: each
  // child task that gLogic knows as a region is attached with this level as its parent, and
  // unknown names are skipped. Without gLogic or a record the result is 0 and the map stays empty.
  if (!CBaseBack::AttachToEpisode(episod, parent)) return 0;
  mClickedRegionItem.clear();
  mHostedMiniGame = nullptr;
  mOpenRegion = nullptr;
  mRegionMap.clear();
  if (!gLogic) return 0;
  const std::wstring me = SceneName();
  SBackTasks* tasks = nullptr;
  if (!gCurrentUser.mGameProgress.FindBackTasks(me, &tasks) || !tasks) {
    LOG_ERROR(L"No find info sadanies back %s (Source/Levels/BaseLevel)", me.c_str());
    return 0;
  }
  // Copied: attaching a region may touch the progress store.
  const std::map<std::wstring, int32_t> children = tasks->mChildTasksLeft;
  for (const auto& [name, left] : children) {
    CBaseRegion* region = gLogic->FindRegion(name);
    if (!region) continue;
    region->AttachToEpisode(episod, this);
    mRegionMap.emplace(name, region);
  }
  return 1;
}

int CBaseLevel::ReattachToEpisode(CBaseEpisod* episod, CBaseBack* parent) {
  mEpisod = episod;
  return AttachToEpisode(episod, parent);
}

int CBaseLevel::StartBack(int flags) {
  MakeRegionObjects();
  if (gDialogManager) gDialogManager->Stop();
  mGlintParticles = nullptr;
  mSecondParticles = nullptr;
  mClickedRegionItem.clear();
  mTipBox = gHintMenu;
  if (mTipBox) mTipBox->CloseHint(1, 0.0f);
  if (gScenePanel) {
    gScenePanel->Reset();
    // Borrowed from the panel and fetched again on each start, which is why both pointers are
    // nulled first: without a panel they must not keep old values.
    mSecondParticles = gScenePanel->GetLevelParticleSystem();
    if (mSecondParticles) mSecondParticles->Clear();
    mGlintParticles = gScenePanel->GetLevelParticleSystem2();
    if (mGlintParticles) {
      mGlintParticles->Clear();
      // ApplyZoomMatrix may have left a zoom on this system; a new start must begin unscaled.
      mGlintParticles->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());
    }
  }
  mHostedMiniGame = nullptr;
  mOpenRegion = nullptr;
  // The portal list is emptied before the base start, so portals added while it runs are kept;
  // AddPortal drops repeats when the loop below meets them again.
  mPortals.clear();
  if (!CBaseBack::StartBack(flags)) return 0;
  for (CBaseRegion* r : Regions()) {
    // One failing region fails the whole start, and portals, camera points and the cut-scene fade
    // are then not set up.
    if (!r->StartBack(0)) return 0;
  }
  StopDoneRegionGlows();
  auto portals = mSimpleItems.find(L"portal");
  if (portals != mSimpleItems.end()) {
    for (const SBackSimpleItem& item : portals->second) {
      if (ValidIndex(item.mIndex) && mObjects[item.mIndex].mState == 1) AddPortal(item.mIndex);
    }
  }
  // Camera points only supply a position for the zoom in OnItemClick, so they are neither drawn
  // nor clickable.
  for (const auto& [portal, point] : mCameraPoints) {
    if (!ValidIndex(point)) continue;
    mObjects[point].mVisible = 0;
    mObjects[point].mPickable = 0;
  }
  mRolikFade = 1.0f;
  return 1;
}

int CBaseLevel::RestoreSceneState() {
  if (!CBaseBack::RestoreSceneState()) return 0;
  for (CBaseRegion* r : Regions()) {
    if (!r->RestoreSceneState()) return 0;
  }
  return 1;
}

void CBaseLevel::ReInit() {
  for (CBaseRegion* r : Regions()) r->ReInit();
  CBaseBack::ReInit();
}

void CBaseLevel::ReLoadTexts() {
  for (CBaseRegion* r : Regions()) r->ReLoadTexts();
  CBaseBack::ReLoadTexts();
}

void CBaseLevel::StopAll() {
  CBaseBack::StopAll();
  if (OpenRegionAlive()) mOpenRegion->CloseRegion(0.0f);
  mOpenRegion = nullptr;
}

void CBaseLevel::ClearSavedState() {
  for (CBaseRegion* r : Regions()) r->ClearSavedState();
  CBaseBack::ClearSavedState();
}

void CBaseLevel::ClearSavedStateOnJump() {
  for (CBaseRegion* r : Regions()) r->ClearSavedStateOnJump();
  CBaseBack::ClearSavedStateOnJump();
}

// The scene file's Info block: the camera points of the portals.

int CBaseLevel::LoadLogicInfo(TiXmlElement* level) {
  const int result = CBaseBack::LoadLogicInfo(level);
  // Cleared before the result is tested, so a failed load leaves no old camera points.
  mCameraPoints.clear();
  if (!result) return 0;
  auto portals = mSimpleItems.find(L"portal");
  if (portals == mSimpleItems.end()) return result;
  for (const SBackSimpleItem& item : portals->second) {
    // A portal item named X is paired with the triangle object TPOC_X. Key and value are both
    // indices into mObjects: the portal's entry and its camera point. Portals without such an
    // object get no camera zoom when clicked.
    const int point = GetTriangleIndex(L"TPOC_" + item.mName);
    if (point >= 0 && ValidIndex(item.mIndex)) mCameraPoints[item.mIndex] = point;
  }
  return result;
}

// Portal pick meshes low on the screen move with the interface's extra height; the
// transform is reloaded first so that repeated calls do not add up.
void CBaseLevel::PlacePortals() {
  auto portals = mSimpleItems.find(L"portal");
  if (portals == mSimpleItems.end()) return;
  // Zero at a height of 768; at 960 it is (960 - 768) * -0.5 = -96, so the mesh moves down by 96.
  const float offset = (gInterfaceHeight - 768.0f) * -0.5f;
  for (const SBackSimpleItem& item : portals->second) {
    const int i = GetTriangleIndex(L"TPO_" + item.mName);
    if (!ValidIndex(i) || !mObjects[i].mPickMesh) continue;
    qvrgame::CTriangleObject3D* mesh = mObjects[i].mPickMesh;
    mesh->LoadTransformForMesh();
    // Tested on the reloaded position, so an earlier shift cannot bring a mesh under the limit. A
    // mesh exactly at -249 stays.
    if (mesh->GetPosition3D().z < kPortalLowZ) mesh->AddPositionZ3D(offset);
  }
}

// Portals.

SPortalRecord* CBaseLevel::FindPortal(int entry) {
  for (SPortalRecord& p : mPortals) {
    if (p.mEntry == entry) return &p;
  }
  return nullptr;
}

void CBaseLevel::AddPortal(int entry) {
  // A portal must have a valid entry and a pick mesh, and is listed once; anything else is
  // silently ignored. The hover mark starts off.
  if (FindPortal(entry) || !ValidIndex(entry) || !mObjects[entry].mPickMesh) return;
  mPortals.push_back({entry, 0});
}

void CBaseLevel::RemovePortal(int entry) {
  std::erase_if(mPortals, [&](const SPortalRecord& p) { return p.mEntry == entry; });
}

void CBaseLevel::HighlightPortal(int entry) {
  if (SPortalRecord* p = FindPortal(entry)) p->mHover = 1;
}

void CBaseLevel::ClearPortalHighlights() {
  for (SPortalRecord& p : mPortals) p.mHover = 0;
}

// Items.

void CBaseLevel::ShowItemGlow(const std::wstring& category, const SBackSimpleItem& item) {
  if (category == L"region") ShowSelectionGlow(item.mIndex, 0);
  else ShowSimpleItemGlow(category, item, 1);
}

void CBaseLevel::HideSimpleItemSelection(const SBackSimpleItem& item) {
  auto regions = mSimpleItems.find(L"region");
  // Recognised by address, so the caller must pass the element stored in mSimpleItems; a copy of a
  // region item would take the base path.
  const bool isRegionItem = regions != mSimpleItems.end() && !regions->second.empty() &&
                            &item >= regions->second.data() && &item < regions->second.data() + regions->second.size();
  if (!isRegionItem) {
    CBaseBack::HideSimpleItemSelection(item);
    return;
  }
  if (!ValidIndex(item.mIndex)) return;
  qvrgame::CTriangleObject3D* mesh = mObjects[item.mIndex].mPickMesh;
  if (mesh && !mesh->GetRegion3D().Empty()) mesh->CreateRegion();
}

void CBaseLevel::AddItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect,
                         int alwaysPick) {
  // Ordinary items go to the level and to each of its regions, since any of them may hold the
  // name. Region and portal items are handled by the level alone, below.
  if (category != L"region" && category != L"portal") {
    CBaseBack::AddItem(category, name, effect, alwaysPick);
    for (CBaseRegion* r : Regions()) r->AddItem(category, name, effect, alwaysPick);
    return;
  }
  SBackSimpleItem* item = FindSimpleItem(category, name);
  if (!item || !ValidIndex(item->mIndex)) return;
  const int i = item->mIndex;
  const bool portal = category == L"portal";
  // A portal is drawn by the panel's cursor, never as an object of the scene.
  const int visible = portal ? 0 : 1;
  // The same visible, 1, 1 goes to the live entry here and to SaveEntryWords below; the two must
  // stay equal or the saved state would differ from the running scene.
  SetEntryWords(i, visible, 1, 1);
  mObjects[i].mAlwaysPick = alwaysPick;
  RefreshTransforms(i);
  if (portal) AddPortal(i);
  SaveEntryWords(i, visible, 1, 1);
  SaveObjectAlwaysPick(i, alwaysPick);
  if (!portal) ShowSelectionGlow(i, 0);
}

void CBaseLevel::DeleteItem(const std::wstring& category, const std::wstring& name) {
  if (category == L"portal") {
    if (SBackSimpleItem* item = FindSimpleItem(category, name)) RemovePortal(item->mIndex);
    CBaseBack::DeleteItem(category, name);
    return;
  }
  CBaseBack::DeleteItem(category, name);
  for (CBaseRegion* r : Regions()) r->DeleteItem(category, name);
}

void CBaseLevel::AddComplexItem(const std::wstring& category, const std::wstring& name, const wchar_t* effect,
                                int alwaysPick) {
  CBaseBack::AddComplexItem(category, name, effect, alwaysPick);
  for (CBaseRegion* r : Regions()) r->AddComplexItem(category, name, effect, alwaysPick);
}

void CBaseLevel::DeleteComplexItem(const std::wstring& category, const std::wstring& name) {
  CBaseBack::DeleteComplexItem(category, name);
  for (CBaseRegion* r : Regions()) r->DeleteComplexItem(category, name);
}

void CBaseLevel::ApplyItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                                  const std::wstring& effect, int reload) {
  CBaseBack::ApplyItemVisible(category, name, visible, L"", reload);
  for (CBaseRegion* r : Regions()) r->ApplyItemVisible(category, name, visible, effect, reload);
}

void CBaseLevel::ApplyComplexItemVisible(const std::wstring& category, const std::wstring& name, int visible,
                                         const std::wstring& effect, int reload) {
  CBaseBack::ApplyComplexItemVisible(category, name, visible, L"", reload);
  for (CBaseRegion* r : Regions()) r->ApplyComplexItemVisible(category, name, visible, effect, reload);
}

bool CBaseLevel::IsComplexItemOpen(const std::wstring& category, const std::wstring& name) {
  if (CBaseBack::IsComplexItemOpen(category, name)) return true;
  for (CBaseRegion* r : Regions()) {
    if (r->IsComplexItemOpen(category, name)) return true;
  }
  return false;
}

int CBaseLevel::CountItemsLeft(int countAll) {
  int n = CBaseBack::CountItemsLeft(countAll);
  for (CBaseRegion* r : Regions()) n += r->CountItemsLeft(countAll);
  return n;
}

int CBaseLevel::CountPushItems() {
  int n = CBaseBack::CountPushItems();
  for (CBaseRegion* r : Regions()) n += r->CountPushItems();
  return n;
}

int CBaseLevel::CountAllMouseItems() {
  int n = CountMouseItems(0);
  for (CBaseRegion* r : Regions()) n += r->CountMouseItems(0);
  return n;
}

bool CBaseLevel::HasMorphItem() {
  auto morphs = mSimpleItems.find(L"morph");
  if (morphs == mSimpleItems.end()) return false;
  // Copied: the query runs actions.
  const std::vector<SBackSimpleItem> items = morphs->second;
  for (const SBackSimpleItem& item : items) {
    // Two conditions: the saved morph value must be 1 and CanClickItem must answer exactly 1. The
    // first match ends the loop, so later items are not queried and their actions do not run.
    if (gCurrentUser.mGameProgress.GetValue(L"morph", item.mName) != 1) continue;
    if (CanClickItem(item.mIndex, L"simple", L"morph", item.mName.c_str(), nullptr, -1) == 1) return true;
  }
  return false;
}

// Hover and click.

int CBaseLevel::OnItemHover(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name) {
  mClickedRegionItem.clear();
  const int result = CBaseBack::OnItemHover(entry, kind, category, name);
  if (Given(kind, category, name) && std::wstring(kind) == L"simple") {
    const std::wstring cat = category;
    if (cat == L"portal") {
      SBackSimpleItem* item = nullptr;
      // Marked by the item's own index, the key AddPortal stored.
      if (FindSimpleItemByEntry(entry, nullptr, &item) && item) HighlightPortal(item->mIndex);
    } else if (cat == L"region") {
      OnHogItemHover(entry);
    }
  }
  return result;
}

int CBaseLevel::OnItemClick(int entry, const wchar_t* kind, const wchar_t* category, const wchar_t* name) {
  mClickedRegionItem.clear();
  const bool given = Given(kind, category, name);
  // Set before the base click runs, so that anything it triggers can already read which region
  // item was clicked.
  if (given && std::wstring(category) == L"region") mClickedRegionItem = name;
  const int result = CBaseBack::OnItemClick(entry, kind, category, name);
  if (!given || std::wstring(category) != L"portal" || !mEpisod || !mEpisod->IsFadeOutRequested()) return result;
  qvrgame::CGameSoundSystem* sound = mGameCore ? mGameCore->GetSound() : gSoundSystem;
  if (sound) sound->Play(L"I_Perehod_na_bek", 0.0f, 1);
  auto point = mCameraPoints.find(entry);
  // The tests run left to right: the episode's action is run only when no zoom is active and the
  // portal has a camera point, and a result of 0 from it forbids the zoom.
  if (mZoomState == 0 && point != mCameraPoints.end() && mEpisod &&
      mEpisod->RunAction(L"beg_camera_portal_" + std::wstring(name), 0, nullptr, -1) != 0 &&
      ValidIndex(point->second) && mObjects[point->second].mPickMesh) {
    // Scale 1.5 gives a step factor of 4/3, so at speed 0.5 the progress grows by 2/3 a second and
    // reaches 0.5 after 0.75 s. The last argument keeps the zoom frame hidden.
    StartZoom(mObjects[point->second].mPickMesh->GetPosition3D(), 1.5f, 1.5f, 0.5f, 0);
  }
  if (gScenePanel) gScenePanel->SetCursorMode(0, nullptr, nullptr);
  return result;
}

// A portal that is not in mPortals leaves the cursor mode as it was.
void CBaseLevel::SetSimpleItemCursor(const std::wstring& category, int entry) {
  if (category == L"region") {
    if (gScenePanel) gScenePanel->SetCursorMode(4, nullptr, nullptr);
  } else if (category == L"portal") {
    if (gScenePanel && FindPortal(entry) && ValidIndex(entry))
      gScenePanel->SetCursorMode(6, mObjects[entry].mRenderObject, mObjects[entry].mPickMesh);
  } else {
    CBaseBack::SetSimpleItemCursor(category, entry);
  }
}

// Object operations in a named region.

#define LEVEL_IN_REGION(Op, Params, Args)                                   \
  void CBaseLevel::Op##InRegion(const std::wstring& region, Params) {       \
    if (region.empty()) Op(Args);                                           \
    else if (CBaseRegion* r = FindLevelRegion(region)) r->Op(Args);         \
  }
// Same rule for questions: an empty region name asks the level itself, and a region that is
// unknown or deleted answers false.
#define LEVEL_QUERY_IN_REGION(Op)                                                     \
  bool CBaseLevel::Op##InRegion(const std::wstring& region, const std::wstring& name) { \
    if (region.empty()) return Op(name);                                              \
    CBaseRegion* r = FindLevelRegion(region);                                         \
    return r && r->Op(name);                                                          \
  }
// Passes a list with commas as one macro argument: the parentheses of P(a, b) protect the commas,
// and its expansion then removes the parentheses.
#define P(...) __VA_ARGS__

// Defines ApplyObjectUpdateInRegion(region, name, update): with an empty region it calls
// ApplyObjectUpdate on the level, otherwise on that region, and with an unknown region it does
// nothing.
LEVEL_IN_REGION(ApplyObjectUpdate, P(const std::wstring& name, int update), P(name, update))
LEVEL_IN_REGION(ApplyObjectRender2D, P(const std::wstring& name, int value), P(name, value))
LEVEL_IN_REGION(ApplyObjectTopRender, P(const std::wstring& name, int value), P(name, value))
LEVEL_IN_REGION(ApplyObjectVisible, P(const std::wstring& name, int visible, const std::wstring& effect, int reload),
                P(name, visible, effect, reload))
LEVEL_IN_REGION(ApplyObjectsVisibleByMask,
                P(const std::wstring& prefix, int visible, const std::wstring& effect, int reload, int first, int last),
                P(prefix, visible, effect, reload, first, last))
LEVEL_IN_REGION(ApplyTrianglePickable, P(const std::wstring& name, int pickable), P(name, pickable))
LEVEL_IN_REGION(ApplyTrianglesPickableByMask, P(const std::wstring& prefix, int pickable, int first, int last),
                P(prefix, pickable, first, last))
LEVEL_QUERY_IN_REGION(IsObjectVisible)
LEVEL_QUERY_IN_REGION(IsObjectUpdating)
LEVEL_QUERY_IN_REGION(IsTrianglePickable)

#undef P
#undef LEVEL_QUERY_IN_REGION
#undef LEVEL_IN_REGION

void CBaseLevel::ApplyObjectUpdateEverywhere(const std::wstring& name, int update) {
  ApplyObjectUpdate(name, update);
  for (CBaseRegion* r : Regions()) r->ApplyObjectUpdate(name, update);
}

bool CBaseLevel::IsObjectUpdatingAnywhere(const std::wstring& name) {
  if (IsObjectUpdating(name)) return true;
  for (CBaseRegion* r : Regions()) {
    if (r->IsObjectUpdating(name)) return true;
  }
  return false;
}

void CBaseLevel::OnPanelItemCleared(const std::wstring& name) {
  for (CBaseRegion* r : Regions()) r->OnPanelItemCleared(name);
}

bool CBaseLevel::SpareRegionQuery(int a, int b) {
  for (CBaseRegion* r : Regions()) {
    if (r->SpareRegionQuery(a, b)) return true;
  }
  return false;
}

bool CBaseLevel::IsTrianglePickableAnywhere(const std::wstring& name) {
  if (IsTrianglePickable(name)) return true;
  for (CBaseRegion* r : Regions()) {
    if (r->IsTrianglePickable(name)) return true;
  }
  return false;
}

// Sounds and pausing: the open region follows the level.

#define LEVEL_AND_OPEN_REGION(Op)                     \
  void CBaseLevel::Op() {                             \
    CBaseBack::Op();                                  \
    if (RegionWaitInFront()) mOpenRegion->Op();       \
  }

// Each operation runs on the level first, then on the open region while one of the region waits is
// in front. Other regions are not reached.
LEVEL_AND_OPEN_REGION(PauseSounds)
LEVEL_AND_OPEN_REGION(UnPauseSounds)
LEVEL_AND_OPEN_REGION(StopSounds)
LEVEL_AND_OPEN_REGION(PauseAmbientSounds)
LEVEL_AND_OPEN_REGION(UnPauseAmbientSounds)
LEVEL_AND_OPEN_REGION(StopAllAmbientSounds)
LEVEL_AND_OPEN_REGION(StopAllMusic)
LEVEL_AND_OPEN_REGION(FadeOutAmbientSounds)
LEVEL_AND_OPEN_REGION(FadeOutMusic)
LEVEL_AND_OPEN_REGION(PauseObjects)
LEVEL_AND_OPEN_REGION(UnPauseObjects)

#undef LEVEL_AND_OPEN_REGION

float CBaseLevel::GetGlobalAmbientSound(const std::wstring& name) {
  if (GetSceneEventCode() == 4 && OpenRegionAlive()) {
    const float v = mOpenRegion->GetGlobalAmbientSound(name);
    // An answer of -0.5 or below counts as no value: -1 falls through to the level, while 0 is a
    // real answer and is returned.
    if (v > -0.5f) return v;
  }
  return CBaseBack::GetGlobalAmbientSound(name);
}

void CBaseLevel::UpdateAmbience(float dt) {
  if (RegionWaitInFront()) mOpenRegion->UpdateAmbience(dt);
  UpdateAmbientSounds(dt);
  UpdateMusic(dt);
}
