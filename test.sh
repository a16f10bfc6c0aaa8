#!/usr/bin/env bash
# Checks the layers' includes, builds everything and runs every test: the Release build and its tests, the ASan+UBSan
# build and its tests, each fuzz target for a short while, and the real program on the
# sample game, headless and under Xvfb (with a screenshot in build/screenshots/).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
# A test's time limit only catches a hang: on a machine already busy with other work (a load
# of n times its cores when the step starts) every test runs slower, so the limit grows n-fold.
limit() {
  local load
  load=$(cut -d' ' -f1 /proc/loadavg)
  echo $(($1 * (1 + ${load%.*} / jobs)))
}
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

echo "== The layers' includes"
scripts/check-includes.py

echo "== Release build and tests"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENMOOR_TESTS=ON -DBRACKENMOOR_BENCH=ON \
  -DBRACKENMOOR_WERROR=$werror >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure --no-tests=error -j "$jobs" --timeout "$(limit 300)"

echo "== ASan + UBSan build and tests"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRACKENMOOR_SANITIZE=ON -DBRACKENMOOR_TESTS=ON \
  -DBRACKENMOOR_BENCH=OFF -DBRACKENMOOR_WERROR=$werror >/dev/null
cmake --build build/asan -j "$jobs"
# The longest end-to-end test (the hint play-through's first tale, 13 hint recharges of game
# time) runs about five minutes instrumented on a loaded machine: the limit only catches hangs.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure --no-tests=error -j "$jobs" --timeout "$(limit 1200)"

echo "== Fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRACKENMOOR_FUZZ=ON \
  -DBRACKENMOOR_WERROR=$werror >/dev/null
cmake --build build/fuzz -j "$jobs"
scripts/run-fuzzers.sh build/fuzz "${FUZZ_SECONDS:-20}"

echo "== The game on the sample, headless and under Xvfb (Release), and under Xvfb (ASan + UBSan)"
scripts/smoke.sh build/release/brackenmoor build/asan/brackenmoor

echo "== The sample form drawn by the real device under Xvfb (build/screenshots/sample-form.png)"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build/release/tests/test_gui --gtest_filter='FormScreenshotTest.*'
