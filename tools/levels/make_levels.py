#!/usr/bin/env python3
"""Writes the puzzle levels and the four table files into assets/MapData.

Levels are drawn here top row first, one string per row, one token per bubble:
  r o y g b p k c n w   the ten colours 1 to 10 (red, orange, yellow, green, blue,
                        purple, pink, cyan, brown, white)
  X*  squirrel ring of colour X      X-  blank bubble of colour X
  X#  frozen bubble of colour X      X~  changing bubble of colour X
  I iron   T thunder   A anchor   Z plasma   ?  random colour cell   .  empty
Row 0 (the top) is shifted half a bubble to the right and holds 10 cells; the rows below
alternate between 11 unshifted cells and 10 shifted ones. The lowest row must have its
leftmost cell filled, which is what marks the rows' shift pattern in the file.

Run: python3 tools/levels/make_levels.py   (from anywhere)
"""
import os
import sys

COLOURS = "roygbpkcnw"
SPECIAL = {"I": 13, "T": 14, "A": 15, "Z": 17, "?": 18, ".": 0}
MODIFIER = {"*": 1, "-": 3, "#": 4}

# Each level: shots, squirrels to free, star scores (1, 2, 3), rows from the top.
# Shots and stars come from the autoplay player (tools/autoplay/README.md): the stock covers
# the worst of 40 noisy games with several shots to spare; two stars sit at the noisy
# player's median score and three at the clean player's 80th percentile.
LEVELS = [
    # 1: three colours and one squirrel to learn aiming and matching.
    dict(shots=22, squirrels=1, stars=(1500, 2200, 2300), rows=[
        "r r y y b b r r y y",
        "r r y y b b r r y y b",
        "b b r r y y b b r r",
        "b y r r y* y b b r r y",
        "y y b b r r y y b b",
        "y y b b r r y y b b r",
    ]),
    # 2: squirrels in three places.
    dict(shots=26, squirrels=3, stars=(1500, 3250, 4000), rows=[
        "g g r r b b y y g g",
        "g r* r b b y y g g* g y",
        "r r b b y y g g r r",
        "b b y y g g r r b b y",
        "b y y g g b* r r b b",
        "y y g g r r b b y y g",
        "y g g r r b b y y g",
    ]),
    # 3: blank bubbles cost a shot when they burst.
    dict(shots=30, squirrels=2, stars=(1000, 2800, 2900), rows=[
        "b b y y r- r- y y b b",
        "b y y r r r r y y b b",
        "g g b- b b y y* g g r",
        "g r* r g g b b y- y g g",
        "r r g g b b y y r r",
        "r g g b b y y r r g g",
    ]),
    # 4: frozen bubbles only thaw when a neighbour bursts.
    dict(shots=24, squirrels=3, stars=(1200, 2500, 2700), rows=[
        "p p g g b b g g p p",
        "p g# g# b b p b b g# g# p",
        "g g p* p b b p b* g g",
        "b b p p g# g# p p b b g",
        "b g g p* p p g g b b",
        "g g b b p p b b g g p",
        "p p g g b b g g p p",
    ]),
    # 5: iron never matches and holds nothing up: cut what it hangs from.
    dict(shots=22, squirrels=3, stars=(1400, 2400, 2500), rows=[
        "y y r r g g r r y y",
        "y I I r g g g r I I y",
        "r r y* y g g y r* r r",
        "g r r y y I y y r r g",
        "g g I g* g I g g r r",
        "r r g g y y g g r r y",
        "r g g y y r r g g y",
    ]),
    # 6: anchors hold the field up wherever they are.
    dict(shots=14, squirrels=3, stars=(1000, 1400, 1450), rows=[
        "b b o o b b o o b b",
        "b o o b b o b b o o b",
        ". . . . . . . . . .",
        ". . A o o A o o A . .",
        ". o o* b b o b* b o .",
        "o o b b o b* o b b o o",
        "o b b o o b b o o b",
    ]),
    # 7: a thunder bubble clears its row when a shot lands next to it.
    dict(shots=22, squirrels=3, stars=(1600, 3200, 5000), rows=[
        "r r p p g g p p r r",
        "r p p g g r g g p p r",
        "p p r r T g g r r p",
        "g g r* r p p r r g* g p",
        "g p p g g T p p g g",
        "p p g g r* r g g p p r",
        "r r p p g g p p r r",
    ]),
    # 8: a plasma bubble bursts every bubble of the shot's colour.
    dict(shots=18, squirrels=3, stars=(1200, 11850, 24150), rows=[
        "c c y y r r y y c c",
        "c y y r r c r r y y c",
        "y r r c Z c c r r y",
        "r r c* c y y c c r* r y",
        "y y r r c c Z y y r",
        "y r r c c y* y r r c c",
        "c c y y r r y y c c",
    ]),
    # 9: changing bubbles take a new colour after every shot.
    dict(shots=18, squirrels=3, stars=(1200, 1850, 6000), rows=[
        "g g b b p p b b g g",
        "g b b~ p p g p p b~ b g",
        "b b p p g* g p p b b",
        "p p g~ g b b g g~ p p b",
        "p g g b* b p b b* g g",
        "g g b b p p b b g g p",
        "b b p p g g p p b b",
    ]),
    # 10: random colour cells and a bit of everything, tall enough to scroll.
    dict(shots=30, squirrels=4, stars=(2200, 6950, 16400), rows=[
        "r r ? ? b b ? ? y y",
        "r ? ? b b ? b b ? ? y",
        "? b b ? A ? y y ? ?",
        "b b ? r* r ? y* y ? ? g",
        "b ? I ? r ? ? I ? g",
        "? ? y y T ? b b ? ? g",
        "y y ? g# g# ? b* b ? r",
        "y ? ? g* g ? ? b- ? r r",
        "? ? r r ? ? y y ? ?",
        "? r r ? ? y y ? ? b b",
    ]),
]

