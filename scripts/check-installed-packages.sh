#!/usr/bin/env bash
# Installs the three packages with apt as a user would, checks that a freshly started ibus-daemon lists the engines
# and that fcitx5 loads the add-on from where the package put it, then removes them again and checks that none of
# their files is left. Root only; one run at a time on a machine (a lock), and packages of these names that were
# installed before are refused rather than replaced.
#   scripts/check-installed-packages.sh <runetab.deb> <runetab-ibus.deb> <runetab-fcitx5.deb> </usr/lib/.../librunetab.so>
set -euo pipefail
cd "$(dirname "$0")/.."
(($# == 4)) || { echo "usage: $0 <runetab.deb> <runetab-ibus.deb> <runetab-fcitx5.deb> <add-on path>" >&2; exit 2; }
packages=("$(realpath "$1")" "$(realpath "$2")" "$(realpath "$3")")
addon=$4
names=(runetab runetab-ibus runetab-fcitx5)
files=(/usr/bin/runetab /usr/libexec/runetab-ibus /usr/share/ibus/component/runetab.xml "$addon"
  /usr/share/fcitx5/addon/runetab.conf)

fail() {
  echo "check-installed-packages: $*" >&2
  exit 1
}

((EUID == 0)) || fail "installing needs root"
exec 9>/tmp/runetab-installed-packages.lock
flock 9
for name in "${names[@]}"; do
  if [[ $(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true) == installed ]]; then
    fail "$name is installed already; remove it first"
  fi
done

apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
remove() {
  "${apt_get[@]}" purge -y "${names[@]}" </dev/null >/dev/null
}
trap remove EXIT
"${apt_get[@]}" install -y --no-install-recommends "${packages[@]}" </dev/null >/dev/null
for file in "${files[@]}"; do
  [[ -f $file ]] || fail "installed, $file is missing"
done

# A daemon started after the installation, on a socket and with a cache of its own, knows the engines.
scripts/with-desktop.sh bash -c '
  export IBUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/ibus
  ibus-daemon --panel=disable --config=disable --address="$IBUS_ADDRESS" >"$XDG_RUNTIME_DIR/ibus.log" 2>&1 &
  daemon=$!
  trap "kill $daemon" EXIT
  for _ in $(seq 100); do
    engines=$(ibus list-engine 2>/dev/null) && [[ -n $engines ]] && break
    sleep 0.2
  done
  grep -q "runetab:de - Alt codes: German" <<<"$engines" || { echo "ibus-daemon lists no engine of runetab" >&2; exit 1; }
  fcitx5 --disable=all --enable=runetab,keyboard,xcb >"$XDG_RUNTIME_DIR/fcitx5.log" 2>&1 &
  fcitx5=$!
  for _ in $(seq 100); do
    grep -q "Loaded addon runetab" "$XDG_RUNTIME_DIR/fcitx5.log" && break
    sleep 0.1
  done
  kill $fcitx5 2>/dev/null || true
  grep -q "Loaded addon runetab" "$XDG_RUNTIME_DIR/fcitx5.log" || { cat "$XDG_RUNTIME_DIR/fcitx5.log" >&2; echo "fcitx5 did not load the add-on" >&2; exit 1; }
' || fail "the installed input methods did not start (above)"
echo "installed: a fresh ibus-daemon lists the engines, fcitx5 loads the add-on"

trap - EXIT
remove
for file in "${files[@]}"; do
  [[ ! -e $file ]] || fail "removed, $file is left"
done
for name in "${names[@]}"; do
  [[ -z $(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true) ]] || fail "$name is still known to dpkg"
done
echo "removed: none of their files is left"
