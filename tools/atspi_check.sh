#!/usr/bin/env bash
# Starts the built window under Xvfb with a D-Bus session and the AT-SPI bus
# and walks it as a screen reader sees it (tools/atspi_walk.py): every shown
# control needs a real role and a name or text, and Tab must reach every
# focusable one. Usage: tools/atspi_check.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/Tolvani}")
. tools/xvfb_session.sh
start_xvfb 1024x768x24
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export program work walker="$PWD/tools/atspi_walk.py"
# dbus-run-session ends the session bus, and the AT-SPI bus it started, with
# the walk. The window is started inside it, in the scratch directory.
status=0
dbus-run-session -- bash -c '
  cd "$work"
  "$program" >"$work/app.log" 2>&1 &
  pid=$!
  status=0
  /usr/bin/python3 "$walker" --tab 90 || status=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit $status' >"$work/walk.txt" 2>"$work/walk.err" || status=$?
if [ "$status" != 0 ]; then
  cat "$work/walk.txt" "$work/walk.err" >&2
  exit 1
fi
grep '^atspi_walk:' "$work/walk.txt"
# The Line designer, opened at start beside the calculator, walked alone:
# a microstrip whose width is solved for, so that the status line says so,
# and a waveguide, for the field solver's note. Both are read with their text.
mkdir -p "$work/solved" "$work/waveguide"
printf '[LineDesigner]\nType=microstrip\nmicrostrip.solve=w\n' >"$work/solved/QuorvelS.ini"
printf '[LineDesigner]\nType=waveguide\n' >"$work/waveguide/QuorvelS.ini"
dbus-run-session -- bash -c '
  cd "$work"
  "$program" --settings-dir "$work/solved" --lines >"$work/app-lines.log" 2>&1 &
  pid=$!
  status=0
  /usr/bin/python3 "$walker" --window "Line designer" --tab 60 --text Status || status=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  "$program" --settings-dir "$work/waveguide" --lines >>"$work/app-lines.log" 2>&1 &
  pid=$!
  /usr/bin/python3 "$walker" --window "Line designer" --text "Field solver" || status=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit $status' >"$work/walk-lines.txt" 2>"$work/walk-lines.err" || status=$?
if [ "$status" != 0 ]; then
  cat "$work/walk-lines.txt" "$work/walk-lines.err" >&2
  exit 1
fi
grep '^atspi_walk:' "$work/walk-lines.txt"
# The feed-line workbench likewise.
dbus-run-session -- bash -c '
  cd "$work"
  "$program" --feed >"$work/app-feed.log" 2>&1 &
  pid=$!
  status=0
  /usr/bin/python3 "$walker" --window "Feed-line workbench" --tab 60 || status=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit $status' >"$work/walk-feed.txt" 2>"$work/walk-feed.err" || status=$?
if [ "$status" != 0 ]; then
  cat "$work/walk-feed.txt" "$work/walk-feed.err" >&2
  exit 1
fi
grep '^atspi_walk:' "$work/walk-feed.txt"
echo "tools/atspi_check.sh: passed"
