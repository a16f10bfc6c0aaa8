// The frame animation: which frame each play operation shows over time, the Properties and
// frame-file loads with their failures, picking on the shown frame, placement and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qvrgame/StaticObject3D.h"
#include "qvrgame/TriangleObject3D.h"
#include "FramesFixture.h"
#include "Levels/EffectCommands.h"
#include "Objects/EffectObject.h"
#include "Objects/SimpleFrameAnim.h"

namespace framestest {
namespace {

using Vec = qvrmath::Vec3<float>;
using FrameAnimTest = FramesFixture;

// Checks CSimpleFrameAnim, which shows one model out of a row according to a phase between 0 and
// 1. An object is filled from Properties, as in this text for F01 to F05, or from a frame file. A
// play operation sets the mode, Update moves the phase by time and speed, and the phase picks the
// frame that is drawn and picked on. Placement and scale instead reach all frames at once. Many
// tests set the speed to 1 because a quarter of a second is then exactly one of five frames.
const char* kFiveFrames = "<Properties TemplateModelName=\"F\" NumOfFrames=\"5\"/>";

// Steps of a play table: an operation, or an update by dt (at speed 1), then the index shown.
struct SStep {
  // The text is compared word for word in Apply.
  const char* op;  // "Play", "PlayBack", "PlayLoop", "PlayLoopUpDown", "Continue", "ContinueLoop",
                   // "StopAt0/1/2", or "" for an update
  float dt;
  int index;  // expected after the step (-1: not checked)
  // 0 is stopped, 1 forward, 2 backward, 3 loop and 4 ping-pong.
  int mode;   // expected after the step (-1: not checked)
};

// Text that matches no operation ends in the last branch and becomes an update by dt. The update
// rows rely on this, and a new operation needs a branch of its own here.
void Apply(CSimpleFrameAnim& a, const SStep& s) {
  const std::string op = s.op;
  if (op == "Play") a.Play();
  else if (op == "PlayBack") a.PlayBack();
  else if (op == "PlayLoop") a.PlayLoop();
  else if (op == "PlayLoopUpDown") a.PlayLoopUpDown();
  else if (op == "Continue") a.Continue();
  else if (op == "ContinueLoop") a.ContinueLoop();
  else if (op == "StopAt0") a.StopAt(0);
  else if (op == "StopAt1") a.StopAt(1);
  else if (op == "StopAt2") a.StopAt(2);
  else if (op == "StopAt7") a.StopAt(7);
  else a.Update(s.dt, nullptr);
}

TEST_F(FrameAnimTest, EachPlayOperationShowsItsFramesOverTime) {
  struct SCase {
    const char* name;
    std::vector<SStep> steps;
  };
  // At speed 1 a step of 0.25 moves the phase by 0.25, one frame of five. A single run keeps its
  // mode on the update that reaches the end and drops to 0 on the next. The loop goes from 1
  // straight to 0 whatever the overshoot, while the ping-pong turns it back: 0.75 + 0.5 = 1.25
  // becomes 0.75, which is frame 3 again, and 0.5 - 0.75 = -0.25 becomes 0.25, frame 1.
  const std::vector<SCase> cases = {
      {"forward stops on the last frame",
       {{"Play", 0, -1, 1}, {"", .25f, 1, 1}, {"", .25f, 2, 1}, {"", .25f, 3, 1}, {"", .25f, 4, 1},
        {"", .25f, 4, 0}, {"", .25f, 4, 0}}},
      {"backward from the last frame stops on the first",
       {{"PlayBack", 0, -1, 2}, {"", .25f, 3, 2}, {"", .5f, 1, 2}, {"", .25f, 0, 2}, {"", .25f, 0, 0}}},
      {"loop restarts from the first frame, the overshoot dropped",
       {{"PlayLoop", 0, -1, 3}, {"", .5f, 2, 3}, {"", .5f, 4, 3}, {"", .25f, 0, 3}, {"", .25f, 1, 3}}},
      {"ping-pong reflects at both ends",
       {{"PlayLoopUpDown", 0, -1, 4}, {"", .75f, 3, 4}, {"", .5f, 3, 4}, {"", .25f, 2, 4}, {"", .75f, 1, 4},
        {"", .25f, 2, 4}}},
      {"continue goes on from where it stopped",
       {{"Play", 0, -1, 1}, {"", .5f, 2, 1}, {"StopAt0", 0, 2, 0}, {"", .25f, 2, 0}, {"Continue", 0, 2, 1},
        {"", .25f, 3, 1}}},
      {"the second loop operation keeps the phase",
       {{"Play", 0, -1, 1}, {"", .25f, 1, 1}, {"ContinueLoop", 0, -1, 3}, {"", .25f, 2, 3}}},
      {"play twice does not restart; back after play starts at the end",
       {{"Play", 0, -1, 1}, {"", .5f, 2, 1}, {"Play", 0, -1, 1}, {"", .25f, 3, 1}, {"PlayBack", 0, -1, 2},
        {"", .25f, 3, 2}, {"PlayBack", 0, -1, 2}, {"", .25f, 2, 2}}},
      {"stop at the end, at the start, where it is",
       {{"PlayLoop", 0, -1, 3}, {"", .25f, 1, 3}, {"StopAt1", 0, -1, 0}, {"", .25f, 4, 0}, {"PlayLoop", 0, -1, 3},
        {"StopAt2", 0, -1, 0}, {"", .25f, 0, 0}, {"Play", 0, -1, 1}, {"", .5f, 2, 1}, {"StopAt7", 0, -1, 0},
        {"", .25f, 2, 0}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so no phase or direction carries over.
    CSimpleFrameAnim a(mCore.get());
    ASSERT_EQ(a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0), effect::kOk);
    ASSERT_EQ(a.GetFrameCount(), 5u);
    // With the default speed of 0.66 a step of 0.25 would move the phase by 0.165, and the tables
    // would not fit.
    a.SetFactorSpeed(1);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      Apply(a, c.steps[i]);
      // The index is mostly left unchecked right after an operation; the following update shows
      // where the operation led.
      if (c.steps[i].index >= 0) {
        EXPECT_EQ(a.GetFrameIndex(), c.steps[i].index);
      }
      if (c.steps[i].mode >= 0) {
        EXPECT_EQ(a.GetPlayMode(), c.steps[i].mode);
      }
    }
  }
}

TEST_F(FrameAnimTest, ScriptVariantsReachTheirOperations) {
  // The position in the array is the variant number. Variants 0 and 4 both give mode 1, and 2 and
  // 5 both give mode 3, since starting and continuing differ in phase and not in mode.
  const int modes[] = {1, 2, 3, 4, 1, 3, 0};  // "Run FrameAnim" 0 to 5, then an unknown one
  for (int v = 0; v <= 6; ++v) {
    CSimpleFrameAnim a(mCore.get());
    a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
    PlayFrameAnimVariant(a, v);
    EXPECT_EQ(a.GetPlayMode(), modes[v]) << v;
  }
}

TEST_F(FrameAnimTest, FrameIndexRoundsHalvesUpAndSpeedScalesTime) {
  struct SCase {
    float speed, dt;
    int index;
  };
  // With five frames: 0.375 is 1.5 frames (rounds up), 0.37 is 1.48.
  for (const SCase& c : {SCase{1, .375f, 2}, SCase{1, .37f, 1}, SCase{.66f, .5f, 1}, SCase{2, .25f, 2}}) {
    SCOPED_TRACE(testing::Message() << c.speed << " x " << c.dt);
    CSimpleFrameAnim a(mCore.get());
    a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
    // The 0.66 row leaves the speed alone and so tests the default: 0.66 * 0.5 = 0.33, times four
    // intervals 1.32, which rounds to frame 1.
    if (c.speed != .66f) a.SetFactorSpeed(c.speed);
    EXPECT_FLOAT_EQ(a.GetFactorSpeed(), c.speed) << "0.66 is the default";
    a.Play();
    a.Update(c.dt, nullptr);
    EXPECT_EQ(a.GetFrameIndex(), c.index);
  }
}

TEST_F(FrameAnimTest, SpeedsThatAreNoNumberKeepThePhaseInRange) {
  // Each value defeats a simple limit in its own way: NaN fails every ordered comparison, infinity
  // jumps past any end in one step, and a negative speed runs each mode against its direction.
  for (float speed : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0f}) {
    for (int mode = 1; mode <= 4; ++mode) {
      CSimpleFrameAnim a(mCore.get());
      a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
      a.SetFactorSpeed(speed);
      if (mode == 1) a.Play();
      if (mode == 2) a.PlayBack();
      if (mode == 3) a.PlayLoop();
      if (mode == 4) a.PlayLoopUpDown();
      for (int i = 0; i < 3; ++i) {
        a.Update(.05f, nullptr);
        // Written so that a NaN phase fails too, because both comparisons are then false.
        EXPECT_TRUE(a.GetPhase() >= 0 && a.GetPhase() <= 1) << speed << " mode " << mode;
        // The index is used to choose a frame, so it must stay within 0 to 4 whatever the speed.
        EXPECT_TRUE(a.GetFrameIndex() >= 0 && a.GetFrameIndex() <= 4);
      }
    }
  }
}

TEST_F(FrameAnimTest, StartOperationsFromProperties) {
  struct SCase {
    const char* attrs;
    // -1 means that the Properties name no start operation.
    int startMode;
  };
  const SCase cases[] = {
      {"OnStart=\"Play\"", 1},
      {"OnStart=\"PlayBack\"", 2},
      {"OnStart=\"PlayLoop\"", 3},
      {"OnStart=\"PlayLoopUpDown\"", 4},
      {"OnStart=\"playloop\"", -1},  // values are compared with their case
      {"ONSTART=\"Play\"", 1},       // names are not
      {"OnStart=\"Other\" Infinity=\"1\"", -1},  // Infinity is read only without OnStart
      {"Infinity=\"1\"", 3},
      {"Infinity=\"2\"", 4},
      {"Infinity=\"3\"", -1},
      {"", -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.attrs);
    CSimpleFrameAnim a(mCore.get());
    const std::string xml = std::string("<Properties TemplateModelName=\"F\" NumOfFrames=\"5\" ") + c.attrs + "/>";
    ASSERT_EQ(a.Load(Xml(xml), L"frames.qvrm", 0, 0), effect::kOk);
    EXPECT_EQ(a.GetStartMode(), c.startMode);
    // Without a start operation the play mode is 0, while the start mode stays -1.
    EXPECT_EQ(a.GetPlayMode(), c.startMode < 0 ? 0 : c.startMode);
    if (c.startMode == 2) {
      // Checked before any update: loading alone has put the phase at the end.
      EXPECT_EQ(a.GetPhase(), 1.0f) << "started backward from the end";
    }
  }
}

TEST_F(FrameAnimTest, StopReturnsToTheStartMode) {
  CSimpleFrameAnim a(mCore.get());
  a.Load(Xml("<Properties TemplateModelName=\"F\" NumOfFrames=\"5\" Infinity=\"2\" SetFactorSpeed=\"1\"/>"),
         L"frames.qvrm", 0, 0);
  // The phase goes to 0.75, and the next update takes it to 1.25, which turns back to 0.75. The
  // frame is 3 both times, but the direction has changed.
  a.Update(.75f, nullptr);
  a.Update(.5f, nullptr);  // going down at 0.75
  ASSERT_EQ(a.GetFrameIndex(), 3);
  a.Stop(0);
  EXPECT_EQ(a.GetFrameIndex(), 0);
  // Stop does not leave this object standing: it goes back to the ping-pong from the Properties,
  // at the first frame.
  EXPECT_EQ(a.GetPlayMode(), 4);
  a.Update(.25f, nullptr);
  a.Update(.25f, nullptr);
  // Two steps of 0.25 give phase 0.5, which is frame 2.
  EXPECT_EQ(a.GetFrameIndex(), 2) << "up and down again from the first frame";

  CSimpleFrameAnim plain(mCore.get());
  plain.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
  // This loop was started by a call and not by the Properties, so Stop has no start mode to return
  // to and leaves mode 0.
  plain.PlayLoop();
  plain.Update(.5f, nullptr);
  plain.Stop(0);
  EXPECT_EQ(plain.GetPlayMode(), 0);
  EXPECT_EQ(plain.GetFrameIndex(), 0);
}

TEST_F(FrameAnimTest, PropertiesKeysAndTemplateFrames) {
  CSimpleFrameAnim a(mCore.get());
  ASSERT_EQ(a.Load(Xml("<Properties TemplateModelName=\"G\" NumOfFrames=\"4\" SetFactorSpeed=\"2.5\" "
                       "Overlay=\"0.25\" Smooth=\"\"/>"),
                   L"frames.qvrm", 0, 0),
            effect::kOk);
  // The stale entry must be gone afterwards, so GetModelNames replaces what the vector held.
  std::vector<std::wstring> names = {L"stale"};
  a.GetModelNames(names);
  // A gap does not end the row: all four numbers are tried and G04 moves up to index 2.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"G01", L"G02", L"G04"})) << "the missing G03 leaves no entry";
  EXPECT_GE(Count("G03"), 1) << "the missing frame is logged";
  EXPECT_FLOAT_EQ(a.GetFactorSpeed(), 2.5f);
  EXPECT_FLOAT_EQ(a.GetOverlay(), .25f);
  EXPECT_EQ(a.GetFrame(0)->GetRender2D(), 0);

  for (const auto& [value, expected] : std::vector<std::pair<std::string, float>>{
           {"2", 1.0f}, {"-1", 0.0f}, {"nan", 0.0f}, {"0.5", 0.5f}}) {
    CSimpleFrameAnim o(mCore.get());
    // There are no frames here; Overlay is read all the same, limited to 0 to 1, and what is no
    // number becomes 0.
    o.Load(Xml("<Properties Overlay=\"" + value + "\"/>"), L"frames.qvrm", 0, 0);
    EXPECT_FLOAT_EQ(o.GetOverlay(), expected) << value;
  }

  // A "Frames" child wins over the template, and its attributes follow the file's rules.
  CSimpleFrameAnim f(mCore.get());
  // The element name matches in any case, but the attribute modelname does not, so the second
  // entry is skipped. The models come from the file that FRAMES names and not from the path given
  // to Load.
  f.Load(Xml("<Properties TemplateModelName=\"G\" NumOfFrames=\"4\"><FRAMES FileName=\"frames.qvrm\">"
             "<a ModelName=\"F02\"/><b modelname=\"F03\"/><c ModelName=\"F04\"/></FRAMES></Properties>"),
         L"other.qvrm", 0, 0);
  f.GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"F02", L"F04"}));

  // A second load starts from no frames.
  a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
  // Five and not eight: the three frames of the first load are gone.
  EXPECT_EQ(a.GetFrameCount(), 5u);
}

