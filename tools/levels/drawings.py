"""Pictures drawn from shapes rather than cell by cell: each is a list of strokes painted in
turn over the background ("+") on the field's eleven rows, in bubble units (x from 0 at the
left wall's first bubble to 10 at the last, y 0.866 a row downwards).

The regions a stroke paints: "x" the figure, "=" its second part, "^" its third, "+" the
background, "." no bubble, "A" an anchor, "I" iron. make_levels.py gives each region its own
colours of the palette, so a picture of six or seven colours still reads as its regions.
"""
import math

ROWS = 11
ROW_H = math.sqrt(3) / 2


def centre(r, c):
    """Where cell (r, c) sits: the even rows are shifted half a bubble to the right."""
    return (c + 0.5 if r % 2 == 0 else c), r * ROW_H


def disc(cx, cy, rad):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, inner, outer):
    return lambda x, y: inner * inner < (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def poly(*points):
    """Inside the polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def band(x0, y0, x1, y1, width):
    """A straight stroke of the given width."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def wave(y0, amp, period, width, phase=0.0):
    return lambda x, y: abs(y - (y0 + amp * math.sin(2 * math.pi * x / period + phase))) <= width / 2


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def rows_below(y0):
    return lambda x, y: y >= y0


def cells(*spots):
    """Exactly these cells, as (row, column)."""
    wanted = set(spots)
    return lambda x, y: (round(y / ROW_H), round(x - 0.5) if round(y / ROW_H) % 2 == 0 else round(x)) in wanted


def draw(*strokes):
    """The picture's rows as shapes.py holds them: eleven rows and the closing marker row."""
    grid = []
    for r in range(ROWS):
        line = []
        for c in range(10 if r % 2 == 0 else 11):
            x, y = centre(r, c)
            token = "+"
            for region, shape in strokes:
                if shape(x, y):
                    token = region
            line.append(token)
        grid.append(line)
    if all(token == "." for token in grid[-1]):  # the lowest row needs a bubble, hung from above
        above = grid[-2]
        held = [c for c in range(10) if above[c] != "." or above[c + 1] != "."]
        if not held:
            raise ValueError("a picture's last two rows are empty")
        grid[-1][held[0]] = "+"
    rows = [(" " if r % 2 == 0 else "") + " ".join(line) for r, line in enumerate(grid)]
    return rows + ["+ . . . . . . . . . ."]


def _neighbours(r, c):
    left = 0 if r % 2 == 0 else 1
    return [(r, c - 1), (r, c + 1), (r - 1, c - left), (r - 1, c + 1 - left), (r + 1, c - left),
            (r + 1, c + 1 - left)]


def loose_cells(rows):
    """Cells that hang from nothing (neither the top row nor an anchor, through other bubbles)."""
    grid = [row.split() for row in rows[:-1]]
    full = {(r, c) for r, line in enumerate(grid) for c, t in enumerate(line) if t != "."}
    todo = [(r, c) for r, c in full if r == 0 or grid[r][c] == "A"]
    held = set(todo)
    while todo:
        for cell in _neighbours(*todo.pop()):
            if cell in full and cell not in held:
                held.add(cell)
                todo.append(cell)
    return sorted(full - held)


X, S, T, B, E = "x", "=", "^", "+", "."

DRAWINGS = {
    # the forest
    "pine": draw((X, poly((5, 0.6), (1.6, 4.2), (8.4, 4.2))), (X, poly((5, 2.6), (0.8, 7.0), (9.2, 7.0))),
                 (S, box(4.2, 7.0, 5.8, 8.8)), (E, both(rows_below(8.2), minus(box(0, 0, 10, 9), box(3.5, 0, 6.5, 9))))),
    "mushroom": draw((X, both(ellipse(5, 3.2, 4.8, 3.0), lambda x, y: y <= 3.9)),
                     (S, disc(3.2, 2.2, 0.8)), (S, disc(6.6, 1.8, 0.9)), (S, disc(5.2, 3.2, 0.6)),
                     (T, box(3.8, 3.9, 6.2, 8.8)), (E, both(rows_below(7.7), lambda x, y: x < 3 or x > 7))),
    "acorn": draw((S, ellipse(5, 2.6, 3.8, 1.8)), (S, box(4.5, 0, 5.5, 1.2)), (X, both(ellipse(5, 4.6, 3.0, 3.8),
                                                                                     rows_below(3.6)))),
    "owl": draw((X, ellipse(5, 4.6, 3.8, 4.2)), (X, poly((1.5, 0.6), (3.2, 2.2), (1.6, 2.8))),
                (X, poly((8.5, 0.6), (6.8, 2.2), (8.4, 2.8))), (S, disc(3.5, 3.2, 1.2)), (S, disc(6.5, 3.2, 1.2)),
                (T, poly((4.4, 4.4), (5.6, 4.4), (5, 5.6))), (S, ellipse(5, 7.4, 2.2, 1.2))),
    "hedgehog": draw((X, both(ellipse(4.3, 6.2, 4.2, 4.4), lambda x, y: y <= 7.0)),
                     (S, poly((7.4, 4.4), (9.9, 6.4), (7.4, 7.0))), (E, rows_below(7.8)),
                     (T, box(2, 7.0, 3, 8.8)), (T, box(5.5, 7.0, 6.5, 8.8))),
    "log": draw((X, box(0, 3.2, 8.2, 6.6)), (S, ellipse(8.4, 4.9, 1.6, 1.9)), (T, disc(8.4, 4.9, 0.7)),
                (E, rows_below(8.2))),
    "birdhouse": draw((S, poly((5, 0.4), (0.8, 3.6), (9.2, 3.6))), (X, box(1.8, 3.6, 8.2, 8.8)),
                      (E, disc(5, 5.6, 1.1)), (T, box(4.5, 7.2, 5.5, 7.6))),
    "berries": draw((S, band(2, 0, 5, 3.0, 1.0)), (S, band(8, 0, 5, 3.0, 1.0)), (S, ellipse(7.5, 1.4, 1.5, 0.8)),
                    (X, disc(3.0, 5.0, 2.0)), (X, disc(7.0, 5.0, 2.0)), (X, disc(5.0, 7.4, 1.8)),
                    (E, both(rows_below(7.6), lambda x, y: x < 2.6 or x > 7.4))),
    "fox": draw((X, poly((0.6, 0.4), (2.8, 3.0), (7.2, 3.0), (9.4, 0.4), (8.6, 5.0), (5, 8.8), (1.4, 5.0))),
                (S, poly((2.4, 5.6), (5, 8.8), (7.6, 5.6), (5, 6.2))), (T, disc(3.4, 4.0, 0.6)),
                (T, disc(6.6, 4.0, 0.6)), (E, both(rows_below(6.9), lambda x, y: abs(x - 5) > (8.8 - y) * 1.2 + 0.6))),
    "fern": draw((S, band(5, 0, 5, 8.8, 0.9)), *[(X, band(5, 0.8 + k * 1.5, 5 + s * (3.6 - k * 0.5), 0.1 + k * 1.5, 1.0))
                                                 for k in range(5) for s in (-1, 1)],
                 (E, both(rows_below(7.9), lambda x, y: abs(x - 5) > 1.0))),
    # the lake
    "duck": draw((X, ellipse(4.6, 5.6, 4.0, 2.0)), (X, disc(7.4, 2.6, 1.6)), (S, poly((8.6, 2.4), (10, 2.9), (8.6, 3.4))),
                 (T, ellipse(3.8, 5.2, 2.0, 0.9)), (S, rows_below(7.9))),
    "boat": draw((X, poly((5.2, 0.4), (5.2, 5.2), (1.4, 5.2))), (T, poly((5.6, 1.6), (5.6, 5.2), (8.4, 5.2))),
                 (S, poly((0.6, 5.8), (9.4, 5.8), (7.6, 7.6), (2.4, 7.6))),
                 (E, both(rows_below(8.0), lambda x, y: abs(x - 5) > 3.6))),
    "lily pad": draw((X, minus(ellipse(5, 5.4, 4.8, 3.2), poly((5, 5.4), (3.6, 9), (6.4, 9)))),
                     (S, disc(5.2, 3.6, 1.4)), (T, disc(5.2, 3.6, 0.5)), (E, both(rows_below(8.3), lambda x, y: True)),
                     (B, box(4.4, 8.3, 5.6, 9))),
    "frog": draw((X, ellipse(5, 5.0, 4.6, 3.0)), (S, disc(2.8, 2.2, 1.4)), (S, disc(7.2, 2.2, 1.4)),
                 (T, disc(2.8, 2.2, 0.5)), (T, disc(7.2, 2.2, 0.5)), (T, band(3, 6.2, 7, 6.2, 0.7)),
                 (E, both(rows_below(8.0), lambda x, y: abs(x - 5) > 2.6))),
    "waves": draw((X, wave(2.2, 0.9, 5, 1.5)), (S, wave(4.8, 0.9, 5, 1.5, math.pi)), (X, wave(7.4, 0.9, 5, 1.5))),
    "drop": draw((X, disc(5, 5.8, 3.0)), (X, poly((5, 0.2), (2.3, 4.6), (7.7, 4.6))), (S, ellipse(3.8, 5.2, 0.8, 1.4)),
                 (E, both(rows_below(8.2), lambda x, y: abs(x - 5) > 2.0))),
    "shell": draw(*[(X if k % 2 == 0 else S, both(disc(5, 8.4, 7.8), poly((5, 8.4), (5 + 9 * math.cos(a0), 8.4 - 9 * math.sin(a0)),
                                                                           (5 + 9 * math.cos(a1), 8.4 - 9 * math.sin(a1)))))
                    for k, (a0, a1) in enumerate((math.pi * i / 7, math.pi * (i + 1) / 7) for i in range(7))],
                  (T, disc(5, 8.4, 1.3))),
    "lighthouse": draw((S, poly((4.0, 0.2), (6.0, 0.2), (6.6, 1.4), (3.4, 1.4))),
                       *[(X if k % 2 == 0 else T, both(poly((3.4, 1.4), (6.6, 1.4), (7.4, 8.8), (2.6, 8.8)),
                                                       box(0, 1.4 + k * 1.5, 10, 2.9 + k * 1.5))) for k in range(5)],
                       (E, both(rows_below(7.0), lambda x, y: x < 1.4 or x > 8.6))),
    "turtle": draw((X, both(ellipse(4.6, 5.6, 3.6, 3.4), lambda x, y: y <= 6.6)), (S, disc(4.6, 4.4, 1.1)),
                   (S, disc(2.8, 5.4, 0.8)), (S, disc(6.4, 5.4, 0.8)), (T, disc(8.6, 5.4, 1.2)),
                   (T, disc(2.2, 7.4, 0.8)), (T, disc(7.0, 7.4, 0.8)), (E, rows_below(8.3))),
    "crab": draw((X, ellipse(5, 5.2, 3.4, 2.0)), (S, disc(1.4, 2.4, 1.3)), (S, disc(8.6, 2.4, 1.3)),
                 (S, band(1.8, 3.2, 3.2, 4.6, 0.9)), (S, band(8.2, 3.2, 6.8, 4.6, 0.9)),
                 (T, disc(4.0, 3.6, 0.5)), (T, disc(6.0, 3.6, 0.5)),
                 *[(S, band(x0, 6.4, x1, 8.4, 0.8)) for x0, x1 in ((2.6, 1.2), (3.8, 3.4), (6.2, 6.6), (7.4, 8.8))],
                 (E, both(rows_below(7.7), lambda x, y: x < 0.8 or x > 9.2 or 4.3 < x < 5.7))),
    # the hills
    "sunrise": draw((X, disc(5, 6.0, 3.0)), *[(S, band(5 + 3.6 * math.cos(a), 6 - 3.6 * math.sin(a), 5 + 5.4 * math.cos(a),
                                                         6 - 5.4 * math.sin(a), 0.9)) for a in (0.3, 0.95, 1.57, 2.2, 2.85)],
                    (T, poly((0, 7.2), (3, 6.0), (6, 7.4), (8, 6.4), (10.5, 7.0), (10.5, 9), (0, 9)))),
    "castle": draw((X, box(1.0, 3.2, 9.0, 8.8)), *[(X, box(x, 0.8, x + 1.6, 3.2)) for x in (0.6, 4.2, 7.8)],
                   (S, box(4.0, 5.6, 6.0, 8.8)), (S, disc(5, 5.8, 1.0)), (T, box(2.2, 4.2, 3.0, 5.0)), (T, box(7.0, 4.2, 7.8, 5.0)),
                   (E, both(rows_below(8.2), lambda x, y: x < 0.8 or x > 9.2))),
    "windmill": draw((S, band(1.6, 0.6, 8.4, 6.6, 1.2)), (S, band(8.4, 0.6, 1.6, 6.6, 1.2)),
                     (X, poly((4.0, 3.6), (6.0, 3.6), (7.0, 8.8), (3.0, 8.8))), (T, disc(5, 3.6, 0.8)),
                     (E, both(rows_below(7.2), lambda x, y: x < 2.2 or x > 7.8))),
    "sheep": draw((X, ellipse(4.4, 4.8, 4.0, 2.6)), *[(X, disc(x, y, 1.1)) for x, y in ((1.4, 3.4), (3.4, 2.4), (5.6, 2.4),
                                                                                          (7.2, 3.4), (1.4, 6.0), (7.2, 6.0))],
                  (S, ellipse(8.6, 4.0, 1.3, 1.6)), (T, box(2.0, 6.8, 2.9, 8.8)), (T, box(5.8, 6.8, 6.7, 8.8)),
                  (E, both(rows_below(7.5), lambda x, y: x < 1.6 or 3.3 < x < 5.4 or x > 7.1))),
    "rainbow": draw((X, ring(5, 9.0, 5.8, 7.2)), (S, ring(5, 9.0, 4.4, 5.8)), (T, ring(5, 9.0, 3.0, 4.4)),
                    (E, both(disc(5, 9.0, 3.0), rows_below(7.0)))),
    "tent": draw((X, poly((5, 0.4), (0.4, 8.8), (9.6, 8.8))), (S, poly((5, 3.6), (3.4, 8.8), (6.6, 8.8))),
                 (T, band(5, 0, 5, 3.6, 0.6))),
    "kite": draw((X, poly((6, 0.2), (8.8, 2.8), (6, 6.0), (3.2, 2.8))), (S, band(6, 0.2, 6, 6.0, 0.7)),
                 (S, band(3.2, 2.8, 8.8, 2.8, 0.7)), (T, band(6, 6.0, 3.4, 8.6, 0.8)), (T, disc(4.8, 7.4, 0.7))),
    "balloon": draw((X, ellipse(5, 3.4, 3.6, 3.2)), (S, both(ellipse(5, 3.4, 3.6, 3.2), lambda x, y: abs(x - 5) < 1.0)),
                    (T, box(3.8, 7.2, 6.2, 8.8)), (T, band(2.4, 5.4, 4.0, 7.2, 0.5)), (T, band(7.6, 5.4, 6.0, 7.2, 0.5)),
                    (E, both(rows_below(7.0), lambda x, y: x < 2.6 or x > 7.4))),
    "house": draw((S, poly((5, 0.4), (0.2, 4.0), (9.8, 4.0))), (X, box(1.2, 4.0, 8.8, 8.8)), (T, box(2.2, 5.0, 3.8, 6.4)),
                  (T, box(6.2, 5.0, 7.8, 6.4)), (E, box(4.3, 6.6, 5.7, 8.8)), (S, box(6.8, 0.8, 7.8, 2.4))),
    "zigzag": draw((X, poly((0, 0.8), (2.5, 3.4), (5, 0.8), (7.5, 3.4), (10.5, 0.4), (10.5, 2.6), (7.5, 5.4), (5, 2.8),
                            (2.5, 5.4), (0, 2.8))),
                   (S, poly((0, 4.4), (2.5, 7.0), (5, 4.4), (7.5, 7.0), (10.5, 4.0), (10.5, 6.2), (7.5, 9.0), (5, 6.4),
                            (2.5, 9.0), (0, 6.4)))),
    "arch": draw((X, minus(box(0.4, 1.4, 9.6, 8.8), both(disc(5, 6.0, 3.2), rows_below(1.4)))), (E, box(1.9, 6.0, 8.1, 9)),
                 (S, box(0, 0, 10.5, 1.4)), (T, ring(5, 6.0, 3.2, 4.2))),
    # autumn
    "pumpkin": draw((X, ellipse(5, 5.4, 4.9, 3.3)), (S, ellipse(5, 5.4, 1.2, 3.3)), (S, ring(5, 5.4, 2.9, 3.4)),
                    (T, box(4.4, 0.6, 5.6, 2.2)), (E, both(rows_below(8.4), lambda x, y: abs(x - 5) > 2.0))),
    "apple": draw((X, disc(3.6, 5.4, 3.0)), (X, disc(6.4, 5.4, 3.0)), (T, band(5, 1.0, 5.4, 3.0, 0.8)),
                  (S, ellipse(7.0, 1.4, 1.6, 0.8)), (E, both(rows_below(8.1), lambda x, y: abs(x - 5) > 2.4))),
    "pear": draw((X, disc(5, 6.0, 2.8)), (X, disc(5, 3.0, 1.7)), (X, box(3.6, 3.0, 6.4, 6.0)), (T, band(5, 0, 5.2, 1.4, 0.7)),
                 (S, ellipse(6.8, 0.9, 1.2, 0.6)), (E, both(rows_below(8.2), lambda x, y: abs(x - 5) > 1.8))),
    "umbrella": draw((X, both(ellipse(5, 4.0, 5.2, 3.6), lambda x, y: y <= 4.0)),
                     *[(S, both(both(ellipse(5, 4.0, 5.2, 3.6), lambda x, y: y <= 4.0), box(x, 0, x + 1.2, 4.0)))
                       for x in (1.6, 4.4, 7.2)],
                     (T, box(4.5, 4.0, 5.5, 7.6)), (T, box(2.8, 7.4, 5.5, 8.4)), (T, box(2.8, 6.6, 3.6, 8.4)),
                     (E, both(rows_below(5.0), lambda x, y: x < 2.0 or x > 6.4))),
    "basket": draw((S, ring(5, 4.2, 2.6, 3.4)), (X, poly((0.6, 4.4), (9.4, 4.4), (8.0, 8.8), (2.0, 8.8))),
                   *[(T, band(0.6, y, 9.4, y, 0.6)) for y in (5.6, 7.4)], (E, both(disc(5, 4.2, 2.6), lambda x, y: y < 4.2))),
    "maple leaf": draw((X, poly((5, 0.2), (6.2, 2.6), (8.8, 1.6), (8.0, 4.2), (10, 5.0), (7.2, 6.4), (7.6, 7.6), (5.4, 7.0),
                                (5.4, 8.8), (4.6, 8.8), (4.6, 7.0), (2.4, 7.6), (2.8, 6.4), (0, 5.0), (2.0, 4.2),
                                (1.2, 1.6), (3.8, 2.6))),
                       (S, band(5, 1.6, 5, 8.8, 0.7)), (S, band(5, 5.4, 8.0, 3.4, 0.6)), (S, band(5, 5.4, 2.0, 3.4, 0.6))),
    "corn": draw((X, ellipse(5.4, 3.6, 2.0, 3.6)), (S, poly((5.2, 8.8), (2.0, 1.8), (3.6, 6.2))),
                 (S, poly((5.6, 8.8), (8.8, 2.2), (7.2, 6.4))), (T, band(5.4, 7.0, 5.4, 8.8, 0.8)),
                 (E, both(rows_below(7.0), lambda x, y: x < 3.4 or x > 7.4))),
    "crescent moon": draw((X, minus(disc(4.6, 4.4, 4.2), disc(6.8, 3.4, 3.4))), (S, disc(8.2, 7.4, 0.8)),
                          (S, disc(7.0, 0.8, 0.6)), (E, both(rows_below(8.2), lambda x, y: x > 6.2))),
    "lantern": draw((T, box(4.4, 0, 5.6, 1.4)), (X, box(2.4, 1.4, 7.6, 2.4)), (S, box(2.8, 2.4, 7.2, 7.2)),
                    (X, ellipse(5, 4.8, 1.2, 2.0)), (X, box(2.4, 7.2, 7.6, 8.2)), (E, rows_below(8.4))),
    "grapes": draw((T, band(5, 0, 5.6, 1.8, 0.7)), (S, ellipse(7.4, 1.2, 1.8, 0.9)),
                   *[(X, disc(x, y, 1.05)) for x, y in ((3.2, 2.6), (5.0, 2.6), (6.8, 2.6), (4.1, 4.2), (5.9, 4.2),
                                                        (2.3, 4.2), (7.7, 4.2), (3.2, 5.8), (5.0, 5.8), (6.8, 5.8),
                                                        (4.1, 7.4), (5.9, 7.4))],
                   (E, both(rows_below(7.8), lambda x, y: abs(x - 5) > 1.8))),
    "chestnut": draw((X, ellipse(5, 4.8, 4.0, 3.6)), (S, both(ellipse(5, 5.6, 3.0, 2.8), rows_below(4.0))),
                     (T, poly((3.8, 3.4), (6.2, 3.4), (5, 1.4))),
                     *[(X, band(5 + 3.6 * math.cos(a), 4.8 - 3.3 * math.sin(a), 5 + 4.6 * math.cos(a),
                                4.8 - 4.2 * math.sin(a), 0.6)) for a in (0.2, 0.8, 2.3, 2.9)],
                     (E, both(rows_below(8.3), lambda x, y: abs(x - 5) > 2.0))),
    "scarecrow": draw((S, poly((3.2, 1.8), (6.8, 1.8), (5.8, 0.2), (4.2, 0.2))), (S, box(2.4, 1.8, 7.6, 2.4)),
                      (X, disc(5, 3.4, 1.2)), (T, box(0.2, 4.6, 9.8, 5.6)), (T, box(3.6, 4.6, 6.4, 7.6)),
                      (X, band(4.2, 7.6, 4.2, 8.8, 0.9)), (X, band(5.8, 7.6, 5.8, 8.8, 0.9)),
                      (E, both(rows_below(6.1), lambda x, y: x < 3.2 or x > 6.8))),
    # snow
    "snowy pine": draw((X, poly((5, 0.2), (2.2, 3.0), (7.8, 3.0))), (X, poly((5, 1.8), (1.2, 5.6), (8.8, 5.6))),
                       (X, poly((5, 3.8), (0.2, 8.0), (9.8, 8.0))),
                       *[(S, band(5 - w, y, 5 + w, y, 0.8)) for w, y in ((2.4, 3.0), (3.4, 5.6), (4.4, 8.0))],
                       (T, box(4.4, 8.0, 5.6, 8.8)), (E, both(rows_below(8.4), lambda x, y: abs(x - 5) > 1.2))),
    "mitten": draw((X, lambda x, y: (2.2 <= x <= 7.2 and 1.8 <= y <= 6.6) or disc(4.7, 1.8, 2.5)(x, y)),
                   (X, ellipse(8.2, 3.6, 1.2, 1.8)), (S, box(1.6, 6.6, 7.8, 8.8)),
                   *[(T, box(x, 6.6, x + 0.6, 8.8)) for x in (2.9, 4.9, 6.9)],
                   (E, both(rows_below(7.4), lambda x, y: x < 1.4 or x > 8.0))),
    "igloo": draw((X, both(ellipse(5, 8.8, 5.2, 7.6), lambda x, y: y <= 8.8)),
                  *[(S, both(both(ellipse(5, 8.8, 5.2, 7.6), box(0, y, 10.5, y + 0.5)), lambda x, y: True))
                    for y in (3.0, 5.4)],
                  (E, both(ellipse(5, 8.8, 1.6, 2.8), rows_below(6.0))), (T, ring(5, 8.8, 1.6, 2.5))),
    "bell": draw((X, poly((3.4, 2.0), (6.6, 2.0), (7.6, 6.0), (9.2, 7.4), (0.8, 7.4), (2.4, 6.0))), (X, disc(5, 2.4, 1.7)),
                 (S, box(0.8, 6.8, 9.2, 7.4)), (T, disc(5, 8.2, 0.9)), (S, band(3.0, 0.2, 7.0, 0.2, 0.8)),
                 (E, both(rows_below(7.8), lambda x, y: abs(x - 5) > 1.2))),
    "penguin": draw((X, ellipse(5, 5.0, 3.6, 4.4)), (S, ellipse(5, 5.8, 2.2, 3.0)), (T, poly((4.4, 3.4), (5.6, 3.4), (5, 4.4))),
                    (S, disc(4.0, 2.2, 0.5)), (S, disc(6.0, 2.2, 0.5)), (T, box(3.0, 8.4, 4.4, 8.8)),
                    (T, box(5.6, 8.4, 7.0, 8.8)), (E, both(rows_below(8.2), lambda x, y: x < 2.6 or x > 7.4 or 4.5 < x < 5.5))),
    "sled": draw((X, box(1.0, 3.0, 8.0, 5.0)), (S, band(1.4, 5.0, 1.4, 7.2, 0.8)), (S, band(7.6, 5.0, 7.6, 7.2, 0.8)),
                 (T, band(0.4, 7.6, 8.6, 7.6, 0.9)), (T, ring(9.0, 6.4, 0.6, 1.6)), (E, rows_below(8.2))),
    "candy cane": draw((X, ring(5.6, 3.0, 1.6, 3.0)), (E, both(disc(5.6, 3.0, 3.1), lambda x, y: y > 3.0 and x > 5.6)),
                       (X, box(2.6, 3.0, 4.0, 8.8)),
                       *[(S, both(lambda x, y: ((x + y) % 2.4) < 1.0, r)) for r in (ring(5.6, 3.0, 1.6, 3.0), box(2.6, 3.0, 4.0, 8.8))],
                       (E, both(rows_below(8.2), lambda x, y: x > 4.6))),
    "gift": draw((X, box(0.6, 3.0, 9.4, 8.8)), (S, box(4.2, 2.4, 5.8, 8.8)), (S, box(0.6, 5.2, 9.4, 6.4)),
                 (T, ellipse(3.4, 1.4, 1.8, 1.0)), (T, ellipse(6.6, 1.4, 1.8, 1.0)), (S, box(0.4, 2.4, 9.6, 3.0))),
    "crystal": draw((X, poly((5, 0.2), (9.2, 3.6), (5, 8.8), (0.8, 3.6))), (S, poly((5, 0.2), (6.6, 3.6), (5, 8.8), (3.4, 3.6))),
                    (T, band(0.8, 3.6, 9.2, 3.6, 0.7)), (E, both(rows_below(7.8), lambda x, y: abs(x - 5) > 1.2))),
    "snow globe": draw((X, disc(5, 3.8, 3.6)), (S, both(disc(5, 3.8, 3.6), rows_below(5.2))),
                       *[(T, disc(x, y, 0.5)) for x, y in ((3.6, 2.2), (6.2, 1.6), (4.8, 3.6), (7.0, 4.0), (2.6, 4.6))],
                       (T, poly((1.8, 7.2), (8.2, 7.2), (9.2, 8.8), (0.8, 8.8))),
                       (E, both(rows_below(7.0), lambda x, y: x < 2.0 or x > 8.0))),
    "icicles": draw((X, box(0, 0, 10.5, 1.8)), *[(X, poly((x - 0.9, 1.4), (x + 0.9, 1.4), (x, 1.4 + length)))
                                                 for x, length in ((1.0, 7.4), (3.0, 5.0), (5.0, 7.6), (7.0, 4.6), (9.2, 7.0))],
                    (S, box(0, 0, 10.5, 0.6)), (E, lambda x, y: False)),
    "comet": draw((X, disc(7.4, 6.2, 2.2)), (S, band(6.0, 5.0, 0.6, 0.6, 1.8)), (T, band(7.0, 7.6, 1.2, 4.6, 1.2)),
                  (T, band(5.8, 3.8, 2.4, 0.2, 1.0)), (E, both(rows_below(8.4), lambda x, y: abs(x - 7.4) > 1.6))),
    "mug": draw((X, box(1.4, 2.6, 7.0, 8.8)), (S, ring(7.4, 5.4, 1.0, 2.0)), (T, box(1.4, 2.6, 7.0, 3.6)),
                *[(S, band(x, 0.2, x + 0.6, 2.0, 0.7)) for x in (2.8, 5.0)], (E, both(rows_below(8.4), lambda x, y: x > 7.4))),
    # shapes for any chapter
    "target": draw((X, ring(5, 4.4, 3.0, 4.4)), (S, ring(5, 4.4, 1.4, 3.0)), (T, disc(5, 4.4, 1.4)),
                   (E, both(rows_below(7.9), lambda x, y: abs(x - 5) > 2.4))),
    "chevrons": draw(*[(X if k % 2 == 0 else S, lambda x, y, k=k: 0 <= (y + abs(x - 5) * 0.9 - 0.2 - 2.2 * k) < 1.6)
                       for k in range(5)]),
    "checks": draw((X, lambda x, y: (int(x // 2.6) + int(y // 2.6)) % 2 == 0), (S, lambda x, y: (int(x // 2.6) + int(y // 2.6)) % 3 == 1)),
    "hourglass": draw((X, poly((0.8, 0.4), (9.2, 0.4), (5.6, 4.4), (9.2, 8.6), (0.8, 8.6), (4.4, 4.4))),
                      (S, both(poly((0.8, 0.4), (9.2, 0.4), (5.6, 4.4), (9.2, 8.6), (0.8, 8.6), (4.4, 4.4)), rows_below(6.4))),
                      (S, band(5, 4.4, 5, 6.4, 0.6)), (T, box(0, 0, 10.5, 0.5))),
    "diamonds": draw(*[(X if (i + j) % 2 == 0 else S, poly((cx, cy - 1.8), (cx + 1.7, cy), (cx, cy + 1.8), (cx - 1.7, cy)))
                       for i, cx in enumerate((1.6, 5.0, 8.4)) for j, cy in enumerate((2.2, 6.2))]),
    "cross": draw((X, box(3.4, 0.6, 6.6, 8.6)), (X, box(0.4, 2.8, 9.6, 5.6)), (S, box(4.3, 3.6, 5.7, 4.8)),
                  (E, both(rows_below(7.3), lambda x, y: x < 3.0 or x > 7.0))),
}

# The eleven-row pictures must hang together from the start.
for _name, _rows in DRAWINGS.items():
    if _loose := loose_cells(_rows):
        raise ValueError(f"picture {_name}: cells {_loose[:4]} hang from nothing")
