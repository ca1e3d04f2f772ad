#!/usr/bin/env bash
# Start-up of two builds of the calculator side by side, in one run on one
# virtual X server: each round starts both, in alternating order (A B, then
# B A), each from a working directory of its own, and times launch to window
# mapped (polled every 10 ms), then closes the window as a window manager
# does. An unrecorded first round warms the caches and writes the settings
# files. Prints the medians and the median of the per-round ratios B / A.
#
#   bench/startup_compare.sh BUILD_A BUILD_B [ROUNDS]     (default 21 rounds)
#
# Needs Xvfb, xdotool and python3. Builds nothing: build Tolvani in both.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n '2,10p' "$0" >&2; exit 2; }
a=$(realpath "$1")/Tolvani
b=$(realpath "$2")/Tolvani
rounds=${3:-21}
for f in "$a" "$b"; do [ -x "$f" ] || { echo "no program at $f" >&2; exit 1; }; done
wm_delete=$(realpath tools/wm_delete.py)

source tools/xvfb_session.sh
mkdir "$work/a" "$work/b"
start_xvfb 1280x1024x24

now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }

# Starts EXE in DIR; prints the milliseconds from launch to the window mapped.
launch() {
  local dir=$1 exe=$2 t0 t1 out win=""
  t0=$(now_us)
  (cd "$dir" && exec "$exe") >>"$work/app.log" 2>&1 &
  app_pid=$!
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
  sleep 0.3
  python3 "$wm_delete" "$win"
  for _ in $(seq 1 1000); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
  kill -0 "$app_pid" 2>/dev/null && { echo "$exe did not close within 10 s" >&2; exit 1; }
  wait "$app_pid" || { echo "$exe exited with status $?" >&2; exit 1; }
  app_pid=""
  echo "$(((t1 - t0 + 500) / 1000))"
}

launch "$work/a" "$a" >/dev/null
launch "$work/b" "$b" >/dev/null
: >"$work/results"
for round in $(seq 1 "$rounds"); do
  if ((round % 2)); then
    ta=$(launch "$work/a" "$a"); tb=$(launch "$work/b" "$b")
  else
    tb=$(launch "$work/b" "$b"); ta=$(launch "$work/a" "$a")
  fi
  echo "$ta $tb" >>"$work/results"
done

python3 - "$work/results" "$1" "$2" <<'PY'
import statistics, sys
pairs = [tuple(map(int, line.split())) for line in open(sys.argv[1])]
a = [p[0] for p in pairs]; b = [p[1] for p in pairs]
def show(name, v):
    q = statistics.quantiles(v, n=4, method="inclusive")
    print(f"  {name:40} median {statistics.median(v):5.0f} ms  (IQR {q[0]:.0f}-{q[2]:.0f}, range {min(v)}-{max(v)})")
print(f"{len(pairs)} rounds, launch to window mapped, alternating order")
show("A " + sys.argv[2], a)
show("B " + sys.argv[3], b)
print(f"  B / A: median of the per-round ratios {statistics.median([y / x for x, y in pairs]):.3f}, "
      f"ratio of the medians {statistics.median(b) / statistics.median(a):.3f}")
PY
