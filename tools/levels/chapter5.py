"""Chapter 5, autumn (levels 81 to 100): six colours. Pumpkins, apples, pears, umbrellas,
maple leaves and lanterns. What autumn brings: changing bubbles beside blank ones (a colour that
will not hold still, and bubbles that cost a shot to burst). Recipes: see shapes.py.
"""
from shapes import level

# What this chapter brings that the ones before did not (docs/LEVELS.md names it).
BRINGS = "changing bubbles beside blank ones: a colour that will not hold still next to bubbles that cost a shot"

LEVELS = [
    level("a pumpkin over a heart of the harvest", ["pumpkin", "heart"], "onygrw", 5, seed=79072),
    level("an apple over the maple leaves", ["apple", "maple leaf"], "rkgnyw", 5, {"-": 3}, seed=25736),
    level("a pear over the chestnuts", ["pear", "chestnut"], "ygnbrw", 6, {"~": 5}, seed=14229,
          squirrel_rows=(0.08, 0.45)),
    level("an umbrella in the rain", "umbrella", "rpbcny", 3, {"~": 3, "-": 3}, seed=2084),
    level("a basket over the orchard", ["basket", "tree"], "nygrbo", 6, {"I": 3, "T": 2}, seed=25176,
          squirrel_rows=(0.1, 0.6)),
    level("a maple leaf: a rest", "maple leaf", "ornygb", 3, seed=86, squirrel_rows=(0.1, 0.6)),
    level("a cob of corn among the leaves", ["corn", "leaf"], "ygnorb", 4, {"#": 3}, seed=7218,
          squirrel_rows=(0.08, 0.45)),
    level("a crescent moon", "crescent moon", "ywbpnc", 5, {"~": 4, "-": 2}, seed=68081,
          squirrel_rows=(0.08, 0.45)),
    level("a lantern in the dusk", "lantern", "ornypb", 4, {"Z": 1, "#": 4}, seed=40839),
    level("grapes over a basket", ["grapes", "basket"], "pkgnyo", 8, {"~": 3, "-": 3}, seed=54410,
          squirrel_rows=(0.1, 0.6)),
    level("a chestnut in its shell", "chestnut", "nogyrb", 3, {"I": 3}, squirrel_rows=(0.08, 0.45),
          seed=1091),
    level("a scarecrow", "scarecrow", "ynorbg", 3, {"-": 4, "I": 4}, seed=20289, squirrel_rows=(0.08, 0.45)),
    level("a heart of the harvest", "heart", "rkonyg", 4, {"~": 4, "#": 2}, seed=7193),
    level("a star of leaves", "star", "yorngb", 6, {"T": 2, "-": 3}, seed=59002, squirrel_rows=(0.1, 0.6)),
    level("a pumpkin in the wind", "pumpkin", "onygrb", 4, {"~": 3, "-": 3, "I": 1}, seed=48885,
          squirrel_rows=(0.5, 0.95)),
    level("a quiet orchard over the corn: a rest", ["apple", "corn"], "rkgnyb", 4, {"?": 5}, seed=84994,
          squirrel_rows=(0.08, 0.45), mirror=True),
    level("pears in the wind", "pear", "ygnbro", 5, {"~": 3, "T": 2}, seed=3405, squirrel_rows=(0.08, 0.45),
          mirror=True),
    level("an umbrella of blanks", "umbrella", "rpbcny", 3, {"-": 5, "#": 2}, seed=1862,
          squirrel_rows=(0.08, 0.45), mirror=True),
    level("the moon over the lantern", ["crescent moon", "lantern"], "ywbpno", 4,
          {"~": 3, "-": 3, "Z": 1}, mirror=True, squirrel_rows=(0.1, 0.6), seed=99),
    level("chapter finale: the last warm day", ["scarecrow", "grapes"], "ynorbp", 6,
          {"~": 4, "-": 3, "I": 3, "T": 2}, seed=6277, squirrel_rows=(0.1, 0.6), mirror=True),
]
