#!/usr/bin/env bash
# Installs every package that building, running and testing runetab needs, on Debian 12 or 13: debian/control's
# Build-Depends (scripts/build-depends.sh) and what the tests, the benchmarks and the other builds need besides, each
# name one that both releases offer (clang's runtime by the unversioned name of the release's default clang).
# Quick and silent when everything is there already.
set -euo pipefail

packages=(
  # build, beside the Build-Depends
  build-essential ninja-build
  # fuzzing and sanitizers with clang
  clang libclang-rt-dev
  # tests and benchmarks
  libbenchmark-dev libxcb1-dev
  # the Alt + keypad entry's IBus engine and fcitx5 add-on, tested through them into GTK3 (python3-gi) and Qt 6
  # fields
  ibus ibus-gtk3 fcitx5 fcitx5-frontend-gtk3 fcitx5-frontend-qt6 python3-gi gir1.2-gtk-3.0
  # Qt 6 Widgets with its xcb, Wayland and offscreen platforms, and the GTK theme GNOME desktops load
  qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-gtk-platformtheme
  # a private desktop for the end-to-end tests
  xvfb openbox xdotool x11-utils x11-xserver-utils x11-xkb-utils wmctrl imagemagick
  # programs of other toolkits that the Alt + keypad entry types into, in its tests and its benchmark
  xterm chromium firefox-esr python3-gi gir1.2-gtk-3.0 gir1.2-gtk-4.0 python3-tk
  # a headless Wayland compositor for the Wayland-only session
  weston
  dbus dbus-session-bus-common at-spi2-core python3 python3-pyatspi
  # the faces the chart and the captions are drawn in
  fonts-dejavu-core fonts-liberation2
  # the Debian packages: their build and test roots, their checks, and the catalogue a software centre searches
  dpkg-dev autopkgtest lintian blhc appstream-compose gir1.2-appstream-1.0
  # headless GNOME Shell and KWin for the end-to-end tests on those desktops (tests/desktops/): the compositors,
  # GNOME's X settings daemon and KWin's decoration, the bus and D-Bus tools their control scripts use, and what the
  # display shim and KWin's fake input client are built from
  gnome-shell mutter xwayland gnome-settings-daemon gsettings-desktop-schemas
  kwin-wayland kwin-common breeze
  dbus-daemon libglib2.0-bin python3-gi gir1.2-glib-2.0 procps util-linux
  gcc libc6-dev libwayland-dev libwayland-bin plasma-wayland-protocols
  # the Windows program, cross-built and tested under Wine (64-bit only); its OEM face is drawn from Terminus
  g++-mingw-w64-x86-64 wine64 fonts-terminus
  # its installer (an MSI from WiX sources, read back by msiinfo, its clock fixed by faketime) and its portable zip
  wixl msitools faketime zip
  # the root of the other Debian release that the tests run in again (scripts/release-root.sh)
  mmdebstrap iproute2
)
mapfile -t -O "${#packages[@]}" packages < <("$(dirname "$0")/build-depends.sh")

installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  if ! grep -qx "installed $package" <<<"$installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=(env DEBIAN_FRONTEND=noninteractive)
if ((EUID != 0)); then
  as_root=(sudo "${as_root[@]}")
fi
apt_get=("${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=600)

echo "Installing Debian packages: ${missing[*]}"
"${apt_get[@]}" update </dev/null
"${apt_get[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
