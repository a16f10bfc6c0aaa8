// The action-step interpreter's rows: names through the verbs, effect objects, sounds,
// the dialog manager, the panel and the episode, unknown codes, and delayed commands
// flushed when waits are skipped.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <tinyxml.h>

#include "ParticleEngine/ParticleEffect.h"
#include "qvrfile/FileSystem.h"
#include "qvrgame/DialogManager.h"
#include "qvrgame/GameSoundSystem.h"
#include "qvrgame/StaticObject3D.h"
#include "qvrgame/VideoObject3D.h"
#include "Game.h"
#include "Levels/EffectCommands.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/Morfing.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "Scene2Fixture.h"
#include "support/SampleFolder.h"

namespace scene2test {
namespace {

// Records what the interpreter hands to the episode.
class CRecordingEpisod : public CFakeEpisod {
 public:
  // Calls are kept as one line of text, "back/region prefix flag first..last", so that a test can
  // compare the whole list, order included.
  void ApplyTrianglesPickableByMask(const std::wstring& back, const std::wstring& region, const std::wstring& prefix,
                                    int flag, int first, int last) override {
    mCalls.push_back(L"pickmask " + back + L"/" + region + L" " + prefix + L" " + std::to_wstring(flag) + L" " +
                     std::to_wstring(first) + L".." + std::to_wstring(last));
  }
  // Same form as above, with the effect and the reload flag between the flag and the range. An
  // empty region leaves nothing after the slash.
  void ApplyObjectsVisibleByMask(const std::wstring& back, const std::wstring& region, const std::wstring& prefix,
                                 int flag, const std::wstring& effect, int reload, int first, int last) override {
    mCalls.push_back(L"vismask " + back + L"/" + region + L" " + prefix + L" " + std::to_wstring(flag) + L" " + effect +
                     L" " + std::to_wstring(reload) + L" " + std::to_wstring(first) + L".." + std::to_wstring(last));
  }
  void SetBackGlobalAmbientSound(const std::wstring& name, float value, const std::wstring& back) override {
    // std::to_wstring prints six decimals, so 0.6 may end in any rounding digits; the test
    // compares only the start of this line.
    mCalls.push_back(L"global " + back + L" " + name + L" " + std::to_wstring(value));
  }
  void RemoveBackGlobalAmbientSound(const std::wstring& name, const std::wstring& back) override {
    mCalls.push_back(L"unglobal " + back + L" " + name);
  }
  std::vector<std::wstring> mCalls;
};

class CRecordingPanel : public CFakePanel {
 public:
  void AddGhostObject() override { mCalls.push_back(L"ghost"); }
  // Besides the order in mCalls, the last position and object are kept. The object is borrowed and
  // still belongs to the scene.
  void StartMorphEffect(const qvrmath::Vec3<float>& p, qvrgame::CBaseObject* object) override {
    mCalls.push_back(L"morph");
    mMorphAt = p;
    mMorphObject = object;
  }
  std::vector<std::wstring> mCalls;
  qvrmath::Vec3<float> mMorphAt;
  qvrgame::CBaseObject* mMorphObject = nullptr;
  void AddHog2PushPredmet(const std::wstring& name, int fromObject, const qvrmath::Vec3<float>& p) override {
    mHog2.push_back({name, fromObject, p});
  }
  struct SHog2 {
    std::wstring name;
    int from;
    qvrmath::Vec3<float> at;
  };
  std::vector<SHog2> mHog2;
};

// A scene that records the sound calls of the rows instead of playing them.
class CSoundBack : public CActionBack {
 public:
  using CActionBack::CActionBack;
  // The first word of what tells which method was called, so one list can hold sounds, ambients
  // and music in order.
  void PlaySound(const std::wstring& name, float volume, float fadeIn, int restart) override {
    mSounds.push_back({L"sound " + name, volume, fadeIn, restart});
  }
  void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int repeat, float, float) override {
    mSounds.push_back({L"ambient " + name, volume, fadeIn, repeat});
  }
  void PlayMusic(const std::wstring& name, float volume, float fadeIn, int repeat, float, float) override {
    mSounds.push_back({L"musik " + name, volume, fadeIn, repeat});
  }
  // For the stop calls the fade-out time goes into fade, and volume and flag are 0.
  void StopAmbientSound(const std::wstring& name, float fade) override {
    mSounds.push_back({L"stop ambient " + name, 0.0f, fade, 0});
  }
  void StopMusic(const std::wstring& name, float fade) override {
    mSounds.push_back({L"stop musik " + name, 0.0f, fade, 0});
  }
  struct SCall {
    std::wstring what;
    float volume;
    float fade;
    int flag;
  };
  std::vector<SCall> mSounds;
};

// A particle effect that records its stops.
class CEffectProbe : public ParticleEngine::CParticleEffect {
 public:
  using ParticleEngine::CParticleEffect::CParticleEffect;
  // Notes the argument and then stops as usual, so the effect behaves like a real one.
  void Stop(int clear) override {
    mStops.push_back(clear);
    ParticleEngine::CParticleEffect::Stop(clear);
  }
  std::vector<int> mStops;
};

// A keyframe animation whose truncate pass is counted, and the draws around it.
class CMaskProbe : public CMaxAnim {
 public:
  // The counter belongs to the test and is shared with CDrawProbe: this class raises it and that
  // one reads it, which is how the order of mask and draw becomes visible.
  CMaskProbe(qvrgame::CGameCore* core, int* masks) : CMaxAnim(core), mMasks(masks) {}
  long RenderTruncateTexture() override {
    ++*mMasks;
    return CMaxAnim::RenderTruncateTexture();
  }
  int* mMasks;
};

class CDrawProbe : public qvrgame::CStaticObject3D {
 public:
  CDrawProbe(qvrgame::CGameCore* core, const int* masks) : qvrgame::CStaticObject3D(core), mMasks(masks) {}
  // Draws nothing and notes how many mask passes had run by then. A 1 at the first draw means the
  // mask came first.
  long Render() override {
    mMasksAtDraw.push_back(*mMasks);
    return 0;
  }
  const int* mMasks;
  std::vector<int> mMasksAtDraw;
};

// Here the four strings come first and the integers after them, unlike Cmd, which takes par_i1
// before par2.
SActionCommand Full(int verb, int type, std::wstring p1, std::wstring p2, std::wstring p3, std::wstring p4, int i1 = 0,
                    int i2 = 0, int i3 = 0, int i4 = 0) {
  SActionCommand c = Cmd(verb, type, std::move(p1), i1, std::move(p2));
  c.par3 = std::move(p3);
  c.par4 = std::move(p4);
  c.par_i2 = i2;
  c.par_i3 = i3;
  c.par_i4 = i4;
  return c;
}

class Interpreter : public Scene2Fixture {
 protected:
  void SetUp() override {
    Scene2Fixture::SetUp();
    // Replaces the plain fakes the base SetUp has just connected, so this has to come after it.
    mBack->SetEpisod(&mRec);
    gScenePanel = &mRecPanel;
  }
  void TearDown() override {
    // The dialogue test points this global at a manager local to its body, which is gone by the
    // time TearDown runs.
    gDialogManager = nullptr;
    Scene2Fixture::TearDown();
  }
  // A scene where the pick-mesh name "TA" is also the model name of another entry, and
  // numbered names N1, N2 (models) and N3 (a pick mesh):
  //   0 A/TA  1 B/TB  2 TA/TC  3 N1/TD  4 N2/TE  5 C/N3
  std::unique_ptr<CActionBack> LoadNamesScene() {
    WriteScene("Data/Level/Back_names.xml",
               "<Object NameModel=\"A\" TriangleModel=\"TA\"/><Object NameModel=\"B\" TriangleModel=\"TB\"/>"
               "<Object NameModel=\"TA\" TriangleModel=\"TC\"/><Object NameModel=\"N1\" TriangleModel=\"TD\"/>"
               "<Object NameModel=\"N2\" TriangleModel=\"TE\"/><Object NameModel=\"C\" TriangleModel=\"N3\"/>");
    auto back = std::make_unique<CActionBack>(mCore.get());
    // EXPECT and not ASSERT, since gtest's fatal assertions return without a value and this
    // function returns the scene.
    EXPECT_EQ(back->LoadBack(L"Data/Level/Back_names.xml"), 1);
    back->SetName(L"Back_names.xml");
    back->SetEpisod(&mRec);
    return back;
  }
  // Replaces the render object of an entry by one the test made (the scene owns it).
  template <class T>
  T* Install(int entry, T* object) {
    SBackObject& e = mBack->Objects()[entry];
    // The entry's old object is deleted, because the scene owns what the entry holds. The pointer
    // returned keeps the concrete type for the test's checks and is good only while the entry
    // holds the object.
    delete e.mRenderObject;
    e.mRenderObject = object;
    return object;
  }
  // Takes the command by value, so a test can pass a temporary, or change one command and run it
  // again.
  void Run(SActionCommand c, int mode = 0) { mBack->ExecuteActionStep(c, mode, 1); }

