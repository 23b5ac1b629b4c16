#!/usr/bin/env bash
# Runs the packages' autopkgtests (debian/tests/: the installed program on a private desktop, the engines listed by a
# fresh ibus-daemon, the add-on loaded by fcitx5, nothing left after a purge) with autopkgtest's chroot backend, in
# a throwaway root of the release the packages were built for, never on this machine: packages of these names
# installed here do not matter, and a run stopped half-way leaves nothing that the next one sees. The root is made
# with mmdebstrap, with the tests' dependencies installed, and kept in build-package/roots/ until debian/tests/control
# changes, and unpacked afresh for each run.
#   scripts/check-installed-packages.sh <runetab_*.changes>
set -euo pipefail
cd "$(dirname "$0")/.."
(($# == 1)) && [[ $1 == *.changes && -f $1 ]] || { echo "usage: $0 <runetab_*.changes>" >&2; exit 2; }
changes=$(realpath "$1")

fail() {
  echo "check-installed-packages: $*" >&2
  exit 1
}

((EUID == 0)) || fail "making a root of a release needs root"
. scripts/debian-releases.sh
version=$(sed -n 's/^Version: //p' "$changes")
release=$(debian_release_of_version "$version")

# What the tests need besides the packages under test, from their Depends fields, and what autopkgtest unpacks the
# source package and serves the packages under test with.
test_depends=$({ echo dpkg-dev apt-utils | tr ' ' '\n'; sed -n '/^Depends:/,/^[^ ]/{/^Depends:/s/^[^:]*://;/^[^ ]/d;p}' debian/tests/control |
  tr ',' '\n'; } | sed -E 's/[[:space:]]//g' | grep -v -e '^$' -e '^runetab' | sort -u)
roots=build-package/roots
key=$(printf '%s\n' "$release" "$test_depends" | sha256sum | cut -c1-16)
tarball=$roots/test-$release-$key.tar
if [[ ! -f $tarball ]]; then
  mkdir -p "$roots"
  rm -f "$roots/test-$release-"*.tar
  echo "check-installed-packages: making the test root of $release"
  # The package lists stay, for the packages under test to find what they depend on.
  mmdebstrap --variant=apt --mode=root --format=tar --include="$(tr '\n' , <<<"$test_depends")" \
    --skip=cleanup/apt/lists \
    "$release" "$tarball.partial" \
    "deb http://deb.debian.org/debian $release main" \
    "deb http://deb.debian.org/debian $release-updates main" \
    "deb http://deb.debian.org/debian-security $release-security main"
  mv "$tarball.partial" "$tarball"
fi

out=$(dirname "$changes")/autopkgtest
root=$(dirname "$changes")/autopkgtest-root
rm -rf "$out" "$out.log" "$root"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"
tar -xf "$tarball" -C "$root"
root=$(realpath "$root")
# The chroot backend in a fresh copy of the root, whose mounts live in a namespace of their own and end with it,
# however the run ends. The root goes after the run, so the purge test may break it.
status=0
unshare --mount --pid --fork --kill-child -- bash -euc '
  mount -t proc proc "$1/proc"
  mount --rbind /dev "$1/dev"
  for dir in dev/shm tmp run; do mount -t tmpfs tmpfs "$1/$dir"; done
  shift
  exec autopkgtest "$@"' bash "$root" --output-dir "$out" --ignore-restrictions=breaks-testbed "$changes" -- chroot "$root" \
  >"$out.log" 2>&1 || status=$?
((status == 0)) || { tail -n 40 "$out.log" >&2; fail "the autopkgtests failed (exit $status; logs in $out.log and $out/)"; }
echo "autopkgtests on $release: $(tr '\n' ' ' <"$out/summary")"
