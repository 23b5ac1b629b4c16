#!/usr/bin/env bash
# Makes the README's picture of the Windows program under Wine (docs/screenshots/windows-wine.png) on a private
# desktop, from build-windows/bin/runetab.exe: build it first with scripts/build-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build-windows/bin/runetab.exe ]] || { echo "no build-windows/bin/runetab.exe: run scripts/build-windows.sh" >&2; exit 1; }
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
exec scripts/with-desktop.sh /usr/bin/python3 -B scripts/screenshot-windows.py "$wine64" build-windows/bin \
  docs/screenshots/windows-wine.png
