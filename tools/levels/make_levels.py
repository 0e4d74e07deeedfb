#!/usr/bin/env python3
"""Writes the 120 puzzle levels and the four table files into assets/MapData.

The layouts live in chapter1.py ... chapter6.py, one chapter of twenty levels per scene of
the level map. Levels are drawn there top row first, one string per row, one token per bubble:
  r o y g b p k c n w   the ten colours 1 to 10 (red, orange, yellow, green, blue,
                        purple, pink, cyan, brown, white)
  1 to 7                the level's palette: the first to seventh letter of its `palette`
  X*  squirrel ring of colour X      X-  blank bubble of colour X
  X#  frozen bubble of colour X      X~  changing bubble of colour X
  I iron   T thunder   A anchor   Z plasma   ?  random colour cell   .  empty
  + x = ^               a texture cell: a colour of the level's `textures` ("+" and "x"
                        name strings of palette digits; "+" is the whole palette unless
                        given), chosen so that the texture makes pairs and single bubbles
                        (where its colours leave no such choice, the smallest group);
                        "+*", "x#" and the like take modifiers. A layout with "=" or "^"
                        regions deals the palette out among its regions (region_colours)
Row 0 (the top) is shifted half a bubble to the right and holds 10 cells; the rows below
alternate between 11 unshifted cells and 10 shifted ones. The lowest row marks the rows' shift
pattern in the file: a shifted lowest row needs a bubble, an unshifted one its leftmost cell.

The shots and star scores of every level come from the autoplay player and live in
tuning.tsv (see README.md in this folder and measure.py).

Run: python3 tools/levels/make_levels.py [--out DIR]   (from anywhere)
     python3 tools/levels/make_levels.py --check       (checks the layouts and that the
                                                       files in assets/MapData are what this
                                                       script writes; writes nothing)
"""
import argparse
import filecmp
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import chapter1  # noqa: E402
import chapter2  # noqa: E402
import chapter3  # noqa: E402
import chapter4  # noqa: E402
import chapter5  # noqa: E402
import chapter6  # noqa: E402
import mapcheck  # noqa: E402
import rules  # noqa: E402

CHAPTERS = [chapter1, chapter2, chapter3, chapter4, chapter5, chapter6]
LAST_LEVEL = 120
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "MapData"))
TUNING = os.path.join(HERE, "tuning.tsv")

# The layout letters of the kinds, from the game's kind table.
COLOURS = rules.COLOUR_LETTERS
SPECIAL = rules.KIND_LETTERS
MODIFIER = rules.MODIFIER_LETTERS

# Row r: column 1 the combo bonus for a combo of r, column 2 the points per bubble for a
# fall of r bubbles (and per shot left at a victory); the game's score table, src/play/Score.def.
SCORE_RULES = rules.SCORE_RULES


class LayoutError(ValueError):
    pass


def all_levels():
    """Every level's layout dict, in order, each with its number and chapter added."""
    levels = []
    for chapter_number, chapter in enumerate(CHAPTERS, start=1):
        for level in chapter.LEVELS:
            levels.append(dict(level, number=len(levels) + 1, chapter=chapter_number))
    return levels


def kind_of(token, palette):
    if token in SPECIAL:
        return SPECIAL[token]
    head = token[0]
    if head.isdigit():
        slot = int(head) - 1
        if not 0 <= slot < len(palette):
            raise LayoutError(f"token {token}: the palette {palette!r} has no colour {head}")
        head = palette[slot]
    if head not in COLOURS:
        raise LayoutError(f"unknown token {token}")
    colour = COLOURS.index(head) + 1
    if len(token) == 1:
        return colour
    if len(token) != 2 or token[1] not in rules.CHANGING_LETTER + "".join(MODIFIER):
        raise LayoutError(f"unknown token {token}")
    if token[1] == rules.CHANGING_LETTER:
        return rules.CHANGING_BASE + colour
    return colour * rules.CODE_FACTOR + MODIFIER[token[1]]


def neighbours(grid, i, x):
    """Cells touching (row i from the top, column x); even rows are the shifted ones."""
    left = 0 if i % 2 == 0 else 1
    around = [(i, x - 1), (i, x + 1), (i - 1, x - left), (i - 1, x + 1 - left),
              (i + 1, x - left), (i + 1, x + 1 - left)]
    return [(r, c) for r, c in around if 0 <= r < len(grid) and 0 <= c < len(grid[r])]


