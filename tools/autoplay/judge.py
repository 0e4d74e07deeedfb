#!/usr/bin/env python3
"""Judges how hard a run of levels is against the figures the level tools recorded.

  judge.py --autoplay PATH --measured MEASURED.tsv --levels A-B [--seeds K] [--band POINTS]

Plays the levels with the model's 2-degree player over seeds 1 to K (autoplay --model; a few
milliseconds a game) and compares its wins with the 2-degree figures of MEASURED.tsv
(tools/levels/measured.tsv, the scene's games of the same player, which the model's agree with
within noise):
  - each level is won at least half as often as recorded, rounded down (16 wins of 40 for a
    level recorded at 32 of 40): a level that became far harder, or cannot be won;
  - the levels' pooled win rate lies within POINTS percentage points of the recorded one (8 by
    default, some three and a half standard errors for a chapter of twenty levels at 40 seeds
    each): the levels as a whole became harder or easier than their figures say.
Prints one line per level and the pooled rates; exit status 1 when a check fails, 2 on bad
arguments or a run that could not play.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
import measure  # noqa: E402  (the reader of the figures it judges against)

LINE = re.compile(r"^level\s+(\d+) \w+: won (\d+)/(\d+)")


def recorded(path, wanted):
    """{level: (wins, games)} of the 2-degree player for the wanted levels."""
    return {level: (row["won"][1], row["games"][1])
            for level, row in measure.read_measured(path).items() if level in wanted}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--autoplay", required=True)
    parser.add_argument("--measured", required=True)
    parser.add_argument("--levels", required=True, help="A-B")
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--band", type=float, default=8.0, help="percentage points")
    args = parser.parse_args()
    first, _, last = args.levels.partition("-")
    wanted = set(range(int(first), int(last or first) + 1))
    figures = recorded(args.measured, wanted)
    if set(figures) != wanted or args.seeds < 1:
        print(f"judge.py: {args.measured} lacks levels {sorted(wanted - set(figures))}", file=sys.stderr)
        return 2
    try:
        run = subprocess.run([args.autoplay, "--levels", args.levels, "--seeds", str(args.seeds), "--noise", "2",
                              "--model"], capture_output=True, text=True, check=False)
    except OSError as error:
        print(f"judge.py: cannot run {args.autoplay}: {error}", file=sys.stderr)
        return 2
    played = {}
    for line in run.stdout.splitlines():
        match = LINE.match(line)
        if match:
            played[int(match[1])] = (int(match[2]), int(match[3]))
    if run.returncode != 0 or set(played) != wanted:
        print(f"judge.py: autoplay exited with {run.returncode} and played {len(played)} of {len(wanted)} levels",
              file=sys.stderr)
        print(run.stderr, file=sys.stderr)
        return 2
    failed = []
    print("level  recorded  model  needs")
    for level in sorted(wanted):
        wins, games = figures[level]
        won, seeds = played[level]
        need = wins * seeds // (2 * games)
        print(f"{level:5}  {wins:3}/{games:<4}  {won:3}/{seeds:<3} {need:3}")
        if won < need:
            failed.append(f"level {level}: won {won} of {seeds}, fewer than half the recorded {wins} of {games}")
    rate_recorded = 100 * sum(w for w, _ in figures.values()) / sum(g for _, g in figures.values())
    rate_model = 100 * sum(w for w, _ in played.values()) / sum(s for _, s in played.values())
    print(f"levels {args.levels} pooled: recorded {rate_recorded:.1f} %, model {rate_model:.1f} %"
          f" (allowed {args.band:g} points apart)")
    if abs(rate_model - rate_recorded) > args.band:
        failed.append(f"levels {args.levels}: the model's 2-degree player wins {rate_model:.1f} %,"
                      f" the recorded figures {rate_recorded:.1f} %")
    for problem in failed:
        print(f"judge.py: {problem}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
