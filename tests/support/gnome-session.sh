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
. "$(dirname "$0")/nested-compositor.sh"

nested_options gnome-session.sh "$@"
nested_require gnome-shell dbus-daemon dbus-run-session xdotool import xwininfo
/usr/bin/python3 -c 'from gi.repository import Gio' 2>/dev/null || { echo "SKIP: python3-gi is missing"; exit 77; }
nested_enter
nested_workdir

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
/usr/bin/python3 "$nested_here/logind-standin.py" >"$work/logind" 2>"$work/logind.log" &
pids+=($!)
for _ in $(seq 200); do grep -q ready "$work/logind" && break; sleep 0.05; done
grep -q ready "$work/logind" || { cat "$work/logind.log" >&2; echo "the logind stand-in did not start" >&2; exit 1; }

nested_start gnome-shell talvira-gnome 600 '"(gnome-shell|mutter)' -- \
  env XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
  gnome-shell --nested --wayland --wayland-display talvira-gnome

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

nested_run XDG_CURRENT_DESKTOP=GNOME
