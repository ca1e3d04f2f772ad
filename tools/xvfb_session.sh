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
  # -displayfd lets the server take the first display that is free, which
  # also counts servers whose lock files are not in this /tmp (another root
  # on the same machine shares the abstract socket names).
  local screen=${1:-1280x1024x24} display=""
  Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    display=$(cat "$work/xvfb.display" 2>/dev/null || true)
    if [ -n "$display" ]; then
      export DISPLAY=":${display}"
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "Xvfb did not start${display:+ on :$display}" >&2
  cat "$work/xvfb.log" >&2
  return 1
}