  CRecordingEpisod mRec;
  CRecordingPanel mRecPanel;
};

// Which index each verb looks a name up in: the NameModel index, the TriangleModel index,
// or the NameModel index first ("by name").
struct SNameCase {
  // The member pointer word picks the field to compare. Entries listed in changed must hold value
  // afterwards, and the others must keep what they had, so an empty list means that nothing may
  // change.
  const char* what;
  SActionCommand command;
  std::vector<int> changed;  // entries whose word changes
  CSceneRowWord<int> SBackObject::*word;
  int value;
};

TEST_F(Interpreter, PickMeshNamesThroughTheVerbs) {
  // "TA" is the pick mesh of entry 0 and the model of entry 2, so the entry that changes tells
  // which index was used. "TB" is only a pick mesh, so a row that reads model names alone changes
  // nothing. The mask rows build names from the prefix and a range: "N" with 1 to 3 gives N1, N2
  // and N3, entries 3, 4 and 5. ObjTri rows take the range from par_i2 and par_i3; Obj rows take
  // it from par_i3 and par_i4, as par_i2 is their reload flag.
  const SNameCase cases[] = {
      {"Visible ObjTri takes the pick mesh, not the model of that name", Cmd(0, kTypeObjTri, L"TA", 1), {0},
       &SBackObject::mPickable, 1},
      {"Visible Obj finds the model of that name first", Cmd(0, kTypeObj, L"TA", 0), {2}, &SBackObject::mVisible, 0},
      {"Visible Obj falls back to a pick-mesh name", Cmd(0, kTypeObj, L"TB", 0), {1}, &SBackObject::mVisible, 0},
      {"Update Obj reads model names only", Cmd(6, kTypeObj, L"TB", 0), {}, &SBackObject::mUpdate, 0},
      {"Update Obj on a model name", Cmd(6, kTypeObj, L"TA", 0), {2}, &SBackObject::mUpdate, 0},
      {"Render2D Obj reads model names only", Cmd(10, kTypeObj, L"TB", 0), {}, &SBackObject::mRender2D, 0},
      {"TopRender Obj falls back to a pick-mesh name", Cmd(11, kTypeObj, L"TB", 0), {1}, &SBackObject::mRenderType,
       2},
      {"VisibleMask ObjTri collects by name, then sets each entry's pick mesh",
       Full(7, kTypeObjTri, L"N", L"", L"", L"", 1, 1, 3), {3, 4, 5}, &SBackObject::mPickable, 1},
      {"VisibleMask Obj within the range only", Full(7, kTypeObj, L"N", L"", L"", L"", 0, 0, 1, 2), {3, 4},
       &SBackObject::mVisible, 0},
      {"an empty name finds nothing", Cmd(0, kTypeObj, L"", 0), {}, &SBackObject::mVisible, 0},
  };
  for (const SNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case, so one row's change cannot hide or imitate the next one's.
    auto back = LoadNamesScene();
    std::vector<SBackObject> before = back->Objects();
    SActionCommand command = c.command;
    back->ExecuteActionStep(command, 0, 1);
    for (size_t i = 0; i < before.size(); ++i) {
      const bool changes = std::find(c.changed.begin(), c.changed.end(), static_cast<int>(i)) != c.changed.end();
      EXPECT_EQ(int{back->Objects()[i].*c.word}, changes ? c.value : int{before[i].*c.word}) << "entry " << i;
    }
  }
}

TEST_F(Interpreter, NamedScenesAndRegionsGoThroughTheEpisode) {
  // The scene name sits in different fields: par2 for ObjTri rows, with the region in par3, but
  // par3 for Obj rows, whose par2 is the effect and par4 the region.
  Run(Full(7, kTypeObjTri, L"N", L"Back_2.xml", L"reg", L"", 1, 2, 5));
  Run(Full(7, kTypeObj, L"N", L"alpha+", L"Back_t.xml", L"", 0, 1, 3, 4));  // even this scene
  EXPECT_EQ(mRec.mCalls, (std::vector<std::wstring>{L"pickmask Back_2.xml/reg N 1 2..5",
                                                     L"vismask Back_t.xml/ N 0 alpha+ 1 3..4"}));
  // The row names this very scene, yet it is not handled locally, so A stays visible.
  mBack->SetEpisod(nullptr);  // without an episode those rows do nothing
  Run(Full(7, kTypeObj, L"A", L"", L"Back_t.xml", L"", 0));
  EXPECT_EQ(mBack->Objects()[0].mVisible, 1);
  EXPECT_EQ(mRec.mCalls.size(), 2u);
}

// Rows of effect classes the game does not build yet: nothing happens to the object, and
// each object is named once in the log, not at every command.
TEST_F(Interpreter, EffectRowsOnAnObjectOfAnotherClassLeaveItAlone) {
  struct SCase {
    int verb, type;
  };
  // Every Run and Stop row of an effect class, on a static model: the typed lookup logs
  // the cast and nothing runs; Morf tests the class itself and says nothing.
  const SCase cases[] = {
      {4, kTypeMoveTexture}, {4, kTypeAnimModelLoop}, {4, kTypeAnimation},  {4, kTypeFrameAnim},
      {4, kTypeMoveSpline},  {4, kTypeMaxAnim},       {4, kTypeAnimationList}, {8, kTypeMoveTexture},
      {8, kTypeAnimModelLoop}, {8, kTypeAnimationList}, {8, kTypeMoveSpline}, {8, kTypeAnimation},
      {8, kTypeFrameAnim},   {8, kTypeMaxAnim},
  };
  // Hidden beforehand, so a row that wrongly shows the object would be noticed.
  mBack->Objects()[0].mVisible = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "verb " << c.verb << " type " << c.type);
    // The log grows over the whole test, so each case looks at the difference: one line for the
    // wrong class, and none more for a name that is not there.
    const int before = Count("Invalid dynamic cast");
    // par2 names an existing object, so the movers fail only because A is of another class, not
    // for want of a target.
    Run(Full(c.verb, c.type, L"A", L"B", L"", L"", 2));
    EXPECT_EQ(Count("Invalid dynamic cast") - before, 1);
    Run(Full(c.verb, c.type, L"Nope", L"", L"", L"", 2));  // no such object: silent
    EXPECT_EQ(Count("Invalid dynamic cast") - before, 1);
    EXPECT_EQ(mBack->Objects()[0].mVisible, 0) << "Animation shows only an object of its class";
  }
  const int before = Count("Invalid dynamic cast");
  // The Morf row leaves no cast message, and Morph() staying 0 shows that the scene did not switch
  // to the morph effect either.
  Run(Full(8, kTypeMorf, L"A", L"", L"", L"", 2));
  EXPECT_EQ(Count("Invalid dynamic cast"), before);
  EXPECT_EQ(mBack->Morph(), 0);
  EXPECT_NE(dynamic_cast<qvrgame::CStaticObject3D*>(mBack->Objects()[0].mRenderObject.get()), nullptr);
}

