#!/usr/bin/env bash
# A headless GNOME Shell 43 or 48 (mutter on Wayland, with or without Xwayland) in the background, for the tests.
#
#   DESKTOP_DIR=DIR gnome-session.sh start [x11|none [WIDTHxHEIGHT]]
#   DESKTOP_DIR=DIR gnome-session.sh stop
#   DESKTOP_DIR=DIR gnome-session.sh status
#
# "x11" (the default) runs Xwayland on a free display number picked now (mutter takes the next one too, for its own
# X services); "none" runs the shell with --no-x11. The Wayland socket lives in the desktop's own runtime directory,
# so several desktops (each with its own DESKTOP_DIR) run side by side. Whatever the caller exports reaches the shell
# and what it starts (ibus-daemon sees IBUS_COMPONENT_PATH, for instance), but for the session's own variables, which
# are those of a GNOME session on Debian (gnome-session's QT_IM_MODULE=ibus and XMODIFIERS=@im=ibus with IBus).
# State under $DESKTOP_DIR/gnome: home/ (HOME, XDG_*_HOME), run/ (XDG_RUNTIME_DIR: the Wayland socket, the private
# system bus, the keyboard daemon's socket), logs/, and gnome.env, which clients source. $DESKTOP_DIR/bin holds the
# built display shim.
set -euo pipefail
KIT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${DESKTOP_DIR:?set DESKTOP_DIR to a directory for the desktop state (it is made if missing)}"
mkdir -p "$DESKTOP_DIR"
DD=$(cd "$DESKTOP_DIR" && pwd)
D=$DD/gnome BIN=$DD/bin
HOME_DIR=$D/home RUN=$D/run LOGS=$D/logs ENV_FILE=$D/gnome.env STATE=$D/state
PYTHON=${PYTHON:-/usr/bin/python3}   # Debian's python3, the one python3-gi belongs to
EXT=unsafe-mode@headless.test
WL=wl-gnome

