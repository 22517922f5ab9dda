# Sourced by mutter-session.sh and gnome-session.sh: what both need to run a command as a
# native Wayland client of a compositor nested on a virtual X screen. A script calls, in order,
#   nested_options NAME "$@"      its options; leaves the command in nested_command
#   nested_require TOOL...        exits 77 (a skipped test) when a tool or Qt's Wayland is missing
#   nested_enter                  runs the script again inside the X screen and a session bus
#   nested_workdir                a scratch folder ($work) and the clean-up of what it starts
#   nested_start LABEL SOCKET TRIES WINDOW -- COMMAND...
#                                 the compositor, until its socket and output window show
#   nested_run VAR=VALUE...       the command in the session, with the compositor's log on failure

nested_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

nested_options() {
  local name=$1
  shift
  nested_inside=0
  while [ $# -gt 0 ]; do
    case $1 in
      --inside) nested_inside=1; shift ;;
      --) shift; break ;;
      *) echo "$name: unknown option $1" >&2; exit 2 ;;
    esac
  done
  [ $# -gt 0 ] || { echo "usage: $name -- COMMAND [ARG...]" >&2; exit 2; }
  nested_command=("$@")
}

nested_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    { echo "SKIP: Qt's Wayland platform (qt6-wayland) is missing"; exit 77; }
}

# The X screen first (virtual-session.sh gives DISPLAY and a fresh XDG_RUNTIME_DIR), then a
# session bus of its own, which the compositor wants; the script runs itself again inside both.
nested_enter() {
  if [ "$nested_inside" = 0 ]; then
    exec "$nested_here/virtual-session.sh" --screen 1024x768x24 -- \
      dbus-run-session -- "$0" --inside -- "${nested_command[@]}"
  fi
}

# What the script starts goes into pids and ends in the reverse order.
nested_workdir() {
  work=$(mktemp -d)
  pids=()
  trap nested_cleanup EXIT
  trap 'exit 143' TERM INT
}

nested_cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}

# Starts COMMAND with an output as large as the X screen and what it keeps inside $work, and
# waits up to TRIES times 50 ms for the socket SOCKET and an X window whose name matches the
# extended expression WINDOW. Sets nested_socket and nested_pid.
nested_start() {
  nested_label=$1
  local socket_name=$2 tries=$3 window=$4
  shift 5
  nested_log="$work/compositor.log"
  mkdir "$work/config" "$work/cache" "$work/data"
  MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    XDG_DATA_HOME="$work/data" "$@" >"$nested_log" 2>&1 &
  nested_pid=$!
  pids+=("$nested_pid")
  nested_socket="$XDG_RUNTIME_DIR/$socket_name"
  local _
  for _ in $(seq "$tries"); do
    [ -S "$nested_socket" ] && nested_output_shown "$window" && break
    kill -0 "$nested_pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! [ -S "$nested_socket" ] || ! nested_output_shown "$window"; then
    cat "$nested_log" >&2
    echo "$nested_label did not start" >&2
    exit 1
  fi
}

nested_output_shown() { xwininfo -root -children 2>/dev/null | grep -Eq "$1"; }

# Neither DISPLAY nor a Qt platform, as a session on Wayland without Xwayland starts a program.
nested_run() {
  local session=(env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$nested_socket"
                 XDG_SESSION_TYPE=wayland "$@" TALVIRA_SEAT_DISPLAY="$DISPLAY")
  # As under weston: Qt's Wayland plugins leave allocations behind at exit that no
  # suppression can name.
  if [ -n "${ASAN_OPTIONS:-}" ]; then session+=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"); fi
  local status=0
  "${session[@]}" "${nested_command[@]}" || status=$?
  [ "$status" -eq 0 ] || { echo "--- $nested_label's log:" >&2; cat "$nested_log" >&2; }
  exit "$status"
}
