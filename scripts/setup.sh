#!/usr/bin/env bash
# Installs what building, running and testing need, once. Sourced by run.sh and test.sh.
set -euo pipefail

# What building the three programs and running them need: ./run.sh installs these only.
TALVIRA_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libjpeg62-turbo-dev
  libwayland-dev qt6-base-private-dev
  fonts-dejavu-core fonts-liberation
)
# What the tests and benchmarks add: virtual screens, window managers and compositors, the
# screen reader, the sanitizers' compiler, the packaging checks. ./test.sh installs both lists.
# (dpkg-dev, for the package checks, comes with build-essential; libglib2.0-bin, for the
# sessions' gdbus, with qt6-base-private-dev.)
TALVIRA_TEST_PACKAGES=(
  fonts-dejavu-extra libjpeg-turbo-progs
  xvfb xauth imagemagick openbox x11-utils
  clang libclang-rt-14-dev strace valgrind
  desktop-file-utils appstream file lintian man-db xdg-utils
  python3-pyatspi at-spi2-core dbus-x11 python3-xlib
  orca xdotool poppler-utils cups printer-driver-cups-pdf
  weston qt6-wayland mutter gnome-shell dbus-daemon python3-nautilus
)
TALVIRA_PACKAGES=("${TALVIRA_RUN_PACKAGES[@]}" "${TALVIRA_TEST_PACKAGES[@]}")

# A package whose triggers have not run yet is installed all the same; installing it again
# would only fail on the lock of the apt that is about to run them.
# talvira_missing_packages [PACKAGE...]: those of the packages (all of TALVIRA_PACKAGES without
# arguments) that are not installed.
talvira_missing_packages() {
  local missing=() status p
  [ $# -gt 0 ] || set -- "${TALVIRA_PACKAGES[@]}"
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || status=
    case $status in
      'install ok installed' | 'install ok triggers-pending' | 'install ok triggers-awaited') ;;
      *) missing+=("$p") ;;
    esac
  done
  echo "${missing[@]:-}"
}

# How long apt waits for another apt or the desktop's updater to let go of the package lock.
TALVIRA_APT_LOCK_WAIT=${TALVIRA_APT_LOCK_WAIT:-300}

# apt-get that waits its turn. Its own lock timeout covers dpkg's locks, not the lock of the
# package lists that `apt-get update` takes, so a run refused for a held lock is retried
# until the same wait has passed.
talvira_apt() {
  local sudo=() deadline=$((SECONDS + TALVIRA_APT_LOCK_WAIT)) err status told=0
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  err=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$TALVIRA_APT_LOCK_WAIT" "$@" 2>"$err" || status=$?
    if [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$err" && [ "$SECONDS" -lt "$deadline" ]; then
      [ "$told" = 1 ] || echo "Waiting for another apt to release the package lock ..." >&2
      told=1
      sleep 2
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$status"
  done
}

# talvira_install [PACKAGE...]: installs those that are missing, all of TALVIRA_PACKAGES
# without arguments.
talvira_install() {
  local missing
  missing=$(talvira_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  talvira_apt update -qq
  # shellcheck disable=SC2086
  talvira_apt install -y -qq --no-install-recommends $missing
}

# Configures (once) and builds one of the builds of CMakePresets.json: normal (build/), asan
# (build-asan/) or fuzz (build-fuzz/, only the libFuzzer targets); with TARGET arguments only
# those targets and what they need.
talvira_build() {
  local preset=$1 dir targets=()
  shift
  dir=$(talvira_build_dir "$preset")
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset"
  fi
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}"
}

talvira_build_dir() {
  case $1 in
    normal) echo build ;;
    *) echo "build-$1" ;;
  esac
}
