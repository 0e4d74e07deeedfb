"""Pictures the later chapters are made of, and the recipe that turns one into a level. The
pictures here are drawn cell by cell; drawings.py draws the others from shapes.

A picture is drawn like a level (top row first, shifted rows indented), with texture cells
"+" (the background) and "x" (the figure), "." for no bubble and "A" for an anchor. A recipe
names a picture (or a stack of them, for a field that scrolls), the palette, the textures,
the squirrels and the special bubbles; `level()` places the squirrels and the specials on
texture cells at spots drawn from a generator seeded with the level's number, so a level is
the same on every run.
"""

from drawings import DRAWINGS

# Every picture has an even number of rows, so that pictures stack with the rows' shift intact;
# its last row holds only the leftmost bubble (see level()).

HEART = [
    " + + + + + + + + + +",
    "+ + x x + + + x x + +",
    " + x x x + + x x x +",
    "+ x x x x x x x x x +",
    " x x x x x x x x x x",
    "+ x x x x x x x x x +",
    " + x x x x x x x x +",
    "+ + x x x x x x x + +",
    " + + x x x x x x + +",
    ". + + + x x x + + + .",
    " . . + + x x + + . .",
    "+ . . . + + + . . . .",
]

FLOWER = [
    " + + + + + + + + + +",
    "+ + + x x + x x + + +",
    " + + x x x x x x + +",
    "+ x x x x x x x x x +",
    " x x x x + + x x x x",
    "+ x x x + + + x x x +",
    " x x x x + + x x x x",
    "+ x x x x x x x x x +",
    " + + x x x x x x + +",
    "+ + + x x + x x + + +",
    " . + + + + + + + + .",
    "+ . . . + + + . . . .",
]

ARROW = [
    " + + + + + + + + + +",
    "+ + + + + x + + + + +",
    " + + + + x x + + + +",
    "+ + + + x x x + + + +",
    " + + + x x x x + + +",
    "+ + + x x x x x + + +",
    " + + x x x x x x + +",
    "+ + x x x x x x x + +",
    " + + + x x x x + + +",
    ". + + + x x x + + + .",
    " . + + x x x x + + .",
    "+ . . + x x x + . . .",
]

PYRAMID = [
    " + + + + + + + + + +",
    "+ + + + + + + + + + +",
    " + + + + x x + + + +",
    "+ + + + x x x + + + +",
    " + + + x x x x + + +",
    "+ + + x x x x x + + +",
    " + + x x x x x x + +",
    "+ + x x x x x x x + +",
    " + x x x x x x x x +",
    "+ x x x x x x x x x +",
    " x x x x x x x x x x",
    "x x x x x x x x x x x",
]

WALL = [
    " + + + + + + + + + +",
    "+ + + + + + + + + + +",
    " x x x x . . x x x x",
    "x x x x . . . x x x x",
    " + + + + . . + + + +",
    "+ + + + + + + + + + +",
    " x x . . x x . . x x",
    "x x . . . x . . . x x",
    " + + + + + + + + + +",
    "+ + + + + + + + + + +",
    " x x x x . . x x x x",
    "x x x x . . . x x x x",
]

ISLANDS = [
    " + + + + + + + + + +",
    "+ + + + + + + + + + +",
    " . . . . . . . . . .",
    ". A x x . . . . A x x",
    " x x x x . . x x x x",
    ". x x x . . . . x x x",
    " . . . . A x . . . .",
    ". . . . x x x . . . .",
    " . . . x x x x . . .",
    ". . . x x x x x . . .",
    " . . . . x x . . . .",
    "+ . . . . . . . . . .",
]

SPIRAL = [
    " + + + + + + + + + +",
    "+ x x x x x x x x x +",
    " x + + + + + + + x +",
    "+ x + x x x x x + x +",
    " x + x + + + x + x +",
    "+ x + x + x + x + x +",
    " x + x + x x + x + x",
    "+ x + x + + + x + x +",
    " x + x x x x x + x +",
    "+ x + + + + + + + x +",
    " x x x x x x x x x +",
    "+ + + + + + + + + + +",
]

