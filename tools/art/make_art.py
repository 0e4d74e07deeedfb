#!/usr/bin/env python3
"""Writes all of Bubblegrove's SVG art into assets/art/.

    python3 tools/art/make_art.py            # regenerate assets/art/*.svg
    python3 tools/art/make_art.py --preview /tmp/artpreview
                                             # also write preview scenes (not shipped)

Every colour variant comes from the same table, so the ten bubble colours,
their rings, blanks and changing bubbles always match.
"""
import argparse
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (Art, arc_path, band_path, circle, el, ellipse, f, g, line, mix,  # noqa: E402
                    path, polar, polygon, polyline, rect, star_points, wedge_path)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "art")
WHITE = "#ffffff"

# id, name, light, base, dark, symbol, symbol outline opacity
COLOURS = [
    (1, "red", "#ff8d8a", "#ee3440", "#9c1326", "heart", 0.35),
    (2, "orange", "#ffc772", "#ff8a1c", "#b34a05", "star", 0.35),
    (3, "yellow", "#fff5a6", "#ffd21c", "#c47d00", "sun", 0.55),
    (4, "green", "#b4f28c", "#45c43a", "#1c7a24", "leaf", 0.35),
    (5, "blue", "#9cd0ff", "#2f7dff", "#1538a8", "drop", 0.35),
    (6, "purple", "#dcb0ff", "#9a4fe4", "#52208f", "moon", 0.35),
    (7, "pink", "#ffc4e4", "#ff6cb6", "#c02a7a", "flower", 0.4),
    (8, "cyan", "#b4fbff", "#1fcfe2", "#067c9a", "diamond", 0.45),
    (9, "brown", "#e6b68a", "#a6683a", "#5a3215", "acorn", 0.35),
    (10, "white", "#ffffff", "#d5dde8", "#7c8aa1", "snowflake", 0.6),
]

# White (10) is the one pale colour: its symbol is a deep ice blue instead of white, and its rim
# is drawn strong, so it stands off the light field and from the grey iron bubble.
SYMBOL_INK = {10: "#2b5c9e"}
STRONG_RIM = {10: ("#3e4d6b", 3.6)}


def ink(c):
    return SYMBOL_INK.get(c[0], WHITE)


def strong_rim(a, c, r=47.0):
    if c[0] in STRONG_RIM:
        colour, width = STRONG_RIM[c[0]]
        a.add(circle(50, 50, r - width / 2, fill="none", stroke=colour, stroke_width=width, opacity=0.95))


# --------------------------------------------------------------------------
# Symbols: white marks that tell the colours apart. Drawn in a box of
# -20..20 around (0, 0). Each shape is ("F", element) filled, ("S", element
# maker, width) stroked, or ("A", element maker) an accent in the bubble colour.

def _moon_path():
    r1, c2, r2 = 18.0, (8.5, -6.0), 14.5
    d = math.hypot(*c2)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    ux, uy = c2[0] / d, c2[1] / d
    px, py = a * ux, a * uy
    p1 = (px - h * uy, py + h * ux)
    p2 = (px + h * uy, py - h * ux)
    return (f"M{f(p1[0])},{f(p1[1])} A{f(r1)},{f(r1)} 0 1 1 {f(p2[0])},{f(p2[1])} "
            f"A{f(r2)},{f(r2)} 0 1 0 {f(p1[0])},{f(p1[1])} Z")


def symbol_shapes(kind):
    S = []
    if kind == "heart":
        S.append(("F", lambda **k: path("M0,17 C-8,11 -20,3 -20,-6 C-20,-13 -15,-18 -9,-18 C-5,-18 -2,-16 0,-12 "
                                        "C2,-16 5,-18 9,-18 C15,-18 20,-13 20,-6 C20,3 8,11 0,17 Z", **k)))
    elif kind == "star":
        sp = star_points(0, 1.5, 19.5, 8.8)
        S.append(("FS", lambda **k: polygon(sp, stroke_linejoin="round", **k), 3.5))
    elif kind == "sun":
        S.append(("F", lambda **k: circle(0, 0, 9, **k)))
        for i in range(8):
            x0, y0 = polar(0, 0, 13, i * 45)
            x1, y1 = polar(0, 0, 18.5, i * 45)
            S.append(("S", lambda x0=x0, y0=y0, x1=x1, y1=y1, **k: line(x0, y0, x1, y1, stroke_linecap="round", **k), 4.2))
    elif kind == "leaf":
        S.append(("S", lambda **k: line(-13, 13, -19, 19, stroke_linecap="round", **k), 3.5))
        S.append(("F", lambda **k: path("M-14,14 C-18,-2 -8,-16 17,-17 C18,2 4,17 -14,14 Z", **k)))
        S.append(("A", lambda c: path("M-12,12 C-4,2 3,-5 11,-11", fill="none", stroke=c, stroke_width=2.4,
                                      stroke_linecap="round")))
    elif kind == "drop":
        S.append(("F", lambda **k: path("M0,-20 C5,-11 14,-3 14,6 C14,14 8,19 0,19 C-8,19 -14,14 -14,6 "
                                        "C-14,-3 -5,-11 0,-20 Z", **k)))
    elif kind == "moon":
        d = _moon_path()
        S.append(("F", lambda **k: path(d, transform="translate(-2 2)", **k)))
    elif kind == "flower":
        for i in range(5):
            x, y = polar(0, 0, 10, -90 + i * 72)
            S.append(("F", lambda x=x, y=y, **k: circle(x, y, 8.2, **k)))
        S.append(("A", lambda c: circle(0, 0, 6, fill=c)))
        S.append(("A", lambda c: circle(0, 0, 3.2, fill=WHITE, opacity=0.9)))
    elif kind == "diamond":
        pts = [(-10, -14), (10, -14), (19, -4), (0, 19), (-19, -4)]
        S.append(("FS", lambda **k: polygon(pts, stroke_linejoin="round", **k), 2.5))
        S.append(("A", lambda c: polyline([(-19, -4), (19, -4)], fill="none", stroke=c, stroke_width=1.8, opacity=0.7)))
        S.append(("A", lambda c: polyline([(-10, -14), (-5, -4), (0, 19), (5, -4), (10, -14)], fill="none", stroke=c,
                                          stroke_width=1.8, stroke_linejoin="round", opacity=0.7)))
    elif kind == "acorn":
        S.append(("S", lambda **k: path("M0,-15 C0,-19 2,-21 5,-22", fill="none", stroke_linecap="round", **k), 3.6))
        S.append(("F", lambda **k: path("M-12,0 L12,0 C12,10 6,17 0,20 C-6,17 -12,10 -12,0 Z", **k)))
        S.append(("F", lambda **k: path("M-17,-1 C-17,-11 -9,-16 0,-16 C9,-16 17,-11 17,-1 C17,1 15,2 13,2 "
                                        "L-13,2 C-15,2 -17,1 -17,-1 Z", **k)))
        S.append(("A", lambda c: path("M-12,-5 L-6,-12 M-5,-3 L3,-14 M3,-3 L10,-11", fill="none", stroke=c,
                                      stroke_width=1.6, stroke_linecap="round", opacity=0.55)))
    elif kind == "snowflake":
        for i in range(6):
            a = -90 + i * 60
            x1, y1 = polar(0, 0, 19, a)
            bx, by = polar(0, 0, 11, a)
            l1 = polar(bx, by, 6, a - 45)
            r1 = polar(bx, by, 6, a + 45)
            S.append(("S", lambda x1=x1, y1=y1, **k: line(0, 0, x1, y1, stroke_linecap="round", **k), 3.6))
            S.append(("S", lambda l1=l1, bx=bx, by=by, r1=r1, **k: polyline([l1, (bx, by), r1], fill="none",
                                                                           stroke_linecap="round",
                                                                           stroke_linejoin="round", **k), 3.2))
    elif kind == "question":
        S.append(("S", lambda **k: path("M-9,-8 C-9,-16 -4,-20 2,-20 C9,-20 12,-15 12,-10 C12,-3 3,-1 2,5 L2,7",
                                        fill="none", stroke_linecap="round", stroke_linejoin="round", **k), 7))
        S.append(("F", lambda **k: circle(2, 16, 4.4, **k)))
    elif kind == "bolt":
        S.append(("FS", lambda **k: polygon([(4, -22), (-13, 3), (-1, 3), (-6, 22), (13, -4), (1, -4)],
                                            stroke_linejoin="round", **k), 2.5))
    elif kind == "anchor":
        S.append(("S", lambda **k: circle(0, -15, 4.5, fill="none", **k), 3.6))
        S.append(("S", lambda **k: line(0, -10, 0, 18, stroke_linecap="round", **k), 4.6))
        S.append(("S", lambda **k: line(-9, -4, 9, -4, stroke_linecap="round", **k), 4.2))
        S.append(("S", lambda **k: path("M-17,4 C-16,14 -8,19 0,19 C8,19 16,14 17,4", fill="none",
                                        stroke_linecap="round", **k), 4.6))
        S.append(("F", lambda **k: polygon([(-17, -1), (-21, 7), (-13, 6)], **k)))
        S.append(("F", lambda **k: polygon([(17, -1), (21, 7), (13, 6)], **k)))
    else:
        raise ValueError(kind)
    return S


def draw_symbol(kind, x, y, scale=1.0, main=WHITE, outline="#000000", outline_opacity=0.35, accent="#888888",
                grow=5.0):
    shapes = symbol_shapes(kind)
    under, over = [], []
    for s in shapes:
        t = s[0]
        if t == "F":
            under.append(s[1](fill=outline, stroke=outline, stroke_width=grow, stroke_linejoin="round"))
            over.append(s[1](fill=main))
        elif t == "FS":
            under.append(s[1](fill=outline, stroke=outline, stroke_width=s[2] + grow))
            over.append(s[1](fill=main, stroke=main, stroke_width=s[2]))
        elif t == "S":
            under.append(s[1](stroke=outline, stroke_width=s[2] + grow))
            over.append(s[1](stroke=main, stroke_width=s[2]))
        else:
            over.append(s[1](accent))
    tr = f"translate({f(x)} {f(y)})" + (f" scale({f(scale)})" if scale != 1 else "")
    body = ""
    if outline and outline_opacity > 0:
        body += g("".join(under), opacity=outline_opacity, transform=f"translate(0 1.2)")
    body += "".join(over)
    return g(body, transform=tr)


# --------------------------------------------------------------------------
# Bubble building blocks (viewBox 0 0 100 100, centre 50,50, radius 47)

def sphere(a, light, base, dark, r=47.0, cx=50.0, cy=50.0):
    fill = a.rad(cx - r * 0.3, cy - r * 0.38, r * 1.42,
                 [(0, light), (0.42, base), (0.82, mix(base, dark, 0.55)), (1, dark)])
    a.add(circle(cx, cy, r, fill=fill))
    # bounce light along the lower rim
    x0, y0 = polar(cx, cy, r * 0.86, 150)
    x1, y1 = polar(cx, cy, r * 0.86, 30)
    a.add(path(f"M{f(x0)},{f(y0)} A{f(r * .86)},{f(r * .86)} 0 0 0 {f(x1)},{f(y1)} "
               f"A{f(r * 1.2)},{f(r * 1.2)} 0 0 1 {f(x0)},{f(y0)} Z", fill=light, opacity=0.28))
    a.add(circle(cx, cy, r - 1, fill="none", stroke=dark, stroke_width=2, opacity=0.55))


def gloss(a, r=47.0, cx=50.0, cy=50.0, strength=1.0):
    top = cy - r * 0.86
    gl = a.lin(0, top, 0, cy - r * 0.05, [(0, WHITE, 0.85 * strength), (1, WHITE, 0.04)])
    a.add(ellipse(cx, cy - r * 0.47, r * 0.66, r * 0.4, fill=gl))
    a.add(ellipse(cx - r * 0.46, cy - r * 0.42, r * 0.13, r * 0.085, fill=WHITE, opacity=0.9 * strength,
                  transform=f"rotate(-40 {f(cx - r * .46)} {f(cy - r * .42)})"))
    a.add(circle(cx + r * 0.5, cy + r * 0.5, r * 0.05, fill=WHITE, opacity=0.55 * strength))


def colour_bubble(c):
    cid, name, light, base, dark, sym, so = c
    a = Art(100, 100)
    sphere(a, light, base, dark)
    a.add(draw_symbol(sym, 50, 53, 1.0, main=ink(c), outline=dark, outline_opacity=so, accent=base))
    gloss(a)
    strong_rim(a, c)
    return a


def build_bubbles(out):
    for c in COLOURS:
        out[f"bubble_{c[0]}.svg"] = colour_bubble(c)



def squirrel_face(a, x, y, s=1.0):
    """Squirrel head centred on (x, y), about 64*s wide including the ears."""
    fur = a.rad(-6, -14, 34, [(0, "#f6a25a"), (0.6, "#e07f34"), (1, "#b85a1e")])
    ear_in = "#ffc79a"
    parts = []
    # the big bushy tail, curling up behind the head on the right
    tail = a.lin(0, 20, 0, -38, [(0, "#b85a1e"), (0.5, "#e07f34"), (1, "#f6a25a")])
    parts.append(path("M12,17 C30,22 44,10 42,-8 C41,-24 35,-37 23,-39 C13,-40 9,-31 14,-26 "
                      "C18,-22 25,-26 27,-18 C29,-8 23,2 12,6 Z",
                      fill=tail, stroke="#8e4313", stroke_width=1.6, stroke_linejoin="round"))
    parts.append(path("M30,8 C37,1 38,-12 35,-22 C33,-29 28,-34 22,-34", fill="none", stroke="#ffc79a",
                      stroke_width=2.2, stroke_linecap="round", opacity=0.7))
    for sx in (-1, 1):
        tr = f"rotate({f(sx * 18)} {f(sx * 16)} -18)"
        parts.append(path(f"M{f(sx * 8)},-14 C{f(sx * 6)},-26 {f(sx * 14)},-36 {f(sx * 20)},-38 "
                          f"C{f(sx * 28)},-30 {f(sx * 28)},-20 {f(sx * 24)},-10 Z",
                          fill=fur, stroke="#8e4313", stroke_width=1.6, stroke_linejoin="round", transform=tr))
        parts.append(path(f"M{f(sx * 12)},-15 C{f(sx * 11)},-23 {f(sx * 15)},-29 {f(sx * 19)},-31 "
                          f"C{f(sx * 23)},-26 {f(sx * 23)},-19 {f(sx * 21)},-13 Z", fill=ear_in, transform=tr))
        # tuft
        parts.append(path(f"M{f(sx * 17)},-36 C{f(sx * 18)},-42 {f(sx * 22)},-45 {f(sx * 25)},-46 "
                          f"C{f(sx * 24)},-42 {f(sx * 24)},-38 {f(sx * 22)},-35 Z", fill="#b85a1e", transform=tr))
    # A squirrel's head: narrow brow, full cheeks bulging out at the sides, a short muzzle.
    parts.append(path("M0,-23 C13,-23 22,-16 23,-5 C29,1 30,12 22,18 C15,22.5 6,23 0,23 "
                      "C-6,23 -15,22.5 -22,18 C-30,12 -29,1 -23,-5 C-22,-16 -13,-23 0,-23 Z",
                      fill=fur, stroke="#8e4313", stroke_width=1.6, stroke_linejoin="round"))
    # a darker stripe down the brow
    parts.append(path("M-4,-22 C-2,-15 -1.5,-10 0,-7 C1.5,-10 2,-15 4,-22 C1.5,-23 -1.5,-23 -4,-22 Z",
                      fill="#b85a1e", opacity=0.7))
    # pale puffed cheeks meeting under a small pale muzzle
    for sx in (-1, 1):
        parts.append(ellipse(sx * 14, 11, 11.5, 8.5, fill="#fff1dc", transform=f"rotate({f(sx * -12)} {f(sx * 14)} 11)"))
    parts.append(ellipse(0, 9, 8.5, 8, fill="#fff1dc"))
    for sx in (-1, 1):
        # big dark eyes set wide, each in a pale ring
        parts.append(ellipse(sx * 10.5, -5, 7, 7.8, fill="#fff1dc"))
        parts.append(ellipse(sx * 10.5, -5, 5.4, 6.4, fill="#1e120a"))
        parts.append(circle(sx * 10.5 - 1.8, -7.6, 2.1, fill=WHITE))
        parts.append(circle(sx * 10.5 + 1.8, -2.6, 1.0, fill=WHITE, opacity=0.8))
        parts.append(ellipse(sx * 18, 9, 3.6, 2.4, fill="#ff8fa3", opacity=0.4))
        # whiskers
        for dy, tilt in ((-1, -3), (2, 2)):
            parts.append(line(sx * 8, 7 + dy, sx * 20, 5 + dy + tilt, stroke="#8e4313", stroke_width=0.7,
                              opacity=0.6, stroke_linecap="round"))
    # a small nose, the split lip and the two front teeth
    parts.append(path("M-2.8,3.2 C-2.8,2.2 2.8,2.2 2.8,3.2 C2.8,4.6 1,6.2 0,6.2 C-1,6.2 -2.8,4.6 -2.8,3.2 Z",
                      fill="#4a2416"))
    parts.append(line(0, 6.2, 0, 9, stroke="#5a2a18", stroke_width=1.1, stroke_linecap="round"))
    parts.append(path("M-4,9.8 C-2.6,11.2 -1,11 0,9 C1,11 2.6,11.2 4,9.8", fill="none", stroke="#5a2a18",
                      stroke_width=1.1, stroke_linecap="round", stroke_linejoin="round"))
    parts.append(rect(-2.4, 10.6, 4.8, 4.2, rx=1, fill=WHITE, stroke="#8e4313", stroke_width=0.8))
    parts.append(line(0, 10.6, 0, 14.8, stroke="#8e4313", stroke_width=0.7))
    tr = f"translate({f(x)} {f(y)})" + (f" scale({f(s)})" if s != 1 else "")
    a.add(g("".join(parts), transform=tr))


