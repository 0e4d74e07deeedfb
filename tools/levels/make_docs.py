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
import variety  # noqa: E402

DOCS = os.path.join(ROOT, "docs")
PICTURES = os.path.join(DOCS, "levels")
SCENES = ("meadow", "forest", "lake", "hills", "autumn", "snow")
PLAYER_COLOURS = {"clean": "#2b7bd6", "2°": "#e0682b", "3°": "#2e9e5b", "4°": "#8c5bb5"}
KINDS = [("*", "squirrels"), ("#", "frozen"), ("-", "blank"), ("~", "changing"), ("I", "iron"),
         ("T", "thunder"), ("Z", "plasma"), ("A", "anchor"), ("?", "random")]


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
    for name, key in (("4°", "deg4"), ("3°", "deg3"), ("2°", "deg2"), ("clean", "clean")):
        points = " ".join(f"{x(l):.1f},{y(measured[l][key]):.1f}" for l in levels if measured[l][key] is not None)
        out.append(f'<polyline points="{points}" fill="none" stroke="{PLAYER_COLOURS[name]}" '
                   f'stroke-width="{2.2 if name == "2°" else 1.4}"/>')
    for i, name in enumerate(("clean", "2°", "3°", "4°")):
        lx = left + 12 + i * 150
        out.append(f'<line x1="{lx}" x2="{lx + 24}" y1="{top + 14}" y2="{top + 14}" '
                   f'stroke="{PLAYER_COLOURS[name]}" stroke-width="3"/>')
        label = "clean player" if name == "clean" else f"{name} aim error"
        out.append(f'<text x="{lx + 30}" y="{top + 18}" fill="#333">{label}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def render(game, level, rows, scratch):
    # The shot after the intro scroll (0.5 s, then 0.15 s a row) and the goal banner's linger
    # (2 s once play begins). A first run in the same data folder has already shown the cards of
    # the level's special bubbles, which the game then remembers, so none covers the field.
    frames = int(60 * (0.5 + 0.15 * rows)) + 180
    data = os.path.join(scratch, f"data{level}")
    os.makedirs(data, exist_ok=True)
    out = os.path.join(scratch, f"level{level:03d}.png")
    env = dict(os.environ, BUBBLEGROVE_DATA=data, BUBBLEGROVE_ASSETS=os.path.join(ROOT, "assets"))
    for _ in range(2):
        subprocess.run([game, "--headless", "--level", str(level), "--seed", "1", "--frames", str(frames + 1800),
                        "--screenshot", out], env=env, check=True, capture_output=True)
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


def percent(rate):
    return "–" if rate is None else f"{round(100 * rate)}%"


def sawtooth(measured):
    """The 2° and 3° players' win rates by place in the five-level saw-tooth, pooled over
    chapters 2 to 6, as a table."""
    lines = ["| place in the five | 1st | 2nd | 3rd | 4th | 5th |", "|---|---|---|---|---|---|"]
    for name, key in (("2°", "deg2"), ("3°", "deg3")):
        cells = []
        for k in range(5):
            rates = [measured[n][key] for n in range(21, 121) if n in measured and (n - 1) % 5 == k
                     and measured[n][key] is not None]
            cells.append(percent(sum(rates) / len(rates)) if rates else "–")
        lines.append(f"| {name} player | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def chapter_minutes(measured):
    lines = ["| chapter | 2° wins (mean) | 3° wins (mean) | minutes per attempt (median, longest) |",
             "|---|---|---|---|"]
    for c, scene in enumerate(SCENES):
        levels = [n for n in range(c * 20 + 1, c * 20 + 21) if n in measured]
        deg3 = [measured[n]["deg3"] for n in levels if measured[n]["deg3"] is not None]
        minutes = sorted(measured[n]["minutes"] for n in levels if measured[n]["minutes"])
        lines.append(f"| {c + 1} {scene} | {percent(sum(measured[n]['deg2'] for n in levels) / len(levels))} | "
                     f"{percent(sum(deg3) / len(deg3)) if deg3 else '–'} | "
                     + (f"{minutes[len(minutes) // 2]:.1f}, {minutes[-1]:.1f} |" if minutes else "– |"))
    return "\n".join(lines)


def table(levels, measured, tuning):
    lines = ["| level | chapter | what it teaches | colours | shots | squirrels | won clean / 2° / 3° / 4° | "
             "median shots left clean / 2° / 3° / 4° | minutes | stars 1 / 2 / 3 |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for level in levels:
        n = level["number"]
        m = measured[n]
        shots, one, two, three = tuning[n]
        extra = measure.extra(n)
        stock = f"{shots} + {extra}" if extra else str(shots)
        colours, _ = field_facts(level)
        rings = sum(row.count("*") for row in level["rows"])
        rates = " / ".join(percent(m[k]) for k in ("clean", "deg2", "deg3", "deg4"))
        left = " / ".join(str(v) if m["games"][i] else "–" for i, v in enumerate(m["left"]))
        minutes = f"{m['minutes']:.1f}" if m["minutes"] else "–"
        lines.append(f"| {n} | {SCENES[m['chapter'] - 1]} | {teaches(level)} | {colours} | {stock} | "
                     f"{level['squirrels']} of {rings} | {rates} | {left} | {minutes} | {one} / {two} / {three} |")
    return "\n".join(lines)


def missed():
    """The goals the last checks missed, as measure.py check listed them: the scene's games,
    whose figures the tables show, and the model's."""
    parts = []
    for path, games in ((measure.CHECKED, "the scene's games (the figures above)"),
                        (measure.CHECKED_MODEL, "the model's games")):
        name = os.path.relpath(path, ROOT)
        if not os.path.exists(path):
            parts.append(f"The check of {games} has not been run.")
            continue
        with open(path) as source:
            lines = [line.strip() for line in source if line.strip() and not line.startswith("#")]
        if not lines:
            parts.append(f"On the check seeds {games} hold every goal (`{name}`).")
        else:
            parts.append(f"On the check seeds {games} miss these goals (`{name}`):\n\n"
                         + "\n".join(f"- {line}" for line in lines))
    return "\n\n".join(parts)


def chapters():
    lines = ["| chapter | levels | what it brings |", "|---|---|---|"]
    for c, (scene, module) in enumerate(zip(SCENES, make_levels.CHAPTERS)):
        lines.append(f"| {c + 1} {scene} | {c * 20 + 1}–{c * 20 + 20} | {module.BRINGS} |")
    return "\n".join(lines)


def document(levels, measured, tuning):
    games = sorted({m["games"][1] for m in measured.values()})
    counted = " or ".join(str(g) for g in games)
    return f"""# Levels

The 120 puzzle levels, six chapters of twenty that follow the level map's scenes; each chapter
plays on its own background (meadow, forest, lake, hills, autumn, snow) and names its world on
its first level's goal banner. The layouts are written by `tools/levels/make_levels.py` from the
chapters in `tools/levels/`: chapter 1 drawn cell by cell, the others recipes on {len(variety.picture_uses(levels))} pictures
(`shapes.py`, `drawings.py`), none in more than two levels, each drawn in colour regions so that
a field of six or seven colours still shows its picture. `tools/levels/variety.py` (CTest
`levels.variety`) fails when two levels' cells agree in more than 70 %.

## What each chapter brings

{chapters()}

## How the difficulty is set and checked

Four players play the levels: the clean player, who aims exactly and takes the best landing it
finds, and three first-time players whose aim is off by up to 2°, 3° and 4° and who pick among
their three best moves. Every game is played with a stock too large to run out (150 shots, and
the 15 extra of levels 40 and up) and counted as it would end with the shipped stock: won when
the stock holds one shot more than the game used (with exactly as many its last throw would
differ: no bubble waits beside it to be swapped in). The tuning plays the play model's games
(`measure.py play`, `autoplay --model`: the rules and the same bot without a scene,
milliseconds a game; an attempt's minutes take the bot's time a throw from a sample of the
scene's games). The check plays seeds that neither the tuning nor the search for the layouts
looked at, twice: the model's games and the scene's (`--scene`: the bot through the real game;
its random draws are its own, so the two are independent samples):

```sh
cmake --build --preset default -j4
B=build/default A=$B/tools/autoplay/autoplay
# tune: seeds 1 to 200, 1001 to 1200, and 40 from each of 5001, 6001, 7001, 8001 and 9001 (earlier
# checks') of each player, 201 to 800 more of the clean player, and 1 to 400 of the clean
# player through the scene (its longest games run a little longer than the model's)
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --seeds 200 \\
    --jobs 8 --out /tmp/tune.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 1001 \\
    --seeds 200 --jobs 8 --out /tmp/tune-more.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 201 \\
    --seeds 600 --noises 0 --jobs 8 --out /tmp/tune-clean.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 5001 \\
    --seeds 40 --jobs 8 --out /tmp/tune-old-check.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 6001 \\
    --seeds 40 --jobs 8 --out /tmp/tune-old-check2.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 7001 \\
    --seeds 40 --jobs 8 --out /tmp/tune-old-check3.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 8001 \\
    --seeds 40 --jobs 8 --out /tmp/tune-old-check4.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 9001 \\
    --seeds 40 --jobs 8 --out /tmp/tune-old-check5.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --seeds 400 --noises 0 \\
    --jobs 8 --scene --out /tmp/tune-scene-clean.tsv
# the bot's time a throw: scene games of the 2° player, seeds 301 to 310
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 21-120 --first-seed 301 --seeds 10 \\
    --noises 2 --jobs 8 --scene --out /tmp/bot-time.tsv
(cat /tmp/tune.tsv; grep -hv '^#' /tmp/tune-more.tsv /tmp/tune-clean.tsv /tmp/tune-old-check.tsv \\
    /tmp/tune-old-check2.tsv /tmp/tune-old-check3.tsv /tmp/tune-old-check4.tsv /tmp/tune-old-check5.tsv \\
    /tmp/tune-scene-clean.tsv) > /tmp/tune-all.tsv
python3 tools/levels/measure.py tune /tmp/tune-all.tsv --shots 150 --bot-time /tmp/bot-time.tsv
python3 tools/levels/make_levels.py
# check: seeds {measure.CHECK_FIRST_SEED} to {measure.CHECK_FIRST_SEED + 39}, used for nothing else
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 1-120 --first-seed {measure.CHECK_FIRST_SEED} \\
    --seeds 40 --jobs 8 --out /tmp/check.tsv
python3 tools/levels/measure.py check /tmp/check.tsv --shots 150 --bot-time /tmp/bot-time.tsv
python3 tools/levels/measure.py play --autoplay $A --shots 150 --levels 1-120 --first-seed {measure.CHECK_FIRST_SEED} \\
    --seeds 40 --jobs 8 --scene --out /tmp/check-scene.tsv  # a few minutes
python3 tools/levels/measure.py check /tmp/check-scene.tsv --shots 150
python3 tools/levels/measure.py record --generous /tmp/check-scene.tsv --shots 150 --stars-from 21  # figures, stars
python3 tools/levels/make_levels.py && python3 tools/levels/make_docs.py --build $B
```

The stock of a level (`measure.py tune`):

- its choices: the stocks with which a check on 40 new seeds is least likely to find one of
  the level's own goals missed (the clean player's loss rate on the tuning seeds, counted with
  half a game more, gives the chance of two losses in 40; draws of 40 of the tuning games the
  chance of a stock more than 30 % above the 90th percentile of the 2° player's wins, or of a
  walk-over for the clean player; an attempt may take 3.5 minutes at most), within
  {round(measure.RISK_SLACK * 100)} points of the least such chance (or under {round(measure.RISK_FLOOR * 100)} %);
- among them, first the stock at which the 2° player wins at a target: each chapter a step
  harder ({", ".join(f"{round(r * 100)}" for r in measure.CHAPTER_RATE[1:])} %), inside a chapter a saw-tooth of five levels
  ({", ".join(f"{round(v * 100):+d}".replace("+0", "0").replace("-", "−") for v in measure.SAW)} points, so the level after a hard one is easier), each five two
  points harder than the five before, and the chapter's last level 7 points harder again; the
  3° player winning at least 15 % of the tuning games; each finale {round(measure.FINALE_GAP * 100)} points below the four
  levels before it;
- then, one level at a time (a cooling random walk, then the steepest moves), the stocks with
  which a check on 40 new seeds is expected to find the fewest goals missed: the levels' own
  chances above, and the chances that binomial noise on 40 games a level breaks the
  campaign's shape (a finale not the hardest of its last five, a chapter's first five not
  easier than its last five, a wall, a 3° win rate under 10 %, a chapter not below the one
  before for the 2° or the 3° player, a place of the pooled saw-tooth not below the one
  before), held a little to the targets and to the 2° player's chapters near
  {", ".join(f"{round(r * 100)}" for r in measure.CHAPTER_MEAN)} %. `tune` prints that expected number.

Where no stock of a level gave a small enough chance, or none came near its target, its recipe
changed: a short field whose clean games ran a long tail got a second picture under it (a
taller field; 19 levels), and the spots its squirrels and special bubbles take, their number and
the rows the squirrels sit in were searched again. `measure.py search` plays variants of a level's recipe with the model on the tuning
seeds (1 to {measure.SEARCH_SEEDS[0]} of the clean player, 1 to {measure.SEARCH_SEEDS[2]} of the 2° player, 1 to {measure.SEARCH_SEEDS[3]} of the 3° one) and
ranks them by that chance at their best stock, then by how near that stock's 2° win rate comes
to the target; the chosen variant goes into the chapter's file:

```sh
python3 tools/levels/measure.py search --autoplay $A --level 64 --tries 60 --jobs 8 --bot-time /tmp/bot-time.tsv
```

What `measure.py check` holds the check seeds to: the clean player wins at least 39 of 40
games on every level; no wall (no level's 2° win rate below half its chapter's median, the 3°
player winning every level at least 10 % of the time); the finale has the lowest 2° win rate
of its chapter's last five, and the first five a higher one than the last five; the 2° and 3°
curves fall by chapter and the pooled saw-tooth place by place; an attempt at a person's pace
(the bot's time plus 2 s a throw) takes at most 4 minutes at the 2° player's median; no stock
is more than 30 % above the 90th percentile of the shots the 2° player's wins used; after
chapter 1 the clean player needs at least a quarter of each stock.

The figures below come from {counted} scene games of each of the four players on every level, on
the check seeds {measure.CHECK_FIRST_SEED} to {measure.CHECK_FIRST_SEED + 39} (chapter 1 keeps its stocks and star scores; its levels were not
retuned). Stars: one for any win (the first marker sits a tenth below the lowest winning
score), two at the 2° player's median score, three at the clean player's 80th percentile
score, each rounded down to 50 points.

![difficulty curve](levels/difficulty.svg)

The five-level saw-tooth, pooled over chapters 2 to 6 (mean win rate by place):

{sawtooth(measured)}

By chapter:

{chapter_minutes(measured)}

{missed()}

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
    measured = measure.read_measured()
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
