#!/usr/bin/env bash
# Start-up to a shown, active window with the quiz loaded, against an empty Qt window, measured
# side by side (interleaved runs, medians) on the offscreen platform in the bundled data folder.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-21}
root=$(cd "$(dirname "$0")/../.." && pwd)
export QT_QPA_PLATFORM=offscreen
cd "$root/data"

ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(( (e - s) / 1000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

empty=() text=() ours=()
for _ in $(seq "$runs"); do
  empty+=("$(ms "$root/$build/bench/startup/bench_empty_window")")
  text+=("$(ms "$root/$build/bench/startup/bench_text_window")")
  ours+=("$(ms "$root/$build/bench/startup/bench_talvira_window")")
done
e=$(printf '%s\n' "${empty[@]}" | median)
t=$(printf '%s\n' "${text[@]}" | median)
o=$(printf '%s\n' "${ours[@]}" | median)
awk -v e="$e" -v t="$t" -v o="$o" 'BEGIN {
  printf "start-up to an active window with the quiz loaded, map not drawn (median of runs)\n"
  printf "  empty Qt window          %8d us\n", e
  printf "  Qt window with one label %8d us\n", t
  printf "  Talvira                  %8d us   ratio %.2f to the empty window (+%d us), %.2f to the label window (+%d us)\n", o, o / e, o - e, o / t, o - t }'
