#!/usr/bin/env bash
# Map benchmarks. Every figure is a ratio against a reference measured in this same run,
# printed next to its goal; the goals are gathered again at the end. Builds only the benchmark
# targets of an existing build tree. Launch to the first frame is measured on the offscreen
# platform and under Xvfb with the X11 platform, which is what users run, there a second time
# with the X server and every program held to one core, as on an old school computer.
#   BUILD=build  MAP=<jpeg> (default assets/map.jpg)  RUNS=9
set -euo pipefail
cd "$(dirname "$0")/.."

export BUILD=${BUILD:-build} RUNS=${RUNS:-9} MAP=${MAP:-assets/map.jpg}
DECODE=$BUILD/bench/map/decodemap
FRAME=$PWD/$BUILD/bench/map/mapframe
if [ -z "${BENCH_TMP:-}" ]; then
  BENCH_TMP=$(mktemp -d)
  trap 'rm -rf "$BENCH_TMP"' EXIT
fi
export BENCH_TMP
TMP=$BENCH_TMP
# The same picture as a progressive JPEG (libjpeg's standard ten scans), written losslessly
# from the same coefficients: what the program would pay for a progressive map.
export PROGRESSIVE=$TMP/progressive.jpg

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
# A line with a goal is also kept for the summary at the end, after the section's title.
line() {
  awk -v l="$1" -v a="$2" -v b="$3" -v g="${4:-}" 'BEGIN {
    r = a / b; printf "  %-50s %11s / %-11s = %6.3f", l, a, b, r
    if (g == "") print "   (for comparison)"; else printf "   goal <= %-5s %s\n", g, (r <= g ? "met" : "MISSED") }' |
    tee -a "$TMP/all"
  [ -n "${4:-}" ] || return 0
  cmp -s "$TMP/title" "$TMP/goal_title" || { cat "$TMP/title" >>"$TMP/goals"; cp "$TMP/title" "$TMP/goal_title"; }
  tail -n 1 "$TMP/all" >>"$TMP/goals"
}
# section TITLE: prints the section's title and keeps it for the summary.
section() { echo "$1" | tee "$TMP/title"; }

# first_frame TITLE [LIMIT_GOAL]: launch to the first complete frame on the platform Qt is given, the
# program against its references, run after run side by side. "map" is the program itself,
# started as main starts it, in the bundled data folder, with the map built into it; "progressive"
# is the same program given the progressive encoding of that picture; the reference programs
# read $MAP. The sequential limit is what the program's work cannot go below on one thread: an
# empty window's first frame, then the picture decoded as it streams in.
first_frame() {
  section "(b) Launch to the first complete frame, $1"
  map=(); prog=(); label=(); empty=(); text=(); bmp=(); ppm=(); limit=(); text_limit=(); map_hwm=(); map_rss=(); map_anon=(); label_hwm=(); label_rss=(); empty_hwm=(); empty_rss=(); empty_anon=()
  for _ in $(seq "$RUNS"); do
    map+=("$(ms env -C data "$FRAME" program)"); read -r h r a <"$TMP/out"; map_hwm+=("$h"); map_rss+=("$r"); map_anon+=("$a")
    bmp+=("$(ms djpeg -bmp -outfile /dev/null "$MAP")")
    prog+=("$(ms env -C data "$FRAME" program "$PROGRESSIVE")")
    label+=("$(ms "$FRAME" label "$MAP")"); read -r h r _ <"$TMP/out"; label_hwm+=("$h"); label_rss+=("$r")
    empty+=("$(ms "$FRAME" empty)"); read -r h r a <"$TMP/out"; empty_hwm+=("$h"); empty_rss+=("$r"); empty_anon+=("$a")
    ppm+=("$(ms djpeg -ppm -outfile /dev/null "$MAP")")
    text+=("$(ms "$FRAME" text)")
    limit+=("$(awk -v a="${empty[-1]}" -v b="${ppm[-1]}" 'BEGIN { printf "%.1f", a + b }')")
    text_limit+=("$(awk -v a="${text[-1]}" -v b="${ppm[-1]}" 'BEGIN { printf "%.1f", a + b }')")
  done
  line "ms, the program vs the same, progressive map" "$(median "${map[@]}")" "$(median "${prog[@]}")" ${2:+0.5}
  line "  the same, median of paired runs" "$(paired map prog)" 1 ${2:+0.5}
  line "ms, the program vs empty window + djpeg -ppm" "$(median "${map[@]}")" "$(median "${limit[@]}")" ${2:-}
  line "  the same, median of paired runs" "$(paired map limit)" 1 ${2:-}
  # Any window with text first reads the font configuration and loads a face, which the empty
  # window never does: the same limit with one line of text shows how much of the gap that is.
  line "ms, the program vs text window + djpeg -ppm" "$(median "${map[@]}")" "$(median "${text_limit[@]}")"
  line "ms, the program vs djpeg -bmp" "$(median "${map[@]}")" "$(median "${bmp[@]}")"
  line "ms, the program vs QImageReader into a QLabel" "$(median "${map[@]}")" "$(median "${label[@]}")"
  echo "  (empty Qt window: $(median "${empty[@]}") ms, with one line of text: $(median "${text[@]}") ms, djpeg -ppm: $(median "${ppm[@]}") ms)"
  echo
}

