"""The grove beyond the play area (backdrop.svg, written by make_art.py), shown beside it in a
wide window and above and below it in a tall one.

The tile is 480 x 800 like the screens and is laid side by side, every other one mirrored, so
its left and right edges need not match. Its sky, hills and grass sit at the heights of the
game's own background, a little deeper in colour, so the play area stays the brightest part.
Each chapter's world has its own (backdrop_forest.svg and so on), in the colours of its game
background.
"""
import random

from make_art import SCENE_LOOKS, bush, cloud, flower, mushroom, pine, scene_details, sky, tree, tuft
from svgkit import Art, circle, ellipse, path, rect


def trunk(a, x, w, seed):
    """A big grove trunk from the canopy to the grass, with its roots."""
    bark = a.lin(x, 0, x + w, 0, [(0, "#5a3318"), (0.45, "#8f5a30"), (0.8, "#7a4a28"), (1, "#4f2c14")])
    a.add(path(f"M{x},0 L{x + w},0 L{x + w + 4},700 C{x + w + 20},740 {x + w + 40},770 {x + w + 60},800 "
               f"L{x - 60},800 C{x - 40},770 {x - 20},740 {x - 4},700 Z", fill=bark))
    rnd = random.Random(seed)
    for i in range(4):
        bx = x + w * (0.18 + 0.21 * i)
        y = rnd.uniform(-40, 10)
        while y < 690:
            ln = rnd.uniform(40, 90)
            a.add(path(f"M{bx:.1f},{y:.1f} C{bx + 3:.1f},{y + ln * .35:.1f} {bx - 3:.1f},{y + ln * .65:.1f} "
                       f"{bx:.1f},{y + ln:.1f}", fill="none", stroke="#3e2210", stroke_width=2,
                       opacity=0.45, stroke_linecap="round"))
            y += ln + rnd.uniform(14, 40)
    a.add(ellipse(x + w / 2, rnd.uniform(320, 420), w * 0.2, 9, fill="#3e2210", opacity=0.55))


def deeper(colour, by=0.9):
    """The colour a shade deeper, so the play area stays the brightest part."""
    value = int(colour[1:], 16)
    channels = [min(255, int(((value >> shift) & 255) * by)) for shift in (16, 8, 0)]
    return "#" + "".join(f"{c:02x}" for c in channels)


def backdrop(scene="meadow"):
    if scene == "meadow":
        return meadow_backdrop()
    look = SCENE_LOOKS[scene]
    a = Art(480, 800)
    top, bottom, mid = (deeper(c, 0.93) for c in look["sky"])
    a.add(rect(0, 0, 480, 800, fill=sky(a, top, bottom, mid, 640)))
    cloud(a, 90, 120, 1.2, 0.45)
    cloud(a, 360, 220, 1.0, 0.35)
    cloud(a, 230, 420, 0.8, 0.25)
    a.add(path("M0,540 C90,505 170,520 250,540 C330,560 400,515 480,530 L480,660 L0,660 Z",
               fill=deeper(look["far"])))
    scene_details(a, scene, 500) if scene in ("forest", "snow") else None
    leaf, leaf_dark, leaf_light, bark = (deeper(c) for c in look["trees"])
    a.add(path("M0,585 C90,570 170,598 250,592 C330,586 400,570 480,582 L480,660 L0,660 Z",
               fill=deeper(look["near"])))
    if scene == "lake":
        scene_details(a, scene, 500)
    elif scene != "snow":
        for x, y, s in ((200, 592, 0.6), (360, 586, 0.5)):
            tree(a, x, y, s, leaf=leaf, leaf_dark=leaf_dark, leaf_light=leaf_light, trunk=bark)
    trunk(a, 70, 62, 11)
    ground = a.lin(0, 640, 0, 800, [(0, deeper(look["ground"][0])), (0.5, deeper(look["ground"][1])),
                                    (1, deeper(look["ground"][2]))])
    a.add(path("M0,650 C80,634 160,660 240,646 C320,632 400,656 480,642 L480,800 L0,800 Z", fill=ground))
    if scene in ("hills", "autumn"):
        scene_details(a, scene, 500)
    for x, y, s in ((160, 700, 1), (230, 750, 1.1), (330, 712, 1), (420, 760, 1.2), (20, 740, 0.9)):
        tuft(a, x, y, s, col=deeper(look["tuft"]))
    for x, y, col in ((190, 726, look["flowers"][0]), (300, 690, look["flowers"][1]),
                      (400, 730, look["flowers"][2]), (260, 776, look["flowers"][0])):
        flower(a, x, y, 1.0, col)
    bush(a, 300, 672, 1.0, col=deeper(look["bush"][0]), light=deeper(look["bush"][1]))
    bush(a, 455, 690, 0.8, col=deeper(look["bush"][0]), light=deeper(look["bush"][1]))
    dark, mid_leaf, light = (deeper(c) for c in look["canopy"])
    for x, y, r, col in ((20, 10, 60, dark), (100, -20, 54, mid_leaf), (180, 6, 46, dark),
                         (260, -24, 52, mid_leaf), (340, 0, 48, dark), (420, -16, 56, mid_leaf),
                         (490, 12, 50, dark)):
        a.add(circle(x, y, r, fill=col))
    for x, y in ((60, 24), (230, 18), (400, 26)):
        a.add(circle(x, y, 12, fill=light, opacity=0.6))
    return a


