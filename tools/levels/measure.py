#!/usr/bin/env python3
"""Measures the levels with the autoplay player and tunes their shots and star scores.

  measure.py play  --autoplay PATH --out GAMES.tsv [--levels A-B] [--seeds K] [--jobs J]
                   [--shots N] [--model]
      Writes the levels into a scratch asset folder (with every stock set to N when given),
      plays each level with the three players (clean, 2 and 4 degrees of aim error) over K
      seeds, J processes at a time, and writes one line per game. --model plays the model's
      games (the rules and the bot without a scene, autoplay --model): a whole pass in about
      two minutes, for a first look; the shipped figures come from the scene's games.
  measure.py tune  GAMES.tsv --shots N
      From games played with a stock of N shots (large enough never to run out), sets each
      level's stock in tuning.tsv so that the 2-degree player wins the level at its target
      rate (see TARGET) and the clean player wins at least 39 games in 40.
  measure.py record GAMES.tsv
      From games played with the shipped stocks, sets the star scores in tuning.tsv and
      writes the figures of every level to measured.tsv (read by make_docs.py and CTest).

Star rule: one star for any win (the first marker sits just below the lowest winning score
of the three players), two stars at the 2-degree player's median score, three stars at the
clean player's 80th percentile.
"""
import argparse
import concurrent.futures
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
import rules  # noqa: E402

PLAYERS = (("clean", 0), ("2deg", 2), ("4deg", 4))
EXTRA_SHOTS_FROM = 40  # levels from here on start with 15 shots more than their table says
EXTRA_SHOTS = 15
MEASURED = os.path.join(HERE, "measured.tsv")
CHUNK = 10  # seeds a process plays

# The 2-degree player's target win rate: each chapter a step harder; inside a chapter a
# saw-tooth of five levels (an easy one after each hard one) and the chapter's last level
# the hardest of all. Chapter 1 is won every time.
CHAPTER_RATE = (1.00, 0.95, 0.88, 0.80, 0.72, 0.64)
SAW = (+0.06, 0.00, -0.03, -0.06, -0.10)
FINALE = -0.07


def target(level):
    chapter, place = (level - 1) // 20, (level - 1) % 20
    if chapter == 0:
        return 1.0
    rate = CHAPTER_RATE[chapter] + SAW[place % 5] + (FINALE if place == 19 else 0)
    return max(0.25, min(1.0, rate))


def extra(level):
    return EXTRA_SHOTS if level >= EXTRA_SHOTS_FROM else 0


def scratch_assets(shots):
    """A scratch asset folder: the shipped art and sounds, freshly written level files."""
    folder = tempfile.mkdtemp(prefix="bubblegrove-levels-")
    assets = os.path.join(HERE, "..", "..", "assets")
    for name in os.listdir(assets):
        if name != "MapData":
            os.symlink(os.path.abspath(os.path.join(assets, name)), os.path.join(folder, name))
    levels = make_levels.all_levels()
    tuning = make_levels.read_tuning()
    for level in levels:  # a level not tuned yet starts with a placeholder row
        tuning.setdefault(level["number"], (60, 1000, 2000, 3000))
    files = make_levels.build(levels, tuning, shots)
    make_levels.write_folder(files, os.path.join(folder, "MapData"))
    return folder


def play_one(autoplay, assets, level, noise, first_seed, seeds, model=False):
    env = dict(os.environ, BUBBLEGROVE_ASSETS=assets)
    command = [autoplay, "--level", str(level), "--first-seed", str(first_seed), "--seeds", str(seeds),
               "--noise", str(noise), "--games"] + (["--model"] if model else [])
    out = subprocess.run(command, env=env, capture_output=True, text=True, check=False).stdout
    games = []
    for line in out.splitlines():
        fields = line.split()
        if fields[:1] == ["game"]:
            games.append((level, noise, int(fields[2]), fields[3], int(fields[4]), int(fields[5])))
    return games


def play(args):
    first, last = (int(v) for v in args.levels.split("-"))
    assets = scratch_assets(args.shots)
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            # Runs of ten seeds, the tallest fields (the longest games) first, so that the
            # processes finish together.
            rows = {level["number"]: len(level["rows"]) for level in make_levels.all_levels()}
            order = sorted(range(first, last + 1), key=lambda level: -rows[level])
            runs = [pool.submit(play_one, args.autoplay, assets, level, noise, seed,
                                min(CHUNK, args.seeds - seed + 1), args.model)
                    for level in order for _, noise in PLAYERS for seed in range(1, args.seeds + 1, CHUNK)]
            for done, run in enumerate(concurrent.futures.as_completed(runs), start=1):
                if done % 30 == 0:
                    print(f"{done} of {len(runs)} runs played", flush=True)
            games = [game for run in runs for game in run.result()]
    finally:
        shutil.rmtree(assets)
    with open(args.out, "w") as out:
        out.write("# level\tnoise\tseed\tend\tshots_left\tscore\n")
        for game in sorted(games):
            out.write("\t".join(str(v) for v in game) + "\n")
    print(f"{len(games)} games written to {args.out}")


def read_games(path):
    """{(level, noise): [(end, shots_left, score)]}"""
    games = {}
    with open(path) as source:
        for line in source:
            if line.startswith("#") or not line.strip():
                continue
            level, noise, _seed, end, left, score = line.split("\t")
            games.setdefault((int(level), int(noise)), []).append((end, int(left), int(score)))
    return games


def write_tuning(tuning):
    with open(make_levels.TUNING, "w") as out:
        out.write("# level\tshots\tstar1\tstar2\tstar3\t(written by measure.py; shots as in the table,"
                  " without the 15 extra shots of levels 40 and up)\n")
        for level in sorted(tuning):
            out.write("\t".join(str(v) for v in (level, *tuning[level])) + "\n")