def ring_bubble(c):
    cid, name, light, base, dark, sym, so = c
    a = Art(100, 100)
    tint = mix(light, WHITE, 0.55)
    inner = a.rad(50, 50, 47, [(0, tint), (0.58, mix(tint, base, 0.25)), (0.7, base), (0.9, mix(base, dark, 0.5)),
                               (1, dark)])
    a.add(circle(50, 50, 47, fill=inner))
    a.add(circle(50, 50, 33.5, fill="none", stroke=WHITE, stroke_width=1.6, opacity=0.6))
    squirrel_face(a, 50, 57, 0.88)
    a.add(circle(50, 50, 46, fill="none", stroke=dark, stroke_width=2, opacity=0.55))
    gloss(a, strength=0.8)
    # colour badge, so the ring can be told apart without its hue
    a.add(circle(80, 80, 12.5, fill=base, stroke=WHITE, stroke_width=2.2))
    a.add(draw_symbol(sym, 80, 81, 0.42, main=ink(c), outline=dark, outline_opacity=so, accent=base))
    strong_rim(a, c)
    return a


def blank_bubble(c):
    cid, name, light, base, dark, sym, so = c
    a = Art(100, 100)
    sphere(a, light, base, dark)
    hole = a.lin(0, 28, 0, 72, [(0, mix(dark, "#000000", 0.55), 0.85), (1, mix(dark, "#000000", 0.2), 0.65)])
    a.add(circle(50, 50, 22, fill=hole))
    a.add(path(arc_path(50, 50, 20.5, 20, 160), fill="none", stroke=WHITE, stroke_width=2.2, opacity=0.45,
               stroke_linecap="round"))
    a.add(circle(50, 50, 22, fill="none", stroke=mix(dark, "#000000", 0.4), stroke_width=1.5, opacity=0.6))
    # "-1"
    mark = (line(-10, 0, -3, 0, stroke_linecap="round", stroke_width=3.8, stroke=WHITE) +
            path("M2,-6 L6,-9.5 L6,10", fill="none", stroke=WHITE, stroke_width=3.8, stroke_linecap="round",
                 stroke_linejoin="round"))
    a.add(g(mark, transform="translate(51 50)"))
    a.add(draw_symbol(sym, 50, 84, 0.3, main=ink(c), outline=dark, outline_opacity=so, accent=base, grow=4))
    gloss(a)
    strong_rim(a, c)
    return a


def cycle_arrows(cx, cy, r, width, colour, **kw):
    out = []
    for start in (-150, 30):
        a0, a1 = start + 14, start + 136
        out.append(path(arc_path(cx, cy, r, a0, a1), fill="none", stroke=colour, stroke_width=width,
                        stroke_linecap="round", **kw))
        tip = polar(cx, cy, r, a1 + 24)
        b1 = polar(cx, cy, r + width * 1.25, a1)
        b2 = polar(cx, cy, r - width * 1.25, a1)
        out.append(polygon([tip, b1, b2], fill=colour, stroke=colour, stroke_width=width * 0.5,
                           stroke_linejoin="round", **kw))
    return "".join(out)


def changing_bubble(c):
    cid, name, light, base, dark, sym, so = c
    a = Art(100, 100)
    sphere(a, light, base, dark)
    a.add(g(cycle_arrows(50, 51, 26, 5, dark), opacity=so, transform="translate(0 1.2)"))
    a.add(cycle_arrows(50, 51, 26, 5, ink(c)))
    a.add(draw_symbol(sym, 50, 51.5, 0.55, main=ink(c), outline=dark, outline_opacity=so, accent=base))
    gloss(a)
    strong_rim(a, c)
    return a


def iron_bubble():
    a = Art(100, 100)
    sphere(a, "#f4f7fa", "#9ea7b2", "#444c57")
    band = a.lin(0, 41, 0, 59, [(0, "#d7dde3"), (0.5, "#8d96a1"), (1, "#5b636e")])
    a.add(path(band_path(50, 50, 46, 41, 59), fill=band, stroke="#3b424b", stroke_width=1.4))
    a.add(path(band_path(50, 50, 46, 41, 44), fill=WHITE, opacity=0.35))
    riv = a.rad(-1, -1, 4, [(0, "#ffffff"), (0.5, "#b9c1ca"), (1, "#5d6570")])
    for x in (14, 32, 50, 68, 86):
        a.add(g(circle(0, 0, 3.3, fill=riv, stroke="#3b424b", stroke_width=0.9), transform=f"translate({x} 50)"))
    for x, y in ((50, 18), (50, 82), (28, 28), (72, 28), (28, 72), (72, 72)):
        a.add(g(circle(0, 0, 2.6, fill=riv, stroke="#3b424b", stroke_width=0.8), transform=f"translate({x} {y})"))
    a.add(path("M24,64 L33,70 M66,76 L74,69 M62,24 L70,30", stroke="#ffffff", stroke_width=1, opacity=0.35,
               stroke_linecap="round"))
    gloss(a, strength=0.8)
    return a


def thunder_bubble():
    a = Art(100, 100)
    sphere(a, "#9fdcff", "#3a5fe0", "#191c6e")
    glow = a.rad(50, 52, 30, [(0, "#fff6a0", 0.7), (1, "#fff6a0", 0)])
    a.add(circle(50, 52, 30, fill=glow))
    a.add(draw_symbol("bolt", 50, 52, 1.15, main="#ffe13b", outline="#7a3b00", outline_opacity=0.55, grow=5))
    a.add(draw_symbol("bolt", 50, 52, 0.55, main="#fffbe0", outline=None, outline_opacity=0))
    for x, y, s in ((26, 36, 1), (76, 66, 0.8), (73, 32, 0.6)):
        a.add(polygon(star_points(x, y, 5 * s, 1.4 * s, 4, -90), fill="#fff6a0"))
    gloss(a, strength=0.9)
    return a


def plasma_bubble():
    a = Art(100, 100)
    halo = a.rad(50, 50, 50, [(0, "#ff7df5", 0.9), (0.85, "#c04dff", 0.55), (1, "#7a2cff", 0)])
    a.add(circle(50, 50, 50, fill=halo))
    core = a.rad(50, 50, 44, [(0, "#ffffff"), (0.2, "#ffd2fb"), (0.5, "#f45be8"), (0.85, "#7d22d6"), (1, "#3b0c7a")])
    a.add(circle(50, 50, 44, fill=core))
    for k, (col, op, w) in enumerate((("#ffffff", 0.8, 3.2), ("#7ff3ff", 0.75, 2.4), ("#ffffff", 0.55, 1.8))):
        ptsl = []
        for i in range(40):
            t = i / 39
            ang = k * 120 + t * 300
            r = 4 + t * 34
            ptsl.append(polar(50, 50, r, ang))
        a.add(polyline(ptsl, fill="none", stroke=col, stroke_width=w, opacity=op, stroke_linecap="round",
                       stroke_linejoin="round"))
    hot = a.rad(50, 50, 14, [(0, WHITE, 1), (1, WHITE, 0)])
    a.add(circle(50, 50, 14, fill=hot))
    for x, y in ((22, 60), (78, 40), (60, 80)):
        a.add(polygon(star_points(x, y, 4, 1.1, 4, -90), fill=WHITE, opacity=0.9))
    gloss(a, r=44, strength=0.7)
    return a


def anchor_bubble():
    a = Art(100, 100)
    sphere(a, "#a6f0e6", "#1f9c93", "#0b4a52")
    a.add(draw_symbol("anchor", 50, 51, 1.05, outline="#0b4a52", outline_opacity=0.45))
    gloss(a)
    return a


RAINBOW = ["#ff4b4b", "#ff9a2e", "#ffe03a", "#4fd24a", "#37a6ff", "#9a5cf0"]


def rainbow_bubble():
    a = Art(100, 100)
    stops = []
    n = len(RAINBOW)
    for i, col in enumerate(RAINBOW):
        stops.append((i / n, col))
        stops.append(((i + 1) / n - 0.001, col))
    band = a.lin(12, 12, 88, 88, stops)
    a.add(circle(50, 50, 47, fill=band))
    shade = a.rad(36, 32, 68, [(0, WHITE, 0.45), (0.45, WHITE, 0), (0.8, "#000000", 0.1), (1, "#1d0b40", 0.5)])
    a.add(circle(50, 50, 47, fill=shade))
    a.add(circle(50, 50, 46, fill="none", stroke="#3b1d6e", stroke_width=2, opacity=0.45))
    a.add(polygon(star_points(50, 52, 17, 5.5, 4, -90), fill=WHITE, stroke=WHITE, stroke_width=2,
                  stroke_linejoin="round", opacity=0.95))
    gloss(a)
    return a


def bomb_bubble():
    a = Art(100, 100)
    body = a.rad(36, 42, 52, [(0, "#7c8494"), (0.35, "#383d49"), (1, "#07080b")])
    a.add(circle(47, 57, 40, fill=body))
    a.add(circle(47, 57, 39, fill="none", stroke="#000000", stroke_width=2, opacity=0.5))
    cap = a.lin(60, 16, 80, 30, [(0, "#c9ced6"), (1, "#5c6370")])
    a.add(g(rect(-9, -7, 18, 14, rx=3, fill=cap, stroke="#23262d", stroke_width=1.6),
            transform="translate(72 25) rotate(40)"))
    a.add(path("M75,20 C78,12 84,10 88,12", fill="none", stroke="#6b4a2a", stroke_width=4, stroke_linecap="round"))
    a.add(path("M75,20 C78,12 84,10 88,12", fill="none", stroke="#c9a070", stroke_width=2, stroke_linecap="round",
               stroke_dasharray="2 2"))
    a.add(polygon(star_points(89, 11, 10, 3.5, 6, -90), fill="#ffb21f"))
    a.add(polygon(star_points(89, 11, 6, 2.2, 6, -60), fill="#fff3a0"))
    gl = a.lin(0, 22, 0, 55, [(0, WHITE, 0.55), (1, WHITE, 0)])
    a.add(ellipse(40, 38, 22, 13, fill=gl, transform="rotate(-25 40 38)"))
    a.add(ellipse(30, 40, 4.5, 3, fill=WHITE, opacity=0.8, transform="rotate(-40 30 40)"))
    return a


def random_bubble():
    a = Art(100, 100)
    cols = [c[3] for c in COLOURS[:8]]
    for i, col in enumerate(cols):
        a.add(path(wedge_path(50, 50, 47, -90 + i * 45, -90 + (i + 1) * 45 + 0.5), fill=col))
    soft = a.rad(50, 50, 47, [(0, WHITE, 0.75), (0.55, WHITE, 0.25), (1, WHITE, 0)])
    a.add(circle(50, 50, 47, fill=soft))
    shade = a.rad(36, 32, 68, [(0, WHITE, 0), (0.7, "#000000", 0.05), (1, "#200b40", 0.5)])
    a.add(circle(50, 50, 47, fill=shade))
    a.add(circle(50, 50, 46, fill="none", stroke="#3b1d6e", stroke_width=2, opacity=0.45))
    a.add(draw_symbol("question", 49, 52, 1.15, outline="#3b1d6e", outline_opacity=0.6, grow=5))
    gloss(a)
    return a


def frost_overlay():
    a = Art(100, 100)
    ice = a.rad(50, 50, 48, [(0, "#f2fdff", 0.18), (0.6, "#d6f4ff", 0.38), (0.9, "#b5e6ff", 0.62),
                             (1, "#e8fbff", 0.85)])
    a.add(circle(50, 50, 48, fill=ice))
    # An ice-blue rim and cracks, no snowflake: the snowflake is the white colour's own symbol,
    # and a frozen bubble must not read as one.
    a.add(circle(50, 50, 46.5, fill="none", stroke="#3aa6e0", stroke_width=3.5, opacity=0.9))
    a.add(circle(50, 50, 47, fill="none", stroke=WHITE, stroke_width=1.5, opacity=0.9))
    rnd = random.Random(7)
    for i in range(9):
        ang = i * 40 + rnd.uniform(-8, 8)
        base_r = 46
        ln = rnd.uniform(12, 20)
        w = rnd.uniform(4, 6.5)
        p0 = polar(50, 50, base_r, ang - w)
        p1 = polar(50, 50, base_r - ln, ang)
        p2 = polar(50, 50, base_r, ang + w)
        a.add(polygon([p0, p1, p2], fill=WHITE, opacity=0.75, stroke="#bdefff", stroke_width=0.8,
                      stroke_linejoin="round"))
        q1 = polar(50, 50, base_r - ln * 0.55, ang + 9)
        a.add(polygon([polar(50, 50, base_r, ang + 5), q1, polar(50, 50, base_r, ang + 12)], fill=WHITE,
                      opacity=0.55))
    for crack in ([(58, 20), (63, 34), (74, 40), (80, 52)], [(63, 34), (56, 45)],
                  [(22, 58), (34, 63), (38, 76), (50, 82)], [(34, 63), (44, 58)]):
        a.add(polyline(crack, fill="none", stroke="#2e8fcf", stroke_width=2.2, opacity=0.75,
                       stroke_linecap="round", stroke_linejoin="round"))
        a.add(polyline([(x + 1, y + 1) for x, y in crack], fill="none", stroke=WHITE, stroke_width=1.2,
                       opacity=0.8, stroke_linecap="round", stroke_linejoin="round"))
    gl = a.lin(0, 8, 0, 45, [(0, WHITE, 0.75), (1, WHITE, 0)])
    a.add(ellipse(50, 27, 30, 17, fill=gl))
    return a


