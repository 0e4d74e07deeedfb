"""The game's own rule tables, read from the source tree so that the level tools never keep a
copy: the bubble kinds (src/play/Kinds.def), the score (src/play/Score.def), the extra shots of
the later levels (src/play/Stock.def). The rules a level is checked by (the walls among them)
are the game's own C++ ones, run by the levelcheck tool (mapcheck.py).

Each table line is a call NAME(ARG, ...) of a macro that the C++ side defines; the arguments
are identifiers, integers, decimals and double-quoted strings.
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
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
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
# The reward table's columns, as PLAY_REWARD(row, combo, fall) and the table file hold them.
COMBO_COLUMN, FALL_COLUMN = 1, 2
VICTORY_BONUS_COLUMN = SCORE["VICTORY_BONUS_COLUMN"]


def victory_bonus(left):
    """What a victory's `left` spare shots pay together: each the VICTORY_BONUS_COLUMN of the
    reward table's row for that many shots (the game's play::score::VictoryBonusEach)."""
    return left * SCORE_RULES[max(0, min(left, REWARD_CAP))][VICTORY_BONUS_COLUMN]


STOCK = {name: value for _, (name, value) in read_table("Stock.def")}
EXTRA_SHOTS_FROM = STOCK["EXTRA_SHOTS_FROM"]
EXTRA_SHOTS = STOCK["EXTRA_SHOTS"]


def extra_shots(level):
    """The shots level `level` starts with beyond its table row (the game's play::LevelShots)."""
    return EXTRA_SHOTS if level >= EXTRA_SHOTS_FROM else 0

