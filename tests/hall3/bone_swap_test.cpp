// The bone swap on the sample's ossuary tray: the scramble, a swap and its phases, clicks
// that must be ignored, two bones locking together, the win, and the skip caught in the
// middle of a swap.
#include "Hall3Fixture.h"

#include "qvrgame/StaticObject3D.h"

namespace hall3test {
namespace {

class BoneSwapTest : public Hall3Fixture {
 protected:
  void SetUp() override {
    Hall3Fixture::SetUp();
    gCurrentUser.mGameProgress.SetValue(L"find", L"B27MG17IsActiveNow", 1);
  }
};

TEST_F(BoneSwapTest, StartsScrambledWithNoBoneAtHome) {
  auto bones = StartBones();
  const int scramble[CLevel_27_MG17::kBones] = {5, 2, 9, 6, 0, 4, 3, 8, 7, 1};
  for (int i = 0; i < CLevel_27_MG17::kBones; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(bones->Bone(i).mModel, nullptr) << sGame->Log();
    ASSERT_NE(bones->Bone(i).mSelModel, nullptr);
    ASSERT_NE(bones->Bone(i).mPick, nullptr);
    EXPECT_TRUE(AtPlace(*bones, i, scramble[i]));
    EXPECT_EQ(bones->Bone(i).mPick->GetPosition3D(), bones->Bone(i).Position());
  }
  EXPECT_EQ(bones->IsActive(), 1);
  EXPECT_EQ(bones->Objects()[bones->GetObjectIndex(L"S_Kusok_01")].mCustomRender, 1);

  // A second start finds the places where the file puts the bones, not where they lie.
  SwapBones(*bones, 0, 4);
  bones->RunAction(L"a_back_start", 0, 0, -1);
  for (int i = 0; i < CLevel_27_MG17::kBones; ++i) EXPECT_TRUE(AtPlace(*bones, i, scramble[i])) << i;

  gCurrentUser.mGameProgress.SetValue(L"find", L"B27MG17Completed", 1);
  bones->RunAction(L"a_back_start", 0, 0, -1);
  EXPECT_EQ(bones->IsActive(), 0);
  bones->RunAction(L"a_start_render_ex_b27mg17", 0, 0, -1);
  EXPECT_EQ(bones->IsActive(), 1);
}

// A swap: the second bone lights up (0.5 s), both rise (0.2 s), fly (0.75 s), settle
// (0.2 s) and fade (0.5 s); meanwhile clicks on them, on the first choice and on a locked
// bone are ignored.
TEST_F(BoneSwapTest, ASwapRunsItsPhasesAndIgnoresClicksMeanwhile) {
  auto bones = StartBones();
  ClickAt(*bones, bones->Bone(0).Position());
  EXPECT_EQ(bones->First(), 0);
  EXPECT_EQ(bones->Bone(0).mFirstChoice, 1);
  ClickAt(*bones, bones->Bone(0).Position());  // the first choice again: no swap
  EXPECT_EQ(bones->First(), 0);
  EXPECT_EQ(bones->Bone(0).mPartner, nullptr);
  const qvrmath::Vec3<float> from0 = bones->Bone(0).Position(), from3 = bones->Bone(3).Position();
  ClickAt(*bones, from3);
  EXPECT_EQ(bones->First(), -1);
  EXPECT_EQ(bones->Bone(3).mPartner, &bones->Bone(0));
  struct SPhase {
    int frames;  // since the second click's release
    int moving;
  };
  int frame = 1;
  for (const SPhase& phase : {SPhase{29, 0}, SPhase{45, 1}, SPhase{85, 1}, SPhase{115, 0}}) {
    Frames(*bones, phase.frames - frame);
    frame = phase.frames;
    SCOPED_TRACE(frame);
    EXPECT_EQ(bones->Bone(3).mMoving, phase.moving);
    EXPECT_EQ(bones->Bone(0).mMoving, phase.moving);
  }
  ClickAt(*bones, bones->Bone(0).Position());
  EXPECT_EQ(bones->First(), -1) << "a busy bone is not chosen";
  SettleBones(*bones);
  EXPECT_EQ(bones->Bone(0).Position(), from3);
  EXPECT_EQ(bones->Bone(3).Position(), from0);
  EXPECT_EQ(bones->Bone(0).mScale, 1.0f);
  EXPECT_EQ(bones->Bone(0).mGlow, 0.0f);
  EXPECT_EQ(bones->LockedCount(), 0);

  // Bones 7 and 8 lie on each other's places: swapped, both lock in the same frame, and
  // a locked bone is never chosen again.
  SwapBones(*bones, 7, 8);
  EXPECT_TRUE(bones->Bone(7).IsLocked());
  EXPECT_TRUE(bones->Bone(8).IsLocked());
  ClickAt(*bones, bones->Bone(7).Position());
  EXPECT_EQ(bones->First(), -1);
}

TEST_F(BoneSwapTest, WonOnceEveryBoneIsHome) {
  auto bones = StartBones();
  SolveBones(*bones);
  EXPECT_EQ(bones->LockedCount(), CLevel_27_MG17::kBones);
  EXPECT_EQ(bones->IsActive(), 0);
  EXPECT_EQ(bones->Runs(L"a_Back_27_MG17_complete"), 1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B27_MG17"});
  Frames(*bones, 30);
  EXPECT_EQ(bones->Runs(L"a_Back_27_MG17_complete"), 1);
}

// The skip halfway through a flight: the bones in flight stop where they are, light up
// again, lift and fly home from there; every other unlocked bone flies home too, and the
// completion follows once all are locked.
TEST_F(BoneSwapTest, ASkipMidSwapSendsEveryBoneHomeFromWhereItIs) {
  auto bones = StartBones();
  SwapBones(*bones, 7, 8);
  ClickAt(*bones, bones->Bone(0).Position());
  ClickAt(*bones, bones->Bone(3).Position());
  Frames(*bones, 70);
  ASSERT_EQ(bones->Bone(0).mMoving, 1);
  const qvrmath::Vec3<float> caught = bones->Bone(0).Position();
  bones->RunAction(L"a_skip", 0, 0, -1);
  EXPECT_EQ(gCurrentUser.mFinishedMiniGames, std::vector<std::wstring>{L"B27_MG17"});
  EXPECT_EQ(bones->Bone(0).mSelecting, 1);
  EXPECT_EQ(bones->Bone(0).mReturning, 1);
  EXPECT_EQ(bones->Bone(7).mReturning, 0) << "a locked bone stays";
  Frames(*bones, 20);
  EXPECT_EQ(bones->Bone(0).Position(), caught) << "waits while it lights up";
  SettleBones(*bones);
  EXPECT_EQ(bones->LockedCount(), CLevel_27_MG17::kBones);
  EXPECT_EQ(bones->Runs(L"a_Back_27_MG17_complete"), 1);
}

// Skipped before the game was started, the bones still fly home and the skip ends.
TEST_F(BoneSwapTest, ASkipBeforeTheStartStillEnds) {
  gCurrentUser.mGameProgress.SetValue(L"find", L"B27MG17IsActiveNow", 0);
  auto bones = StartBones();
  ASSERT_EQ(bones->IsActive(), 0);
  bones->RunAction(L"a_skip", 0, 0, -1);
  SettleBones(*bones);
  EXPECT_EQ(bones->LockedCount(), CLevel_27_MG17::kBones);
  EXPECT_EQ(bones->Runs(L"a_Back_27_MG17_complete"), 1);
}

}  // namespace
}  // namespace hall3test
