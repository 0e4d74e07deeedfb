"""Chapter 5, autumn (levels 81 to 100): six colours. Pumpkins, apples, pears, umbrellas,
maple leaves and lanterns. What autumn brings: changing bubbles beside blank ones (a colour that
will not hold still, and bubbles that cost a shot to burst). Recipes: see shapes.py.
"""
from shapes import level

# What this chapter brings that the ones before did not (docs/LEVELS.md names it).
BRINGS = "changing bubbles beside blank ones: a colour that will not hold still next to bubbles that cost a shot"

LEVELS = [
    level("a pumpkin", "pumpkin", "onygrw", 3, seed=81),
    level("an apple with a leaf", "apple", "rkgnyw", 4, {"-": 3}, seed=1082),
    level("a pear in the grass", "pear", "ygnbrw", 3, {"~": 4}, squirrel_rows=(0.08, 0.45), seed=3083),
    level("an umbrella in the rain", "umbrella", "rpbcny", 3, {"~": 3, "-": 3}, seed=2084),
    level("a basket over the orchard", ["basket", "tree"], "nygrbo", 4,
          {"I": 3, "T": 2}, squirrel_rows=(0.1, 0.6), seed=85),
    level("a maple leaf: a rest", "maple leaf", "ornygb", 3, seed=86, squirrel_rows=(0.1, 0.6)),
    level("a cob of corn", "corn", "ygnorb", 3, {"#": 4}, squirrel_rows=(0.08, 0.45), seed=87),
    level("a crescent moon", "crescent moon", "ywbpnc", 3, {"~": 4, "-": 2}, squirrel_rows=(0.08, 0.45),
          seed=15088),
    level("a lantern in the dusk", "lantern", "ornypb", 4, {"Z": 1, "#": 3}, seed=89),
    level("grapes over a basket", ["grapes", "basket"], "pkgnyo", 5, {"~": 3, "-": 3}, squirrel_rows=(0.1,
          0.6), seed=1090),
    level("a chestnut in its shell", "chestnut", "nogyrb", 3, {"I": 3}, squirrel_rows=(0.08, 0.45),
          seed=1091),
    level("a scarecrow", "scarecrow", "ynorbg", 4, {"-": 4, "I": 3}, squirrel_rows=(0.08, 0.45),
          seed=25092),
    level("a heart of the harvest", "heart", "rkonyg", 4, {"~": 4, "#": 2}, seed=93),
    level("a star of leaves", "star", "yorngb", 4, {"T": 2, "-": 3}, seed=94),
    level("a pumpkin in the wind", "pumpkin", "onygrb", 4, {"~": 3, "-": 3, "I": 2}, squirrel_rows=(0.5, 0.95), seed=95),
    level("a quiet orchard: a rest", "apple", "rkgnyb", 3, {"?": 5}, mirror=True, squirrel_rows=(0.08, 0.45),
          seed=4096),
    level("pears in the wind", "pear", "ygnbro", 4, {"~": 4, "T": 2}, mirror=True, squirrel_rows=(0.08,
          0.45), seed=13097),
    level("an umbrella of blanks", "umbrella", "rpbcny", 4, {"-": 5, "#": 2}, mirror=True, squirrel_rows=(0.08, 0.45), seed=98),
    level("the moon over the lantern", ["crescent moon", "lantern"], "ywbpno", 4,
          {"~": 3, "-": 3, "Z": 1}, mirror=True, squirrel_rows=(0.1, 0.6), seed=99),
    level("chapter finale: the last warm day", ["scarecrow", "grapes"], "ynorbp", 6, {"~": 4, "-": 3, "I": 2,
          "T": 2}, mirror=True, squirrel_rows=(0.1, 0.6), seed=1100),
]