alive() { [[ -n ${1:-} ]] && kill -0 "$1" 2>/dev/null; }
x_in_use() { [[ -e /tmp/.X$1-lock || -e /tmp/.X11-unix/X$1 ]] || grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix; }
# the X display numbers whose lock file the process $1 holds, lowest first
displays_of() { local f; for f in /tmp/.X*-lock; do
  if [[ -f $f && $(tr -d ' \n' < "$f" 2>/dev/null) == "$1" ]]; then f=${f#/tmp/.X}; echo "${f%-lock}"; fi; done | sort -n; }
# our processes: in the session the start made (setsid) and with our XDG_RUNTIME_DIR in their environment
ours() { ps -e -o pid=,sid= | awk -v s="$1" '$2 == s { print $1 }' | while read -r p; do
  tr '\0' '\n' < /proc/$p/environ 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$RUN" && echo "$p"; done; true; }

if [[ ${1:-} == _inner ]]; then
  # Inside dbus-run-session: the settings of a fresh GNOME user, then the shell.
  gsettings set org.gnome.shell enabled-extensions "['$EXT']"
  gsettings set org.gnome.shell welcome-dialog-last-shown-version '99'   # no "Welcome to GNOME" tour
  gsettings set org.gnome.desktop.session idle-delay 0
  gsettings set org.gnome.desktop.screensaver lock-enabled false
  gsettings set org.gnome.desktop.screensaver idle-activation-enabled false
  gsettings set org.gnome.desktop.peripherals.keyboard remember-numlock-state false   # Num Lock starts off
  gsettings set org.gnome.desktop.notifications show-banners false   # no banners over windows in screenshots
  echo "export DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS'" > "$RUN/bus.env"
  echo $$ > "$RUN/shell.pid"
  if [[ $XN == none ]]; then
    exec gnome-shell --wayland --headless --no-x11 --virtual-monitor "$SIZE" --wayland-display "$WL"
  fi
  # gsd-xsettings gives X clients GNOME's fonts and theme (in a real session gnome-session starts it)
  ( for i in $(seq 300); do n=$(displays_of $$ | head -1); [[ -n $n && -S /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
    A=$(ls "$RUN"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
    DISPLAY=:$n XAUTHORITY=$A WAYLAND_DISPLAY=$WL exec /usr/libexec/gsd-xsettings ) >> "$LOGS/gsd-xsettings.log" 2>&1 &
  XWAYLAND_DISPLAY_NUMBER=$XN LD_PRELOAD=$BIN/xwayland_display_shim.so \
    exec gnome-shell --wayland --headless --virtual-monitor "$SIZE" --wayland-display "$WL"
fi

case ${1:-} in
start) ;;
stop)
  [[ -f $STATE ]] || { echo "GNOME Shell: not started from $D"; exit 0; }
  source "$STATE"   # XN SID SESSION_PID SYSBUS_PID KEYD_PID DISPLAYS
  alive "${KEYD_PID:-}" && kill "$KEYD_PID" 2>/dev/null || true
  SHELL_PID=$(cat "$RUN/shell.pid" 2>/dev/null || true)
  [[ -n $SHELL_PID ]] && DISPLAYS=${DISPLAYS:-$(displays_of "$SHELL_PID" | tr '\n' ' ')}
  alive "$SHELL_PID" && kill "$SHELL_PID" 2>/dev/null || true
  for i in $(seq 100); do alive "$SHELL_PID" || break; sleep 0.1; done
  # dbus-run-session ends by itself once its child has, and takes its bus down; end it only if it stays
  for i in $(seq 50); do alive "$SESSION_PID" || break; sleep 0.1; done
  alive "$SESSION_PID" && kill "$SESSION_PID" 2>/dev/null || true
  # whatever the shell or its bus started and left behind (Xwayland, ibus, dconf, at-spi, gsd-xsettings ...)
  left=$(ours "$SID"); [[ -n $left ]] && kill $left 2>/dev/null || true
  for i in $(seq 30); do left=$(ours "$SID"); [[ -z $left ]] && break; sleep 0.1; done
  [[ -n $left ]] && kill -KILL $left 2>/dev/null || true
  for p in ${KEYD_PID:-} ${SYSBUS_PID:-}; do
    alive $p && kill $p 2>/dev/null; for i in $(seq 30); do alive $p || break; sleep 0.1; done
  done
  # what a stopped or crashed mutter leaves on its X display numbers
  for n in ${DISPLAYS:-}; do
    if [[ -f /tmp/.X$n-lock ]] && ! alive "$(tr -d ' ' < /tmp/.X$n-lock)"; then rm -f /tmp/.X$n-lock /tmp/.X11-unix/X$n; fi
  done
  # and its Wayland socket, when no compositor holds the socket's lock any more
  if [[ -e $RUN/$WL.lock ]] && flock -n "$RUN/$WL.lock" true; then rm -f "$RUN/$WL" "$RUN/$WL.lock"; fi
  rm -f "$STATE" "$ENV_FILE" "$RUN"/{bus.env,shell.pid,keyd.sock,system_bus_socket} "$RUN"/.mutter-Xwaylandauth.* \
        "$RUN/gnome-shell-disable-extensions"
  echo "GNOME Shell stopped"; exit 0;;
status)
  if [[ -f $STATE ]] && alive "$(cat "$RUN/shell.pid" 2>/dev/null)"; then
    echo "GNOME Shell running (pid $(cat "$RUN/shell.pid")); source $ENV_FILE"; exit 0
  fi
  echo "GNOME Shell not running"; exit 1;;
*) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2;;
esac

X=${2:-x11} SIZE=${3:-1024x768}
[[ $X == x11 || $X == none ]] || { echo "want x11 or none, not '$X'" >&2; exit 2; }
[[ $SIZE =~ ^[0-9]+x[0-9]+$ ]] || { echo "size must be WIDTHxHEIGHT, not '$SIZE'" >&2; exit 2; }
if [[ -f $STATE ]] && alive "$(cat "$RUN/shell.pid" 2>/dev/null)"; then
  echo "GNOME Shell already runs from $D; stop it first" >&2; exit 1
fi
(( ${#RUN} + ${#WL} < 100 )) || { echo "$RUN/$WL is too long for a Unix socket; use a shorter DESKTOP_DIR" >&2; exit 2; }
[[ -e $RUN/$WL ]] && { echo "Wayland socket $RUN/$WL in use" >&2; exit 1; }
XN=none
if [[ $X == x11 ]]; then
  # A free pair from a random start, so that desktops started at once rarely ask for the same; mutter takes the
  # next free numbers itself when another server got there first, and the start reads back which it took.
  XN=$((200 + RANDOM % 700))
  while x_in_use $XN || x_in_use $((XN + 1)); do XN=$((XN + 2)); done
fi

mkdir -p "$HOME_DIR/.config" "$HOME_DIR/.local/share/gnome-shell/extensions" "$HOME_DIR/.cache" "$RUN" "$LOGS" "$BIN"
chmod 700 "$RUN"
# mutter makes a missing socket directory with the umask's mode, and Xwayland then refuses it
[[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
if [[ $XN != none && ( ! -f $BIN/xwayland_display_shim.so || $KIT/xwayland_display_shim.c -nt $BIN/xwayland_display_shim.so ) ]]; then
  gcc -shared -fPIC -O2 -o "$BIN/xwayland_display_shim.so" "$KIT/xwayland_display_shim.c" -ldl
fi
rm -rf "$HOME_DIR/.local/share/gnome-shell/extensions/$EXT"
cp -r "$KIT/$EXT" "$HOME_DIR/.local/share/gnome-shell/extensions/"
# GNOME Shell 45 and later load an extension as an ES module; 43 takes the older form under the same name
SHELL_MAJOR=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
if (( ${SHELL_MAJOR:-0} < 45 )); then
  mv "$HOME_DIR/.local/share/gnome-shell/extensions/$EXT/extension-43.js" \
     "$HOME_DIR/.local/share/gnome-shell/extensions/$EXT/extension.js"
else
  rm "$HOME_DIR/.local/share/gnome-shell/extensions/$EXT/extension-43.js"
fi

export HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/.config XDG_DATA_HOME=$HOME_DIR/.local/share \
       XDG_CACHE_HOME=$HOME_DIR/.cache XDG_RUNTIME_DIR=$RUN LANG=${LANG:-C.UTF-8}
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER GTK_IM_MODULE QT_IM_MODULE XMODIFIERS \
      QT_QPA_PLATFORM
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome XDG_SESSION_TYPE=wayland DESKTOP_SESSION=gnome
# What gnome-session gives the whole session where IBus is installed: Qt and X11 (XIM) programs use it
IM_VARIABLES="unset QT_IM_MODULE XMODIFIERS"
command -v ibus-daemon >/dev/null && IM_VARIABLES="export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus"
eval "$IM_VARIABLES"
export WL XN SIZE BIN RUN LOGS

# /run/systemd/seats makes the shell expect logind on a system bus; give it an empty private one
rm -f "$RUN/system_bus_socket"
SYSBUS_PID=$(dbus-daemon --config-file="$KIT/system-bus.conf" --address="unix:path=$RUN/system_bus_socket" --fork --print-pid)
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$RUN/system_bus_socket

rm -f "$RUN/bus.env" "$RUN/shell.pid" "$RUN/keyd.sock"
t0=$EPOCHREALTIME
setsid dbus-run-session -- "$KIT/gnome-session.sh" _inner > "$LOGS/gnome-shell.log" 2>&1 < /dev/null &
SESSION_PID=$! SID=
# setsid makes the process the leader of a new session (its id is the pid): the stop ends what is left in it
for i in $(seq 50); do SID=$(ps -o sid= -p $SESSION_PID | tr -d ' '); [[ $SID == "$SESSION_PID" ]] && break; sleep 0.02; done
printf 'XN=%q SID=%q SESSION_PID=%q SYSBUS_PID=%q\n' "$XN" "$SID" "$SESSION_PID" "$SYSBUS_PID" > "$STATE"

# ready when the shell has left start-up (Eval answers once the extension has turned unsafe mode on) and, with
# Xwayland, its display takes connections
ready= N=
for i in $(seq 600); do
  alive $SESSION_PID || break
  if [[ -f $RUN/bus.env && -f $RUN/shell.pid ]]; then
    source "$RUN/bus.env"
    [[ $XN != none && -z $N ]] && N=$(displays_of "$(cat "$RUN/shell.pid")" | head -1)
    if [[ $XN == none || ( -n $N && -S /tmp/.X11-unix/X$N ) ]]; then
      r=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
          'Main.layoutManager._startingUp' 2>/dev/null || true)
      [[ $r == "(true, 'false')" ]] && { ready=1; break; }
    fi
  fi
  sleep 0.1
done
t1=$EPOCHREALTIME
if [[ -z $ready ]]; then
  echo "GNOME Shell not ready (after $(awk "BEGIN { printf \"%.0f\", $t1 - $t0 }") s); the end of $LOGS/gnome-shell.log:" >&2
  tail -n 15 "$LOGS/gnome-shell.log" >&2
  "$KIT/gnome-session.sh" stop >/dev/null; exit 1
fi
[[ $XN != none ]] && echo "DISPLAYS='$(displays_of "$(cat "$RUN/shell.pid")" | tr '\n' ' ')'" >> "$STATE"

{ cat "$RUN/bus.env"
  echo "export WAYLAND_DISPLAY=$WL XDG_RUNTIME_DIR=$RUN DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SYSTEM_BUS_ADDRESS"
  if [[ $XN == none ]]; then echo "unset DISPLAY XAUTHORITY"
  else echo "export DISPLAY=:$N XAUTHORITY=$(ls "$RUN"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)"; fi
  echo "export HOME=$HOME XDG_CONFIG_HOME=$XDG_CONFIG_HOME XDG_DATA_HOME=$XDG_DATA_HOME XDG_CACHE_HOME=$XDG_CACHE_HOME"
  echo "export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome XDG_SESSION_TYPE=wayland DESKTOP_SESSION=gnome"
  echo "export LANG=$LANG"
  echo "unset SESSION_MANAGER GTK_IM_MODULE QT_QPA_PLATFORM"
  echo "$IM_VARIABLES"
} > "$ENV_FILE"

# A keyboard for the headless seat: one RemoteDesktop session, kept open by a daemon for the desktop's life
( source "$ENV_FILE"; exec setsid "$PYTHON" "$KIT/gnome_shell.py" keyd ) > "$LOGS/keyd.log" 2>&1 < /dev/null &
KEYD_PID=$!
echo "KEYD_PID=$KEYD_PID" >> "$STATE"
for i in $(seq 50); do [[ -S $RUN/keyd.sock ]] && break; sleep 0.1; done
[[ -S $RUN/keyd.sock ]] || { echo "keyboard daemon did not start; see $LOGS/keyd.log" >&2; "$KIT/gnome-session.sh" stop >/dev/null; exit 1; }
(
  source "$ENV_FILE"
  # the virtual pointer, made once now: the first click of a fresh one is lost
  W=${SIZE%x*} H=${SIZE#*x}; "$PYTHON" "$KIT/gnome_shell.py" move $((W / 2)) $((H * 9 / 10)) >/dev/null
  # the shell starts in the overview, where new windows do not get the keyboard; the extension leaves it, Escape else
  for i in 1 2 3; do
    [[ $(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval \
         'Main.overview.visible') == "(true, 'false')" ]] && break
    "$PYTHON" "$KIT/gnome_shell.py" keys tap:1; sleep 0.5
  done
)
printf 'GNOME Shell ready in %s s (pid %s, X %s); source %s\n' \
  "$(awk "BEGIN { printf \"%.1f\", $t1 - $t0 }")" "$(cat "$RUN/shell.pid")" \
  "$([[ $XN == none ]] && echo none || echo ":$N")" "$ENV_FILE"
