#!/usr/bin/env bash
# Runs a whole session of the program under strace and fails if any regular file is opened for
# writing or created, or any internet socket is opened or connected. Allowed: /dev, /proc and
# the runtime folder given to the program (XDG_RUNTIME_DIR); with --allow-tmpdir also the
# TMPDIR given to it, for a test driver that writes its own data files there. AF_UNIX sockets
# (display, D-Bus) are allowed.
#   nowrite.sh [--allow-tmpdir] [--stop-after SECONDS] EXECUTABLE [ARG...]
# Without --stop-after the program must end by itself with exit code 0 (within 300 s); with
# it, a program still running after SECONDS is stopped and that counts as a normal end.
# Exit code 77 (skipped) when strace is missing or cannot trace here.
set -uo pipefail

stop_after=
allow_tmpdir=
while [ $# -gt 0 ]; do
  case $1 in
    --stop-after) stop_after=$2; shift 2 ;;
    --allow-tmpdir) allow_tmpdir=1; shift ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--allow-tmpdir] [--stop-after SECONDS] EXECUTABLE [ARG...]" >&2; exit 2; }

command -v strace >/dev/null || { echo "strace is missing: skipped"; exit 77; }
strace -f -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/talvira-nowrite-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/tmp" "$work/cwd"
chmod 700 "$work/runtime"
log=$work/strace.log
trace=(strace -ff -qq -y -e trace=openat,open,creat,socket,connect -o "$work/trace")

# Let the font libraries build their caches now, so that their own cache files do not count.
command -v fc-cache >/dev/null && fc-cache >/dev/null 2>&1

export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# LeakSanitizer cannot run under ptrace; the sanitizer build still checks everything else.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
case $1 in */*) executable=$(readlink -f "$1") ;; *) executable=$(command -v "$1") ;; esac
shift
if [ -n "$stop_after" ]; then
  (cd "$work/cwd" && timeout "$stop_after" "${trace[@]}" "$executable" "$@")
  status=$?
  [ $status -eq 124 ] && status=0
else
  (cd "$work/cwd" && timeout 300 "${trace[@]}" "$executable" "$@")
  status=$?
fi
cat "$work"/trace.* >"$log"
if [ $status -ne 0 ]; then
  echo "FAIL: the session ended with exit code $status"
  exit 1
fi

allowed="^(/dev/|/proc/|$work/runtime/|$work/runtime\$${allow_tmpdir:+|$work/tmp/})"
failures=0
# Calls that opened for writing or created: creat(), or open/openat with a write or create
# flag, that succeeded; strace -y shows the file opened after the result, as an absolute path.
while IFS= read -r line; do
  path=$(sed -n 's/.*= [0-9][0-9]*<\(.*\)>$/\1/p' <<<"$line")
  if [ -z "$path" ] || ! grep -Eq "$allowed" <<<"$path"; then
    echo "FAIL: written or created: $line"
    failures=$((failures + 1))
  fi
done < <(grep -E '(^creat\()|(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE)' "$log" | grep -v '= -1 ')

while IFS= read -r line; do
  echo "FAIL: internet socket: $line"
  failures=$((failures + 1))
done < <(grep -E '(socket|connect)\(.*AF_INET6?[,}]' "$log" | grep -v '= -1 ')

opened=$(grep -c 'open' "$log")
sockets=$(grep -Ec 'socket\(|connect\(' "$log")
echo "$opened opens and $sockets socket calls traced; $failures forbidden"
if [ -n "$(ls -A "$work/tmp")" ]; then
  echo "files the session left in its TMPDIR${allow_tmpdir:+ (allowed)}:"
  ls -A "$work/tmp"
fi
[ $failures -eq 0 ]