// Puts one object of each effect class into entries 0 to 4 and drives it by name. The scroll and
// the model loop are stopped first, so the playing state seen afterwards must come from the Run
// row.
TEST_F(Interpreter, EffectRowsDriveTheirObjects) {
  qvrgame::CGameCore* core = mCore.get();
  auto* scroll = Install(0, new CROMoveTexture(core));
  auto* loop = Install(1, new CROAnimModelLoop(core));
  auto* spline = Install(2, new CROMoveSpline(core));
  auto* keys = Install(3, new CMaxAnim(core));
  auto* list = Install(4, new CROModelAnimatoinList(core));
  // Entry 5 has no render object: the movers' target is entry E's model, put back below.

  Run(Cmd(8, kTypeMoveTexture, L"A", 1));  // 1: stops an endless scroll too
  EXPECT_EQ(scroll->GetState(), CROMoveTexture::kStopped);
  Run(Cmd(4, kTypeMoveTexture, L"A", 1));
  EXPECT_EQ(scroll->GetState(), CROMoveTexture::kPlaying);
  EXPECT_EQ(scroll->GetDirection(), -1) << "par_i1 1 reverses the scroll";

  Run(Cmd(8, kTypeAnimModelLoop, L"B", 1));
  EXPECT_EQ(loop->GetState(), CROAnimModelLoop::kStopped);
  Run(Cmd(4, kTypeAnimModelLoop, L"B", 1));
  EXPECT_EQ(loop->GetState(), CROAnimModelLoop::kPlaying);
  EXPECT_EQ(loop->GetDirection(), -1);

  // The movers take the object par2 names, then start; an empty par2 keeps the target.
  auto* target = dynamic_cast<qvrgame::CBaseGeometryObject*>(mBack->GetObjectByName(L"B"));
  // B now holds the model loop installed above, and that is the object the movers receive as their
  // target.
  ASSERT_NE(target, nullptr);
  Run(Cmd(4, kTypeMoveSpline, L"C", 3, L"B"));
  EXPECT_EQ(spline->GetTargetObject(), target);
  // Without par2 the row starts the spline again but leaves its target alone, so the same pointer
  // is expected.
  Run(Cmd(4, kTypeMoveSpline, L"C", 3));
  EXPECT_EQ(spline->GetTargetObject(), target);
  Run(Cmd(8, kTypeMoveSpline, L"C", 0));

  // Variant 1 plays the keyframe animation in a loop; par2 is handed over as the target by the
  // same row.
  Run(Cmd(4, kTypeMaxAnim, L"D", 1, L"B"));
  EXPECT_EQ(keys->GetTarget(), target);
  EXPECT_EQ(keys->GetState(), CMaxAnim::kStateLoop);
  Run(Cmd(8, kTypeMaxAnim, L"D", 0));
  EXPECT_EQ(keys->GetState(), CMaxAnim::kStateStopped);

  Run(Cmd(8, kTypeAnimationList, L"E", 0));
  EXPECT_FALSE(list->IsStopped()) << "only Stop 2 stops the list";
  Run(Cmd(8, kTypeAnimationList, L"E", 2));
  EXPECT_TRUE(list->IsStopped());

  // Frame animations by variant, stopped where asked; an animated model is shown first.
  auto* frames = Install(0, new CSimpleFrameAnim(core));
  Run(Cmd(4, kTypeFrameAnim, L"A", 3));
  // The mode set by variant 3 serves as the reference: variant 1 must change it, variant 3 must
  // bring it back and variant 9 must leave it, without the test naming any mode value.
  const int pingPong = frames->GetPlayMode();
  Run(Cmd(4, kTypeFrameAnim, L"A", 1));
  EXPECT_NE(frames->GetPlayMode(), pingPong);
  Run(Cmd(4, kTypeFrameAnim, L"A", 3));
  EXPECT_EQ(frames->GetPlayMode(), pingPong);
  Run(Cmd(4, kTypeFrameAnim, L"A", 9));  // other variants change nothing
  EXPECT_EQ(frames->GetPlayMode(), pingPong);
  Run(Cmd(8, kTypeFrameAnim, L"A", 2));
  EXPECT_NE(frames->GetPlayMode(), pingPong);

  auto* model = Install(1, new CAnimObject3D(core));
  // Hidden before both the Run and the Stop row, because each of them has to show the model by
  // itself.
  mBack->Objects()[1].mVisible = 0;
  Run(Cmd(4, kTypeAnimation, L"B", 2));
  EXPECT_EQ(mBack->Objects()[1].mVisible, 1);
  mBack->Objects()[1].mVisible = 0;
  Run(Cmd(8, kTypeAnimation, L"B", 0));
  EXPECT_EQ(mBack->Objects()[1].mVisible, 1);
  EXPECT_EQ(model->IsState(), qvrgame::E_STATE_ANIMATION_STOP) << "without an animation it answers stopped";
  // No cast message in the whole test means that every row found an object of the class it wanted.
  EXPECT_EQ(Count("Invalid dynamic cast"), 0);
}

