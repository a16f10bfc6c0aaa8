#!/usr/bin/env bash
# Builds the game and plays the sample game folder. It builds in a folder of its own
# (build/play, without the tests), so it never changes the folders ./test.sh builds in.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENMOOR_TESTS=OFF -DBRACKENMOOR_BENCH=OFF >/dev/null
cmake --build build/play --target brackenmoor
cd build/play/sample
exec ../brackenmoor "$@"