# Row r: column 1 the combo bonus for a combo of r, column 2 the points per bubble for a
# fall of r bubbles (and per shot left at a victory).
SCORE_RULES = [
    (0, 0, 10), (1, 0, 10), (2, 20, 15), (3, 40, 20), (4, 60, 25), (5, 80, 30), (6, 100, 35),
    (7, 130, 40), (8, 160, 45), (9, 200, 50), (10, 250, 55), (11, 300, 60), (12, 350, 65),
    (13, 400, 70), (14, 500, 80),
]


def kind_of(token):
    if token in SPECIAL:
        return SPECIAL[token]
    colour = COLOURS.index(token[0]) + 1
    if len(token) == 1:
        return colour
    if token[1] == "~":
        return 3000 + colour
    return colour * 100 + MODIFIER[token[1]]


def level_lines(rows):
    """The file's lines, lowest row first; row 0 shifted (the rows' shift pattern is read from
    the lowest line, whose leftmost bubble must be present)."""
    lines = []
    for index, text in enumerate(rows):
        tokens = text.split()
        shifted = index % 2 == 0
        expected = 10 if shifted else 11
        if len(tokens) != expected:
            raise ValueError(f"row {index}: {len(tokens)} cells, expected {expected}: {text}")
        cells = [0] * 21
        for x, token in enumerate(tokens):
            column = 19 - 2 * x if shifted else 20 - 2 * x
            cells[column] = kind_of(token)
        lines.append(cells)
    if lines[-1][19 if len(rows) % 2 == 1 else 20] == 0:
        raise ValueError("the lowest row needs its leftmost cell")
    return list(reversed(lines))


def write_table(path, rows):
    with open(path, "w", newline="\n") as out:
        for row in rows:
            out.write("\t".join(str(v) for v in row) + "\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "MapData")
    os.makedirs(root, exist_ok=True)
    aim, stars, pre = [], [], []
    for number, level in enumerate(LEVELS, start=1):
        squirrels = sum(row.count("*") for row in level["rows"])
        if squirrels < level["squirrels"]:
            raise ValueError(f"level {number}: {squirrels} squirrels, needs {level['squirrels']}")
        write_table(os.path.join(root, f"config_level_data_{number}.txt"), level_lines(level["rows"]))
        aim.append((number, 0, level["squirrels"], 0, 0, 0))
        stars.append((number, level["shots"], *level["stars"]))
        pre.append((number, 0, 0, 0, 0, 0))
    write_table(os.path.join(root, "config_aim_data.txt"), aim)
    write_table(os.path.join(root, "config_star_evaluate_data.txt"), stars)
    write_table(os.path.join(root, "pre_five_bubble_data.txt"), pre)
    write_table(os.path.join(root, "ScoreRulesData.txt"), SCORE_RULES)
    print(f"wrote {len(LEVELS)} levels and 4 tables to {os.path.normpath(root)}")


if __name__ == "__main__":
    sys.exit(main())