TEST_F(Interpreter, MorfStartsTheMorphAndThePanelEffect) {
  auto* morph = Install(2, new CMorfing(mCore.get()));
  Run(Cmd(8, kTypeMorf, L"C"));
  EXPECT_TRUE(morph->IsStarted());
  EXPECT_EQ(mBack->Morph(), 1) << "the level draws the panel's morph effect from now";
  // The ghost object is added before the morph effect starts, and the list comparison holds that
  // order.
  EXPECT_EQ(mRecPanel.mCalls, (std::vector<std::wstring>{L"ghost", L"morph"}));
  EXPECT_EQ(mRecPanel.mMorphObject, morph);
  EXPECT_EQ(mRecPanel.mMorphAt, morph->GetModelPosition());
  // The panel calls are optional for this row: with a null global the morph object itself is still
  // started.
  gScenePanel = nullptr;  // without a panel the morph still starts
  Run(Cmd(8, kTypeMorf, L"C"));
  EXPECT_TRUE(morph->IsStarted());
}

// The mask in entry 1 raises the shared counter and the object in entry 0 notes it when drawn, so
// a first reading of 1 proves that the mask pass came before.
TEST_F(Interpreter, AKeyframeMaskIsDrawnBeforeItsEntry) {
  int masks = 0;
  auto* mask = Install(1, new CMaskProbe(mCore.get(), &masks));
  auto* drawn = Install(0, new CDrawProbe(mCore.get(), &masks));
  Run(Cmd(2, kTypeTruncateAlpha, L"A", 1, L"B"));
  ASSERT_EQ(mBack->Objects()[0].mTruncateAnim, mask);
  mBack->Objects()[1].mVisible = 0;  // the mask itself is not drawn as an object
  mBack->RenderObjects(0);
  ASSERT_EQ(drawn->mMasksAtDraw.size(), 1u);
  EXPECT_EQ(drawn->mMasksAtDraw[0], 1) << "the mask's truncate pass runs before the entry";
  // A name that finds nothing clears the mask set earlier instead of keeping it.
  Run(Cmd(2, kTypeTruncateAlpha, L"A", 1, L"Nope"));
  EXPECT_EQ(mBack->Objects()[0].mTruncateAnim, nullptr);

  // A mask made by the animation file goes with the scene's UnLoad: the entry lets it go.
  Run(Cmd(2, kTypeTruncateAlpha, L"A", 1, L"B"));
  // With mSceneFile 0 the entry's object does not come from the scene file, so UnLoad deletes it.
  // Entry 0 must lose its pointer in the same call, or the next draw would use a deleted mask.
  mBack->Objects()[1].mSceneFile = 0;
  mBack->UnLoad(3);
  EXPECT_EQ(mBack->Objects()[1].mRenderObject, nullptr);
  EXPECT_EQ(mBack->Objects()[0].mTruncateAnim, nullptr);
  mBack->RenderObjects(0);  // draws without the mask
  EXPECT_EQ(drawn->mMasksAtDraw.size(), 2u);
}

