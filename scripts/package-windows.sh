#!/usr/bin/env bash
# Makes the Windows downloads from the cross-built runetab.exe (scripts/build-windows.sh): an MSI installer built by
# wixl from packaging/windows/runetab.wxs, and a portable zip of the exe with the licence and a short read-me (both
# with CR LF line ends, as Notepad wants them). Prints the paths of the MSI and the zip, one a line, alone on
# standard output. Both are the same bytes from build to build and from clone to clone: their times are
# SOURCE_DATE_EPOCH, the latest Debian changelog entry's unless it is set, and the MSI's codes come from what it holds.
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
for tool in wixl msibuild faketime zip convert dpkg-parsechangelog; do
  command -v $tool >/dev/null || { echo "package-windows.sh: no $tool: run scripts/install-deps.sh" >&2; exit 1; }
done

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l debian/changelog -S Timestamp)}
export TZ=UTC
# wixl and msibuild write the clock's time into the MSI's summary; they see this one.
build_time=$(date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')

# wixl takes its sources by names relative to where it runs.
stage=$(mktemp -d "${TMPDIR:-/tmp}/runetab-package-windows.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/runetab.exe"
convert data/icons/runetab.xpm -strip "$stage/runetab.ico"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/README.txt.in >"$stage/README.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

# The product code is the same for every build of a version, a new one for each version; the package code is new
# whenever what the MSI is made of changes. Both are name-based UUIDs under the upgrade code.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' packaging/windows/runetab.wxs)
inputs=$(cat "$stage/runetab.exe" "$stage/runetab.ico" packaging/windows/runetab.wxs | sha256sum | cut -d' ' -f1)
read -r product_code package_code < <(/usr/bin/python3 -c '
import sys, uuid
namespace = uuid.UUID(sys.argv[1])
print(str(uuid.uuid5(namespace, "product " + sys.argv[2])).upper(), str(uuid.uuid5(namespace, "package " + sys.argv[3])).upper())
' "$upgrade_code" "$version" "$version $inputs")
size_kb=$((($(stat -c %s "$stage/runetab.exe") + 1023) / 1024))
# The exe's file version, as its version resource has it, so that a repair or upgrade compares versions.
file_version=$version
while [[ $file_version =~ ^[0-9]+(\.[0-9]+){0,2}$ ]]; do file_version+=.0; done

mkdir -p "$out"
out=$(realpath "$out")
msi=$out/runetab-$version-x64.msi
zip=$out/runetab-$version-x64.zip
rm -f "$msi" "$zip"
(cd "$stage" && faketime "$build_time" wixl --arch x64 -D Version="$version" -D ProductCode="$product_code" \
  -D Exe=runetab.exe -D Icon=runetab.ico -D SizeKB="$size_kb" -o "$msi" "$OLDPWD/packaging/windows/runetab.wxs")
# What wixl cannot say: the file's version, and a package code of ours in place of its random one.
faketime "$build_time" msibuild "$msi" -q "UPDATE \`File\` SET \`Version\` = '$file_version' WHERE \`File\` = 'runetab.exe'"
faketime "$build_time" msibuild "$msi" -s "ASCII Runetab" "The ASCII Runetab developers" "x64;1033" "{$package_code}"
(cd "$stage" && zip -q -X "$zip" runetab.exe LICENSE.txt README.txt)
printf '%s\n' "$msi" "$zip" >&3
