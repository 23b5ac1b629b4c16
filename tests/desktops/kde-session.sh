#!/usr/bin/env bash
# A headless KWin 5.27 or 6.3 (kwin_wayland --virtual, the compositor of Plasma 5.27 or 6.3, with or without
# Xwayland) in the background, for the tests.
#
#   DESKTOP_DIR=DIR kde-session.sh start [x11|none [WIDTHxHEIGHT]]
#   DESKTOP_DIR=DIR kde-session.sh stop
#   DESKTOP_DIR=DIR kde-session.sh status
#
# "x11" (the default) gives KWin's Xwayland a free display number picked now; "none": no Xwayland, no DISPLAY.
# The Wayland socket lives in the desktop's own runtime directory, so several desktops (each with its own
# DESKTOP_DIR) run side by side. Whatever the caller exports reaches KWin, but for the session's own variables.
# State under $DESKTOP_DIR/kde: home/ (HOME, XDG_*_HOME), run/ (XDG_RUNTIME_DIR: the Wayland socket, script files),
# logs/ (kwin.log: KWin's output, which kwin_control.py reads), and kde.env, which clients source.
# $DESKTOP_DIR/bin holds a copy of kwin_wayland without its file capability, and the fake_input client.
set -euo pipefail
KIT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${DESKTOP_DIR:?set DESKTOP_DIR to a directory for the desktop state (it is made if missing)}"
mkdir -p "$DESKTOP_DIR"
DD=$(cd "$DESKTOP_DIR" && pwd)
D=$DD/kde BIN=$DD/bin
HOME_DIR=$D/home RUN=$D/run LOGS=$D/logs ENV_FILE=$D/kde.env STATE=$D/state
PYTHON=${PYTHON:-/usr/bin/python3}   # Debian's python3, the one python3-gi belongs to
WL=wl-kde

alive() { [[ -n ${1:-} ]] && kill -0 "$1" 2>/dev/null; }
# our processes: in the session the start made (setsid) and with our XDG_RUNTIME_DIR in their environment
ours() { ps -e -o pid=,sid= | awk -v s="$1" '$2 == s { print $1 }' | while read -r p; do
  tr '\0' '\n' < /proc/$p/environ 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$RUN" && echo "$p"; done; true; }

if [[ ${1:-} == _inner ]]; then
  # Inside dbus-run-session: KWin, with its X sockets taken first when there is to be an Xwayland
  echo "export DBUS_SESSION_BUS_ADDRESS='$DBUS_SESSION_BUS_ADDRESS'" > "$RUN/bus.env"
  echo $$ > "$RUN/kwin.pid"
  export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES='kwin_scripting.debug=true'
  # KWin 6 takes a Plasma session's variables for one with its platform theme, and with none installed it crashes at
  # start; the clients keep them.
  if ((KWIN_MAJOR >= 6)); then unset KDE_FULL_SESSION; fi
  ARGS=(--virtual --width "${SIZE%x*}" --height "${SIZE#*x}" --socket "$WL" --no-lockscreen --no-global-shortcuts --no-kactivities)
  if [[ $X == none ]]; then exec "$BIN/kwin_wayland" "${ARGS[@]}"; fi
  exec "$PYTHON" "$KIT/kwin_xsockets.py" $((200 + RANDOM % 700)) "$RUN/xdisplay" "$BIN/kwin_wayland" "${ARGS[@]}" --xwayland
fi

case ${1:-} in
start) ;;
stop)
  [[ -f $STATE ]] || { echo "KWin: not started from $D"; exit 0; }
  source "$STATE"   # X SID SESSION_PID
  KWIN_PID=$(cat "$RUN/kwin.pid" 2>/dev/null || true)
  alive "$KWIN_PID" && kill "$KWIN_PID" 2>/dev/null || true
  for i in $(seq 100); do alive "$KWIN_PID" || break; sleep 0.1; done
  # dbus-run-session ends by itself once its child has, and takes its bus down; end it only if it stays
  for i in $(seq 50); do alive "$SESSION_PID" || break; sleep 0.1; done
  alive "$SESSION_PID" && kill "$SESSION_PID" 2>/dev/null || true
  # whatever KWin or its bus started and left behind (Xwayland, kded5, dconf, at-spi ...)
  left=$(ours "$SID"); [[ -n $left ]] && kill $left 2>/dev/null || true
  for i in $(seq 30); do left=$(ours "$SID"); [[ -z $left ]] && break; sleep 0.1; done
  [[ -n $left ]] && kill -KILL $left 2>/dev/null || true
  # KWin leaves the X lock file and socket that kwin_xsockets.py made
  N=$(cat "$RUN/xdisplay" 2>/dev/null || true)
  if [[ -n $N && -f /tmp/.X$N-lock ]] && ! alive "$(tr -d ' ' < /tmp/.X$N-lock)"; then
    rm -f /tmp/.X$N-lock /tmp/.X11-unix/X$N
  fi
  if [[ -e $RUN/$WL.lock ]] && flock -n "$RUN/$WL.lock" true; then rm -f "$RUN/$WL" "$RUN/$WL.lock"; fi
  rm -f "$STATE" "$ENV_FILE" "$RUN"/{bus.env,kwin.pid,xdisplay} "$RUN"/TESTSCRIPT-*.js
  echo "KWin stopped"; exit 0;;
