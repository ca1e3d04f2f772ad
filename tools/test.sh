#!/usr/bin/env bash
# Sets up everything, builds and runs every test. Then, unless switched off:
# the Debian package built, installed, tried and removed again
# (tools/package-check.sh; DRESK_PACKAGE_CHECK=0 skips it), the suite again
# built with AddressSanitizer and UndefinedBehaviorSanitizer
# (DRESK_SANITIZE=0 skips it) and a short run of each fuzz target
# (DRESK_FUZZ_SECONDS per target, 20 by default; 0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
# The window as a screen reader sees it, over AT-SPI under Xvfb.
tools/atspi_check.sh build/Tolvani
# The titles a window manager shows, under Xvfb with openbox.
tools/wm_title_check.sh build/Tolvani
# The Line designer fits the screen at 1366×768 and 1280×720, bare and with openbox.
tools/designer_placement_check.sh build/Tolvani

package_check=${DRESK_PACKAGE_CHECK:-1}
if [ "$package_check" != 0 ]; then
  tools/package-check.sh
fi

sanitize=${DRESK_SANITIZE:-1}
fuzz_seconds=${DRESK_FUZZ_SECONDS:-20}
stages="the suite, the AT-SPI walk, the window titles"
[ "$package_check" != 0 ] && stages="$stages, the package check"
if [ "$sanitize" = 0 ] && [ "$fuzz_seconds" = 0 ]; then echo "tools/test.sh: passed ($stages)"; exit 0; fi

# clang (installed by tools/install-deps.sh) builds both: libFuzzer needs it,
# and it builds the sanitized suite several times faster than gcc, with the
# fuller set of UB checks.
if [ "$sanitize" != 0 ]; then
  cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRESK_SANITIZE=ON -DDRESK_BUILD_GUI=OFF -DDRESK_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$(nproc)"
  (cd build-asan && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
     UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j"$(nproc)")
fi

if [ "$fuzz_seconds" != 0 ]; then
  DRESK_FUZZ_CXX=clang++-14 tools/fuzz/run.sh "$fuzz_seconds" build-fuzz
fi

[ "$sanitize" != 0 ] && stages="$stages, the sanitized suite"
[ "$fuzz_seconds" != 0 ] && stages="$stages, ${fuzz_seconds} s of each fuzz target"
echo "tools/test.sh: passed ($stages)"
