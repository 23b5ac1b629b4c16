#!/usr/bin/env bash
# Windows start-up benchmark under Wine: on one private desktop and one Wine prefix of its own, launches runetab.exe
# and a bare Win32 window of the same size and controls (built by the same build) alternately, and prints the
# medians of the time from exec to the window's map and of the resident memory one second later (VmRSS, PSS), their
# ratios, and the size of each exe. Figures only: nothing here passes or fails on them.
#   scripts/bench-windows.sh [Linux build dir with map_timer (default build)] [runs of each (default 9, at least 7)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
((runs >= 7)) || { echo "at least 7 runs of each" >&2; exit 2; }
bin=build-windows/bin
for program in $bin/runetab.exe $bin/bare_win32_window.exe $bin/wine_reader.exe $build/bin/map_timer; do
  [[ -f $program ]] || { echo "no $program: build it first (scripts/build-windows.sh, and $build)" >&2; exit 1; }
done
if [[ -z ${RUNETAB_BENCH_ON_DESKTOP:-} ]]; then
  exec scripts/with-desktop.sh env RUNETAB_BENCH_ON_DESKTOP=1 "$0" "$@"
fi
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(dirname "$(readlink -f "$wine64")")/wineserver

work=$(mktemp -d "${TMPDIR:-/tmp}/runetab-bench-windows.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
env -u DISPLAY "$wine64" wineboot --init >/dev/null 2>&1
"$wineserver" -w
"$wineserver" -p
# Wine's own services come up with the first program of a session; neither measured program pays for them.
"$wine64" "$bin/wine_reader.exe" window >/dev/null 2>&1

results=$work/results
measure() {  # measure <label> <exe>: one run, appended to the results as "<label> <map us> <rss kB> <pss kB>"
  local line
  line=$("$build/bin/map_timer" "$wine64" "$2") || { echo "$1 showed no window" >&2; exit 1; }
  [[ $line =~ map_us=([0-9]+)\ rss_kb=([0-9]+)\ pss_kb=([0-9]+) ]]
  echo "$1 ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" >>"$results"
}

# One run of each first, not counted, so both start with their files in the page cache.
"$build/bin/map_timer" "$wine64" "$bin/runetab.exe" >/dev/null
"$build/bin/map_timer" "$wine64" "$bin/bare_win32_window.exe" >/dev/null
for ((i = 0; i < runs; i++)); do
  measure runetab "$bin/runetab.exe"
  measure bare "$bin/bare_win32_window.exe"
done

median() {  # median <label> <column>
  awk -v label="$1" -v column="$2" '$1 == label { print $column }' "$results" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "Under Wine, medians of $runs runs each, exec to map and memory 1 s after the map:"
printf '%-20s %12s %12s %12s %12s\n' "" "map (ms)" "VmRSS (MB)" "PSS (MB)" "exe (KB)"
declare -A value
for label in runetab bare; do
  exe=$bin/runetab.exe
  [[ $label == bare ]] && exe=$bin/bare_win32_window.exe
  value[$label,map]=$(median "$label" 2)
  value[$label,rss]=$(median "$label" 3)
  value[$label,pss]=$(median "$label" 4)
  value[$label,size]=$(stat -c %s "$exe")
  awk -v l="$label" -v m="${value[$label,map]}" -v r="${value[$label,rss]}" -v p="${value[$label,pss]}" \
    -v s="${value[$label,size]}" \
    'BEGIN { printf "%-20s %12.1f %12.1f %12.1f %12.1f\n", (l == "bare" ? "bare Win32 window" : "runetab.exe"),
             m / 1000, r / 1024, p / 1024, s / 1024 }'
done
awk -v m1="${value[runetab,map]}" -v m2="${value[bare,map]}" -v r1="${value[runetab,rss]}" -v r2="${value[bare,rss]}" \
  -v p1="${value[runetab,pss]}" -v p2="${value[bare,pss]}" -v s1="${value[runetab,size]}" -v s2="${value[bare,size]}" \
  'BEGIN { printf "%-20s %11.2fx %11.2fx %11.2fx %11.2fx\n", "runetab / bare", m1 / m2, r1 / r2, p1 / p2, s1 / s2 }'