TREE = [
    " + + + + + + + + + +",
    "+ + + + + x + + + + +",
    " + + + + x x + + + +",
    "+ + + + x x x + + + +",
    " + + + x x x x + + +",
    "+ + + + x x x + + + +",
    " + + + x x x x + + +",
    "+ + + x x x x x + + +",
    " + + x x x x x x + +",
    "+ + x x x x x x x + +",
    " . . . . I I . . . .",
    "+ . . . . I . . . . .",
]

FISH = [
    " + + + + + + + + + +",
    "+ + + + + + + + + + +",
    " + + + x x x x + + x",
    "+ + + x x x x x x x x",
    " + x x x x x x x x x",
    "+ x + x x x x x x x +",
    " + x x x x x x x x x",
    "+ + + x x x x x x x x",
    " + + + x x x x + + x",
    "+ + + + + + + + + + +",
    " . + + . + + . + + .",
    "+ . . . . . . . . . .",
]

STAR = [
    " + + + + + + + + + +",
    "+ + + + + x + + + + +",
    " + + + + x x + + + +",
    "+ + + + x x x + + + +",
    " x x x x x x x x x x",
    "+ x x x x x x x x x +",
    " + + x x x x x x + +",
    "+ + + x x x x x + + +",
    " + + x x x x x x + +",
    "+ + x x x + x x x + +",
    " + x x + + + + x x +",
    "+ . . . . . . . . . .",
]

SNOWFLAKE = [
    " + + + + + + + + + +",
    "+ + x + + x + + x + +",
    " + + x + x x + x + +",
    "+ + + x x x x x + + +",
    " x x x x + + x x x x",
    "+ + + x + x + x + + +",
    " x x x x + + x x x x",
    "+ + + x x x x x + + +",
    " + + x + x x + x + +",
    "+ + x + + x + + x + +",
    " + . . . + + . . . +",
    "+ . . . . . . . . . .",
]

LETTER_H = [
    " + + + + + + + + + +",
    "+ x x + + + + + x x +",
    " x x + + + + + x x +",
    "+ x x + + + + + x x +",
    " x x x x x x x x x +",
    "+ x x x x x x x x x +",
    " x x + + + + + x x +",
    "+ x x + + + + + x x +",
    " x x + + + + + x x +",
    "+ x x + + + + + x x +",
    " x x . . . . . x x .",
    "+ . . . . . . . . . .",
]

MOUNTAINS = [
    " + + + + + + + + + +",
    "+ + + + + + + + + + +",
    " + + x + + + + x + +",
    "+ + x x + + + x x + +",
    " + x x x + + x x x +",
    "+ x x x x + x x x x +",
    " x x x x x x x x x x",
    "x x x x x x x x x x x",
    " x x x . x x . x x x",
    "x x x . . x . . x x x",
    " x x . . . . . . x x",
    "x . . . . . . . . . x",
]

LEAF = [
    " + + + + + + + + + +",
    "+ + + + + + + x x + +",
    " + + + + x x x x + +",
    "+ + + x x x x x x + +",
    " + + x x x x x x x +",
    "+ + x x x x x x x + +",
    " + x x x x x x x + +",
    "+ + x x x x x x + + +",
    " + x x x x x + + + +",
    "+ + x x + + + + + + +",
    " + x . + + + + + . .",
    "x . . . . . . . . . .",
]

SNOWMAN = [
    " + + + + + + + + + +",
    "+ + + + x x x + + + +",
    " + + + x x x x + + +",
    "+ + + + x x x + + + +",
    " + + + x x x x + + +",
    "+ + + x x x x x + + +",
    " + + x x x x x x + +",
    "+ + x x x x x x x + +",
    " + x x x x x x x x +",
    "+ + x x x x x x x + +",
    " . . x x x x x x . .",
    "+ . . . x x x . . . .",
]

