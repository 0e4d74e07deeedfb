#!/bin/bash
# Measures the game under Xvfb: CPU of the game and of the X server (percent of one core, from
# /proc/<pid>/stat), frames run and drawn per second, late frames, the game's RSS and PSS, the X
# server's growth, the peak RSS of the game and its children, and the time to the first frame
# that shows anything. Each case runs RUNS times; with several games the runs interleave (one run
# of every game, then the next round), so that a loaded host treats them alike. Medians are shown.
#
#   tools/perf/measure_game.sh [-s SECONDS] [-w WARMUP] [-r RUNS] [-c CASES] [-p GAMECPU,XCPU] [GAME ...]
#
# GAME defaults to build/default/src/bubblegrove; `xbubble` and `frozen-bubble` name the two peer
# games of Debian (apt-get install -y xbubble frozen-bubble xdotool), run side by side with ours:
# their first level, and their fire key (Up, sent by xdotool) for the throws. CASES is a
# space-separated list of scene@WIDTHxHEIGHT, scene one of: start (the loading screen, for the
# first frame), home, idle (level 1, no input), throws (level 1, an aimed throw every 3 s),
# throws15 (the same every 1.5 s), idle10 (level 10, no input), map (the level map, still),
# scroll (the level map scrolled by Page Up and Page Down, eight of each in turn, all the time). 480x800 is a window at that size
# on a 1080x1920 screen; any other size is the whole screen (--fullscreen). -p pins the game (and
# its children) and the X server to one core each (taskset), so that a loaded host moves them
# less. Needs xvfb and /usr/bin/time (apt-get install -y xvfb time).
set -euo pipefail
seconds=15
warmup=6
runs=3
cases="start@480x800 home@480x800 idle@480x800 throws@480x800 throws15@480x800 idle@1080x1920 throws15@1080x1920 idle10@1080x1920 idle@1920x1080 throws15@1920x1080"
pin=""
while getopts "s:w:r:c:p:" opt; do
    case $opt in
        s) seconds=$OPTARG ;;
        w) warmup=$OPTARG ;;
        r) runs=$OPTARG ;;
        c) cases=$OPTARG ;;
        p) pin=$OPTARG ;;
        *) sed -n '2,20p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
