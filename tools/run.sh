#!/usr/bin/env bash
# Sets up everything, builds and starts the calculator. Without a desktop
# window yet, it replays the sample script and prints what the window shows.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/Tolvani ]; then
  cd build && exec ./Tolvani
fi
exec build/dresk-replay docs/sample.replay
