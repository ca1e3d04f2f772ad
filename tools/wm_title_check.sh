#!/usr/bin/env bash
# Starts the built window under Xvfb with a window manager (openbox) and
# reads, through the manager's active window, the titles a user sees: the
# calculator, the About box, the exit question and the help window. A title
# that the toolkit lengthened (" — program") or left empty fails; offscreen
# tests cannot see either. Usage: tools/wm_title_check.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/Tolvani}")
. tools/xvfb_session.sh
start_xvfb 1024x768x24
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
finish() {
  # The program stores its placement as it ends; let it before the scratch
  # directory goes.
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null; app_pid=""; fi
  kill "$wm_pid" 2>/dev/null || true
  xvfb_session_cleanup
}
trap finish EXIT
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

(cd "$work" && exec "$program") >"$work/app.log" 2>&1 &
app_pid=$!

failures=0
# The title of the active window once it is `want`, within a few seconds.
expect_title() {
  local what=$1 want=$2 got=""
  for _ in $(seq 1 100); do
    got=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    [ "$got" = "$want" ] && break
    sleep 0.1
  done
  if [ "$got" = "$want" ]; then
    echo "wm_title_check: $what: \"$got\""
  else
    echo "wm_title_check: $what: \"$got\", expected \"$want\"" >&2
    failures=$((failures + 1))
  fi
}

main=$(timeout 30 xdotool search --sync --onlyvisible --name 'Dresk Transmission Line Calculator' | head -n 1)
[ -n "$main" ] || { echo "the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
expect_title "the calculator" "Dresk Transmission Line Calculator"

# At its design client size the tabs lie where the design puts them: About
# and Exit at the top right.
xdotool windowsize --sync "$main" 552 436
sleep 0.5
xdotool mousemove --window "$main" 481 7 click 1
expect_title "the About box" "Information"
xdotool key Return
expect_title "back to the calculator" "Dresk Transmission Line Calculator"
xdotool mousemove --window "$main" 514 7 click 1
expect_title "the exit question" "Confirm"
xdotool key Escape
expect_title "back to the calculator" "Dresk Transmission Line Calculator"
xdotool key F1
expect_title "the help window" "Dresk Transmission Line Calculator Help"

if [ "$failures" != 0 ]; then
  cat "$work/app.log" >&2
  exit 1
fi
echo "tools/wm_title_check.sh: passed"