games=("$@")
[ ${#games[@]} -gt 0 ] || games=(build/default/src/bubblegrove)
peer() { [ "$1" = xbubble ] || [ "$1" = frozen-bubble ]; }
for g in "${games[@]}"; do
    if peer "$g"; then
        [ -x "/usr/games/$g" ] || { echo "needs /usr/games/$g (apt-get install -y $g)" >&2; exit 1; }
        command -v xdotool >/dev/null || { echo "needs xdotool for $g (apt-get install -y xdotool)" >&2; exit 1; }
    else
        [ -x "$g" ] || { echo "no game at $g" >&2; exit 1; }
    fi
done
gamecpu=${pin%,*}; xcore=${pin#*,}
# Runs in the background only (&): the subshell becomes the command, so $! is its pid.
pinned() { if [ -n "$pin" ]; then exec taskset -c "$1" "${@:2}"; else exec "${@:2}"; fi; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install -y xvfb)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install -y time)" >&2; exit 1; }

work=$(mktemp -d)
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
kib() { awk -v k="$2" '$1 == k":" {print $2; exit}' "$1" 2>/dev/null || echo 0; }

# An aimed throw every 3 s (180 frames) or 1.5 s (90), turning between left, straight up and right.
throws="$work/throws.txt" throws15="$work/throws15.txt"
write_throws() {  # $1 = frames between throws, $2 = file
    for i in $(seq 1 80); do
        f=$((i * $1)); x=$((120 + (i % 3) * 120))
        printf '%d down %d 300\n%d move %d 320\n%d up %d 320\n' $f $x $((f + 20)) $x $((f + 40)) $x
    done > "$2"
}
write_throws 180 "$throws"
write_throws 90 "$throws15"
scroll="$work/scroll.txt"
for i in $(seq 0 400); do
    k=pageup; [ $(((i / 8) % 2)) = 1 ] && k=pagedown
    echo "$((130 + i * 20)) key $k"
done > "$scroll"

start_x() {  # $1 = WxH of the screen
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null || true
    exec 3> "$work/display"
    pinned "$xcore" Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp > /dev/null 2>&1 &
    xpid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
}

# One run: prints "cpu xcpu fps drawn late rss pss xgrowth peak first" for a game and a case.
run_one() {
    local game=$1 scene=$2 size=$3
    local args=() window=() first_only=0 every=0
    case $scene in
        start) first_only=1 ;;
        home) args=(--scene HomeScene) ;;
        idle) args=(--level 1) ;;
        idle10) args=(--level 10) ;;
        throws) args=(--level 1 --replay "$throws"); every=3 ;;
        throws15) args=(--level 1 --replay "$throws15"); every=1.5 ;;
        map) args=(--scene LevelSelect) ;;
        scroll) args=(--scene LevelSelect --replay "$scroll") ;;
        *) echo "unknown scene $scene" >&2; exit 2 ;;
    esac
    [ "$size" = 480x800 ] || window=(--fullscreen)
    local command=("$game" "${args[@]}" "${window[@]}")
    if peer "$game"; then
        # Their own first level; their fire key stands in for our replay's throws.
        local level=1
        [ "$scene" = idle10 ] && level=10
        case $game in
            xbubble) command=(/usr/games/xbubble) ;;  # sizes itself to the screen; starts at its menu
            frozen-bubble) command=(/usr/games/frozen-bubble --no-sound --no-time-limit)
                [ "$scene" = home ] || command+=(--level "$level")
                [ "$size" = 480x800 ] || command+=(--fullscreen) ;;
        esac
    fi
    local data="$work/data.$RANDOM"
    mkdir -p "$data"
    local x0 xr0
    x0=$(cpu_ticks "$xpid"); xr0=$(kib "/proc/$xpid/status" VmRSS)
    local t0
    t0=$(date +%s.%N)
    HOME="$data" BUBBLEGROVE_DATA="$data" BUBBLEGROVE_FRAME_STATS="$work/stats" \
        pinned "$gamecpu" /usr/bin/time -f %M -o "$work/peak" "${command[@]}" > /dev/null 2>&1 &
    local tpid=$! pid=""
    for _ in $(seq 200); do pid=$(pgrep -P "$tpid" | head -1) && [ -n "$pid" ] && break; sleep 0.01; done
    local keys=""
    if peer "$game" && [ "$first_only" = 0 ]; then
        sleep 3
        # Keys go to the focused window; with no window manager, that is set by hand.
        xdotool windowfocus "$(xdotool search --name . | head -1)" 2>/dev/null || true
        # xbubble opens at its menu: its first entry is the game for one player.
        if [ "$game" = xbubble ] && [ "$scene" != home ]; then xdotool key Return; sleep 1; xdotool key Return; fi
        if [ "$every" != 0 ]; then
            (while sleep "$every"; do xdotool key --delay 40 Left Up Right 2>/dev/null || exit 0; done) &
            keys=$!
        fi
    fi
    local cpu=0 xcpu=0 rss=0 pss=0 xgrow=0
    if [ "$first_only" = 1 ]; then
        sleep 2
    else
        sleep "$warmup"
        local g0 x1 g1
        g0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xpid")
        sleep "$seconds"
        g1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xpid")
        cpu=$(awk -v d=$((g1 - g0)) -v t="$ticks" -v n="$seconds" 'BEGIN {print 100 * d / t / n}')
        xcpu=$(awk -v d=$((x1 - x0)) -v t="$ticks" -v n="$seconds" 'BEGIN {print 100 * d / t / n}')
        rss=$(kib "/proc/$pid/status" VmRSS)
        pss=$(kib "/proc/$pid/smaps_rollup" Pss)
        xgrow=$(($(kib "/proc/$xpid/status" VmRSS) - xr0))
    fi
    [ -n "$keys" ] && kill "$keys" 2>/dev/null
    kill -TERM "$pid" 2>/dev/null || true
    # Not every game ends on a termination signal everywhere (a peer at its menu): then it is killed.
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$tpid" 2>/dev/null || true
    local frames=0 drawn=0 late=0 secs=1 firstAt=0
    [ -f "$work/stats" ] && read -r _ frames _ drawn _ late _ secs _ firstAt _ < "$work/stats"
    rm -f "$work/stats"
    rm -rf "$data"
    awk -v c="$cpu" -v x="$xcpu" -v f="$frames" -v d="$drawn" -v l="$late" -v s="$secs" -v r="$rss" \
        -v p="$pss" -v g="$xgrow" -v m="$(cat "$work/peak" 2>/dev/null || echo 0)" -v a="$firstAt" -v t0="$t0" \
        'BEGIN { printf "%.2f %.2f %.1f %.1f %d %.1f %.1f %.1f %.1f %.3f\n", c, x, f / s, d / s, l,
                 r / 1024, p / 1024, g / 1024, m / 1024, (a > 0 ? a - t0 : -1) }'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

printf '%-20s %-5s %7s %7s %6s %6s %5s %6s %6s %6s %6s %7s\n' case game "cpu%" "x cpu%" "fps" "drawn" late \
    "rss" "pss" "x grow" "peak" "first"
for c in $cases; do
    scene=${c%@*}; size=${c#*@}
    case $size in 480x800) screen=1080x1920 ;; *) screen=$size ;; esac
    start_x "$screen"
    for ((r = 0; r < runs; r++)); do
        for ((i = 0; i < ${#games[@]}; i++)); do run_one "${games[$i]}" "$scene" "$size" >> "$work/r.$i"; done
    done
    for ((i = 0; i < ${#games[@]}; i++)); do
        row=()
        for col in 1 2 3 4 5 6 7 8 9 10; do row+=("$(awk -v c=$col '{print $c}' "$work/r.$i" | median)"); done
        printf '%-20s %-5s %7.2f %7.2f %6.1f %6.1f %5s %6.1f %6.1f %6.1f %6.1f %7.3f\n' "$c" "#$((i + 1))" "${row[@]}"
        rm -f "$work/r.$i"
    done
done
cat <<'EOF'
(cpu% and x cpu%: % of one core over the measured seconds; fps: frames run per second, drawn:
frames that drew anything per second, late: frames that overran their slot by half a frame, over
the whole run; rss, pss: the game's at the end, MiB; x grow: the X server's RSS growth, MiB;
peak: the largest RSS of the game or a child, MiB; first: seconds to the first frame with content.)
Goals: first <= 0.10 s; home with its decoration moving <= 1.0 %; in game at 480x800, idle and
with a throw every 1.5 s, at or below XBubble's cost in the same run; fullscreen 1080x1920 and
1920x1080 within 1.5 times our own 480x800 figure; rss <= 20 at 480x800, <= 40 at 1080x1920;
60 frames a second, none late. The peers write no frame counts: their fps and first are 0 / -1.
EOF
