// The sample's moor run with its episode's actions in the running game: every entry plays
// its music and wind and registers its crows; its first start moves the view in to the
// windmill's sails and back, the hidden things it opens kept out of sight until the view
// widens. Every sound the moor's actions name is in the sample's sound list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "AppSetting.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/ManagerAmbientSound.h"
#include "Levels/BackScriptTypes.h"
#include "Levels/BaseBack.h"
#include "Logic/Logic.h"
#include "Profiles/UserInfo.h"
#include "support/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The moor as a level finds its actions: in the player's action table, which a started
// episode copies from its template.
class CMoor : public CBaseBack {
 public:
  using CBaseBack::CBaseBack;
  bool FindAction(const std::wstring& name, SActionInfo** out) override {
    return gCurrentUser.mGameProgress.mActionTable.FindBackAction(SceneName(), name, out);
  }
};

// The episode's item operations as far as the moor's start actions reach them: the
// progress store first, then the one scene, which is the scene on screen (so "camera"
// reaches it).
class CMoorEpisod : public CBaseEpisod {
 public:
  int RunAction(const std::wstring&, int, const SActionCommand*, int) override { return 1; }
  void OpenSimpleObject(const std::wstring& c, const std::wstring& n, const std::wstring&, const std::wstring& effect,
                        int alwaysPick) override {
    gCurrentUser.mGameProgress.SetValue(c, n, 1);
    if (mBack) mBack->AddItem(c, n, effect.empty() ? nullptr : effect.c_str(), alwaysPick);
  }
  void AddComplexObject(const std::wstring& c, const std::wstring& n, const std::wstring&, const std::wstring& effect,
                        int alwaysPick) override {
    if (!mBack) return;
    SSadanieComplex record;
    record.mName = n;
    record.mValue = 1;
    for (const auto& [category, items] : mBack->ComplexItems()) {
      if (category != c) continue;
      for (const SBackComplexItem& item : items) {
        if (item.mName != n) continue;
        for (const SBackKusok& piece : item.mPieces) {
          SSadanieKusok k;
          k.mNum = piece.mNum;
          k.mActive = 1;
          record.mKuski.push_back(k);
        }
      }
    }
    gCurrentUser.mGameProgress.RemoveComplex(c, n);
    gCurrentUser.mGameProgress.AddComplex(c, record);
    mBack->AddComplexItem(c, n, effect.empty() ? nullptr : effect.c_str(), alwaysPick);
  }
  CBaseBack* mBack = nullptr;
};

class SampleSoundsZoom : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(mGame.Start()) << mGame.Log();
    ASSERT_NE(gSoundSystem, nullptr);
    ASSERT_FALSE(gSoundSystem->IsNoSound()) << "the dummy audio driver opens a device";
    mLogic = std::make_unique<CLogic>();
    ASSERT_EQ(mLogic->LoadLogic(L"Data\\Logic\\logic.xml"), 1) << mGame.Log();
    const SEpisodData* episode = mLogic->FindEpisod(L"e_moor");
    ASSERT_NE(episode, nullptr);
    gCurrentUser.mGameProgress = episode->mProgress;
    mMoor = std::make_unique<CMoor>(gGameCore);
    mMoor->SetName(L"Back_Moor.xml");
    ASSERT_EQ(mMoor->LoadBack(L"Data\\Level\\Back_Moor.xml"), 1) << mGame.Log();
    mEpisod.mBack = mMoor.get();
    mMoor->AttachToEpisode(&mEpisod, nullptr);
    ASSERT_EQ(mMoor->Load(0), 1) << mGame.Log();
  }
  void TearDown() override {
    if (mMoor) {
      mMoor->StopAll();
      mMoor->UnLoad(0);
    }
    mMoor.reset();
    mLogic.reset();
    mGame.Finish();
  }
  // The scene's share of a level frame: the zoom, the delayed actions, the sounds.
  void Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      mMoor->UpdateZoom(kFrame, 0);
      mMoor->UpdateDelayedAction(kFrame);
      mMoor->UpdateAmbience(kFrame);
      mMoor->UpdateSounds();
    }
  }
  bool Sounding(const wchar_t* name) { return gSoundSystem->IsStop(name) == qvrgame::kSoundPlaying; }
  float ItemAlpha(const wchar_t* category, const wchar_t* name) {
    const SBackSimpleItem* item = mMoor->FindSimpleItem(category, name);
    if (!item || item->mIndex < 0) return -1.0f;
    return mMoor->Objects()[item->mIndex].mRenderObject->GetAlpha();
  }

  CGameHarness mGame;
  std::unique_ptr<CLogic> mLogic;
  std::unique_ptr<CMoor> mMoor;
  CMoorEpisod mEpisod;
};

