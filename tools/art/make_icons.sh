#!/usr/bin/env bash
# Draws the application icon (tools/art/make_icon.py) and rasterises it into the PNG sizes the
# desktop's icon theme wants, with the game's own SVG loader (svgpreview). Rerun after changing
# the icon or the art it borrows:  bash tools/art/make_icons.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/default}"
cmake --build "$build" --target svgpreview >/dev/null
python3 tools/art/make_icon.py
for size in 16 32 48 64 128 256; do
    SDL_VIDEODRIVER=dummy "$build/tools/svgpreview/svgpreview" -s "$size" -c 1 -g 0 -b none \
        -o "packaging/icons/bubblegrove-$size.png" packaging/icons/bubblegrove.svg >/dev/null
done
echo "make_icons: wrote packaging/icons/bubblegrove.svg and bubblegrove-{16,32,48,64,128,256}.png"
