#!/usr/bin/env bash
# Installs everything the build, the window and every check of tools/test.sh
# need, on Debian 12: this is the one list. Needs root, or sudo.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "tools/install-deps.sh: installing the Debian packages needs root or sudo; run it as root, or install sudo" >&2
    exit 1
  fi
  SUDO="sudo"
fi
packages=(
  # the build
  build-essential cmake pkg-config git ca-certificates file
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6help6 qt6-svg-dev
  libqt6sql6-sqlite libgl-dev libfontconfig-dev
  # the engines: Boost.Math (root finders, Bessel functions), Eigen (the
  # field solver's dense solve), nlohmann-json (the command line's JSON)
  libboost-dev libeigen3-dev nlohmann-json3-dev
  # the tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # independent cross-checks of the engines: scikit-rf's line models and
  # Touchstone reader, atlc's finite-difference field solver, numpy/scipy for
  # the field solver's finite-element cross-check
  python3-scikit-rf python3-numpy python3-scipy atlc
  # clang builds the sanitized suite and the fuzz targets (libFuzzer)
  clang-14 libclang-rt-14-dev
  # the window under a virtual X server, a window manager and a screen reader's view
  fonts-liberation xvfb xauth xdotool x11-utils openbox imagemagick
  at-spi2-core dbus-x11 python3-pyatspi
  # a German locale for the tests of files written under a decimal comma
  locales
  # the Debian package and its checks
  dpkg-dev lintian desktop-file-utils appstream
)
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
# The tests' German desktop (LANG=de_DE.UTF-8); without it they are skipped.
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
