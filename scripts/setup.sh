#!/usr/bin/env bash
# Installs what building and testing need, once. Sourced by run.sh and test.sh.
set -euo pipefail

TALVIRA_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libjpeg62-turbo-dev libjpeg-turbo-progs
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  xvfb xauth imagemagick openbox x11-utils
  clang libclang-rt-14-dev strace valgrind
  desktop-file-utils appstream dpkg-dev file lintian man-db
  python3-pyatspi at-spi2-core dbus-x11 python3-xlib libglib2.0-bin
  orca xdotool
)

talvira_missing_packages() {
  local missing=()
  for p in "${TALVIRA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

talvira_install() {
  local missing
  missing=$(talvira_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $missing"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# Configures (once) and builds one of the builds of CMakePresets.json: normal (build/), asan
# (build-asan/) or fuzz (build-fuzz/, only the libFuzzer targets).
talvira_build() {
  local preset=$1 dir
  dir=$(talvira_build_dir "$preset")
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" --parallel "$(nproc)"
}

talvira_build_dir() {
  case $1 in
    normal) echo build ;;
    *) echo "build-$1" ;;
  esac
}
