#!/usr/bin/env python3
"""Checks that committed generated files are exactly what their generators write today.

    check_generated.py levels              assets/MapData from tools/levels/make_levels.py
    check_generated.py art                 assets/art from tools/art/make_art.py
    check_generated.py sounds SOUNDSYNTH   assets/sounds/*.wav from the soundsynth program

Each generator runs into a scratch folder (the Python ones from a copy of their tools folder,
so they write beside the copy and never into the tree); then every generated file must equal
its committed twin byte for byte, and every committed file the generator owns must have been
generated. Prints one line per difference; exit status 1 when there is any, 2 on bad use.
"""
import filecmp
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]

# name: (tools folder to copy, script in it, folder it writes under the copy's root, the
# committed files it owns, the game's rule tables it reads)
PYTHON_GENERATORS = {
    "levels": ("levels", "make_levels.py", "assets/MapData", "*.txt", ["src/play/*.def"]),
    "art": ("art", "make_art.py", "assets/art", "*", []),
}


def compare(generated, committed, owned):
    """Differences between a generated folder and the committed one, as report lines."""
    problems = []
    made = {p.name for p in generated.iterdir() if p.is_file()}
    kept = {p.name for p in committed.glob(owned) if p.is_file()}
    for name in sorted(made - kept):
        problems.append(f"{committed.relative_to(ROOT)}/{name}: generated but not committed")
    for name in sorted(kept - made):
        problems.append(f"{committed.relative_to(ROOT)}/{name}: committed but no longer generated")
    for name in sorted(made & kept):
        if not filecmp.cmp(generated / name, committed / name, shallow=False):
            problems.append(f"{committed.relative_to(ROOT)}/{name}: differs from what the generator writes")
    return problems


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        print(done.stdout, end="")
        print(f"check_generated: {' '.join(map(str, command))} failed with {done.returncode}")
        return False
    return True


def check_python(kind, scratch):
    folder, script, writes, owned, reads = PYTHON_GENERATORS[kind]
    copy = scratch / "tools" / folder
    shutil.copytree(ROOT / "tools" / folder, copy, ignore=shutil.ignore_patterns("__pycache__"))
    for pattern in reads:
        for table in ROOT.glob(pattern):
            target = scratch / table.relative_to(ROOT)
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(table, target)
    if not run([sys.executable, str(copy / script)], scratch):
        return ["generator failed"]
    return compare(scratch / writes, ROOT / writes, owned)


def check_sounds(synth, scratch):
    out = scratch / "sounds"
    if not run([synth, str(out)], scratch):
        return ["generator failed"]
    return compare(out, ROOT / "assets" / "sounds", "*.wav")


def main(argv):
    if not argv or argv[0] not in ("levels", "art", "sounds") or (argv[0] == "sounds") != (len(argv) == 2):
        print("usage: check_generated.py levels | art | sounds SOUNDSYNTH", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="bubblegrove-generated-") as tmp:
        scratch = pathlib.Path(tmp)
        problems = check_sounds(argv[1], scratch) if argv[0] == "sounds" else check_python(argv[0], scratch)
    for p in problems:
        print(p)
    if problems:
        print(f"check_generated: {len(problems)} difference(s); rerun the generator and commit its output")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
