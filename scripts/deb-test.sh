#!/usr/bin/env bash
# make deb-test: the Debian package in a Debian 12 root of its own, made by
# debootstrap (scripts/deb-test-inside.sh runs there): installed with apt,
# started offscreen by a learner up to the title screen, brought up to date
# keeping the learner's settings, removed with velora --uninstall and apt's
# purge, and nothing of Velora left. Needs root (debootstrap, chroot); the
# root's mounts live in a mount and process namespace of the run's own.
# usage: deb-test.sh BUILD   (VELORA_DEBIAN_MIRROR: another Debian mirror)
set -euo pipefail
build=$(cd "${1:?usage: deb-test.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mirror=${VELORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
deb=$(ls "$build"/deb/velora_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "deb-test: no package in $build/deb (make deb)" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "deb-test: needs root for debootstrap and chroot" >&2; exit 1; }

echo "deb-test: the package's own checks (lintian, AppStream, desktop entry)"
lintian --fail-on error "$deb" || { echo "deb-test: lintian reports errors" >&2; exit 1; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  { echo "deb-test: appstreamcli refuses the metainfo" >&2; exit 1; }
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop ||
  { echo "deb-test: the desktop entry is not valid" >&2; exit 1; }

work="$build/deb-test"
root="$work/root"
cache="$build/deb-cache"  # downloaded packages, kept between runs
rm -rf "$work"
mkdir -p "$work" "$cache/archives/partial"
echo "deb-test: a Debian 12 root (debootstrap from $mirror)"
if ! debootstrap --variant=minbase --cache-dir="$cache" bookworm "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1; then
  tail -20 "$work/debootstrap.log" >&2
  echo "deb-test: debootstrap failed" >&2
  exit 1
fi
cp "$deb" "$root/tmp/velora.deb"
cp "$here/deb-test-inside.sh" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf"

timeout 900 unshare --mount --pid --fork --propagation private bash -c '
  set -e
  root=$1 cache=$2
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  chroot "$root" bash /tmp/deb-test-inside.sh' deb-test "$root" "$cache"
echo "deb-test: passed"
rm -rf "$work"
