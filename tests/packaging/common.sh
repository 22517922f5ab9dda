# Shared by the packaging tests. Sourced; expects SOURCE_DIR to be set.

XWIN="$SOURCE_DIR/tools/screenshot/xwin.py"
SESSION="$SOURCE_DIR/tests/support/virtual-session.sh"
ICON_DIR="$SOURCE_DIR/assets/icon"
# The icon sizes of the build, given by CTest.
read -ra ICON_SIZES <<<"${TALVIRA_ICON_SIZES:?is set by CTest}"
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

# Renders a manual page as lintian does and fails on any warning of man or groff.
check_manual_page() {
  local page=$1 warnings
  [ -f "$page" ] || fail "manual page missing: $page"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
  local name
  name=$(basename "$page" .1.gz)
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -Eq "^ +$name +- " \
    || fail "man -l $page: no NAME line for $name"
  echo "man -l $page: renders without warnings"
}

# The documentation every installation carries: copyright, changelog, guide and manual pages.
check_documentation() {
  local share=$1
  local doc="$share/doc/talvira"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$doc/copyright" \
    || fail "$doc/copyright is not a machine-readable copyright file"
  grep -q '^License: Expat$' "$doc/copyright" || fail "$doc/copyright names no licence"
  gzip -t "$doc/changelog.gz" || fail "$doc/changelog.gz is not gzip"
  zcat "$doc/changelog.gz" | head -1 | grep -q '^talvira (1.0.0) ' || fail "changelog.gz does not begin with version 1.0.0"
  [ -f "$doc/учителю.md" ] && [ -f "$doc/route-task01.png" ] && [ -f "$doc/editor.png" ] || fail "the teachers' guide is missing from $doc"
  check_manual_page "$share/man/man1/talvira.1.gz"
  check_manual_page "$share/man/man1/talvira-quizcheck.1.gz"
  check_manual_page "$share/man/man1/talvira-editor.1.gz"
  check_manual_page "$share/man/ru/man1/talvira-quizcheck.1.gz"
  local found
  found=$(MANPATH="$share/man" man -L ru -w talvira-quizcheck 2>&1)
  [ "$found" = "$share/man/ru/man1/talvira-quizcheck.1.gz" ] || fail "man -L ru talvira-quizcheck finds $found"
  LC_ALL=C.UTF-8 MANPATH="$share/man" man -L ru talvira-quizcheck 2>/dev/null | grep -q 'КОД ЗАВЕРШЕНИЯ' \
    || fail "man -L ru talvira-quizcheck does not show the Russian page"
}

# The installed checker finds the installed map and point list by itself: the bundled quiz is
# clean and checked against the map, and its ten routes are drawn.
check_installed_checker() {
  local bin=$1 data=$2 out=$3 report status=0
  report=$(LC_ALL=C.UTF-8 "$bin/talvira-quizcheck" "$data" --draw "$out" 2>&1) || status=$?
  [ "$status" -eq 0 ] || { echo "$report"; fail "talvira-quizcheck on the installed quiz exited with $status"; }
  [ "$(tail -n 2 <<<"$report" | head -n 1)" = "No problems." ] || { echo "$report"; fail "the installed checker did not find the installed point list"; }
  local k
  for k in 01 02 03 04 05 06 07 08 09 10; do
    file "$out/task$k.png" | grep -q 'PNG image data' || fail "no picture $out/task$k.png"
  done
  echo "the installed checker found the map: quiz clean, ten routes drawn"
}

# Under each desktop's name, and with none, neither xdg-mime nor gio names an entry of the
# package as the way to open a folder; where one did, a double click on any folder would start
# the quiz. SHARE, the installed data folder, is searched first, as /usr/share is once the
# package is installed; its applications folder gets the cache that the package's trigger
# writes.
check_default_folder_handler() {
  local share=$1 home desktop xdg gio failed=()
  home=$(mktemp -d)
  update-desktop-database "$share/applications" || fail "update-desktop-database $share/applications"
  for desktop in GNOME KDE XFCE MATE X-Cinnamon LXDE LXQt ''; do
    local env=(env -i PATH="$PATH" HOME="$home" LC_ALL=C.UTF-8 XDG_DATA_DIRS="$share:/usr/local/share:/usr/share"
               XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share")
    [ -n "$desktop" ] && env+=(XDG_CURRENT_DESKTOP="$desktop")
    xdg=$("${env[@]}" xdg-mime query default inode/directory 2>&1)
    gio=$("${env[@]}" gio mime inode/directory 2>&1 | head -n 1)
    printf 'desktop %-10s xdg-mime: %-40s gio: %s\n' "${desktop:-(none)}" "${xdg:-(none)}" "$gio"
    case "$xdg $gio" in *"$APP_ID"*) failed+=("${desktop:-(none)}") ;; esac
  done
  rm -rf "$home"
  [ ${#failed[@]} -eq 0 ] || fail "an entry of the package opens every folder under: ${failed[*]}"
}
