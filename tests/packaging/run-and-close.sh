#!/usr/bin/env bash
# Under an X server: starts PROGRAM in the current folder, waits for its window of class
# CLASS, closes it as a window manager's close button does, and exits with the program's
# own exit status (90 and up for failures of this script).
# Usage: run-and-close.sh PROGRAM CLASS XWIN
set -uo pipefail
program=$1 class=$2 xwin=$3

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; exit "$1"; }
win=$("$xwin" wait "$class" 20) || { echo "no window of class $class appeared"; stop 90; }
kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window was closed"; wait "$pid"; exit 91; }
"$xwin" close "$win" || stop 92
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "the program did not end within 10 s after its window was closed"; stop 93; }
wait "$pid"
status=$?
echo "the program ended with exit status $status after its window was closed"
exit "$status"
