#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, in four stages: the suite of
# the normal build (build/, which ./run.sh runs too), the portable fallbacks of the platform code
# with their libraries' tests (build-portable/), the whole suite built with AddressSanitizer
# and UndefinedBehaviorSanitizer (build-asan/, scripts/sanitize.sh), and the fuzz corpora
# replayed by the libFuzzer targets (build-fuzz/, scripts/fuzz-replay.sh). A stage that fails
# does not stop the next; the run fails when any stage failed, and names it at the end.
#   ./test.sh           everything
#   ./test.sh --quick   the normal build and its tests labelled quick, and the portable fallbacks
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

case ${1:-} in
  '') quick=0 ;;
  --quick) quick=1 ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
talvira_install
export QT_QPA_PLATFORM=offscreen

# Tests without a label of the scheme would drop out of every labelled run unseen.
unlabelled_tests() {
  local listed
  listed=$(ctest --test-dir build -N -LE '^(quick|slow|display|timing|packaging)$' | sed -n 's/^ *Test *#[0-9]*: //p' | paste -sd ' ')
  [ -z "$listed" ] || { echo "tests without a label of the scheme: $listed"; return 1; }
}

# A test is named after its area, the folder of tests/ it lives in (i18n_ for the translation
# checks), so that ctest -R '^area_' runs one area.
misnamed_tests() {
  local areas listed
  areas=$(cd tests && ls -d */ | tr -d / | grep -vx support | paste -sd '|')
  listed=$(ctest --test-dir build -N | sed -n 's/^ *Test *#[0-9]*: //p' | { grep -Ev "^(${areas}|i18n)_" || true; } | paste -sd ' ')
  [ -z "$listed" ] || { echo "tests not named area_name: $listed"; return 1; }
}

# The portable fallbacks of the platform code, built and tested on Linux too: only the libraries
# that have some, and their quick tests.
portable_suite() {
  talvira_build portable && ctest --preset portable --parallel "$(nproc)"
}

if [ "$quick" = 1 ]; then
  talvira_build normal
  unlabelled_tests
  misnamed_tests
  ctest --test-dir build -L quick --output-on-failure --parallel "$(nproc)"
  portable_suite
  exit
fi

normal_suite() {
  talvira_build normal && unlabelled_tests && misnamed_tests &&
    ctest --test-dir build --output-on-failure --parallel "$(nproc)"
}

failed=() summary=()
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "=== $name"
  "$@" || status=$?
  if [ "$status" -eq 0 ]; then
    summary+=("  passed  $name ($((SECONDS - start)) s)")
  else
    summary+=("  FAILED  $name ($((SECONDS - start)) s)")
    failed+=("$name")
  fi
}
stage "normal suite, build/" normal_suite
stage "portable fallbacks, build-portable/" portable_suite
stage "sanitizer suite, build-asan/" scripts/sanitize.sh
stage "fuzz replay, build-fuzz/" scripts/fuzz-replay.sh

echo
echo "test.sh:"
printf '%s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ]
