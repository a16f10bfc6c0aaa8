#pragma once
// Counts the program's allocations (operator new), for benchmarks that check a frame makes
// none once steady. Included by one unit of a benchmark program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<uint64_t> gAllocations{0};
}

// Kept out of line: inlined, the compiler would see free() given what operator new
// returned and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Stops a frame benchmark with an error naming the count when its steady frames allocated.
inline void FailIfSteadyFramesAllocate(benchmark::State& state, uint64_t allocations, uint64_t frames) {
  if (allocations == 0) return;
  const std::string what = "a steady frame allocates (" + std::to_string(allocations) + " in " +
                           std::to_string(frames) + " frames)";
  state.SkipWithError(what.c_str());
}
