#!/usr/bin/env bash
# Opens the Line designer beside the calculator on small screens, bare and
# under a window manager, and checks that all of its frame lies on the
# screen once the field solution is in (the window must not grow over the
# edge after it is placed). Line types with the widest results: the
# coaxial line, the microstrip at 5 GHz (dispersion shown) and the coupled
# microstrip. Usage: tools/designer_placement_check.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/Tolvani}")
. tools/xvfb_session.sh
failures=0
check() {  # SCREEN WM TYPE SETTINGS...
  local screen=$1 wm=$2 type=$3
  shift 3
  start_xvfb "${screen}x24"
  local wm_pid=""
  if [ "$wm" = openbox ]; then
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
  fi
  rm -rf "$work/settings" && mkdir -p "$work/settings"
  printf '[LineDesigner]\nType=%s\n' "$type" >"$work/settings/QuorvelS.ini"
  for line in "$@"; do printf '%s\n' "$line" >>"$work/settings/QuorvelS.ini"; done
  "$program" --settings-dir "$work/settings" --lines >"$work/app.log" 2>&1 &
  app_pid=$!
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name '^Line designer$' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  # The settling pause and the solve, on a loaded machine.
  sleep 4
  local sw=${screen%x*} sh=${screen#*x} x y w h l=0 r=0 t=0 b=0 extents
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
                                    /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
  local fx=$((x - l)) fy=$((y - t)) fw=$((w + l + r)) fh=$((h + t + b))
  local verdict=ok
  if [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + fw)) -gt "$sw" ] || [ $((fy + fh)) -gt "$sh" ]; then
    verdict=OFF-SCREEN
    failures=$((failures + 1))
  fi
  echo "designer_placement_check: $screen ${wm:-bare} $type: frame ${fw}x${fh} at $fx,$fy: $verdict"
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true
  app_pid=""
  [ -n "$wm_pid" ] && { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null || true; }
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
for screen in 1366x768 1280x720; do
  for wm in bare openbox; do
    check "$screen" "$wm" coax
    check "$screen" "$wm" microstrip "microstrip.f=5 GHz"
    check "$screen" "$wm" coupled-microstrip "coupled-microstrip.f=5 GHz"
  done
done
[ "$failures" = 0 ] && echo "designer_placement_check: passed" || { echo "designer_placement_check: $failures off the screen" >&2; exit 1; }