status)
  if [[ -f $STATE ]] && alive "$(cat "$RUN/kwin.pid" 2>/dev/null)"; then
    echo "KWin running (pid $(cat "$RUN/kwin.pid")); source $ENV_FILE"; exit 0
  fi
  echo "KWin not running"; exit 1;;
*) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2;;
esac

X=${2:-x11} SIZE=${3:-1024x768}
[[ $X == x11 || $X == none ]] || { echo "want x11 or none, not '$X'" >&2; exit 2; }
[[ $SIZE =~ ^[0-9]+x[0-9]+$ ]] || { echo "size must be WIDTHxHEIGHT, not '$SIZE'" >&2; exit 2; }
if [[ -f $STATE ]] && alive "$(cat "$RUN/kwin.pid" 2>/dev/null)"; then
  echo "KWin already runs from $D; stop it first" >&2; exit 1
fi
(( ${#RUN} + ${#WL} < 100 )) || { echo "$RUN/$WL is too long for a Unix socket; use a shorter DESKTOP_DIR" >&2; exit 2; }
[[ -e $RUN/$WL ]] && { echo "Wayland socket $RUN/$WL in use" >&2; exit 1; }

mkdir -p "$HOME_DIR/.config" "$HOME_DIR/.local/share" "$HOME_DIR/.cache" "$RUN" "$LOGS" "$BIN"
chmod 700 "$RUN"
# The installed kwin_wayland carries cap_sys_resource, and a file capability the container cannot grant makes
# exec fail; a plain copy (cp drops the capability) runs and finds the same plugins and data.
KWIN=$(command -v kwin_wayland || echo /usr/bin/kwin_wayland)
if [[ ! -x $BIN/kwin_wayland || $KWIN -nt $BIN/kwin_wayland ]]; then
  rm -f "$BIN/kwin_wayland"; cp "$KWIN" "$BIN/kwin_wayland"
fi
# "kwin 5.27.5", "kwin 6.3.6": what the session says it is, as Plasma does.
KWIN_MAJOR=$("$BIN/kwin_wayland" --version 2>/dev/null | sed -n 's/^kwin \([0-9]*\)\..*/\1/p')
[[ -n $KWIN_MAJOR ]] || { echo "cannot tell KWin's version from '$BIN/kwin_wayland --version'" >&2; exit 1; }
if [[ ! -x $BIN/fake_input || $KIT/fake_input/fake_input.c -nt $BIN/fake_input ]]; then
  sh "$KIT/fake_input/build.sh" "$BIN" >/dev/null
fi
# Plasma 5.27's default fonts and colours (what System Settings writes), unless there is a kdeglobals already
if [[ ! -f $HOME_DIR/.config/kdeglobals ]]; then cat > "$HOME_DIR/.config/kdeglobals" <<'KDEGLOBALS'
[General]
font=Noto Sans,10,-1,5,50,0,0,0,0,0
menuFont=Noto Sans,10,-1,5,50,0,0,0,0,0
toolBarFont=Noto Sans,10,-1,5,50,0,0,0,0,0
smallestReadableFont=Noto Sans,8,-1,5,50,0,0,0,0,0
fixed=DejaVu Sans Mono,10,-1,5,50,0,0,0,0,0
ColorScheme=BreezeLight

[WM]
activeFont=Noto Sans,10,-1,5,50,0,0,0,0,0
KDEGLOBALS
fi

export HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/.config XDG_DATA_HOME=$HOME_DIR/.local/share \
       XDG_CACHE_HOME=$HOME_DIR/.cache XDG_RUNTIME_DIR=$RUN LANG=${LANG:-C.UTF-8}
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER GTK_IM_MODULE QT_IM_MODULE XMODIFIERS \
      QT_QPA_PLATFORM
export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE XDG_SESSION_TYPE=wayland DESKTOP_SESSION=plasma \
       KDE_SESSION_VERSION=$KWIN_MAJOR KDE_FULL_SESSION=true
# IM_CONFIG_CHOICE=fcitx5|ibus: the variables that Debian's im-config (/etc/profile.d/im-config_wayland.sh) gives a
# Plasma session with that input method chosen (im-config -n ...); none without it, as without im-config;
# "profile": those the installed im-config's profile script gives, run as a log-in shell runs it
case ${IM_CONFIG_CHOICE:-} in
  profile) IM_VARIABLES=$(sh -c '. /etc/profile.d/im-config_wayland.sh; export -p' |
    sed -n -E "/^export (XMODIFIERS|GTK_IM_MODULE|QT_IM_MODULE|CLUTTER_IM_MODULE|SDL_IM_MODULE|IM_CONFIG_PHASE)='?[^=']/p");;
  fcitx5) IM_VARIABLES="export XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx QT_IM_MODULE=fcitx SDL_IM_MODULE=fcitx";;
  ibus) IM_VARIABLES="export XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus QT_IM_MODULE=ibus";;
  '') IM_VARIABLES="unset XMODIFIERS GTK_IM_MODULE QT_IM_MODULE SDL_IM_MODULE";;
  *) echo "IM_CONFIG_CHOICE must be fcitx5, ibus, profile or empty, not '$IM_CONFIG_CHOICE'" >&2; exit 2;;
