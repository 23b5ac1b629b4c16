#!/usr/bin/env bash
# Start-up benchmark: on one private desktop, launches runetab and a bare Qt window of the same size and kind
# alternately, and prints the medians of the time from exec to the window's map and of the resident memory one
# second later (VmRSS, PSS), with their ratios, in four settings: X11 without a window manager (a second Xvfb that the
# script starts), X11 under openbox with Qt's own theme, the same with the GTK platform theme that GNOME desktops
# load, and a Wayland-only session on a headless weston that the script starts.
# Then the shared objects that runetab has mapped.
# Figures only: nothing here passes or fails on them.
#   scripts/bench-startup.sh [build dir (default build)] [runs of each (default 9, at least 7)] [runetab]
# The runetab measured is the build's unless named, e.g. the packaged one (stripped, as users get it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
runetab=${3:-$build/bin/runetab}
((runs >= 7)) || { echo "at least 7 runs of each" >&2; exit 2; }
for program in "$runetab" "$build/bin/bare_qt_window" "$build/bin/map_timer"; do
  [[ -x $program ]] || { echo "no $program: build it first" >&2; exit 1; }
done
if [[ -z ${RUNETAB_BENCH_ON_DESKTOP:-} ]]; then
  exec scripts/with-desktop.sh env RUNETAB_BENCH_ON_DESKTOP=1 "$0" "$@"
fi
# As on a desktop without a screen reader: neither program joins the accessibility bus.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

results=$(mktemp)
weston_pid=
bare_x_pid=
stop_servers() {
  local pid
  for pid in "$weston_pid" "$bare_x_pid"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}
trap 'stop_servers; rm -f "$results" "$XDG_RUNTIME_DIR/bare-x-display"' EXIT

# An X server with no window manager, as the private desktop's but without openbox.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$XDG_RUNTIME_DIR/bare-x-display" \
  >"$XDG_RUNTIME_DIR/bare-x.log" 2>&1 &
bare_x_pid=$!
for _ in {1..300}; do
  [[ -s $XDG_RUNTIME_DIR/bare-x-display ]] && break
  kill -0 "$bare_x_pid" 2>/dev/null || { cat "$XDG_RUNTIME_DIR/bare-x.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
bare_x_display=:$(<"$XDG_RUNTIME_DIR/bare-x-display")

# A headless Wayland compositor beside the X server, for the Wayland-only runs.
wayland_socket=wayland-bench
weston --no-config --backend=headless-backend.so --socket="$wayland_socket" --width=1024 --height=768 \
  --idle-time=0 >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston_pid=$!
for _ in {1..300}; do
  [[ -S $XDG_RUNTIME_DIR/$wayland_socket ]] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$XDG_RUNTIME_DIR/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
  sleep 0.1
done

# The settings measured, each as the environment that makes it.
settings=(nowm openbox gtk wayland)
declare -A setting_env=(
  [nowm]="DISPLAY=$bare_x_display"
  [openbox]=""
  [gtk]="XDG_CURRENT_DESKTOP=GNOME"
  [wayland]="DISPLAY= WAYLAND_DISPLAY=$wayland_socket"
)
declare -A setting_name=(
  [nowm]="X11, Xvfb without a window manager, Qt's own theme"
  [openbox]="X11, openbox, Qt's own theme"
  [gtk]="X11, GTK platform theme (XDG_CURRENT_DESKTOP=GNOME)"
  [wayland]="Wayland only (weston, headless)"
)

measure() {  # measure <setting> <label> <program>: one run, appended as "<setting> <label> <map us> <rss kB> <pss kB>"
  local line
  # shellcheck disable=SC2086 # the setting's environment is a list of words
  line=$(env ${setting_env[$1]} "$build/bin/map_timer" "$3" 2>/dev/null) || { echo "$2 showed no window ($1)" >&2; exit 1; }
  [[ $line =~ map_us=([0-9]+)\ rss_kb=([0-9]+)\ pss_kb=([0-9]+) ]]
  echo "$1 $2 ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" >>"$results"
}

for setting in "${settings[@]}"; do
  # One run of each first, not counted, so both start with their files in the page cache.
  measure "$setting" warm "$runetab"
  measure "$setting" warm "$build/bin/bare_qt_window"
  for ((i = 0; i < runs; i++)); do
    measure "$setting" runetab "$runetab"
    measure "$setting" bare "$build/bin/bare_qt_window"
  done
done

median() {  # median <setting> <label> <column>
  awk -v setting="$1" -v label="$2" -v column="$3" '$1 == setting && $2 == label { print $column }' "$results" |
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio_row() {  # ratio_row <title> <map> <rss> <pss> <map> <rss> <pss>
  awk -v t="$1" -v m1="$2" -v r1="$3" -v p1="$4" -v m2="$5" -v r2="$6" -v p2="$7" \
    'BEGIN { printf "  %-22s %11.2fx %11.2fx %11.2fx\n", t, m1 / m2, r1 / r2, p1 / p2 }'
}
declare -A value
echo "Medians of $runs runs each, exec to map and memory 1 s after the map (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
for setting in "${settings[@]}"; do
  echo "${setting_name[$setting]}:"
  printf '  %-22s %12s %12s %12s\n' "" "map (ms)" "VmRSS (MB)" "PSS (MB)"
  for label in runetab bare; do
    for column in 3 4 5; do
      value[$setting,$label,$column]=$(median "$setting" "$label" "$column")
    done
    awk -v l="$label" -v m="${value[$setting,$label,3]}" -v r="${value[$setting,$label,4]}" \
      -v p="${value[$setting,$label,5]}" \
      'BEGIN { printf "  %-22s %12.1f %12.1f %12.1f\n", (l == "bare" ? "bare Qt window" : l), m / 1000, r / 1024, p / 1024 }'
  done
  ratio_row "runetab / bare" "${value[$setting,runetab,3]}" "${value[$setting,runetab,4]}" \
    "${value[$setting,runetab,5]}" "${value[$setting,bare,3]}" "${value[$setting,bare,4]}" "${value[$setting,bare,5]}"
done
echo "runetab on Wayland against X11 (openbox):"
ratio_row "Wayland / X11" "${value[wayland,runetab,3]}" "${value[wayland,runetab,4]}" "${value[wayland,runetab,5]}" \
  "${value[openbox,runetab,3]}" "${value[openbox,runetab,4]}" "${value[openbox,runetab,5]}"

echo
echo "Shared objects that runetab has mapped one second after its start:"
"$runetab" &
pid=$!
sleep 1
awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | sed 's|^|  |'
kill "$pid"
wait "$pid" || true
