#!/bin/bash
# Measures the engine's window under Xvfb: CPU of the game and of the X server (percent of one
# core, from /proc/<pid>/stat) and the game's peak memory (VmHWM), for the idle and the moving
# scene of perf_window.
#
#   tools/perf/measure_window.sh [BUILD_DIR] [SECONDS] [RENDERER]
#
# BUILD_DIR defaults to build/default, SECONDS (measured, after a 2 s warm-up) to 20,
# RENDERER (auto|software|accelerated) to auto. Needs xvfb (apt-get install -y xvfb).
set -euo pipefail
build=${1:-build/default}
seconds=${2:-20}
renderer=${3:-auto}
program="$(realpath "$build")/tools/perf/perf_window"
[ -x "$program" ] || { echo "no $program: build the perf_window target first" >&2; exit 1; }

if [ -z "${MEASURE_INSIDE_XVFB:-}" ]; then
    export MEASURE_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$build" "$seconds" "$renderer"
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# xvfb-run started this script and the X server; the server is this script's sibling. ps joins
# its selections with "or" (--ppid with -C would list every Xvfb on the machine), so the command
# name is matched here, among the children of $PPID only.
xserver=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1; exit }')
[ -n "$xserver" ] || { echo "cannot find the Xvfb process" >&2; exit 1; }

for scene in idle moving; do
    "$program" --scene "$scene" --seconds $((seconds + 3)) --renderer "$renderer" > /tmp/perf_window.$$.out &
    game=$!
    sleep 2
    game0=$(cpu_ticks "$game"); x0=$(cpu_ticks "$xserver")
    sleep "$seconds"
    game1=$(cpu_ticks "$game"); x1=$(cpu_ticks "$xserver")
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
    wait "$game"
    awk -v s="$scene" -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v t="$ticks" -v n="$seconds" -v m="$peak" \
        'BEGIN { printf "%-7s game %5.2f %% of a core, X server %5.2f %%, peak memory %.1f MB\n", s, 100*g/t/n, 100*x/t/n, m/1024 }'
    sed 's/^/        /' /tmp/perf_window.$$.out
    rm -f /tmp/perf_window.$$.out
done
