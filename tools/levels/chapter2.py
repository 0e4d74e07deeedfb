"""Chapter 2, the forest (levels 21 to 40): four colours, five from level 31. Trees, leaves,
arrows and nests hanging from anchors; iron trunks, thunder and frozen bubbles come back one at
a time, then together. Recipes: see shapes.py.
"""
from shapes import level

LEVELS = [
    level("four colours in a tree", "tree", "gnyb", 3, seed=21),
    level("a leaf of pairs", "leaf", "gyon", 3, seed=22),
    level("an arrow pointing up", "arrow", "rgbn", 3, seed=23),
    level("nests on anchors", "islands", "gnby", 3, seed=24),
    level("frozen bark", "tree", "gnyr", 3, {"#": 6}, seed=25),
    level("an easy leaf after the frost", "leaf", "rony", 2, seed=26),
    level("iron in the undergrowth", "wall", "gnbk", 3, {"I": 5}, seed=27),
    level("thunder through the branches", "tree", "gnyb", 3, {"T": 3}, seed=28),
    level("a mushroom heart", "heart", "rwgn", 3, {"#": 4}, seed=29),
    level("first five-colour wood", "pyramid", "gnyrb", 4, {"I": 3}, seed=30),
    level("a spiral path, five colours", "spiral", "gnybp", 3, seed=31),
    level("blank bubbles in the ferns", "leaf", "gyonb", 3, {"-": 4}, seed=32),
    level("changing bubbles in the leaves", "flower", "rgnyb", 3, {"~": 5}, seed=33),
    level("nests with frozen eggs", "islands", "gnbyw", 3, {"#": 5}, seed=34),
    level("plasma in the clearing", "star", "gnyrb", 4, {"Z": 2}, seed=35),
    level("arrow through the trees", "arrow", "gnybk", 3, {"T": 2, "I": 2}, seed=36),
    level("a leaf with iron veins", "leaf", "gonyr", 3, {"I": 4, "#": 3}, seed=37),
    level("thunder over the wall", "wall", "gnybr", 4, {"T": 3, "-": 3}, seed=38),
    level("random cells in the canopy", "tree", "gnybo", 4, {"?": 8, "#": 3}, seed=39),
    level("chapter finale: the tall wood", ["tree", "islands"], "gnybr", 4, {"I": 3, "T": 2, "#": 4},
          seed=40),
]