TEST_F(FrameAnimTest, OutsideCountsAndNamesAreBounded) {
  {
    CSimpleFrameAnim a(mCore.get());
    // The name is one character over the limit of 259, and it is refused whole and not cut short.
    a.Load(Xml("<Properties TemplateModelName=\"" + std::string(260, 'x') + "\" NumOfFrames=\"2\"/>"),
           L"frames.qvrm", 0, 0);
    EXPECT_EQ(a.GetFrameCount(), 0u);
    EXPECT_EQ(Count("template model name longer than 259 characters"), 1);
  }
  {
    CSimpleFrameAnim a(mCore.get());
    // A negative count reads as no frames.
    a.Load(Xml("<Properties TemplateModelName=\"F\" NumOfFrames=\"-5\"/>"), L"frames.qvrm", 0, 0);
    EXPECT_EQ(a.GetFrameCount(), 0u);
    a.Load(Xml("<Properties TemplateModelName=\"F\" NumOfFrames=\"2000000000\"/>"), L"frames.qvrm", 0, 0);
    EXPECT_EQ(Count("2000000000 frames asked for, at most 4096 are read"), 1);
    // The count is cut to 4096 first; of those numbers just F01 to F05 exist.
    EXPECT_EQ(a.GetFrameCount(), 5u);
  }
  {
    std::string xml = "<Animation><Frames FileName=\"frames.qvrm\">";
    // The entries may repeat one model, because the limit counts frames and not different names.
    for (size_t i = 0; i < CSimpleFrameAnim::kMaxFrames + 3; ++i) xml += "<f ModelName=\"F01\"/>";
    // The overlong name stands behind the limit, where entries are no longer read.
    xml += "<f ModelName=\"" + std::string(300, 'n') + "\"/></Frames></Animation>";
    Write("many.xml", xml);
    CSimpleFrameAnim a(mCore.get());
    EXPECT_EQ(a.LoadAnimationFile(L"many.xml"), effect::kOk);
    EXPECT_EQ(a.GetFrameCount(), CSimpleFrameAnim::kMaxFrames);
    // One message covers all the entries left out.
    EXPECT_EQ(Count("more than 4096 frames; the rest is not read"), 1);
  }
}

