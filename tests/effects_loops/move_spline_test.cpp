// The spline mover: where the figure is at a time and at the ends of its path, rests
// between runs and random directions, closed paths, the start modes, the pace across
// segments of different lengths, scale, heading and flip, carrying another object,
// texture frames, drawing, stop, and each load failure.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "qvrgame/StaticObject3D.h"
#include "LoopsFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROMoveSpline.h"

namespace fxloops {
namespace {

// The tests load a CROMoveSpline with its figure from birds.qvrm and its path from birds.QVRP,
// start it, advance it, and compare position, point index, state and draws with values worked out
// by hand. TimeMove is the time of one segment, so a time gives the place directly: on "Line" one
// second is 100 units. An open path has one segment less than it has points, while a closed one
// adds the segment back to the first. Start makes a single run that ends stopped; Restart keeps
// running, with rests between runs on an open path.
class MoveSpline : public LoopsFixture {
 protected:
  // The base SetUp has to run first, because it starts the game whose folder the files are written
  // into.
  void SetUp() override {
    LoopsFixture::SetUp();
    WriteModels("birds.qvrm", {Quad("Bird01", 0xFF000001u), Quad("Bird02", 0xFF000002u),
                               Quad("Solo", 0xFF0000AAu, {0, 0, 0}, "fly1.tga"),
                               Quad("Carried", 0xFF0000CCu, {7, 0, 8})});
    // The shapes carry the arithmetic of the tests: "Line" has four equal segments, "Square"
    // closes with a fourth side of the same length, the second segment of "Long" is twice the
    // first, "Hill" rises and falls by 100, and "Dot" is too short to be a path.
    WriteModels("birds.QVRP",
                {Points("Line", {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}}),
                 Points("Square", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}),
                 Points("Long", {{0, 0, 0}, {100, 0, 0}, {300, 0, 0}}),
                 Points("Hill", {{0, 0, 0}, {100, 50, 0}, {200, 100, 0}, {300, 50, 0}, {400, 0, 0}}),
                 Points("Dot", {{5, 5, 5}})});
  }
  using Attributes = std::map<std::string, std::string>;
  // A mover of the two "Bird" frames on a path of "birds.QVRP", one segment a second,
  // resting two seconds, always forward; the attributes given replace these.
  std::unique_ptr<CROMoveSpline> Make(const std::string& path, const Attributes& model = {},
                                      const Attributes& move = {}, long expected = effect::kOk) {
    Attributes m{{"Model", "Bird"}, {"CountKadr", "2"}, {"FileSpline", "birds.QVRP"}, {"Spline", path}};
    // Equal TimeStop1 and TimeStop2 fix the rest at 2 s, and Rand 0 keeps the runs forward, so
    // that times can be predicted.
    Attributes v{{"TimeMove", "1"}, {"Rand", "0"}, {"TimeStop1", "2"}, {"TimeStop2", "2"}};
    // Given values overwrite the defaults by key. An empty value still writes the attribute, as an
    // empty string, and does not remove it.
    for (const auto& [k, value] : model) m[k] = value;
    for (const auto& [k, value] : move) v[k] = value;
    auto text = [](const Attributes& a) {
      std::string t;
      for (const auto& [k, value] : a) t += " " + k + "=\"" + value + "\"";
      return t;
    };
    auto mover = std::make_unique<CROMoveSpline>(Core());
    const std::string xml = "<Properties><Model" + text(m) + "/><Move" + text(v) + "/></Properties>";
    // Load has a third result besides kOk and kFail: 1, for a figure without a usable path. Tests
    // of that case pass it as `expected`.
    EXPECT_EQ(mover->Load(Props(xml), L"birds.qvrm", 0, 0), expected);
    return mover;
  }
};

TEST_F(MoveSpline, StartRunsToTheEndOfThePathAndStopsThere) {
  auto mover = Make("Line");
  mover->Start(1);
  EXPECT_EQ(mover->GetState(), CROMoveSpline::kRunOnce);
  EXPECT_FLOAT_EQ(mover->GetPosition().x, 0.0f);
  EXPECT_EQ(mover->GetFrame(0)->GetPosition3D().x, 0.0f) << "posed at the first point";
  Advance(*mover, 0.5f);
  EXPECT_NEAR(mover->GetPosition().x, 50.0f, 0.01f);
  EXPECT_NEAR(mover->GetFrame(mover->GetFrameIndex())->GetPosition3D().x, 50.0f, 0.01f);
  // 3.9 s in all: three segments are done and the fourth is 0.9 through, so x = 300 + 90.
  Advance(*mover, 3.4f);
  EXPECT_EQ(mover->GetPointIndex(), 3);
  EXPECT_NEAR(mover->GetPosition().x, 390.0f, 0.1f);
  Advance(*mover, 0.2f);  // the fourth segment ends
  EXPECT_EQ(mover->GetState(), CROMoveSpline::kStopped);
  // The figure need not stop exactly on the last point, but it must not pass it.
  const float end = mover->GetPosition().x;
  EXPECT_GT(end, 390.0f);
  EXPECT_LE(end, 400.0f);
  Advance(*mover, 1.0f);
  EXPECT_EQ(mover->GetPosition().x, end) << "stopped";
  EXPECT_EQ(Draws(Draw([&] { mover->Render(); })), 1u) << "a stopped figure is still drawn";
}