esac
eval "$IM_VARIABLES"
export WL X SIZE BIN RUN KWIN_MAJOR

rm -f "$RUN/bus.env" "$RUN/kwin.pid" "$RUN/xdisplay"
t0=$EPOCHREALTIME
setsid dbus-run-session -- "$KIT/kde-session.sh" _inner > "$LOGS/kwin.log" 2>&1 < /dev/null &
SESSION_PID=$! SID=
# setsid makes the process the leader of a new session (its id is the pid): the stop ends what is left in it
for i in $(seq 50); do SID=$(ps -o sid= -p $SESSION_PID | tr -d ' '); [[ $SID == "$SESSION_PID" ]] && break; sleep 0.02; done
printf 'X=%q SID=%q SESSION_PID=%q\n' "$X" "$SID" "$SESSION_PID" > "$STATE"

# ready when KWin answers on the bus and, with Xwayland, X clients get through
ready= N=
for i in $(seq 600); do
  alive $SESSION_PID || break
  if [[ -f $RUN/bus.env && -S $RUN/$WL ]]; then
    source "$RUN/bus.env"
    [[ $X == x11 ]] && N=$(cat "$RUN/xdisplay" 2>/dev/null || true)
    if gdbus call --session --dest org.kde.KWin --object-path /KWin --method org.kde.KWin.currentDesktop >/dev/null 2>&1 &&
       { [[ $X == none ]] || { [[ -n $N ]] && DISPLAY=:$N timeout 5 xdpyinfo >/dev/null 2>&1; }; }; then ready=1; break; fi
  fi
  sleep 0.1
done
t1=$EPOCHREALTIME
if [[ -z $ready ]]; then
  echo "KWin not ready (after $(awk "BEGIN { printf \"%.0f\", $t1 - $t0 }") s); the end of $LOGS/kwin.log:" >&2
  tail -n 15 "$LOGS/kwin.log" >&2
  "$KIT/kde-session.sh" stop >/dev/null; exit 1
fi

{ cat "$RUN/bus.env"
  echo "export WAYLAND_DISPLAY=$WL XDG_RUNTIME_DIR=$RUN"
  if [[ $X == none ]]; then echo "unset DISPLAY XAUTHORITY"; else echo "export DISPLAY=:$N; unset XAUTHORITY"; fi
  echo "export HOME=$HOME XDG_CONFIG_HOME=$XDG_CONFIG_HOME XDG_DATA_HOME=$XDG_DATA_HOME XDG_CACHE_HOME=$XDG_CACHE_HOME"
  echo "export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE XDG_SESSION_TYPE=wayland DESKTOP_SESSION=plasma KDE_SESSION_VERSION=$KWIN_MAJOR KDE_FULL_SESSION=true"
  echo "export LANG=$LANG KWIN_LOG=$LOGS/kwin.log FAKE_INPUT=$BIN/fake_input"
  echo "unset SESSION_MANAGER QT_QPA_PLATFORM"
  echo "$IM_VARIABLES"
} > "$ENV_FILE"
printf 'KWin ready in %s s (pid %s, X %s); source %s\n' \
  "$(awk "BEGIN { printf \"%.1f\", $t1 - $t0 }")" "$(cat "$RUN/kwin.pid")" \
  "$([[ $X == none ]] && echo none || echo ":$N")" "$ENV_FILE"