// Frame file with faults on purpose: a missing model and an entry without a name among the frames,
// and a missing hit model. What remains is F01, F02 and F03 with H1 and H2, so frame 0 pairs with
// H1, frame 1 with H2, and frame 2 has no hit model.
const char* kFrameFile =
    "<Animation>"
    "<Frames FileName=\"frames.qvrm\">"
    "<Frame ModelName=\"F01\"/><Frame ModelName=\"Missing\"/><Frame ModelName=\"F02\" FlipX=\"\"/>"
    "<Frame/><Frame ModelName=\"F03\"/></Frames>"
    "<hitFrames FileName=\"hits.qvrt\">"
    "<Hit ModelName=\"H1\"/><Hit ModelName=\"Nope\"/><Hit ModelName=\"H2\"/></hitFrames>"
    "</Animation>";

TEST_F(FrameAnimTest, FrameFileGivesFramesAndHitModelsThatShiftOverFailures) {
  Write("Anim/door.xml", kFrameFile);
  CSimpleFrameAnim a(mCore.get());
  // Leaves a playing object at phase 0.5, so that the zeros checked after the file load show a
  // real reset.
  a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
  a.SetFactorSpeed(1);
  a.PlayLoop();
  a.Update(.5f, nullptr);
  ASSERT_EQ(a.LoadAnimationFile(L"Anim\\door.xml"), effect::kOk);
  EXPECT_EQ(a.GetPlayMode(), 0) << "stopped at the first frame";
  EXPECT_EQ(a.GetPhase(), 0.0f);
  EXPECT_EQ(a.GetFrameIndex(), 0);
  std::vector<std::wstring> names;
  a.GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"F01", L"F02", L"F03"}));
  ASSERT_EQ(a.GetHitFrameCount(), 2u);
  EXPECT_EQ(a.GetFrame(1)->GetScale().x, -1.0f) << "FlipX mirrors the frame";
  // The mirroring belongs to the one frame that asks for it.
  EXPECT_EQ(a.GetFrame(0)->GetScale().x, 1.0f);

  // The hit models sit at x 0 (H1) and 200 (H2): each frame is hit on its own one only.
  struct SPick {
    int where;  // StopAt: 2 first frame, 1 last; 0 the middle (phase 0.5)
    float x;
    int hit;
  };
  // H1 covers x from 0 and H2 x from 200. The first frame is therefore hit at 10 and not at 210,
  // the middle one the other way round, and the last one at neither, as it has no hit model.
  for (const SPick& p : {SPick{2, 10, 1}, SPick{2, 210, 0}, SPick{0, 210, 1}, SPick{0, 10, 0}, SPick{1, 10, 0},
                         SPick{1, 210, 0}}) {
    SCOPED_TRACE(testing::Message() << p.where << " at " << p.x);
    if (p.where == 0) {
      // Play does not restart a running animation, so the phase is set back first. From 0, half a
      // second over three frames is 0.5 * 2 = frame 1.
      a.StopAtBegin();
      a.Play();
      a.Update(.5f, nullptr);
      ASSERT_EQ(a.GetFrameIndex(), 1);
    } else {
      a.StopAt(p.where);
      // Advances no time, but lets the stop position take effect on the shown frame.
      a.Update(0, nullptr);
    }
    EXPECT_EQ(a.PickCurrentFrame(Vec(p.x, 0, 10)), p.hit);
  }
}

