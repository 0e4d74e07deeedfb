#!/usr/bin/env bash
# Writes the README's pictures with the game itself (--screenshot): the home screen, the level
# map (fresh, by the lake after 47 levels, and its snowy top), a level, the win menu, the
# settings in German and a lost level in Russian, into docs/screenshots/ (and, with a browser
# build, the page in portrait and landscape). Rerun it whenever the screens change:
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

lang=en    # the language of the next shot (the README's pictures are English but two)
played=""  # set: the next shot's save has played levels 1..47 with 1 to 3 stars
shot() {  # shot NAME ARGS...: one headless run with a fresh data folder
    local name="$1"
    shift
    rm -rf "$scratch/data" && mkdir -p "$scratch/data"
    if [ -n "$played" ]; then
        {
            for n in $(seq 2 48); do printf 'LevelUnlocked-%d : True : System.Boolean ; ' "$n"; done
            for n in $(seq 1 47); do printf 'LevelStar-%d : %d : System.Int32 ; ' "$n" $(((n * 7) % 3 + 1)); done
            printf 'AudioEnable : True : System.Boolean'
        } >"$scratch/data/PlayerPrefs.txt"
    fi
    BUBBLEGROVE_DATA="$scratch/data" SDL_AUDIODRIVER=dummy "$game" --headless --seed 7 --lang "$lang" "$@" \
        --screenshot "$out/$name.png" 2>/dev/null
    echo "screenshots: $out/$name.png"
}

shot home --scene HomeScene --frames 120
shot map --scene LevelSelect --frames 120
# The map opens on the newest level (48, by the lake); Page Up sixteen times reaches the snow.
played=1
shot map_lake --scene LevelSelect --frames 200
for i in $(seq 0 15); do echo "$((130 + i * 30)) key pageup"; done >"$scratch/up.txt"
shot map_snow --scene LevelSelect --frames 760 --replay "$scratch/up.txt"
played=""
# A level once the camera has come down over the field, the aim guide turned a little left.
printf '300 down 200 420\n310 move 170 400\n' >"$scratch/aim.txt"
shot level --level 1 --frames 330 --replay "$scratch/aim.txt"
# The win menu: the real art over the one-throw level of the end-to-end fixtures.
mkdir -p "$scratch/assets"
ln -s "$PWD/assets/art" "$PWD/assets/sounds" "$scratch/assets/"
ln -s "$PWD/tests/fixtures/e2e/MapData" "$scratch/assets/MapData"
printf '110 down 240 300\n112 up 240 300\n' >"$scratch/throw.txt"
BUBBLEGROVE_ASSETS="$scratch/assets" shot win --level 1 --frames 560 --replay "$scratch/throw.txt"
# Two languages: the settings in German (Escape pauses, then the settings button) and a lost
# level in Russian (the fixtures' second level is lost by the same throw).
lang=de
printf '300 key escape\n340 down 180 540\n342 up 180 540\n' >"$scratch/settings.txt"
shot settings_de --level 1 --frames 420 --replay "$scratch/settings.txt"
lang=ru
BUBBLEGROVE_ASSETS="$scratch/assets" shot lose_ru --level 2 --frames 900 --replay "$scratch/throw.txt"
# The browser build's home screen, portrait and landscape, as the web tests take it.
if [ -f build/web/site/index.html ]; then
    bash tests/web/run.sh --only draws --screenshots "$PWD/$out" >/dev/null &&
        echo "screenshots: $out/web-portrait.png, $out/web-landscape.png"
else
    echo "screenshots: no browser build (bash tools/web.sh --no-serve): the web pictures stay as they are"
fi
