"""Checks a MapData folder by the game's own rules and lists what is wrong with it.

The rules are the level editor's (play::CheckLevel, src/play/LevelRules.cpp); the game's own
readers read the files. Both run in the levelcheck tool (tools/levels/levelcheck.cpp), which
this module runs: the one named by BUBBLEGROVE_LEVELCHECK (CTest sets it), else the one in
build/default (or another build folder) of this source tree.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import rules  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILDS = ("default", "release", "sanitize")
BUILD_HINT = "cmake --preset default && cmake --build --preset default --target levelcheck"


class ToolMissing(Exception):
    """No levelcheck built."""


def tool():
    """The levelcheck tool to run."""
    named = os.environ.get("BUBBLEGROVE_LEVELCHECK")
    if named:
        if not os.access(named, os.X_OK):
            raise ToolMissing(f"BUBBLEGROVE_LEVELCHECK names {named}, which is not a program")
        return named
    for build in BUILDS:
        path = os.path.join(ROOT, "build", build, "tools", "levels", "levelcheck")
        if os.access(path, os.X_OK):
            return path
    raise ToolMissing(f"levelcheck is not built (build it: {BUILD_HINT})")


def run(arguments):
    done = subprocess.run([tool()] + arguments, capture_output=True, text=True, check=False)
    if done.returncode not in (0, 1):
        raise RuntimeError(f"levelcheck {' '.join(arguments)} failed ({done.returncode}): {done.stderr.strip()}")
    return done


def colour_of(kind):
    """The colour 1 to 10 that a kind code shows, or None for a special or unknown kind (the
    game's own rule, from `levelcheck --rules`)."""
    return game_rules()["colour"].get(kind)


def check_folder(folder, last_level):
    """Every problem of the MapData folder's levels 1 to last_level, as text lines; empty when
    it is sound."""
    return run(["--levels", str(last_level), folder]).stdout.splitlines()


def check_files(files, last_level):
    """check_folder for files held in memory as {name: rows}."""
    with tempfile.TemporaryDirectory() as scratch:
        for name, rows in files.items():
            with open(os.path.join(scratch, name), "w", newline="\n") as out:
                for r in rows:
                    out.write("\t".join(str(v) for v in r) + "\n")
        return check_folder(scratch, last_level)


def entries(grid):
    """(start_with_left, [(x, y, kind)]): the map record the game reads from a level file's
    lines (lowest first)."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "level.txt")
        with open(path, "w", newline="\n") as out:
            for r in grid:
                out.write("\t".join(str(v) for v in r) + "\n")
        done = run(["--entries", path])
        if done.returncode != 0:
            raise RuntimeError(f"levelcheck could not read the level: {done.stderr.strip()}")
        lines = done.stdout.splitlines()
    left = lines[0].split()[1] == "1"
    return left, [tuple(int(v) for v in line.split()) for line in lines[1:]]


_RULES = {}


def game_rules(folder=os.path.join(ROOT, "assets", "MapData"), last_level=120):
    """The rules the game counts by, from `levelcheck --rules`, as {"extra": {level: the extra
    shots of levels 1 to last_level}, "bonus": [what a victory pays, by the shots left, by the
    folder's score table], "colour": {kind code: the colour a cell of it shows}}."""
    key = (os.path.abspath(folder), last_level)
    if key not in _RULES:
        done = run(["--rules", "--levels", str(last_level), folder])
        if done.returncode != 0:
            raise RuntimeError(f"levelcheck --rules {folder}: {done.stderr.strip()}")
        extra, bonus, colour = {}, [], {}
        for line in done.stdout.splitlines():
            name, first, second = line.split()
            if name == "extra-shots":
                extra[int(first)] = int(second)
            elif name == "victory-bonus":
                if int(first) != len(bonus):
                    raise RuntimeError(f"levelcheck --rules: victory bonus {first} out of order")
                bonus.append(int(second))
            elif name == "colour":
                colour[int(first)] = int(second)
        _RULES[key] = {"extra": extra, "bonus": bonus, "colour": colour}
    return _RULES[key]
