#!/usr/bin/env bash
# Runs the settings reader's fuzzer for a fixed time from the seed corpus and what earlier runs found, which stays in
# <fuzz-build-dir>/fuzz-corpus/ for the next run; non-zero on any crash.
#   fuzz/run-fuzz.sh <fuzz-build-dir> <seconds>
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 <fuzz-build-dir> <seconds>" >&2
  exit 2
fi
fuzzer="$1/bin/ini_reader_fuzz"
[[ -x "$fuzzer" ]] || fuzzer="$1/fuzz/ini_reader_fuzz"
if [[ ! -x "$fuzzer" ]]; then
  echo "no ini_reader_fuzz in $1" >&2
  exit 2
fi

corpus="$1/fuzz-corpus"
mkdir -p "$corpus"
work=$(mktemp -d "${TMPDIR:-/tmp}/runetab-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/artifacts"

# New inputs go to the first corpus directory; the seeds are only read.
status=0
"$fuzzer" -max_total_time="$2" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$corpus" "$(dirname "$0")/corpus/ini" || status=$?
if ((status != 0)); then
  for artifact in "$work"/artifacts/*; do
    [[ -e "$artifact" ]] || continue
    echo "crashing input $(basename "$artifact") (base64):" >&2
    base64 "$artifact" >&2
  done
fi
exit "$status"