// par_i1 chooses the slot: 0 stores a static model in mTruncateStatic and 1 a keyframe animation
// in mTruncateAnim. par1 is the masked entry and par2 the mask.
TEST_F(Interpreter, TruncateAlphaMasks) {
  auto* staticB = dynamic_cast<qvrgame::CStaticObject3D*>(mBack->Objects()[1].mRenderObject.get());
  ASSERT_NE(staticB, nullptr);
  Run(Cmd(2, kTypeTruncateAlpha, L"A", 0, L"B"));
  EXPECT_EQ(mBack->Objects()[0].mTruncateStatic, staticB);
  Run(Cmd(2, kTypeTruncateAlpha, L"A", 0, L"Nope"));  // a name that finds nothing stores none
  EXPECT_EQ(mBack->Objects()[0].mTruncateStatic, nullptr);
  Run(Cmd(2, kTypeTruncateAlpha, L"A", 1, L"B"));  // B is no keyframe animation
  EXPECT_EQ(mBack->Objects()[0].mTruncateAnim, nullptr);
  EXPECT_EQ(Count("Invalid dynamic cast"), 1);
  // "TA" is only the pick-mesh name of entry 0, so no entry is found and its mask stays null.
  Run(Cmd(2, kTypeTruncateAlpha, L"TA", 0, L"B"));  // model names only
  Run(Cmd(2, kTypeTruncateAlpha, L"Nope", 0, L"B"));
  EXPECT_EQ(mBack->Objects()[0].mTruncateStatic, nullptr);
}

// Verb 14 sets the synchronised update flag from par_i1, and verb 8 passes par_i1 on to Stop. The
// Run row after it adds no stop, so the list still holds a single 1.
TEST_F(Interpreter, ParticleEffectRows) {
  auto* effect = Install(2, new CEffectProbe(mCore.get()));
  Run(Cmd(14, kTypeParticleEffect, L"C", 1));
  EXPECT_TRUE(effect->GetSinhronizeUpdateRender());
  Run(Cmd(14, kTypeParticleEffect, L"C", 0));
  EXPECT_FALSE(effect->GetSinhronizeUpdateRender());
  Run(Cmd(8, kTypeParticleEffect, L"C", 1));
  Run(Cmd(4, kTypeParticleEffect, L"C", 1));
  EXPECT_EQ(effect->mStops, std::vector<int>{1});
  // A static model is no particle effect: logged by the typed getter, nothing done.
  Run(Cmd(14, kTypeParticleEffect, L"A", 1));
  Run(Cmd(8, kTypeParticleEffect, L"A", 1));
  EXPECT_EQ(Count("Invalid dynamic cast"), 2);
}

TEST_F(Interpreter, VideoObjectRows) {
  namespace fs = std::filesystem;
  const fs::path clip = testsupport::SamplePath("Data/Video/sample_cutscene.ogv");
  if (!fs::exists(clip)) GTEST_SKIP() << "the sample video is not generated";
  fs::create_directories(mRoot / "game" / "Data" / "Video");
  fs::copy_file(clip, mRoot / "game" / "Data" / "Video" / "clip.ogv");
  // The folder has to be registered before CreateClip, which is given only the bare file name.
  mCore->GetFileSystem()->InsertPath(L"Data\\Video", 0, qvrfile::kFileVideo);
  auto* video = Install(3, new qvrgame::CVideoObject3D(mCore.get()));
  ASSERT_EQ(video->CreateClip(320, 180, L"clip", L"clip.ogv", 0), 0);
  // Advances the clip by at most 40 steps of 0.25 s, 10 s in all, and leaves early once it stops.
  // A clip played once ends within that time; a looping one uses all the steps and is still
  // running.
  auto playOut = [&] {
    for (int f = 0; f < 40 && !video->IsStopped(); ++f) video->Update(0.25f, nullptr);
  };
  mBack->Objects()[3].mVisible = 0;
  Run(Cmd(4, kTypeVideoObj, L"D", 0));
  EXPECT_EQ(mBack->Objects()[3].mVisible, 1);
  EXPECT_EQ(video->IsStopped(), 0);
  playOut();
  EXPECT_EQ(video->IsStopped(), 1) << "variant 0 plays once";
  Run(Cmd(4, kTypeVideoObj, L"D", 1));
  playOut();
  EXPECT_EQ(video->IsStopped(), 0) << "variant 1 loops";
  // Hidden again, since the earlier Run row had shown it and the Stop row has to do so by itself.
  mBack->Objects()[3].mVisible = 0;
  Run(Cmd(8, kTypeVideoObj, L"D", 0));
  EXPECT_EQ(video->IsStopped(), 1);
  EXPECT_EQ(mBack->Objects()[3].mVisible, 1) << "Stop shows the object as well";
  Run(Cmd(4, kTypeVideoObj, L"D", 2));  // shown, not started
  EXPECT_EQ(video->IsStopped(), 1);
  mBack->Objects()[0].mVisible = 0;
  // A is of the wrong class, so the row does not even show it.
  Run(Cmd(4, kTypeVideoObj, L"A", 0));  // a static model is no video
  EXPECT_EQ(mBack->Objects()[0].mVisible, 0);
}