TEST_F(FrameAnimTest, FrameFileFailuresAreLoggedAndLeaveNoFrames) {
  struct SCase {
    const char* name;
    const char* text;  // null: no file
    long result;
    size_t frames;
  };
  // A file that cannot be read or parsed, or that has another root, fails the load. With the right
  // root the load succeeds, even if nothing in it is usable. Element names here must match in
  // case, unlike the Frames child of the Properties.
  const SCase cases[] = {
      {"missing file", nullptr, effect::kFail, 0},
      {"malformed", "<Animation><Frames", effect::kFail, 0},
      {"another root", "<animation><Frames FileName=\"frames.qvrm\"><f ModelName=\"F01\"/></Frames></animation>",
       effect::kFail, 0},
      {"element names with their case", "<Animation><frames FileName=\"frames.qvrm\"><f ModelName=\"F01\"/></frames>"
                                        "<HitFrames FileName=\"hits.qvrt\"><h ModelName=\"H1\"/></HitFrames></Animation>",
       effect::kOk, 0},
      {"frames without a file", "<Animation><Frames><f ModelName=\"F01\"/></Frames></Animation>", effect::kOk, 0},
      {"no frames", "<Animation/>", effect::kOk, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance from the start of the array is the case number, which gives each case a file of
    // its own.
    const std::string file = std::string("case_") + std::to_string(&c - cases) + ".xml";
    if (c.text) Write(file, c.text);
    CSimpleFrameAnim a(mCore.get());
    // Gives the object frames to lose, so that a count of 0 below is a result of the file load.
    a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0);
    // Widening character by character is enough because the names built above are plain ASCII.
    const std::wstring path(file.begin(), file.end());
    EXPECT_EQ(a.LoadAnimationFile(path.c_str()), c.result);
    EXPECT_EQ(a.GetFrameCount(), c.frames) << "the earlier frames are cleared";
    EXPECT_EQ(a.GetHitFrameCount(), 0u);
    if (c.result != effect::kOk) {
      // The file name is different for each case, so messages of earlier cases do not count here.
      EXPECT_EQ(Count("Load " + file), 1);
    }
    // An object without frames must survive an update, a render and a pick.
    a.Update(.1f, nullptr);
    EXPECT_EQ(a.Render(), 0);
    EXPECT_EQ(a.PickCurrentFrame(Vec(10, 0, 10)), 0);
  }
}

