#!/usr/bin/env bash
# Starts the quiz on a virtual screen with its own session bus and the accessibility bus, lists
# the window's accessible tree over AT-SPI and closes the window again.
# Usage: atspi.sh PROGRAM DATA-FOLDER XWIN-SCRIPT
set -euo pipefail
program=$1 data=$2 xwin=$3
py=/usr/bin/python3
for tool in xvfb-run dbus-run-session $py; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
"$py" -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is missing"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORM_PLUGIN_PATH
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash -c '
  set -u
  /usr/libexec/at-spi-bus-launcher --launch-immediately & launcher=$!
  sleep 0.5
  cd "$2"
  "$1" & pid=$!
  /usr/bin/python3 "$4/atspi_tree.py" "$(basename "$1")"; status=$?
  win=$(/usr/bin/python3 "$3" wait talvira 10 || true)
  [ -n "$win" ] && /usr/bin/python3 "$3" close "$win"
  wait $pid || status=1
  kill $launcher 2>/dev/null || true
  exit $status' _ "$program" "$data" "$xwin" "$here"