// A null call means that the command must make no sound call at all; the last three fields are
// then not looked at.
struct SSoundCase {
  const char* what;
  SActionCommand command;
  int mode;
  const wchar_t* call;  // null: nothing
  float volume;
  float fade;
  int flag;
};

// f1 is the fade time, for starting as well as stopping, and i2 is what the rows pass on as the
// restart or repeat flag.
SActionCommand Sound(int verb, int type, int percent, float f1, int i2 = 0) {
  SActionCommand c = Cmd(verb, type, L"snd", percent);
  c.par_f1 = f1;
  c.par_i2 = i2;
  return c;
}

// par_i1 is a percentage: 33 becomes 0.33 and 5 becomes 0.05, while 0 and below mean full volume,
// 1.0. The Sound row passes restart 1 for par_i2 1 but 0 for 2, whereas the ambient row hands its
// 3 on unchanged. Modes 2 and 8 silence starts and stops alike.
TEST_F(Interpreter, SoundRowsPassVolumesAsFractions) {
  const SSoundCase cases[] = {
      {"per cent as a fraction", Sound(4, kTypeSound, 33, 0.5f, 1), 0, L"sound snd", 0.33f, 0.5f, 1},
      {"0 per cent is full volume", Sound(4, kTypeSound, 0, 0.0f, 2), 0, L"sound snd", 1.0f, 0.0f, 0},
      {"below 0 is full volume", Sound(4, kTypeSound, -20, 0.0f), 0, L"sound snd", 1.0f, 0.0f, 0},
      {"ambient", Sound(4, kTypeAmbientSound, 5, 2.0f, 3), 0, L"ambient snd", 0.05f, 2.0f, 3},
      {"musik", Sound(4, kTypeMusik, 99, 1.5f), 0, L"musik snd", 0.99f, 1.5f, 0},
      {"stop ambient", Sound(8, kTypeAmbientSound, 0, 0.75f), 0, L"stop ambient snd", 0.0f, 0.75f, 0},
      {"stop musik", Sound(8, kTypeMusik, 0, 0.25f), 0, L"stop musik snd", 0.0f, 0.25f, 0},
      {"silent flush", Sound(4, kTypeSound, 50, 0.0f), 2, nullptr, 0, 0, 0},
      {"silent repeat", Sound(4, kTypeAmbientSound, 50, 0.0f), 8, nullptr, 0, 0, 0},
      {"silent musik", Sound(4, kTypeMusik, 50, 0.0f), 8, nullptr, 0, 0, 0},
      {"silent stop", Sound(8, kTypeAmbientSound, 0, 0.0f), 2, nullptr, 0, 0, 0},
      {"silent stop musik", Sound(8, kTypeMusik, 0, 0.0f), 8, nullptr, 0, 0, 0},
  };
  for (const SSoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    // No scene file is loaded, as these rows need no objects.
    CSoundBack back(mCore.get());
    SActionCommand command = c.command;
    back.ExecuteActionStep(command, c.mode, 1);
    if (!c.call) {
      EXPECT_TRUE(back.mSounds.empty());
      continue;
    }
    ASSERT_EQ(back.mSounds.size(), 1u);
    EXPECT_EQ(back.mSounds[0].what, c.call);
    EXPECT_FLOAT_EQ(back.mSounds[0].volume, c.volume);
    EXPECT_FLOAT_EQ(back.mSounds[0].fade, c.fade);
    EXPECT_EQ(back.mSounds[0].flag, c.flag);
  }
}

// "Sound" with par_i3 1 goes straight to the engine's sound system, and "Stop Sound" stops it
// there; both are silent in the flush modes.
TEST_F(Interpreter, EngineSoundRows) {
  // Lets the test run without sound hardware. The last argument 0 keeps a driver already set in
  // the environment, and the call must come before Init opens the device.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string wav = "RIFF";
  // WAV numbers are little-endian, so the bytes are written from the lowest up, whatever the
  // machine's own order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 255); };
  auto u16 = [&](uint16_t v) { wav += static_cast<char>(v & 255), wav += static_cast<char>(v >> 8); };
  // Two seconds at 44100 Hz, long enough for the tone to be still playing when the checks below
  // ask.
  const uint32_t frames = 44100 * 2;
  // The RIFF size counts what follows it: 36 header bytes plus 88200 frames of 2 bytes, which is
  // 176436.
  u32(36 + frames * 2);
  wav += "WAVEfmt ";
  // A format block of 16 bytes: PCM, one channel, 44100 Hz, 88200 bytes a second (44100 * 2), 2
  // bytes a frame, 16 bits a sample. These must agree with the samples written below.
  u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
  wav += "data";
  u32(frames * 2);
  // A sine of amplitude 4000 that advances 0.06 radians a sample, about 421 Hz.
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(4000 * std::sin(i * 0.06))));
  Write("Sounds/tone.wav", wav);
  Write("Sounds/Sounds.xml", "<Sounds><Sound Name=\"tone\" File=\"tone.wav\"/></Sounds>");
  mCore->GetFileSystem()->InsertPath(L"Sounds", 0, qvrfile::kFileSound);
  qvrgame::CGameSoundSystem* sound = mCore->GetSound();
  sound->SetFileSystem(mCore->GetFileSystem());
  if (sound->Init(4) != 1) GTEST_SKIP() << "no audio device";
  ASSERT_EQ(sound->Load(L"Sounds\\Sounds.xml", nullptr), 1);
  SActionCommand play = Cmd(4, kTypeSound, L"tone", 50);
  play.par_i3 = 1;
  // Modes 2 and 8 must not start the tone; a sound that has not been played reports ended.
  Run(play, 2);
  Run(play, 8);
  EXPECT_EQ(sound->IsStop(L"tone"), qvrgame::kSoundEnded);
  Run(play);
  EXPECT_EQ(sound->IsStop(L"tone"), qvrgame::kSoundPlaying);
  SActionCommand stop = Cmd(8, kTypeSound, L"tone");
  // A silent stop is ignored too, so the tone goes on until the same row runs in mode 0.
  Run(stop, 2);
  EXPECT_EQ(sound->IsStop(L"tone"), qvrgame::kSoundPlaying);
  Run(stop);
  EXPECT_EQ(sound->IsStop(L"tone"), qvrgame::kSoundEnded);
  sound->Release();
}

