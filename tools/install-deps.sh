#!/usr/bin/env bash
# Installs what the build, the window and the tests need (Debian 12).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config git ca-certificates \
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev python3-scikit-rf atlc \
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6help6 qt6-svg-dev \
  libqt6sql6-sqlite libgl-dev libsimpleini-dev fonts-liberation xvfb xauth \
  xdotool x11-utils openbox imagemagick at-spi2-core dbus-x11 python3-pyatspi \
  dpkg-dev lintian desktop-file-utils appstream >/dev/null
