#!/usr/bin/env bash
# Builds the Debian package and proves it on this machine: lintian finds no
# error, it installs with apt-get (its dependencies with it), the installed
# program answers --version, --help and a wrong option, the desktop entry and
# the AppStream metadata validate, a start through the menu entry's command
# line opens the window and keeps the settings file in the configuration
# folder, and removing it leaves the machine as it was: the packages it
# brought are purged, and no file or folder of the package remains.
# Needs root (or sudo) and a virtual X server (xvfb, xdotool).
#   tools/package-check.sh [BUILD_DIRECTORY]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
package=dresk-transmission-line-calculator
desktop=/usr/share/applications/tolvani.desktop
metainfo=/usr/share/metainfo/org.dresk.tolvani.metainfo.xml

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
fail() { echo "package-check: $*" >&2; exit 1; }

tools=(lintian desktop-file-utils appstream dpkg-dev xvfb xdotool)
for t in "${tools[@]}"; do
  dpkg -s "$t" >/dev/null 2>&1 || fail "$t is not installed; tools/install-deps.sh installs it"
done

source tools/xvfb_session.sh

if dpkg -s "$package" >/dev/null 2>&1; then
  fail "$package is installed already; remove it first (this check installs and removes it)"
fi

deb=$(tools/package.sh "$build" | tail -n 1)
[ -f "$deb" ] || fail "no package built"
echo "package-check: built $deb"
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not the project's $version"

# Errors fail the check; warnings are shown.
lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
echo "package-check: lintian finds no error"
# What stands on the machine before: installed packages, and which of the
# package's paths exist already (folders such as /usr/share/icons do).
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" {print $2}' | sort; }
installed >"$work/packages.before"
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's|/$||' | grep -v '^$' >"$work/paths"
while read -r p; do [ -e "$p" ] && echo "$p"; done <"$work/paths" >"$work/paths.before" || true

remove_package() {
  # Everything installed since, the package and the dependencies it brought.
  installed >"$work/packages.after"
  mapfile -t brought < <(comm -13 "$work/packages.before" "$work/packages.after")
  if [ ${#brought[@]} -gt 0 ]; then
    $SUDO apt-get purge -y -qq "${brought[@]}" >/dev/null
  fi
}
cleanup() {
  status=$?
  dpkg -s "$package" >/dev/null 2>&1 && remove_package
  xvfb_session_cleanup
  exit $status
}
trap cleanup EXIT

$SUDO apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
echo "package-check: installed; it brought $(comm -13 "$work/packages.before" <(installed) | wc -l) packages"

# The command line, without a display.
(
  unset DISPLAY WAYLAND_DISPLAY
  [ "$(command -v Tolvani)" = /usr/bin/Tolvani ] || fail "Tolvani is not /usr/bin/Tolvani on the path"
  out=$(/usr/bin/Tolvani --version) || fail "--version failed"
  echo "package-check: Tolvani --version: $out"
  [[ "$out" == *" $version" ]] || fail "--version does not give $version"
  /usr/bin/Tolvani --help | grep -q '^Usage: Tolvani' || fail "--help gives no usage"
  status=0
  /usr/bin/Tolvani --no-such-option >/dev/null 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "an unknown option ends with status $status, not 2"
  grep -q '^Usage: Tolvani' "$work/err" || fail "an unknown option prints no usage on standard error"
  [ "$(command -v dresk)" = /usr/bin/dresk ] || fail "dresk is not /usr/bin/dresk on the path"
  out=$(/usr/bin/dresk --version) || fail "dresk --version failed"
  [[ "$out" == *" $version" ]] || fail "dresk --version does not give $version"
  /usr/bin/dresk vswr --forward 100 --reflected 4 --json | grep -q '"vswr": 1\.5' || fail "dresk vswr gives no VSWR of 1.5"
  [ -f /usr/share/man/man1/dresk.1.gz ] || fail "the package has no manual page of dresk"
)

# The licence: GPL-3.0-or-later for the program, CC0-1.0 for the metadata.
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
grep -qx 'License: GPL-3.0-or-later' "/usr/share/doc/$package/copyright" || fail "the copyright file names no GPL-3.0-or-later"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata names no project licence"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "the metadata's own licence is not CC0-1.0"
echo "package-check: licensed GPL-3.0-or-later (metadata CC0-1.0)"

desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata does not validate"

# The menu's start: its command line, run from the home folder as launchers do.
# The entry's own Exec line, not its actions' (the Line designer's comes later).
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$desktop" | head -n 1 | sed 's/ %[fFuUick]//g')
home="$work/home"
mkdir -p "$home"
start_xvfb 1024x768x24
(cd "$home" && exec env -u XDG_CONFIG_HOME HOME="$home" $exec_line) >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Dresk Transmission Line Calculator" | head -n 1) || true
[ -n "$window" ] || { cat "$work/app.log" >&2; fail "the menu start opened no window"; }
sleep 1
python3 tools/wm_delete.py "$window"
for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the window did not close"
app_pid=""
settings="$home/.config/$package/QuorvelS.ini"
[ -f "$settings" ] || fail "the menu start kept no settings file in $home/.config/$package"
[ ! -e "$home/QuorvelS.ini" ] || fail "the menu start left a settings file in the home folder"
echo "package-check: the menu start ($exec_line) opened the window and kept ${settings#"$home/"}"

remove_package
dpkg -s "$package" >/dev/null 2>&1 && fail "$package is still installed"
[ -z "$(comm -3 "$work/packages.before" <(installed))" ] || fail "the installed packages differ from before"
while read -r p; do
  if [ -e "$p" ] && ! grep -qxF "$p" "$work/paths.before"; then fail "$p is left behind"; fi
done <"$work/paths"
echo "package-check: passed (removed again, $(wc -l <"$work/paths") paths of the package checked)"
