#!/usr/bin/env bash
# valgrind memcheck of the calculator window on a virtual X server: start in
# an empty working directory, wait for the window, optionally open Help or
# type into the focused field, close the window the way a window manager does (so the close and destroy
# handlers store the placement), and report. Exits 1 on any error memcheck
# counts (invalid accesses, uninitialised values, definite leaks) outside
# tools/valgrind.supp.
#
#   tools/memcheck.sh [BUILD_DIR] [help|type]      (default build-perf)
#
# MEMCHECK_PROGRAM runs another program the same way (say the empty window,
# to see what Qt alone reports); MEMCHECK_SUPP=none runs without the
# suppressions.
#
# Needs Xvfb, xdotool, python3 and valgrind. Builds nothing. Under valgrind
# the extended precision arithmetic runs at 64 bits, so shown digits may
# differ from a normal run; that is not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-perf}")
scenario=${2:-}
exe=$(realpath "${MEMCHECK_PROGRAM:-$build/Tolvani}")
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 1; }
supp_option="--suppressions=$(realpath tools/valgrind.supp)"
[ "${MEMCHECK_SUPP:-}" = none ] && supp_option=""
wm_delete=$(realpath tools/wm_delete.py)

source tools/xvfb_session.sh
mkdir "$work/wd"
start_xvfb 1280x1024x24

log="$work/memcheck.log"
# --child-silent-after-fork: libdbus forks to look for a session bus; the
# child's heap is a copy of the parent's and says nothing.
(cd "$work/wd" && exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite --error-exitcode=1 --child-silent-after-fork=yes --num-callers=40 \
  $supp_option --log-file="$log" "$exe") &
app_pid=$!

win=""
for _ in $(seq 1 1200); do
  kill -0 "$app_pid" 2>/dev/null || break
  out=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true)
  if [ -n "$out" ]; then win=${out%%$'\n'*}; break; fi
  sleep 0.1
done
[ -n "$win" ] || { echo "the window did not appear" >&2; cat "$log" >&2; exit 1; }
# Let the first activation fill the calculators.
sleep 5
if [ "$scenario" = type ]; then
  # The first activation leaves the focus in the inner diameter field: type
  # over it, move on with Tab and type again, so the typing rules, the passes
  # and the repaints all run.
  xdotool type --delay 200 "12.5"
  xdotool key --delay 200 BackSpace Tab
  xdotool type --delay 200 "3E2"
  sleep 3
fi
if [ "$scenario" = help ]; then
  # The Help tab, at the top right of a window at its first-run placement.
  xdotool mousemove --window "$win" 400 6 click 1
  for _ in $(seq 1 300); do
    [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge 2 ] ||
    { echo "the help viewer did not open" >&2; exit 1; }
  sleep 3
fi
python3 "$wm_delete" "$win"
status=0
wait "$app_pid" || status=$?
app_pid=""
if [ "$(basename "$exe")" = Tolvani ] && [ ! -f "$work/wd/QuorvelS.ini" ]; then
  echo "no settings file was written" >&2
  status=1
fi
grep -E "ERROR SUMMARY|definitely lost:|indirectly lost:|possibly lost:|still reachable:|suppressed:" "$log" |
  sed 's/^==[0-9]*== *//'
[ "$status" -eq 0 ] || { echo "memcheck found errors (status $status):" >&2; cat "$log" >&2; }
exit "$status"