def build_bubble_kinds(out):
    for c in COLOURS:
        out[f"ring_{c[0]}.svg"] = ring_bubble(c)
        out[f"blank_{c[0]}.svg"] = blank_bubble(c)
        out[f"changing_{c[0]}.svg"] = changing_bubble(c)
    out["bubble_iron.svg"] = iron_bubble()
    out["bubble_thunder.svg"] = thunder_bubble()
    out["bubble_plasma.svg"] = plasma_bubble()
    out["bubble_anchor.svg"] = anchor_bubble()
    out["bubble_rainbow.svg"] = rainbow_bubble()
    out["bubble_bomb.svg"] = bomb_bubble()
    out["bubble_random.svg"] = random_bubble()
    out["frost.svg"] = frost_overlay()



def sparkle(x, y, r, **kw):
    return polygon(star_points(x, y, r, r * 0.28, 4, -90), **kw)


def effect_burst():
    a = Art(100, 100)
    glow = a.rad(50, 50, 40, [(0, WHITE, 0), (0.6, WHITE, 0.15), (0.85, WHITE, 0.55), (1, WHITE, 0)])
    a.add(circle(50, 50, 40, fill=glow))
    a.add(circle(50, 50, 33, fill="none", stroke=WHITE, stroke_width=4, opacity=0.85))
    a.add(circle(50, 50, 41, fill="none", stroke=WHITE, stroke_width=1.5, opacity=0.5, stroke_dasharray="4 5"))
    for i in range(8):
        ang = i * 45 - 90
        x, y = polar(50, 50, 41, ang)
        a.add(sparkle(x, y, 7 if i % 2 == 0 else 4.5, fill=WHITE))
        x, y = polar(50, 50, 24, ang + 22.5)
        a.add(circle(x, y, 2.6, fill=WHITE, opacity=0.9))
    return a


def spiky(cx, cy, n, r_out, r_in, rnd, rot=0.0):
    ptsl = []
    for i in range(n * 2):
        r = (r_out if i % 2 == 0 else r_in) * rnd.uniform(0.85, 1.1)
        ptsl.append(polar(cx, cy, r, rot + i * 180 / n))
    return ptsl


def effect_bomb():
    a = Art(200, 200)
    rnd = random.Random(11)
    for i in range(9):
        x, y = polar(100, 100, rnd.uniform(62, 74), i * 40 + rnd.uniform(-10, 10))
        a.add(circle(x, y, rnd.uniform(15, 22), fill="#8a8f99", opacity=0.45))
    a.add(polygon(spiky(100, 100, 14, 96, 62, rnd), fill="#e8352a", stroke="#a3160f", stroke_width=3,
                  stroke_linejoin="round"))
    a.add(polygon(spiky(100, 100, 12, 78, 50, rnd, 10), fill="#ff8a1c", stroke_linejoin="round"))
    a.add(polygon(spiky(100, 100, 10, 58, 38, rnd, 4), fill="#ffd23a", stroke_linejoin="round"))
    core = a.rad(100, 100, 38, [(0, WHITE), (0.5, "#fff8c8"), (1, "#fff8c8", 0)])
    a.add(circle(100, 100, 38, fill=core))
    for i in range(10):
        x, y = polar(100, 100, rnd.uniform(30, 80), i * 36 + 18)
        a.add(sparkle(x, y, rnd.uniform(4, 8), fill="#fffbe0"))
    return a


def effect_rainbow():
    a = Art(200, 200)
    for i in range(12):
        ang = i * 30 + 15
        tip = polar(100, 100, 99, ang)
        a.add(polygon([polar(100, 100, 70, ang - 7), tip, polar(100, 100, 70, ang + 7)], fill=RAINBOW[i % 6],
                      opacity=0.75, stroke_linejoin="round"))
    for i, col in enumerate(reversed(RAINBOW)):
        a.add(circle(100, 100, 30 + i * 8, fill="none", stroke=col, stroke_width=7.5, opacity=0.9))
    core = a.rad(100, 100, 34, [(0, WHITE), (0.6, WHITE, 0.6), (1, WHITE, 0)])
    a.add(circle(100, 100, 34, fill=core))
    for i in range(8):
        x, y = polar(100, 100, 92 if i % 2 else 30, i * 45 + 20)
        a.add(sparkle(x, y, 9 if i % 2 else 7, fill=WHITE))
    return a


def effect_thunder():
    a = Art(500, 100)
    beam = a.lin(0, 0, 0, 100, [(0, "#7fe8ff", 0), (0.3, "#7fe8ff", 0.3), (0.45, "#e9fbff", 0.8),
                                (0.55, "#e9fbff", 0.8), (0.7, "#7fe8ff", 0.3), (1, "#7fe8ff", 0)])
    a.add(rect(0, 0, 500, 100, fill=beam))
    rnd = random.Random(5)
    for k, (w1, w2, amp, op) in enumerate(((11, 4.5, 16, 1.0), (6, 2.5, 24, 0.7))):
        ptsl = [(0, 50)]
        x = 0
        while x < 500:
            x = min(500, x + rnd.uniform(18, 34))
            ptsl.append((x, 50 + rnd.uniform(-amp, amp) if x < 500 else 50))
        a.add(polyline(ptsl, fill="none", stroke="#5fd4ff", stroke_width=w1, opacity=0.6 * op, stroke_linejoin="round",
                       stroke_linecap="round"))
        a.add(polyline(ptsl, fill="none", stroke=WHITE, stroke_width=w2, opacity=op, stroke_linejoin="round",
                       stroke_linecap="round"))
        if k == 0:
            for n, i in enumerate(range(2, len(ptsl) - 2, 3)):
                x0, y0 = ptsl[i]
                side = 1 if n % 2 else -1
                fork = [(x0, y0), (x0 + 8, y0 + side * 9), (x0 + 13, y0 + side * 7), (x0 + 20, y0 + side * 18)]
                a.add(polyline(fork, fill="none", stroke="#bff3ff", stroke_width=2.2, opacity=0.9,
                               stroke_linejoin="round", stroke_linecap="round"))
    return a


def star_shape(a, dim=False):
    sp = star_points(50, 54, 46, 21)
    if dim:
        # An empty star: a dark outline with a light edge inside it, over a faint hollow, so it
        # reads on the wooden bar and on the pale panels alike.
        a.add(polygon(sp, fill="#3a2a1c", opacity=0.22, stroke="none"))
        a.add(polygon(sp, fill="none", stroke="#3a2414", stroke_width=8, stroke_linejoin="round", opacity=0.9))
        a.add(polygon(sp, fill="none", stroke="#fff1cf", stroke_width=3, stroke_linejoin="round", opacity=0.95))
        return a
    a.add(polygon(star_points(50, 57, 46, 21), fill="#a4520a", opacity=0.35, stroke="#a4520a", stroke_width=8,
                  stroke_linejoin="round"))
    fill = a.rad(40, 34, 62, [(0, "#fff7b0"), (0.45, "#ffd43a"), (1, "#f08c10")])
    a.add(polygon(sp, fill=fill, stroke="#c86a08", stroke_width=8, stroke_linejoin="round"))
    a.add(polygon(sp, fill="none", stroke="#ffe680", stroke_width=2.5, stroke_linejoin="round", opacity=0.9))
    hl = a.lin(0, 10, 0, 55, [(0, WHITE, 0.8), (1, WHITE, 0)])
    a.add(path("M50,14 L39,39 L14,42 C30,46 44,42 50,30 C54,42 64,46 80,44 L61,39 Z", fill=hl))
    a.add(ellipse(42, 36, 5, 3, fill=WHITE, opacity=0.9, transform="rotate(-30 42 36)"))
    return a


def dot():
    a = Art(20, 20)
    soft = a.rad(10, 10, 10, [(0, WHITE), (0.5, WHITE), (0.75, WHITE, 0.55), (1, WHITE, 0)])
    a.add(circle(10, 10, 10, fill=soft))
    return a


def squirrel_face_art():
    a = Art(100, 100)
    a.add(ellipse(50, 92, 26, 5, fill="#000000", opacity=0.15))
    squirrel_face(a, 50, 57, 1.35)
    return a


def build_effects(out):
    out["effect_burst.svg"] = effect_burst()
    out["effect_bomb.svg"] = effect_bomb()
    out["effect_rainbow.svg"] = effect_rainbow()
    out["effect_thunder.svg"] = effect_thunder()
    out["star.svg"] = star_shape(Art(100, 100))
    out["star_empty.svg"] = star_shape(Art(100, 100), dim=True)
    out["dot.svg"] = dot()
    out["squirrel_face.svg"] = squirrel_face_art()


# --------------------------------------------------------------------------
# The cat. Parts are drawn at their on-screen size (1 unit = 1 design px) in
# the holding pose, so a rig with every angle at 0 holds the bubble overhead.
# CAT_RIG is the single source for the numbers in assets/art/README.md.

CAT_FUR = "#f7a447"
CAT_FUR_LIGHT = "#ffcb7d"
CAT_FUR_DARK = "#d97a2b"
CAT_STRIPE = "#cf6a1f"
CAT_LINE = "#7e3f12"
CAT_CREAM = "#fff3df"
CAT_PINK = "#ff9fb2"

# part: (width, height, pivot in part px, parent, attach point in parent px)
CAT_RIG = {
    "cat_body": (80, 76, (40, 74), None, None),
    "cat_tail": (52, 80, (8, 72), "cat_body", (68, 64)),
    "cat_arm_left": (26, 118, (13, 112), "cat_body", (2, 10)),
    "cat_arm_right": (26, 118, (13, 112), "cat_body", (78, 10)),
    "cat_leg_left": (36, 26, (20, 6), "cat_body", (23, 54)),
    "cat_leg_right": (36, 26, (16, 6), "cat_body", (57, 54)),
    "cat_head": (96, 84, (48, 80), "cat_body", (40, 8)),
    "cat_eyes_closed": (96, 84, (48, 80), "cat_body", (40, 8)),
}
# draw order, back to front; the loaded bubble goes between the tail and the arms
CAT_ORDER = ["cat_tail", "cat_arm_left", "cat_arm_right", "cat_body", "cat_leg_left", "cat_leg_right",
             "cat_head", "cat_eyes_closed"]
# where the loaded bubble's centre sits, in body px (the paws touch it there)
CAT_HOLD = (40, -108)


def cat_body():
    w, h = CAT_RIG["cat_body"][:2]
    a = Art(w, h)
    fur = a.rad(34, 20, 60, [(0, CAT_FUR_LIGHT), (0.55, CAT_FUR), (1, CAT_FUR_DARK)])
    shape = "M40,2 C58,2 66,20 70,40 C75,58 74,74 56,74 L24,74 C6,74 5,58 10,40 C14,20 22,2 40,2 Z"
    a.add(path(shape, fill=fur, stroke=CAT_LINE, stroke_width=2.2, stroke_linejoin="round"))
    a.add(ellipse(40, 48, 19, 24, fill=CAT_CREAM))
    for sx in (-1, 1):
        x = 40 + sx * 27
        a.add(path(f"M{x + sx * 5},28 C{x},31 {x - sx * 2},34 {x - sx * 3},37 M{x + sx * 7},42 C{x + sx * 1},45 "
                   f"{x - sx * 1},48 {x - sx * 2},51", fill="none", stroke=CAT_STRIPE, stroke_width=3,
                   stroke_linecap="round"))
    return a


def cat_tail():
    w, h = CAT_RIG["cat_tail"][:2]
    a = Art(w, h)
    d = "M8,72 C30,72 44,60 40,42 C36,26 22,26 24,14 C25,8 30,5 36,6"
    a.add(path(d, fill="none", stroke=CAT_LINE, stroke_width=15, stroke_linecap="round"))
    a.add(path(d, fill="none", stroke=CAT_FUR, stroke_width=11, stroke_linecap="round"))
    a.add(path(d, fill="none", stroke=CAT_STRIPE, stroke_width=11, stroke_dasharray="5 9",
               stroke_dashoffset="2"))
    a.add(path("M24,14 C25,8 30,5 36,6", fill="none", stroke=CAT_CREAM, stroke_width=11, stroke_linecap="round"))
    return a


def cat_arm(side):
    w, h = CAT_RIG["cat_arm_" + side][:2]
    a = Art(w, h)
    fur = a.lin(0, 0, 26, 0, [(0, CAT_FUR_LIGHT), (0.6, CAT_FUR), (1, CAT_FUR_DARK)])
    a.add(path("M13,112 L13,22", fill="none", stroke=CAT_LINE, stroke_width=16, stroke_linecap="round"))
    a.add(path("M13,112 L13,22", fill="none", stroke=fur, stroke_width=12, stroke_linecap="round"))
    for y in (34, 46):
        a.add(path(f"M7,{y} C10,{y + 2} 16,{y + 2} 19,{y}", fill="none", stroke=CAT_STRIPE, stroke_width=2.6,
                   stroke_linecap="round"))
    a.add(circle(13, 14, 11.5, fill=CAT_CREAM, stroke=CAT_LINE, stroke_width=2))
    inner = 1 if side == "left" else -1   # pads face the bubble
    a.add(ellipse(13 + inner * 3, 16, 4.5, 3.8, fill=CAT_PINK))
    for dx, dy in ((-3, -4), (2, -7), (7, -4)):
        a.add(circle(13 + inner * (dx + 1), 14 + dy, 1.9, fill=CAT_PINK))
    return a


def cat_leg(side):
    w, h = CAT_RIG["cat_leg_" + side][:2]
    a = Art(w, h)
    sx = 1 if side == "left" else -1
    ox = 0 if side == "left" else w
    fur = a.lin(0, 0, 0, 26, [(0, CAT_FUR_LIGHT), (1, CAT_FUR)])
    a.add(path(f"M{ox + sx * 6},18 C{ox + sx * 4},6 {ox + sx * 14},2 {ox + sx * 22},4 C{ox + sx * 32},6 {ox + sx * 34},14 "
               f"{ox + sx * 30},20 Z", fill=fur, stroke=CAT_LINE, stroke_width=2, stroke_linejoin="round"))
    a.add(ellipse(ox + sx * 18, 19, 15, 6.5, fill=fur, stroke=CAT_LINE, stroke_width=2))
    a.add(ellipse(ox + sx * 18, 21, 9, 3, fill=CAT_CREAM, opacity=0.9))
    for dx in (13, 18, 23):
        a.add(line(ox + sx * dx, 16, ox + sx * dx, 21, stroke=CAT_LINE, stroke_width=1.4, stroke_linecap="round",
                   opacity=0.7))
    return a


