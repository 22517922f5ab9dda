#!/usr/bin/env bash
# Runs COMMAND on a virtual screen of its own and exits with COMMAND's exit status.
#
#   virtual-session.sh [--screen WxHxD] [--wm] [--a11y] -- COMMAND [ARG...]
#
#   --screen  the screen's size and depth (1024x768x24)
#   --wm      an openbox window manager runs on the screen: title bars, activation, Alt+F4
#   --a11y    a private D-Bus session bus with the accessibility bus on it; Qt programs
#             started inside expose their widgets over AT-SPI
#
# The X server picks a free display number itself and reports it (-displayfd), so sessions
# started at the same moment never race for a number as xvfb-run -a does. Inside COMMAND,
# DISPLAY is set, QT_QPA_PLATFORM is xcb and XDG_RUNTIME_DIR is a fresh folder; all of it
# is torn down when COMMAND ends. Exit status 77 (a skipped test) when a tool is missing.
set -euo pipefail

screen=1024x768x24 wm=0 a11y=0
while [ $# -gt 0 ]; do
  case $1 in
    --screen) screen=$2; shift 2 ;;
    --wm) wm=1; shift ;;
    --a11y) a11y=1; shift ;;
    --) shift; break ;;
    *) echo "virtual-session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: virtual-session.sh [--screen WxHxD] [--wm] [--a11y] -- COMMAND [ARG...]" >&2; exit 2; }

need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
}

# wait_for SECONDS COMMAND...: polls COMMAND every 50 ms until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

need Xvfb
inside_bus=0
if [ -n "${TALVIRA_SESSION_WORK:-}" ]; then
  work=$TALVIRA_SESSION_WORK inside_bus=1
  unset TALVIRA_SESSION_WORK
else
  work=$(mktemp -d)
  mkdir -m 700 "$work/runtime"
fi
export XDG_RUNTIME_DIR="$work/runtime"

# The session bus has to exist before anything else starts, so that every process of the
# session finds it, the accessibility bus's launcher included (it puts its socket in the
# XDG_RUNTIME_DIR it inherits from the bus): the script runs itself once more inside
# dbus-run-session.
if [ "$a11y" = 1 ] && [ "$inside_bus" = 0 ]; then
  need dbus-run-session /usr/libexec/at-spi-bus-launcher gdbus
  export TALVIRA_SESSION_WORK=$work
  opts=(--screen "$screen" --a11y)
  [ "$wm" = 1 ] && opts+=(--wm)
  exec dbus-run-session -- "$0" "${opts[@]}" -- "$@"
fi

pids=()
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
display_known() { grep -q '^[0-9][0-9]*$' "$work/display"; }
if ! wait_for 30 display_known; then
  echo "the virtual screen did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORM_PLUGIN_PATH WAYLAND_DISPLAY

if [ "$a11y" = 1 ]; then
  # Asking for the bus's address starts its launcher through D-Bus activation, on this
  # session's bus, which ends it again when the session ends.
  a11y_bus_up() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress; }
  wait_for 30 a11y_bus_up || { echo "the accessibility bus did not start" >&2; exit 1; }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 QT_ACCESSIBILITY=1
fi

if [ "$wm" = 1 ]; then
  need openbox xprop
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
  wait_for 30 wm_running || { echo "the window manager did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }
fi

status=0
"$@" || status=$?
exit "$status"