TEST_F(Interpreter, GlobalAmbientAndRandomSoundRows) {
  SActionCommand set = Cmd(4, kTypeGlobalAmbientSound, L"wind");
  set.par_f1 = 0.4f;
  Run(set);
  set.par_f1 = 0.6f;
  // A second row for the same name replaces the value, 0.4 by 0.6, and does not add to it.
  Run(set);
  EXPECT_FLOAT_EQ(mBack->GetGlobalAmbientSound(L"wind"), 0.6f);
  Run(Cmd(8, kTypeGlobalAmbientSound, L"wind"));
  // -1 is the answer for a name that is not set.
  EXPECT_FLOAT_EQ(mBack->GetGlobalAmbientSound(L"wind"), -1.0f);
  // Another scene's: through the episode.
  set.par2 = L"Back_2.xml";
  Run(set);
  Run(Cmd(8, kTypeGlobalAmbientSound, L"wind", 0, L"Back_2.xml"));
  ASSERT_EQ(mRec.mCalls.size(), 2u);
  // rfind with position 0 matches only at the start, so the extra decimals printed after 0.6 do
  // not matter.
  EXPECT_EQ(mRec.mCalls[0].rfind(L"global Back_2.xml wind 0.6", 0), 0u);
  EXPECT_EQ(mRec.mCalls[1], L"unglobal Back_2.xml wind");

  // par_i1 is the number of variants, par_f1 and par_f2 bound the random interval in seconds, and
  // par_f3 is the volume.
  SActionCommand group = Cmd(2, kTypeAmbientSoundGroup, L"birds", 3);
  group.par_f1 = 2.0f;
  group.par_f2 = 6.0f;
  group.par_f3 = 0.0f;  // below 0.01: full volume
  Run(group);
  group.par_f3 = 0.5f;
  // The volume is 0.5 this time, so the 1.0 found below shows that the existing group was left as
  // it was.
  Run(group);  // a group of that name exists: nothing
  ASSERT_EQ(mBack->RandomAmbients().size(), 1u);
  const SBackRandomAmbient& r = mBack->RandomAmbients()[0];
  EXPECT_EQ(r.mVariants, 3);
  EXPECT_FLOAT_EQ(r.mVolume, 1.0f);
  EXPECT_GE(r.mInterval, 2.0f);
  EXPECT_LE(r.mInterval, 6.0f);
  EXPECT_LE(r.mElapsed, r.mInterval);
}

TEST_F(Interpreter, TopTextWithoutTextEndsTheDialogues) {
  TiXmlDocument doc;
  doc.Parse("<Dialogs><Dialog Name=\"d1\"><Line Person=\"Ada\" Text=\"one\"/></Dialog>"
            "<Dialog Name=\"d2\"><Line Person=\"Ada\" Text=\"two\"/></Dialog></Dialogs>");
  qvrgame::CDialogManager dialogs(mCore.get());
  ASSERT_GE(dialogs.LoadFromDocument(doc, L"test dialogs", 0), 0);
  // Runs before the global is set, to show that the row copes with a null manager.
  Run(Cmd(0, kTypeTopText));  // no dialog manager: nothing
  gDialogManager = &dialogs;
  ASSERT_TRUE(dialogs.Start(L"d1"));
  // The second dialogue is started while the first is pending, so the row has more than one to
  // end.
  ASSERT_TRUE(dialogs.Start(L"d2"));
  dialogs.Update(0.01f, nullptr);
  ASSERT_TRUE(dialogs.IsPlaying());
  Run(Cmd(0, kTypeTopText));
  EXPECT_FALSE(dialogs.IsPlaying());
  EXPECT_EQ(dialogs.GetQueueSize(), 0u);
  // One more update would bring up a dialogue left in the queue, so this catches a row that ends
  // only the current one.
  dialogs.Update(0.01f, nullptr);
  EXPECT_FALSE(dialogs.IsPlaying()) << "nothing queued plays on";
}

TEST_F(Interpreter, Hog2PanelItems) {
  auto* b = dynamic_cast<qvrgame::CBaseGeometryObject*>(mBack->Objects()[1].mRenderObject.get());
  ASSERT_NE(b, nullptr);
  // Coordinates other than 0, to tell a position read from B from the zero position of an item
  // without a source object.
  b->SetPosition3D(qvrmath::Vec3<float>(5.0f, 6.0f, 7.0f));
  Run(Full(2, kTypePredmet, L"key", L"hog2_panel", L"", L""));
  Run(Full(2, kTypePredmet, L"cup", L"hog2_panel", L"B", L""));
  // A par3 that names no object drops the whole row, unlike an empty par3, which adds the item
  // with from 0. That is why two items are expected from three rows.
  Run(Full(2, kTypePredmet, L"none", L"hog2_panel", L"Nope", L""));  // names nothing: nothing
  ASSERT_EQ(mRecPanel.mHog2.size(), 2u);
  EXPECT_EQ(mRecPanel.mHog2[0].name, L"key");
  EXPECT_EQ(mRecPanel.mHog2[0].from, 0);
  EXPECT_EQ(mRecPanel.mHog2[0].at.x, 0.0f);
  EXPECT_EQ(mRecPanel.mHog2[1].name, L"cup");
  EXPECT_EQ(mRecPanel.mHog2[1].from, 1);
  EXPECT_EQ(mRecPanel.mHog2[1].at.x, 5.0f);
  EXPECT_EQ(mRecPanel.mHog2[1].at.z, 7.0f);
  mBack->SetEpisod(nullptr);  // the Predmet rows need the episode
  Run(Full(2, kTypePredmet, L"key", L"hog2_panel", L"", L""));
  EXPECT_EQ(mRecPanel.mHog2.size(), 2u);
}

