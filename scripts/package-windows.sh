#!/usr/bin/env bash
# Makes the Windows downloads from the cross-built runetab.exe (scripts/build-windows.sh): an MSI installer built by
# wixl from packaging/windows/runetab.wxs, and a portable zip of the exe with the licence and a short read-me (both
# with CR LF line ends, as Notepad wants them). Prints the paths of the MSI and the zip, one a line, alone on
# standard output.
#   scripts/package-windows.sh [output directory (default build-windows/package)] [version (default the project's)]
# The version is CMakeLists.txt's project() version; another one is for the upgrade test, which needs an older build.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

out=${1:-build-windows/package}
version=${2:-$(sed -nE 's/^project\(runetab VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)}
[[ $version =~ ^[0-9]+(\.[0-9]+){1,2}$ ]] || { echo "package-windows.sh: version '$version' is not n.n or n.n.n" >&2; exit 2; }
exe=build-windows/bin/runetab.exe
[[ -f $exe ]] || { echo "package-windows.sh: no $exe: build it first (scripts/build-windows.sh)" >&2; exit 1; }
for tool in wixl zip convert; do
  command -v $tool >/dev/null || { echo "package-windows.sh: no $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

# wixl takes its sources by names relative to where it runs.
stage=$(mktemp -d "${TMPDIR:-/tmp}/runetab-package-windows.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/runetab.exe"
convert data/icons/runetab.xpm -strip "$stage/runetab.ico"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/README.txt.in >"$stage/README.txt"

mkdir -p "$out"
out=$(realpath "$out")
msi=$out/runetab-$version-x64.msi
zip=$out/runetab-$version-x64.zip
rm -f "$msi" "$zip"
(cd "$stage" && wixl --arch x64 -D Version="$version" -D Exe=runetab.exe -D Icon=runetab.ico -o "$msi" \
  "$OLDPWD/packaging/windows/runetab.wxs")
(cd "$stage" && zip -q -X "$zip" runetab.exe LICENSE.txt README.txt)
printf '%s\n' "$msi" "$zip" >&3
