#!/usr/bin/env bash
# The quiz editor's speed, as ratios measured side by side in this run:
#   (a) the editor's launch to its first complete frame on the bundled quiz against the quiz
#       program's own launch to its first frame (the map drawn), both on the X11 platform
#       under Xvfb when there is one, else offscreen; goal <= 1.25
#   (b) one click that adds a route point and repaints the map view, the window 1920x1080,
#       against a frame of 60 Hz; goal <= 0.5
#   BUILD=build  RUNS=9
set -euo pipefail
cd "$(dirname "$0")/../.."
export BUILD=${BUILD:-build} RUNS=${RUNS:-9}

if [ "${1:-}" != --inside ]; then
  cmake --build "$BUILD" --target editorframe mapframe >/dev/null
  # With a session bus, as on a desktop: without one each program starts a bus daemon of its own.
  bus=(); command -v dbus-run-session >/dev/null && bus=(dbus-run-session --)
  if env -u QT_QPA_PLATFORM tests/support/virtual-session.sh --screen 1920x1080x24 -- "${bus[@]}" "$PWD/bench/editor/run.sh" --inside "X11 platform under Xvfb"; then
    exit 0
  fi
  echo "(the virtual screen could not start: offscreen instead)"
  QT_QPA_PLATFORM=offscreen exec "$PWD/bench/editor/run.sh" --inside "offscreen platform"
fi

EDITOR=$PWD/$BUILD/bench/editor/editorframe
QUIZ=$PWD/$BUILD/bench/map/mapframe
ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); awk -v d=$((e - s)) 'BEGIN { printf "%.1f", d / 1e6 }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
line() {
  awk -v l="$1" -v a="$2" -v b="$3" -v g="$4" 'BEGIN {
    r = a / b; printf "  %-52s %10s / %-10s = %6.3f   goal <= %s %s\n", l, a, b, r, g, (r <= g ? "met" : "MISSED") }'
}

echo "The quiz editor, $2, $RUNS runs each, medians"
editor=() quiz=() ratios=() checked=()
for _ in $(seq "$RUNS"); do
  e=$(ms "$EDITOR" launch "$PWD/data"); q=$(ms env -C data "$QUIZ" program)
  editor+=("$e"); quiz+=("$q"); ratios+=("$(awk -v a="$e" -v b="$q" 'BEGIN { printf "%.4f", a / b }')")
  checked+=("$(ms "$EDITOR" checked "$PWD/data")")
done
line "(a) launch to first frame, ms: editor vs the quiz" "$(median "${editor[@]}")" "$(median "${quiz[@]}")" 1.25
line "    the same, median of paired runs" "$(median "${ratios[@]}")" 1 1.25
echo "    (to the frame with the checker's findings listed: $(median "${checked[@]}") ms)"
read -r click_us click_min click_max < <("$EDITOR" click 1920x1080 2>/dev/null)
line "(b) click adds a point and repaints, us, vs 60 Hz" "$click_us" 16667 0.5
echo "    (fastest $click_min us, slowest $click_max us of 41 clicks)"
