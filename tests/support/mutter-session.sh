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
. "$(dirname "$0")/nested-compositor.sh"

nested_options mutter-session.sh "$@"
nested_require mutter dbus-run-session xdotool import xwininfo
nested_enter
nested_workdir

# It animates windows that open, minimise or come back: a test looks until the picture settles.
nested_start mutter talvira-mutter 300 '"mutter"' -- \
  mutter --wayland --nested --no-x11 --sm-disable --wayland-display talvira-mutter
nested_run