def group_size(grid, i, x, colour):
    """Size of the group that a bubble of `colour` at (i, x) would make with its like."""
    seen, todo = {(i, x)}, [(i, x)]
    while todo:
        for cell in neighbours(grid, *todo.pop()):
            r, c = cell
            if cell not in seen and colour_letter(grid[r][c]) == colour:
                seen.add(cell)
                todo.append(cell)
    return len(seen)


def colour_letter(token):
    return token[0] if token and token[0] in COLOURS else None


class Texture:
    """Deterministic colours for texture cells: pairs and singles where the colours allow."""

    def __init__(self, seed):
        self.state = seed * 2654435761 % 2**32 or 1

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return (self.state >> 8) % n

    def pick(self, grid, i, x, colours):
        order = list(colours)
        for k in range(len(order) - 1, 0, -1):
            j = self.next(k + 1)
            order[k], order[j] = order[j], order[k]
        sizes = [(group_size(grid, i, x, c), c) for c in order]
        pairs = [c for size, c in sizes if size == 2]
        singles = [c for size, c in sizes if size == 1]
        if pairs and (not singles or self.next(100) < 55):
            return pairs[0]
        if singles:
            return singles[0]
        return min(sizes)[1]


# The texture regions of a picture: the figure, the background, the figure's second and third
# parts. A picture of more than two regions gives each its own colours.
REGIONS = ("x", "+", "=", "^")