TEST_F(MoveSpline, RunningOnItRestsAtTheEndThenRunsAgainFromTheStart) {
  auto mover = Make("Line");
  mover->Restart();
  EXPECT_EQ(mover->GetState(), CROMoveSpline::kRunning);
  // The run ends at 4.0 s and the rest lasts until about 6.0 s. The samples at 4.1 s and 5.9 s lie
  // inside it, and the one at 6.6 s lies in the next run.
  Advance(*mover, 4.1f);
  EXPECT_TRUE(mover->IsResting());
  EXPECT_EQ(Draws(Draw([&] { mover->Render(); })), 0u) << "nothing is drawn during a rest";
  Advance(*mover, 1.8f);
  EXPECT_TRUE(mover->IsResting());
  Advance(*mover, 0.7f);
  EXPECT_FALSE(mover->IsResting());
  EXPECT_EQ(mover->GetPointIndex(), 0);
  EXPECT_EQ(mover->GetDirection(), 1);
  // About 0.6 s of the new run has passed, near x = 60. The wide range leaves room for the frames
  // in which the run and the rest end.
  EXPECT_GT(mover->GetPosition().x, 30.0f);
  EXPECT_LT(mover->GetPosition().x, 80.0f);
  EXPECT_EQ(Draws(Draw([&] { mover->Render(); })), 1u);
}

TEST_F(MoveSpline, RandomRunsGoBothWaysBackwardsFromTheLastPointFlipped) {
  auto mover = Make("Line", {}, {{"Rand", "1"}, {"TimeStop1", "0.1"}, {"TimeStop2", "0.1"}});
  mover->Restart();
  std::set<int> directions;
  bool resting = false;
  // A run with its rest takes about 4.1 s, so 4000 steps of 0.05 s give nearly 50 runs in which to
  // see both directions. The fixture's fixed random seed makes the outcome repeatable.
  for (int step = 0; step < 4000 && directions.size() < 2; ++step) {
    mover->Update(0.05f, nullptr);
    // The change from resting to moving marks the first frame of a run, when the figure must still
    // be on the segment next to its starting point. The run begun by Restart is not checked, as no
    // rest comes before it.
    if (resting && !mover->IsResting()) {  // a new run has begun
      SCOPED_TRACE(testing::Message() << "run at step " << step << ", direction " << mover->GetDirection());
      directions.insert(mover->GetDirection());
      const qvrgame::CStaticObject3D* frame = mover->GetFrame(mover->GetFrameIndex());
      if (mover->GetDirection() == 1) {
        EXPECT_EQ(mover->GetPointIndex(), 0);
        EXPECT_LT(mover->GetPosition().x, 100.0f);
        EXPECT_EQ(mover->GetUp().y, 1.0f);
        EXPECT_GT(frame->GetScale().x, 0.0f);
      } else {
        // A backward run starts at index 4, the last point, and not at 3, where a forward run is
        // on the same segment.
        EXPECT_EQ(mover->GetPointIndex(), 4);
        EXPECT_GT(mover->GetPosition().x, 300.0f);
        EXPECT_EQ(mover->GetUp().y, -1.0f) << "the up vector is turned over";
        EXPECT_LT(frame->GetScale().x, 0.0f) << "and the figure mirrored";
      }
    }
    // This must stay the last step of the loop, because the test above compares it with the state
    // after the next Update.
    resting = mover->IsResting();
  }
  EXPECT_EQ(directions, (std::set<int>{-1, 1}));
}