TEST_F(SampleSoundsZoom, EveryEntryPlaysTheMoorsMusicWindAndCrows) {
  // Not the first start: the sounds of "a_back_start" only, no zoom.
  ASSERT_EQ(mMoor->StartBack(0), 1);
  EXPECT_FALSE(Sounding(L"Music_Moor"));
  ASSERT_EQ(mMoor->RunOwnAction(L"a_back_start", 0, nullptr, -1), 1);
  Frames(0.1f);
  EXPECT_TRUE(Sounding(L"Music_Moor"));
  EXPECT_TRUE(Sounding(L"AS_Veter_silnyi_out_MM"));
  ASSERT_EQ(mMoor->RandomAmbients().size(), 1u);
  const SBackRandomAmbient& crows = mMoor->RandomAmbients()[0];
  EXPECT_EQ(crows.mName, L"Crow");
  EXPECT_EQ(crows.mVariants, 3);
  EXPECT_FLOAT_EQ(crows.mMinInterval, 8.0f);
  EXPECT_FLOAT_EQ(crows.mMaxInterval, 20.0f);
  EXPECT_GE(crows.mInterval, 8.0f);
  EXPECT_LE(crows.mInterval, 20.0f);
  EXPECT_EQ(mMoor->GetZoomState(), 0);

  // The music and the wind loop without a seam, each at the level and fade-in its row gives.
  struct SLoop {
    qvrgame::CGManagerAmbientSound* manager;
    const wchar_t* name;
    float volume, fadeIn;
  } const loops[] = {{mMoor->GetMusicManager(), L"Music_Moor", 0.7f, 3.0f},
                     {mMoor->GetAmbientManager(), L"AS_Veter_silnyi_out_MM", 0.6f, 2.0f}};
  for (const SLoop& loop : loops) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(loop.name)));
    ASSERT_NE(loop.manager, nullptr);
    ASSERT_EQ(loop.manager->GetRecords().size(), 1u);
    const auto& record = loop.manager->GetRecords()[0];
    EXPECT_EQ(record.mName, loop.name);
    EXPECT_TRUE(record.IsSeamless());
    EXPECT_FLOAT_EQ(record.mVolume, loop.volume);
    EXPECT_FLOAT_EQ(record.mFadeIn, loop.fadeIn);
  }

  // A crow calls within the longest interval.
  bool cawed = false;
  for (float t = 0.0f; t < 21.0f && !cawed; t += 0.25f) {
    Frames(0.25f);
    for (const wchar_t* caw : {L"Crow_01", L"Crow_02", L"Crow_03"}) cawed = cawed || Sounding(caw);
  }
  EXPECT_TRUE(cawed);
  EXPECT_TRUE(Sounding(L"Music_Moor"));
  EXPECT_TRUE(Sounding(L"AS_Veter_silnyi_out_MM"));

  // Entering again keeps one crow record, and one record of each loop.
  ASSERT_EQ(mMoor->StartBack(0), 1);
  ASSERT_EQ(mMoor->RunOwnAction(L"a_back_start", 0, nullptr, -1), 1);
  Frames(0.1f);
  EXPECT_EQ(mMoor->RandomAmbients().size(), 1u);
  EXPECT_EQ(mMoor->GetMusicManager()->GetRecords().size(), 1u);
  EXPECT_TRUE(Sounding(L"Music_Moor"));
  mMoor->StopAll();
  Frames(0.1f);
  EXPECT_FALSE(Sounding(L"Music_Moor"));
  EXPECT_FALSE(Sounding(L"AS_Veter_silnyi_out_MM"));
}

