"""Chapter 5, autumn (levels 81 to 100): six colours. Falling leaves, bare trees, wind
spirals, harvest hearts; blank bubbles, changing bubbles and random cells mixed with everything
met so far. Recipes: see shapes.py.
"""
from shapes import level

LEVELS = [
    level("autumn leaves, six colours", "leaf", "ronynb", 3, seed=81),
    level("a bare tree", "tree", "nroygb", 3, {"I": 2}, seed=82),
    level("the wind's spiral", "spiral", "ronygb", 3, {"~": 4}, seed=83),
    level("a harvest heart", "heart", "ronygk", 3, {"-": 4}, seed=84),
    level("leaves over a wall", ["leaf", "wall"], "ronynb", 4, {"T": 2, "#": 3}, seed=85),
    level("an easy orchard", "flower", "rogynb", 3, seed=86),
    level("a windy arrow", ["arrow", "leaf"], "ronygb", 4, {"~": 5}, seed=87),
    level("acorns in the islands", "islands", "nroygb", 4, {"#": 4, "-": 2}, seed=88),
    level("random leaves", ["leaf", "tree"], "ronynb", 4, {"?": 10}, seed=89),
    level("a pyramid of pumpkins", ["pyramid", "wall"], "oynrgb", 4, {"I": 3, "T": 2}, seed=90),
    level("a star of leaves", "star", "ronygb", 3, {"Z": 1}, seed=91),
    level("a double spiral", ["spiral", "spiral"], "ronygb", 4, {"~": 4, "I": 2}, seed=92),
    level("frost on the leaves", ["leaf", "mountains"], "ronywb", 4, {"#": 7}, seed=93),
    level("blank pumpkins", ["pyramid", "heart"], "oynrgb", 4, {"-": 6, "T": 2}, seed=94),
    level("the orchard in the wind", ["tree", "spiral"], "ronygb", 5, {"~": 5, "Z": 1}, seed=95),
    level("a quiet pond", "fish", "bronyg", 3, seed=96),
    level("harvest islands", ["islands", "islands"], "nroygb", 4, {"#": 4, "I": 2}, seed=97),
    level("a letter in the leaves", ["letter H", "leaf"], "ronygb", 4, {"T": 2, "-": 4}, seed=98),
    level("a storm of leaves", ["leaf", "wall", "leaf"], "ronynb", 5, {"~": 5, "?": 6}, seed=99),
    level("chapter finale: the last warm day", ["tree", "heart", "wall"], "ronygb", 5,
          {"I": 3, "T": 2, "#": 4, "-": 3, "~": 3}, seed=100),
]
