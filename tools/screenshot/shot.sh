#!/usr/bin/env bash
# Takes a screenshot of the program for the README: runs it on a 1024x768 virtual screen
# in data/ (where it finds mapo/), waits for its window, lets it paint, saves the whole
# screen to OUT.png and closes the program as a window manager's close button would.
# Usage: tools/screenshot/shot.sh OUT.png [PROGRAM]   (PROGRAM: build/src/app/talvira)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

if [ "${1:-}" = --inside ]; then
  out=$2 program=$3
  QT_QPA_PLATFORM=xcb "$program" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  win=$("$here/xwin.py" wait talvira 20)
  sleep 1.5
  import -window root "$out"
  "$here/xwin.py" close "$win"
  status=0
  wait "$pid" || status=$?
  trap - EXIT
  echo "saved $out; the program ended with exit status $status"
  exit 0
fi

[ $# -ge 1 ] || { echo "usage: $0 OUT.png [PROGRAM]" >&2; exit 2; }
out=$(realpath -m "$1")
program=$(realpath -m "${2:-$repo/build/src/app/talvira}")
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
[ -d "$repo/data" ] || { echo "no data/ folder in $repo" >&2; exit 1; }
cd "$repo/data"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/shot.sh" --inside "$out" "$program"
