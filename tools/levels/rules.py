"""The game's own rule tables, read from the source tree so that the level tools never keep a
copy: the bubble kinds (src/play/Kinds.def) and the score (src/play/Score.def). The rules a
level is checked by (the walls among them), the extra shots of the later levels and the victory
bonus are the game's own C++ ones, run by the levelcheck tool (mapcheck.py).

Each table line is a call NAME(ARG, ...) of a macro that the C++ side defines; the arguments
are identifiers, integers, decimals and double-quoted strings, and a // comment may follow. A
line the compiler would read but this reader cannot is an error, never skipped: a table read
short or shifted would go into the game's files unnoticed.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY = os.path.normpath(os.path.join(HERE, "..", "..", "src", "play"))

_STRING = r'"(?:[^"\\]|\\.)*"'
_LINE = re.compile(r"^\s*(PLAY_\w+)\s*\(((?:%s|[^()\"])*)\)\s*(?://.*)?$" % _STRING)
_ARG = re.compile(r"\s*(%s|[^,\"]*?)\s*(?:,|$)" % _STRING)
_IDENTIFIER = re.compile(r"^[A-Za-z_]\w*$")
_INTEGER = re.compile(r"^-?\d+$")
_DECIMAL = re.compile(r"^-?(?:\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?$")


def _value(text):
    if text.startswith('"'):
        return text[1:-1]
    if _INTEGER.match(text):
        return int(text)
    if _DECIMAL.match(text):
        return float(text)
    if _IDENTIFIER.match(text):
        return text
    raise ValueError("not an identifier, a number or a string: %r" % text)


def parse_table(lines, name="table"):
    """[(macro, [args])] of the lines of a table, in order; ValueError names a bad line."""
    entries = []
    for number, line in enumerate(lines, 1):
        code = line.strip()
        if not code or code.startswith("//"):
            continue
        match = _LINE.match(code)
        try:
            if not match:
                raise ValueError("not one NAME(ARG, ...) call on a line")
            found = _ARG.findall(match.group(2))
            # findall ends with the empty match at the end of the arguments.
            args = [_value(a) for a in found[:-1]] if len(found) > 1 else []
            if not args:
                raise ValueError("no arguments")
        except ValueError as error:
            raise ValueError("%s line %d: %s: %s" % (name, number, error, code)) from None
        entries.append((match.group(1), args))
    return entries


def read_table(name):
    """[(macro, [args])] of a table file in src/play/, in order."""
    with open(os.path.join(PLAY, name), encoding="utf-8") as source:
        return parse_table(source.read().splitlines(), name)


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


def score_table(entries):
    """The score's constants and its reward rows, each at its row number as the game's table
    holds it; ValueError when the rows are not 0, 1, 2... each once."""
    constants, rows = {}, {}
    for macro, args in entries:
        if macro == "PLAY_SCORE":
            constants[args[0]] = args[1]
        elif macro == "PLAY_REWARD":
            if args[0] in rows:
                raise ValueError("Score.def: reward row %r twice" % args[0])
            rows[args[0]] = tuple(args)
    if sorted(rows) != list(range(len(rows))):
        raise ValueError("Score.def: the reward rows are not 0 to %d: %s" % (len(rows) - 1, sorted(rows)))
    return constants, [rows[r] for r in range(len(rows))]


def _score():
    return score_table(read_table("Score.def"))


SCORE, SCORE_RULES = _score()
POINTS_PER_BUBBLE = SCORE["POINTS_PER_BUBBLE"]
REWARD_CAP = len(SCORE_RULES) - 1
# The reward table's columns, as PLAY_REWARD(row, combo, fall) and the table file hold them.
COMBO_COLUMN, FALL_COLUMN = 1, 2
