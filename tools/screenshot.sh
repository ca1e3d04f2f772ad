#!/usr/bin/env bash
# Starts the built calculator under a virtual X server and saves a picture
# of its whole window. Builds nothing.
#   tools/screenshot.sh [PATH/TO/Tolvani] [OUTPUT.png]
# The window opens at its design client size (552 x 436) from a settings
# file in a scratch working directory, so the picture compares 1:1 with the
# layout tables.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/Tolvani}")
out=$(realpath -m "${2:-docs/screenshot.png}")
[ -x "$exe" ] || { echo "no program at $exe" >&2; exit 1; }

source tools/xvfb_session.sh
start_xvfb 1024x768x24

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
