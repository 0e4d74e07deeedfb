"""Chapter 6, snow (levels 101 to 120): six colours, seven from level 111. Snowflakes,
snowmen, snowy pines, igloos, penguins and bells. What the snow brings: ice everywhere, frozen
bubbles over iron, anchors and random cells, and every kind of bubble together at the end.
Recipes: see shapes.py.
"""
from shapes import level

# What this chapter brings that the ones before did not (docs/LEVELS.md names it).
BRINGS = "ice over everything: frozen bubbles with iron, anchors and random cells, and every kind together at the end"

LEVELS = [
    level("a snowflake", "snowflake", "wbcpyr", 3, {"#": 3}, seed=201, squirrel_rows=(0.5, 0.95)),
    level("a snowman", "snowman", "wbnroc", 3, {"#": 4}, squirrel_rows=(0.08, 0.45), seed=102),
    level("a pine in the snow", "snowy pine", "gwnbc", 7, {"#": 4, "I": 2}, seed=35930,
          squirrel_rows=(0.08, 0.45)),
    level("a mitten", "mitten", "rwbcyp", 3, {"?": 4, "#": 3}, seed=104),
    level("an igloo over the ice", ["igloo", "icicles"], "wcbpyr", 5, {"#": 4, "I": 2}, seed=77507,
          squirrel_rows=(0.5, 0.95)),
    level("a penguin by the igloo: a rest", ["penguin", "igloo"], "nwobcy", 3, seed=86266),
    level("a bell of ice", "bell", "ynwbcr", 3, {"#": 4, "T": 2}, seed=42322, squirrel_rows=(0.08, 0.45)),
    level("a sled in the snow", "sled", "rnwbcy", 3, {"I": 3, "#": 4}, squirrel_rows=(0.08, 0.45),
          seed=108),
    level("a candy cane", "candy cane", "rwgbcy", 4, {"?": 5, "#": 3}, squirrel_rows=(0.08, 0.45), seed=109),
    level("a gift under the pine", ["gift", "snowy pine"], "rgywbc", 5, {"#": 4, "Z": 1}, seed=67719,
          squirrel_rows=(0.1, 0.6)),
    level("a crystal in seven colours", "crystal", "cbwpyrg", 3, {"#": 3}, squirrel_rows=(0.08, 0.45), seed=111),
    level("a snow globe", "snow globe", "bwcryng", 3, {"~": 3, "#": 3}, seed=619, squirrel_rows=(0.3, 0.9)),
    level("a comet in the night", "comet", "ywbcprg", 4, {"T": 2, "#": 4}, seed=78852,
          squirrel_rows=(0.08, 0.45)),
    level("a mug of cocoa", "mug", "rnwybcg", 4, {"-": 3, "#": 3}, squirrel_rows=(0.08, 0.45), seed=114),
    level("a flake of the blizzard", "snowflake", "wbnrocg", 6, {"#": 4, "?": 4}, seed=80683,
          squirrel_rows=(0.5, 0.95)),
    level("diamonds of ice: a rest", "diamonds", "cbwpyrg", 3, mirror=True, seed=116),
    level("a penguin on thin ice", "penguin", "nwobcyg", 4, {"#": 6, "I": 2}, mirror=True, squirrel_rows=(0.08, 0.45), seed=117),
    level("a bell over the sled", ["bell", "sled"], "ynwbcrg", 4, {"#": 4, "T": 2, "-": 2}, mirror=True,
          squirrel_rows=(0.1, 0.6), seed=118),
    level("a comet over the ice", "comet", "ywbcprg", 4, {"#": 5, "~": 3, "Z": 1},
          mirror=True, squirrel_rows=(0.08, 0.45), seed=119),
    level("finale: winter's end", ['crystal', 'mitten'], 'cbwpyrg', 5, {'I': 3, 'T': 2, '#': 5, '-': 2,
          '~': 3, '?': 3, 'Z': 1}, seed=20198, mirror=True),
]