TEST_F(MoveSpline, AClosedPathRunsFromTheLastPointBackToTheFirstWithoutRests) {
  auto mover = Make("Square", {}, {{"Loop", "1"}});
  mover->Restart();
  for (int step = 0; step < 70; ++step) {  // 3.5 s
    mover->Update(0.05f, nullptr);
    ASSERT_FALSE(mover->IsResting()) << step;
  }
  // After 3.5 s the figure is on the closing side, from (0, 0, 100) to (0, 0, 0).
  EXPECT_EQ(mover->GetPointIndex(), 3);
  EXPECT_NEAR(mover->GetPosition().x, 0.0f, 0.01f);
  EXPECT_NEAR(mover->GetPosition().z, 50.0f, 0.1f) << "half way from the last point to the first";
  Advance(*mover, 1.0f);
  EXPECT_EQ(mover->GetPointIndex(), 0);
  EXPECT_EQ(mover->GetState(), CROMoveSpline::kRunning);
  // A closed path has no end point, so the single run stops when it comes back to index 0 after
  // four segments, at 4.0 s.
  mover->Start(1);
  Advance(*mover, 4.2f);
  EXPECT_EQ(mover->GetState(), CROMoveSpline::kStopped) << "a single run ends where it wraps";
  EXPECT_EQ(mover->GetPointIndex(), 0);
}

TEST_F(MoveSpline, StartModes) {
  struct Case {
    // Of these modes only 2 goes on from where the mover stopped. Mode 5 stands for a value
    // without a meaning of its own, which restarts like 0 and 1.
    int mode;
    bool restarts;
  } cases[] = {{0, true}, {1, true}, {2, false}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto mover = Make("Line");
    mover->Start(1);
    Advance(*mover, 1.5f);
    mover->Stop(1);
    Advance(*mover, 1.0f);
    EXPECT_EQ(mover->GetPointIndex(), 1);
    EXPECT_NEAR(mover->GetProgress(), 0.5f, 1e-3f) << "a stopped mover stays";
    mover->Start(c.mode);
    EXPECT_EQ(mover->GetState(), CROMoveSpline::kRunOnce);
    if (c.restarts) {
      EXPECT_EQ(mover->GetPointIndex(), 0);
      EXPECT_EQ(mover->GetProgress(), 0.0f);
      EXPECT_EQ(mover->GetPosition().x, 0.0f);
    }
    mover->Update(0.25f, nullptr);
    // The mover had stopped at 150, half way along the second segment. A quarter of a second adds
    // 25, which gives 175 when resumed and 25 from the start.
    EXPECT_NEAR(mover->GetPosition().x, c.restarts ? 25.0f : 175.0f, 0.1f);
  }
}

TEST_F(MoveSpline, ALongerSegmentStartsAtThePreviousSpeedAndEasesToItsOwn) {
  auto mover = Make("Long");
  mover->Restart();
  mover->Update(1.0f, nullptr);
  // The step that crosses the point still runs at the nominal pace, so its whole 0.01 is carried
  // into the second segment.
  mover->Update(0.01f, nullptr);  // onto the second segment, twice as long
  ASSERT_EQ(mover->GetPointIndex(), 1);
  EXPECT_NEAR(mover->GetProgress(), 0.01f, 1e-4f);
  mover->Update(0.1f, nullptr);  // half the pace, eased by 0.01 / 0.4 of the way
  // The previous segment's speed is 100 / 200 = 0.5 of this one's nominal pace. At progress 0.01
  // the easing is 0.01 / 0.4 = 0.025 of the way, so the pace is 0.5125 and 0.1 s adds 0.05125.
  EXPECT_NEAR(mover->GetProgress(), 0.01f + 0.1f * (0.975f * 0.5f + 0.025f), 1e-4f);
  while (mover->GetProgress() < 0.45f) mover->Update(0.05f, nullptr);
  // Progress is at least 0.45 but below 0.5 here, past the easing and far enough from the end for
  // 0.1 s more to stay on this segment.
  const float before = mover->GetProgress();
  mover->Update(0.1f, nullptr);
  EXPECT_NEAR(mover->GetProgress() - before, 0.1f, 1e-4f) << "past 40 % of the way: the nominal pace";
}

