#!/usr/bin/env python3
"""Writes docs/LEVELS.md with its two pictures: the difficulty curve (docs/levels/difficulty.svg,
from tools/levels/measured.tsv) and the contact sheet of the 120 starting fields
(docs/levels/contact-sheet.png, rendered by the game itself and laid out by levelsheet).

Run from the source tree after a build:
  python3 tools/levels/make_docs.py --build build/default [--jobs 6] [--no-sheet]
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
import measure  # noqa: E402

DOCS = os.path.join(ROOT, "docs")
PICTURES = os.path.join(DOCS, "levels")
SCENES = ("meadow", "forest", "lake", "hills", "autumn", "snow")
PLAYER_COLOURS = {"clean": "#2b7bd6", "2°": "#e0682b", "4°": "#8c5bb5"}
KINDS = [("*", "squirrels"), ("#", "frozen"), ("-", "blank"), ("~", "changing"), ("I", "iron"),
         ("T", "thunder"), ("Z", "plasma"), ("A", "anchor"), ("?", "random")]


def read_measured():
    rows = {}
    with open(measure.MEASURED) as source:
        for line in source:
            if line.startswith("#") or not line.strip():
                continue
            v = [int(x) for x in line.split("\t")[:12]]
            rows[v[0]] = dict(chapter=v[1], clean=v[2] / v[3], deg2=v[4] / v[5], deg4=v[6] / v[7],
                              games=(v[3], v[5], v[7]), left=(v[8], v[9], v[10]), target=v[11])
    return rows


def field_facts(level):
    """Colours used and the kinds of special bubble in a level's written file."""
    lines = make_levels.level_lines(level["rows"], level.get("palette", ""), level.get("textures"),
                                    level["number"])
    kinds = [v for line in lines for v in line if v]
    colours = {make_levels.mapcheck.colour_of(k) for k in kinds} - {None}
    return len(colours), len(lines)


