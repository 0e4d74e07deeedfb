"""The game's own rule tables, read from the source tree so that the level tools never keep a
copy: the bubble kinds (src/play/Kinds.def) and the score (src/play/Score.def).

Each table line is a call NAME(ARG, ...) of a macro that the C++ side defines; the arguments
are identifiers, integers and double-quoted strings.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY = os.path.normpath(os.path.join(HERE, "..", "..", "src", "play"))

_LINE = re.compile(r"^\s*(PLAY_\w+)\((.*)\)\s*$")
_ARG = re.compile(r'\s*("(?:[^"\\]|\\.)*"|[^,]+?)\s*(?:,|$)')


def _value(text):
    if text.startswith('"'):
        return text[1:-1]
    try:
        return int(text)
    except ValueError:
        return text


def read_table(name):
    """[(macro, [args])] of a table file in src/play/, in order."""
    entries = []
    with open(os.path.join(PLAY, name), encoding="utf-8") as source:
        for line in source:
            match = _LINE.match(line)
            if match:
                args = [_value(a) for a in _ARG.findall(match.group(2))]
                entries.append((match.group(1), args))
    return entries


def _kinds():
    table = {"colour_letters": "", "kinds": {}, "letters": {}, "modifiers": {}, "modifier_letters": {}}
    for macro, (name, code, letter) in read_table("Kinds.def"):
        table[name] = code
        if macro == "PLAY_COLOURS":
            table["colour_letters"] = letter
        elif macro == "PLAY_KIND":
            table["kinds"][name] = code
            if letter:
                table["letters"][letter] = code
        elif macro == "PLAY_MODIFIER":
            table["modifiers"][name] = code
            table["modifier_letters"][letter] = code
        elif macro == "PLAY_CODE_RULE" and letter:
            table["changing_letter"] = letter
    return table


KINDS = _kinds()
COLOURS = KINDS["COLOURS"]
COLOUR_LETTERS = KINDS["colour_letters"]
CODE_FACTOR = KINDS["CODE_FACTOR"]
CHANGING_BASE = KINDS["CHANGING_BASE"]
CHANGING_LETTER = KINDS["changing_letter"]
# Layout letter -> plain kind code, and modifier letter -> modifier.
KIND_LETTERS = KINDS["letters"]
MODIFIER_LETTERS = KINDS["modifier_letters"]
# The plain IDs of special bubbles (every kind but the empty cell).
SPECIAL_IDS = {code for name, code in KINDS["kinds"].items() if code != KINDS["EMPTY"]}
RANDOM_COLOUR = KINDS["RANDOM_COLOUR"]


def _score():
    constants, rows = {}, []
    for macro, args in read_table("Score.def"):
        if macro == "PLAY_SCORE":
            constants[args[0]] = args[1]
        elif macro == "PLAY_REWARD":
            rows.append(tuple(args))
    return constants, rows


SCORE, SCORE_RULES = _score()
POINTS_PER_BUBBLE = SCORE["POINTS_PER_BUBBLE"]
REWARD_CAP = len(SCORE_RULES) - 1
FALL_COLUMN = 2


def victory_bonus(left):
    """What a victory's `left` spare shots pay together: each the fall reward of that many
    bubbles (the game's play::score::VictoryBonusEach)."""
    return left * SCORE_RULES[max(0, min(left, REWARD_CAP))][FALL_COLUMN]