def region_colours(regions, slots):
    """Palette slots for each region: the palette dealt out in runs of at least two colours,
    so that each region reads as its own colours; a palette too short for that lends a colour of
    the next run."""
    n, k = len(slots), len(regions)
    if n >= 2 * k:
        sizes = [n // k + (1 if i < n % k else 0) for i in range(k)]
        starts = [sum(sizes[:i]) for i in range(k)]
        return {name: slots[start:start + size] for name, start, size in zip(regions, starts, sizes)}
    dealt = {}
    for i, name in enumerate(regions):
        start = 2 * i
        while (pick := slots[start % n] + slots[(start + 1) % n]) in dealt.values():
            start += 1
        dealt[name] = pick
    return dealt


def resolve(rows, palette, textures, seed):
    """Token rows with palette digits and texture cells replaced by colour letters."""
    grid = [text.split() for text in rows]
    # By default the figure ("x") takes the first half of the palette, the background the rest.
    n = len(palette)
    slots = "".join(str(k + 1) for k in range(n))
    sets = {"x": slots[:max(2, n // 2)], "+": slots[n // 2:] if n - n // 2 >= 2 else slots[-2:]}
    regions = [name for name in REGIONS if any(t[0] == name for text in rows for t in text.split())]
    if any(name in regions for name in REGIONS[2:]):
        sets.update(region_colours(regions, slots))
    sets.update(textures)

    def concrete(token):
        if token[0].isdigit():
            slot = int(token[0]) - 1
            if not 0 <= slot < len(palette):
                raise LayoutError(f"token {token}: the palette {palette!r} has no colour {token[0]}")
            return palette[slot] + token[1:]
        return token

    for r, line in enumerate(grid):
        for c, token in enumerate(line):
            if token[0] not in sets:
                grid[r][c] = concrete(token)
    texture = Texture(seed)
    for r, line in enumerate(grid):
        for c, token in enumerate(line):
            if token[0] in sets:
                grid[r][c] = None
                colours = [concrete(d)[0] for d in sets[token[0]]]
                grid[r][c] = texture.pick(grid, r, c, colours) + token[1:]
    return [" ".join(line) for line in grid]


def level_lines(rows, palette="", textures=None, seed=0):
    """The file's lines, lowest row first; row 0 shifted (the rows' shift pattern is read from
    the lowest line, whose leftmost bubble must be present)."""
    if not rows:
        raise LayoutError("a level needs rows")
    for index, text in enumerate(rows):
        expected = 10 if index % 2 == 0 else 11
        if len(text.split()) != expected:
            raise LayoutError(f"row {index}: {len(text.split())} cells, expected {expected}: {text}")
    rows = resolve(rows, palette, textures or {}, seed)
    lines = []
    for index, text in enumerate(rows):
        tokens = text.split()
        shifted = index % 2 == 0
        cells = [0] * 21
        for x, token in enumerate(tokens):
            column = 19 - 2 * x if shifted else 20 - 2 * x
            cells[column] = kind_of(token, palette)
        lines.append(cells)
    # The game reads the rows' shift pattern from the lowest line: a shifted lowest row marks
    # it with any bubble, an unshifted one only with its leftmost bubble.
    if len(rows) % 2 == 0 and lines[-1][20] == 0:
        raise LayoutError("the lowest row is unshifted and needs its leftmost cell")
    if not any(lines[-1]):
        raise LayoutError("the lowest row needs a bubble")
    return list(reversed(lines))


def read_tuning(path=TUNING):
    """level -> (shots, star 1, star 2, star 3), from the tab-separated tuning table."""
    table = {}
    if not os.path.exists(path):
        return table
    with open(path) as source:
        for line in source:
            fields = line.split()
            if fields and fields[0].isdigit():
                table[int(fields[0])] = tuple(int(v) for v in fields[1:5])
    return table


def write_table(path, rows):
    with open(path, "w", newline="\n") as out:
        for row in rows:
            out.write("\t".join(str(v) for v in row) + "\n")


def build(levels, tuning, shots_override=None):
    """Every file of the MapData folder as {name: rows}."""
    files = {}
    aim, stars, pre = [], [], []
    for level in levels:
        number = level["number"]
        where = f"level {number}"
        try:
            lines = level_lines(level["rows"], level.get("palette", ""), level.get("textures"), number)
        except LayoutError as error:
            raise LayoutError(f"{where}: {error}") from None
        if number not in tuning:
            raise LayoutError(f"{where}: no row in {os.path.basename(TUNING)}")
        shots, *scores = tuning[number]
        if shots_override is not None:
            shots = shots_override
        files[f"config_level_data_{number}.txt"] = lines
        aim.append((number, 0, level["squirrels"], 0, 0, 0))
        stars.append((number, shots, *scores))
        pre.append((number, *level.get("pre", (0, 0, 0, 0, 0))))
    files["config_aim_data.txt"] = aim
    files["config_star_evaluate_data.txt"] = stars
    files["pre_five_bubble_data.txt"] = pre
    files["ScoreRulesData.txt"] = SCORE_RULES
    return files


def write_folder(files, out):
    os.makedirs(out, exist_ok=True)
    for name, rows in files.items():
        write_table(os.path.join(out, name), rows)


def check(files):
    """Checks the layouts as the game will read them and compares assets/MapData with what
    this script writes. Returns the problems found."""
    with tempfile.TemporaryDirectory() as scratch:
        write_folder(files, scratch)
        try:
            problems = mapcheck.check_folder(scratch, LAST_LEVEL)
        except mapcheck.ToolMissing as missing:
            problems = [f"the levels cannot be checked: {missing}"]
        for name in sorted(files):
            committed = os.path.join(DEFAULT_OUT, name)
            if not os.path.exists(committed):
                problems.append(f"{name}: missing from {DEFAULT_OUT}")
            elif not filecmp.cmp(committed, os.path.join(scratch, name), shallow=False):
                problems.append(f"{name}: differs from what make_levels.py writes (run it)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write into (default: assets/MapData)")
    parser.add_argument("--shots", type=int, help="give every level this stock (for measuring what a level needs)")
    parser.add_argument("--check", action="store_true", help="check the layouts and the committed files; write nothing")
    args = parser.parse_args()
    levels = all_levels()
    try:
        if len(levels) != LAST_LEVEL:
            raise LayoutError(f"{len(levels)} levels, expected {LAST_LEVEL}")
        files = build(levels, read_tuning(), args.shots)
    except LayoutError as error:
        print(f"make_levels.py: {error}", file=sys.stderr)
        return 1
    if args.check:
        problems = check(files)
        for problem in problems:
            print(f"make_levels.py: {problem}", file=sys.stderr)
        if problems:
            return 1
        print(f"{len(levels)} levels and 4 tables check out")
        return 0
    try:
        problems = mapcheck.check_files(files, LAST_LEVEL)
    except mapcheck.ToolMissing as missing:
        # The files are still written; levels.generated checks what is committed.
        print(f"make_levels.py: warning: the levels are not checked: {missing}", file=sys.stderr)
        problems = []
    for problem in problems:
        print(f"make_levels.py: {problem}", file=sys.stderr)
    if problems:
        return 1
    write_folder(files, args.out)
    print(f"wrote {len(levels)} levels and 4 tables to {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