TEST_F(MoveSpline, ScaleFollowsTheHeightAndTheFigureFacesItsWay) {
  auto mover = Make("Hill", {}, {{"MinScale", "0.5"}, {"MaxScale", "1.5"}, {"SmoothDir", "1"}});
  mover->Restart();
  EXPECT_FLOAT_EQ(mover->GetScaleNow(), 0.5f) << "at the bottom";
  EXPECT_FLOAT_EQ(mover->GetFrame(0)->GetScale().x, 0.5f);
  Advance(*mover, 2.0f);
  // The path's lowest point takes MinScale and its highest MaxScale. After two segments the figure
  // is on the point at height 100, the top of "Hill".
  EXPECT_NEAR(mover->GetScaleNow(), 1.5f, 0.01f) << "at the top";
  const qvrgame::CStaticObject3D* frame = mover->GetFrame(mover->GetFrameIndex());
  EXPECT_NEAR(frame->GetScale().x, 1.5f, 0.01f);
  // Only x and z are scaled.
  EXPECT_EQ(frame->GetScale().y, 1.0f);
  EXPECT_NEAR(frame->GetScale().z, 1.5f, 0.01f);
  EXPECT_GT(frame->GetDirection3D().x, 0.9f) << "heading along the path";
  EXPECT_EQ(mover->GetUp().y, 1.0f);
  auto flat = Make("Line", {}, {{"MinScale", "0.5"}, {"MaxScale", "1.5"}});
  flat->Restart();
  // With no height range there is nothing to divide by, so (0.5 + 1.5) / 2 is used.
  EXPECT_FLOAT_EQ(flat->GetScaleNow(), 1.0f) << "a flat path: the middle scale";
}

TEST_F(MoveSpline, ACarriedObjectIsMovedAndDrawnInsteadOfTheFigure) {
  auto mover = Make("Line", {{"Alpha", "0.5"}});
  qvrgame::CStaticObject3D carried(Core()), other(Core());
  ASSERT_NE(carried.LoadModel(L"birds.qvrm", L"Carried", 8, 0), 0);
  ASSERT_NE(other.LoadModel(L"birds.qvrm", L"Solo", 8, 0), 0);
  // This is set so that the check after SetTargetObject can see it cleared.
  carried.SetRender2D(1);
  // The mover is given the address of a local object, so it must not delete it. Both carried
  // objects are destroyed before the mover, and the target is null again by then.
  mover->SetTargetObject(&carried);
  EXPECT_EQ(carried.GetRender2D(), 0);
  mover->Start(1);
  Advance(*mover, 0.5f);
  EXPECT_NEAR(carried.GetPosition3D().x, 50.0f, 0.01f);
  EXPECT_EQ(DrawnColours(Draw([&] { mover->Render(); })), std::vector<uint32_t>{0xFF0000CCu});
  mover->SetAlpha(0.5f);
  // The mover's own 0.5 from the file times the 0.5 set here. The hidden figure gets the same
  // value, so it matches when it is shown again.
  EXPECT_FLOAT_EQ(carried.GetAlpha(), 0.25f) << "times the mover's Alpha";
  EXPECT_FLOAT_EQ(mover->GetFrame(0)->GetMesh()->GetD3DMaterial(0).Diffuse.a, 0.25f);
  // Another object takes its place; the first stays where it was left.
  mover->SetTargetObject(&other);
  Advance(*mover, 0.5f);
  EXPECT_NEAR(other.GetPosition3D().x, 100.0f, 0.01f);
  EXPECT_NEAR(carried.GetPosition3D().x, 50.0f, 0.01f);
  mover->SetTargetObject(nullptr);
  EXPECT_EQ(DrawnColours(Draw([&] { mover->Render(); })).size(), 1u);
  EXPECT_NE(DrawnColours(Draw([&] { mover->Render(); }))[0], 0xFF0000CCu) << "its own figure again";
}

TEST_F(MoveSpline, DrawingTextureFramesAndModelNames) {
  // A valid 1x1 picture each.
  for (int i = 1; i <= 2; ++i) {
    std::string t(18, '\0');
    t[2] = 2, t[12] = 1, t[14] = 1, t[16] = 32, t[17] = 0x28;
    t += std::string("\x10\x20\x30\xFF", 4);
    // Byte 18 is the first one after the header and belongs to the single pixel, so the two
    // pictures differ.
    t[18] = static_cast<char>(i);
    Write("fly" + std::to_string(i) + ".tga", t);
  }
  auto mover = std::make_unique<CROMoveSpline>(Core());
  // With Texture given, CountKadr counts pictures, "fly1" and "fly2", and there is one model whose
  // texture is changed.
  ASSERT_EQ(mover->Load(Props("<Properties><Model Model=\"Solo\" CountKadr=\"2\" Texture=\"fly\" TimeAnim=\"1\" "
                              "zEnable=\"1\" FileSpline=\"birds.QVRP\" Spline=\"Line\"/>"
                              "<Move Rand=\"0\"/></Properties>"),
                        L"birds.qvrm", 0, 0),
            effect::kOk);
  std::vector<std::wstring> names;
  mover->GetModelNames(names);
  EXPECT_EQ(names, std::vector<std::wstring>{L"Solo"}) << "one model in texture mode";
  mover->Restart();
  // Two pictures share the 1 s of TimeAnim, so 0.75 s falls in the second. The model index stays
  // 0, as there is no second model.
  mover->Update(0.75f, nullptr);
  EXPECT_EQ(mover->GetFrameIndex(), 0);
  ASSERT_GT(mover->GetFrameTexture(1).mId, 0);
  // The quad names fly1.tga as its own texture, so finding the second picture here shows that the
  // mover replaced it in the mesh.
  EXPECT_EQ(mover->GetFrame(0)->GetMesh()->GetSubMesh(0)->mTexture[0].mId, mover->GetFrameTexture(1).mId);
  const auto& frame = Draw([&] { mover->Render(); });
  ASSERT_EQ(Draws(frame), 1u);
  EXPECT_EQ(frame.Batches()[0].setting, Render()->GetRenderSetingID(L"MT_TEXTURE_ALPHA_CULL_NONE"));
  EXPECT_EQ(frame.Batches()[0].texture, mover->GetFrameTexture(1).mId);
  EXPECT_EQ(frame.Batches()[0].state.depthTest, 1) << "zEnable";

  auto frames = Make("Line");
  names.clear();
  frames->GetModelNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Bird01", L"Bird02"}));
}

