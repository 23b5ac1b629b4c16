#!/usr/bin/env bash
# Checks the packages of one release that scripts/package.sh made, as a Debian developer and a user would: lintian
# (pedantic, with information tags) on the source package, the .changes and the binaries, the AppStream catalogue
# made from them (scripts/check-catalogue.py), the compilers' flags in the build log (blhc), the control fields, the
# contents, the hardening of the binaries, and then the autopkgtests in a throwaway root of that release
# (scripts/check-installed-packages.sh). Fails on the first fault.
#   scripts/check-package.sh <runetab_*.deb> <runetab-ibus_*.deb> <runetab-fcitx5_*.deb> <runetab_*.dsc> <runetab_*.changes>
set -euo pipefail
cd "$(dirname "$0")/.."
(($# == 5)) && [[ -f $1 && -f $2 && -f $3 && $4 == *.dsc && -f $4 && $5 == *.changes && -f $5 ]] ||
  { echo "usage: $0 <runetab.deb> <runetab-ibus.deb> <runetab-fcitx5.deb> <runetab.dsc> <runetab.changes>" >&2; exit 2; }
package=$1
ibus_package=$2
fcitx5_package=$3
changes=$5

fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "lintian --pedantic (errors and warnings fail; information and pedantic tags are listed):"
lintian_status=0
lintian_output=$(lintian --pedantic --display-info --fail-on error,warning "$changes" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$lintian_output" || true
((lintian_status == 0)) || fail "lintian found errors or warnings (exit $lintian_status)"

echo "the AppStream catalogue of the three packages, searched as a software centre does:"
scripts/check-catalogue.py "$package" "$ibus_package" "$fcitx5_package"

echo "blhc: every compile and link of the build with Debian's hardening flags"
blhc --bindnow "${changes%.changes}.build" || fail "blhc found missing flags (above)"
# A newer compiler's new warnings must not stop a distribution's build: warnings are errors in our own builds only.
! grep -E -e '-Werror( |$)' "${changes%.changes}.build" | head -n 3 || fail "the package build treats warnings as errors (above)"

field() { dpkg-deb --field "$package" "$1"; }
. scripts/debian-releases.sh
version=$(field Version)
release=$(debian_release_of_version "$version")
expected=$(dpkg-parsechangelog -S Version)
[[ $release == "$debian_newest_release" ]] || expected+="~deb${debian_release_numbers[$release]}u1"
[[ $version == "$expected" ]] || fail "version $version, for $release it is $expected"
[[ $(basename "$package") == "runetab_${version}_$(field Architecture).deb" ]] || fail "file name $(basename "$package")"
depends=", $(field Depends),"
for dependency in libqt6widgets6 fonts-dejavu-core fonts-liberation2; do
  [[ $depends =~ ,\ $dependency[a-z0-9]*[\ ,] ]] || fail "Depends lacks $dependency: $(field Depends)"
done
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"
[[ $(field Suggests) == "runetab-ibus, runetab-fcitx5" ]] || fail "Suggests: $(field Suggests)"
[[ $(dpkg-deb --field "$fcitx5_package" Multi-Arch) == same ]] || fail "runetab-fcitx5 is not Multi-Arch: same"

contents=$(dpkg-deb --contents "$package")
awk '$2 != "root/root" || ($6 != "./" && $6 !~ /^\.\/usr\//) { bad = 1; print "  " $0 } END { exit bad }' <<<"$contents" ||
  fail "entries above are not root's or not under /usr"
for path in bin/runetab share/applications/app.runetab.Runetab.desktop share/metainfo/app.runetab.Runetab.metainfo.xml \
  share/icons/hicolor/scalable/apps/app.runetab.Runetab.svg share/man/man1/runetab.1.gz \
  share/doc/runetab/copyright share/doc/runetab/changelog.Debian.gz; do
  grep -q " \./usr/$path\$" <<<"$contents" || fail "the package has no /usr/$path"
done
grep -Eq ' \./usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/app\.runetab\.Runetab\.png$' <<<"$contents" ||
  fail "the package has no PNG icon"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/runetab$' <<<"$contents" || fail "/usr/bin/runetab is not mode 0755"

unpacked=$(mktemp -d "${TMPDIR:-/tmp}/runetab-package.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$package" "$unpacked"
binary=$unpacked/usr/bin/runetab
# hardened <file> <what> [entry]: position-independent, bound now, RELRO, stack protector. An entry point alone (the
# program's executable, whose main only calls its library) has no buffer for a stack protector to guard. Read whole
# first: grep -q would end a pipe early and fail it under pipefail.
hardened() {
  local elf_header dynamic segments imports
  elf_header=$(readelf --file-header "$1")
  dynamic=$(readelf --dynamic "$1")
  segments=$(readelf --program-headers "$1")
  imports=$(nm --dynamic --undefined-only "$1")
  grep -q 'Type:.*DYN' <<<"$elf_header" || fail "$2 is not position-independent"
  grep -q 'FLAGS.*NOW' <<<"$dynamic" || fail "$2 is not bound now"
  grep -q GNU_RELRO <<<"$segments" || fail "$2 has no RELRO segment"
  [[ ${3:-} == entry ]] || grep -q __stack_chk_fail <<<"$imports" || fail "$2 has no stack protector"
}
hardened "$binary" /usr/bin/runetab entry
grep -q 'FLAGS_1.*NOW.*PIE' <<<"$(readelf --dynamic "$binary")" || fail "/usr/bin/runetab is not a PIE"
# The program's code, in its private library, which the executable finds relative to itself.
library=$(sed -n 's|.* \./\(usr/lib/[^/]*/runetab/librunetab-program\.so\)$|\1|p' <<<"$contents")
[[ -n $library ]] || fail "the package has no /usr/lib/<triplet>/runetab/librunetab-program.so"
hardened "$unpacked/$library" "/$library"
library_dir=${library%/*}
[[ $(readelf --dynamic "$binary") == *"Library runpath: [\$ORIGIN/../${library_dir#usr/}]"* ]] ||
  fail "/usr/bin/runetab does not look for its library in /$library_dir"

# The input methods' packages: their files where IBus and fcitx5 look, what they need, hardened too.
ibus_contents=$(dpkg-deb --contents "$ibus_package")
fcitx5_contents=$(dpkg-deb --contents "$fcitx5_package")
for path in libexec/runetab-ibus share/ibus/component/runetab.xml share/doc/runetab-ibus/copyright; do
  grep -q " \./usr/$path\$" <<<"$ibus_contents" || fail "runetab-ibus has no /usr/$path"
done
addon=$(sed -n 's|.* \./\(usr/lib/[^/]*/fcitx5/librunetab\.so\)$|\1|p' <<<"$fcitx5_contents")
[[ -n $addon ]] || fail "runetab-fcitx5 has no add-on in fcitx5's folder"
for path in share/fcitx5/addon/runetab.conf share/doc/runetab-fcitx5/copyright; do
  grep -q " \./usr/$path\$" <<<"$fcitx5_contents" || fail "runetab-fcitx5 has no /usr/$path"
done
[[ ", $(dpkg-deb --field "$ibus_package" Depends)," == *", ibus,"* ]] || fail "runetab-ibus does not depend on ibus"
[[ ", $(dpkg-deb --field "$fcitx5_package" Depends)," == *", fcitx5,"* ]] || fail "runetab-fcitx5 does not depend on fcitx5"
dpkg-deb --extract "$ibus_package" "$unpacked"
dpkg-deb --extract "$fcitx5_package" "$unpacked"
hardened "$unpacked/usr/libexec/runetab-ibus" /usr/libexec/runetab-ibus
hardened "$unpacked/$addon" "/$addon"
echo "package contents, control fields and hardening: as expected"

echo "the packages installed in a throwaway root of $release (autopkgtest):"
scripts/check-installed-packages.sh "$changes"
