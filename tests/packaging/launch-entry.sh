#!/usr/bin/env bash
# Under an X server: launches a desktop entry as a menu does, checks which program runs and
# in which folder, then closes its window and waits for it to end.
# Usage: launch-entry.sh ENTRY EXPECTED_PROGRAM EXPECTED_CWD XWIN
set -uo pipefail
entry=$1 want_exe=$2 want_cwd=$3 xwin=$4
class=$(sed -n 's/^StartupWMClass=//p' "$entry")

QT_QPA_PLATFORM=xcb gio launch "$entry" || { echo "gio launch failed"; exit 1; }
win=$("$xwin" wait "$class" 20) || exit 1
pid=$("$xwin" pid "$win") || exit 1
exe=$(readlink "/proc/$pid/exe")
cwd=$(readlink "/proc/$pid/cwd")
"$xwin" close "$win" || exit 1
for _ in $(seq 100); do [ -e "/proc/$pid" ] || break; sleep 0.1; done
if [ -e "/proc/$pid" ]; then
  echo "the program did not end within 10 s after its window was closed"
  kill "$pid"
  exit 1
fi
[ "$exe" = "$want_exe" ] || { echo "the entry started $exe, expected $want_exe"; exit 1; }
[ "$cwd" = "$want_cwd" ] || { echo "the program ran in $cwd, expected $want_cwd"; exit 1; }
echo "the entry started $exe in $cwd; window class $class"