TEST_F(MoveSpline, StopModesAndInfinity) {
  auto endless = Make("Line");
  endless->Start(1);
  // An endless mover ignores mode 0 altogether, unlike the model loop, which rewinds.
  endless->Stop(0);
  EXPECT_EQ(endless->GetState(), CROMoveSpline::kRunOnce) << "Infinity: only mode 1 stops";
  endless->Stop(1);
  EXPECT_EQ(endless->GetState(), CROMoveSpline::kStopped);
  auto once = Make("Line", {}, {{"Infinity", "0"}});
  EXPECT_EQ(once->GetState(), CROMoveSpline::kRunning);
  once->Stop(0);
  EXPECT_EQ(once->GetState(), CROMoveSpline::kStopped);
}

TEST_F(MoveSpline, LoadFailures) {
  CROMoveSpline none(Core());
  EXPECT_EQ(none.Load(nullptr, L"birds.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Null xml element."), 1);

  // A path that does not load: 1, and the figure stays where its model file puts it.
  auto lost = Make("Nowhere", {{"Model", "Carried"}, {"CountKadr", "1"}}, {}, 1);
  EXPECT_FALSE(lost->HasPath());
  EXPECT_EQ(Count("No model Nowhere in file birds.QVRP."), 1);
  // Without a path Update must leave the position alone: x stays at the 7 from the model's
  // transform.
  lost->Update(0.5f, nullptr);
  EXPECT_FLOAT_EQ(lost->GetPosition().x, 7.0f);
  EXPECT_EQ(Draws(Draw([&] { lost->Render(); })), 1u);

  auto dot = Make("Dot", {}, {}, 1);
  EXPECT_FALSE(dot->HasPath()) << "one point makes no path";
  EXPECT_EQ(Count("fewer than two points"), 1);
  dot->Update(0.5f, nullptr);

  // The path's defaults: the model's name, in the model file ending in "P".
  WriteModels("flock.qvrm", {Quad("Gull", 0xFF000010u)});
  // Only the last letter of the model file's name changes, so "flock.qvrm" leads to "flock.qvrP"
  // with the other letters as they were.
  WriteModels("flock.qvrP", {Points("Gull", {{0, 0, 0}, {10, 0, 0}})});
  CROMoveSpline gull(Core());
  EXPECT_EQ(gull.Load(Props("<Properties><Model Model=\"Gull\" CountKadr=\"1\"/></Properties>"), L"flock.qvrm", 0, 0),
            effect::kOk);
  EXPECT_TRUE(gull.HasPath());

  // Without a model name no figure is loaded (not the file's first model); the path runs.
  auto bare = Make("Line", {{"Model", ""}, {"CountKadr", "1"}});
  EXPECT_EQ(bare->GetFrame(0), nullptr);
  EXPECT_TRUE(bare->HasPath());

  // Times that would make a rate infinite are refused, and the mover still runs.
  auto still = Make("Line", {{"TimeAnim", "0"}}, {{"TimeMove", "0"}});
  EXPECT_EQ(Count("TimeMove must be above 0 seconds"), 1);
  EXPECT_EQ(Count("TimeAnim must be above 0 seconds"), 1);
  still->Restart();
  still->Update(0.5f, nullptr);
  // Half a second gives half a segment, so the pace used in place of the refused 0 is one segment
  // a second.
  EXPECT_NEAR(still->GetProgress(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace fxloops
