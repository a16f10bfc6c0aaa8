#!/usr/bin/env bash
# Builds the game and plays the sample game folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRACKENMOOR_TESTS=OFF -DBRACKENMOOR_BENCH=OFF >/dev/null
cmake --build build/release --target brackenmoor
cd sample
exec ../build/release/brackenmoor "$@"
