#!/usr/bin/env bash
# Makes the Debian packages from a release build in build-package/, compiled with Debian's standard hardening
# (fortify, stack protector, full RELRO with bind-now, PIE): runetab, runetab-ibus and runetab-fcitx5. Prints their
# paths last, one a line, the program's first: alone on standard output, the build's messages going to standard
# error, so `list=$(scripts/package.sh)` works.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

scripts/install-deps.sh
dir=build-package
# The flags a Debian package build gets (DEB_BUILD_OPTIONS and dpkg's other settings count as there), with
# every hardening feature on: bind-now is not on by default.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

generator=()
[[ -f $dir/CMakeCache.txt ]] || generator=(-G Ninja)
# A release build (NDEBUG) at Debian's optimisation level, which dpkg-buildflags sets.
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DRUNETAB_TESTS=OFF -DRUNETAB_BENCHMARKS=OFF
cmake --build "$dir" --parallel "$(nproc)"
# A fresh staging area each time, so nothing of an earlier package's contents slips in.
rm -rf "$dir/_CPack_Packages" "$dir"/*.deb
(cd "$dir" && umask 022 && cpack -G DEB)
packages=()
for name in runetab runetab-ibus runetab-fcitx5; do
  found=("$dir/${name}_"*.deb)
  ((${#found[@]} == 1)) && [[ -f ${found[0]} ]] || { echo "package.sh: cpack made no single $name package" >&2; exit 1; }
  packages+=("$(realpath "${found[0]}")")
done
printf '%s\n' "${packages[@]}" >&3
