/*
 * Runs the chip board: a released click selects a chip, a second one on a reachable empty field
 * starts its move, and the chip glides there over several frames. Fields and chips point at each
 * other, and a chip stays on its start field until it arrives, so that field keeps driving it. The
 * rules, movable flags and win test work on field indices alone. UpdateGame handles the fields
 * first and judges the board only in frames where no chip is moving.
 */
#include "Levels/Level_38_MG22.h"

#include <algorithm>
#include <cmath>

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B38_MG22";
// The pick mesh of each field, by field index.
constexpr int kFieldEntry[CLevel_38_MG22::kFields] = {7, 5, 3, 1, 8, 6, 4, 2, 11, 13, 15, 17, 10, 12, 14, 16, 9};
// The start field of each chip.
constexpr int kStartField[CLevel_38_MG22::kChips] = {9, 6, 14, 13, 3, 2, 1, 11, 15, 5, 7, 10};
constexpr const wchar_t* kColourNames[4] = {L"Red", L"Blue", L"Violet", L"Green"};

// Gives 0 to 3 for the fields of the arms, but 4 for the centre (16 / 4), so callers test for
// kCentre separately.
int Arm(int f) { return f / 4; }

// Chip 7, for example, is violet number 2: 7 / 3 = 2 and 7 % 3 + 1 = 2.
std::wstring ChipName(const wchar_t* prefix, int chip) {
  return concrete::NumberedName((std::wstring(prefix) + kColourNames[chip / 3] + L"_").c_str(), chip % 3 + 1);
}

// Model and pick mesh move together, so a chip is hit where it is drawn.
void PlaceChip(CLevel_38_MG22::SBoardChip& chip, const qvrmath::Vec3<float>& at) {
  if (chip.mModel) chip.mModel->SetPosition3D(at);
  if (chip.mPickMesh) chip.mPickMesh->SetPosition3D(at);
}

}  // namespace

CLevel_38_MG22::CLevel_38_MG22(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The chips and fields point into the scene's table and own nothing.
CLevel_38_MG22::~CLevel_38_MG22() = default;

void CLevel_38_MG22::StartScene() {
  mActive = 0;
  mHomeCount = 0;
  mSelected = mTarget = kNone;
  for (int i = 0; i < kChips; ++i) {
    SBoardChip& chip = mChips[i];
    chip = SBoardChip{};
    chip.mColour = i / 3;
    chip.mModel = GetStaticObject(ChipName(L"S_Fis_", i));
    chip.mPickMesh = GetTriangleObject(ChipName(L"T_Fis_", i));
  }
  mMarker = GetStaticObject(L"S_Fis_Blue_01");
  for (int f = 0; f < kFields; ++f) {
    SBoardField& field = mFields[f];
    field = SBoardField{};
    field.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Pole_", kFieldEntry[f]));
    if (field.mPickMesh) field.mPosition = field.mPickMesh->GetPosition3D();
  }
  // A second pass, because the chips are placed at field positions read in the loop above. The
  // start fields are the twelve outer ones; 0, 4, 8, 12 and the centre begin empty.
  for (int i = 0; i < kChips; ++i) {
    SBoardField& field = mFields[kStartField[i]];
    field.mChip = &mChips[i];
    PlaceChip(mChips[i], field.mPosition);
  }
  // The start arrangement counts 1: chip 7, violet, already stands on its own arm at field 11.
  ComputeHomeCount();
  ComputeMovable();
  for (int i = 0; i < kChips; ++i) SetObjectCustomRender(ChipName(L"S_Fis_", i), 1);
  if (concrete::ProgressFlag(L"B38MG22_ActiveNow") == 1) mActive = 1;
}

int CLevel_38_MG22::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (name == L"a_Back_38_MG22_skip2") {
    concrete::RecordFinishedMiniGame(kGameId);
    mActive = 0;
  } else if (text::EqualsNoCase(name, L"a_start_mg_b38mg22")) {
    mActive = 1;
  }
  return 1;
}

bool CLevel_38_MG22::ArmClearTo(int f, bool withLast) const {
  // For f = 6 this looks at 4 and 5, and also 6 when withLast is set. For an inner field such as 4
  // without the last there is nothing to look at, and the answer is true.
  for (int x = Arm(f) * 4; x < f + (withLast ? 1 : 0); ++x) {
    if (!Empty(x)) return false;
  }
  return true;
}

