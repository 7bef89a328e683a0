#!/usr/bin/env bash
# Installs the Debian 12 packages Velora needs for one purpose, skipping what is
# installed; uses sudo when not root. Waits for the package manager's lock when
# another install is running. Given a build folder, also fetches the SWF player
# into it (scripts/fetch-swf-player.sh).
# usage: install-deps.sh [--for build|run|test|bench|fuzz|deb] [BUILD]
#   build  what building the programs and tests needs
#   run    build, plus what the demo course's build and playing it need (make run)
#   test   run, plus the tools the tests drive (make test)
#   bench  test, plus the benchmarks' peers; fuzz: build, plus clang's libFuzzer
#   deb    build, plus what packaging and its check in a Debian root need
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
purpose=test
if [ "${1:-}" = "--for" ]; then
  purpose=${2:?usage: install-deps.sh [--for PURPOSE] [BUILD]}
  shift 2
fi

build_packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-declarative-dev qt6-webengine-dev qt6-multimedia-dev qt6-svg-dev
  libqt6webenginecore6-bin qt6-qpa-plugins libqt6svg6
  zlib1g-dev libcurl4-openssl-dev libpulse-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libicu-dev libharfbuzz-dev libfreetype-dev libfontconfig-dev libxrandr-dev libx11-dev
  fonts-hosny-amiri fontconfig python3 python3-fonttools
)
run_packages=(
  espeak-ng sox librsvg2-bin python3-pil
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
)
test_packages=(
  clang-format clang-tidy
  chromium xvfb xauth xserver-xorg-video-dummy x11-xserver-utils
  pulseaudio pulseaudio-utils
  unzip zip attr xdotool
  openbox xfwm4 dbus-daemon x11-utils weston xwayland
  desktop-file-utils wmctrl
  at-spi2-core python3-pyatspi
  nginx openssl
)
bench_packages=(hunspell-ar fonts-noto-core fonts-kacst fonts-sil-scheherazade fonts-arabeyes libharfbuzz-bin)
fuzz_packages=(clang libclang-rt-14-dev)
deb_packages=(debootstrap lintian appstream dpkg-dev file)

packages=("${build_packages[@]}")
case "$purpose" in
  build) ;;
  run) packages+=("${run_packages[@]}") ;;
  test) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
  bench) packages+=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  fuzz) packages+=("${fuzz_packages[@]}") ;;
  deb) packages+=("${run_packages[@]}" "${deb_packages[@]}") ;;
  *) echo "install-deps.sh: no such purpose: $purpose" >&2; exit 2 ;;
esac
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
  # Another install holding a lock is waited for (up to 10 minutes), not failed on:
  # dpkg's lock by apt itself, the package lists' lock by trying again.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  for attempt in $(seq 60); do
    $sudo apt-get "${lock_wait[@]}" update -qq && break
    [ "$attempt" -eq 60 ] && exit 1
    echo "install-deps.sh: the package lists are busy; trying again in 10 s" >&2
    sleep 10
  done
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

if [ -n "${1:-}" ]; then
  mkdir -p "$1"
  bash "$root/scripts/fetch-swf-player.sh" "$1"
fi
