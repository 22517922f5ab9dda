#!/usr/bin/env bash
# Runs COMMAND as a native Wayland client of GNOME Shell, nested on a virtual X screen, as a
# GNOME session on Wayland starts a program: the shell's own window placement, focus rules and
# application grid. Exits with COMMAND's exit status.
#
#   gnome-session.sh -- COMMAND [ARG...]
#
# The shell runs with a session bus and a system bus of its own; on the system bus a stand-in
# for logind (logind-standin.py) answers what the shell asks at start-up, without which it
# stops. Inside COMMAND, WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland are set, and neither
# DISPLAY nor a Qt platform. TALVIRA_SEAT_DISPLAY names the X display that the shell's output
# fills from (0, 0): xdotool there clicks and types into the session, import there takes a
# picture of it. XDG_DATA_DIRS as given reaches the shell: its application grid shows the
# desktop entries found there. Exit status 77 (a skipped test) when a tool is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

inside=0
while [ $# -gt 0 ]; do
  case $1 in
    --inside) inside=1; shift ;;
    --) shift; break ;;
    *) echo "gnome-session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: gnome-session.sh -- COMMAND [ARG...]" >&2; exit 2; }

for tool in gnome-shell dbus-daemon dbus-run-session xdotool import xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { echo "SKIP: Qt's Wayland platform (qt6-wayland) is missing"; exit 77; }
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null || { echo "SKIP: python3-gi is missing"; exit 77; }

if [ "$inside" = 0 ]; then
  exec "$here/virtual-session.sh" --screen 1024x768x24 -- dbus-run-session -- "$0" --inside -- "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

cat >"$work/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/system.conf" --nofork --nopidfile 2>"$work/system-bus.log" &
pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus_socket"
for _ in $(seq 100); do [ -S "$work/system_bus_socket" ] && break; sleep 0.05; done
/usr/bin/python3 "$here/logind-standin.py" >"$work/logind" 2>"$work/logind.log" &
pids+=($!)
for _ in $(seq 200); do grep -q ready "$work/logind" && break; sleep 0.05; done
grep -q ready "$work/logind" || { cat "$work/logind.log" >&2; echo "the logind stand-in did not start" >&2; exit 1; }

mkdir "$work/config" "$work/cache" "$work/data"
MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  XDG_DATA_HOME="$work/data" XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
  gnome-shell --nested --wayland --wayland-display talvira-gnome >"$work/shell.log" 2>&1 &
shell_pid=$!
pids+=("$shell_pid")
socket="$XDG_RUNTIME_DIR/talvira-gnome"
output_shown() { xwininfo -root -children 2>/dev/null | grep -Eq '"(gnome-shell|mutter)'; }
for _ in $(seq 600); do
  [ -S "$socket" ] && output_shown && break
  kill -0 "$shell_pid" 2>/dev/null || break
  sleep 0.05
done
if ! [ -S "$socket" ] || ! output_shown; then
  cat "$work/shell.log" >&2
  echo "gnome-shell did not start" >&2
  exit 1
fi

# The shell opens its overview once it has started up; a session goes on to the desktop.
shell_property() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties."$@" 2>&1
}
for _ in $(seq 200); do
  case $(shell_property Get org.gnome.Shell OverviewActive) in *true*) break ;; esac
  sleep 0.05
done
shell_property Set org.gnome.Shell OverviewActive '<false>' >"$work/overview" || cat "$work/overview" >&2
for _ in $(seq 200); do
  case $(shell_property Get org.gnome.Shell OverviewActive) in *false*) break ;; esac
  sleep 0.05
done

session=(env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland
         XDG_CURRENT_DESKTOP=GNOME TALVIRA_SEAT_DISPLAY="$DISPLAY")
[ -n "${ASAN_OPTIONS:-}" ] && session+=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")

status=0
"${session[@]}" "$@" || status=$?
[ "$status" -eq 0 ] || { echo "--- gnome-shell's log:" >&2; cat "$work/shell.log" >&2; }
exit "$status"
