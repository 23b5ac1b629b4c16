#!/usr/bin/env bash
# Makes the README's screenshots (docs/screenshots/*.png) from the real program on a private desktop.
#   scripts/screenshots.sh [path of runetab]     (default: build/bin/runetab)
set -euo pipefail
cd "$(dirname "$0")/.."
runetab=${1:-build/bin/runetab}
[[ -x $runetab ]] || { echo "no runetab at $runetab: build it first (scripts/run.sh)" >&2; exit 1; }
# Debian's own interpreter, which has pyatspi.
exec scripts/with-desktop.sh /usr/bin/python3 -B scripts/screenshots.py "$runetab" docs/screenshots
