#!/usr/bin/env bash
# The set-up on a machine where another apt is busy: it waits for the package lock instead of
# failing, and a package whose triggers are still pending counts as installed.
set -euo pipefail
source_dir=$1
. "$source_dir/scripts/setup.sh"
set +e

fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

# dpkg-query stand-in: the status of each package as dpkg writes it.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
case $last in
  done-pkg) printf 'install ok installed' ;;
  pending-pkg) printf 'install ok triggers-pending' ;;
  awaited-pkg) printf 'install ok triggers-awaited' ;;
  half-pkg) printf 'install ok half-configured' ;;
  removed-pkg) printf 'deinstall ok config-files' ;;
  *) echo "dpkg-query: no packages found matching $last" >&2; exit 1 ;;
esac
STUB
chmod +x "$work/bin/dpkg-query"
missing=$(TALVIRA_PACKAGES=(done-pkg pending-pkg awaited-pkg half-pkg removed-pkg absent-pkg)
          PATH="$work/bin:$PATH"
          talvira_missing_packages)
[ "$missing" = "half-pkg removed-pkg absent-pkg" ] || fail "missing packages: '$missing'"

# The lock tests take the system's real apt locks, which needs root.
if [ "$(id -u)" -ne 0 ]; then echo "SKIP: not root"; exit 77; fi
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }

# Holds a lock file the way apt does (an fcntl write lock) for some seconds.
hold_lock() {
  python3 - "$1" "$2" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[1] + ".held", "w").close()
time.sleep(float(sys.argv[2]))
os.unlink(sys.argv[1] + ".held")
PY
  for _ in $(seq 100); do [ -e "$1.held" ] && return 0; sleep 0.05; done
  fail "could not take $1"
}

# An install that changes nothing still takes dpkg's frontend lock; an update without sources
# still takes the lock of the package lists, and needs no network. It updates lists of its own:
# without sources, apt would empty the machine's lists, and every later install would fail.
installed_one=cmake
mkdir -p "$work/lists/partial"
no_sources=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts=/nonexistent -o Dir::State::Lists="$work/lists")

check_waits() {
  local what=$1 lock=$2; shift 2
  hold_lock "$lock" 4
  local start=$SECONDS
  TALVIRA_APT_LOCK_WAIT=60 talvira_apt "$@" >"$work/out" 2>&1 || { cat "$work/out"; fail "$what did not wait for $lock"; }
  [ $((SECONDS - start)) -ge 2 ] || fail "$what ended while $lock was held"
  wait
  hold_lock "$lock" 4
  TALVIRA_APT_LOCK_WAIT=0 talvira_apt "$@" >"$work/out" 2>&1 && fail "$what without a wait succeeded while $lock was held"
  grep -q 'Could not get lock' "$work/out" || { cat "$work/out"; fail "$what failed for another reason"; }
  wait
}
check_waits install /var/lib/dpkg/lock-frontend install -y -qq "$installed_one"
check_waits update "$work/lists/lock" update -qq "${no_sources[@]}"
echo "set-up: pending triggers count as installed; install and update wait for the lock"
