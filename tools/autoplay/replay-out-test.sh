#!/usr/bin/env bash
# autoplay --replay-out writes the touches of a won game; the game replays them to the same win.
#   bash replay-out-test.sh AUTOPLAY GAME
set -euo pipefail
autoplay="$1" game="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
BUBBLEGROVE_DATA="$scratch/bot" "$autoplay" --level 1 --seeds 1 --first-seed 7 --replay-out "$scratch/replay.txt" >/dev/null
frames="$(sed -n 's/^# frames //p' "$scratch/replay.txt")"
BUBBLEGROVE_DATA="$scratch/game" SDL_AUDIODRIVER=dummy "$game" --headless --level 1 --seed 7 --frames "$frames" \
    --replay "$scratch/replay.txt" --state-out "$scratch/state.json" 2>/dev/null
grep -q '"result":"won"' "$scratch/state.json" || {
    echo "the replayed game did not win:" >&2
    cat "$scratch/state.json" >&2
    exit 1
}
# One game only: several levels or seeds are refused.
if "$autoplay" --levels 1-2 --seeds 1 --replay-out "$scratch/two.txt" 2>/dev/null; then
    echo "--replay-out took two levels" >&2
    exit 1
fi
