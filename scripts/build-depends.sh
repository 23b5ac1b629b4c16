#!/usr/bin/env bash
# Prints the packages that debian/control's Build-Depends name, one a line: the first of each set of alternatives,
# without versions, architectures or build profiles, and debhelper for the debhelper-compat level it provides.
# The one list of what building needs, for scripts/install-deps.sh and the package's build root alike.
set -euo pipefail
cd "$(dirname "$0")/.."

sed -n '/^Build-Depends:/,/^[^ ]/{/^Build-Depends:/s/^[^:]*://;/^[^ ]/d;p}' debian/control | tr ',' '\n' |
  sed -E 's/\|.*//; s/\(.*\)//; s/<.*>//; s/\[.*\]//; s/:[a-z]+//; s/[[:space:]]//g; s/^debhelper-compat$/debhelper/' |
  grep -v '^$'
