#!/usr/bin/env bash
# Alt + keypad entry benchmark, on private desktops: runetab and another program with a text field; prints the
# median time from Alt's release to the character's arrival in the field, then, for each toolkit's program that is
# installed (Qt, GTK 3 and 4, Tk, xterm, Chromium, Firefox), the characters lost over 200 quick entries and the
# median and maximum of that time. Figures only, never a failure on them.
#   scripts/bench-alt-entry.sh [build dir (default build)] [runs of each code (default 21)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
for program in runetab alt_entry_target alt_entry_latency; do
  [[ -x $build/bin/$program ]] || { echo "no $build/bin/$program: build it first" >&2; exit 1; }
done
scripts/with-desktop.sh env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
  "$build/bin/alt_entry_latency" "$build/bin/runetab" "$build/bin/alt_entry_target" "$runs"
# Debian's own interpreter, which has the GTK and Tk bindings.
exec scripts/with-desktop.sh env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
  /usr/bin/python3 bench/alt_entry_clients.py "$build/bin/runetab" "$build/bin/alt_entry_target" "$runs"