def curve_svg(measured):
    width, height, left, top, bottom = 960, 320, 44, 16, 40
    plot_w, plot_h = width - left - 16, height - top - bottom
    levels = sorted(measured)

    def x(level):
        return left + (level - 1) * plot_w / (len(levels) - 1)

    def y(rate):
        return top + (1 - rate) * plot_h

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="#ffffff"/>']
    for c, scene in enumerate(SCENES):
        x0, x1 = x(c * 20 + 1) - plot_w / 238, x(c * 20 + 20) + plot_w / 238
        if c % 2 == 0:
            out.append(f'<rect x="{x0:.1f}" y="{top}" width="{x1 - x0:.1f}" height="{plot_h}" fill="#f2f5f8"/>')
        out.append(f'<text x="{(x0 + x1) / 2:.1f}" y="{height - 8}" text-anchor="middle" fill="#555">'
                   f'{c * 20 + 1}–{c * 20 + 20} {scene}</text>')
    for pct in range(0, 101, 25):
        out.append(f'<line x1="{left}" x2="{left + plot_w}" y1="{y(pct / 100):.1f}" y2="{y(pct / 100):.1f}" '
                   f'stroke="#ccc" stroke-width="1"/>')
        out.append(f'<text x="{left - 6}" y="{y(pct / 100) + 4:.1f}" text-anchor="end" fill="#555">{pct}%</text>')
    for name, key in (("4°", "deg4"), ("2°", "deg2"), ("clean", "clean")):
        points = " ".join(f"{x(l):.1f},{y(measured[l][key]):.1f}" for l in levels)
        out.append(f'<polyline points="{points}" fill="none" stroke="{PLAYER_COLOURS[name]}" '
                   f'stroke-width="{2.2 if name == "2°" else 1.4}"/>')
    for i, name in enumerate(("clean", "2°", "4°")):
        lx = left + 12 + i * 150
        out.append(f'<line x1="{lx}" x2="{lx + 24}" y1="{top + 14}" y2="{top + 14}" '
                   f'stroke="{PLAYER_COLOURS[name]}" stroke-width="3"/>')
        label = "clean player" if name == "clean" else f"{name} aim error"
        out.append(f'<text x="{lx + 30}" y="{top + 18}" fill="#333">{label}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def render(game, level, rows, scratch):
    # The shot after the intro scroll: 0.5 s, then 0.15 s a row, then a moment at rest.
    frames = int(60 * (0.5 + 0.15 * rows)) + 90
    data = os.path.join(scratch, f"data{level}")
    os.makedirs(data, exist_ok=True)
    out = os.path.join(scratch, f"level{level:03d}.png")
    env = dict(os.environ, BUBBLEGROVE_DATA=data, BUBBLEGROVE_ASSETS=os.path.join(ROOT, "assets"))
    subprocess.run([game, "--headless", "--level", str(level), "--seed", "1", "--frames", str(frames),
                    "--screenshot", out], env=env, check=True, capture_output=True)
    return out


def contact_sheet(build, levels, jobs):
    game = os.path.join(build, "src", "bubblegrove")
    sheet_tool = os.path.join(build, "tools", "levels", "levelsheet")
    with tempfile.TemporaryDirectory() as scratch:
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            shots = list(pool.map(lambda l: render(game, l["number"], field_facts(l)[1], scratch), levels))
        subprocess.run([sheet_tool, "-w", "72", "-c", "20", "-g", "4",
                        "-o", os.path.join(PICTURES, "contact-sheet.png"), *shots], check=True)


def teaches(level):
    return level["teach"] + (f" ({level['picture']})" if level.get("picture") else "")


def table(levels, measured, tuning):
    lines = ["| level | chapter | what it teaches | colours | shots | squirrels | won clean / 2° / 4° | "
             "median shots left clean / 2° / 4° | stars 1 / 2 / 3 |",
             "|---|---|---|---|---|---|---|---|---|"]
    for level in levels:
        n = level["number"]
        m = measured[n]
        shots, one, two, three = tuning[n]
        stock = f"{shots} + 15" if n >= measure.EXTRA_SHOTS_FROM else str(shots)
        colours, _ = field_facts(level)
        rings = sum(row.count("*") for row in level["rows"])
        rates = " / ".join(f"{round(100 * m[k])}%" for k in ("clean", "deg2", "deg4"))
        left = " / ".join(str(v) for v in m["left"])
        lines.append(f"| {n} | {SCENES[m['chapter'] - 1]} | {teaches(level)} | {colours} | {stock} | "
                     f"{level['squirrels']} of {rings} | {rates} | {left} | {one} / {two} / {three} |")
    return "\n".join(lines)


def document(levels, measured, tuning):
    return f"""# Levels

The 120 puzzle levels, six chapters of twenty that follow the level map's scenes. The layouts
are written by `tools/levels/make_levels.py` from the chapters in `tools/levels/`; shots and
star scores come from the autoplay player (`tools/autoplay`), measured and set by
`tools/levels/measure.py`. This page is written by `tools/levels/make_docs.py`; to redo it all:

```sh
cmake --build --preset default -j6
B=build/default
python3 tools/levels/measure.py play --autoplay $B/tools/autoplay/autoplay --shots 150 --out /tmp/need.tsv
python3 tools/levels/measure.py tune /tmp/need.tsv --shots 150      # stocks from the shots needed
python3 tools/levels/make_levels.py
python3 tools/levels/measure.py play --autoplay $B/tools/autoplay/autoplay --out /tmp/games.tsv
python3 tools/levels/measure.py record /tmp/games.tsv                # star scores and figures
python3 tools/levels/make_levels.py && python3 tools/levels/make_docs.py --build $B
```

## How the difficulty is set

Three players play the levels: the clean player, who aims exactly and takes the best landing
it finds, and two first-time players whose aim is off by up to 2° and 4° and who pick among
their three best moves. The stock of a level is set from the shots each game needed when
played with a stock too large to run out (150 shots; a game counts as won with a stock that
holds one shot more than the game used: with exactly as many its last throw would differ, as
no bubble waits beside the last one to be swapped in, and that bubble's colour draw is missing
from the random sequence):

- the clean player must win every measured game (at least 39 in 40);
- the 2° player's win rate follows a target: 100 % in the meadow; then each chapter a step
  harder (95, 88, 80, 72, 64 %), inside a chapter a saw-tooth of five levels (+6, 0, −3, −6,
  −10 points, so the level after a hard one is easier) and the chapter's last level 7 points
  harder again; never below 25 %. Where the 2° player cannot reach the target with any stock
  the clean player needs, the stock is the clean player's worst game, and the 2° player wins
  more often than the target; where it cannot win that often at all, the stock is its longest
  win. The meadow's stocks cover the 2° player's worst game plus four shots (levels 1 to 10
  keep their earlier stocks, which cover it plus six);
- levels from 40 on start with 15 shots more than their table says; the stock column shows
  both parts.

The figures: levels 1 to 10 and 101 from 40 games of each player with the shipped stocks; the
other levels up to 118 from 20 games of each player with 150 shots, counted as they end with
the shipped stock
(the player does not look at the stock, so a game runs the same up to its win; the victory
bonus is that of the shots the shipped stock leaves); levels 119 and 120 from 20 such games of
the clean player and 10 games of each noisy player with the shipped stock. The games column
of `tools/levels/measured.tsv` gives each count.

Stars: one for any win (the first marker sits a tenth below the lowest winning score of the
three players), two at the 2° player's median score, three at the clean player's 80th
percentile score, each rounded down to 50 points.

![difficulty curve](levels/difficulty.svg)

## The starting fields

One row per chapter, levels left to right, each as the game shows it when play begins
(`bubblegrove --headless --level N --seed 1 --screenshot`; random cells take seed 1's colours).

![contact sheet](levels/contact-sheet.png)

## Every level

{table(levels, measured, tuning)}
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--no-sheet", action="store_true", help="keep the contact sheet as it is")
    args = parser.parse_args()
    levels = make_levels.all_levels()
    measured = read_measured()
    tuning = make_levels.read_tuning()
    os.makedirs(PICTURES, exist_ok=True)
    with open(os.path.join(PICTURES, "difficulty.svg"), "w") as out:
        out.write(curve_svg(measured))
    if not args.no_sheet:
        contact_sheet(args.build, levels, args.jobs)
    with open(os.path.join(DOCS, "LEVELS.md"), "w") as out:
        out.write(document(levels, measured, tuning))
    print("wrote docs/LEVELS.md and the pictures in docs/levels/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
