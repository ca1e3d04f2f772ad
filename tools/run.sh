#!/usr/bin/env bash
# Sets up everything, builds what the window needs (the program, its help
# viewer, its help file and the cable list; no test, no benchmark) and opens
# the calculator's window. A build directory configured without the window
# (-DDRESK_BUILD_GUI=OFF) builds the replay tool instead, replays the sample
# script and prints what the window would show.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if grep -q '^DRESK_BUILD_GUI:BOOL=OFF' build/CMakeCache.txt; then
  cmake --build build -j"$(nproc)" --target dresk-replay
  exec build/dresk-replay docs/sample.replay
fi
cmake --build build -j"$(nproc)" --target Tolvani dresk_help
cd build && exec ./Tolvani
