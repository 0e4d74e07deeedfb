"""Chapter 4, the hills (levels 61 to 80): five colours, six from level 71. Sunrises,
castles, windmills, sheep, tents and kites. What the hills bring: plasma against frost (a
plasma bubble thaws and takes the frozen bubbles around it). Recipes: see shapes.py.
"""
from shapes import level

# What this chapter brings that the ones before did not (docs/LEVELS.md names it).
BRINGS = "plasma against frost: a plasma bubble takes the frozen bubbles around it"

LEVELS = [
    level("sunrise over the fields", ["sunrise", "checks"], "yorgn", 7, {"#": 2}, seed=90285,
          squirrel_rows=(0.3, 0.9)),
    level("a castle on the hill", "castle", "wnrbg", 3, {"I": 3}, seed=25062),
    level("a windmill with frozen sails over a zigzag path", ["windmill", "zigzag"], "nwrgb", 3,
          {"#": 5, "Z": 1}, seed=52737),
    level("sheep among the flowers", ["sheep", "flower"], "wngby", 7, {"-": 4}, seed=73631),
    level("a tall castle over a wall", ["castle", "wall"], "wnrbg", 4, {"I": 3, "T": 2}, squirrel_rows=(0.1, 0.6), seed=65),
    level("a tent: a rest", "tent", "orgyb", 6, seed=53399, squirrel_rows=(0.08, 0.45)),
    level("a kite over the rainbow", ["kite", "rainbow"], "rybgw", 3, {"~": 4}, seed=89939,
          squirrel_rows=(0.1, 0.6)),
    level("mountains in the frost", "mountains", "gnywb", 8, {"#": 6, "Z": 1}, seed=16238),
    level("a hot-air balloon", "balloon", "rywbg", 4, {"T": 2, "I": 2}, squirrel_rows=(0.08, 0.45), seed=69),
    level("a house on the slope", ["house", "mountains"], "rnywg", 4, {"#": 4, "Z": 1}, seed=70),
    level("a rainbow in six colours", "rainbow", "roygbp", 3, seed=71),
    level("a pyramid of stones", "pyramid", "nygwbr", 3, {"I": 4}, seed=172, squirrel_rows=(0.5, 0.95)),
    level("a letter on the hill", "letter H", "grynbw", 3, {"#": 4, "Z": 1}, seed=73),
    level("a zigzag path", "zigzag", "nygwbo", 4, {"-": 3, "T": 2}, seed=2074),
    level("sheep over the pyramid", ["sheep", "pyramid"], "wngbyr", 6, {"#": 4, "~": 3}, seed=58066,
          squirrel_rows=(0.1, 0.6)),
    level("an arch of stone: a rest", "arch", "nwgbyo", 3, {"?": 5}, mirror=True, seed=676),
    level("a house in the frost", "house", "rnywgb", 4, {"#": 6, "Z": 1}, mirror=True, squirrel_rows=(0.08,
          0.45), seed=5077),
    level("a windmill with iron", "windmill", "nwrgby", 4, {"I": 4, "T": 2}, mirror=True, seed=4078),
    level("a tent under a kite", ["kite", "tent"], "orgybw", 4, {"~": 3, "-": 3}, mirror=True, seed=79),
    level("chapter finale: the high pass", ["sunrise", "balloon"], "yorgnb", 5,
          {"I": 3, "T": 2, "#": 4, "Z": 1}, seed=16305, mirror=True),
]
