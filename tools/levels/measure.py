#!/usr/bin/env python3
"""Measures the levels with the autoplay player and tunes their shots and star scores.

  measure.py play  --autoplay PATH --out GAMES.tsv [--levels A-B,C,...] [--seeds K] [--jobs J]
                   [--shots N] [--first-seed S] [--noises 0,2,3,4] [--scene]
      Writes the levels into a scratch asset folder (with every stock set to N when given),
      plays each level with the players (clean, 2, 3 and 4 degrees of aim error; --noises) over K
      seeds, J processes at a time, and writes one line per game. The games are the model's (the
      rules and the bot without a scene, autoplay --model; the whole 19,200-game pass in under a
      minute on 4 processes), whose win rates are the scene's within noise; --scene plays them
      through the real game instead (some seven times the CPU), whose games also give the frames
      a game takes: a model game has none, so its lines leave the frames column out and the
      minutes per attempt of record and check stay 0.0 (not measured) unless the games were
      played with --scene.
  measure.py tune  GAMES.tsv --shots N
      From games played with a stock of N shots (large enough never to run out), sets each
      level's stock in tuning.tsv so that the 2-degree player wins the level at its target
      rate (see TARGET) and the clean player wins at least 39 games in 40.
  measure.py record GAMES.tsv | --generous GAMES.tsv --shots N
      From games played with the shipped stocks (or with N shots, counted as they end with the
      shipped stocks), sets the star scores in tuning.tsv and writes the figures of every level
      to measured.tsv (read by make_docs.py and CTest).
  measure.py check GAMES.tsv --shots N
      From games played with N shots on seeds the tuning never used, checks what the campaign
      promises (see goals) and prints the pooled saw-tooth; exit status 1 when a goal is missed.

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
NOISES = (0, 2, 3, 4)  # the players a play run plays: the three above and a 3-degree one
EXTRA_SHOTS_FROM = rules.EXTRA_SHOTS_FROM  # levels from here on start with more shots than their table says
EXTRA_SHOTS = rules.EXTRA_SHOTS
MEASURED = os.path.join(HERE, "measured.tsv")
CHECKED = os.path.join(HERE, "checked.txt")
CHUNK = 10  # seeds a process plays

# The 2-degree player's target win rate: each chapter a step harder; inside a chapter a
# saw-tooth of five levels (an easy one after each hard one) and the chapter's last level
# the hardest of all. Chapter 1 is won every time.
CHAPTER_RATE = (1.00, 0.95, 0.92, 0.80, 0.72, 0.64)
SAW = (+0.06, 0.00, -0.03, -0.06, -0.10)
SLOPE = -0.02  # each five levels of a chapter a little harder than the five before
FINALE = -0.07
# What the stocks must hold beyond the target (see tune): the clean player's margin over its
# longest game of the tuning seeds, the 3-degree player's least win rate, and the longest stock
# against the 2-degree player's wins.
CLEAN_MARGIN = 0.12
FINALE_GAP = 0.15  # how much more often the finale's last four are won than the finale, at least
LEAST_3DEG = 0.15
STOCK_OVER_P90 = 1.3
PERSON_SECONDS_A_THROW = 2.0


def target(level):
    chapter, place = (level - 1) // 20, (level - 1) % 20
    if chapter == 0:
        return 1.0
    rate = CHAPTER_RATE[chapter] + SAW[place % 5] + SLOPE * (place // 5) + (FINALE if place == 19 else 0)
    return max(0.25, min(1.0, rate))


def extra(level):
    return rules.extra_shots(level)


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
    games, frames = [], 0
    for line in out.splitlines():
        fields = line.split()
        if fields[:1] == ["game"]:
            games.append((level, noise, int(fields[2]), fields[3], int(fields[4]), int(fields[5])))
        elif "frames med" in line:  # the run's summary: the median game's length in frames
            frames = int(line.split("frames med")[1].split()[0])
    if model:  # the model plays no frames: its 0 is no measurement
        return games
    return [game + (frames,) for game in games]


def play(args):
    wanted = set()
    for part in args.levels.split(","):  # "21-120" or "40,61-65"
        first, _, last = part.partition("-")
        wanted.update(range(int(first), int(last or first) + 1))
    assets = scratch_assets(args.shots)
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            # Runs of ten seeds, the tallest fields (the longest games) first, so that the
            # processes finish together.
            rows = {level["number"]: len(level["rows"]) for level in make_levels.all_levels()}
            order = sorted(wanted, key=lambda level: -rows[level])
            noises = [int(v) for v in args.noises.split(",")]
            first_seed, end = args.first_seed, args.first_seed + args.seeds
            runs = [pool.submit(play_one, args.autoplay, assets, level, noise, seed, min(CHUNK, end - seed),
                                not args.scene)
                    for level in order for noise in noises for seed in range(first_seed, end, CHUNK)]
            for done, run in enumerate(concurrent.futures.as_completed(runs), start=1):
                if done % 30 == 0:
                    print(f"{done} of {len(runs)} runs played", flush=True)
            games = []
            for run in runs:  # a run that could not play is reported, the others are kept
                try:
                    games += run.result()
                except OSError as error:
                    print(f"measure.py: a run failed: {error}", file=sys.stderr)
    finally:
        shutil.rmtree(assets)
    with open(args.out, "w") as out:
        out.write("# level\tnoise\tseed\tend\tshots_left\tscore\tframes (the median game of its run of ten; scene games only)\n")
        for game in sorted(games):
            out.write("\t".join(str(v) for v in game) + "\n")
    print(f"{len(games)} games written to {args.out}")


def read_games(path, frames=None):
    """{(level, noise): [(end, shots_left, score)]}; `frames`, when given, gathers
    {(level, noise): [frames of the run's median game]}."""
    games = {}
    with open(path) as source:
        for line in source:
            if line.startswith("#") or not line.strip():
                continue
            level, noise, _seed, end, left, score, *rest = line.rstrip("\n").split("\t")
            games.setdefault((int(level), int(noise)), []).append((end, int(left), int(score)))
            if frames is not None and rest:
                frames.setdefault((int(level), int(noise)), []).append(int(rest[0]))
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


def won_rate(needs, stock):
    return sum(1 for v in needs if v <= stock) / len(needs) if needs else 0.0


def tune(args):
    """Each level's stock from games played with a stock too large to run out:
    - the 2-degree player wins at the level's target rate (target());
    - the clean player's longest game fits with a margin (CLEAN_MARGIN, at least two shots), so
      that the stock holds on seeds the tuning never saw;
    - the 3-degree player wins at least LEAST_3DEG of its games (no wall for a clumsier hand);
    - no stock exceeds the 90th percentile of the 2-degree player's winning games by more than
      STOCK_OVER_P90 (no shots to spare by the dozen), nor four times the clean player's median
      game (a level the clean player wins in under a quarter of its stock is a walk-over).
    The clean player's margin comes first, then the caps, then the 3-degree player's share."""
    games = read_games(args.games)
    tuning = make_levels.read_tuning()
    stocks = {}
    for level in sorted({level for level, _ in games}):
        stock = args.shots + extra(level)
        clean = needed(games[(level, 0)], stock)
        noisy = needed(games.get((level, 2), []), stock)
        clumsy = needed(games.get((level, 3), []), stock)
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
        if clumsy and level > 20:
            enough = clumsy[max(0, math.ceil(LEAST_3DEG * len(clumsy)) - 1)]
            if not math.isinf(enough):
                shots = max(shots, enough)
        if finite and level > 20:
            wins = [v - 1 for v in finite if v <= shots]
            if wins:
                shots = min(shots, math.floor(percentile(wins, 0.9) * STOCK_OVER_P90))
        clean_used = [v - 1 for v in clean if not math.isinf(v)]
        if clean_used and level > 20:  # not a walk-over: the clean player needs a quarter of the stock
            shots = min(shots, 4 * statistics.median(clean_used))
        worst = clean[-1]
        if math.isinf(worst):
            print(f"level {level}: the clean player lost with {stock} shots", file=sys.stderr)
            worst = clean[max(0, len(clean) - 1 - len(clean) // 40)]
        if math.isinf(worst):
            print(f"level {level}: not won often enough even with {stock} shots", file=sys.stderr)
            continue
        shots = max(shots, worst + max(2, math.ceil(CLEAN_MARGIN * worst)) if level > 20 else worst)
        table = max(1, int(shots) - extra(level))
        stocks[level] = (table + extra(level), noisy)
        old = tuning.get(level, (0, 1000, 2000, 3000))
        tuning[level] = (table, *old[1:])
        shots = table + extra(level)
        print(f"level {level}: target {rate:.2f}, stock {shots} (table {table}): 2deg {won_rate(noisy, shots):.2f}"
              f" 3deg {won_rate(clumsy, shots):.2f} clean {won_rate(clean, shots):.2f}")
    # A chapter's finale is the hardest of its last five: where the clean player's margin leaves
    # it easier than one of them, that one gets the shots to be won more often than the finale.
    for finale in range(40, 121, 20):
        if finale not in stocks:
            continue
        bar = won_rate(stocks[finale][1], stocks[finale][0]) + FINALE_GAP
        for level in range(finale - 4, finale):
            if level in stocks:
                stock, noisy = stocks[level]
                more = [v for v in noisy if v > stock and not math.isinf(v)]
                while won_rate(noisy, stock) <= bar and more:
                    stock = more.pop(0)
                if stock != stocks[level][0]:
                    tuning[level] = (stock - extra(level), *tuning[level][1:])
                    print(f"level {level}: stock {stock}, won more often than its chapter's finale")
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


def attempt_minutes(generous_games, frames, stock, generous):
    """The 2-degree player's median attempt in minutes at a person's pace: its throws with the
    shipped stock, each taking the bot's time (the median game's frames over its throws, from
    the games played with `generous` shots) plus PERSON_SECONDS_A_THROW."""
    throws = [generous - left if end == "won" else generous for end, left, _ in generous_games]
    if not throws or not frames:
        return 0.0
    bot = statistics.median(frames) / 60 / max(1, statistics.median(throws))
    shipped = [min(stock, t + 1) for t in throws]
    return statistics.median(shipped) * (bot + PERSON_SECONDS_A_THROW) / 60


def figures(games, tuning, frames=None, generous_games=None, generous=150):
    """Each level's figures from games counted with the shipped stocks: won share per player,
    median shots left, the clean player's median shots used, and minutes per attempt."""
    rows = {}
    for number in sorted({level for level, _ in games}):
        stock = tuning[number][0] + extra(number)
        by = {noise: games.get((number, noise), []) for noise in NOISES}
        wins = {noise: [g for g in by[noise] if g[0] == "won"] for noise in by}
        rate = {noise: len(wins[noise]) / len(by[noise]) if by[noise] else 0.0 for noise in by}
        left = {noise: int(statistics.median(g[1] for g in wins[noise])) if wins[noise] else 0 for noise in by}
        minutes = 0.0
        if frames is not None and generous_games is not None:
            minutes = attempt_minutes(generous_games.get((number, 2), []), frames.get((number, 2), []), stock,
                                      generous + extra(number))
        rows[number] = dict(stock=stock, by=by, wins=wins, rate=rate, left=left, minutes=minutes,
                            clean_used=stock - left[0] if wins[0] else stock)
    return rows


def goals(rows):
    """What the campaign promises, checked on measured figures; returns the broken promises."""
    problems = []
    for number, row in rows.items():
        if row["by"][0] and len(row["wins"][0]) < len(row["by"][0]) - len(row["by"][0]) // 40:
            problems.append(f"level {number}: the clean player wins {len(row['wins'][0])} of {len(row['by'][0])}")
        if number > 20 and row["by"][3] and row["rate"][3] < 0.10:
            problems.append(f"level {number}: the 3-degree player wins {row['rate'][3]:.0%}")
        if number > 20 and row["clean_used"] * 4 < row["stock"]:
            problems.append(f"level {number}: the clean player needs {row['clean_used']} of {row['stock']} shots")
        used = [row["stock"] - g[1] for g in row["wins"][2]]
        if number > 20 and used and row["stock"] > STOCK_OVER_P90 * percentile(used, 0.9):
            problems.append(f"level {number}: a stock of {row['stock']} against the 2-degree player's 90th"
                            f" percentile of {percentile(used, 0.9)} shots")
        if row["minutes"] > 4:
            problems.append(f"level {number}: an attempt takes {row['minutes']:.1f} minutes")
    for chapter in range(2, 7):
        levels = [n for n in range(chapter * 20 - 19, chapter * 20 + 1) if n in rows]
        if len(levels) < 20:
            continue
        rates = [rows[n]["rate"][2] for n in levels]
        middle = statistics.median(rates)
        for n, r in zip(levels, rates):
            if r < middle / 2:
                problems.append(f"level {n}: a wall, the 2-degree player wins {r:.0%} (chapter median {middle:.0%})")
        if rates[-1] > min(rates[-5:]):
            problems.append(f"chapter {chapter}: the finale is not the hardest of the last five")
        if statistics.mean(rates[:5]) <= statistics.mean(rates[-5:]):
            problems.append(f"chapter {chapter}: the first five are not easier than the last five")
    for noise in (2, 3):
        means = [statistics.mean(rows[n]["rate"][noise] for n in range(c * 20 - 19, c * 20 + 1) if n in rows)
                 for c in range(2, 7) if any(n in rows for n in range(c * 20 - 19, c * 20 + 1))]
        if any(b >= a for a, b in zip(means, means[1:])):
            problems.append(f"the {noise}-degree player's curve does not fall by chapter: "
                            + ", ".join(f"{m:.0%}" for m in means))
    return problems


def sawtooth(rows, noise=2):
    """The win rate by place in the five-level saw-tooth, pooled over chapters 2 to 6."""
    return [statistics.mean(rows[n]["rate"][noise] for n in range(21, 121) if n in rows and (n - 1) % 5 == k)
            for k in range(5)]


def check(args):
    tuning = make_levels.read_tuning()
    frames = {}
    generous_games = read_games(args.games, frames)
    rows = figures(at_stock(generous_games, args.shots, tuning), tuning, frames, generous_games, args.shots)
    problems = goals(rows)
    for problem in problems:
        print(f"measure.py: {problem}")
    print("saw-tooth (2-degree, pooled): " + " ".join(f"{r:.0%}" for r in sawtooth(rows)))
    print(f"{len(rows)} levels measured; {len(problems)} goals missed")
    with open(CHECKED, "w") as out:  # docs/LEVELS.md lists them
        out.write("# goals the check seeds show missed (written by measure.py check)\n")
        out.writelines(problem + "\n" for problem in problems)
    return 1 if problems else 0


def record(args):
    tuning = make_levels.read_tuning()
    games, frames, generous_games = {}, {}, {}
    if args.generous:
        generous_games = read_games(args.generous, frames)
        games = at_stock(generous_games, args.shots, tuning)
    for path in args.games:
        games.update(read_games(path))
    rows_by = figures(games, tuning, frames, generous_games, args.shots)
    rows = []
    for number in sorted(rows_by):
        by = {noise: games.get((number, noise), []) for noise in NOISES}
        wins = {noise: [g for g in by[noise] if g[0] == "won"] for noise in by}
        scores = [g[2] for noise in wins for g in wins[noise]]
        shots = tuning[number][0]
        if scores and number >= args.stars_from:
            one = round_down(int(min(scores) * 0.9))
            two = round_down(int(statistics.median(g[2] for g in wins[2]))) if wins[2] else one + 50
            three = round_down(percentile([g[2] for g in wins[0]], 0.8)) if wins[0] else two + 50
            two = max(two, one + 50)
            three = max(three, two + 50)
            tuning[number] = (shots, one, two, three)
        left = rows_by[number]["left"]
        rows.append([number, (number - 1) // 20 + 1]
                    + [v for _, noise in PLAYERS for v in (len(wins[noise]), len(by[noise]))]
                    + [left[noise] for _, noise in PLAYERS]
                    + [round(target(number) * 100), len(wins[3]), len(by[3]), left[3],
                       f"{rows_by[number]['minutes']:.1f}"])
    write_tuning(tuning)
    with open(MEASURED, "w") as out:
        out.write("# level\tchapter\twon_clean\tgames_clean\twon_2deg\tgames_2deg\twon_4deg\tgames_4deg\t"
                  "left_clean\tleft_2deg\tleft_4deg\ttarget_2deg_percent\twon_3deg\tgames_3deg\tleft_3deg\t"
                  "minutes_2deg\t(written by measure.py record; shots left are medians of the wins; minutes:"
                  " the 2-degree player's median attempt at a person's pace)\n")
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
    p.add_argument("--first-seed", type=int, default=1, help="the first seed (the check seeds start at 1001)")
    p.add_argument("--noises", default="0,2,3,4", help="the players' aim errors in degrees")
    where = p.add_mutually_exclusive_group()
    where.add_argument("--scene", action="store_true", help="the scene's games (the real game) instead of the model's")
    where.add_argument("--model", action="store_true", help="the model's games (the default)")
    t = sub.add_parser("tune")
    t.add_argument("games")
    t.add_argument("--shots", type=int, required=True)
    r = sub.add_parser("record")
    r.add_argument("games", nargs="*", help="games played with the shipped stocks")
    r.add_argument("--generous", help="games played with --shots N, counted as with the shipped stocks")
    r.add_argument("--shots", type=int, default=150)
    r.add_argument("--stars-from", type=int, default=1, help="set the star scores of this level and later ones")
    c = sub.add_parser("check")
    c.add_argument("games", help="games played with --shots N on seeds the tuning did not use")
    c.add_argument("--shots", type=int, default=150)
    args = parser.parse_args()
    return {"play": play, "tune": tune, "record": record, "check": check}[args.command](args) or 0


if __name__ == "__main__":
    sys.exit(main())
