#pragma once
// A sample scene played inside the running game (CGameHarness): loaded once as the logic's
// loaders do, entered and left as an episode will (attach, load the companion files, reset,
// rebuild the items from the saved state and the progress store, open the items), and
// driven each game frame in the level's update and render order, with the game's own
// panel (made by the game's start) along the bottom. The episode is a small stand-in with
// the behaviour a scene relies on: items marked used in the progress store, actions
// recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppSetting.h"
#include "qvrcore/RenderSystem.h"
#include "qvrgame/Camera.h"
#include "qvrgame/GUIBaseObject.h"
#include "qvrgame/MouseCursor.h"
#include "qvrgame/ParticleStateManager.h"
#include "qvrgame/ParticleSystem.h"
#include "qvrgame/TriangleObject3D.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Text/WideText.h"
#include "Profiles/UserInfo.h"
#include "support/GameHarness.h"

namespace e2e {

// The episode as far as a scene and the panel reach it, in play: every action is
// accepted and recorded, complex "find" pieces are refused (as the quest logic's episode
// refuses them), hidden-object pieces are taken through the panel's list as the
// episode's own TakeKusok does.
class CPlayEpisod : public CBaseEpisod {
 public:
  int GetMode() override { return kEpisodPlay; }
  int RunAction(const std::wstring& name, int mode, const SActionCommand*, int) override {
    if (mode == 0) mRuns.push_back(name);
    return 1;
  }
  void MarkSimpleDeleted(const std::wstring& c, const std::wstring& n) override {
    gCurrentUser.mGameProgress.SetValue(c, n, 3);
  }
  void SetPredmetCounter(const std::wstring& name) override { mCounted.push_back(name); }
  bool OnComplexItemClick(const std::wstring&, const std::wstring&, int) override { return false; }
  std::vector<std::wstring> mRuns, mCounted;
};

class CScenePlay {
 public:
  // path: the scene file as the level list names it ("Data\Level\Back_Moor.xml").
  explicit CScenePlay(const std::wstring& path) : mPath(path) {
    mName = path.substr(path.find_last_of(L"\\/") + 1);
    mBack = std::make_unique<CBaseBack>();
    mBack->SetName(mName.c_str());
  }
  ~CScenePlay() {
    if (gGamePanel) gGamePanel->SetEpisod(nullptr);
  }
  CScenePlay(const CScenePlay&) = delete;
  CScenePlay& operator=(const CScenePlay&) = delete;

  // The emitter presets, read by the game's start when it loads its particles.
  static bool EnsureParticlePresets() {
    if (!gParticleStateManager) return false;
    if (gParticleStateManager->Find(L"part_find_sel")) return true;
    return gParticleStateManager->Load(L"Data\\Particles\\Emiters.xml") >= 0;
  }

  int LoadBack() { return mBack->LoadBack(mPath); }

  // Entering the scene: the episode attaches it, the companion files are read, the
  // objects reset, the items rebuilt; then every item the scene lists is opened, as the
  // episode's start actions open them (progress value 1, then the scene's AddItem).
  // flags: the load flags (1 brings the pictures in, as the episode's entry does).
  // Complex items are opened on the first visit before the scene starts, as an episode's
  // start opens them, so that the scene's start hands a hidden-object list to the panel. The panel is reset
  // and given the episode, as at a level start; a test fails without the game's panel.
  int Enter(int flags = 0) {
    if (!gGamePanel) {
      ADD_FAILURE() << "the game's start made no panel";
      return 0;
    }
    CGamePanel& panel = *gGamePanel;
    panel.SetEpisod(&mEpisod);
    panel.Reset();
    mParticles = panel.GetLevelParticleSystem2();
    mParticles->Clear();
    mParticles->SetWorldMatrix3D(qvrmath::Mat4Identity<float>());
    mBack->SetEpisod(&mEpisod);
    mBack->SetMatrix(qvrmath::Mat4Identity<float>());
    mBack->SetGlintParticles(mParticles);
    SGameProgress& progress = gCurrentUser.mGameProgress;
    std::vector<std::pair<std::wstring, std::wstring>> opened;  // complex items opened now
    for (const auto& [category, items] : mBack->ComplexItems()) {
      for (const SBackComplexItem& item : items) {
        SSadanieComplex* known = nullptr;
        if (progress.FindRecord(category, item.mName, &known)) continue;
        opened.emplace_back(category, item.mName);
        SSadanieComplex record;
        record.mName = item.mName;
        record.mValue = 1;
        for (const SBackKusok& piece : item.mPieces) {
          SSadanieKusok k;
          k.mNum = piece.mNum;
          k.mActive = 1;
          record.mKuski.push_back(k);
        }
        progress.AddComplex(category, record);
      }
    }
    if (mBack->Load(flags) != 1) return 0;
    mBack->ResetObjects();
    mBack->ClearAlphaFades();
    mBack->HideAllItems();
    mBack->RestoreSavedObjects();
    mBack->SyncItemsWithProgress(1);
    mBack->SetAllRender2D(1);
    for (const auto& [category, items] : mBack->SimpleItems()) {
      for (const SBackSimpleItem& item : items) {
        if (progress.GetValue(category, item.mName) == 3) continue;  // used on an earlier visit
        progress.SetValue(category, item.mName, 1);  // adds the record when absent
        mBack->AddItem(category, item.mName, nullptr, 0);
      }
    }
    for (const auto& [category, name] : opened) mBack->AddComplexItem(category, name, nullptr, 0);
    return 1;
  }

