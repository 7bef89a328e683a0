#!/usr/bin/env bash
# Installs the Debian 12 packages Velora needs to build, test, benchmark and run.
# Skips what is installed; uses sudo when not root. Given a build folder, also
# fetches the SWF player into it (scripts/fetch-swf-player.sh).
# usage: install-deps.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config git
  clang-format clang-tidy clang
  qt6-base-dev qt6-webengine-dev qt6-multimedia-dev qt6-svg-dev
  libqt6webenginecore6-bin qt6-qpa-plugins libqt6svg6
  zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libharfbuzz-dev libfreetype-dev libfontconfig-dev libxrandr-dev
  libcpp-httplib-dev
  fonts-hosny-amiri fontconfig python3 python3-fonttools
  espeak-ng sox hunspell-ar
  chromium xvfb xauth xserver-xorg-video-dummy x11-xserver-utils
  pulseaudio pulseaudio-utils
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  unzip zip attr xdotool
  openbox xfwm4 dbus-daemon x11-utils weston xwayland
  librsvg2-bin python3-pil
  desktop-file-utils wmctrl
  libclang-rt-14-dev
  nginx openssl
)
# npm fetches the SWF player; a Node.js installed from elsewhere brings its own.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ -n "${1:-}" ]; then
  mkdir -p "$1"
  bash "$root/scripts/fetch-swf-player.sh" "$1"
fi
