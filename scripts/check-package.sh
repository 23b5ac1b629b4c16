#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made, as a packager and a user would: lintian, the control
# fields, the contents, the hardening of the binary, and the binary itself, unpacked into a temporary directory,
# opening its window on a private desktop. Fails on the first fault.
#   scripts/check-package.sh <build-package/runetab_<version>_<arch>.deb>
set -euo pipefail
cd "$(dirname "$0")/.."
(($# == 1)) && [[ -f $1 ]] || { echo "usage: $0 <package.deb>" >&2; exit 2; }
package=$1
build=$(dirname "$package")

fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "lintian (errors and warnings fail; information tags are listed):"
lintian_status=0
lintian_output=$(lintian --display-info --fail-on error,warning "$package" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"$lintian_output" || true
((lintian_status == 0)) || fail "lintian found errors or warnings (exit $lintian_status)"

field() { dpkg-deb --field "$package" "$1"; }
version=$(sed -n 's/^project(runetab VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ $(field Version) == "$version" ]] || fail "version $(field Version), the project's is $version"
[[ $(basename "$package") == "runetab_${version}_$(field Architecture).deb" ]] || fail "file name $(basename "$package")"
for dependency in libqt6widgets6 fonts-dejavu-core fonts-liberation2; do
  [[ ", $(field Depends)," == *", $dependency "* || ", $(field Depends)," == *", $dependency,"* ]] ||
    fail "Depends lacks $dependency: $(field Depends)"
done
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"

contents=$(dpkg-deb --contents "$package")
awk '$2 != "root/root" || ($6 != "./" && $6 !~ /^\.\/usr\//) { bad = 1; print "  " $0 } END { exit bad }' <<<"$contents" ||
  fail "entries above are not root's or not under /usr"
for path in bin/runetab share/applications/app.runetab.Runetab.desktop share/metainfo/app.runetab.Runetab.metainfo.xml \
  share/icons/hicolor/scalable/apps/app.runetab.Runetab.svg share/man/man1/runetab.1.gz \
  share/doc/runetab/copyright share/doc/runetab/changelog.gz; do
  grep -q " \./usr/$path\$" <<<"$contents" || fail "the package has no /usr/$path"
done
grep -Eq ' \./usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/app\.runetab\.Runetab\.png$' <<<"$contents" ||
  fail "the package has no PNG icon"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/runetab$' <<<"$contents" || fail "/usr/bin/runetab is not mode 0755"

unpacked=$(mktemp -d "${TMPDIR:-/tmp}/runetab-package.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$package" "$unpacked"
binary=$unpacked/usr/bin/runetab
[[ $(file --brief "$binary") == *", stripped"* ]] || fail "/usr/bin/runetab is not stripped"
# Fortified calls show in the binary only where a buffer's size is known when compiling, so the flags are
# checked where they were given: on every compile of the package's build.
compiles=$(grep '"command"' "$build/compile_commands.json")
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  ! grep -v -e "$flag" <<<"$compiles" || fail "compiled without $flag (above)"
done
# Read whole first: grep -q would end a pipe early and fail it under pipefail.
elf_header=$(readelf --file-header "$binary")
dynamic=$(readelf --dynamic "$binary")
segments=$(readelf --program-headers "$binary")
imports=$(nm --dynamic --undefined-only "$binary")
grep -q 'Type:.*DYN' <<<"$elf_header" || fail "/usr/bin/runetab is not position-independent"
grep -q 'FLAGS_1.*NOW.*PIE' <<<"$dynamic" || fail "/usr/bin/runetab is not bound now as a PIE"
grep -q GNU_RELRO <<<"$segments" || fail "/usr/bin/runetab has no RELRO segment"
grep -q __stack_chk_fail <<<"$imports" || fail "/usr/bin/runetab has no stack protector"
echo "package contents, control fields and hardening: as expected"

echo "the unpacked /usr/bin/runetab on a private desktop:"
status=0
scripts/with-desktop.sh /usr/bin/python3 -B tests/e2e/test_start_and_instance.py "$binary" || status=$?
((status == 0)) || fail "the unpacked program failed its start-up test (exit $status)"
