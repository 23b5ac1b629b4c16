#!/usr/bin/env bash
# Runs a command on a private desktop of its own: Xvfb, openbox, a session bus and the accessibility
# bus, with fresh config and runtime directories. Everything is taken down afterwards, also on
# failure, and the command's exit code is returned.
#   scripts/with-desktop.sh <command> [args...]
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 <command> [args...]" >&2
  exit 2
fi

desktop=$(mktemp -d "${TMPDIR:-/tmp}/runetab-desktop.XXXXXX")
xvfb_pid=
bus_pid=
atspi_pid=
wm_pid=
command_pid=

running() {
  local state
  state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null) || true
  [[ -n $state && $state != Z ]]
}

stop() {
  local pid waited=0
  for pid in "$command_pid" "$wm_pid" "$atspi_pid" "$bus_pid" "$xvfb_pid"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  # The bus forked away from us, so poll until it is gone or only a zombie is left of it.
  while [[ -n $bus_pid ]] && running "$bus_pid" && ((waited++ < 50)); do
    sleep 0.1
  done
  wait 2>/dev/null || true
  rm -rf "$desktop"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "with-desktop: $*" >&2
  exit 1
}

# wait_for <what> <pid> <log> <command...>: polls the command until it succeeds, for at most 30 s.
wait_for() {
  local what=$1 pid=$2 log=$3
  shift 3
  for _ in {1..300}; do
    "$@" >/dev/null 2>&1 && return 0
    if ! running "$pid"; then
      cat "$log" >&2
      fail "$what exited while starting"
    fi
    sleep 0.1
  done
  cat "$log" >&2
  fail "$what did not come up within 30 s"
}

export XDG_CONFIG_HOME=$desktop/config
export XDG_CACHE_HOME=$desktop/cache
export XDG_DATA_HOME=$desktop/data
export XDG_RUNTIME_DIR=$desktop/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display number itself and writes it to the file once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
  3>"$desktop/display" >"$desktop/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for Xvfb "$xvfb_pid" "$desktop/xvfb.log" test -s "$desktop/display"
DISPLAY=:$(<"$desktop/display")
export DISPLAY
wait_for Xvfb "$xvfb_pid" "$desktop/xvfb.log" xdpyinfo

unset WAYLAND_DISPLAY SESSION_MANAGER
export XDG_SESSION_TYPE=x11

# Started after DISPLAY and XDG_RUNTIME_DIR are set, so the services it activates see both.
bus_pid=$(dbus-daemon --session --fork --nopidfile --print-pid \
  --address="unix:path=$XDG_RUNTIME_DIR/bus")
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus

# The accessibility bus, as a desktop with a screen reader has it; Qt programs join it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$desktop/at-spi.log" 2>&1 &
atspi_pid=$!
wait_for "the accessibility bus" "$atspi_pid" "$desktop/at-spi.log" \
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

openbox --sm-disable >"$desktop/openbox.log" 2>&1 &
wm_pid=$!
wait_for openbox "$wm_pid" "$desktop/openbox.log" wmctrl -m

"$@" <&0 &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=
exit "$status"
