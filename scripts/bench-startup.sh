#!/usr/bin/env bash
# Start-up benchmark: on one private desktop, launches runetab and a bare Qt window of the same size and kind
# alternately, and prints the medians of the time from exec to the window's map and of the resident memory one
# second later (VmRSS, PSS), with their ratios, then the shared objects that runetab has mapped.
# Figures only: nothing here passes or fails on them.
#   scripts/bench-startup.sh [build dir (default build)] [runs of each (default 9, at least 7)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
((runs >= 7)) || { echo "at least 7 runs of each" >&2; exit 2; }
for program in runetab bare_qt_window map_timer; do
  [[ -x $build/bin/$program ]] || { echo "no $build/bin/$program: build it first" >&2; exit 1; }
done
if [[ -z ${RUNETAB_BENCH_ON_DESKTOP:-} ]]; then
  exec scripts/with-desktop.sh env RUNETAB_BENCH_ON_DESKTOP=1 "$0" "$@"
fi
# As on a desktop without a screen reader: neither program joins the accessibility bus.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

results=$(mktemp)
trap 'rm -f "$results"' EXIT
measure() {  # measure <label> <program>: one run, appended to the results as "<label> <map us> <rss kB> <pss kB>"
  local line
  line=$("$build/bin/map_timer" "$2") || { echo "$1 showed no window" >&2; exit 1; }
  [[ $line =~ map_us=([0-9]+)\ rss_kb=([0-9]+)\ pss_kb=([0-9]+) ]]
  echo "$1 ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" >>"$results"
}

# One run of each first, not counted, so both start with their files in the page cache.
"$build/bin/map_timer" "$build/bin/runetab" >/dev/null
"$build/bin/map_timer" "$build/bin/bare_qt_window" >/dev/null
for ((i = 0; i < runs; i++)); do
  measure runetab "$build/bin/runetab"
  measure bare "$build/bin/bare_qt_window"
done

median() {  # median <label> <column>
  awk -v label="$1" -v column="$2" '$1 == label { print $column }' "$results" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "Medians of $runs runs each, exec to map and memory 1 s after the map:"
printf '%-16s %12s %12s %12s\n' "" "map (ms)" "VmRSS (MB)" "PSS (MB)"
declare -A value
for label in runetab bare; do
  value[$label,map]=$(median "$label" 2)
  value[$label,rss]=$(median "$label" 3)
  value[$label,pss]=$(median "$label" 4)
  awk -v l="$label" -v m="${value[$label,map]}" -v r="${value[$label,rss]}" -v p="${value[$label,pss]}" \
    'BEGIN { printf "%-16s %12.1f %12.1f %12.1f\n", (l == "bare" ? "bare Qt window" : l), m / 1000, r / 1024, p / 1024 }'
done
awk -v m1="${value[runetab,map]}" -v m2="${value[bare,map]}" -v r1="${value[runetab,rss]}" -v r2="${value[bare,rss]}" \
  -v p1="${value[runetab,pss]}" -v p2="${value[bare,pss]}" \
  'BEGIN { printf "%-16s %11.2fx %11.2fx %11.2fx\n", "runetab / bare", m1 / m2, r1 / r2, p1 / p2 }'

echo
echo "Shared objects that runetab has mapped one second after its start:"
"$build/bin/runetab" &
pid=$!
sleep 1
awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | sed 's|^|  |'
kill "$pid"
wait "$pid" || true