def meadow_backdrop():
    a = Art(480, 800)
    a.add(rect(0, 0, 480, 800, fill=sky(a, "#86c9ee", "#d9efc9", "#bfe3f5", 640)))
    cloud(a, 90, 120, 1.2, 0.45)
    cloud(a, 360, 220, 1.0, 0.35)
    cloud(a, 230, 420, 0.8, 0.25)
    # far hills and pines, then nearer hills with round trees
    a.add(path("M0,540 C90,505 170,520 250,540 C330,560 400,515 480,530 L480,660 L0,660 Z", fill="#b9dcaa"))
    for x, y, s in ((40, 545, 0.9), (120, 530, 0.7), (300, 548, 0.8), (440, 532, 0.75)):
        pine(a, x, y, s, col="#8fbf86", dark="#7aad73")
    a.add(path("M0,585 C90,570 170,598 250,592 C330,586 400,570 480,582 L480,660 L0,660 Z", fill="#a7d693"))
    for x, y, s in ((200, 592, 0.6), (360, 586, 0.5)):
        tree(a, x, y, s, leaf="#9fd18a", leaf_dark="#8dc479", leaf_light="#b5dea3", trunk="#9c8a70")
    trunk(a, 70, 62, 11)
    # the grass at the game's own height, a shade deeper
    ground = a.lin(0, 640, 0, 800, [(0, "#8ad062"), (0.5, "#62b247"), (1, "#469538")])
    a.add(path("M0,650 C80,634 160,660 240,646 C320,632 400,656 480,642 L480,800 L0,800 Z", fill=ground))
    for x, y, s in ((160, 700, 1), (230, 750, 1.1), (330, 712, 1), (420, 760, 1.2), (20, 740, 0.9)):
        tuft(a, x, y, s, col="#3a8c36")
    for x, y, col in ((190, 726, "#ffffff"), (300, 690, "#ffd1e8"), (400, 730, "#ffe37a"), (260, 776, "#ffffff")):
        flower(a, x, y, 1.0, col)
    mushroom(a, 350, 784, 1.0)
    bush(a, 300, 672, 1.0)
    bush(a, 455, 690, 0.8)
    # the canopy along the top
    for x, y, r, col in ((20, 10, 60, "#357f34"), (100, -20, 54, "#3c9a3a"), (180, 6, 46, "#357f34"),
                         (260, -24, 52, "#3c9a3a"), (340, 0, 48, "#357f34"), (420, -16, 56, "#3c9a3a"),
                         (490, 12, 50, "#357f34")):
        a.add(circle(x, y, r, fill=col))
    for x, y in ((60, 24), (230, 18), (400, 26)):
        a.add(circle(x, y, 12, fill="#7cc75c", opacity=0.6))
    return a