def cat_head_gradient(a):
    return a.rad(40, 26, 70, [(0, CAT_FUR_LIGHT), (0.5, CAT_FUR), (1, CAT_FUR_DARK)])


def cat_head():
    w, h = CAT_RIG["cat_head"][:2]
    a = Art(w, h)
    fur = cat_head_gradient(a)
    for sx in (-1, 1):
        x = 48 + sx * 26
        a.add(path(f"M{48 + sx * 10},24 C{x - sx * 6},14 {x},6 {x + sx * 6},4 C{x + sx * 12},12 {x + sx * 14},24 "
                   f"{x + sx * 12},34 Z", fill=fur, stroke=CAT_LINE, stroke_width=2.2, stroke_linejoin="round"))
        a.add(path(f"M{48 + sx * 16},24 C{x - sx * 2},17 {x + sx * 3},12 {x + sx * 6},11 C{x + sx * 9},16 {x + sx * 10},23 "
                   f"{x + sx * 9},30 Z", fill=CAT_PINK))
    face = ("M48,20 C70,20 90,30 92,48 C93,56 89,60 86,62 C84,74 68,82 48,82 C28,82 12,74 10,62 C7,60 3,56 4,48 "
            "C6,30 26,20 48,20 Z")
    a.add(path(face, fill=fur, stroke=CAT_LINE, stroke_width=2.2, stroke_linejoin="round"))
    a.add(path("M42,23 L43,31 M48,22 L48,32 M54,23 L53,31", fill="none", stroke=CAT_STRIPE, stroke_width=3,
               stroke_linecap="round"))
    for sx in (-1, 1):
        a.add(path(f"M{48 + sx * 43},46 L{48 + sx * 36},47 M{48 + sx * 43},54 L{48 + sx * 37},53", fill="none",
                   stroke=CAT_STRIPE, stroke_width=2.6, stroke_linecap="round"))
    a.add(path("M48,56 C40,54 30,58 30,66 C30,74 40,78 48,74 C56,78 66,74 66,66 C66,58 56,54 48,56 Z",
               fill=CAT_CREAM))
    for sx in (-1, 1):
        ex = 48 + sx * 17
        a.add(ellipse(ex, 48, 8, 9.5, fill="#2a1b12"))
        a.add(ellipse(ex, 50, 6, 7, fill="#3f7d3a"))
        a.add(ellipse(ex, 50, 3.6, 5.2, fill="#1a120c"))
        a.add(circle(ex - 3, 45, 2.8, fill=WHITE))
        a.add(circle(ex + 2.6, 53, 1.3, fill=WHITE, opacity=0.85))
        a.add(ellipse(48 + sx * 29, 62, 6, 3.5, fill=CAT_PINK, opacity=0.6))
        a.add(path(f"M{48 + sx * 20},65 L{48 + sx * 36},62 M{48 + sx * 20},68 L{48 + sx * 37},69", fill="none",
                   stroke=CAT_LINE, stroke_width=1.2, stroke_linecap="round", opacity=0.7))
    a.add(path("M44.5,60 C44.5,58.5 51.5,58.5 51.5,60 C51.5,62 49,63.5 48,63.5 C47,63.5 44.5,62 44.5,60 Z",
               fill="#e86a86", stroke=CAT_LINE, stroke_width=1))
    a.add(path("M41,66 C43,69 46,69 48,66 C50,69 53,69 55,66", fill="none", stroke=CAT_LINE, stroke_width=1.8,
               stroke_linecap="round", stroke_linejoin="round"))
    a.add(line(48, 63.5, 48, 66, stroke=CAT_LINE, stroke_width=1.6))
    return a


def cat_eyes_closed():
    w, h = CAT_RIG["cat_eyes_closed"][:2]
    a = Art(w, h)
    fur = cat_head_gradient(a)
    for sx in (-1, 1):
        ex = 48 + sx * 17
        a.add(ellipse(ex, 48.5, 10, 11.2, fill=fur))
        a.add(path(f"M{ex - 7},51 C{ex - 4},43 {ex + 4},43 {ex + 7},51", fill="none", stroke="#2a1b12",
                   stroke_width=3.4, stroke_linecap="round"))
    return a


def build_cat(out):
    out["cat_body.svg"] = cat_body()
    out["cat_tail.svg"] = cat_tail()
    out["cat_arm_left.svg"] = cat_arm("left")
    out["cat_arm_right.svg"] = cat_arm("right")
    out["cat_leg_left.svg"] = cat_leg("left")
    out["cat_leg_right.svg"] = cat_leg("right")
    out["cat_head.svg"] = cat_head()
    out["cat_eyes_closed.svg"] = cat_eyes_closed()


def part_origin(name):
    """Top-left of a part in body px when every joint angle is 0."""
    w, h, pivot, parent, attach = CAT_RIG[name]
    if parent is None:
        return 0.0, 0.0
    px, py = part_origin(parent)
    return px + attach[0] - pivot[0], py + attach[1] - pivot[1]


def cat_assembly(out, bubble="bubble_5.svg", closed=False, angles=None):
    """The whole cat in body px, with the loaded bubble, as an Art group (for previews)."""
    angles = angles or {}
    a = Art(230, 280)
    ox, oy = 75, 170   # body top-left inside this preview
    for name in CAT_ORDER:
        if name == "cat_eyes_closed" and not closed:
            continue
        if name == "cat_arm_left":
            a.embed(out[bubble], ox + CAT_HOLD[0] - 42.5, oy + CAT_HOLD[1] - 42.5, 0.85)
        x, y = part_origin(name)
        w, h, pivot, parent, attach = CAT_RIG[name]
        rot = angles.get(name, 0)
        extra = f" rotate({rot} {pivot[0]} {pivot[1]})" if rot else ""
        a.embed(out[name + ".svg"], ox + x, oy + y, 1.0, extra)
    return a


# --------------------------------------------------------------------------
# Scenery pieces shared by the backgrounds

def mini_bubble(a, x, y, r, cidx, opacity=None):
    """A small glossy bubble for decoration; its gradient is shared per colour."""
    cache = a.__dict__.setdefault("_mini", {})
    c = COLOURS[cidx - 1]
    if cidx not in cache:
        cache[cidx] = a.rad(-3, -4, 14, [(0, c[2]), (0.45, c[3]), (1, c[4])])
    body = (circle(0, 0, 10, fill=cache[cidx]) +
            circle(0, 0, 9.6, fill="none", stroke=c[4], stroke_width=0.6, opacity=0.6) +
            ellipse(0, -4.6, 6.4, 3.8, fill=WHITE, opacity=0.45) +
            ellipse(-4.6, -4.4, 1.6, 1, fill=WHITE, opacity=0.9, transform="rotate(-40 -4.6 -4.4)"))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(r / 10)})", opacity=opacity))