  // Leaving: what is delayed is dropped with the scene, and the animation objects go.
  void Leave() {
    mBack->FlushDelayedCommands();
    mBack->UnLoad(0);
    if (gGamePanel) gGamePanel->DropCursorPredmet(0);
  }

  // One frame after the game's own: the level's update order as far as a scene has it
  // (the cursor look reset, the scene's picking, the panel last), then its passes with
  // the glints and the panel between them and the item in hand over everything.
  void Frame(float dt) {
    CGamePanel& panel = *gGamePanel;
    panel.SetCursorMode(0, nullptr, nullptr);
    mBack->UpdateDelayedCommands(dt);
    mBack->UpdateSelectionGlows(dt);
    mBack->UpdateMousePick(dt, gMouseCursor, 0);
    mParticles->Update(dt, nullptr);
    mBack->UpdateAlphaFades(dt, 1.0f);
    mBack->UpdatePathObjects(dt);
    mBack->UpdateHighlights(dt);
    panel.Update(dt, gMouseCursor);
    gRenderSystem->Clear();
    gRenderSystem->Begin();
    mBack->RenderObjects(0);
    mParticles->Render();
    panel.Render();
    mBack->RenderObjects(1);
    panel.RenderOverlay();
    panel.RenderCursorPredmet();
    gRenderSystem->End();
  }

  // The interface position (x right, y down) where a click picks this entry; see the free
  // function below.
  std::optional<qvrmath::Vec3<float>> ScreenPointOf(int entry) const;
  int Entry(const std::wstring& pickName) const { return mBack->GetTriangleIndex(pickName); }

  CBaseBack& Back() { return *mBack; }
  const std::wstring& Name() const { return mName; }
  // The game's panel (present while the scene is entered).
  static CGamePanel& Panel() { return *gGamePanel; }
  CPlayEpisod mEpisod;

 private:
  std::wstring mPath, mName;
  std::unique_ptr<CBaseBack> mBack;
  qvrgame::CParticleSystem* mParticles = nullptr;  // the panel's, lent to the scene
};

// Frames of dt seconds until the condition holds; false when it does not within the given
// seconds or the game loop ends first.
template <class Condition>
bool FramesUntil(CGameHarness& game, Condition condition, float seconds = 15.0f, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
    if (condition()) return true;
    if (!game.Frames(1, dt)) return false;
  }
  return condition();
}

// The profile as the file holds it (a failed read is a test failure).
inline SUserInfo ReadProfile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SUserInfo user;
  EXPECT_TRUE(user.ReadFromFile(bytes.data(), bytes.size())) << file;
  return user;
}

// An entry the player can click: shown, with a pick mesh, pickable and open.
inline bool IsOpenEntry(const SBackObject& e) { return e.mUpdate && e.mPickMesh && e.mPickable && e.mState == 1; }

