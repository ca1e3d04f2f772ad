#!/usr/bin/env bash
# Start-up time and peak memory of the calculator against an empty Qt 6
# window, on a virtual X server, taken the way a user feels them: from launch
# until the window is mapped, then the peak resident set (VmHWM) and the CPU
# time used once it has settled. Each round starts the empty window, the
# empty window with one line of text (the floor for any window that shows
# text), the calculator in a working directory without its help file and
# one with it. Each program is closed the way a window manager closes it, so
# the calculator writes its settings file and reads it at its next start, as
# it does in use.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]      (defaults: build-perf, 15)
#
# Needs Xvfb, xdotool and python3. Builds nothing: build Tolvani and
# dresk_empty_window first. Run it with nothing else of yours running.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-perf}")
rounds=${2:-15}
settle=0.5
tolvani="$build/Tolvani"
empty="$build/dresk_empty_window"
help="$build/Tolvani.qch"
for f in "$tolvani" "$empty"; do [ -x "$f" ] || { echo "no program at $f" >&2; exit 1; }; done
[ -f "$help" ] || { echo "no help file at $help" >&2; exit 1; }
wm_delete=$(realpath tools/wm_delete.py)

source tools/xvfb_session.sh
mkdir "$work/empty" "$work/text" "$work/nohelp" "$work/help"
cp "$help" "$work/help/"
start_xvfb 1280x1024x24

now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }

# CPU time of every thread of process $1 so far, in milliseconds.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d", ns / 1e6 + 0.5}'; }

# Starts EXE [ARG] in DIR; prints "MILLISECONDS VMHWM_KIB CPU_MILLISECONDS".
launch() {
  local dir=$1 exe=$2 arg=${3:-} t0 t1 out win="" hwm cpu
  t0=$(now_us)
  (cd "$dir" && exec "$exe" $arg) >>"$work/app.log" 2>&1 &
  app_pid=$!
  # Polled every 10 ms: xdotool's own --sync waits 500 ms between tries.
  for _ in $(seq 1 3000); do
    out=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true)
    if [ -n "$out" ]; then
      t1=$(now_us)
      win=${out%%$'\n'*}
      break
    fi
    sleep 0.01
  done
  [ -n "$win" ] || { echo "$exe: no window within 30 s" >&2; cat "$work/app.log" >&2; exit 1; }
  sleep "$settle"
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status")
  cpu=$(cpu_ms "$app_pid")
  python3 "$wm_delete" "$win"
  for _ in $(seq 1 1000); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "$exe did not close within 10 s" >&2
    exit 1
  fi
  wait "$app_pid" || { echo "$exe exited with status $?" >&2; exit 1; }
  app_pid=""
  echo "$(((t1 - t0 + 500) / 1000)) $hwm $cpu"
}

# One unrecorded round: file caches, the font cache and the settings files.
launch "$work/empty" "$empty" >/dev/null
launch "$work/text" "$empty" text >/dev/null
launch "$work/nohelp" "$tolvani" >/dev/null
launch "$work/help" "$tolvani" >/dev/null

: >"$work/results"
for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds" >&2
  echo "empty $round $(launch "$work/empty" "$empty")" >>"$work/results"
  echo "text $round $(launch "$work/text" "$empty" text)" >>"$work/results"
  echo "nohelp $round $(launch "$work/nohelp" "$tolvani")" >>"$work/results"
  echo "help $round $(launch "$work/help" "$tolvani")" >>"$work/results"
done
[ -f "$work/nohelp/QuorvelS.ini" ] || { echo "the calculator wrote no settings file" >&2; exit 1; }

python3 - "$work/results" "$rounds" "$settle" <<'EOF'
import statistics
import sys

runs = {}
for line in open(sys.argv[1]):
    kind, rnd, ms, hwm, cpu = line.split()
    runs.setdefault(kind, {})[int(rnd)] = (int(ms), int(hwm), int(cpu))
names = {"empty": "empty Qt 6 window", "text": "empty window + one text", "nohelp": "Tolvani, no help file",
         "help": "Tolvani, help file there"}
columns = ("start-up ms", "VmHWM KiB", "CPU ms")


def spread(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return f"{statistics.median(values):7.0f}  (IQR {q[0]:.0f}-{q[2]:.0f}, range {min(values)}-{max(values)})"


print(f"{sys.argv[2]} rounds. start-up: launch to window mapped. VmHWM and CPU (all threads): "
      f"{sys.argv[3]} s after mapping.\nMedian (interquartile range, range).")
for i, column in enumerate(columns):
    print(f"\n{column}")
    for kind in ("empty", "text", "nohelp", "help"):
        print(f"  {names[kind]:26} {spread([v[i] for v in runs[kind].values()])}")
print("\nmedian of the per-round ratios to the empty window")
empty = runs["empty"]
for kind in ("text", "nohelp", "help"):
    ratios = [statistics.median([runs[kind][r][i] / empty[r][i] for r in empty]) for i in range(3)]
    print(f"  {names[kind]:26} " + ", ".join(f"{c} {x:.2f}" for c, x in zip(columns, ratios)))
EOF
