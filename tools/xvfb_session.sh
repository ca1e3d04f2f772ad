# Sourced by the scripts that run the window on a virtual X server. Makes a
# scratch directory $work (removed on exit, with the server and any program
# whose pid is in $app_pid), a private runtime directory, and with
# start_xvfb [SCREEN] a server on the first free display, exported in
# DISPLAY, started with -noreset: otherwise it resets whenever its last
# client leaves, and every X call of the next start is slower.
work=$(mktemp -d)
xvfb_pid="" app_pid=""
xvfb_session_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap xvfb_session_cleanup EXIT

mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM

start_xvfb() {
  local screen=${1:-1280x1024x24} display=90
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
  Xvfb ":${display}" -screen 0 "$screen" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":${display}"
  for _ in $(seq 1 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "Xvfb did not start on $DISPLAY" >&2
  cat "$work/xvfb.log" >&2
  return 1
}
