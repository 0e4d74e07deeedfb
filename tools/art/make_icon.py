#!/usr/bin/env python3
"""Writes the application icon from the game's own art: the cat peeking over a glossy bubble on a
grove tile.

    python3 tools/art/make_icon.py           # writes packaging/icons/bubblegrove.svg

tools/art/make_icons.sh then rasterises it into the PNG sizes the desktop wants.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art  # noqa: E402
from svgkit import Art, circle, path, rect  # noqa: E402

SIZE = 256
OUT = os.path.join(make_art.ROOT, "packaging", "icons", "bubblegrove.svg")


def icon():
    a = Art(SIZE, SIZE)
    sky = a.lin(0, 0, 0, SIZE, [(0, "#7fd3ff"), (0.62, "#c9f0ff"), (0.63, "#6ccf4f"), (1, "#3c9a3a")])
    a.add(rect(8, 8, SIZE - 16, SIZE - 16, rx=48, fill=sky, stroke="#2d7a43", stroke_width=6))
    # Two small bubbles behind, the big one in front: the game's field in three balls.
    bubbles = {}
    make_art.build_bubbles(bubbles)
    a.embed(bubbles["bubble_1.svg"], 22, 30, 0.78)
    a.embed(bubbles["bubble_4.svg"], 156, 30, 0.78)
    a.embed(bubbles["bubble_5.svg"], 58, 58, 1.4)
    # The cat's head over the lower edge, looking up at the bubble.
    a.embed(make_art.cat_head(), 128 - 48 * 1.55, 256 - 8 - 84 * 1.45, 1.55)
    a.add(path("M8,200 L8,208 C8,234 22,248 56,248 L200,248 C234,248 248,234 248,208 L248,200", fill="none",
               stroke="#2d7a43", stroke_width=6))
    a.add(circle(200, 70, 6, fill="#ffffff", opacity=0.8))
    return a


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write(icon().svg())
    print(f"make_icon: wrote {OUT}")


if __name__ == "__main__":
    main()
