#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# Without a display it says so at once, still installs and builds (so that a later run, or one
# with --headless, starts at once), and ends there unless the arguments ask for a run that
# needs no window (--headless, --help).
set -euo pipefail
cd "$(dirname "$0")/.."

windowless=false
for arg in "$@"; do
    case "$arg" in --headless | --help | -h) windowless=true ;; esac
done
start=true
if ! $windowless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "play.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): building the game," \
        "but not starting it; add --headless for a window-less run"
    start=false
fi

bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target bubblegrove -j"$(nproc)"
if ! $start; then
    echo "play.sh: built ./build/default/src/bubblegrove; start it where there is a display"
    exit 0
fi
exec ./build/default/src/bubblegrove "$@"