def cloud(a, x, y, s=1.0, opacity=0.8):
    body = (ellipse(0, 8, 46, 14) + circle(-22, 2, 16) + circle(2, -6, 22) + circle(26, 2, 15))
    a.add(g(body, fill=WHITE, opacity=opacity, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def tree(a, x, y, s=1.0, leaf="#5cbf4a", leaf_dark="#3c9a3a", leaf_light="#8fe06a", trunk="#8a5a32"):
    """Round grove tree; (x, y) is the foot of the trunk."""
    body = (path("M-7,0 L-5,-40 L5,-40 L7,0 Z", fill=trunk) +
            path("M-7,0 C-10,2 -14,3 -16,3 L16,3 C14,3 10,2 7,0 Z", fill=trunk) +
            circle(-20, -52, 22, fill=leaf_dark) + circle(20, -52, 22, fill=leaf_dark) +
            circle(0, -70, 28, fill=leaf) + circle(-18, -56, 18, fill=leaf) + circle(18, -58, 18, fill=leaf) +
            circle(-8, -80, 12, fill=leaf_light, opacity=0.8) + circle(10, -62, 4, fill="#ff5a6a") +
            circle(-14, -46, 3.5, fill="#ff5a6a") + circle(22, -74, 3.5, fill="#ff5a6a"))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def pine(a, x, y, s=1.0, col="#3f9e55", dark="#2d7a43"):
    body = (rect(-4, -14, 8, 14, fill="#7a4a2a") +
            polygon([(-22, -12), (0, -50), (22, -12)], fill=dark, stroke=dark, stroke_width=4, stroke_linejoin="round") +
            polygon([(-18, -30), (0, -66), (18, -30)], fill=col, stroke=col, stroke_width=4, stroke_linejoin="round") +
            polygon([(-13, -48), (0, -78), (13, -48)], fill=col, stroke=col, stroke_width=4, stroke_linejoin="round"))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def bush(a, x, y, s=1.0, col="#4fb446", light="#7fd65e"):
    body = (ellipse(0, 0, 30, 10, fill="#000000", opacity=0.12) + circle(-16, -10, 14, fill=col) +
            circle(14, -10, 15, fill=col) + circle(0, -18, 18, fill=col) + circle(-4, -24, 7, fill=light, opacity=0.8))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def flower(a, x, y, s=1.0, petal="#ffffff", centre="#ffcf2e"):
    body = "".join(circle(*polar(0, 0, 4.2, i * 72 - 90), 3.6, fill=petal) for i in range(5))
    body = line(0, 4, 0, 14, stroke="#3f9a3a", stroke_width=1.6) + body + circle(0, 0, 2.6, fill=centre)
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def tuft(a, x, y, s=1.0, col="#3f9a3a"):
    d = "M-8,0 C-8,-6 -10,-10 -13,-13 C-6,-11 -3,-6 -2,0 Z M-3,0 C-3,-8 -1,-14 2,-18 C3,-10 3,-5 3,0 Z " \
        "M2,0 C4,-6 8,-10 13,-11 C9,-7 8,-3 8,0 Z"
    a.add(path(d, fill=col, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def mushroom(a, x, y, s=1.0):
    body = (path("M-4,0 C-4,-6 -3,-10 -3,-12 L3,-12 C3,-10 4,-6 4,0 Z", fill="#fff1dc") +
            path("M-13,-11 C-13,-21 -6,-26 0,-26 C6,-26 13,-21 13,-11 Z", fill="#f0443f") +
            circle(-6, -17, 2.4, fill=WHITE) + circle(4, -20, 2, fill=WHITE) + circle(7, -14, 1.5, fill=WHITE))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def trunk_wall(a, x0, x1, seed):
    """A tree trunk standing along a side of the play field, from top to bottom."""
    w = x1 - x0
    bark = a.lin(x0, 0, x1, 0, [(0, "#6a3d1d"), (0.45, "#a5693a"), (0.8, "#8c5630"), (1, "#5f351a")])
    a.add(rect(x0, 0, w, 800, fill=bark))
    rnd = random.Random(seed)
    for i in range(3):
        bx = x0 + w * (0.22 + 0.28 * i)
        y = rnd.uniform(-40, 10)
        while y < 800:
            ln = rnd.uniform(40, 90)
            a.add(path(f"M{f(bx)},{f(y)} C{f(bx + 2.5)},{f(y + ln * .35)} {f(bx - 2.5)},{f(y + ln * .65)} {f(bx)},{f(y + ln)}",
                       fill="none", stroke="#4e2a12", stroke_width=1.8, opacity=0.5, stroke_linecap="round"))
            y += ln + rnd.uniform(14, 40)
    for y in (rnd.uniform(200, 300), rnd.uniform(480, 560)):
        a.add(ellipse(x0 + w / 2, y, w * 0.22, 7, fill="#4e2a12", opacity=0.55))
        a.add(ellipse(x0 + w / 2, y - 1.5, w * 0.14, 4, fill="#8c5630"))
    a.add(rect(x1 - 3 if x0 == 0 else x0, 0, 3, 800, fill="#000000", opacity=0.12))


def sky(a, top, bottom_col, mid, h=800, end=1.0):
    return a.lin(0, 0, 0, h, [(0, top), (0.55 * end, mid), (end, bottom_col)])


# Each chapter's world: the colours of the game's background and of its wide-window backdrop,
# matching the level map's scenes. Meadow is the first chapter's look.
SCENE_LOOKS = {
    "meadow": dict(sky=("#a9e0ff", "#f1fbe6", "#dcf3ff"), far="#d3efc4", near="#bfe6aa",
                   trees=("#b4e2a0", "#a3d890", "#c8ecb6", "#b8a58a"),
                   ground=("#9fe06f", "#72c451", "#52a83f"), rim="#c6f09a", shade=("#3d8a30", "#b4ea82"),
                   tuft="#3f9a3a", bush=("#4fb446", "#7fd65e"), canopy=("#3c9a3a", "#4fb446", "#8fe06a"),
                   flowers=("#ffffff", "#ffd1e8", "#ffe37a")),
    "forest": dict(sky=("#8fcfe0", "#dff0cf", "#c4e6e0"), far="#a9d39a", near="#8cc47c",
                   trees=("#7fba6a", "#6aa85a", "#98cc84", "#8a7458"),
                   ground=("#7cc45a", "#4f9e3e", "#367a2e"), rim="#a6dc7c", shade=("#24601f", "#8fd26a"),
                   tuft="#2f7a2c", bush=("#3c9a3a", "#64be4c"), canopy=("#2f7f2e", "#3c9a3a", "#6fc455"),
                   flowers=("#ffffff", "#ffe37a", "#ffffff")),
    "lake": dict(sky=("#9ad8ff", "#eef9ff", "#d4f0ff"), far="#c6e8c6", near="#8fd0e8",
                 trees=("#a8dca0", "#96d08e", "#c0e8b8", "#b0a088"),
                 ground=("#a6e27a", "#7cc85a", "#5aae44"), rim="#cdf2a4", shade=("#2f7fa8", "#bfe8ff"),
                 tuft="#4f8f3a", bush=("#4fb446", "#7fd65e"), canopy=("#3c9a3a", "#4fb446", "#8fe06a"),
                 flowers=("#ffffff", "#ffd1e8", "#ffffff")),
    "hills": dict(sky=("#9fd4ff", "#f4f8e6", "#d8eeff"), far="#c8dcb0", near="#b0d08e",
                  trees=("#a4cc8a", "#94be7c", "#bcdca4", "#a89478"),
                  ground=("#a8d86c", "#84bc4e", "#62a03c"), rim="#d0ec9a", shade=("#5a7a3a", "#c8e89a"),
                  tuft="#5a8a34", bush=("#6aa84a", "#8cc86a"), canopy=("#4f9440", "#5fa84a", "#94d070"),
                  flowers=("#ffffff", "#ffe37a", "#d9c2ff")),
    "autumn": dict(sky=("#ffc98a", "#fff3dc", "#ffe2b8"), far="#f0d2a0", near="#e8be84",
                   trees=("#f0a850", "#e08c3c", "#f8c878", "#9c7454"),
                   ground=("#e8b050", "#c88a36", "#a06a28"), rim="#f6d48a", shade=("#7a4a1e", "#f4cc80"),
                   tuft="#9a6a26", bush=("#d8742c", "#f09a48"), canopy=("#c8582a", "#e07a30", "#f4a84a"),
                   flowers=("#ffe37a", "#ff9a4a", "#ffffff")),
    "snow": dict(sky=("#b8d8f4", "#f6fbff", "#dcecfa"), far="#e6eef8", near="#d4e2f0",
                 trees=("#e8f0f8", "#d0dcea", "#ffffff", "#a89c90"),
                 ground=("#ffffff", "#e4eef8", "#c8d8ea"), rim="#ffffff", shade=("#8aa0bc", "#ffffff"),
                 tuft="#9ab0c8", bush=("#e0eaf4", "#ffffff"), canopy=("#ffffff", "#eaf2fa", "#ffffff"),
                 flowers=("#ffffff", "#dceaff", "#ffffff")),
}
SCENES = tuple(SCENE_LOOKS)


def fallen_leaf(a, x, y, s, col):
    a.add(path("M0,-6 C5,-4 6,2 0,6 C-6,2 -5,-4 0,-6 Z", fill=col, opacity=0.9,
               transform=f"translate({f(x)} {f(y)}) rotate({f(x * 7 % 180)}) scale({f(s)})"))


def scene_details(a, scene, far_y):
    """What makes a scene more than its colours: pines in the forest, water on the lake, rocks on
    the hills, fallen leaves in autumn, snowflakes in the snow."""
    if scene == "forest":
        for x, y, s in ((30, far_y + 40, 1.1), (110, far_y + 20, 0.9), (200, far_y + 36, 1.0), (290, far_y + 26, 0.95),
                        (370, far_y + 40, 1.05), (450, far_y + 22, 0.9)):
            pine(a, x, y, s, col="#5a9e5a", dark="#4a8a4c")
    elif scene == "lake":
        water = a.lin(0, 590, 0, 650, [(0, "#8fd0f0"), (1, "#5aaede")])
        a.add(path("M0,596 C120,588 360,588 480,596 L480,660 L0,660 Z", fill=water))
        for x, y, w in ((90, 612, 40), (250, 624, 56), (390, 608, 36), (170, 640, 30)):
            a.add(line(x - w / 2, y, x + w / 2, y, stroke=WHITE, stroke_width=2.5, opacity=0.6, stroke_linecap="round"))
        for x, y in ((60, 650), (130, 654), (350, 652), (420, 648)):
            reeds(a, x, y, 1.0)
    elif scene == "hills":
        a.add(path("M0,520 C60,470 120,460 180,500 C230,440 300,430 360,490 C400,460 450,470 480,486 L480,600 L0,600 Z",
                   fill="#bcd49c", opacity=0.8))
        for x, y, s in ((120, 700, 1.1), (360, 690, 1.0), (430, 760, 1.3)):
            rock(a, x, y, s)
    elif scene == "autumn":
        for i in range(14):
            fallen_leaf(a, 30 + i * 33 % 440, 670 + (i * 53) % 120, 1.2, ("#e0602c", "#f0a030", "#c8402a")[i % 3])
    elif scene == "snow":
        for x, y, s in ((40, far_y + 34, 0.9), (150, far_y + 20, 0.75), (320, far_y + 30, 0.85), (440, far_y + 18, 0.8)):
            snowy_pine(a, x, y, s)
        for i in range(18):
            a.add(circle(20 + (i * 97) % 440, 60 + (i * 131) % 520, 2.5 + i % 3, fill=WHITE, opacity=0.8))


def background_game(scene="meadow"):
    look = SCENE_LOOKS[scene]
    a = Art(480, 800)
    a.add(rect(0, 0, 480, 800, fill=sky(a, look["sky"][0], look["sky"][1], look["sky"][2], 640)))
    a.add(circle(360, 150, 120, fill=a.rad(360, 150, 120, [(0, WHITE, 0.55), (1, WHITE, 0)])))
    cloud(a, 120, 150, 1.1, 0.55)
    cloud(a, 370, 300, 0.9, 0.4)
    cloud(a, 180, 460, 0.7, 0.3)
    a.add(path("M0,560 C80,530 150,545 220,560 C300,575 380,530 480,548 L480,660 L0,660 Z", fill=look["far"]))
    leaf, leaf_dark, leaf_light, trunk = look["trees"]
    if scene in ("forest", "snow"):
        scene_details(a, scene, 520)
    else:
        for x, y, s in ((70, 575, 0.55), (150, 572, 0.45), (330, 568, 0.5), (420, 560, 0.6)):
            tree(a, x, y, s, leaf=leaf, leaf_dark=leaf_dark, leaf_light=leaf_light, trunk=trunk)
    a.add(path("M0,600 C90,585 170,612 250,606 C330,600 400,585 480,596 L480,660 L0,660 Z", fill=look["near"]))
    if scene == "lake":
        scene_details(a, scene, 520)
    ground = a.lin(0, 640, 0, 800, [(0, look["ground"][0]), (0.5, look["ground"][1]), (1, look["ground"][2])])
    a.add(path("M0,652 C80,636 160,662 240,648 C320,634 400,658 480,644 L480,800 L0,800 Z", fill=ground))
    a.add(path("M0,652 C80,636 160,662 240,648 C320,634 400,658 480,644", fill="none", stroke=look["rim"],
               stroke_width=4, opacity=0.8))
    a.add(ellipse(240, 786, 92, 14, fill=look["shade"][0], opacity=0.35))
    a.add(ellipse(240, 782, 70, 9, fill=look["shade"][1], opacity=0.45))
    if scene in ("hills", "autumn"):
        scene_details(a, scene, 520)
    for x, y, s in ((60, 700, 1), (120, 745, 1.1), (400, 710, 1), (345, 760, 1.2), (180, 690, 0.8),
                    (300, 684, 0.8), (440, 770, 1), (40, 780, 1)):
        tuft(a, x, y, s) if scene == "meadow" else tuft(a, x, y, s, col=look["tuft"])
    petals = look["flowers"]
    for x, y, col in ((84, 690, petals[0]), (150, 720, petals[1]), (372, 700, petals[0]), (420, 740, petals[2]),
                      (66, 752, petals[2]), (318, 730, petals[1])):
        flower(a, x, y, 1.1, col)
    if scene != "snow":
        mushroom(a, 110, 785, 1.1)
        mushroom(a, 390, 790, 0.9)
    if scene == "meadow":
        bush(a, 50, 676, 0.9)
        bush(a, 436, 668, 0.8)
    else:
        bush(a, 50, 676, 0.9, col=look["bush"][0], light=look["bush"][1])
        bush(a, 436, 668, 0.8, col=look["bush"][0], light=look["bush"][1])
    trunk_wall(a, 0, 28, 3)
    trunk_wall(a, 460, 480, 4)
    # roots where the trunks meet the grass
    root = a.lin(0, 720, 0, 800, [(0, "#8c5630"), (1, "#5f351a")])
    a.add(path("M0,700 C22,716 24,760 58,796 C48,800 30,800 22,792 C18,800 8,800 0,800 Z", fill=root))
    a.add(path("M480,704 C462,720 462,762 436,796 C446,800 462,800 466,792 C470,800 476,800 480,800 Z", fill=root))
    # leaves (or snow) hanging from the canopy at the top corners
    dark, mid, light = look["canopy"]
    for x, y, r, col in ((-6, 20, 40, dark), (40, -6, 34, mid), (86, -18, 30, dark),
                         (486, 18, 40, dark), (442, -8, 34, mid), (398, -20, 28, dark)):
        a.add(circle(x, y, r, fill=col))
    for x, y in ((20, 30), (452, 28), (70, 8)):
        a.add(circle(x, y, 10, fill=light, opacity=0.7))
    return a


def background_home(dusk=False):
    a = Art(480, 800)
    skies = ("#ff9f7a", "#ffe6bf", "#ffc9a8") if dusk else ("#7fd0ff", "#fff3cf", "#c6ecff")
    a.add(rect(0, 0, 480, 800, fill=sky(a, skies[0], skies[1], skies[2], 640)))
    suns = ("#fff1d0", "#ffb347", "#ff8a1c") if dusk else ("#fffbe0", "#ffe15a", "#ffc21c")
    sun = a.rad(390, 110, 60, [(0, suns[0]), (0.5, suns[1]), (1, suns[2])])
    for i in range(12):
        a.add(path(wedge_path(390, 110, 130, i * 30, i * 30 + 12), fill="#fff6c0", opacity=0.35))
    a.add(circle(390, 110, 44, fill=sun))
    cloud(a, 90, 120, 1.2, 0.9)
    cloud(a, 300, 220, 0.8, 0.8)
    cloud(a, 420, 330, 0.9, 0.7)
    a.add(path("M0,520 C90,470 180,500 260,520 C340,540 400,480 480,490 L480,680 L0,680 Z", fill="#b7e8a0"))
    for x, y, s in ((60, 530, 0.6), (150, 515, 0.5), (310, 530, 0.55), (430, 500, 0.65)):
        tree(a, x, y, s, leaf="#93d47c", leaf_dark="#7fc56a", leaf_light="#b6e6a0", trunk="#a58b6a")
    a.add(path("M0,580 C100,550 200,590 300,580 C380,572 430,550 480,556 L480,680 L0,680 Z", fill="#8fd36e"))
    ground = a.lin(0, 600, 0, 800, [(0, "#8fdc62"), (1, "#4fa83f")])
    a.add(path("M0,630 C100,610 180,640 260,628 C340,616 420,640 480,624 L480,800 L0,800 Z", fill=ground))
    tree(a, 30, 700, 1.9)
    tree(a, 450, 690, 1.7)
    pine(a, 110, 650, 1.0)
    pine(a, 372, 640, 0.9)
    bush(a, 170, 700, 1.2)
    bush(a, 330, 712, 1.1)
    for x, y, s in ((60, 760, 1.2), (150, 740, 1), (250, 770, 1.3), (340, 750, 1), (430, 775, 1.2), (210, 720, 0.9)):
        tuft(a, x, y, s)
    for i, (x, y) in enumerate(((90, 740), (200, 760), (280, 735), (390, 745), (120, 780), (320, 785), (230, 700))):
        flower(a, x, y, 1.3, ("#ffffff", "#ffd1e8", "#ffe37a")[i % 3])
    mushroom(a, 140, 712, 1.3)
    mushroom(a, 410, 728, 1.1)
    for i, (x, y, r) in enumerate(((60, 300, 16), (430, 420, 20), (80, 460, 12), (400, 560, 14), (30, 560, 10),
                                   (460, 250, 10), (200, 90, 9), (260, 560, 11), (150, 610, 8))):
        mini_bubble(a, x, y, r, (i * 3) % 10 + 1, 0.9)
    return a


MAP_PATH = "M240,800 C240,700 370,690 370,580 C370,470 110,450 110,340 C110,230 240,170 240,70 L240,0"


def background_map():
    a = Art(480, 800)
    a.add(rect(0, 0, 480, 800, fill="#a3db78"))
    rnd = random.Random(21)
    for i in range(14):
        a.add(ellipse(rnd.uniform(40, 440), rnd.uniform(60, 740), rnd.uniform(30, 60), rnd.uniform(14, 26),
                      fill="#b5e48c", opacity=0.6))
    a.add(ellipse(395, 730, 52, 24, fill="#7fc3ea", stroke="#5aa0c8", stroke_width=3))
    a.add(ellipse(385, 724, 22, 6, fill=WHITE, opacity=0.5))
    a.add(path(MAP_PATH, fill="none", stroke="#c89f62", stroke_width=62, stroke_linecap="butt"))
    a.add(path(MAP_PATH, fill="none", stroke="#f4dca4", stroke_width=52, stroke_linecap="butt"))
    a.add(path(MAP_PATH, fill="none", stroke="#e4c486", stroke_width=8, stroke_linecap="round",
               stroke_dasharray="2 30"))
    for x, y, s in ((75, 690, 1.0), (420, 380, 1.1), (400, 190, 0.9), (60, 180, 0.8), (190, 560, 0.75)):
        tree(a, x, y, s)
    pine(a, 300, 320, 0.9)
    pine(a, 440, 540, 0.8)
    pine(a, 40, 470, 0.9)
    bush(a, 160, 770, 0.8)
    bush(a, 330, 120, 0.8)
    bush(a, 40, 300, 0.7)
    for x, y in ((130, 640), (40, 560), (300, 420), (460, 100), (250, 360), (200, 680), (60, 90), (420, 640)):
        flower(a, x, y, 1.2, ("#ffffff", "#ffd1e8", "#ffe37a")[int(x) % 3])
    for x, y in ((150, 700), (330, 400), (440, 280), (30, 380), (320, 230)):
        tuft(a, x, y, 1.1)
    mushroom(a, 230, 300, 1.2)
    mushroom(a, 250, 640, 1.0)
    return a


# --------------------------------------------------------------------------
# Title: chunky tube letters drawn as strokes (letters are skeletons, the
# stroke width makes them fat). Baseline y = 0, x-height 40, ascender 62.

LETTERS = {
    "B": (30, ["M0,-62 L0,0", "M0,-62 L10,-62 C24,-62 24,-34 10,-34 L0,-34", "M0,-34 L12,-34 C30,-34 30,0 12,0 L0,0"]),
    "u": (32, ["M0,-40 L0,-18 C0,-4 8,0 16,0 C24,0 32,-4 32,-18 L32,-40", "M32,-40 L32,0"]),
    "b": (34, ["M0,-62 L0,0", "M0,-20 C0,-32 8,-40 17,-40 C27,-40 34,-32 34,-20 C34,-8 27,0 17,0 C8,0 0,-8 0,-20"]),
    "l": (0, ["M0,-62 L0,0"]),
    "e": (34, ["M2,-20 L33,-20 C33,-32 26,-40 17,-40 C7,-40 0,-32 0,-20 C0,-8 7,0 17,0 C23,0 28,-2 31,-6"]),
    "g": (33, ["M33,-20 C33,-32 26,-40 17,-40 C7,-40 0,-32 0,-20 C0,-8 7,0 17,0 C26,0 33,-8 33,-20",
               "M33,-40 L33,8 C33,18 26,24 16,24 C10,24 5,22 2,19"]),
    "r": (24, ["M0,-40 L0,0", "M0,-22 C2,-34 10,-40 24,-40"]),
    "o": (34, ["M17,-40 C27,-40 34,-32 34,-20 C34,-8 27,0 17,0 C7,0 0,-8 0,-20 C0,-32 7,-40 17,-40 Z"]),
    "v": (32, ["M0,-40 L16,0 L32,-40"]),
}


def word(a, text, x, y, scale, fill, outline, gap=22, tilt=5.0):
    W = 16
    cursor = 0.0
    for i, ch in enumerate(text):
        width, strokes = LETTERS[ch]
        rot = tilt if i % 2 == 0 else -tilt
        bob = -3 if i % 2 else 2
        tr = f"translate({f(x + cursor * scale)} {f(y + bob)}) scale({f(scale)}) rotate({f(rot)} {f(width / 2)} -20)"
        ds = "".join(path(d) for d in strokes)
        body = (g(ds, stroke="#000000", stroke_width=W + 9, opacity=0.18, transform="translate(0 4)") +
                g(ds, stroke=outline, stroke_width=W + 8) + g(ds, stroke=fill, stroke_width=W) +
                g(ds, stroke=WHITE, stroke_width=4, opacity=0.55, transform="translate(-2.5 -3)"))
        a.add(g(body, transform=tr, fill="none", stroke_linecap="round", stroke_linejoin="round"))
        cursor += width + gap


def word_width(text, gap=22):
    return sum(LETTERS[c][0] for c in text) + gap * (len(text) - 1)


def title():
    a = Art(400, 200)
    top = a.lin(0, -62, 0, 0, [(0, "#ffd7f0"), (0.5, "#ff78c2"), (1, "#e2338f")])
    bottom = a.lin(0, -40, 0, 24, [(0, "#d8ff9a"), (0.5, "#6fd63e"), (1, "#2f9a2c")])
    s1, s2 = 1.12, 1.18
    w1, w2 = word_width("Bubble") * s1, word_width("grove") * s2
    for i, (x, y, r) in enumerate(((22, 40, 13), (378, 36, 10), (388, 70, 7), (14, 150, 9), (356, 176, 12),
                                   (36, 180, 6), (300, 18, 7))):
        mini_bubble(a, x, y, r, (2, 5, 8, 4, 6, 3, 1)[i])
    word(a, "Bubble", (400 - w1) / 2 - 18, 90, s1, top, "#7a1f5c")
    word(a, "grove", (400 - w2) / 2 + 22, 150, s2, bottom, "#1f5a1c")
    return a


# --------------------------------------------------------------------------
# UI

BUTTONS = {
    "green": ("#b6f27a", "#4cc83a", "#2a8a22"),
    "blue": ("#9fd6ff", "#3a8dff", "#1d4fb8"),
    "orange": ("#ffd27a", "#ff9320", "#b95a08"),
    "red": ("#ffa09a", "#f0443f", "#a01c1e"),
}


def pill_button(light, base, dark):
    a = Art(200, 70)
    a.add(rect(4, 8, 192, 60, rx=30, fill="#000000", opacity=0.18))
    a.add(rect(2, 5, 196, 60, rx=30, fill=dark))
    face = a.lin(0, 2, 0, 60, [(0, light), (0.5, base), (1, mix(base, dark, 0.4))])
    a.add(rect(2, 2, 196, 58, rx=29, fill=face, stroke=dark, stroke_width=2))
    gl = a.lin(0, 6, 0, 30, [(0, WHITE, 0.7), (1, WHITE, 0.08)])
    a.add(rect(16, 6, 168, 22, rx=11, fill=gl))
    a.add(ellipse(24, 14, 5, 3, fill=WHITE, opacity=0.9, transform="rotate(-20 24 14)"))
    return a


def round_button():
    a = Art(80, 80)
    light, base, dark = "#a9e4ff", "#2fa6ee", "#17609e"
    a.add(circle(40, 44, 37, fill="#000000", opacity=0.18))
    a.add(circle(40, 42, 36, fill=dark))
    face = a.rad(30, 22, 52, [(0, light), (0.5, base), (1, mix(base, dark, 0.5))])
    a.add(circle(40, 39, 35, fill=face, stroke=dark, stroke_width=2))
    gl = a.lin(0, 8, 0, 36, [(0, WHITE, 0.7), (1, WHITE, 0.05)])
    a.add(ellipse(40, 22, 24, 14, fill=gl))
    return a


def icon(shapes):
    """A white 64x64 glyph with a soft drop shadow; shapes take a fill colour."""
    a = Art(64, 64)
    a.add(g(shapes("#000000"), opacity=0.22, transform="translate(0 2.5)"))
    a.add(shapes(WHITE))
    return a


def _gear(c):
    teeth = []
    for i in range(32):
        r = 27 if (i // 2) % 2 == 0 else 20
        teeth.append(polar(32, 32, r, i * 11.25 - 5.6 + (3 if i % 2 == 0 else -3) * (1 if (i // 2) % 2 else -1)))
    ring = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in teeth) + " Z"
    hole = "M32,24 A8,8 0 1 0 32.01,24 Z"
    return path(ring + " " + hole, fill=c, fill_rule="evenodd", stroke=c, stroke_width=3, stroke_linejoin="round")


def _arrowhead(tip, back, width):
    ang = math.atan2(tip[1] - back[1], tip[0] - back[0])
    nx, ny = -math.sin(ang) * width, math.cos(ang) * width
    return [tip, (back[0] + nx, back[1] + ny), (back[0] - nx, back[1] - ny)]


def _restart(c):
    arc = arc_path(32, 34, 18, -30, 265)
    end = polar(32, 34, 18, 265)
    a = math.radians(265)
    tip = (end[0] - math.sin(a) * 11, end[1] + math.cos(a) * 11)
    back = (end[0] + math.sin(a) * 1, end[1] - math.cos(a) * 1)
    return (path(arc, fill="none", stroke=c, stroke_width=7, stroke_linecap="round") +
            polygon(_arrowhead(tip, back, 10), fill=c, stroke=c, stroke_width=3, stroke_linejoin="round"))


def _speaker(c):
    return path("M8,24 L18,24 L30,13 L30,51 L18,40 L8,40 Z", fill=c, stroke=c, stroke_width=4,
                stroke_linejoin="round")


ICONS = {
    "pause": lambda c: rect(16, 12, 11, 40, rx=4, fill=c) + rect(37, 12, 11, 40, rx=4, fill=c),
    "play": lambda c: polygon([(20, 12), (52, 32), (20, 52)], fill=c, stroke=c, stroke_width=7, stroke_linejoin="round"),
    "restart": _restart,
    "home": lambda c: (polygon([(32, 8), (58, 32), (6, 32)], fill=c, stroke=c, stroke_width=5, stroke_linejoin="round") +
                       path("M13,30 L51,30 L51,55 L38,55 L38,40 L26,40 L26,55 L13,55 Z", fill=c, stroke=c,
                            stroke_width=3, stroke_linejoin="round")),
    "next": lambda c: (line(10, 32, 40, 32, stroke=c, stroke_width=9, stroke_linecap="round") +
                       polygon([(32, 14), (54, 32), (32, 50)], fill=c, stroke=c, stroke_width=7,
                               stroke_linejoin="round")),
    "sound_on": lambda c: (_speaker(c) + path(arc_path(30, 32, 12, -45, 45), fill="none", stroke=c, stroke_width=5,
                                              stroke_linecap="round") +
                           path(arc_path(30, 32, 22, -45, 45), fill="none", stroke=c, stroke_width=5,
                                stroke_linecap="round")),
    "sound_off": lambda c: (_speaker(c) + line(40, 24, 56, 40, stroke=c, stroke_width=6, stroke_linecap="round") +
                            line(56, 24, 40, 40, stroke=c, stroke_width=6, stroke_linecap="round")),
    "settings": _gear,
    "close": lambda c: (line(16, 16, 48, 48, stroke=c, stroke_width=10, stroke_linecap="round") +
                        line(48, 16, 16, 48, stroke=c, stroke_width=10, stroke_linecap="round")),
    "lock": lambda c: (path("M20,30 L20,22 C20,8 44,8 44,22 L44,30", fill="none", stroke=c, stroke_width=7,
                            stroke_linecap="round") +
                       path("M14,28 L50,28 C52,28 53,29 53,31 L53,53 C53,55 52,56 50,56 L14,56 C12,56 11,55 11,53 "
                            "L11,31 C11,29 12,28 14,28 Z M32,36 A4.5,4.5 0 1 0 32.01,36 Z M30,43 L34,43 L35,50 L29,50 Z",
                            fill=c, fill_rule="evenodd")),
}


def wood(a, x0, y0, x1, y1):
    return a.lin(x0, y0, x1, y1, [(0, "#d39a5a"), (0.5, "#b9793f"), (1, "#935a2c")])


def grain(a, x0, y0, x1, y1, n, seed, colour="#6b3d1c", opacity=0.25):
    rnd = random.Random(seed)
    for i in range(n):
        y = y0 + (y1 - y0) * (i + 0.5) / n + rnd.uniform(-3, 3)
        a.add(path(f"M{f(x0)},{f(y)} C{f(x0 + (x1 - x0) * .3)},{f(y - 4)} {f(x0 + (x1 - x0) * .6)},{f(y + 4)} {f(x1)},{f(y)}",
                   fill="none", stroke=colour, stroke_width=1.5, opacity=opacity))


def nail(a, x, y, r=4):
    a.add(circle(x, y, r, fill="#7a6a5a", stroke="#4a3a2c", stroke_width=1))
    a.add(circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill=WHITE, opacity=0.7))


def leaf(a, x, y, s, rot, col="#4fb446", vein="#2f8a2c"):
    body = (path("M0,0 C6,-10 20,-12 30,-6 C22,4 8,6 0,0 Z", fill=col) +
            path("M2,-1 C10,-5 18,-6 26,-6", fill="none", stroke=vein, stroke_width=1.4, stroke_linecap="round"))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)}) scale({f(s)})"))


def panel():
    a = Art(400, 500)
    a.add(rect(8, 14, 388, 484, rx=40, fill="#000000", opacity=0.2))
    a.add(rect(4, 4, 392, 488, rx=40, fill=wood(a, 0, 0, 0, 500), stroke="#6b3d1c", stroke_width=4))
    grain(a, 10, 10, 390, 490, 26, 8)
    inner = a.lin(0, 24, 0, 470, [(0, "#fffaf0"), (1, "#f6e5c2")])
    a.add(rect(24, 24, 352, 448, rx=26, fill="#7a4522", opacity=0.35, transform="translate(0 -2)"))
    a.add(rect(24, 24, 352, 448, rx=26, fill=inner, stroke="#e2c290", stroke_width=3))
    a.add(rect(34, 30, 332, 8, rx=4, fill=WHITE, opacity=0.6))
    for x, y in ((200, 14), (200, 482), (14, 250), (386, 250)):
        nail(a, x, y, 5)
    for x, y, sx in ((30, 30, 1), (370, 30, -1)):
        for rot, s, col in ((195, 0.95, "#3c9a3a"), (262, 0.9, "#4fb446"), (228, 1.1, "#5cc44e")):
            leaf(a, x, y, s, rot if sx > 0 else 180 - rot, col)
        a.add(circle(x + sx * 6, y + 4, 6, fill="#f0443f", stroke="#a01c1e", stroke_width=1))
        a.add(circle(x + sx * 14, y - 2, 5, fill="#f0443f", stroke="#a01c1e", stroke_width=1))
        a.add(circle(x + sx * 5, y + 2, 1.8, fill=WHITE, opacity=0.8))
    return a


def hud_bar():
    # 56 px tall with its leaves: the field's top row at rest starts just below it. The small
    # leaves lie along the edge, leaning left and right, instead of hanging over the field.
    a = Art(480, 56)
    a.add(rect(0, 0, 480, 48, fill=wood(a, 0, 0, 0, 48)))
    grain(a, 0, 4, 480, 42, 4, 2, opacity=0.22)
    a.add(line(0, 24, 480, 24, stroke="#6b3d1c", stroke_width=2, opacity=0.4))
    a.add(rect(0, 0, 480, 3, fill=WHITE, opacity=0.25))
    a.add(rect(0, 44, 480, 5, fill="#6b3d1c"))
    rnd = random.Random(9)
    x = -10
    i = 0
    while x < 490:
        col = ("#4fb446", "#3c9a3a", "#5cc44e")[i % 3]
        lean = rnd.uniform(12, 32)
        leaf(a, x, 47, rnd.uniform(0.45, 0.6), lean if i % 2 == 0 else 180 - lean, col)
        x += rnd.uniform(12, 20)
        i += 1
    for x in (12, 468):
        nail(a, x, 12, 3.5)
        nail(a, x, 34, 3.5)
    return a


def starbar_back():
    a = Art(300, 30)
    a.add(rect(0, 0, 300, 30, rx=15, fill="#5a361c", opacity=0.85))
    a.add(rect(3, 3, 294, 24, rx=12, fill="#2e1a0c", opacity=0.55))
    a.add(rect(10, 22, 280, 3, rx=1.5, fill=WHITE, opacity=0.18))
    return a


def starbar_fill():
    a = Art(300, 30)
    fill = a.lin(0, 0, 300, 0, [(0, "#ffb51c"), (0.5, "#ffe04a"), (1, "#7ddc3c")])
    a.add(rect(3, 3, 294, 24, rx=12, fill=fill))
    a.add(rect(3, 18, 294, 9, rx=4.5, fill="#000000", opacity=0.1))
    a.add(rect(10, 5, 280, 8, rx=4, fill=WHITE, opacity=0.55))
    return a


def shots_board():
    a = Art(120, 60)
    a.add(rect(3, 6, 116, 54, rx=14, fill="#000000", opacity=0.2))
    a.add(rect(2, 2, 116, 54, rx=14, fill=wood(a, 0, 0, 0, 56), stroke="#6b3d1c", stroke_width=3))
    grain(a, 6, 6, 114, 52, 4, 5, opacity=0.2)
    a.add(rect(16, 10, 88, 38, rx=10, fill="#6b3d1c", opacity=0.45))
    a.add(rect(18, 12, 84, 4, rx=2, fill=WHITE, opacity=0.15))
    nail(a, 9, 29, 3)
    nail(a, 111, 29, 3)
    leaf(a, 12, 6, 0.6, 210)
    leaf(a, 16, 4, 0.5, 250, "#5cc44e")
    return a


def level_button(locked):
    a = Art(90, 90)
    a.add(circle(45, 49, 41, fill="#000000", opacity=0.2))
    if locked:
        a.add(circle(45, 45, 40, fill="#8a8f96", stroke="#555a61", stroke_width=3))
        stone = a.rad(36, 32, 50, [(0, "#d9dde2"), (0.6, "#a9aeb5"), (1, "#7b8088")])
        a.add(circle(45, 45, 33, fill=stone))
        a.add(g(ICONS["lock"]("#6b7079"), transform="translate(25 23) scale(0.62)"))
        a.add(ellipse(45, 28, 20, 9, fill=WHITE, opacity=0.3))
        return a
    rim = a.lin(0, 5, 0, 85, [(0, "#fff2a0"), (0.5, "#ffc52a"), (1, "#d98a0a")])
    a.add(circle(45, 45, 40, fill=rim, stroke="#a8600a", stroke_width=2.5))
    face = a.rad(36, 30, 50, [(0, "#b9f58a"), (0.5, "#4cc83a"), (1, "#23801f")])
    a.add(circle(45, 45, 32, fill=face, stroke="#1f6a1c", stroke_width=1.5))
    gl = a.lin(0, 14, 0, 44, [(0, WHITE, 0.7), (1, WHITE, 0.05)])
    a.add(ellipse(45, 28, 22, 12, fill=gl))
    return a


def map_squirrel_icon():
    a = Art(80, 100)
    a.add(ellipse(40, 96, 14, 4, fill="#000000", opacity=0.2))
    pin = "M40,96 C34,82 6,66 6,40 C6,20 21,6 40,6 C59,6 74,20 74,40 C74,66 46,82 40,96 Z"
    a.add(path(pin, fill="#ff8a1c", stroke="#a34a05", stroke_width=3, stroke_linejoin="round"))
    a.add(circle(40, 40, 28, fill="#fff6e6"))
    squirrel_face(a, 40, 46, 0.78)
    a.add(ellipse(30, 18, 12, 6, fill=WHITE, opacity=0.45, transform="rotate(-25 30 18)"))
    return a


def play_pill(a, x, y, w, h):
    light, base, dark = BUTTONS["green"]
    a.add(rect(x, y + 3, w, h, rx=h / 2, fill=dark))
    face = a.lin(0, y, 0, y + h, [(0, light), (1, base)])
    a.add(rect(x, y, w, h, rx=h / 2, fill=face, stroke=dark, stroke_width=1.5))
    a.add(rect(x + h * 0.3, y + h * 0.1, w - h * 0.6, h * 0.3, rx=h * 0.15, fill=WHITE, opacity=0.5))
    s = h / 64
    a.add(g(ICONS["play"](WHITE), transform=f"translate({f(x + w / 2 - 34 * s)} {f(y)}) scale({f(s)})"))


def ad_banner():
    a = Art(320, 50)
    bg = a.lin(0, 0, 320, 0, [(0, "#8fd8ff"), (0.6, "#c9b6ff"), (1, "#ffb6dc")])
    a.add(rect(0, 0, 320, 50, rx=10, fill=bg))
    rnd = random.Random(4)
    for i in range(14):
        a.add(circle(rnd.uniform(60, 230), rnd.uniform(4, 46), rnd.uniform(2, 6), fill=WHITE, opacity=0.35))
    for i, (x, y, r) in enumerate(((60, 25, 13), (88, 18, 10), (110, 31, 12), (136, 20, 9), (160, 30, 11),
                                   (184, 19, 8), (206, 29, 10))):
        mini_bubble(a, x, y, r, (1, 3, 5, 4, 7, 2, 8)[i])
    a.add(circle(26, 25, 20, fill="#fff6e6", stroke="#ff8a1c", stroke_width=2.5))
    squirrel_face(a, 26, 28, 0.5)
    play_pill(a, 234, 9, 76, 32)
    a.add(rect(1, 1, 318, 48, rx=9, fill="none", stroke=WHITE, stroke_width=2, opacity=0.7))
    return a


def ad_interstitial():
    a = Art(480, 800)
    bg = a.lin(0, 0, 0, 800, [(0, "#6fc8ff"), (0.55, "#b9e6ff"), (1, "#fff0c8")])
    a.add(rect(0, 0, 480, 800, fill=bg))
    for i in range(18):
        a.add(path(wedge_path(240, 360, 560, i * 20, i * 20 + 9), fill=WHITE, opacity=0.3))
    a.add(circle(240, 360, 170, fill=a.rad(240, 360, 170, [(0, WHITE, 0.8), (1, WHITE, 0)])))
    rnd = random.Random(12)
    for row in range(3):
        for col in range(6 - row % 2):
            x = 45 + col * 78 + (39 if row % 2 else 0)
            y = 40 + row * 68
            mini_bubble(a, x, y, 38, rnd.randint(1, 10))
    a.add(circle(240, 380, 110, fill=a.rad(240, 380, 110, [(0, "#fff8ec"), (0.7, "#ffe9c9"), (1, "#ffb86a")]),
                 stroke="#ff8a1c", stroke_width=6))
    squirrel_face(a, 240, 392, 2.6)
    a.add(ellipse(200, 310, 44, 20, fill=WHITE, opacity=0.4, transform="rotate(-25 200 310)"))
    for x, y, r in ((90, 300, 22), (400, 290, 18), (70, 470, 14), (415, 480, 24), (130, 540, 10), (350, 560, 12)):
        a.embed(star_shape(Art(100, 100)), x - r, y - r, r / 50)
    ground = a.lin(0, 640, 0, 800, [(0, "#8fdc62"), (1, "#4fa83f")])
    a.add(path("M0,660 C120,630 200,670 300,650 C380,636 440,650 480,640 L480,800 L0,800 Z", fill=ground))
    for x, y in ((40, 720), (120, 760), (380, 750), (450, 700)):
        tuft(a, x, y, 1.3)
        flower(a, x + 20, y + 10, 1.3)
    play_pill(a, 110, 610, 260, 90)
    a.add(rect(4, 4, 472, 792, rx=24, fill="none", stroke=WHITE, stroke_width=8, opacity=0.8))
    return a


def build_scenes_and_ui(out):
    out["background_game.svg"] = background_game()
    for scene in SCENES[1:]:
        out[f"background_game_{scene}.svg"] = background_game(scene)
    out["background_home.svg"] = background_home()
    out["background_home_dusk.svg"] = background_home(dusk=True)
    out["background_map.svg"] = background_map()
    out["title.svg"] = title()
    for name, cols in BUTTONS.items():
        out[f"button_{name}.svg"] = pill_button(*cols)
    out["button_round.svg"] = round_button()
    for name, shapes in ICONS.items():
        out[f"icon_{name}.svg"] = icon(shapes)
    out["panel.svg"] = panel()
    out["hud_bar.svg"] = hud_bar()
    out["starbar_back.svg"] = starbar_back()
    out["starbar_fill.svg"] = starbar_fill()
    out["shots_board.svg"] = shots_board()
    out["level_button.svg"] = level_button(False)
    out["level_button_locked.svg"] = level_button(True)
    out["map_squirrel_icon.svg"] = map_squirrel_icon()
    out["ad_banner.svg"] = ad_banner()
    out["ad_interstitial.svg"] = ad_interstitial()
    from backdrop_art import backdrop  # it borrows this file's trees and hills
    out["backdrop.svg"] = backdrop()
    for scene in SCENES[1:]:
        out[f"backdrop_{scene}.svg"] = backdrop(scene)


# --------------------------------------------------------------------------
# The level map: one long strip 480 wide, cut into MAP_TILES tiles of MAP_TILE_H that the game
# rasterises only while they are in view. Map y grows upwards from the strip's bottom (level 1)
# to its top (level 120); tile t covers map y t*MAP_TILE_H .. (t+1)*MAP_TILE_H. The path's
# centre line is map_path_x(y); src/scenes/LevelMapLayout.cpp places the level buttons on the
# same curve, so the two must change together.

MAP_TILE_H = 520
MAP_TILES = 24
MAP_PATH_AMPLITUDE = 120.0
MAP_PATH_PERIOD = 1040.0
# Six scenes of twenty levels; a scene ends halfway between its last level and the next one.
MAP_LEVEL_FIRST_Y = 250.0
MAP_LEVEL_STEP = (12250.0 - 250.0) / 119
MAP_SCENES = [
    # name, ground, ground spots, path edge, path fill
    ("meadow", "#a3db78", "#b5e48c", "#c89f62", "#f4dca4"),
    ("forest", "#6fbf5e", "#5aa94c", "#a87d48", "#e8cf98"),
    ("lake", "#9bd68f", "#b3e3a6", "#c89f62", "#f4dca4"),
    ("hills", "#c2dc7e", "#d4e899", "#b08a52", "#f1dca6"),
    ("autumn", "#e3bd62", "#efcf80", "#a0683a", "#f6e1b0"),
    ("snow", "#e9f2fa", "#ffffff", "#9aaabb", "#ffffff"),
]


def map_path_x(y):
    return 240.0 + MAP_PATH_AMPLITUDE * math.sin(2 * math.pi * y / MAP_PATH_PERIOD)


def map_scene_at(y):
    """Index of the scene that map height y belongs to."""
    level = (y - MAP_LEVEL_FIRST_Y) / MAP_LEVEL_STEP + 1  # fractional level number
    return max(0, min(5, int((level - 0.5) // 20)))


def map_scene_bottom(i):
    return MAP_LEVEL_FIRST_Y + (20 * i - 0.5) * MAP_LEVEL_STEP if i > 0 else -1e9


def snowy_pine(a, x, y, s):
    pine(a, x, y, s, "#3d8a5c", "#2b6a47")
    caps = (polygon([(-8, -62), (0, -78), (8, -62)], fill=WHITE) + polygon([(-12, -42), (0, -58), (12, -42)], fill=WHITE, opacity=0.9) +
            ellipse(0, -12, 20, 4, fill=WHITE, opacity=0.9))
    a.add(g(caps, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def rock(a, x, y, s, snow=False):
    body = (path("M-18,0 C-20,-10 -12,-20 -2,-20 C10,-20 20,-12 18,0 Z", fill="#9aa0a8") +
            path("M-10,-14 C-6,-18 2,-19 8,-16", fill="none", stroke=WHITE, stroke_width=2, opacity=0.5))
    if snow:
        body += path("M-15,-11 C-12,-20 8,-22 15,-10 C8,-13 -6,-14 -15,-11 Z", fill=WHITE)
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def reeds(a, x, y, s):
    body = "".join(path(f"M{dx},0 C{dx},-10 {dx + lean},-20 {dx + lean * 1.5},-30", fill="none", stroke="#4f8f3a",
                        stroke_width=2) + ellipse(dx + lean * 1.5, -30, 2.2, 6, fill="#8a5a32")
                   for dx, lean in ((-6, -2), (0, 1), (6, 3)))
    a.add(g(body, transform=f"translate({f(x)} {f(y)}) scale({f(s)})"))


def map_decoration(a, rnd, scene, x, y):
    """One scene-typical decoration with its foot at (x, y) in tile px."""
    pick = rnd.random()
    if scene == "meadow":
        if pick < 0.35:
            tree(a, x, y, rnd.uniform(0.7, 1.0))
        elif pick < 0.6:
            bush(a, x, y, 0.8)
        else:
            for i in range(3):
                flower(a, x + rnd.uniform(-20, 20), y + rnd.uniform(-10, 10), 1.2, ("#ffffff", "#ffd1e8", "#ffe37a")[i])
    elif scene == "forest":
        if pick < 0.6:
            pine(a, x, y, rnd.uniform(0.9, 1.3))
        elif pick < 0.8:
            tree(a, x, y, 0.9, "#3f9a3a", "#2c7a2e", "#6cc25a")
        else:
            mushroom(a, x, y, 1.3)
            mushroom(a, x + 16, y + 4, 0.9)
    elif scene == "lake":
        if pick < 0.35:
            reeds(a, x, y, 1.1)
        elif pick < 0.7:
            bush(a, x, y, 0.8, "#3f9a55", "#6cc27a")
        else:
            tree(a, x, y, 0.8)
    elif scene == "hills":
        if pick < 0.4:
            rock(a, x, y, rnd.uniform(0.9, 1.3))
        elif pick < 0.7:
            bush(a, x, y, 0.7, "#8bb84a", "#b5d96e")
        else:
            for i in range(3):
                tuft(a, x + rnd.uniform(-20, 20), y + rnd.uniform(-8, 8), 1.2, "#7aa03a")
    elif scene == "autumn":
        if pick < 0.6:
            tree(a, x, y, rnd.uniform(0.7, 1.0), rnd.choice(["#f28a2e", "#e4572e", "#f2b134"]), "#b8461e", "#ffd06a",
                 "#7a4a2a")
        elif pick < 0.8:
            mushroom(a, x, y, 1.1)
        else:
            bush(a, x, y, 0.7, "#d9822b", "#f2b45c")
    else:
        if pick < 0.6:
            snowy_pine(a, x, y, rnd.uniform(0.9, 1.2))
        else:
            rock(a, x, y, 1.1, snow=True)


def map_tile(t):
    h = MAP_TILE_H
    a = Art(480, h)
    base = t * h  # map y of the tile's bottom edge; tile px y = base + h - map y

    def ty(y):
        return base + h - y

    # Ground, scene by scene, each band from its scene's bottom up.
    for i, (name, ground, spot, _, _) in enumerate(MAP_SCENES):
        lo, hi = map_scene_bottom(i), (map_scene_bottom(i + 1) if i < 5 else 1e9)
        if hi <= base or lo >= base + h:
            continue
        y0, y1 = max(lo, base), min(hi, base + h)
        a.add(rect(0, ty(y1), 480, y1 - y0 + (1 if y1 < base + h else 0), fill=ground))
    rnd = random.Random(1000 + t)
    for _ in range(8):
        y = base + rnd.uniform(0, h)
        spot = MAP_SCENES[map_scene_at(y)][2]
        a.add(ellipse(rnd.uniform(30, 450), ty(y), rnd.uniform(30, 60), rnd.uniform(12, 24), fill=spot, opacity=0.6))
    # Water beside the path in the lake scene, snow drifts in the snow scene.
    for _ in range(3):
        y = base + rnd.uniform(40, h - 40)
        scene = MAP_SCENES[map_scene_at(y)][0]
        px = map_path_x(y)
        side = 1 if px < 240 else -1
        x = px + side * rnd.uniform(150, 190)
        if scene == "lake":
            a.add(ellipse(x, ty(y), 70, 30, fill="#7fc3ea", stroke="#5aa0c8", stroke_width=3))
            a.add(ellipse(x - 12, ty(y) - 8, 30, 7, fill=WHITE, opacity=0.45))
        elif scene == "snow":
            a.add(ellipse(x, ty(y), 60, 16, fill=WHITE, opacity=0.9))
        elif scene == "hills":
            a.add(ellipse(x, ty(y) + 10, 110, 50, fill="#a9c766", opacity=0.8))
    # The path, a little past the tile's edges so that neighbouring tiles meet.
    pts = []
    y = base - 40
    while y <= base + h + 40:
        pts.append((map_path_x(y), ty(y)))
        y += 8
    d = "M" + " L".join(f"{f(x)},{f(yy)}" for x, yy in pts)
    edge = MAP_SCENES[map_scene_at(base + h / 2)][3]
    fill = MAP_SCENES[map_scene_at(base + h / 2)][4]
    a.add(path(d, fill="none", stroke=edge, stroke_width=62, stroke_linejoin="round"))
    a.add(path(d, fill="none", stroke=fill, stroke_width=52, stroke_linejoin="round"))
    # Stepping stones along the centre line, at map heights that every tile agrees on.
    y = math.ceil((base - 10) / 34) * 34
    while y < base + h + 10:
        a.add(ellipse(map_path_x(y), ty(y), 5, 3, fill=edge, opacity=0.45))
        y += 34
    # Decorations beside the path, foot first so that lower ones overlap higher ones. Each one
    # stays inside its tile (a tree is about 100 px tall), since the tile above draws over it.
    spots = []
    for _ in range(9):
        y = base + rnd.uniform(15, h - 115)
        px = map_path_x(y)
        x = rnd.uniform(30, 450)
        if abs(x - px) < 85:
            x = px + (95 if x >= px else -95)
        if 20 <= x <= 460:
            spots.append((y, x))
    for y, x in sorted(spots, reverse=True):
        map_decoration(a, rnd, MAP_SCENES[map_scene_at(y)][0], x, ty(y))
    return a


def focus_ring():
    a = Art(100, 100)
    a.add(rect(4, 4, 92, 92, rx=22, fill="none", stroke="#1d5fd6", stroke_width=7, opacity=0.9))
    a.add(rect(4, 4, 92, 92, rx=22, fill="none", stroke=WHITE, stroke_width=3))
    return a


def level_current():
    a = Art(120, 120)
    a.add(circle(60, 60, 56, fill=a.rad(60, 60, 56, [(0, "#fff6a0", 0), (0.62, "#fff6a0", 0), (0.75, "#ffe14a", 0.9),
                                                       (1, "#ffb000", 0)])))
    return a


def leaf_art(colour, vein):
    a = Art(40, 40)
    a.add(path("M6,34 C4,18 16,6 34,6 C36,22 24,34 6,34 Z", fill=colour))
    a.add(path("M8,32 C16,22 24,14 32,8", fill="none", stroke=vein, stroke_width=1.6, stroke_linecap="round"))
    return a


def cloud_art():
    a = Art(160, 70)
    cloud(a, 80, 40, 1.5, 0.9)
    return a


def build_map(out):
    for t in range(MAP_TILES):
        out[f"map_tile_{t:02d}.svg"] = map_tile(t)
    out["focus_ring.svg"] = focus_ring()
    out["level_current.svg"] = level_current()
    out["leaf_green.svg"] = leaf_art("#6cc24a", "#3c8a2a")
    out["leaf_orange.svg"] = leaf_art("#f29a2e", "#b85a1a")
    out["cloud.svg"] = cloud_art()


# --------------------------------------------------------------------------

def game_screen(out):
    """A mock game screen: background, a few rows of bubbles, the HUD and the cat."""
    a = Art(480, 800)
    a.embed(out["background_game.svg"], 0, 0)
    pitch, d = 85.0, 85.0
    kinds = ["bubble_1", "bubble_4", "ring_5", "bubble_2", "bubble_3", "bubble_6", "blank_7", "bubble_8",
             "bubble_9", "bubble_10", "changing_2", "bubble_iron", "bubble_5", "bubble_7", "bubble_thunder",
             "bubble_rainbow", "bubble_bomb", "ring_1", "bubble_plasma", "bubble_anchor", "bubble_random"]
    rnd = random.Random(3)
    for row in range(4):
        y = 90 + d / 2 + row * pitch * 0.866
        offs = 0 if row % 2 == 0 else pitch / 2
        for col in range(5 if row % 2 == 0 else 4):
            x = 28 + pitch / 2 + offs + col * pitch
            name = rnd.choice(kinds)
            a.embed(out[name + ".svg"], x - d / 2, y - d / 2, d / 100)
            if row == 2 and col == 1:
                a.embed(out["frost.svg"], x - d / 2, y - d / 2, d / 100)
    a.embed(out["hud_bar.svg"], 0, 0)
    a.embed(out["shots_board.svg"], 180, 14)
    a.embed(out["starbar_back.svg"], 20, 30, 0.5)
    a.embed(out["starbar_fill.svg"], 20, 30, 0.5)
    a.embed(out["button_round.svg"], 410, 10, 0.7)
    a.embed(out["icon_pause.svg"], 418, 15, 0.7)
    for i in range(8):
        a.embed(out["dot.svg"], 234 + i * 9, 520 - i * 34, 0.6)
    cat = cat_assembly(out)
    # body bottom centre (body px 40,74) on the ground at (240, 792)
    a.embed(cat, 240 - 75 - 40, 792 - 170 - 74)
    return a


def home_screen(out):
    a = Art(480, 800)
    a.embed(out["background_home.svg"], 0, 0)
    a.embed(out["title.svg"], 40, 90)
    a.embed(out["button_green.svg"], 140, 380)
    a.embed(out["icon_play.svg"], 216, 385, 0.75)
    a.embed(out["button_round.svg"], 20, 700, 0.8)
    a.embed(out["icon_sound_on.svg"], 28, 705, 0.8)
    a.embed(out["ad_banner.svg"], 80, 745, 1.0)
    return a


def write_previews(out, folder):
    os.makedirs(folder, exist_ok=True)
    scenes = {
        "cat_hold.svg": cat_assembly(out),
        "cat_win.svg": cat_assembly(out, closed=True, angles={"cat_arm_left": -35, "cat_arm_right": 35}),
    }
    scenes["game_screen.svg"] = game_screen(out)
    scenes["home_screen.svg"] = home_screen(out)
    for name, art in scenes.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as fh:
            fh.write(art.svg())
    print(f"make_art: wrote {len(scenes)} preview scenes to {folder}")


# --------------------------------------------------------------------------
# Colour check: the ten colours and the iron bubble as drawn, in greyscale and as seen with
# the three kinds of dichromacy (Machado, Oliveira and Fernandes 2009, full severity, applied
# in linear RGB to every colour of the art).

CVD_MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
COLOUR_CHECK_ROWS = ["as drawn", "greyscale", "deuteranopia", "protanopia", "tritanopia"]


def _to_linear(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def _to_srgb(v):
    v = min(1.0, max(0.0, v))
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return round(v * 255)


def seen_as(colour, row):
    r, gr, b = (_to_linear(int(colour[i:i + 2], 16)) for i in (1, 3, 5))
    if row == "as drawn":
        return colour
    if row == "greyscale":
        y = 0.2126 * r + 0.7152 * gr + 0.0722 * b
        out = (y, y, y)
    else:
        m = CVD_MATRICES[row]
        out = tuple(m[i][0] * r + m[i][1] * gr + m[i][2] * b for i in range(3))
    return "#%02x%02x%02x" % tuple(_to_srgb(v) for v in out)


def recoloured(art, row):
    swap = lambda m: seen_as(m.group(0).lower(), row)  # noqa: E731
    copy = Art(art.w, art.h)
    copy.defs = [re.sub(r"#[0-9a-fA-F]{6}", swap, d) for d in art.defs]
    copy.parts = [re.sub(r"#[0-9a-fA-F]{6}", swap, art.body())]
    return copy


def colour_check(out):
    names = [f"bubble_{c[0]}.svg" for c in COLOURS] + ["bubble_iron.svg"]
    cell, pad = 64, 8
    a = Art(pad + len(names) * cell, pad + len(COLOUR_CHECK_ROWS) * cell)
    a.add(el("rect", x=0, y=0, width=a.w, height=a.h, fill="#f4efe3"))
    for r, row in enumerate(COLOUR_CHECK_ROWS):
        for i, name in enumerate(names):
            a.embed(recoloured(out[name], row), pad + i * cell, pad + r * cell, scale=(cell - pad) / 100)
    return a


NOTES = {
    "bubble_iron.svg": "metal bubble with a riveted band",
    "bubble_thunder.svg": "yellow lightning bolt on deep blue",
    "bubble_plasma.svg": "glowing magenta orb with a swirl; its halo fills the whole square",
    "bubble_anchor.svg": "white anchor on teal",
    "bubble_rainbow.svg": "diagonal rainbow stripes with a white sparkle",
    "bubble_bomb.svg": "black bomb, fuse and spark to the upper right",
    "bubble_random.svg": "colour wheel with a white question mark",
    "frost.svg": "translucent ice drawn over a bubble at the same rect",
    "effect_burst.svg": "white sparkle ring: tint it with the bubble colour (colour mod)",
    "effect_bomb.svg": "explosion; draw about 2.2 bubbles wide, centred on the bomb",
    "effect_rainbow.svg": "rainbow rings and rays",
    "effect_thunder.svg": "horizontal beam; stretch across the row, centre line at y 50",
    "squirrel_face.svg": "squirrel counter and freed squirrel",
    "star.svg": "gold star", "star_empty.svg": "unlit star: an empty outline",
    "colour_check.svg": "not used by the game: the ten colours and iron as seen in greyscale and with colour blindness (see above)",
    "dot.svg": "aim guide dot, soft edge",
    "background_game.svg": "field x 28..460 kept light; trunks 0..28 and 460..480; grass from y 640",
    "background_home.svg": "home screen; keep the title around y 60..260",
    "background_home_dusk.svg": "the home screen at dusk (picked at random with background_home)",
    "background_map.svg": "repeats vertically; path enters and leaves at x 240 (see below)",
    "title.svg": "game title in tube letters with bubbles",
    "button_round.svg": "round button base (put an icon on it)",
    "panel.svg": "pop-up panel; content area x 24..376, y 24..472",
    "hud_bar.svg": "top HUD strip; small leaves along its lower edge (y 44 to 56)",
    "starbar_back.svg": "progress track", "starbar_fill.svg": "progress fill; crop from the left, do not scale",
    "shots_board.svg": "plaque; the shots number goes at its centre",
    "level_button.svg": "map level node; the number goes at its centre",
    "level_button_locked.svg": "locked node with a padlock",
    "map_squirrel_icon.svg": "map marker; its tip (40, 98) is the point on the map",
    "ad_banner.svg": "house-ad banner", "ad_interstitial.svg": "house-ad full screen",
    "app_icon.svg": "the window's icon (the desktop icon's picture, tools/art/make_icon.py)",
    "focus_ring.svg": "keyboard focus look; stretched over a button with a margin",
    "level_current.svg": "glow behind the map node of the level the player is at",
    "leaf_green.svg": "drifting leaf (home screen)", "leaf_orange.svg": "drifting leaf (home screen)",
    "cloud.svg": "drifting cloud (home screen and map)",
    "backdrop.svg": "beside the play area in a wide window; tiled the screen's height tall, mirrored in turn",
}
NOTES.update({f"background_game_{scene}.svg": f"background_game.svg in the {scene}, chapter {i + 1}'s world"
              for i, scene in enumerate(SCENES) if i})
NOTES.update({f"backdrop_{scene}.svg": f"backdrop.svg in the {scene}, beside chapter {i + 1}'s game"
              for i, scene in enumerate(SCENES) if i})
NOTES.update({f"map_tile_{t:02d}.svg": f"level map, tile {t} from the bottom: map y {t * MAP_TILE_H}..{(t + 1) * MAP_TILE_H}"
              for t in range(MAP_TILES)})



def readme(out):
    L = ["# Bubblegrove art", "",
         "Every SVG here is written by `tools/art/make_art.py` (Python 3, standard library only).",
         "Do not edit the SVGs by hand: change the script and run", "",
         "    python3 tools/art/make_art.py                  # rewrites assets/art/*.svg and this README",
         "    python3 tools/art/make_art.py --preview /tmp/artpreview   # plus mock scenes (cat rig, game screen)",
         "", "Check the result the way the game will rasterise it:", "",
         "    cmake --build build-art --target svgpreview",
         "    SDL_VIDEODRIVER=dummy build-art/tools/svgpreview/svgpreview -s 128 -c 8 -b dark -o /tmp/sheet.png assets/art/bubble_*.svg",
         "",
         "`-s 0` renders each file at its own size; `-b` is checker, dark, light or RRGGBB.", "",
         "The game rasterises with nanosvg, so the art keeps to paths, basic shapes, fill and stroke,",
         "opacity, transforms and gradients with `gradientUnits=\"userSpaceOnUse\"` defined before use.",
         "No filters, masks, clip paths, `<text>`, `<use>` or style sheets. Sizes below are design px",
         "(480 x 800 screen; one world unit = 100 design px); each file's viewBox equals its size.", "",
         "## Colours", "",
         "Bubble art is 100 x 100 with the bubble centred at (50, 50), radius 47.",
         "Each colour carries its own symbol, so colours can be told apart without hue.", "",
         "| n | colour | base | symbol | files |", "| --- | --- | --- | --- | --- |"]
    for c in COLOURS:
        n = c[0]
        L.append(f"| {n} | {c[1]} | `{c[3]}` | {c[5]} | bubble_{n}, ring_{n}, blank_{n}, changing_{n} |")
    L += ["",
          "* `bubble_N`: plain bubble with the colour's symbol.",
          "* `ring_N`: squirrel trapped in a tinted bubble of that colour; a small badge (lower right) shows the symbol.",
          "* `blank_N`: dark hollow centre with a white \"-1\" (it costs a shot); small symbol below it.",
          "* `changing_N`: two white arrows cycling around a small symbol.",
          "* White (10) has a deep blue symbol (and arrows) and a strong dark rim, so it stands off the",
          "  light field and from the grey iron bubble.", "",
          "### Colour check", "",
          "`colour_check.svg`: the ten colours and, last, the iron bubble; rows top to bottom "
          + ", ".join(COLOUR_CHECK_ROWS) + " (the colour-blindness rows simulated after Machado et al. 2009, "
          "full severity). Each colour must stay told apart by its symbol in every row.", "",
          "![The ten colours and iron: as drawn, greyscale, deuteranopia, protanopia, tritanopia](colour_check.svg)", "",
          "## Other files", "", "| file | viewBox | use |", "| --- | --- | --- |"]
    for name in sorted(out):
        if name.split("_")[0] in ("bubble", "ring", "blank", "changing") and name[:-4].split("_")[-1].isdigit():
            continue
        if name.startswith("cat_"):
            continue
        art = out[name]
        note = NOTES.get(name, "")
        if name.startswith("button_") and not note:
            note = "glossy pill button"
        if name.startswith("icon_"):
            note = "white glyph with a soft shadow"
        L.append(f"| {name} | 0 0 {f(art.w)} {f(art.h)} | {note} |")
    L += ["", "Map path centre line (for placing level nodes), in tile px, 52 px wide:", "",
          f"    {MAP_PATH}", "",
          "## Cat rig", "",
          "The cat is drawn from parts. Each part's viewBox is its size in design px; draw it 1:1.",
          "All angles 0 is the holding pose (paws up, bubble overhead). To place a part, put its pivot",
          "on the attach point of its parent (parent px, before the parent's rotation) and rotate about",
          "the pivot; children follow their parent's transform.", "",
          "The body is the root: put its pivot on the ground at the bottom centre of the screen,",
          "e.g. (240, 792). The cat is then about 142 px from ear tips to feet (175 to the raised",
          "paws, 225 to the top of the loaded bubble).", "",
          "| part | viewBox / size | pivot (part px) | parent | attach on parent (parent px) |",
          "| --- | --- | --- | --- | --- |"]
    for name in CAT_ORDER:
        w, h, pivot, parent, attach = CAT_RIG[name]
        pv = f"({pivot[0]}, {pivot[1]})"
        at = f"({attach[0]}, {attach[1]})" if attach else "screen position"
        L.append(f"| {name}.svg | 0 0 {w} {h} | {pv} | {parent or '-'} | {at} |")
    hx, hy = CAT_HOLD
    bx, by = CAT_RIG["cat_body"][2]
    L += ["",
          "* Pivots: body at the bottom centre (ground), tail at its base, arms at the shoulders, legs at the",
          "  hips, head at the neck. `cat_eyes_closed` has the head's viewBox and pivot: draw it right after",
          "  the head with the same transform (happy closed eyes for the win pose).",
          "* Draw order, back to front: " + ", ".join(CAT_ORDER) + ";",
          "  the loaded bubble goes between the tail and the arms so the paws overlap it.",
          f"* Loaded bubble: 85 px, centre at body px ({hx}, {hy}), i.e. {by - hy} px above the body pivot.",
          "  The paws (arm px (13, 13)) touch its sides there.",
          "* Suggested poses: throw = both arms swing about 25 degrees towards the aim and back;",
          "  win = arms out (left -35, right +35 degrees) with `cat_eyes_closed`; idle = tail swing of",
          "  +-8 degrees and a 1-2 px head bob.", ""]
    return "\n".join(L)


def write_all(out):
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    for name, art in sorted(out.items()):
        data = art.svg()
        total += len(data)
        with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8") as fh:
            fh.write(data)
    with open(os.path.join(OUT_DIR, "README.md"), "w", encoding="utf-8") as fh:
        fh.write(readme(out))
    print(f"make_art: wrote {len(out)} files to {OUT_DIR} ({total // 1024} KB) and README.md")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--preview", metavar="DIR", help="also write preview scenes into DIR")
    args = ap.parse_args()
    out = {}
    build_bubbles(out)
    build_bubble_kinds(out)
    build_effects(out)
    build_cat(out)
    build_scenes_and_ui(out)
    build_map(out)
    out["colour_check.svg"] = colour_check(out)
    # The window's icon: the desktop icon's picture (tools/art/make_icon.py), among the game's art.
    import make_icon  # noqa: E402  (it builds on this module)
    out["app_icon.svg"] = make_icon.icon()
    write_all(out)
    if args.preview:
        write_previews(out, args.preview)


if __name__ == "__main__":
    main()
