#!/usr/bin/env bash
# Builds the Debian package of the program in build-deb/ (the program, its
# help, icons, desktop entry and metadata, nothing of the tests) and prints
# the package file's path on the last line.
# tools/package.sh [BUILD_DIRECTORY]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DDRESK_BUILD_TESTS=OFF -DDRESK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