TEST_F(FrameAnimTest, PositionsMoveFramesAndHitModels) {
  Write("door.xml", kFrameFile);
  CSimpleFrameAnim a(mCore.get());
  EXPECT_EQ(a.GetPosition3D(), Vec(0, 0, 0)) << "no frames";
  // Without frames the scale is 1 and not 0.
  EXPECT_EQ(a.GetScale(), Vec(1, 1, 1));
  ASSERT_EQ(a.LoadAnimationFile(L"door.xml"), effect::kOk);
  EXPECT_EQ(a.GetPosition3D(), Vec(10, 5, 20)) << "the first frame's place";

  // The position is absolute and replaces the place from the model file, (10, 5, 20); it is not
  // added to it.
  a.SetPosition3D(Vec(1000, 3, 0));
  for (size_t i = 0; i < a.GetFrameCount(); ++i) EXPECT_EQ(a.GetFrame(i)->GetPosition3D(), Vec(1000, 3, 0));
  EXPECT_EQ(a.GetHitFrame(1)->GetPosition3D(), Vec(1000, 3, 0));
  // The first frame is shown, and its H1 now starts at x 1000, so 1010 lies inside.
  EXPECT_EQ(a.PickCurrentFrame(Vec(1010, 0, 10)), 1) << "the hit model moved with the frame";
  // Changes x alone: y stays 3 and z stays 0 from the call before.
  a.SetPositionX3D(-50);
  EXPECT_EQ(a.GetFrame(2)->GetPosition3D(), Vec(-50, 3, 0));
  EXPECT_EQ(a.GetHitFrame(0)->GetPosition3D(), Vec(-50, 3, 0));

  // The scene restores a saved position through the engine's base: it reaches the frames
  // at the next update and is answered at once.
  qvrgame::CBaseGeometryObject* base = &a;
  base->SetPosition3D(Vec(7, 8, 9));
  EXPECT_EQ(base->GetPosition3D(), Vec(7, 8, 9));
  EXPECT_EQ(a.GetPosition3D(), Vec(7, 8, 9));
  // An update by zero time is enough to hand the position on to the frames and hit models.
  a.Update(0, nullptr);
  EXPECT_EQ(a.GetFrame(2)->GetPosition3D(), Vec(7, 8, 9));
  EXPECT_EQ(a.GetHitFrame(1)->GetPosition3D(), Vec(7, 8, 9));
  a.Release(0);
  // The update after the release must not push some reset position onto the frames.
  a.Update(0, nullptr);
  EXPECT_EQ(a.GetFrame(0)->GetPosition3D(), Vec(7, 8, 9)) << "the engine's release leaves the frames";
  EXPECT_EQ(a.GetFrameCount(), 3u);
}

