#!/usr/bin/env bash
# Windows start-up benchmark under Wine: on one private desktop and one Wine prefix of its own, launches runetab.exe
# and a bare Win32 window of the same size and controls (built by the same build) alternately, and prints the
# medians of the time from exec to the window's map, of the time from exec to its list's rows on the screen, of the
# resident memory one second after the map (VmRSS, PSS), and of a mode change (a click on "Solo Estesi", then on
# "Tutti", to the list's new rows on the screen), their ratios, and the size of each exe. Figures only: nothing here
# passes or fails on them.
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
class_of() { [[ $1 == runetab ]] && echo RunetabForm || echo BareWindow; }
reader() { "$wine64" "$bin/wine_reader.exe" "$@" 2>/dev/null | tr -d '\r' | tail -n 1; }
# measure <label> <exe>: one run, appended to the results as
# "<label> <map us> <rss kB> <pss kB> <list painted us> <Solo Estesi us> <Tutti us>"
measure() {
  local line watched painted_ms modes=() button answer tries
  # The reader watches the screen from before the start, and tells when the list's rows first show after the map.
  watched=$work/watched
  reader watch 4000 "$(class_of "$1")" >"$watched" &
  line=$("$build/bin/map_timer" "$wine64" "$2") || { echo "$1 showed no window" >&2; exit 1; }
  [[ $line =~ map_us=([0-9]+)\ rss_kb=([0-9]+)\ pss_kb=([0-9]+) ]]
  local map_us=${BASH_REMATCH[1]} rss=${BASH_REMATCH[2]} pss=${BASH_REMATCH[3]}
  wait
  painted_ms=$(python3 -c 'import json, sys
frames = json.load(open(sys.argv[1]))["frames"]
print(next(f[0] for f in frames if f[2] > 0))' "$watched")
  # A mode change, in a run of its own.
  "$wine64" "$2" >/dev/null 2>&1 &
  local program=$!
  for ((tries = 0; tries < 100; tries++)); do
    [[ $(reader watch 50 "$(class_of "$1")") == *'"shown":true'* ]] && break
  done
  sleep 1
  for button in "Solo Estesi" Tutti; do
    answer=$(reader mode-change "$(class_of "$1")" "$button")
    [[ $answer =~ \"us\":([0-9]+) ]] || { echo "$1: no mode change ($answer)" >&2; exit 1; }
    modes+=("${BASH_REMATCH[1]}")
  done
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  echo "$1 $map_us $rss $pss $((map_us + painted_ms * 1000)) ${modes[*]}" >>"$results"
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
echo "Under Wine, medians of $runs runs each: exec to the map and to the list's rows on the screen, memory 1 s after"
echo "the map, and a click to the list's new rows on the screen:"
printf '%-20s %10s %10s %10s %10s %10s %12s %10s\n' "" "map (ms)" "list (ms)" "VmRSS (MB)" "PSS (MB)" "exe (KB)" \
  "extended (ms)" "all (ms)"
declare -A value
for label in runetab bare; do
  exe=$bin/runetab.exe
  [[ $label == bare ]] && exe=$bin/bare_win32_window.exe
  for column in 2 3 4 5 6 7; do value[$label,$column]=$(median "$label" $column); done
  value[$label,size]=$(stat -c %s "$exe")
  awk -v l="$label" -v m="${value[$label,2]}" -v r="${value[$label,3]}" -v p="${value[$label,4]}" \
    -v t="${value[$label,5]}" -v e="${value[$label,6]}" -v a="${value[$label,7]}" -v s="${value[$label,size]}" \
    'BEGIN { printf "%-20s %10.1f %10.1f %10.1f %10.1f %10.1f %12.1f %10.1f\n",
             (l == "bare" ? "bare Win32 window" : "runetab.exe"), m / 1000, t / 1000, r / 1024, p / 1024, s / 1024,
             e / 1000, a / 1000 }'
done
ratio() { awk -v a="${value[runetab,$1]}" -v b="${value[bare,$1]}" 'BEGIN { printf "%.2fx", a / b }'; }
printf '%-20s %10s %10s %10s %10s %10s %12s %10s\n' "runetab / bare" "$(ratio 2)" "$(ratio 5)" "$(ratio 3)" \
  "$(ratio 4)" "$(awk -v a="${value[runetab,size]}" -v b="${value[bare,size]}" 'BEGIN { printf "%.2fx", a / b }')" \
  "$(ratio 6)" "$(ratio 7)"
