#!/usr/bin/env bash
# Runs COMMAND as a native Wayland client of GNOME's compositor (mutter), nested on a virtual X
# screen, so that the compositor has a seat: X clicks and keys on its output window reach the
# client as Wayland input, with the focus and activation rules of GNOME's own compositor.
# Exits with COMMAND's exit status.
#
#   mutter-session.sh -- COMMAND [ARG...]
#
# Inside COMMAND, WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland are set, and neither DISPLAY nor
# a Qt platform, as a GNOME session without Xwayland starts a program. TALVIRA_SEAT_DISPLAY
# names the X display that the compositor's output fills from (0, 0): xdotool there clicks
# and types into the session, import there takes a picture of it.
# Exit status 77 (a skipped test) when a tool is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

inside=0
while [ $# -gt 0 ]; do
  case $1 in
    --inside) inside=1; shift ;;
    --) shift; break ;;
    *) echo "mutter-session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: mutter-session.sh -- COMMAND [ARG...]" >&2; exit 2; }

for tool in mutter dbus-run-session xdotool import xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { echo "SKIP: Qt's Wayland platform (qt6-wayland) is missing"; exit 77; }

# The X screen first (virtual-session.sh gives DISPLAY and a fresh XDG_RUNTIME_DIR), then a
# session bus of its own, which mutter wants; the script runs itself again inside both.
if [ "$inside" = 0 ]; then
  exec "$here/virtual-session.sh" --screen 1024x768x24 -- dbus-run-session -- "$0" --inside -- "$@"
fi

work=$(mktemp -d)
mutter_pid=
cleanup() {
  [ -n "$mutter_pid" ] && kill "$mutter_pid" 2>/dev/null && wait "$mutter_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The nested output as large as the X screen; what mutter keeps stays in the session. It
# animates windows that open, minimise or come back: a test looks until the picture settles.
mkdir "$work/config" "$work/cache" "$work/data"
MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  XDG_DATA_HOME="$work/data" mutter --wayland --nested --no-x11 --sm-disable \
  --wayland-display talvira-mutter >"$work/mutter.log" 2>&1 &
mutter_pid=$!
socket="$XDG_RUNTIME_DIR/talvira-mutter"
output_shown() { xwininfo -root -children 2>/dev/null | grep -q '"mutter"'; }
for _ in $(seq 300); do
  [ -S "$socket" ] && output_shown && break
  kill -0 "$mutter_pid" 2>/dev/null || break
  sleep 0.05
done
if ! [ -S "$socket" ] || ! output_shown; then
  cat "$work/mutter.log" >&2
  echo "mutter did not start" >&2
  exit 1
fi

session=(env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland
         TALVIRA_SEAT_DISPLAY="$DISPLAY")
# As under weston: Qt's Wayland plugins leave allocations behind at exit that no suppression
# can name.
[ -n "${ASAN_OPTIONS:-}" ] && session+=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")

status=0
"${session[@]}" "$@" || status=$?
[ "$status" -eq 0 ] || { echo "--- mutter's log:" >&2; cat "$work/mutter.log" >&2; }
exit "$status"
