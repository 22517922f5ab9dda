# Shared by the packaging tests. Sourced; expects SOURCE_DIR to be set.

XWIN="$SOURCE_DIR/tools/screenshot/xwin.py"
SESSION="$SOURCE_DIR/tests/support/virtual-session.sh"
ICON_DIR="$SOURCE_DIR/assets/icon"
ICON_SIZES=(16 32 48 64 128 256)
APP_ID=io.github.talvira.Talvira

fail() { echo "FAIL: $*" >&2; exit 1; }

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

# Runs COMMAND on a virtual screen of its own; a missing X server skips the test (77).
in_session() {
  local status=0
  bash "$SESSION" --screen 1024x768x24 -- "$@" || status=$?
  [ "$status" -eq 77 ] && exit 77
  return "$status"
}

# The installed checker finds the installed map and point list by itself: the bundled quiz is
# clean and checked against the map, and its ten routes are drawn.
check_installed_checker() {
  local bin=$1 data=$2 out=$3 report status=0
  report=$("$bin/talvira-quizcheck" "$data" --draw "$out" 2>&1) || status=$?
  [ "$status" -eq 0 ] || { echo "$report"; fail "talvira-quizcheck on the installed quiz exited with $status"; }
  ! grep -q "not checked against the map" <<<"$report" || fail "the installed checker did not find the installed point list"
  local k
  for k in 01 02 03 04 05 06 07 08 09 10; do
    file "$out/task$k.png" | grep -q 'PNG image data' || fail "no picture $out/task$k.png"
  done
  echo "the installed checker found the map: quiz clean, ten routes drawn"
}
