"""Chapter 4, the hills (levels 61 to 80): five colours, six from level 71. Mountains,
pyramids, stone walls with gaps and letters cut in the hillside; iron and thunder in tall
fields. Recipes: see shapes.py.
"""
from shapes import level

LEVELS = [
    level("mountains", "mountains", "gnywb", 3, seed=61),
    level("a pyramid of stones", "pyramid", "nygwb", 3, {"I": 4}, seed=62),
    level("a letter on the hill", "letter H", "grynb", 3, seed=63),
    level("stone walls with gaps", "wall", "nwgyb", 4, {"I": 5}, seed=64),
    level("a tall pyramid", ["pyramid", "wall"], "nygwb", 4, {"T": 3}, seed=65),
    level("an easy slope", "mountains", "gnyrb", 3, seed=66),
    level("frozen peaks", "mountains", "wbgny", 4, {"#": 8}, seed=67),
    level("arrows up the hill", ["arrow", "pyramid"], "gnyrb", 4, {"I": 3}, seed=68),
    level("a walled spiral", "spiral", "nwgyb", 3, {"I": 4, "-": 3}, seed=69),
    level("six colours on the slopes", ["mountains", "wall"], "gnywbr", 4, {"T": 2}, seed=70),
    level("a hill of hearts", "heart", "rkgnyb", 3, seed=71),
    level("iron terraces", ["wall", "wall"], "nwgybr", 4, {"I": 6}, seed=72),
    level("islands over the valley", ["islands", "mountains"], "gnybrw", 4, {"#": 4}, seed=73),
    level("thunder over a pyramid", ["pyramid", "pyramid"], "nygwbr", 4, {"T": 4, "I": 2}, seed=74),
    level("the letter and the wall", ["letter H", "wall"], "grynbw", 4, {"-": 4, "~": 3}, seed=75),
    level("a resting meadow on the hill", "flower", "rgybnw", 3, seed=76),
    level("plasma in the rocks", ["mountains", "pyramid"], "gnywbr", 4, {"Z": 2, "I": 3}, seed=77),
    level("frozen terraces", ["wall", "mountains"], "wbgnyr", 4, {"#": 6, "T": 2}, seed=78),
    level("a spiral in the hill", ["spiral", "wall"], "nwgybr", 4, {"I": 3, "~": 4}, seed=79),
    level("chapter finale: the high pass", ["mountains", "wall", "pyramid"], "gnywbr", 5,
          {"I": 4, "T": 3, "#": 4, "-": 2}, seed=80),
]