# Run by this script inside a virtual screen.
if [ "${1:-}" = --first-frame ]; then
  first_frame "$2" "${3:-}"
  exit
fi

cmake --build "$BUILD" --target decodemap mapframe >/dev/null
jpegtran -progressive -optimize -copy all -outfile "$PROGRESSIVE" "$MAP"
cmp -s <(djpeg -ppm "$MAP") <(djpeg -ppm "$PROGRESSIVE") || { echo "bench/run.sh: the progressive copy decodes differently" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
echo "Picture: $MAP ($(stat -c %s "$MAP") bytes; progressive copy $(stat -c %s "$PROGRESSIVE") bytes, the same pixels), $RUNS runs each, medians"
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
: >"$TMP/goals"; : >"$TMP/goal_title"

section "(a) Decoding"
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
# would be measured with the program's. A desktop session has a D-Bus session bus: without one
# every Qt program on X11 starts a bus daemon of its own through dbus-launch, a tenth to a
# fifth of a second that no user pays, so the runs get a bus of their own.
SESSION_BUS=(); command -v dbus-run-session >/dev/null && SESSION_BUS=(dbus-run-session --)
tests/support/virtual-session.sh --screen 1920x1080x24 -- "${SESSION_BUS[@]}" "$PWD/bench/run.sh" --first-frame "Xvfb, X11 platform (xcb)" 1.05 ||
  echo "  (the virtual screen could not start: skipped)"
# An old school computer: the X server and each program are held to the first core, so that
# nothing can wait on a second one.
taskset -c 0 tests/support/virtual-session.sh --screen 1920x1080x24 -- "${SESSION_BUS[@]}" "$PWD/bench/run.sh" --first-frame "Xvfb, X11 platform, one core (taskset -c 0)" 1.05 ||
  echo "  (the virtual screen could not start: skipped)"

section "(c) Memory after the first frame, offscreen, KB (the program / QLabel program / empty window)"
mhwm=$(median "${map_hwm[@]}"); mrss=$(median "${map_rss[@]}")
ehwm=$(median "${empty_hwm[@]}"); erss=$(median "${empty_rss[@]}")
echo "  peak   VmHWM  $mhwm / $(median "${label_hwm[@]}") / $ehwm"
echo "  steady VmRSS  $mrss / $(median "${label_rss[@]}") / $erss"
# What the map must hold: the 24-bit bitmap and the JPEG bytes for the whole run. A baseline
# picture needs nothing of the size of either while it is decoded.
read -r width height < <("$BUILD/bench/map/decodemap" --size "$MAP" 2>/dev/null || echo "4400 2637")
bitmap_kb=$(( (width * 3 + 3) / 4 * 4 * height / 1024 ))
data_kb=$(( $(stat -c %s "$MAP") / 1024 ))
line "peak - empty vs bitmap + JPEG data" "$((mhwm - ehwm))" "$((bitmap_kb + data_kb))" 1.05
line "steady - empty vs bitmap + JPEG data" "$((mrss - erss))" "$((bitmap_kb + data_kb))" 1.10
# Of the steady memory, what the process holds of its own; the rest are pages of its files that
# the system shares and may drop: the picture inside the program, the libraries' code, the fonts.
line "steady anonymous - empty vs bitmap" "$(( $(median "${map_anon[@]}") - $(median "${empty_anon[@]}") ))" "$bitmap_kb"
echo

section "(d) One scroll step with its repaint, microseconds (wall, this thread's CPU; goal: one 60 Hz frame)"
for size in 785x313 1920x1080; do
  read -r view _ lwall lcpu lpx _ pwall pcpu ppx < <("$FRAME" scroll "$MAP" "$size" 2>/dev/null)
  line "line step, box $size (view $view), wall" "$lwall" 16667 1.0
  line "line step, box $size, CPU ($lpx px painted)" "$lcpu" 16667 1.0
  line "page step, box $size, wall" "$pwall" 16667 1.0
  line "page step, box $size, CPU ($ppx px painted)" "$pcpu" 16667 1.0
done
echo

section "(e) The quiz editor against the quiz"
bench/editor/run.sh | tee "$TMP/editor"
{ echo "(e) The quiz editor against the quiz"; grep 'goal' "$TMP/editor"; } >>"$TMP/goals"
echo

echo "The goals, from the lines above"
cat "$TMP/goals"
