/*
 * Runs a drag puzzle in which eight gears must all hang, each axle's room depending on what hangs
 * on others. StartScene builds the tables; UpdateGame then follows one stage per update: won,
 * skipping or active play, where UpdateMouse takes and drops gears and UpdateReturn flies them
 * home. InsertGear judges a drop by stored rooms, so UpdateGearOffsets must run between a change
 * of hung size and the next drop. mTimer serves both the fly-back and the skip; mInputBlock both
 * swallows the starting click and marks the win as reported.
 */
#include "Levels/Level_52_MG.h"

#include "qvrgame/MouseCursor.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "Levels/ConcreteScene.h"
#include "Profiles/UserInfo.h"
#include "Text/WideText.h"

namespace {

constexpr wchar_t kGameId[] = L"B52_MG";
constexpr wchar_t kComplete[] = L"a_Back_52_MG_complete";
constexpr wchar_t kLight[] = L"A_PuhLetaet_01";
constexpr wchar_t kShadow[] = L"S_Tenj";
constexpr float kPi = 3.14159265f;
constexpr int kGearSize[CLevel_52_MG::kGears] = {62, 94, 94, 78, 78, 118, 32, 48};
// Each entry equals the size of the solution's gear for that axle: axle 4 has 48, the size of gear
// 8. It only sets how near a drop must come; whether the gear fits is decided by mRoom.
constexpr int kAxleRequired[CLevel_52_MG::kGears] = {118, 94, 78, 48, 78, 62, 94, 32};
// The gear (from 1) on each axle in the solution.
constexpr int kSolutionGear[CLevel_52_MG::kGears] = {6, 2, 4, 8, 5, 1, 3, 7};
// The spin of each gear (from 1) once the mechanism runs, radians per tenth of a second;
// gears 2 and 3 turn by the axle they hang on.
constexpr float kSpin[CLevel_52_MG::kGears] = {kPi / 8, 0, 0, -kPi / 12, -kPi / 12, kPi / 15, -kPi / 4, kPi / 6};

bool IsZero(const qvrmath::Vec3<float>& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Height is ignored, so only the distance across the board counts. The result is squared and must
// be compared with a squared reach.
float DistanceSquaredXZ(const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

qvrmath::Vec3<float> PositionOf(const qvrgame::CBaseGeometryObject* o) { return o ? o->GetPosition3D() : qvrmath::Vec3<float>(); }

void MoveTo(qvrgame::CStaticObject3D* o, const qvrmath::Vec3<float>& at) {
  if (o) o->SetPosition3D(at);
}

}  // namespace

CLevel_52_MG::CLevel_52_MG(qvrgame::CGameCore* core) : CBaseLevel(core) {}

// The gears and axles point into the scene's table and own nothing.
CLevel_52_MG::~CLevel_52_MG() = default;

// Arguments and results count from 0 while the table holds gears from 1: gear 0 is looked up as 1
// and found at axle 5. An unknown gear gives axle 0.
int CLevel_52_MG::SolutionAxle(int gear) {
  for (int a = 0; a < kGears; ++a) {
    if (kSolutionGear[a] == gear + 1) return a;
  }
  return 0;
}

// An index outside the table, such as kTable, gives the origin, and so does an axle without a pick
// zone.
qvrmath::Vec3<float> CLevel_52_MG::AxlePosition(int a) const {
  return a >= 0 && a < static_cast<int>(mAxles.size()) ? PositionOf(mAxles[a].mPickMesh) : qvrmath::Vec3<float>();
}

int CLevel_52_MG::Load(unsigned long flags) {
  // StartScene can set these three flags but never clears them, so a new load has to.
  mHandleTaken = mActive = mInputBlock = 0;
  return CBaseLevel::Load(flags);
}

void CLevel_52_MG::StartScene() {
  mLight = GetStaticObject(kLight);
  mFurniture = GetStaticObject(L"S_meblya");
  SetObjectCustomRender(kShadow, 1);
  SetObjectCustomRender(kLight, 1);
  mHeldIndex = -1;
  mHeld = 0;
  mGears.clear();
  mAxles.clear();
  for (int i = 0; i < kGears; ++i) {
    SGear gear;
    gear.mLying = GetStaticObject(concrete::NumberedName(L"S_ShestrnyaLejit_", i + 1));
    gear.mHanging = GetStaticObject(concrete::NumberedName(L"S_ShesternyaVisit_", i + 1));
    gear.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_ShesternyaVzat_", i + 1));
    gear.mSize = kGearSize[i];
    mGears.push_back(gear);
    // The scene draws the gears itself, at "S_Tenj".
    SetObjectVisible(concrete::NumberedName(L"S_ShestrnyaLejit_", i + 1), 0);
    SetObjectVisible(concrete::NumberedName(L"S_ShesternyaVisit_", i + 1), 0);
    SAxle axle;
    axle.mPickMesh = GetTriangleObject(concrete::NumberedName(L"T_Os_", i + 1));
    axle.mRequired = kAxleRequired[i];
    mAxles.push_back(axle);
  }
  for (SGear& gear : mGears) {
    if (gear.mHanging) gear.mHanging->SetAngleY(0.0f);
  }
  mWon = mSkipping = mReturning = 0;
  mHoldMode = kHoldNone;
  mTimer = 0.0f;
  mGrabOffset = {0.0f, 0.0f, 0.0f};
  // Gear 6 (index 5) hangs from the outset. Its size must be entered before the rooms are worked
  // out: 118 on axle 1 leaves axle 5 a room of 90, enough for a gear of 78 but not for one of 94.
  SGear& first = mGears[5];
  first.mPlaced = 1;
  first.mLyingShown = 0;
  MoveTo(first.mHanging, AxlePosition(0));
  mAxles[0].mGear = 5;
  mAxles[0].mHungSize = kGearSize[5];
  mAxles[0].mEmpty = 0;
  UpdateGearOffsets();
  if (concrete::ProgressFlag(L"B52MGIsActive") == 1) mActive = 1;
  // With this value recorded the game counts as won and already reported, so UpdateWon sends no
  // second completion. It finds gears 2 and 3 through axles 2 and 7, which is why these two
  // entries are filled here.
  if (gCurrentUser.mGameProgress.GetValue(L"mouse", L"B52MGRuchka") == 1) {
    mWon = mInputBlock = mHandleTaken = 1;
    mAxles[1].mGear = 1;
    mAxles[6].mGear = 2;
  }
}

int CLevel_52_MG::OnAction(const std::wstring& name, int mode) {
  if (mode == concrete::kQueryMode) return 1;
  if (text::EqualsNoCase(name, L"a_back_start")) {
    StartScene();
  } else if (text::EqualsNoCase(name, L"a_skip")) {
    concrete::RecordFinishedMiniGame(kGameId);
    if (!mWon && !mSkipping) {
      mTimer = -5.0f;
      mSkipping = 1;
      // The input block also marks the win as reported: a start's block still standing (a
      // skip in the start's own frame) would swallow the skip's completion.
      mInputBlock = 0;
    }
  } else if (text::EqualsNoCase(name, L"a_B52_MG_start_game") || text::EqualsNoCase(name, L"del_push_B52Detal")) {
    mActive = mInputBlock = 1;
  } else if (text::EqualsNoCase(name, L"del_mouse_B52MGRuchka")) {
    mHandleTaken = 1;
  }
  return 1;
}

void CLevel_52_MG::UpdateGearOffsets() {
  if (mAxles.size() < static_cast<size_t>(kGears)) return;
  int s[kGears];
  for (int a = 0; a < kGears; ++a) s[a] = mAxles[a].mHungSize;
  const auto room = [&](int a, int value) { mAxles[a].mRoom = value; };
  room(0, s[4] == 94 ? 100 : s[4] == 118 ? 90 : 120);
  // This room looks at mEmpty, which stays 0 while axle 4's gear is merely held. The other rooms
  // read hung sizes, which drop to 0 as soon as a gear is lifted.
  room(1, mAxles[3].mEmpty ? 120 : 100);
  room(2, s[6] == 118 ? 50 : (s[3] == 48 || s[6] == 94) ? 80 : 100);
  // A room of 1 is below the smallest gear, 32, so a gear of 118 on axle 2 shuts axle 4
  // completely.
  room(3, s[1] == 118 ? 1 : (s[1] == 62 || s[2] == 94) ? 38 : 54);
  room(4, (s[0] == 118 || s[5] == 62) ? 90 : (s[0] == 94 || s[5] == 48 || s[5] == 32) ? 100 : 120);
  room(5, s[4] == 118 ? 1 : (s[4] == 94 || s[7] == 48) ? 54 : 68);
  room(6, s[2] == 62 ? 100 : s[2] == 94 ? 80 : s[2] == 78 ? 100 : 120);
  room(7, (s[3] == 48 || s[5] == 62) ? 40 : 50);
}

// Which axle holds which gear does not matter: gears 4 and 5 share the size 78 and may change
// places. A gear held off an axle still counts as placed.
bool CLevel_52_MG::AllGearsPlaced() const {
  for (const SGear& gear : mGears) {
    if (!gear.mPlaced) return false;
  }
  return !mGears.empty();
}

// mHeldIndex is a gear's index for a hold from the table but an axle's index for the other holds,
// so it must not be used as a gear directly. With nothing held the result is -1.
int CLevel_52_MG::HeldGear() const {
  if (mHoldMode == kFromTable) return Valid(mHeldIndex) ? mHeldIndex : -1;
  if (mHeldIndex >= 0 && mHeldIndex < static_cast<int>(mAxles.size())) return mAxles[mHeldIndex].mGear;
  return -1;
}

// This wipes mHeldIndex and mHoldMode, so it has to come after the last use of either.
void CLevel_52_MG::EndHold() {
  mHeld = 0;
  mHeldIndex = -1;
  mHoldMode = kHoldNone;
  mGrabOffset = {0.0f, 0.0f, 0.0f};
}

void CLevel_52_MG::InsertGear(int a) {
  const int g = HeldGear();
  const bool onAxle = a >= 0 && a < static_cast<int>(mAxles.size());
  if (onAxle && Valid(g) && mAxles[a].mRoom >= mGears[g].mSize) {
    SGear& gear = mGears[g];
    SAxle& axle = mAxles[a];
    if (mHoldMode == kFromTable) {
      gear.mPlaced = 1;
      gear.mLyingShown = 0;
    } else {
      // The old axle stayed reserved during the drag and is freed only now that the gear has a new
      // one.
      SAxle& old = mAxles[mHeldIndex];
      old.mEmpty = 1;
      old.mGear = -1;
      old.mHungSize = 0;
    }
    axle.mEmpty = 0;
    axle.mGear = g;
    axle.mHungSize = gear.mSize;
    MoveTo(gear.mHanging, AxlePosition(a));
    EndHold();
    concrete::PlaySceneSound(*this, L"52_Vstavlyaem_shesterenku");
  } else if (Valid(g)) {
    // The hold is kept so that UpdateReturn can still find the gear and its target. A drop on
    // kTable also ends here, as it is no axle index.
    mReturning = 1;
  }
  if (AllGearsPlaced()) mWon = 1;
  UpdateGearOffsets();
}

void CLevel_52_MG::UpdateWon(float dt) {
  if (!mInputBlock) {
    if (mAxles[4].mGear == 3) {
      // Gear 4 on axle 5: its teeth and gear 5's are turned to meet.
      for (int g : {3, 4}) {
        if (mGears[g].mHanging) mGears[g].mHanging->RotateAxisY(kPi / 20);
      }
    }
    concrete::RecordFinishedMiniGame(kGameId);
    RunAction(kComplete, 0, 0, -1);
    mInputBlock = 1;
  }
  if (concrete::ProgressFlag(L"B52MGOpenGame") != 1) return;
  const auto spin = [&](int g, float rate) {
    if (Valid(g) && mGears[g].mHanging) mGears[g].mHanging->RotateAxisY(dt * 10.0f * rate);
  };
  spin(mAxles[1].mGear, -kPi / 10);
  spin(mAxles[6].mGear, kPi / 10);
  for (int g : {0, 3, 4, 5, 6, 7}) spin(g, kSpin[g]);
}

void CLevel_52_MG::UpdateSkip(float dt) {
  // The value -5 marks a flight not yet begun and is left untouched so that the exact comparison
  // holds. The first update only records the starts; after it a dt of 0.1 moves the timer from 0
  // to 0.2.
  if (mTimer != -5.0f) mTimer += 2.0f * dt;
  if (mTimer == -5.0f) {
    // Whatever is in the hand is let go where it is; the flight takes it home.
    EndHold();
    mReturning = 0;
    for (SGear& gear : mGears) {
      // A gear not yet placed starts from its lying picture, a placed one from wherever its
      // hanging picture is.
      if (!gear.mPlaced && gear.mLying) MoveTo(gear.mHanging, gear.mLying->GetPosition3D());
      gear.mStart = PositionOf(gear.mHanging);
      gear.mPlaced = 1;
      gear.mLyingShown = 0;
    }
    mTimer = 0.0f;
  } else if (mTimer >= 0.0f && mTimer <= 1.0f) {
    for (int g = 0; g < static_cast<int>(mGears.size()); ++g) {
      MoveTo(mGears[g].mHanging, concrete::Between(mGears[g].mStart, AxlePosition(SolutionAxle(g)), mTimer));
    }
  } else if (mTimer > 1.0f && mTimer < 4.0f) {
    for (int g = 0; g < static_cast<int>(mGears.size()); ++g) {
      const int a = SolutionAxle(g);
      MoveTo(mGears[g].mHanging, AxlePosition(a));
      // The solution names each gear once, so this loop overwrites every axle and leaves no entry
      // from the player's own arrangement.
      mAxles[a].mGear = g;
      mAxles[a].mHungSize = mGears[g].mSize;
      mAxles[a].mEmpty = 0;
    }
    mTimer = 32.0f;
    mSkipping = 0;
    mWon = 1;
  }
}

void CLevel_52_MG::UpdateMouse(const qvrmath::Vec3<float>& p) {
  if (concrete::LeftButton(*this, 1)) {
    // A second press sends the held gear home. mHeld stays set during the flight, so no other gear
    // can be taken before it lands.
    if (mHeld) {
      mReturning = 1;
      return;
    }
    for (int i = 0; i < kGears; ++i) {
      SGear& gear = mGears[i];
      if (!gear.mPlaced && concrete::PickHit(gear.mPickMesh, p)) {
        mHeldIndex = i;
        mHeld = 1;
        gear.mLyingShown = 0;
        mHoldMode = kFromTable;
        return;
      }
      SAxle& axle = mAxles[i];
      const float reach = static_cast<float>(axle.mHungSize);
      if (axle.mGear >= 0 && !axle.mEmpty && DistanceSquaredXZ(p, AxlePosition(i)) <= reach * reach) {
        // Only the size is cleared. mGear and mEmpty keep the axle reserved, so HeldGear still
        // finds the gear, and letting go over its own axle counts as a miss that flies it back
        // there.
        axle.mHungSize = 0;
        mHeld = 1;
        mHoldMode = kFromAxle;
        mHeldIndex = i;
        const qvrmath::Vec3<float> at = AxlePosition(i);
        // Keeps the gear from jumping to the cursor: seized at x = 110 on an axle at 100, it is
        // later drawn 10 to the left of the cursor.
        mGrabOffset = {p.x - at.x, p.y - at.y, p.z - at.z};
        UpdateGearOffsets();
        return;
      }
    }
    return;
  }
  // A release while a gear flies back is not a drop.
  if (!mHeld || mReturning || !concrete::LeftButton(*this, 4)) return;
  const int g = HeldGear();
  const qvrmath::Vec3<float> at = Valid(g) ? PositionOf(mGears[g].mHanging) : p;
  for (int i = 0; i < kGears; ++i) {
    const int required = mAxles[i].mRequired;
    // Integer arithmetic gives roughly the square of a third of the size: 118 makes 39 * 118 / 3 =
    // 1534, a reach of about 39.
    const int reach = (required / 3) * required / 3;
    if (mAxles[i].mEmpty && DistanceSquaredXZ(at, AxlePosition(i)) <= static_cast<float>(reach)) {
      InsertGear(i);
      return;
    }
    if (mHoldMode == kFromAxle && concrete::PickHit(mGears[i].mPickMesh, at)) {
      // InsertGear finds no axle and starts the return. The new mode then aims the flight at the
      // lying picture, while mHeldIndex still names the axle to be freed on landing.
      InsertGear(kTable);
      mHoldMode = kAxleToTable;
      return;
    }
  }
  mReturning = 1;
}

void CLevel_52_MG::UpdateReturn(float dt) {
  const int g = HeldGear();
  if (!Valid(g)) {
    // Nothing in the hand to fly back: the return ends.
    mReturning = 0;
    mTimer = 0.0f;
    EndHold();
    return;
  }
  SGear& gear = mGears[g];
  mTimer += 3.0f * dt;
  const qvrmath::Vec3<float> target = mHoldMode == kFromAxle ? AxlePosition(mHeldIndex) : PositionOf(gear.mLying);
  if (mTimer <= 1.0f) {
    // A zero start means that this flight has not recorded its beginning; landing zeroes it again
    // for the next one.
    if (IsZero(gear.mStart)) gear.mStart = PositionOf(gear.mHanging);
    MoveTo(gear.mHanging, concrete::Between(gear.mStart, target, mTimer));
    return;
  }
  MoveTo(gear.mHanging, target);
  gear.mStart = {0.0f, 0.0f, 0.0f};
  mReturning = 0;
  mTimer = 0.0f;
  if (mHoldMode == kFromAxle) {
    // Gear and axle were never parted, so restoring the size is enough, but the neighbours' rooms
    // must then be worked out again.
    mAxles[mHeldIndex].mHungSize = gear.mSize;
    EndHold();
    UpdateGearOffsets();
    concrete::PlaySceneSound(*this, L"52_Vstavlyaem_shesterenku");
    return;
  }
  if (mHoldMode == kAxleToTable) {
    SAxle& axle = mAxles[mHeldIndex];
    axle.mEmpty = 1;
    axle.mHungSize = 0;
    axle.mGear = -1;
    UpdateGearOffsets();
  }
  gear.mPlaced = 0;
  gear.mLyingShown = 1;
  EndHold();
  concrete::PlaySceneSound(*this, L"52_Shesterenka_padaet");
}

void CLevel_52_MG::UpdateGame(float dt, qvrgame::CMouseCursor* cursor) {
  if (cursor && mGears.size() == static_cast<size_t>(kGears)) {
    if (mWon) {
      UpdateWon(dt);
    } else if (mSkipping) {
      UpdateSkip(dt);
    } else if (mActive) {
      const qvrmath::Vec3<float> p = cursor->GetPosition3D(1);
      if (mInputBlock) {
        mInputBlock = 0;  // the click that started the game is not a move
      } else {
        UpdateMouse(p);
      }
      // Asked after UpdateMouse, so a gear hung in this very update is no longer dragged along
      // with the cursor.
      const int g = HeldGear();
      if (mHeld && !mReturning && Valid(g)) {
        MoveTo(mGears[g].mHanging, mHoldMode == kFromTable ? p : qvrmath::Vec3<float>(p.x - mGrabOffset.x, p.y - mGrabOffset.y, p.z - mGrabOffset.z));
      }
      if (mReturning) UpdateReturn(dt);
    }
  }
  CBaseLevel::UpdateGame(dt, cursor);
}

void CLevel_52_MG::RenderElement(int index) {
  if (concrete::IsEntry(*this, index, kLight)) {
    const int g = HeldGear();
    if (mActive && !mHandleTaken && mHeld && Valid(g) && mGears[g].mHanging) mGears[g].mHanging->Render();
    CBaseLevel::RenderElement(index);
    return;
  }
  if (!concrete::IsEntry(*this, index, kShadow)) {
    CBaseLevel::RenderElement(index);
    return;
  }
  if (mHandleTaken) {
    for (const SGear& gear : mGears) {
      if (gear.mHanging) gear.mHanging->Render();
    }
    return;
  }
  if (mActive) {
    if (mFurniture) mFurniture->Render();
    if (mLight) mLight->Render();
  }
  for (int g = static_cast<int>(mGears.size()) - 1; g >= 0; --g) {
    const SGear& gear = mGears[g];
    if (!mActive) {
      // Before the start gear 7 is missing: the player brings it.
      if (g == 6) continue;
      qvrgame::CStaticObject3D* drawn = g == 5 ? gear.mHanging : gear.mLying;
      if (drawn) drawn->Render();
    } else if (gear.mLyingShown) {
      // A gear taken from the table has both mLyingShown and mPlaced at 0, so it is passed over
      // here and drawn only at the other anchor.
      if (gear.mLying) gear.mLying->Render();
    } else if (gear.mPlaced && gear.mHanging) {
      gear.mHanging->Render();
    }
  }
}