TEST_F(FrameAnimTest, ScaleDirectionAndUpReachEveryFrame) {
  Write("door.xml", kFrameFile);
  CSimpleFrameAnim a(mCore.get());
  ASSERT_EQ(a.LoadAnimationFile(L"door.xml"), effect::kOk);
  a.SetFramesScale(2);
  // The factor applies to x and z; y stays 1.
  EXPECT_EQ(a.GetFrame(0)->GetScale(), Vec(2, 1, 2));
  // A mirrored frame keeps its minus sign, so scaling does not undo FlipX.
  EXPECT_EQ(a.GetFrame(1)->GetScale(), Vec(-2, 1, 2));
  // The 9 given for y has no effect, as the checks below show.
  a.SetScale(3, 9, 4);
  EXPECT_EQ(a.GetFrame(1)->GetScale(), Vec(-3, 1, 4));
  EXPECT_EQ(a.GetScale(), Vec(3, 1, 4)) << "the first frame's";
  a.SetDirection3D(Vec(1, 0, 0));
  a.SetUp3D(Vec(0, 0, 1));
  // Checked on the last frame although the first is shown, since a later frame must appear with
  // the same orientation.
  EXPECT_EQ(a.GetFrame(2)->GetDirection3D(), Vec(1, 0, 0));
  EXPECT_EQ(a.GetFrame(2)->GetUp3D(), Vec(0, 0, 1));
}

