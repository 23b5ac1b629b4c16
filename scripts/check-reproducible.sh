#!/usr/bin/env bash
# Builds the Windows downloads and this release's Debian packages again from a copy of the working tree at another
# path, kept in build-reproduce/, and checks that each is the same bytes as the build in this tree (build-windows/,
# build-package/<release>/, which must be there); prints the checksums.
#   scripts/check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

fail() {
  echo "check-reproducible: $*" >&2
  exit 1
}

# The outputs of a tree, relative to it.
outputs() {
  (cd "$1" && ls build-windows/bin/runetab.exe build-windows/package/*.msi build-windows/package/*.zip \
    "build-package/$release/"*.deb)
}
first=$(outputs .) || fail "build the downloads and the packages first"

# The copy: the files git knows or would add, as a clone has them; its build folders stay for the next run.
copy=build-reproduce/runetab
mkdir -p "$copy"
find "$copy" -mindepth 1 -maxdepth 1 ! -name 'build-*' -exec rm -rf {} +
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [[ ! -e $file ]] || printf '%s\0' "$file"; done |
  tar --create --null --files-from=- | tar --extract --directory "$copy"
# The exe linked anew, so that it is this tree's link, not one kept from an earlier run.
rm -f "$copy/build-windows/bin/runetab.exe"
(cd "$copy" && scripts/build-windows.sh && scripts/package-windows.sh >/dev/null &&
  RUNETAB_PACKAGE_ROOTS=$OLDPWD/build-package/roots scripts/package.sh "$release" >/dev/null)

echo "the outputs of two trees, $PWD and $PWD/$copy:"
status=0
while read -r file; do
  [[ -f $copy/$file ]] || { echo "  $file: the copy made none" >&2; status=1; continue; }
  sum=$(sha256sum <"$file" | cut -d' ' -f1)
  copy_sum=$(sha256sum <"$copy/$file" | cut -d' ' -f1)
  if [[ $sum == "$copy_sum" ]]; then
    echo "  $sum  $file"
  else
    echo "  $file differs: $sum here, $copy_sum in the copy" >&2
    status=1
  fi
done <<<"$first"
((status == 0)) || fail "the builds are not reproducible (above)"