// The open entry the scene's picking chooses at a scene point (the greatest depth wins); -1
// when none.
inline int PickedEntry(CBaseBack& back, const qvrmath::Vec3<float>& world) {
  int best = -1;
  float bestDepth = -10000.0f;
  const auto& table = back.Objects();
  for (size_t i = 0; i < table.size(); ++i) {
    if (!IsOpenEntry(table[i])) continue;
    float depth = 0;
    if (table[i].mPickMesh->PickOrthoPointY(world, depth) && depth > bestDepth) {
      bestDepth = depth;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The interface position (x right, y down) where a click picks the scene's (or region's)
// entry: a point of one of its pick triangles, as the scene has placed them, where no other
// open entry lies nearer. Empty when the entry is not open or is covered everywhere tried.
inline std::optional<qvrmath::Vec3<float>> ScreenPointOf(CBaseBack& back, int entry) {
  const auto& table = back.Objects();
  if (entry < 0 || entry >= static_cast<int>(table.size()) || !IsOpenEntry(table[entry])) return std::nullopt;
  auto mix = [](const qvrmath::Vec3<float>& a, const qvrmath::Vec3<float>& b, const qvrmath::Vec3<float>& c,
                float wa, float wb, float wc) {
    const float s = wa + wb + wc;
    return qvrmath::Vec3<float>{(a.x * wa + b.x * wb + c.x * wc) / s, 0.0f, (a.z * wa + b.z * wb + c.z * wc) / s};
  };
  qvrgame::CTriangleObject3D* pick = table[entry].mPickMesh;
  const qvrmath::Mat4<float> m = pick->GetTempMatrix();
  for (const qvrcore::STriangle& t : pick->GetMesh().Triangles()) {
    const qvrmath::Vec3<float> a = qvrcore::TransformPoint(t.a, m), b = qvrcore::TransformPoint(t.b, m),
                               c = qvrcore::TransformPoint(t.c, m);
    // The centroid, and points nearer each corner, all inside the triangle.
    const qvrmath::Vec3<float> tries[] = {mix(a, b, c, 1, 1, 1), mix(a, b, c, 4, 1, 1), mix(a, b, c, 1, 4, 1),
                                          mix(a, b, c, 1, 1, 4)};
    for (const qvrmath::Vec3<float>& world : tries) {
      if (PickedEntry(back, world) == entry)
        return qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), world);
    }
  }
  return std::nullopt;
}
// The same for the entry of that pick mesh.
inline std::optional<qvrmath::Vec3<float>> ScreenPointOf(CBaseBack& back, const std::wstring& pick) {
  return ScreenPointOf(back, back.GetTriangleIndex(pick));
}

inline std::optional<qvrmath::Vec3<float>> CScenePlay::ScreenPointOf(int entry) const {
  return e2e::ScreenPointOf(*mBack, entry);
}

// The story as the running game plays it: its episode, the scene on screen, and whether
// that scene is the named one and takes play.
inline CBaseEpisod* StoryEpisod() { return gLogic ? gLogic->GetEpisod() : nullptr; }
inline CBaseLevel* StoryBack() { return StoryEpisod() ? StoryEpisod()->GetCurrentBack() : nullptr; }
inline bool StoryPlays(const wchar_t* name) {
  CBaseLevel* back = StoryBack();
  return back && back->GetName() && std::wstring(back->GetName()) == name && StoryEpisod()->GetMode() == kEpisodPlay;
}

// The pointer moves to the interface point and the left button clicks there at once (the
// game takes the pointer's place before the screen's update).
inline void ClickAt(CGameHarness& game, float x, float y, float dt = 1.0f / 60.0f) {
  game.ClickInterface(x, y);
  ASSERT_TRUE(game.Frames(3, dt));
}

// A click on the scene's entry of that pick mesh, as soon as it is open.
inline void ClickOn(CGameHarness& game, CBaseBack& back, const wchar_t* pick) {
  SCOPED_TRACE(text::WideToUtf8(pick));
  ASSERT_TRUE(FramesUntil(game, [&] { return ScreenPointOf(back, pick).has_value(); })) << "no open spot";
  const qvrmath::Vec3<float> at = *ScreenPointOf(back, pick);
  ClickAt(game, at.x, at.y);
}

// The difficulty window, once it has slid in, answered with a click on Casual.
inline void ChooseCasual(CGameHarness& game) {
  ASSERT_NE(gSelectDifficultyMenu, nullptr);
  ASSERT_TRUE(FramesUntil(game, [] { return gSelectDifficultyMenu->GetVisible() != 0; }, 2.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return gSelectDifficultyMenu->GetShowState() == 0; }, 2.0f));
  const qvrmath::Vec3<float> casual = qvrgame::CCamera::OrthoWorldToScreen(
      gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), {-120.0f, 0.0f, -70.0f});
  ClickAt(game, casual.x, casual.y);
  ASSERT_TRUE(FramesUntil(game, [] { return gCurrentUser.mDifficulty != 0; }, 2.0f));
}

