#!/usr/bin/env bash
# Writes the README's pictures with the game itself (--screenshot): the home screen, the level
# map, a level and the win menu, into docs/screenshots/. Rerun it whenever the screens change:
#   bash tools/screenshots.sh [BUILD_DIR]
# Each run has its own empty data folder, so a player's saves never show (or change).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
game="$build/src/bubblegrove"
out=docs/screenshots
[ -x "$game" ] || cmake --build "$build" --target bubblegrove
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

shot() {  # shot NAME ARGS...: one headless run with a fresh data folder
    local name="$1"
    shift
    rm -rf "$scratch/data" && mkdir -p "$scratch/data"
    BUBBLEGROVE_DATA="$scratch/data" SDL_AUDIODRIVER=dummy "$game" --headless --seed 7 "$@" \
        --screenshot "$out/$name.png" 2>/dev/null
    echo "screenshots: $out/$name.png"
}

shot home --scene HomeScene --frames 120
shot map --scene LevelSelect --frames 120
# A level once the camera has come down over the field, the aim guide turned a little left.
printf '300 down 200 420\n310 move 170 400\n' >"$scratch/aim.txt"
shot level --level 1 --frames 330 --replay "$scratch/aim.txt"
# The win menu: the real art over the one-throw level of the end-to-end fixtures.
mkdir -p "$scratch/assets"
ln -s "$PWD/assets/art" "$PWD/assets/sounds" "$scratch/assets/"
ln -s "$PWD/tests/fixtures/e2e/MapData" "$scratch/assets/MapData"
printf '110 down 240 300\n112 up 240 300\n' >"$scratch/throw.txt"
BUBBLEGROVE_ASSETS="$scratch/assets" shot win --level 1 --frames 560 --replay "$scratch/throw.txt"
