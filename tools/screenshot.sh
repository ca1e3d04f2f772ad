#!/usr/bin/env bash
# Starts the built calculator under a virtual X server and saves a picture
# of its whole window. Builds nothing.
#   tools/screenshot.sh [PATH/TO/Tolvani] [OUTPUT.png]
# The window opens at its design client size (552 x 436) from a settings
# file in a scratch working directory, so the picture compares 1:1 with the
# layout tables.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build-qt/Tolvani}")
out=$(realpath -m "${2:-docs/screenshot.png}")
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM

display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
Xvfb ":${display}" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":${display}"
for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Without a window manager there is no frame: outer size = client size.
printf '[Position]\nLeft=0\nTop=0\nWidth=552\nHeight=436\n' >"$work/QuorvelS.ini"
(cd "$work" && exec "$exe") >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name "Dresk Transmission Line Calculator" | head -n 1)
[ -n "$window" ] || { echo "the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
# Let the first activation fill the calculators and the window repaint.
sleep 1.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "saved $out"