PICTURES = {
    **DRAWINGS,
    "heart": HEART, "flower": FLOWER, "arrow": ARROW, "pyramid": PYRAMID, "wall": WALL,
    "islands": ISLANDS, "spiral": SPIRAL, "tree": TREE, "fish": FISH, "star": STAR,
    "snowflake": SNOWFLAKE, "letter H": LETTER_H, "mountains": MOUNTAINS, "leaf": LEAF,
    "snowman": SNOWMAN,
}

# Where each special goes: "+" / "x" texture cells of the named texture, or any of them.
SPECIALS = {"I": "I", "T": "T", "Z": "Z", "?": "?", "#": "#", "-": "-", "~": "~"}


class Spots:
    """A small generator for the spots of squirrels and specials, seeded by the level."""

    def __init__(self, seed):
        self.state = (seed * 7919 + 17) % 2**31 or 1

    def take(self, cells):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return cells.pop((self.state >> 8) % len(cells))


def level(teach, picture, palette, squirrels, specials=None, required=None, textures=None,
          seed=0, squirrel_rows=(0.2, 0.75), mirror=False):
    """A level dict for make_levels.py from a recipe.

    picture: a name of PICTURES or a list of names stacked top to bottom (a tall field).
    squirrels: how many squirrel rings, on figure cells ("x") between the given fractions of
    the field's height; `required` of them must be freed (all by default).
    specials: {token: count}; "I", "T", "Z" and "?" take a texture cell, "#", "-" and "~"
    turn a texture cell frozen, blank or changing.
    mirror: the picture seen from the other side (for a picture's second level).
    The dict keeps these arguments as its `recipe` (measure.py search tries variants of it).
    """
    recipe = dict(teach=teach, picture=picture, palette=palette, squirrels=squirrels, specials=specials,
                  required=required, textures=textures, seed=seed, squirrel_rows=squirrel_rows, mirror=mirror)
    names = [picture] if isinstance(picture, str) else list(picture)
    # The last row of a picture only marks the rows' shift pattern: inside a stack it becomes
    # a full row that joins the pictures, and the field's lowest picture drops it, so that the
    # field ends on a shifted row (which marks the pattern wherever its bubbles are).
    rows = []
    for k, name in enumerate(names):
        rows += PICTURES[name][:-1]
        if k < len(names) - 1:
            rows.append(" ".join(["+"] * 11))
    grid = [row.split() for row in rows]
    spots = Spots(seed + len(rows) * 31 + len(palette))
    height = len(grid)

    def cells(kinds, low=0.0, high=1.0):
        return [(r, c) for r, line in enumerate(grid) for c, token in enumerate(line)
                if token in kinds and low * height <= r < high * height and r > 0]

    figure = cells("x", *squirrel_rows)
    if len(figure) < squirrels:  # too little figure there: its other parts, then the background too
        figure = cells("x=^", *squirrel_rows)
    if len(figure) < squirrels:
        figure = cells("x=^+", *squirrel_rows)
    for _ in range(squirrels):
        r, c = spots.take(figure)
        grid[r][c] += "*"
    for token, count in (specials or {}).items():
        free = cells("+x=^", 0.1, 0.95)
        for _ in range(min(count, len(free))):
            r, c = spots.take(free)
            grid[r][c] = token if token in "ITZ?" else grid[r][c] + token
    if mirror:  # the picture seen from the other side: each row reversed, its shift kept
        grid = [list(reversed(line)) for line in grid]
    return dict(teach=teach, picture=" over ".join(names), palette=palette,
                textures=textures or {}, squirrels=required or squirrels, recipe=recipe,
                rows=[(" " if r % 2 == 0 else "") + " ".join(line) for r, line in enumerate(grid)])
