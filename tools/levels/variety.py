#!/usr/bin/env python3
"""Checks that the campaign is not made of copies: no two levels whose cells agree in more than
70 % (where either has a bubble: the same place filled, the same kind of bubble, and the same
colour once the second level's colours are renamed to match the first's as well as they can),
and, from chapter 2 on, at least 60 different pictures, none in more than two levels.

Run: python3 tools/levels/variety.py [--folder MapData] [--limit 0.70]   (from anywhere)
Exit status 1 and a line for each near-copy or overused picture; 0 when all is well.
"""
import argparse
import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
import rules  # noqa: E402

LIMIT = 0.70
MIN_PICTURES = 60
MAX_USES = 2
FIRST_PICTURE_LEVEL = 21


def cells(lines):
    """{(row from the top, column): (kind, colour)} of a level file's lines (lowest row first)."""
    out = {}
    for r, line in enumerate(reversed(lines)):
        for c, value in enumerate(line):
            value = int(value)
            if value == 0:
                continue
            if 1 <= value <= rules.COLOURS:
                out[(r, c)] = ("plain", value)
            elif rules.CHANGING_BASE < value <= rules.CHANGING_BASE + rules.COLOURS:
                out[(r, c)] = ("changing", value - rules.CHANGING_BASE)
            elif rules.CODE_FACTOR <= value < (rules.COLOURS + 1) * rules.CODE_FACTOR:
                out[(r, c)] = (value % rules.CODE_FACTOR, value // rules.CODE_FACTOR)
            else:
                out[(r, c)] = (value, 0)
    return out


def agreement(a, b):
    """The share of cells, of those filled in either level, on which the two agree."""
    both = a.keys() & b.keys()
    union = len(a.keys() | b.keys())
    if not union:
        return 1.0
    same_kind = [cell for cell in both if a[cell][0] == b[cell][0]]
    pairs = collections.Counter((b[cell][1], a[cell][1]) for cell in same_kind)
    rename, taken = {}, set()
    for (theirs, ours), _ in pairs.most_common():  # the best renaming, greedily
        if theirs not in rename and ours not in taken:
            rename[theirs] = ours
            taken.add(ours)
    agree = sum(1 for cell in same_kind if rename.get(b[cell][1]) == a[cell][1])
    return agree / union


def near_copies(levels, limit=LIMIT):
    """[(a, b, share)] of the level pairs that agree in more than `limit` of their cells."""
    numbers = sorted(levels)
    found = []
    for i, a in enumerate(numbers):
        for b in numbers[i + 1:]:
            share = agreement(levels[a], levels[b])
            if share > limit:
                found.append((a, b, share))
    return found


def picture_uses(layouts):
    """{picture: [levels]} over the levels from chapter 2 on (each part of a stacked field counts)."""
    uses = collections.defaultdict(list)
    for level in layouts:
        if level["number"] >= FIRST_PICTURE_LEVEL:
            for name in level["picture"].split(" over "):
                uses[name].append(level["number"])
    return uses


def read_folder(folder):
    levels = {}
    for number in range(1, make_levels.LAST_LEVEL + 1):
        path = os.path.join(folder, f"config_level_data_{number}.txt")
        with open(path) as source:
            levels[number] = cells([line.split() for line in source if line.strip()])
    return levels


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", default=make_levels.DEFAULT_OUT)
    parser.add_argument("--limit", type=float, default=LIMIT)
    args = parser.parse_args()
    problems = []
    for a, b, share in near_copies(read_folder(args.folder), args.limit):
        problems.append(f"levels {a} and {b} agree in {share:.0%} of their cells")
    uses = picture_uses(make_levels.all_levels())
    for name, where in sorted(uses.items()):
        if len(where) > MAX_USES:
            problems.append(f"picture {name!r} is used by {len(where)} levels: {where}")
    if len(uses) < MIN_PICTURES:
        problems.append(f"{len(uses)} different pictures from level {FIRST_PICTURE_LEVEL} on, expected {MIN_PICTURES}")
    for problem in problems:
        print(f"variety.py: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"no near-copies among {make_levels.LAST_LEVEL} levels; {len(uses)} pictures, none in more than {MAX_USES}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
