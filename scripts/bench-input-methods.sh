#!/usr/bin/env bash
# Input-method benchmark: the time from Alt's release to the character in another program's field through the IBus
# engine and the fcitx5 add-on on X11, and through the IBus engine inside a headless GNOME Shell on Wayland; median
# and maximum per route (the X11 grab's own figures are scripts/bench-alt-entry.sh's). Figures only, never a failure.
#   scripts/bench-input-methods.sh [build dir (default build)] [runs (default 21)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
components=$build/src/input_methods/ibus/component
addons=$build/src/input_methods/fcitx5/addon
for path in "$components/runetab.xml" "$addons/librunetab.so" "$build/bin/alt_entry_target"; do
  [[ -e $path ]] || { echo "no $path: build it first" >&2; exit 1; }
done
exec scripts/with-desktop.sh env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON PYTHONDONTWRITEBYTECODE=1 \
  RUNETAB_IBUS_COMPONENT_DIR="$(realpath "$components")" RUNETAB_FCITX5_ADDON_DIR="$(realpath "$addons")" \
  RUNETAB_FCITX5_DATA_DIR="$(realpath "$build/src/input_methods/fcitx5/data")" \
  RUNETAB_ALT_ENTRY_TARGET="$(realpath "$build/bin/alt_entry_target")" \
  /usr/bin/python3 bench/input_method_latency.py "$runs"
