# Shared by the packaging tests. Sourced; expects SOURCE_DIR to be set.

XWIN="$SOURCE_DIR/tools/screenshot/xwin.py"
# The icon sizes of the build, given by CTest.
read -ra ICON_SIZES <<<"${TALVIRA_ICON_SIZES:?is set by CTest}"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Echoes the folder whose hicolor/NxN/apps/talvira.png files the install should take: the real icons
# when all sizes exist, otherwise stand-ins made in $1 (never written to the source tree).
icon_dir_for_test() {
  local real="$SOURCE_DIR/assets/icon" size
  for size in "${ICON_SIZES[@]}"; do
    [ -f "$real/hicolor/${size}x${size}/apps/talvira.png" ] || { make_standin_icons "$1"; echo "$1"; return; }
  done
  echo "$real"
}

make_standin_icons() {
  local size
  for size in "${ICON_SIZES[@]}"; do
    mkdir -p "$1/hicolor/${size}x${size}/apps"
    convert -size "${size}x${size}" xc:'#3a7bd5' "PNG32:$1/hicolor/${size}x${size}/apps/talvira.png" || fail "cannot make a stand-in icon"
  done
  echo "note: assets/icon incomplete, installing stand-in icons" >&2
}

# The value of KEY in the [Desktop Entry] group of a .desktop file.
desktop_value() {
  sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1"
}

# Runs a validator, shows what it printed, and fails on a non-zero status.
validate() {
  local out status
  out=$("$@" 2>&1); status=$?
  echo "\$ $*"
  [ -n "$out" ] && echo "$out"
  echo "(exit status $status)"
  [ "$status" -eq 0 ] || fail "validator failed: $1"
}

need() {
  local tool
  for tool in "$@"; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
}

need_xlib() {
  /usr/bin/python3 -c 'import Xlib' 2>/dev/null || fail "python3-xlib is not installed"
}
