#!/usr/bin/env bash
# Sets up everything, builds and opens the calculator's window. A build
# directory configured without the window (-DDRESK_BUILD_GUI=OFF) replays
# the sample script instead and prints what the window would show.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/Tolvani ]; then
  cd build && exec ./Tolvani
fi
exec build/dresk-replay docs/sample.replay