TEST_F(SampleSoundsZoom, TheFirstStartLooksAtTheSailsAndTheHiddenThingsAppearAsTheViewWidens) {
  ASSERT_EQ(mMoor->StartBack(1), 1);  // "a_back_start", then "a_back_beg"
  EXPECT_TRUE(Sounding(L"Music_Moor"));
  ASSERT_EQ(mMoor->GetZoomState(), 1);
  EXPECT_GT(mMoor->GetInputBlocks(), 0) << "no clicks while the view moves";
  // The items the start opens are camera items: open, and out of sight while zoomed.
  struct SItem {
    const wchar_t* category;
    const wchar_t* name;
  } const cameraItems[] = {{L"find", L"lantern"}, {L"find", L"key"}};
  EXPECT_EQ(mMoor->CameraItems().size(), std::size(cameraItems));
  for (const SItem& item : cameraItems) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(item.name)));
    EXPECT_EQ(gCurrentUser.mGameProgress.GetValue(item.category, item.name), 1);
    EXPECT_FLOAT_EQ(ItemAlpha(item.category, item.name), 0.0f);
  }
  // The push item is no camera item: seen at once.
  EXPECT_FLOAT_EQ(ItemAlpha(L"push", L"oil_can"), 1.0f);

  // Zoom-in at speed 0.8: 0.625 s onto the sails (x -420 held to -256 at scale 2, z 130).
  Frames(0.7f);
  ASSERT_EQ(mMoor->GetZoomState(), 2);
  EXPECT_FLOAT_EQ(mMoor->GetZoomScale(), 2.0f);
  EXPECT_FLOAT_EQ(mMoor->GetZoomCentre().x, -256.0f);
  EXPECT_FLOAT_EQ(mMoor->GetZoomCentre().z, 130.0f);
  EXPECT_FLOAT_EQ(mMoor->GetSceneMatrix().m[0], 2.0f);
  // It rests there for 1.2 s, the items still hidden.
  Frames(1.0f);
  EXPECT_EQ(mMoor->GetZoomState(), 2);
  EXPECT_FLOAT_EQ(ItemAlpha(L"find", L"key"), 0.0f);
  // Then back out over 1.25 s: past half of it the items are fully there.
  Frames(0.3f);
  ASSERT_EQ(mMoor->GetZoomState(), 3);
  Frames(0.7f);
  for (const SItem& item : cameraItems) EXPECT_FLOAT_EQ(ItemAlpha(item.category, item.name), 1.0f);
  Frames(0.6f);
  EXPECT_EQ(mMoor->GetZoomState(), 0);
  EXPECT_TRUE(mMoor->IsIdle());
  EXPECT_EQ(mMoor->GetInputBlocks(), 0);
  EXPECT_TRUE(mMoor->CameraItems().empty());
  EXPECT_EQ(mMoor->GetSceneMatrix(), qvrmath::Mat4Identity<float>());
  EXPECT_TRUE(Sounding(L"Music_Moor"));

  // The start tasks are used up: the next start neither zooms nor hides anything.
  ASSERT_EQ(mMoor->StartBack(1), 1);
  EXPECT_EQ(mMoor->GetZoomState(), 0);
  EXPECT_TRUE(mMoor->IsIdle());
  EXPECT_FLOAT_EQ(ItemAlpha(L"find", L"lantern"), 1.0f);
}

TEST_F(SampleSoundsZoom, EverySoundTheMoorsActionsNameIsInTheSoundList) {
  const SActionTable& table = gCurrentUser.mGameProgress.mActionTable;
  ASSERT_EQ(table.mBacks.count(L"Back_Moor.xml"), 1u);
  int named = 0;
  for (const auto& [name, action] : table.mBacks.at(L"Back_Moor.xml").mActions) {
    for (const SActionCommand& c : action.commands) {
      SCOPED_TRACE(testing::PrintToString(name + L": " + c.par1));
      std::vector<std::wstring> sounds;
      if (c.type == kTypeMusik || c.type == kTypeAmbientSound || c.type == kTypeSound) sounds.push_back(c.par1);
      if (c.type == kTypeAmbientSoundGroup) {
        EXPECT_GT(c.par_i1, 0);
        for (int v = 1; v <= c.par_i1; ++v) sounds.push_back(c.par1 + (v < 10 ? L"_0" : L"_") + std::to_wstring(v));
      }
      for (const std::wstring& s : sounds) {
        EXPECT_NE(gSoundSystem->IsStop(s.c_str()), qvrgame::kSoundUnknown) << "not in the sound list";
        EXPECT_GT(gSoundSystem->GetSoundSeconds(s.c_str()), 0.0) << "its file did not decode";
        ++named;
      }
    }
  }
  EXPECT_GE(named, 5) << "the music, the wind and three crows";
}

}  // namespace
