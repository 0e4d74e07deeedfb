"""Reads a MapData folder the way the game does and lists what is wrong with it.

The rules mirror the game's readers: lines split at CR and LF with blank lines dropped, cells
at tabs; a level file's lowest line decides which rows are shifted; the board is placed at
the left wall plus the sideways offset of the level's shift pattern.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rules  # noqa: E402

BUBBLE_RADIUS = rules.BUBBLE_RADIUS
LEFT_WALL, RIGHT_WALL = rules.LEFT_WALL, rules.RIGHT_WALL
LEVEL_WIDTH = 21
# Row widths of the tables, as the game reads them.
TABLES = {"config_aim_data.txt": 6, "config_star_evaluate_data.txt": 5, "pre_five_bubble_data.txt": 6}
PLAIN_SPECIALS = rules.SPECIAL_IDS
RANDOM_CELL = rules.RANDOM_COLOUR


def parse_grid(path, width):
    """(rows, problems): the integer grid of a tab-separated file; bad cells read as None."""
    with open(path, newline="") as source:
        text = source.read()
    lines = [piece for piece in text.replace("\r", "\n").split("\n") if piece]
    rows, problems = [], []
    for number, line in enumerate(lines, start=1):
        cells = line.split("\t")
        if len(cells) != width:
            problems.append(f"line {number}: {len(cells)} cells, expected {width}")
        row = []
        for cell in cells[:width]:
            try:
                row.append(int(cell.strip()))
            except ValueError:
                row.append(None)
        rows.append(row + [0] * (width - len(row)))
    return rows, problems


def colour_of(kind):
    """The colour 1 to 10 that a kind code shows, or None for a special or unknown kind."""
    colours, factor = rules.COLOURS, rules.CODE_FACTOR
    if 1 <= kind <= colours:
        return kind
    if rules.CHANGING_BASE < kind <= rules.CHANGING_BASE + colours:
        return kind - rules.CHANGING_BASE
    if factor < kind < (colours + 1) * factor and kind % factor in rules.MODIFIER_LETTERS.values():
        return kind // factor
    return None


def known_kind(kind):
    return colour_of(kind) is not None or kind in PLAIN_SPECIALS


def start_with_left(lowest):
    """The shift flag that the game reads from the lowest line (cell 20, then the first change)."""
    if lowest[20] != 0:
        return False
    for k in range(20, 1, -1):
        if lowest[k] != lowest[k - 1]:
            return k % 2 == 1
    return False


def entries(grid):
    """(start_with_left, [(x, y, kind)]) as the game's map record holds them."""
    size = len(grid)
    left = start_with_left(grid[0])
    found = []
    for i in range(size - 1, -1, -1):
        y = i + 1 - size
        unshifted = (y % 2 == 0) == left
        for c in range(20 if unshifted else 19, -1, -2):
            v = grid[i][c]
            if v != 0:
                found.append(((20 - c) // 2, y, v))
    return left, found


def unshifted(y, left):
    return (y % 2 == 0) == left


def displacement(left, found):
    r = BUBBLE_RADIUS
    if left:
        if any(unshifted(y, left) and x == 10 for x, y, _ in found):
            return 0.0
        if any(not unshifted(y, left) and x == 0 for x, y, _ in found):
            return r / 2
        return -r / 2
    return r / 2 if any(unshifted(y, left) and x == 0 for x, y, _ in found) else 0.0


def centre_x(x, y, left, offset):
    return LEFT_WALL + offset + BUBBLE_RADIUS * x + (0 if unshifted(y, left) else BUBBLE_RADIUS / 2)


def inside_walls(centre):
    # A row of eleven is flush with the left wall and overhangs the right one by half a
    # bubble (the walls are not symmetric about the middle); past that a bubble is off the field.
    slack = 1e-6
    return LEFT_WALL + BUBBLE_RADIUS / 2 - slack <= centre <= RIGHT_WALL + BUBBLE_RADIUS / 2 + slack


def check_level(path, number, required, pre):
    where = f"level {number}"
    if not os.path.exists(path):
        return [f"{where}: no level file {os.path.basename(path)}"]
    grid, problems = parse_grid(path, LEVEL_WIDTH)
    problems = [f"{where}: {p}" for p in problems]
    if not grid:
        return problems + [f"{where}: the level file holds no bubble"]
    left, found = entries(grid)
    if not found:
        problems.append(f"{where}: the level file holds no bubble")
    offset = displacement(left, found)
    squirrels = 0
    colours = set()
    for x, y, kind in found:
        cell = f"{where}: cell ({x}, {y})"
        if kind is None or not known_kind(kind):
            problems.append(f"{cell}: unknown kind code {kind if kind is not None else '(not a number)'}")
            continue
        if colour_of(kind):
            colours.add(colour_of(kind))
        if 101 <= kind < 1100 and kind % 100 == 1:
            squirrels += 1
        if not inside_walls(centre_x(x, y, left, offset)):
            problems.append(f"{cell}: kind {kind} lies outside the walls (centre at x "
                            f"{centre_x(x, y, left, offset):.4f})")
    if any(kind == RANDOM_CELL for _, _, kind in found) and not any(
            kind is not None and 1 <= kind <= 10 for _, _, kind in found):
        problems.append(f"{where}: random colour cells but no plain colour cell to draw from")
    if required is not None:
        if required < 1:
            problems.append(f"{where}: {required} squirrels required")
        elif required > squirrels:
            problems.append(f"{where}: {required} squirrels required, the field holds {squirrels}")
    for value in pre or ():
        if value and value not in colours:
            problems.append(f"{where}: colour {value} in the pre-set queue table is not on the field")
    return problems


def check_folder(folder, last_level):
    """Every problem of the MapData folder, as text lines; empty when it is sound."""
    problems, tables = [], {}
    for name, width in TABLES.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            problems.append(f"{name}: missing")
            tables[name] = []
            continue
        rows, bad = parse_grid(path, width)
        problems += [f"{name}: {p}" for p in bad]
        tables[name] = rows
        if len(rows) != last_level:
            problems.append(f"{name}: {len(rows)} rows, expected one for each of the {last_level} levels")
    rules = os.path.join(folder, "ScoreRulesData.txt")
    if not os.path.exists(rules) or len(parse_grid(rules, 3)[0]) < 15:
        problems.append("ScoreRulesData.txt: needs 15 rows")

    def row(name, number):
        rows = tables[name]
        return rows[number - 1] if number <= len(rows) else None

    for number in range(1, last_level + 1):
        aim = row("config_aim_data.txt", number)
        stars = row("config_star_evaluate_data.txt", number)
        pre = row("pre_five_bubble_data.txt", number)
        if stars is not None:
            shots, one, two, three = stars[1:5]
            if None in (shots, one, two, three) or shots < 1 or not 0 < one < two < three:
                problems.append(f"level {number}: shots and star scores {stars[1:5]} are not a stock "
                                "and three rising scores")
        path = os.path.join(folder, f"config_level_data_{number}.txt")
        problems += check_level(path, number, aim[2] if aim else None, pre[1:6] if pre else None)
    return problems


def check_files(files, last_level):
    """check_folder for files held in memory as {name: rows}."""
    with tempfile.TemporaryDirectory() as scratch:
        for name, rows in files.items():
            with open(os.path.join(scratch, name), "w", newline="\n") as out:
                for r in rows:
                    out.write("\t".join(str(v) for v in r) + "\n")
        return check_folder(scratch, last_level)