// Nine commands hold three different unknown codes, so three log lines mean one for each code and
// not one for each command.
TEST_F(Interpreter, UnknownCodesAreLoggedOnceAndIgnored) {
  const auto before = mBack->Objects();
  for (int k = 0; k < 3; ++k) {
    Run(Full(99, kTypeObj, L"A", L"", L"", L""));
    Run(Full(0, 1000, L"A", L"", L"", L""));
    Run(Full(-16777216, kTypeObj, L"A", L"", L"", L""));  // the loader's invalid code
  }
  EXPECT_EQ(Count("is not known"), 3);
  // Known codes whose pair has no row do nothing and say nothing.
  Run(Full(9, kTypeObj, L"A", L"", L"", L""));
  Run(Full(3, kTypeObj, L"A", L"", L"", L""));
  EXPECT_EQ(Count("is not known"), 3);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(mBack->Objects()[i].mVisible, before[i].mVisible);
}

// Skipping the waits, and finishing the scene's pending work before it is left or saved,
// run every delayed command at once, silently, and leave nothing queued.
TEST_F(Interpreter, DelayedCommandsRunOnSkipAndOnSave) {
  // Both ways of finishing go through the same checks. The lambdas capture nothing, which is what
  // lets them convert to plain function pointers.
  const std::pair<const char*, void (*)(CBaseBack&)> callers[] = {
      {"skip", [](CBaseBack& b) { b.SkipWaits(); }},
      {"save", [](CBaseBack& b) { b.FinishPendingWork(L"episode"); }},
  };
  for (const auto& [what, finish] : callers) {
    SCOPED_TRACE(what);
    auto* sounds = new CSoundBack(mCore.get());
    // The fixture's scene is replaced for each caller, and mBack owns the new one; sounds is only
    // a typed view of it for reading the recorded calls.
    mBack.reset(sounds);
    ASSERT_EQ(mBack->LoadBack(L"Data/Level/Back_t.xml"), 1);
    mBack->SetEpisod(&mRec);
    SActionCommand hide = Cmd(0, kTypeObj, L"A", 0);
    hide.time = 30.0f;
    SActionCommand noise = Cmd(4, kTypeSound, L"snd", 50);
    noise.time = 1.0f;
    SActionCommand far = Cmd(0, kTypeObj, L"B", 0);
    far.time = 20000.0f;
    // A queued action that parks its own command again has it run in the same flush.
    SActionInfo later;
    later.Name = L"later";
    // Not queued at first: the action "later" queues it while the flush is already running, so the
    // flush has to pick up commands added during its own walk.
    SActionCommand show = Cmd(0, kTypeObj, L"C", 0);
    show.time = 5.0f;
    later.commands = {show};
    mBack->mActions[L"later"] = later;
    SActionCommand run = Cmd(4, kTypeActionE, L"later");
    run.time = 2.0f;
    for (SActionCommand c : {hide, noise, far, run}) Run(c);
    // Four commands wait: A's hide at 30 s, the sound at 1 s, B's hide at 20000 s and the action
    // at 2 s. The finish call runs all but the one for B, without letting time pass, and C ends
    // hidden through the action.
    ASSERT_EQ(mBack->DelayedCommands().size(), 4u);
    finish(*mBack);
    EXPECT_TRUE(mBack->IsDelayedCommandQueueEmpty());
    EXPECT_EQ(mBack->Objects()[0].mVisible, 0);
    EXPECT_EQ(mBack->Objects()[2].mVisible, 0);
    EXPECT_EQ(mBack->Objects()[1].mVisible, 1) << "a delay of 10000 s or more is dropped";
    EXPECT_TRUE(sounds->mSounds.empty()) << "flushed sounds stay silent";
  }
}

// How the rows will drive the effect classes, on stand-ins with the same operations.
struct CFakeAnim {
  // Each operation adds one letter, so the string shows which were called and in what order.
  std::string calls;
  void Play() { calls += "P"; }
  void PlayOnce() { calls += "O"; }
  void PlayLoop() { calls += "L"; }
  void PlayBlend() { calls += "B"; }
  void PlayBlendLoop() { calls += "b"; }
  void PlayBack() { calls += "K"; }
  void PlayLoopUpDown() { calls += "U"; }
  void Continue() { calls += "C"; }
  void SetTargetObject(qvrgame::CBaseGeometryObject* t) { calls += t ? "T" : "0"; }
};

// Both objects get the eight variants from -1 to 6. Five letters from the first and six from the
// second mean that some variants call nothing, the way a variant out of range should.
TEST(EffectCommands, VariantsMapToTheirOperations) {
  CFakeAnim anim, frames;
  for (int v = -1; v <= 6; ++v) {
    PlayAnimationVariant(anim, v);
    PlayFrameAnimVariant(frames, v);
  }
  EXPECT_EQ(anim.calls, "POLBb");
  EXPECT_EQ(frames.calls, "PKLUCL");
  CFakeAnim mover;
  qvrgame::CBaseGeometryObject target(nullptr);
  // The flag tells whether a target was named at all. False leaves the mover alone and adds no
  // letter, while true passes on what was found, even null, which gives "T" and then "0".
  RetargetMover(mover, false, &target);
  RetargetMover(mover, true, &target);
  RetargetMover(mover, true, nullptr);
  EXPECT_EQ(mover.calls, "T0");
}

}  // namespace
}  // namespace scene2test