def needed(games, stock):
    """The smallest stock with which each game is still played as it was (infinite for a game
    not won): one shot more than it used. The game does win when the last shot of the stock
    frees the last squirrel, but with a stock of exactly the shots used the last throw is not
    the same: no bubble waits beside it, so the player cannot swap in the waiting bubble it threw
    with the large stock; the colour of that bubble is never drawn, which changes the random
    draws after it (queue colours, the kind of a reward shot); and a blank's deduction landing
    at a stock of one also takes the waiting bubble."""
    return sorted(stock - left + 1 if end == "won" else math.inf for end, left, _ in games)


def tune(args):
    games = read_games(args.games)
    tuning = make_levels.read_tuning()
    for level in sorted({level for level, _ in games}):
        stock = args.shots + extra(level)
        clean = needed(games[(level, 0)], stock)
        noisy = needed(games.get((level, 2), []), stock)
        finite = [v for v in noisy if not math.isinf(v)]
        rate = target(level)
        if not finite:  # no 2-degree games: a quarter more than the clean player's worst game
            shots = math.ceil(clean[-1] * 1.25)
        elif rate >= 1.0:
            shots = finite[-1] + 4
        else:
            shots = noisy[max(0, math.ceil(rate * len(noisy)) - 1)]
            if math.isinf(shots):  # the target is out of reach: as many as the 2-degree player won with
                shots = finite[-1]
        # The clean player must win 39 of 40: it may miss one game at most.
        shots = max(shots, clean[max(0, len(clean) - 1 - len(clean) // 40)])
        if math.isinf(shots):
            print(f"level {level}: not won often enough even with {stock} shots", file=sys.stderr)
            continue
        table = max(1, int(shots) - extra(level))
        old = tuning.get(level, (0, 1000, 2000, 3000))
        tuning[level] = (table, *old[1:])
        print(f"level {level}: target {rate:.2f}, stock {int(shots)} (table {table})")
    write_tuning(tuning)


def percentile(values, p):
    values = sorted(values)
    rank = max(1, min(len(values), math.ceil(p * len(values))))
    return values[rank - 1]


def round_down(value, step=50):
    return max(step, value // step * step)


def bonus(left):
    """The victory bonus of the shots left (each pays the fall reward of that many bubbles)."""
    return rules.victory_bonus(left)


def at_stock(games, generous, tuning):
    """Games played with `generous` shots, as they end with each level's shipped stock: won
    when the stock holds one shot more than they used (see needed), with the shots left and
    the victory bonus of that stock. The player does not look at the stock, so the shots up to
    the win are the same."""
    converted = {}
    for (level, noise), played in games.items():
        stock = tuning[level][0] + extra(level)
        big = generous + extra(level)
        converted[(level, noise)] = []
        for end, left, score in played:
            used = big - left
            if end == "won" and used + 1 <= stock:
                converted[(level, noise)].append(("won", stock - used, score - bonus(left) + bonus(stock - used)))
            else:
                converted[(level, noise)].append(("lost", 0, 0))
    return converted


def record(args):
    tuning = make_levels.read_tuning()
    games = {}
    if args.generous:
        games = at_stock(read_games(args.generous), args.shots, tuning)
    for path in args.games:
        games.update(read_games(path))
    levels = {level["number"]: level for level in make_levels.all_levels()}
    rows = []
    for number in sorted({level for level, _ in games}):
        by = {noise: games[(number, noise)] for _, noise in PLAYERS}
        wins = {noise: [g for g in by[noise] if g[0] == "won"] for noise in by}
        scores = [g[2] for noise in wins for g in wins[noise]]
        shots = tuning[number][0]
        if scores:
            one = round_down(int(min(scores) * 0.9))
            two = round_down(int(statistics.median(g[2] for g in wins[2]))) if wins[2] else one + 50
            three = round_down(percentile([g[2] for g in wins[0]], 0.8)) if wins[0] else two + 50
            two = max(two, one + 50)
            three = max(three, two + 50)
            tuning[number] = (shots, one, two, three)
        rows.append([number, (number - 1) // 20 + 1]
                    + [v for _, noise in PLAYERS for v in (len(wins[noise]), len(by[noise]))]
                    + [int(statistics.median(g[1] for g in wins[noise])) if wins[noise] else 0
                       for _, noise in PLAYERS]
                    + [round(target(number) * 100)])
    write_tuning(tuning)
    with open(MEASURED, "w") as out:
        out.write("# level\tchapter\twon_clean\tgames_clean\twon_2deg\tgames_2deg\twon_4deg\tgames_4deg\t"
                  "left_clean\tleft_2deg\tleft_4deg\ttarget_2deg_percent\t(written by measure.py record;"
                  " shots left are medians of the wins)\n")
        for row in rows:
            out.write("\t".join(str(v) for v in row) + "\n")
    print(f"star scores of {len(rows)} levels set in tuning.tsv; figures in {MEASURED}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("play")
    p.add_argument("--autoplay", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--levels", default="1-120")
    p.add_argument("--seeds", type=int, default=40)
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--shots", type=int)
    p.add_argument("--model", action="store_true", help="the model's games instead of the scene's")
    t = sub.add_parser("tune")
    t.add_argument("games")
    t.add_argument("--shots", type=int, required=True)
    r = sub.add_parser("record")
    r.add_argument("games", nargs="*", help="games played with the shipped stocks")
    r.add_argument("--generous", help="games played with --shots N, counted as with the shipped stocks")
    r.add_argument("--shots", type=int, default=150)
    args = parser.parse_args()
    {"play": play, "tune": tune, "record": record}[args.command](args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
