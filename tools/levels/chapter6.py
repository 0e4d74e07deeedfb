"""Chapter 6, snow (levels 101 to 120): six colours, seven from level 111. Snowflakes,
snowmen, stars and frozen mountains, with much ice; the tallest fields of the game and every
kind of bubble together at the end. Recipes: see shapes.py.
"""
from shapes import level

LEVELS = [
    level("a snowflake", "snowflake", "wbcpyr", 3, seed=101),
    level("a snowman", "snowman", "wbnroc", 3, {"#": 4}, seed=102),
    level("an icy star", "star", "ywbcpr", 3, {"#": 6}, seed=103),
    level("frozen mountains", "mountains", "wbcgpy", 4, {"#": 8, "I": 2}, seed=104),
    level("snow on the pyramid", ["pyramid", "snowflake"], "wbcpyr", 4, {"T": 2, "#": 4}, seed=105),
    level("an easy snowfall", "snowflake", "wbcyrg", 3, seed=106),
    level("a tall snowman", ["snowman", "wall"], "wbnroc", 4, {"#": 5, "-": 3}, seed=107),
    level("icicles of iron", ["mountains", "wall"], "wbcgpy", 4, {"I": 5, "#": 3}, seed=108),
    level("a frozen spiral", ["spiral", "snowflake"], "wbcpyr", 4, {"~": 4, "#": 4}, seed=109),
    level("the snowy wood", ["tree", "tree"], "wgbcyr", 4, {"T": 3, "#": 4}, seed=110),
    level("seven colours of frost", "snowflake", "wbcpyrg", 3, seed=111),
    level("stars over the ice", ["star", "islands"], "ywbcprg", 4, {"#": 5, "Z": 1}, seed=112),
    level("an ice wall", ["wall", "wall", "wall"], "wbcpyrg", 4, {"I": 4, "#": 6}, seed=113),
    level("a snowman's heart", ["snowman", "heart"], "wbnrocg", 4, {"-": 4, "~": 3}, seed=114),
    level("a blizzard", ["snowflake", "spiral"], "wbcpyrg", 5, {"~": 5, "?": 6, "#": 3}, seed=115),
    level("a clear night", "star", "ywbcprg", 3, seed=116),
    level("frozen islands", ["islands", "mountains"], "wbcgpyr", 4, {"#": 8, "T": 2}, seed=117),
    level("the long slope", ["mountains", "pyramid", "wall"], "wbcgpyr", 5, {"I": 4, "T": 3}, seed=118),
    level("a tower of snow", ["snowman", "snowflake", "pyramid"], "wbnrocg", 5,
          {"#": 6, "-": 3, "~": 3, "Z": 1}, seed=119),
    level("finale: winter's end", ["snowflake", "star", "wall", "heart"], "wbcpyrg", 6,
          {"I": 4, "T": 3, "#": 6, "-": 3, "~": 4, "?": 4, "Z": 1}, seed=120),
]
