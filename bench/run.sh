#!/usr/bin/env bash
# Map benchmarks. Every figure is a ratio against a reference measured in this same run,
# printed next to its goal. Builds only the benchmark targets of an existing build tree.
# Launch to the first frame is measured on the offscreen platform and again under Xvfb with
# the X11 platform, which is what users run.
#   BUILD=build  MAP=<jpeg> (default assets/map.jpg)  RUNS=9
set -euo pipefail
cd "$(dirname "$0")/.."

export BUILD=${BUILD:-build} RUNS=${RUNS:-9} MAP=${MAP:-assets/map.jpg}
DECODE=$BUILD/bench/map/decodemap
FRAME=$PWD/$BUILD/bench/map/mapframe
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Milliseconds of wall time of one run; its standard output goes to $TMP/out, and cpu()
# then gives the CPU time (user + system) that it used.
ms() {
  local TIMEFORMAT='%3R %3U %3S'
  { time "$@" >"$TMP/out" 2>/dev/null; } 2>"$TMP/time"
  awk '{ printf "%.1f", $1 * 1000 }' "$TMP/time"
}
cpu() { awk '{ printf "%.0f", ($2 + $3) * 1000 }' "$TMP/time"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# paired A-name B-name: the median of the ratios of runs made side by side, steadier than
# the ratio of medians when the machine's load changes during the benchmark
paired() {
  local -n xs=$1 ys=$2
  local rs=() i
  for i in "${!xs[@]}"; do rs+=("$(awk -v a="${xs[$i]}" -v b="${ys[$i]}" 'BEGIN { printf "%.4f", a / b }')"); done
  median "${rs[@]}"
}
# line LABEL MEASURED REFERENCE [GOAL]: the ratio and whether it meets "<= GOAL"
line() {
  awk -v l="$1" -v a="$2" -v b="$3" -v g="${4:-}" 'BEGIN {
    r = a / b; printf "  %-50s %11s / %-11s = %6.3f", l, a, b, r
    if (g == "") print "   (for comparison)"; else printf "   goal <= %-5s %s\n", g, (r <= g ? "met" : "MISSED") }'
}

# first_frame TITLE [LIMIT_GOAL]: launch to the first complete frame on the platform Qt is given, the
# program against its references, run after run side by side. "map" is the program itself,
# started as main starts it, in the bundled data folder, with the map built into it; the
# reference programs read $MAP. The sequential limit is what the program's work cannot go below
# on one thread: an empty window's first frame, then the picture decoded as it streams in.
first_frame() {
  echo "(b) Launch to the first complete frame, $1"
  map=(); label=(); empty=(); text=(); bmp=(); ppm=(); limit=(); text_limit=(); map_hwm=(); map_rss=(); label_hwm=(); label_rss=(); empty_hwm=(); empty_rss=()
  for _ in $(seq "$RUNS"); do
    map+=("$(ms env -C data "$FRAME" program)"); read -r h r <"$TMP/out"; map_hwm+=("$h"); map_rss+=("$r")
    bmp+=("$(ms djpeg -bmp -outfile /dev/null "$MAP")")
    label+=("$(ms "$FRAME" label "$MAP")"); read -r h r <"$TMP/out"; label_hwm+=("$h"); label_rss+=("$r")
    empty+=("$(ms "$FRAME" empty)"); read -r h r <"$TMP/out"; empty_hwm+=("$h"); empty_rss+=("$r")
    ppm+=("$(ms djpeg -ppm -outfile /dev/null "$MAP")")
    text+=("$(ms "$FRAME" text)")
    limit+=("$(awk -v a="${empty[-1]}" -v b="${ppm[-1]}" 'BEGIN { printf "%.1f", a + b }')")
    text_limit+=("$(awk -v a="${text[-1]}" -v b="${ppm[-1]}" 'BEGIN { printf "%.1f", a + b }')")
  done
  line "ms, the program vs djpeg -bmp" "$(median "${map[@]}")" "$(median "${bmp[@]}")" 0.95
  line "  the same, median of paired runs" "$(paired map bmp)" 1 0.95
  line "ms, the program vs QImageReader into a QLabel" "$(median "${map[@]}")" "$(median "${label[@]}")" 0.92
  line "  the same, median of paired runs" "$(paired map label)" 1 0.92
  line "ms, the program vs empty window + djpeg -ppm" "$(median "${map[@]}")" "$(median "${limit[@]}")" ${2:-}
  line "  the same, median of paired runs" "$(paired map limit)" 1 ${2:-}
  # Any window with text first reads the font configuration and loads a face, which the empty
  # window never does: the same limit with one line of text shows how much of the gap that is.
  line "ms, the program vs text window + djpeg -ppm" "$(median "${map[@]}")" "$(median "${text_limit[@]}")"
  line "  the same, median of paired runs" "$(paired map text_limit)" 1
  echo "  (empty Qt window: $(median "${empty[@]}") ms, with one line of text: $(median "${text[@]}") ms, djpeg -ppm: $(median "${ppm[@]}") ms)"
  echo
}

