#!/usr/bin/env bash
# ./run.sh installs what building and running need and no test tool: apt, installing run.sh's
# list on a system that has nothing yet (a simulation with an empty package status), brings in
# none of the packages that ./test.sh adds, not even as a dependency.
# Usage: run-packages-test.sh SOURCE_DIR
set -uo pipefail
SOURCE_DIR=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$SOURCE_DIR/scripts/setup.sh"
set +e

grep -q '^talvira_install "${TALVIRA_RUN_PACKAGES\[@\]}"$' "$SOURCE_DIR/run.sh" || fail "run.sh does not install TALVIRA_RUN_PACKAGES alone"
apt-cache show cmake >/dev/null 2>&1 || { echo "SKIP: apt has no package lists (apt-get update)"; exit 77; }

status=$(mktemp)
trap 'rm -f "$status"' EXIT
out=$(apt-get -s -o Dir::State::status="$status" install --no-install-recommends "${TALVIRA_RUN_PACKAGES[@]}" 2>&1) \
  || { echo "$out"; fail "apt cannot install run.sh's list"; }
installed=$(sed -n 's/^Inst \([^ ]*\) .*/\1/p' <<<"$out")
echo "run.sh's ${#TALVIRA_RUN_PACKAGES[@]} packages install $(wc -l <<<"$installed") on an empty system"
found=()
for package in "${TALVIRA_TEST_PACKAGES[@]}"; do
  grep -qx "$package" <<<"$installed" && found+=("$package")
done
[ ${#found[@]} -eq 0 ] || fail "run.sh's list brings in test tools: ${found[*]}"
echo "PASS"