TEST_F(FrameAnimTest, DrawsTheShownFrameOnlyUnderTheSceneMatrix) {
  CSimpleFrameAnim a(mCore.get());
  ASSERT_EQ(a.Load(Xml(kFiveFrames), L"frames.qvrm", 0, 0), effect::kOk);
  a.SetFactorSpeed(1);
  a.Play();
  // Phase 0.5 times four intervals is index 2, the model F03, whose colour ends in 3.
  a.Update(.5f, nullptr);
  Frame([&] { a.Render(); });
  EXPECT_EQ(DrawnColours(), (std::vector<uint32_t>{0xFF000003u})) << "frame 3 of 5, alone";

  // A parent transform set through the base reaches the frames when they are drawn.
  qvrmath::Mat4<float> shift = qvrmath::Mat4Identity<float>();
  // Row 3 holds the translation, so this is a shift by 100 along x.
  shift(3, 0) = 100;
  a.SetWorldMatrix3D(shift);
  // Rendering is what passes the matrix on to the shown frame, so the check has to follow it.
  a.Render();
  // The parent's 100 plus the frame's own x of 10.
  EXPECT_FLOAT_EQ(a.GetFrame(2)->GetTempMatrix()(3, 0), 110.0f);

  a.SetAlpha(.5f);
  EXPECT_FLOAT_EQ(a.GetAlpha(), .5f);
  // Index 4 is not the shown frame, yet it has the new alpha too.
  EXPECT_FLOAT_EQ(a.GetFrame(4)->GetAlpha(), .5f);

  CSimpleFrameAnim overlay(mCore.get());
  overlay.Load(Xml("<Properties TemplateModelName=\"F\" NumOfFrames=\"5\" Overlay=\"0.5\"/>"), L"frames.qvrm", 0, 0);
  overlay.Update(0, nullptr);
  Frame([&] { overlay.Render(); });
  // An overlay value adds no second batch while the first frame is shown at rest.
  ASSERT_EQ(mDevice->LastFrame().BatchCount(), 1u);
  EXPECT_EQ(DrawnColours(), (std::vector<uint32_t>{0xFF000001u}));

  CSimpleFrameAnim empty(mCore.get());
  empty.Update(1, nullptr);
  Frame([&] {
    empty.Render();
    // Setting a texture must also do no harm when there is no frame to take it.
    empty.SetFrameTexture(L"any");
  });
  EXPECT_EQ(mDevice->LastFrame().BatchCount(), 0u);
}

}  // namespace
}  // namespace framestest
