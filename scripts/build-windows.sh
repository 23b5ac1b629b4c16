#!/usr/bin/env bash
# Installs what is missing, then cross-builds the native Windows program with MinGW-w64 (64-bit, static, stripped,
# a GUI program with its icon and manifest) in build-windows/: build-windows/bin/runetab.exe, with the small Win32
# helpers that the Wine tests and the benchmark run beside it. Further CMake options go to its configure step.
#   scripts/build-windows.sh [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The linker stamps the exe with this time, the latest changelog entry's unless set, so that builds are the same.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l debian/changelog -S Timestamp)}
generator=()
[[ -f build-windows/CMakeCache.txt ]] || generator=(-G Ninja)
cmake -S . -B build-windows "${generator[@]}" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@"
cmake --build build-windows --parallel "$(nproc)"
