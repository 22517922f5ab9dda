#!/usr/bin/env bash
# The quiz and the editor, started alike in one session, run on the same window system: in a
# Wayland session that offers X11 (an X server beside the compositor, as GNOME's Xwayland) both
# are X11 clients, and where the user chose Wayland both are native Wayland clients. A
# program is taken for an X11 client when its window appears on the X server, for a Wayland
# client when it names its app id to the compositor.
# Usage (inside wayland-session.sh --x11): same-platform.sh EXPECTED XWIN QUIZ EDITOR DATA_DIR
set -uo pipefail
expected=$1 xwin=$2 quiz=$3 editor=$4 data=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# platform_of PROGRAM CLASS: prints xcb or wayland, or nothing when no window showed in 20 s.
platform_of() {
  local program=$1 class=$2 pid found=
  (cd "$data" && HOME="$work/home" WAYLAND_DEBUG=client exec "$program" 2>"$work/$class.wire" >/dev/null) &
  pid=$!
  for _ in $(seq 200); do
    if "$xwin" wait "$class" 0.05 >/dev/null 2>&1; then found=xcb; break; fi
    if grep -q 'xdg_toplevel@[0-9]*\.set_app_id' "$work/$class.wire"; then found=wayland; break; fi
    kill -0 "$pid" 2>/dev/null || break
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$found"
}

mkdir "$work/home"
quiz_platform=$(platform_of "$quiz" talvira)
editor_platform=$(platform_of "$editor" talvira-editor)
echo "quiz: ${quiz_platform:-no window}, editor: ${editor_platform:-no window}, expected: $expected"
[ "$quiz_platform" = "$expected" ] && [ "$editor_platform" = "$expected" ] || { echo "FAIL"; exit 1; }
echo "PASS"
