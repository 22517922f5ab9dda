#!/usr/bin/env bash
# Runs COMMAND as a client of a headless Wayland compositor (weston), as a GNOME session on
# Wayland starts a program: WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland are set and no Qt
# platform is chosen. Exits with COMMAND's exit status.
#
#   wayland-session.sh [--x11] [--wire PATTERN] -- COMMAND [ARG...]
#
#   --x11    an X server runs beside the compositor, as Xwayland does, and DISPLAY is set
#   --wire   the client's Wayland requests (WAYLAND_DEBUG) must contain PATTERN (grep -E)
#
# The compositor runs with --debug, so that weston-screenshooter may take a picture of it.
# Exit status 77 (a skipped test) when a tool is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

x11=0 wire=
while [ $# -gt 0 ]; do
  case $1 in
    --x11) x11=1; shift ;;
    --wire) wire=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "wayland-session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: wayland-session.sh [--x11] [--wire PATTERN] -- COMMAND [ARG...]" >&2; exit 2; }
command -v weston >/dev/null || { echo "SKIP: weston is missing"; exit 77; }
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { echo "SKIP: Qt's Wayland platform (qt6-wayland) is missing"; exit 77; }

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=talvira \
  --use-pixman --width=1024 --height=768 --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do [ -S "$work/runtime/talvira" ] && break; sleep 0.05; done
[ -S "$work/runtime/talvira" ] || { cat "$work/weston.log"; echo "weston did not start"; exit 1; }

# An absolute path, so that it holds inside the X session's own XDG_RUNTIME_DIR too.
session=(env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$work/runtime/talvira" XDG_SESSION_TYPE=wayland)
[ -n "$wire" ] && session+=(WAYLAND_DEBUG=client)
if [ "$x11" = 1 ]; then
  # virtual-session.sh sets DISPLAY and chooses xcb; the session keeps the first, drops the second.
  session=("$here/virtual-session.sh" -- env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$work/runtime/talvira" XDG_SESSION_TYPE=wayland)
  [ -n "$wire" ] && session+=(WAYLAND_DEBUG=client)
fi
# Qt's Wayland plugins leave allocations behind at exit, some from a plugin already unloaded,
# which no suppression can name; our own code's leaks are the other tests' to find.
[ -n "${ASAN_OPTIONS:-}" ] && session+=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")

status=0
if [ -n "$wire" ]; then
  "${session[@]}" "$@" 2>"$work/wire" || status=$?
  grep -v '^\[' "$work/wire" >&2 || true
  grep -Eq "$wire" "$work/wire" || { echo "FAIL: no Wayland request matching $wire"; [ "$status" -ne 0 ] || status=1; }
else
  "${session[@]}" "$@" || status=$?
fi
exit "$status"
