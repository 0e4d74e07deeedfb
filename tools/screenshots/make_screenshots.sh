#!/usr/bin/env bash
# Regenerates the README's pictures in docs/screenshots/ with the game itself (headless,
# software renderer): the home screen and three parts of the level map, over a save file in a
# folder of its own that has played the first 47 levels.
#
#   bash tools/screenshots/make_screenshots.sh [path/to/bubblegrove]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/default/src/bubblegrove}"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/data"

# Levels 1..47 played with 1 to 3 stars, 48 the newest; the rest locked.
{
    for n in $(seq 2 48); do printf 'LevelUnlocked-%d : True : System.Boolean ; ' "$n"; done
    for n in $(seq 1 47); do printf 'LevelStar-%d : %d : System.Int32 ; ' "$n" $(((n * 7) % 3 + 1)); done
    printf 'AudioEnable : True : System.Boolean'
} >"$work/data/PlayerPrefs.txt"

shot() {  # name scene frames [replay lines...]
    local name="$1" scene="$2" frames="$3"
    shift 3
    printf '%s\n' "$@" >"$work/$name.replay"
    BUBBLEGROVE_DATA="$work/data" "$game" --headless --seed 3 --scene "$scene" --frames "$frames" \
        --replay "$work/$name.replay" --screenshot "$out/$name.png" >/dev/null 2>&1
    echo "wrote $out/$name.png"
}

# Page keys glide the map 600 px; each press comes a little after the last one.
pages() {  # key count first-frame
    local i
    for ((i = 0; i < $2; i++)); do echo "$(($3 + i * 30)) key $1"; done
}

shot home HomeScene 240 "# the home screen after its intro"
shot map_lake LevelSelect 200 "# the map opens on the newest level, 48, by the lake"
mapfile -t down < <(pages pagedown 10 130)
shot map_meadow LevelSelect 560 "${down[@]}"
mapfile -t up < <(pages pageup 16 130)
shot map_snow LevelSelect 760 "${up[@]}"
