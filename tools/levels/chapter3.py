"""Chapter 3, the lake (levels 41 to 60): five colours and the 15 extra shots of levels 40 and
up. Ducks, boats, frogs, lily pads and waves, and deep water that scrolls. What the lake
brings: ripples under the ice, changing bubbles together with frozen ones and thunder.
Recipes: see shapes.py.
"""
from shapes import level

# What this chapter brings that the ones before did not (docs/LEVELS.md names it).
BRINGS = "ripples under the ice: changing bubbles together with frozen ones and thunder"

LEVELS = [
    level("a duck on the water", "duck", "ybcgw", 3, seed=41, squirrel_rows=(0.1, 0.6)),
    level("a sailing boat", "boat", "wrnbc", 3, seed=42, squirrel_rows=(0.1, 0.6)),
    level("a frog on a lily pad", "frog", "gyrbc", 3, {"~": 4}, seed=43),
    level("a fish over the checked lake bed", ["fish", "checks"], "obcgy", 3, {"-": 3}, seed=79146),
    level("deep water: the field scrolls", ["waves", "lily pad"], "bcgyp", 4, seed=7245),
    level("a drop of water: a rest", "drop", "cbwgy", 3, seed=7546),
    level("a shell with plasma", "shell", "pkybc", 3, {"Z": 2}, seed=67161),
    level("a turtle under frost", "turtle", "gnbcy", 3, {"#": 5}, seed=48),
    level("a crab among iron stones", "crab", "rowbc", 4, {"I": 4}, seed=3049),
    level("the lighthouse over deep water", ["lighthouse", "waves"], "rwybc", 4, {"T": 2, "~": 3},
          seed=50),
    level("lily pads on anchors", "islands", "gcbyp", 4, {"#": 3}, seed=27931),
    level("a whirlpool", "spiral", "bcwgy", 3, {"T": 1}, seed=30175),
    level("a bridge of blank stones", "arch", "nwgbc", 3, {"-": 4}, seed=1053),
    level("deep water under the boat", ["boat", "fish"], "wrnbc", 6, {"~": 4, "I": 2}, seed=24941,
          squirrel_rows=(0.08, 0.45)),
    level("a tall shell: changing ripples", ["shell", "drop"], "pkybc", 4, {"~": 4, "#": 2}, seed=55),
    level("a quiet pond with a flower: a rest", ["lily pad", "flower"], "gybcp", 2, {"?": 4}, seed=47337,
          squirrel_rows=(0.1, 0.6), mirror=True),
    level("ducks in the frost", "duck", "ywbcg", 4, {"#": 5, "T": 1}, mirror=True, seed=4057),
    level("a frog with plasma and iron", "frog", "gyrbc", 3, {"Z": 1, "I": 3}, seed=64380,
          squirrel_rows=(0.1, 0.6), mirror=True),
    level("the turtle's deep dive", ["turtle", "spiral"], "gnbcy", 4, {"~": 3, "#": 3}, mirror=True,
          seed=1059),
    level("chapter finale: the lake at night", ["crab", "lighthouse"], "rowbc", 5,
          {"I": 3, "T": 2, "~": 3, "#": 3}, mirror=True, seed=7460),
]