bool CLevel_38_MG22::CanMove(int from, int to) const {
  // Refuses kNone too, as it is negative. Whether the start field holds a chip is not checked
  // here.
  if (from == to || from < 0 || to < 0 || from >= kFields || to >= kFields) return false;
  if (from != kCentre && to != kCentre && Arm(from) == Arm(to)) {
    // Every field from the target up to, not including, the chip's own.
    const int step = to < from ? 1 : -1;
    // Walks from the target back to the chip: from 1 to 3 the step is -1 and fields 3 and 2 must
    // be empty.
    for (int x = to; x != from; x += step) {
      if (!Empty(x)) return false;
    }
    return true;
  }
  if (from == kCentre) return ArmClearTo(to, true);
  if (to == kCentre) return Empty(kCentre) && ArmClearTo(from, false);
  // Between arms, both stretches and the centre must be free: from 6 to 9 that means 5, 4, 16, 8
  // and 9.
  return Empty(kCentre) && ArmClearTo(to, true) && ArmClearTo(from, false);
}

// Looking at direct neighbours is enough, since any legal move has to pass over one of them first.
// The flags go stale when a chip changes field, so UpdateGame computes them again once the board
// is at rest.
void CLevel_38_MG22::ComputeMovable() {
  for (int f = 0; f < kCentre; ++f) {
    const int place = f % 4;
    int movable = 0;
    if (place == 0) {
      movable = Empty(f + 1) || Empty(kCentre);
    } else if (place == 3) {
      movable = Empty(f - 1);
    } else {
      movable = Empty(f - 1) || Empty(f + 1);
    }
    mFields[f].mMovable = movable;
  }
  mFields[kCentre].mMovable = Empty(0) || Empty(4) || Empty(8) || Empty(12);
}

int CLevel_38_MG22::ComputeHomeCount() {
  mHomeCount = 0;
  for (int g = 0; g < 4; ++g) {
    // The inner field 4g is left out, so a total of 12 is reached only with the chips on the outer
    // fields of their own arms. An empty field has colour -1 and never matches.
    for (int f = 4 * g + 1; f <= 4 * g + 3; ++f) mHomeCount += ColourAt(f) == g;
  }
  return mHomeCount;
}

int CLevel_38_MG22::FieldIndex(const SBoardField* field) const {
  for (int f = 0; f < kFields; ++f) {
    if (&mFields[f] == field) return f;
  }
  return kNone;
}

void CLevel_38_MG22::UpdateChip(SBoardChip& chip, float dt) {
  // mFrom is set while the chip is selected or moving, and that makes it pulse; the sine is mapped
  // to 0..1 for the glow.
  if (chip.mFrom) {
    chip.mPhase += 2.0f * dt;
    if (chip.mPhase > 1.0f) chip.mPhase -= 1.0f;
    chip.mGlow = (std::sin(2.0f * 3.1415927f * chip.mPhase) + 1.0f) * 0.5f;
  } else {
    chip.mGlow = std::max(0.0f, chip.mGlow - 2.0f * dt);
    chip.mPhase = 0.0f;
  }
  // Zero progress means the chip stands still, even if mFrom is set because it is selected.
  if (chip.mProgress <= 0.0f || !chip.mFrom || !chip.mTo) return;
  chip.mProgress += 3.0f * dt;
  if (chip.mProgress >= 1.0f) {
    PlaceChip(chip, chip.mTo->mPosition);
    chip.mProgress = 0.0f;
    // Occupancy changes only on arrival. Until then the target field looks empty and the start
    // field taken.
    chip.mFrom->mChip = nullptr;
    chip.mTo->mChip = &chip;
    mSelected = mTarget = kNone;
    return;
  }
  const int from = FieldIndex(chip.mFrom), to = FieldIndex(chip.mTo);
  const qvrmath::Vec3<float> a = chip.mFrom->mPosition, b = chip.mTo->mPosition, c = mFields[kCentre].mPosition;
  const float t = chip.mProgress;
  if (from != kCentre && to != kCentre && Arm(from) != Arm(to)) {
    // Round the corner: in to the centre, then out along the other arm.
    PlaceChip(chip, t < 0.5f ? concrete::Between(a, c, 2.0f * t) : concrete::Between(c, b, 2.0f * t - 1.0f));
  } else {
    PlaceChip(chip, concrete::Between(a, b, t));
  }
}