// A new game's way from the story's first scene, the tutorial, out to the moor, as a player
// takes it: the difficulty asked for is answered Casual, the lantern taken once its tip is up,
// the door clicked once the door's tip is up (with the tips off, at once).
inline void WalkToMoor(CGameHarness& game) {
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_1.xml"); })) << game.Log();
  CBaseLevel& first = *StoryBack();
  if (gCurrentUser.mDifficulty == 0) {
    ASSERT_NO_FATAL_FAILURE(ChooseCasual(game));
  }
  auto tipUp = [&](const wchar_t* tip) {
    return !gCurrentUser.mTutorialTipsOn || (first.GetTutorialHintName() == tip && first.IsTutorialHintActive());
  };
  ASSERT_TRUE(FramesUntil(game, [&] { return tipUp(L"HintFind"); }, 5.0f));
  ClickOn(game, first, L"TF_B1Ruchka");
  ASSERT_TRUE(FramesUntil(game, [&] { return tipUp(L"HintRegion"); }, 5.0f));
  ClickOn(game, first, L"TR_B1R1");
  ASSERT_TRUE(FramesUntil(game, [] { return StoryPlays(L"Back_Moor.xml") && StoryBack()->IsIdle(); }, 10.0f))
      << game.Log();
}

// A panel button pressed at its place on the screen once it shows (the pointer raises the
// panel first; the hint and skip buttons show once charged).
inline void PressPanelButton(CGameHarness& game, const wchar_t* name, float wait, float dt = 1.0f / 30.0f) {
  auto* button = dynamic_cast<qvrgame::CGUIBaseObject*>(gGamePanel->GetChild(name));
  ASSERT_NE(button, nullptr) << text::WideToUtf8(name);
  const qvrmath::Vec3<float> p = button->GetPosition3D();
  const qvrmath::Vec3<float> at =
      qvrgame::CCamera::OrthoWorldToScreen(gRenderSystem->Get2DWidth(), gRenderSystem->Get2DHeight(), {p.x, 0.0f, p.z});
  int wx = 0, wy = 0;
  game.WindowPoint(at.x, at.y, wx, wy);
  game.MoveMouse(wx, wy);
  ASSERT_TRUE(FramesUntil(game, [button] { return button->GetVisible() != 0; }, wait, dt))
      << text::WideToUtf8(name) << " never showed";
  ClickAt(game, at.x, at.y, dt);
}

// An item of the inventory taken on the cursor as a player takes it in the running story:
// the pointer at the screen's bottom edge slides the bar open, and a click on the item's slot
// takes it. A fixture that frames a scene of its own besides the game passes that step.
inline void TakeFromBar(CGameHarness& game, const std::wstring& name, float dt = 1.0f / 60.0f,
                        const std::function<void()>& alsoEachFrame = {}) {
  CGamePanel& panel = *gGamePanel;
  const float w = gRenderSystem->Get2DWidth(), h = gRenderSystem->Get2DHeight();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (!game.Frames(1, dt)) return false;
      if (alsoEachFrame) alsoEachFrame();
    }
    return true;
  };
  auto pointAt = [&](float x, float z) {
    int wx = 0, wy = 0;
    game.WindowPoint(w / 2 + x, h / 2 - z, wx, wy);
    game.MoveMouse(wx, wy);
  };
  pointAt(0.0f, -372.0f + panel.GetBottomOffset());
  for (int i = 0; i < static_cast<int>(4.0f / dt) && panel.GetSlidePos() != panel.GetBottomOffset(); ++i) {
    ASSERT_TRUE(frames(1));
  }
  ASSERT_EQ(panel.GetSlidePos(), panel.GetBottomOffset()) << "the bar slides open under the pointer";
  const qvrmath::Vec3<float> slot = panel.GetPredmetPosition(name, 1);
  pointAt(slot.x, slot.z);
  ASSERT_TRUE(frames(3));
  game.ClickInterface(w / 2 + slot.x, h / 2 - slot.z);
  ASSERT_TRUE(frames(3));
  ASSERT_EQ(panel.GetCursorPredmet(), name) << "taken from its slot";
}

// On the moor: the panel's diary button opens the diary; its map button then closes the
// diary and opens the location map in its place.
inline void OpenDiaryThenMap(CGameHarness& game) {
  ASSERT_NO_FATAL_FAILURE(PressPanelButton(game, L"BDnevnik", 2.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryEpisod()->GetMode() == kEpisodDnevnik; }, 3.0f))
      << "mode " << StoryEpisod()->GetMode();
  // The diary button's flash after a new page holds the other buttons for a moment.
  ASSERT_TRUE(game.Frames(60, 1.0f / 30.0f));
  ASSERT_NO_FATAL_FAILURE(PressPanelButton(game, L"BMap", 2.0f));
  ASSERT_TRUE(FramesUntil(game, [] { return StoryEpisod()->GetMode() == kEpisodMap; }, 5.0f)) << game.Log();
}

}  // namespace e2e
