"""Chapter 2, the forest (levels 21 to 40): four colours, five from level 31. Pines,
mushrooms, owls, foxes and nests hanging from anchors. What the forest brings: iron and thunder
in one field (a thunder bubble clears the iron rows it strikes). Recipes: see shapes.py.
"""
from shapes import level

# What this chapter brings that the ones before did not (docs/LEVELS.md names it).
BRINGS = "iron and thunder in one field: a thunder bubble clears the iron rows it strikes"

LEVELS = [
    level("a pine in four colours over a hedgehog", ["pine", "hedgehog"], "gnyb", 6, seed=45431,
          squirrel_rows=(0.1, 0.6)),
    level("a birdhouse over the spotted mushrooms", ["birdhouse", "mushroom"], "rwgn", 7, seed=69093,
          squirrel_rows=(0.3, 0.9)),
    level("an acorn over the ferns, its cap frosted", ["acorn", "fern"], "nygb", 5, {"#": 3}, seed=38000,
          squirrel_rows=(0.5, 0.95)),
    level("an owl in the branches over a star", ["owl", "star"], "nyrg", 3, seed=57789,
          squirrel_rows=(0.1, 0.6)),
    level("nests on anchors", "islands", "gnby", 3, {"-": 3}, seed=25),
    level("a hedgehog: an easy one", "hedgehog", "nygb", 3, seed=5026),
    level("a fern with iron stems", "fern", "gyob", 3, {"I": 4}, seed=27),
    level("thunder through an iron log", "log", "nygb", 3, {"I": 4, "T": 2}, seed=4028),
    level("a birdhouse in the frost", "birdhouse", "rnyg", 4, {"#": 5}, squirrel_rows=(0.08, 0.45),
          seed=1029),
    level("the old oak over its roots", ["tree", "log"], "gnyb", 4, {"I": 3, "T": 2}, seed=30),
    level("a fox in five colours over an hourglass", ["fox", "hourglass"], "onwgb", 3, seed=48812),
    level("berries among blank leaves", "berries", "rpgyb", 6, {"-": 4}, seed=491, squirrel_rows=(0.08, 0.45)),
    level("a leaf that changes colour over an acorn", ["leaf", "acorn"], "gyonb", 4, {"~": 4}, seed=98920,
          squirrel_rows=(0.08, 0.45)),
    level("plasma in the target", "target", "rywgb", 3, {"Z": 2, "#": 3}, seed=34),
    level("an arrow of iron and thunder", "arrow", "gnybk", 3, {"I": 4, "T": 2}, seed=35),
    level("chevrons and an arrow through the trees: a rest", ["chevrons", "arrow"], "gnybo", 6, seed=51113),
    level("an owl at night with iron", "owl", "nwybg", 3, {"I": 4, "T": 2}, seed=58508,
          squirrel_rows=(0.08, 0.45), mirror=True),
    level("mushrooms under frost", "mushroom", "rwnyg", 5, {"#": 5, "-": 2}, mirror=True, seed=38),
    level("random cells in the pine", "pine", "gnybo", 4, {"?": 8, "I": 2}, mirror=True, seed=39),
    level("chapter finale: the fox's wood", ["fox", "berries"], "onwgb", 7, {"I": 3, "T": 2, "#": 3},
          seed=40, squirrel_rows=(0.08, 0.45)),
]
