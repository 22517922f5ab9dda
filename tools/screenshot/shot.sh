#!/usr/bin/env bash
# Takes a screenshot of the program for the README: on a 1024x768 virtual screen with a window
# manager, the program starts in data/ (where it finds mapo/), plays the first task right and
# saves the whole screen, the window showing Hint, Check and Clear after the success.
# Usage: tools/screenshot/shot.sh OUT.png [DPI]   (DPI: the screen's logical dpi, 96)
# The program is build/tools/screenshot/talvira-shoot, built with the rest of the tree.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

[ $# -ge 1 ] || { echo "usage: $0 OUT.png [DPI]" >&2; exit 2; }
out=$(realpath -m "$1")
dpi=${2:-96}
shoot=${SHOOT:-$repo/build/tools/screenshot/talvira-shoot}
[ -x "$shoot" ] || { echo "no program at $shoot; build first" >&2; exit 1; }
[ -d "$repo/data" ] || { echo "no data/ folder in $repo" >&2; exit 1; }
cd "$repo/data"
QT_FONT_DPI=$dpi QT_ENABLE_HIGHDPI_SCALING=0 \
  exec "$repo/tests/support/virtual-session.sh" --screen 1024x768x24 --wm -- "$shoot" "$out"
