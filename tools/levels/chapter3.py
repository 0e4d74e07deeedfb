"""Chapter 3, the lake (levels 41 to 60): five colours and the 15 extra shots of levels 40 and
up. Fish, lily pads on anchors, bridges with gaps and whirlpool spirals; changing bubbles like
ripples and plasma; from level 50 the fields grow taller and scroll. Recipes: see shapes.py.
"""
from shapes import level

LEVELS = [
    level("a fish in the reeds", "fish", "bcgyo", 3, seed=41),
    level("lily pads on anchors", "islands", "gcbyp", 3, seed=42),
    level("ripples that change colour", "fish", "bcoyg", 3, {"~": 6}, seed=43),
    level("a bridge with gaps", "wall", "bcnyg", 4, {"I": 4}, seed=44),
    level("a whirlpool", "spiral", "bcwgy", 3, {"T": 2}, seed=45),
    level("an easy catch", "fish", "bcyrg", 3, seed=46),
    level("plasma in the water", "flower", "bcpyg", 4, {"Z": 2, "~": 3}, seed=47),
    level("frozen lily pads", "islands", "gcbwy", 4, {"#": 6}, seed=48),
    level("a heart on the water", "heart", "rcbwk", 3, {"-": 4, "~": 3}, seed=49),
    level("a deep lake: the field scrolls", ["fish", "wall"], "bcgyo", 4, {"I": 3}, seed=50),
    level("a star in the shallows", "star", "ycbgw", 3, {"T": 2}, seed=51),
    level("two fish, tall", ["fish", "fish"], "bcoyg", 4, {"~": 4}, seed=52),
    level("a bridge over islands", ["wall", "islands"], "bcnyg", 4, {"I": 3, "#": 3}, seed=53),
    level("whirlpool with thunder", "spiral", "bcwgp", 3, {"T": 3, "-": 3}, seed=54),
    level("a tall whirlpool", ["spiral", "flower"], "bcwgy", 4, {"Z": 2}, seed=55),
    level("an easy shore", "leaf", "gcbyo", 3, {"?": 6}, seed=56),
    level("frozen reeds", ["tree", "fish"], "gcbyn", 4, {"#": 6, "I": 2}, seed=57),
    level("arrows in the current", ["arrow", "wall"], "bcryg", 4, {"T": 2, "~": 4}, seed=58),
    level("lily pads over deep water", ["islands", "spiral"], "gcbyp", 4, {"#": 4, "Z": 1}, seed=59),
    level("chapter finale: the lake at night", ["fish", "wall", "islands"], "bcgyp", 5,
          {"I": 3, "T": 2, "~": 4, "#": 4}, seed=60),
]
