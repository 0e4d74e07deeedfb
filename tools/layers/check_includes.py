#!/usr/bin/env python3
"""Checks that every #include in src/ runs down the game's stack of folders.

    app -> scenes -> gameplay -> board -> bubble -> play
        -> decor -> audio -> ads -> level -> persistence -> platform

A game folder may include its own headers and those of any folder below it; platform/ never
includes a game header; play/ includes only level/ and platform/core/Math.h; and its own folders (core, render, ui, backend/sdl, ...) include each
other without a cycle (engine/, the composition root, sits above core/). SDL headers
belong to platform/backend/sdl/ only, Box2D to platform/physics/ only and tweeny to
platform/tween/ only. Prints one line per include that
breaks a rule and exits 1 when there is any; --list prints the stack and exits.

Run from anywhere: python3 tools/layers/check_includes.py [--expect FILE] [SOURCE_ROOT]
With --expect the report must equal FILE's lines (the checker's own test) and the exit status
says whether it did.
"""
import pathlib
import re
import sys

# Top to bottom. A folder may include the folders after it.
GAME_STACK = ["app", "scenes", "gameplay", "board", "bubble", "play",
              "decor", "audio", "ads", "level", "persistence"]

# Folders that may include less than everything below them: the rules (play/) are plain data
# over the level tables and the engine's math, so that the bot and the tools can run them
# without a scene.
ONLY = {"play": ("play/", "level/", "platform/core/Math.h")}

# Third-party headers and the only engine folder that may include each.
THIRD_PARTY = [
    (re.compile(r"^SDL2?/|^SDL(_\w+)?\.h$"), "platform/backend/sdl"),
    (re.compile(r"^box2d/"), "platform/physics"),
    (re.compile(r"^tweeny/|^tweeny\.h$"), "platform/tween"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".cpp")


def folder_of(relative):
    """The layer of a path under src/: a game folder name, or platform/<sub>."""
    parts = relative.split("/")
    if parts[0] != "platform":
        return parts[0]
    if len(parts) > 2 and parts[1] == "backend" and parts[2] in ("sdl", "headless"):
        return "platform/backend/" + parts[2]
    return "platform/" + parts[1] if len(parts) > 2 else "platform"


def rank(folder):
    """Higher is nearer the top; platform is the bottom, unknown folders rank None."""
    if folder.startswith("platform"):
        return 0
    if folder in GAME_STACK:
        return len(GAME_STACK) - GAME_STACK.index(folder)
    return None


def check_file(path, relative, engine_edges):
    problems = []
    own = folder_of(relative)
    own_rank = rank(own)
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, target = match.groups()
        where = f"src/{relative}:{number}: #include {quote}{target}{'>' if quote == '<' else quote}"
        for pattern, owner in THIRD_PARTY:
            if pattern.search(target) and own != owner:
                problems.append(f"{where}: only {owner}/ may include this library")
        if quote != '"':
            continue
        allowed = ONLY.get(own)
        if allowed and not target.startswith(allowed) and "/" in target:
            problems.append(f"{where}: {own}/ may include only " + ", ".join(allowed))
            continue
        first = target.split("/")[0]
        if "/" not in target or rank(first) is None:
            continue
        other = folder_of(target)
        other_rank = rank(other)
        if own_rank is None:
            problems.append(f"{where}: src/{own}/ is not in the stack (tools/layers/check_includes.py)")
        elif other == own or own == "platform":
            continue
        elif other.startswith("platform") and own.startswith("platform"):
            engine_edges.setdefault((own, other), where)
        elif own.startswith("platform") and not other.startswith("platform"):
            problems.append(f"{where}: the engine layer never includes a game header")
        elif other_rank >= own_rank:
            problems.append(f"{where}: {own}/ sits below {other}/ and may not include it")
    return problems


def engine_cycles(edges):
    """A report line for each cycle among the engine folders."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    # Tarjan's strongly connected components.
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.add(w)
                if w == v:
                    break
            components.append(component)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    problems = []
    for component in components:
        if len(component) < 2:
            continue
        names = ", ".join(sorted(c + "/" for c in component))
        links = [edges[(a, b)] for a, b in sorted(edges) if a in component and b in component]
        problems.append(f"engine folders include each other in a cycle ({names}): " + "; ".join(links))
    return problems


def main(argv):
    if "--list" in argv:
        print(" -> ".join(GAME_STACK + ["platform"]))
        return 0
    expect = None
    if "--expect" in argv:
        at = argv.index("--expect")
        if at + 1 >= len(argv):
            print("check_includes: --expect needs a file", file=sys.stderr)
            return 2
        expect = pathlib.Path(argv[at + 1])
        argv = argv[:at] + argv[at + 2:]
    args = [a for a in argv if not a.startswith("-")]
    root = pathlib.Path(args[0]) if args else pathlib.Path(__file__).resolve().parents[2] / "src"
    if not root.is_dir():
        print(f"check_includes: no source folder at {root}", file=sys.stderr)
        return 2
    problems = []
    engine_edges = {}
    for path in sorted(root.rglob("*")):
        if path.suffix in SOURCES and path.is_file():
            problems += check_file(path, path.relative_to(root).as_posix(), engine_edges)
    problems += engine_cycles(engine_edges)
    if expect is not None:
        wanted = expect.read_text(encoding="utf-8").splitlines()
        if problems == wanted:
            return 0
        print("check_includes: the report differs from " + str(expect), file=sys.stderr)
        for line in sorted(set(wanted) - set(problems)):
            print("missing: " + line)
        for line in sorted(set(problems) - set(wanted)):
            print("unexpected: " + line)
        return 1
    for p in problems:
        print(p)
    if problems:
        print(f"check_includes: {len(problems)} problem(s) with the stack", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
