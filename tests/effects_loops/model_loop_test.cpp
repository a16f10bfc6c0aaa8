// The model frame loop: its timing with pauses between cycles, reversed play, stop and
// pause, the frame drawn at a phase, gaps left by frames that did not load, overlay
// drawing, placement, and its load limits and failures.
#include <gtest/gtest.h>

#include <cstdio>

#include "qvrgame/StaticObject3D.h"
#include "LoopsFixture.h"
#include "Objects/EffectObject.h"
#include "Objects/ROAnimModelLoop.h"

namespace fxloops {
namespace {

// The tests write a file of quads whose vertex colour carries the frame number, load a
// CROAnimModelLoop from it, move it on with Update, and learn which frame was drawn by reading the
// colour back from the device's record. WriteFrames has to come before Make, as the load reads
// that file. Time is kept as a phase counted in cycles: 0 to 1 is the play of the frames, and the
// pause follows in the same unit. The frame numbers expected for forward play agree with phase x
// frame count rounded up, with frame 1 at phase 0.
class ModelLoop : public LoopsFixture {
 protected:
  // Frames "Bird01".. with vertex colour 0xFF000000 + number; `skip` is left out of the file.
  void WriteFrames(int count, int skip = 0, SPoint at = {0, 0, 0}) {
    // The number goes into the low byte of the colour and is read back from there, so `count` must
    // stay below 256. A skipped number leaves a hole in the names, and the later frames keep their
    // own numbers.
    std::vector<std::string> models;
    for (int i = 1; i <= count; ++i) {
      if (i == skip) continue;
      char name[16];
      std::snprintf(name, sizeof name, "Bird%.2d", i);
      models.push_back(Quad(name, 0xFF000000u + static_cast<uint32_t>(i), at));
    }
    // This model has no number in its name, for the case of a loop with a single frame.
    models.push_back(Quad("Solo", 0xFF0000FFu));
    WriteModels("birds.qvrm", models);
  }
  std::unique_ptr<CROAnimModelLoop> Make(const std::string& attributes) {
    auto loop = std::make_unique<CROAnimModelLoop>(Core());
    EXPECT_EQ(loop->Load(Props("<Properties NameModel=\"Bird\" " + attributes + "/>"), L"birds.qvrm", 0, 0),
              effect::kOk);
    return loop;
  }
  // The frame number drawn now, 0 for none.
  int Drawn(CROAnimModelLoop& loop) {
    // An overlay draws its frame twice, and the first draw is enough to tell the number. Frames
    // count from 1, which leaves 0 free for an empty record.
    const auto colours = DrawnColours(Draw([&] { loop.Render(); }));
    return colours.empty() ? 0 : static_cast<int>(colours.front() & 0xFF);
  }
};

TEST_F(ModelLoop, ACycleThenAPauseDuringWhichNothingOrTheLastFrameIsDrawn) {
  WriteFrames(12);
  // 12 frames at 24 a second: a cycle in 0.5 s, then a pause of 1 s.
  for (int stopRender : {0, 1}) {
    SCOPED_TRACE(stopRender);
    auto loop = Make("CountKadr=\"12\" CountKadrSek=\"24\" TimeStop=\"1\" StopRender=\"" +
                     std::to_string(stopRender) + "\"");
    // 24 frames a second over 12 frames is 2 cycles a second, so a pause of 1 s is 2 cycles long
    // and the whole period is 3.
    EXPECT_FLOAT_EQ(loop->GetPauseLength(), 2.0f) << "seconds x cycles a second";
    EXPECT_EQ(Drawn(*loop), 1);
    Advance(*loop, 0.25f);
    EXPECT_EQ(Drawn(*loop), 6) << "half way";
    // 0.6 s x 2 cycles a second is phase 1.2, inside the pause that runs from 1 to 3.
    Advance(*loop, 0.35f);  // 0.6 s: in the pause
    EXPECT_EQ(Drawn(*loop), stopRender ? 12 : 0);
    Advance(*loop, 0.85f);  // 1.45 s: still in it
    EXPECT_EQ(Drawn(*loop), stopRender ? 12 : 0);
    // 1.55 s is phase 3.1; less the period of 3 that leaves 0.1, and 0.1 x 12 = 1.2 rounds up to
    // frame 2.
    Advance(*loop, 0.1f);  // 1.55 s: the next cycle has begun
    EXPECT_NEAR(loop->GetPhase(), 0.1f, 1e-3f);
    EXPECT_EQ(Drawn(*loop), 2);
  }
}

TEST_F(ModelLoop, TheFrameAtAPhaseInEitherDirection) {
  WriteFrames(4);
  struct Case {
    const char* napr;
    float seconds;
    int frame;  // number drawn, 1-based
  } cases[] = {
      {"1", 0.0f, 1}, {"1", 0.999f, 4}, {"1", 0.5f, 2}, {"-1", 0.999f, 1}, {"-1", 0.001f, 4}, {"-1", 0.5f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Napr " << c.napr << " after " << c.seconds << " s");
    auto loop = Make(std::string("CountKadr=\"4\" CountKadrSek=\"4\" Napr=\"") + c.napr + "\"");
    // One call with the full time, not Advance, keeps rounding from many small steps out of cases
    // that lie close to a frame's edge. Backwards the phase is mirrored: after 0.999 s, 0.001 x 4
    // rounds up to frame 1.
    loop->Update(c.seconds, nullptr);  // one cycle a second
    EXPECT_EQ(Drawn(*loop), c.frame);
  }
}

TEST_F(ModelLoop, ReversedPlayRunsEveryFrameBackwardsAndKeepsItsPause) {
  WriteFrames(4);
  auto loop = Make("CountKadr=\"4\" CountKadrSek=\"4\" TimeStop=\"0.5\"");
  Advance(*loop, 0.25f);
  loop->Play(1);
  EXPECT_EQ(loop->GetDirection(), -1);
  EXPECT_EQ(loop->GetState(), CROAnimModelLoop::kPlaying);
  // The phase was 0.25 when the direction turned. Mirrored it would give frame 3 (0.75 x 4), but a
  // leftover forward phase counts as the start of the backward cycle.
  EXPECT_EQ(Drawn(*loop), 4) << "a phase left from forward play draws a frame of the loop";
  loop->Stop(0);  // back to the cycle's start, playing on
  // Samples now fall at 0.025, 0.075 and so on. A frame lasts 0.25 s, so each gets exactly five
  // samples and none lands on an edge, where rounding could pick either neighbour.
  loop->Update(0.025f, nullptr);  // samples between the frames' edges
  std::vector<int> seen;
  for (int step = 0; step < 30; ++step) {  // 1.5 s: four frames down, then the half-second pause
    seen.push_back(Drawn(*loop));
    loop->Update(0.05f, nullptr);
  }
  const std::vector<int> expected = {4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2,
                                     1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Drawn(*loop), 4) << "past 1.5 s the next backward cycle has begun";
  loop->Play(0);
  EXPECT_FLOAT_EQ(loop->GetPauseLength(), 0.5f) << "the same pause forwards";
}

TEST_F(ModelLoop, StopPauseAndAStoppedStart) {
  WriteFrames(4);
  auto loop = Make("CountKadr=\"4\" CountKadrSek=\"4\"");
  Advance(*loop, 0.5f);
  // Mode 0 only rewinds an endless loop, while mode 1 further down really stops it.
  loop->Stop(0);
  EXPECT_EQ(loop->GetPhase(), 0.0f) << "an endless loop starts its cycle again";
  EXPECT_EQ(loop->GetState(), CROAnimModelLoop::kPlaying);
  Advance(*loop, 0.3f);
  EXPECT_EQ(Drawn(*loop), 2);
  loop->Pause();
  Advance(*loop, 0.5f);
  EXPECT_EQ(Drawn(*loop), 2) << "paused where it was";
  loop->Stop(1);
  EXPECT_EQ(loop->GetState(), CROAnimModelLoop::kStopped);
  Advance(*loop, 0.5f);
  EXPECT_EQ(loop->GetPhase(), 0.0f);
  EXPECT_EQ(Drawn(*loop), 1) << "a stopped loop shows its first frame";

  // With these two attributes the loop is stopped after its load, and Play has to start it.
  auto once = Make("CountKadr=\"4\" CountKadrSek=\"4\" Infinity=\"0\" Play=\"1\"");
  EXPECT_EQ(once->GetState(), CROAnimModelLoop::kStopped) << "waits for a Run command";
  once->Play(0);
  Advance(*once, 0.3f);
  once->Stop(0);
  EXPECT_EQ(once->GetState(), CROAnimModelLoop::kStopped) << "any mode stops a loop that is not endless";
}

TEST_F(ModelLoop, FrameCountsNamesAndGaps) {
  WriteFrames(60, 3);
  // The 75 frames asked for are cut to 60, and the count still includes the missing Bird03. The
  // speed comes from the cut count: 60 / 60 is one cycle a second, which the times below rely on.
  auto loop = Make("CountKadr=\"75\" CountKadrSek=\"60\"");
  EXPECT_EQ(loop->GetFrameCount(), 60);
  // The old entry must be gone afterwards, so GetModelNames replaces the list and does not add to
  // it.
  std::vector<std::wstring> names{L"stale"};
  loop->GetModelNames(names);
  ASSERT_EQ(names.size(), 59u) << "every loaded frame, the gap left out";
  EXPECT_EQ(names[0], L"Bird01");
  // The list of names closes up over the gap, but the frames keep their slots. Index 2 is
  // therefore Bird04 here and a null frame in GetFrame, so the two indices must not be mixed.
  EXPECT_EQ(names[2], L"Bird04");
  EXPECT_EQ(names.back(), L"Bird60");
  EXPECT_EQ(loop->GetFrame(2), nullptr);
  EXPECT_NE(Log().find("Bird03"), std::string::npos) << "the missing frame is logged";
  Advance(*loop, 2.5f / 60);  // frame 3: the gap draws nothing
  EXPECT_EQ(Drawn(*loop), 0);
  Advance(*loop, 1.0f / 60);
  EXPECT_EQ(Drawn(*loop), 4) << "the loop runs on past the gap";

  auto solo = std::make_unique<CROAnimModelLoop>(Core());
  ASSERT_EQ(solo->Load(Props("<Properties NameModel=\"Solo\" CountKadr=\"1\"/>"), L"birds.qvrm", 0, 0), effect::kOk);
  names.clear();
  solo->GetModelNames(names);
  EXPECT_EQ(names, std::vector<std::wstring>{L"Solo"}) << "one frame is named without a number";
}

TEST_F(ModelLoop, OverlayDrawsTheFrameTwiceAndAlphaReachesEveryFrame) {
  WriteFrames(2);
  auto plain = Make("CountKadr=\"2\"");
  EXPECT_EQ(Draws(Draw([&] { plain->Render(); })), 1u);
  auto overlay = Make("CountKadr=\"2\" Overlay=\"1\" Alpha=\"0.5\"");
  EXPECT_EQ(DrawnColours(Draw([&] { overlay->Render(); })), (std::vector<uint32_t>{0xFF000001u, 0xFF000001u}));
  // The new alpha replaces the 0.5 from the file; multiplied by it, the result would be 0.125. It
  // reaches the frame that is not being drawn as well.
  overlay->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(overlay->GetAlpha(), 0.25f);
  for (int i = 0; i < 2; ++i)
    EXPECT_FLOAT_EQ(overlay->GetFrame(i)->GetMesh()->GetD3DMaterial(0).Diffuse.a, 0.25f) << i;
}

TEST_F(ModelLoop, FramesArePlacedByTheFirstFrameAndMoveWithTheLoop) {
  WriteFrames(3, 0, {100, 0, 50});
  auto loop = Make("CountKadr=\"3\"");
  EXPECT_FLOAT_EQ(loop->GetPosition3D().x, 100.0f);
  EXPECT_FLOAT_EQ(loop->GetPosition3D().z, 50.0f);
  // Row 3 of the matrix holds the translation. It is read after Render, which is what brings the
  // frames' matrices up to date.
  auto at = [&](int i) {
    const auto& m = loop->GetFrame(i)->GetTempMatrix();
    return std::pair<float, float>(m(3, 0), m(3, 2));
  };
  loop->Render();
  EXPECT_EQ(at(0), (std::pair<float, float>(100, 50)));
  // The position is absolute: x becomes -20, not 100 - 20 = 80. The third frame follows too,
  // though the loop is still drawing the first.
  loop->SetPosition3D({-20, 0, 5});
  loop->Render();
  EXPECT_EQ(at(0), (std::pair<float, float>(-20, 5)));
  EXPECT_EQ(at(2), (std::pair<float, float>(-20, 5)));
}

TEST_F(ModelLoop, LoadFailures) {
  CROAnimModelLoop loop(Core());
  EXPECT_EQ(loop.Load(nullptr, L"birds.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("Null xml element."), 1);
  EXPECT_EQ(loop.Render(), 0) << "an unloaded loop draws nothing";
  EXPECT_EQ(loop.Update(0.05f, nullptr), 0);

  // A model file that is not there: the loop stays, without frames.
  CROAnimModelLoop missing(Core());
  // A missing model file is logged but does not fail the load, so callers have to expect null
  // frames from a loop that loaded well.
  EXPECT_EQ(missing.Load(Props("<Properties NameModel=\"Bird\" CountKadr=\"2\"/>"), L"none.qvrm", 0, 0), effect::kOk);
  EXPECT_EQ(missing.GetFrame(0), nullptr);
  EXPECT_GE(Count("none.qvrm"), 1);
  EXPECT_EQ(Draws(Draw([&] { missing.Render(); })), 0u);

  CROAnimModelLoop unnamed(Core());
  EXPECT_EQ(unnamed.Load(Props("<Properties CountKadr=\"1\"/>"), L"birds.qvrm", 0, 0), effect::kFail);
  EXPECT_EQ(Count("No find attribute NameModel"), 1);

  // No frames: no speed from a division by zero, nothing runs.
  CROAnimModelLoop empty(Core());
  // CountKadr is left out, so the count is 0 and 24 / 0 must not become the speed.
  EXPECT_EQ(empty.Load(Props("<Properties NameModel=\"Bird\" CountKadrSek=\"24\" TimeStop2=\"3\"/>"),
                       L"birds.qvrm", 0, 0),
            effect::kOk);
  empty.Update(0.05f, nullptr);
  EXPECT_EQ(empty.GetPhase(), 0.0f);
}

}  // namespace
}  // namespace fxloops
