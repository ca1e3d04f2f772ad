#!/usr/bin/env bash
# Starts the built calculator under a virtual X server, opens the velocity
# factor field's context menu with Shift+F10 and its Cable submenu, and saves
# a picture of the screen around the window. Builds nothing.
#   tools/screenshot_cable_menu.sh [PATH/TO/Tolvani] [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/Tolvani}")
out=$(realpath -m "${2:-docs/cable-menu.png}")
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 1; }

source tools/xvfb_session.sh
start_xvfb 1024x768x24

printf '[Position]\nLeft=0\nTop=0\nWidth=552\nHeight=436\n' >"$work/QuorvelS.ini"
mkdir -p "$work/data"
(cd "$work" && XDG_DATA_HOME="$work/data" exec "$exe") >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name "Dresk Transmission Line Calculator" | head -n 1)
[ -n "$window" ] || { echo "the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 1.5
# Into the velocity-factor field (design position 55, 272, size 41 x 22),
# then the context menu from the keyboard, Cable (its key b) and 50 Ω coaxial.
xdotool mousemove --window "$window" 70 283 click 1
sleep 0.3
xdotool key shift+F10
sleep 0.5
xdotool key b
sleep 0.4
xdotool key Right
sleep 0.6
mkdir -p "$(dirname "$out")"
import -window root -crop 1000x768+0+0 "$out"
echo "saved $out"
