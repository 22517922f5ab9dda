#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, build-fuzz) and runs every input of their seed corpora
# once (-runs=0), as a regression run under the sanitizers they are built with.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh

build=build-fuzz
talvira_build fuzz

status=0
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  if "$target" -runs=0 -artifact_prefix="$build/replay-$name-" "tests/fuzz/corpus/$name" >"$build/replay-$name.log" 2>&1; then
    echo "fuzz replay $name: $(find "tests/fuzz/corpus/$name" -type f | wc -l) inputs ok"
  else
    echo "fuzz replay $name: FAILED, see $build/replay-$name.log"
    status=1
  fi
done
exit $status
