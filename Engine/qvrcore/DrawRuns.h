#pragma once
// Drawing a list of entries in runs: entries that change every frame are drawn afresh, the
// others in runs of consecutive entries whose draws are recorded from the queue once and
// queued again while the caller finds every entry of the run as it was. The scene's objects
// and the game panel's steps are drawn this way.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qvrcore/RenderSystem.h"

namespace qvrcore {

// Counts of a list's runs, for tests and benchmarks.
struct SDrawRunCounts {
  uint64_t replayed = 0, recorded = 0;
};

// Draws entries [0, count). Run holds `first`, `last` (its entries [first, last)) and
// `draws` (SDrawReplay); runs are kept from frame to frame, the k-th run of the list being
// expected where it was. live(i): entry i is drawn afresh; draw(i) draws it; holds(run):
// every entry of the run is as it was when it was recorded. A run that does not hold (or
// cannot be replayed) is recorded again: begin(run) as its recording opens, note(run, i)
// after each entry drawn, end(run) after its last, before the recording is closed.
template <class Run, class Live, class Draw, class Holds, class Begin, class Note, class End>
void DrawInRuns(CRenderSystem& render, size_t count, std::vector<Run>& runs, SDrawRunCounts& counts, Live&& live,
                Draw&& draw, Holds&& holds, Begin&& begin, Note&& note, End&& end) {
  size_t next = 0;  // the run expected next
  for (size_t i = 0; i < count;) {
    if (live(i)) {
      draw(i++);
      continue;
    }
    if (next == runs.size()) runs.emplace_back();
    Run& run = runs[next++];
    if (run.first == i && holds(run) && render.ReplayDraws(run.draws)) {
      ++counts.replayed;
      i = run.last;
      continue;
    }
    run.first = i;
    render.BeginDrawRecording(run.draws);
    begin(run);
    for (; i < count && !live(i); ++i) {
      draw(i);
      note(run, i);
    }
    run.last = i;
    end(run);
    render.EndDrawRecording(run.draws);
    ++counts.recorded;
  }
  // Runs past the last one used stay, with their room: a run is checked before it is
  // replayed, so a stale one is only drawn again.
}

}  // namespace qvrcore
