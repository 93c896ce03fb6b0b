#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs, only those that are missing; packages named
# on the command line (clang for the fuzzers) are added to the list.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libx11-dev libxext-dev  # the window's size and its shared-memory picture on X
  libwayland-dev  # the window's shared-memory picture on Wayland
  libcairo2-dev libjpeg-dev fonts-dejavu-core espeak-ng
  libgtest-dev libbenchmark-dev
  xvfb x11-utils  # the tests that start the game on a virtual X display
  weston xwayland  # the tests that start the game on a Wayland compositor (inside Xvfb)
  openbox xdotool  # the second-start test: a window manager to raise the running game's window
  desktop-file-utils appstream  # the install test validates the desktop entry and metainfo
  mandoc  # the command-line test lints the manual page
)

packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
