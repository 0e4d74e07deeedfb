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
import argparse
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
    # 1: three colours and one squirrel near the top: dig a way up to it through pairs.
    dict(shots=27, squirrels=1, stars=(1500, 3300, 3850), rows=[
        "y b b r y y r b b y",
        "y r r y r b* r y r r y",
        "r b b y b b y b b r",
        "b y y r r y r r y y b",
        "b r b y b b y b r b",
        "y y b b y r y b b y y",
        "r r y r b b r y r r",
        "b b y r r b r r y b b",
    ]),
    # 2: three squirrels, two high on the sides and one in the middle, each to be reached on its own.
    dict(shots=39, squirrels=3, stars=(1500, 4250, 5750), rows=[
        "b b b r b b r b b b",
        "g y g r y g y r g y g",
        "g y* g y b b y g y* g",
        "y r r r g g g r r r y",
        "y b y y b b y y b y",
        "y b y r g g* g r y b y",
        "g b r y r r y r b g",
        "g y y b y b y b y y g",
    ]),
    # 3: blank bubbles sit around the squirrels; bursting one costs a shot, going around them takes longer.
    dict(shots=44, squirrels=2, stars=(1500, 3750, 4300), rows=[
        "b y r r b b r r y b",
        "g b y b y g y b y b g",
        "g r* b- y b b y b- r* g",
        "b y- r- g g r g g r- y- b",
        "b y b y r r y b y b",
        "y r b y- g- g* g- y- b r y",
        "y r g r y y r g r y",
        "b b g y g g g y g b b",
    ]),
    # 4: each squirrel sits in a nest of frozen bubbles; burst a neighbour to thaw the nest first.
    dict(shots=32, squirrels=3, stars=(1500, 3400, 4750), rows=[
        "g b p g b b g p b g",
        "g b y p g p g p y b g",
        "y g# p* g# p p g# p* g# y",
        "p y g# g# g g g g# g# y p",
        "p g y b g# g# b y g p",
        "b y g y g# p* g# y g y b",
        "b y p g g# g# g p y b",
        "b g p p g p g p p g b",
    ]),
    # 5: squirrels hang under iron bars; iron holds nothing up, so cut the colours holding the bars.
    dict(shots=43, squirrels=3, stars=(1500, 4350, 6350), rows=[
        "r r g y r r y g r r",
        "b b y g y g y g y b b",
        "g I I I g g I I I g",
        "b g r* r b y b r r* g b",
        "b y r b g g b r y b",
        "g g y y b y b y y g g",
        "g b g I I I I g b g",
        "y r b g b b* b g b r y",
        "y r y y r r y y r y",
    ]),
    # 6: the lower field hangs from three anchors only; the squirrels sit inside it.
    dict(shots=35, squirrels=3, stars=(1500, 3700, 5350), rows=[
        "b g b g b b g b g b",
        "b o b g k k k g b o b",
        ". . . . . . . . . .",
        ". . A o o g o o A . .",
        "k b o b g g b o b k",
        "k k b* k k A k k b* k k",
        "g o g g o o g g o g",
        "g g o b b k* b b o g g",
        "k k g o k k o g k k",
        "g o o g b b b g o o g",
    ]),
    # 7: thunder bubbles sit in the squirrels' row and higher up: reach them to clear whole rows.
    dict(shots=25, squirrels=4, stars=(2000, 3200, 4600), rows=[
        "r r p p g g p p r r",
        "p p g g r r r g g p p",
        "r g r p* g g p* r g r",
        "r p r r p g p r r p r",
        "g p r g r r g r p g",
        "g p g* p g T g p g* p g",
        "r g g p r r p g g r",
        "r p T r g g g r T p r",
        "p g g r p p r g g p",
    ]),
    # 8: cyan squirrels and a plasma bubble in the middle: a cyan shot beside it bursts every cyan bubble.
    dict(shots=35, squirrels=3, stars=(2500, 3900, 6150), rows=[
        "r r r c r r c r r r",
        "y c c y c r c y c c y",
        "y c* b r b b r b c* y",
        "r r b y r Z r y b r r",
        "y c y b c c b y c y",
        "b y c b y c* y b c y b",
        "b r y r b b r y r b",
        "r c r y r y r y r c r",
        "c b b y c c y b b c",
    ]),
    # 9: changing bubbles circle the squirrels and take a new colour after every shot.
    dict(shots=34, squirrels=3, stars=(1500, 4100, 8050), rows=[
        "g b y g p p g y b g",
        "p g b g b b b g b g p",
        "p y~ p* p~ g g p~ p* y~ p",
        "b y b~ b~ y y y b~ b~ y b",
        "b p b p b b p b p b",
        "g p y p g~ g* g~ p y p g",
        "g y y b p~ p~ b y y g",
        "p b g g b y b g g b p",
        "p b y y g g y y b p",
    ]),
    # 10: random colour cells and a bit of everything, eleven rows, so the field scrolls.
    dict(shots=43, squirrels=3, stars=(3000, 16900, 27000), rows=[
        "b r r r b b r r r b",
        "? y b b g r g b b y ?",
        "y r r g A b g r r y",
        "g b b* y g b g y b* b g",
        "g I ? y r r y ? I g",
        "r g r r b T b r r g r",
        "y g# r# b r r b r# g# y",
        "? ? r y y r* y y r ? ?",
        "? b r- y g g y r- b ?",
        "? ? y b ? ? ? b y ? ?",
        "b y ? ? r r ? ? y b",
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
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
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