# Run by this script inside a virtual screen.
if [ "${1:-}" = --first-frame ]; then
  first_frame "$2" "${3:-}"
  exit
fi

cmake --build "$BUILD" --target decodemap mapframe >/dev/null
export QT_QPA_PLATFORM=offscreen
echo "Picture: $MAP ($(stat -c %s "$MAP") bytes), $RUNS runs each, medians"
echo

echo "(a) Decoding"
callgrind() {
  valgrind --tool=callgrind --callgrind-out-file="$TMP/cg.$1" "${@:2}" 2>&1 >/dev/null | sed -n 's/.*Collected : //p'
}
# The dynamic loader's start-up (relocating the libraries a program links) is part of a run;
# its inclusive count shows how much of a difference is loading Qt rather than decoding.
loader() { callgrind_annotate --inclusive=yes "$TMP/cg.$1" 2>/dev/null | awk '/:_dl_start / && !n++ { gsub(",", "", $1); print $1 }'; }
ours_ir=$(callgrind ours "$DECODE" "$MAP")
ppm_ir=$(callgrind ppm djpeg -ppm -outfile /dev/null "$MAP")
ours_dl=$(loader ours); ppm_dl=$(loader ppm)
line "instructions, whole process, vs djpeg -ppm" "$ours_ir" "$ppm_ir" 1.01
line "instructions less loader start-up, vs djpeg -ppm" "$((ours_ir - ${ours_dl:-0}))" "$((ppm_ir - ${ppm_dl:-0}))" 1.01
ours=(); ppm=(); bmp=(); ours_cpu=(); bmp_cpu=()
for _ in $(seq "$RUNS"); do
  ours+=("$(ms "$DECODE" "$MAP")"); ours_cpu+=("$(cpu)")
  ppm+=("$(ms djpeg -ppm -outfile /dev/null "$MAP")")
  bmp+=("$(ms djpeg -bmp -outfile /dev/null "$MAP")"); bmp_cpu+=("$(cpu)")
done
line "wall ms, decoder process vs djpeg -bmp" "$(median "${ours[@]}")" "$(median "${bmp[@]}")" 0.95
line "  the same, median of paired runs" "$(paired ours bmp)" 1 0.95
line "CPU ms (user + system), decoder vs djpeg -bmp" "$(median "${ours_cpu[@]}")" "$(median "${bmp_cpu[@]}")"
line "wall ms, decoder process vs djpeg -ppm" "$(median "${ours[@]}")" "$(median "${ppm[@]}")"
echo

first_frame "offscreen platform"
# The X server is started once for all runs; a window manager is left out, as its own work
# would be measured with the program's.
tests/support/virtual-session.sh --screen 1920x1080x24 -- "$PWD/bench/run.sh" --first-frame "Xvfb, X11 platform (xcb)" 1.05 ||
  echo "  (the virtual screen could not start: skipped)"

echo "(c) Memory after the first frame, offscreen, KB (the program / QLabel program / empty window)"
mhwm=$(median "${map_hwm[@]}"); mrss=$(median "${map_rss[@]}")
ehwm=$(median "${empty_hwm[@]}"); erss=$(median "${empty_rss[@]}")
echo "  peak   VmHWM  $mhwm / $(median "${label_hwm[@]}") / $ehwm"
echo "  steady VmRSS  $mrss / $(median "${label_rss[@]}") / $erss"
# What the map must hold: the 24-bit bitmap and the JPEG bytes for the whole run, and during
# decoding libjpeg's buffer of all DCT coefficients (64 of 2 bytes per 8x8 block, 4:2:0).
read -r width height < <("$BUILD/bench/map/decodemap" --size "$MAP" 2>/dev/null || echo "4400 2637")
bitmap_kb=$(( (width * 3 + 3) / 4 * 4 * height / 1024 ))
data_kb=$(( $(stat -c %s "$MAP") / 1024 ))
coef_kb=$(( ( ((width + 15) / 16 * 2) * ((height + 15) / 16 * 2) + 2 * ((width + 15) / 16) * ((height + 15) / 16) ) * 128 / 1024 ))
line "steady - empty vs bitmap + JPEG data" "$((mrss - erss))" "$((bitmap_kb + data_kb))" 1.05
line "peak - empty vs bitmap + data + coefficients" "$((mhwm - ehwm))" "$((bitmap_kb + data_kb + coef_kb))" 1.05
echo

echo "(d) One scroll step with its repaint, microseconds (wall, this thread's CPU; goal: one 60 Hz frame)"
for size in 785x313 1920x1080; do
  read -r view _ lwall lcpu lpx _ pwall pcpu ppx < <("$FRAME" scroll "$MAP" "$size" 2>/dev/null)
  line "line step, box $size (view $view), wall" "$lwall" 16667 1.0
  line "line step, box $size, CPU ($lpx px painted)" "$lcpu" 16667 1.0
  line "page step, box $size, wall" "$pwall" 16667 1.0
  line "page step, box $size, CPU ($ppx px painted)" "$pcpu" 16667 1.0
done
echo

echo "(e) The quiz editor against the quiz"
bench/editor/run.sh