bool CLevel_38_MG22::UpdateField(int i, float dt, qvrgame::CMouseCursor* cursor) {
  SBoardField& field = mFields[i];
  if (field.mChip) UpdateChip(*field.mChip, dt);
  const qvrmath::Vec3<float> point = cursor->GetPosition3D(1);
  if (field.mChip && field.mMovable && concrete::PickHit(field.mChip->mPickMesh, point)) {
    cursor->SetCursor(L"cur_click", 0);
    if (concrete::LeftButton(*this, 4)) {
      // Clicking the selected chip again lets it go; UpdateGame then clears its mFrom and the
      // pulse fades.
      if (mSelected == i) {
        mSelected = kNone;
        concrete::PlaySceneSound(*this, L"38_Klikaem_po_fishke_0");
      } else {
        mSelected = i;
        concrete::PlaySceneSound(*this, L"38_Klikaem_po_fishke_1");
      }
    }
  }
  if (!field.mChip && mSelected != kNone && mTarget == kNone && concrete::PickHit(field.mPickMesh, point) && CanMove(mSelected, i)) {
    cursor->SetCursor(L"cur_click", 0);
    field.mMarker = std::min(1.0f, field.mMarker + 2.0f * dt);
    if (concrete::LeftButton(*this, 4)) {
      mTarget = i;
      SBoardChip* chip = mFields[mSelected].mChip;
      if (chip) {
        // Just above zero, since UpdateChip and the moving test both take exactly 0 as standing
        // still.
        chip->mProgress = 0.0001f;
        chip->mFrom = &mFields[mSelected];
        chip->mTo = &field;
      }
      concrete::PlaySceneSound(*this, L"38_Fishka_peremeschaetsya");
      return true;
    }
    return false;
  }
  field.mMarker = std::max(0.0f, field.mMarker - 2.0f * dt);
  return false;
}

void CLevel_38_MG22::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (mActive && cursor) {
    for (int i = 0; i < kFields; ++i) {
      if (UpdateField(i, dt, cursor)) return;
    }
    bool moving = false;
    for (const SBoardChip& chip : mChips) moving = moving || chip.mProgress > 0.0f;
    // The frame ends here without the base update, and the links of the running move survive until
    // the chip arrives.
    if (moving) return;
    // Clears the links of a finished move or a dropped selection; the chip still selected gets its
    // mFrom back below.
    for (SBoardChip& chip : mChips) chip.mProgress = 0.0f, chip.mFrom = chip.mTo = nullptr;
    // A selected field emptied under it (its chip gone) is let go.
    if (mSelected != kNone && !mFields[mSelected].mChip) mSelected = kNone;
    if (mSelected != kNone) mFields[mSelected].mChip->mFrom = &mFields[mSelected];
    mTarget = kNone;
    ComputeMovable();
    if (ComputeHomeCount() == kChips) {
      concrete::RecordFinishedMiniGame(kGameId);
      RunAction(L"a_Back_38_MG22_complete", 0, 0, -1);
      // Stopping the board keeps the completion from being recorded and reported again next frame.
      mActive = 0;
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_38_MG22::RenderElement(int index) {
  if (mMarker) {
    // The marker model is also the model of chip 3, so its position is saved and put back before
    // the chips are drawn.
    const qvrmath::Vec3<float> home = mMarker->GetPosition3D();
    for (const SBoardField& field : mFields) {
      if (field.mMarker <= 0.0f) continue;
      mMarker->SetPosition3D(field.mPosition);
      mMarker->RenderAsOverlay(0.1f * field.mMarker);
    }
    mMarker->SetPosition3D(home);
  }
  for (const SBoardChip& chip : mChips) {
    if (!chip.mModel || !concrete::IsEntry(*this, index, chip.mModel->GetName())) continue;
    chip.mModel->Render();
    chip.mModel->RenderAsOverlay(chip.mGlow);
    return;
  }
  CBaseLevel::RenderElement(index);
}
