#!/usr/bin/env bash
# Installs what is missing, builds runetab (in build/, shared with scripts/test.sh) and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
generator=()
[[ -f build/CMakeCache.txt ]] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target runetab

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "runetab needs a graphical desktop, but neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi
exec build/bin/runetab
