#!/usr/bin/env bash
# Makes the Debian package from a release build in build-package/, compiled with Debian's standard hardening
# (fortify, stack protector, full RELRO with bind-now, PIE), and prints the package's path last: alone on
# standard output, the build's messages going to standard error, so `package=$(scripts/package.sh)` works.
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
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DRUNETAB_TESTS=OFF -DRUNETAB_BENCHMARKS=OFF
cmake --build "$dir" --parallel "$(nproc)"
# A fresh staging area each time, so nothing of an earlier package's contents slips in.
rm -rf "$dir/_CPack_Packages" "$dir"/*.deb
(cd "$dir" && umask 022 && cpack -G DEB)
package=("$dir"/runetab_*.deb)
((${#package[@]} == 1)) && [[ -f ${package[0]} ]] || { echo "package.sh: cpack made no single package" >&2; exit 1; }
realpath "${package[0]}" >&3
