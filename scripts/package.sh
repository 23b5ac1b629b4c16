#!/usr/bin/env bash
# Makes the Debian source package and the binary packages runetab, runetab-ibus and runetab-fcitx5 of one Debian
# release, as a distribution's build daemon would: dpkg-buildpackage in a clean root of that release that holds
# build-essential and debian/control's Build-Depends only, as an unprivileged user, without network. The root is
# made once by scripts/release-root.sh and kept in build-package/roots/ until the Build-Depends change; each build
# runs in a fresh copy and removes it after, so a build stopped half-way leaves nothing that the next one sees.
# The source is the working tree's files that git knows or would add (all of them outside git), so uncommitted
# changes are built too.
# Prints the paths of the three .deb files (the program's first), then the .dsc and the .changes, one a line, alone
# on standard output, the build's messages going to standard error, so `list=$(scripts/package.sh)` works.
#   scripts/package.sh [release codename (default this machine's)]
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

((EUID == 0)) || fail "making and entering a root of a release needs root"
scripts/install-deps.sh
release=${1:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
. scripts/debian-releases.sh
[[ -n ${debian_release_numbers[$release]:-} ]] || fail "no Debian release '$release' (${!debian_release_numbers[*]})"

source_version=$(dpkg-parsechangelog -S Version)
upstream_version=${source_version%-*}
# Every time stamp in the outputs is the latest changelog entry's, as dpkg-buildpackage takes it, unless the caller
# set one: the upstream tarball's is the upstream changelog entry's, so both releases have the same.
epoch=${SOURCE_DATE_EPOCH:-}
SOURCE_DATE_EPOCH=${epoch:-$(dpkg-parsechangelog -S Timestamp)}

out=build-package/$release
# Another tree's build may share this one's roots (scripts/check-reproducible.sh).
roots=${RUNETAB_PACKAGE_ROOTS:-build-package/roots}
mkdir -p "$out" "$roots"
rm -rf "$out"/{source,*.deb,*.ddeb,*.dsc,*.changes,*.buildinfo,*.build,*.tar.*}
out=$(realpath "$out")

# The files of the source: in a git work tree those git knows or would add, else all but the build folders.
source_files() {
  if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$PWD" ]]; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o ! -type d -printf '%P\0'
  fi
}

# The upstream tarball: the tracked and addable files but debian/, in a fixed order with fixed owners, modes and
# times, so that two clones give the same bytes.
source=$out/source/runetab-$upstream_version
mkdir -p "$source"
source_files |
  while IFS= read -r -d '' file; do [[ $file == debian/* || ! -e $file ]] || printf '%s\0' "$file"; done |
  tar --create --null --files-from=- --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
    --numeric-owner --mode=u+rw,go=rX,a-s --format=gnu --transform="s|^|runetab-$upstream_version/|" |
  xz -6 -T1 >"$out/source/runetab_$upstream_version.orig.tar.xz"
tar -xf "$out/source/runetab_$upstream_version.orig.tar.xz" -C "$out/source"
cp -r debian "$source/"
if [[ $release != "$debian_newest_release" ]]; then
  # A rebuild for the older release: an entry of its own, a minute after the one it rebuilds, so that the outputs'
  # time stamps stay the same from build to build.
  entry_date=$(date -u -R -d "@$(($(dpkg-parsechangelog -S Timestamp) + 60))")
  maintainer=$(dpkg-parsechangelog -S Maintainer)
  { printf 'runetab (%s~deb%su1) %s; urgency=medium\n\n  * Rebuild for Debian %s.\n\n -- %s  %s\n\n' \
      "$source_version" "${debian_release_numbers[$release]}" "$release" "${debian_release_numbers[$release]}" \
      "$maintainer" "$entry_date"
    cat debian/changelog; } >"$source/debian/changelog"
fi
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
SOURCE_DATE_EPOCH=${epoch:-$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)}

# The build root, a root of the release made by scripts/release-root.sh, anew when the Build-Depends change: it
# holds build-essential, the Build-Depends and a user to build as (passwd makes it: Debian 13 does not count it
# essential). Each build runs in a fresh copy of it.
base=$roots/build-$release
scripts/release-root.sh make "$release" "$base" debian/control
if [[ ! -f $base/etc/runetab-build-root ]]; then
  scripts/release-root.sh run "$base" sh -euc '
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends build-essential passwd "$@" </dev/null
    apt-get clean
    id builder >/dev/null 2>&1 || useradd --create-home --shell /bin/sh builder
    touch /etc/runetab-build-root' sh $(scripts/build-depends.sh)
fi
# In the release's own folder, so that one a killed build left is gone before the next.
root=$out/root
rm -rf "$root" "$root.lock"
trap 'rm -rf "$root" "$root.lock"' EXIT
cp -a "$base" "$root"
mkdir -p "$root/build"
cp -a "$out/source/." "$root/build/"
chroot "$root" chown -R builder:builder /build
# Without network, as the user. The log is kept, as a build daemon keeps it, for blhc to read the compilers' flags
# from.
log=$out/runetab_${version#*:}_$(dpkg --print-architecture).build
scripts/release-root.sh run --offline "$root" setpriv --reuid=builder --regid=builder --init-groups \
  env -i PATH=/usr/bin:/bin HOME=/home/builder LANG=C.UTF-8 SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" \
  DEB_BUILD_OPTIONS="parallel=$(nproc)" \
  sh -ec "cd /build/runetab-$upstream_version && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -sa" 2>&1 | tee "$log"
cp "$root/build/"*.{deb,dsc,changes,buildinfo} "$root/build/"*.tar.xz "$out/"
cp "$root/build/"*.ddeb "$out/" 2>/dev/null || true

arch=$(dpkg --print-architecture)
packages=()
for name in runetab runetab-ibus runetab-fcitx5; do
  package=$out/${name}_${version#*:}_$arch.deb
  [[ -f $package ]] || fail "the build made no $(basename "$package")"
  packages+=("$package")
done
printf '%s\n' "${packages[@]}" "$out/runetab_${version#*:}.dsc" "$out/runetab_${version#*:}_$arch.changes" >&3
