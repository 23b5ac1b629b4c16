#!/usr/bin/env bash
# Runs the packages' autopkgtests (debian/tests/: the installed program on a private desktop, the engines listed by a
# fresh ibus-daemon, the add-on loaded by fcitx5, nothing left after a purge) with autopkgtest's null backend inside
# a throwaway root of the release the packages were built for, never on this machine: packages of these names
# installed here do not matter, and a run stopped half-way leaves nothing that the next one sees. The root is made
# by scripts/release-root.sh, with the tests' dependencies installed, kept in build-package/roots/ until
# debian/tests/control changes, and copied afresh for each run.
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
base=build-package/roots/test-$release
scripts/release-root.sh make "$release" "$base" debian/tests/control
if [[ ! -f $base/etc/runetab-test-root ]]; then
  # The package lists stay, for the packages under test to find what they depend on.
  scripts/release-root.sh run "$base" sh -euc '
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends autopkgtest "$@" </dev/null
    apt-get clean
    touch /etc/runetab-test-root' sh $test_depends
fi

packages=$(dirname "$changes")
out=$packages/autopkgtest
root=$packages/autopkgtest-root
rm -rf "$out" "$out.log" "$root" "$root.lock"
trap 'rm -rf "$root" "$root.lock"' EXIT
cp -a "$base" "$root"
# autopkgtest runs inside the copy, on it (its null backend); the copy goes after the run, so the purge test may
# break it.
status=0
scripts/release-root.sh run --bind "$packages:/packages" "$root" autopkgtest --output-dir /packages/autopkgtest \
  --ignore-restrictions=breaks-testbed "/packages/$(basename "$changes")" -- null >"$out.log" 2>&1 || status=$?
# 2: a test said it was skipped (skippable, exit 77), which the summary shows.
((status == 0 || status == 2)) || { tail -n 40 "$out.log" >&2; fail "the autopkgtests failed (exit $status; logs in $out.log and $out/)"; }
echo "autopkgtests on $release: $(tr '\n' ' ' <"$out/summary")"
