#!/usr/bin/env bash
# Fuzzes every target (or the ones named) for SECONDS each, one after another, in the clang
# build folder build-fuzz, which it configures and builds when needed. New inputs go to
# build-fuzz/corpus/<target>, crashes to build-fuzz/artifacts/<target>/; the seed corpus in
# tests/fuzz/corpus is only read. Prints the executions of each target.
#   tests/fuzz/run.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh

seconds=${1:?usage: tests/fuzz/run.sh SECONDS [TARGET...]}
shift
build=build-fuzz
talvira_build fuzz

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$f" ] && [ -f "$f" ] && targets+=("${f##*/fuzz_}")
  done
fi

status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  log="$build/artifacts/$t/last-run.log"
  if nice -n 10 "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-14s %6ss %12s executions  %s\n' "$t" "$seconds" "${execs:-?}" "$result"
done
exit $status
