#include "Levels/Level_1_MG.h"

#include <initializer_list>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B1_MG";
// The centre place, where no chip stands at the start.
const qvrmath::Vec3<float> kCentre{0.0f, 0.0f, 48.0f};
// The paths from each place, in the order a click looks for a free one.
const std::initializer_list<int> kNeighbours[CLevel_1_MG::kPlaces] = {
    {4, 5, 6}, {2, 3, 6}, {1, 5}, {1, 4, 6}, {0, 3}, {0, 2, 6}, {0, 1, 3, 5},
};
// The start arrangement: the chips of these places change places.
constexpr int kScramble[][2] = {{1, 4}, {2, 0}, {3, 5}};

}  // namespace

CLevel_1_MG::CLevel_1_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The base releases the scene; the chips and places point into its table and own nothing.
CLevel_1_MG::~CLevel_1_MG() = default;

int CLevel_1_MG::PlaceIndex(const SPlace* place) const {
  for (int i = 0; i < kPlaces; ++i) {
    if (&mPlaces[i] == place) return i;
  }
  return -1;
}

int CLevel_1_MG::PlaceOfChip(int k) const {
  for (int i = 0; i < kPlaces; ++i) {
    if (mPlaces[i].mChip == &mChips[k]) return i;
  }
  return -1;
}

void CLevel_1_MG::MoveChip(SChip& chip, const qvrmath::Vec3<float>& to) {
  if (chip.mModel) chip.mModel->SetPosition3D(to);
  if (chip.mPickMesh) chip.mPickMesh->SetPosition3D(to);
}

// Exact on purpose: a chip stands on its home only when it was put on its own place,
// whose position is the copied home.
bool CLevel_1_MG::IsHome(const SChip& chip) {
  if (!chip.mModel) return false;
  const qvrmath::Vec3<float> p = chip.mModel->GetPosition3D();
  return p.x == chip.mHome.x && p.y == chip.mHome.y && p.z == chip.mHome.z;
}

void CLevel_1_MG::StartScene() {
  mActive = 0;
  mHomeCount = 0;
  for (int k = 0; k < kChips; ++k) {
    SChip& chip = mChips[k];
    chip = SChip{};
    chip.mModel = GetStaticObject(concrete::NumberedName(L"A_Fishka_", k + 1));
    chip.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Fishka_", k + 1));
    if (chip.mModel) chip.mHome = chip.mModel->GetPosition3D();
  }
  for (int i = 0; i < kPlaces; ++i) {
    SPlace& place = mPlaces[i];
    place = SPlace{};
    if (i < kChips) {
      place.mChip = &mChips[i];
      place.mPosition = mChips[i].mHome;
    } else {
      place.mPosition = kCentre;
    }
    for (int n : kNeighbours[i]) place.mNeighbours.push_back(&mPlaces[n]);
  }
  for (const auto& pair : kScramble) {
    SPlace& a = mPlaces[pair[0]];
    SPlace& b = mPlaces[pair[1]];
    std::swap(a.mChip, b.mChip);
    MoveChip(*a.mChip, a.mPosition);
    MoveChip(*b.mChip, b.mPosition);
  }
  if (concrete::ProgressFlag(L"B1MGActiveNow") == 1) mActive = 1;
  SetObjectCustomRender(L"Model_Name", 1);
}

int CLevel_1_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_start_mg_b1")) {
    mActive = 1;
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    // The chips stay where they are; the scene's own "a_skip" goes on from here.
    concrete::RecordFinishedMiniGame(kGameId);
    mActive = 0;
  }
  return 1;
}

CLevel_1_MG::SPlace* CLevel_1_MG::FreeNeighbour(const SPlace& place) const {
  for (SPlace* n : place.mNeighbours) {
    if (!n->mChip && (!n->mReserved || n->mReserved == place.mChip)) return n;
  }
  return nullptr;
}

void CLevel_1_MG::UpdateSlide(SChip& chip, float dt) {
  if (chip.mProgress <= 0.0f || !chip.mFrom || !chip.mTo) return;
  chip.mProgress += kSlideSpeed * dt;
  if (chip.mProgress < 1.0f) {
    MoveChip(chip, concrete::Between(chip.mFrom->mPosition, chip.mTo->mPosition, chip.mProgress));
    return;
  }
  MoveChip(chip, chip.mTo->mPosition);
  chip.mProgress = 0.0f;
  chip.mFrom->mChip = nullptr;
  chip.mTo->mChip = &chip;
  chip.mTo->mReserved = nullptr;
  chip.mFrom = chip.mTo = nullptr;
  if (IsHome(chip)) ++mHomeCount;
}

void CLevel_1_MG::StartSlide(SPlace& from, SPlace& to) {
  SChip& chip = *from.mChip;
  // A chip clicked again mid-slide gives its destination back before it starts again.
  if (chip.mTo) chip.mTo->mReserved = nullptr;
  if (IsHome(chip)) --mHomeCount;
  chip.mProgress = 0.0001f;
  chip.mFrom = &from;
  chip.mTo = &to;
  to.mReserved = &chip;
  concrete::PlaySceneSound(*this, L"01_Fishka_peremeschaetsya");
}

void CLevel_1_MG::UpdatePlace(SPlace& place, float dt, qvrgame::CMouseCursor* cursor) {
  if (place.mChip) UpdateSlide(*place.mChip, dt);
  if (!place.mChip || !cursor) return;
  SPlace* to = FreeNeighbour(place);
  qvrgame::CTriangleObject3D* pick = place.mChip->mPickMesh;
  if (!to || !concrete::PickHit(pick, cursor->GetPosition3D(1))) return;
  cursor->SetCursor(L"cur_click", 0);
  if (concrete::LeftButton(*this, 4)) StartSlide(place, *to);
}

void CLevel_1_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive) {
    for (SPlace& place : mPlaces) UpdatePlace(place, dt, cursor);
    if (mHomeCount == kChips) {
      concrete::RecordFinishedMiniGame(kGameId);
      concrete::PlaySceneSound(*this, L"01_Mini-igra_proidena_2");
      mActive = 0;
      RunAction(L"a_Back_1_MG_complete", 0, 0, -1);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_1_MG::RenderElement(int index) { concrete::RenderElementHideModelName(*this, index); }
