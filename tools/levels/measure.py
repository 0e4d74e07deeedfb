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
      played with --scene or --bot-time names scene games that give the bot's time a throw.
  measure.py tune  GAMES.tsv --shots N [--bot-time SCENE.tsv]
      From games played with a stock of N shots (large enough never to run out; the more seeds
      the better, the model's games make hundreds cheap), sets each level's stock in tuning.tsv:
      among the stocks least likely to miss one of the level's goals on 40 new seeds, those
      with which such a check is expected to find the fewest goals missed, the level's own and
      the campaign's shape, held a little to the targets (see target and tune); prints that
      expected number.
      SCENE.tsv: scene games played with 150 shots, whose frames give the bot's time a throw
      for the minutes of an attempt (the model's games take none).
  measure.py search --autoplay PATH --level N [--tries K] [--jobs J] [--target R] [--bot-time SCENE.tsv]
      Tries K variants of level N's recipe (its squirrels and specials on spots drawn from other
      seeds, a squirrel fewer or one to three more, the squirrels in other rows, a special more or
      fewer), plays each with the model on
      tuning seeds (SEARCH_SEEDS, with 150 shots) and prints the best: the least chance that a
      check on 40 new seeds finds one of the level's goals missed at any stock (see tune), and
      how near the 2-degree player's win rate comes to the target among the stocks of that least
      chance. For a level whose every stock is a risk; the chosen variant goes into chapterN.py.
  measure.py record GAMES.tsv | --generous GAMES.tsv --shots N [--bot-time SCENE.tsv]
      From games played with the shipped stocks (or with N shots, counted as they end with the
      shipped stocks), sets the star scores in tuning.tsv and writes the figures of every level
      to measured.tsv (read by make_docs.py and CTest).
  measure.py check GAMES.tsv --shots N [--bot-time SCENE.tsv]
      From games played with N shots on seeds the tuning never used (CHECK_FIRST_SEED on),
      checks what the campaign promises (see goals) and prints the pooled saw-tooth; exit
      status 1 when a goal is missed. The misses go to checked.txt (the scene's games) or
      checked-model.txt (the model's).

Star rule: one star for any win (the first marker sits just below the lowest winning score
of the three players), two stars at the 2-degree player's median score, three stars at the
clean player's 80th percentile.
"""
import argparse
import concurrent.futures
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
import mapcheck  # noqa: E402
import shapes  # noqa: E402

PLAYERS = (("clean", 0), ("2deg", 2), ("4deg", 4))
NOISES = (0, 2, 3, 4)  # the players a play run plays: the three above and a 3-degree one
MEASURED = os.path.join(HERE, "measured.tsv")
CHECKED = os.path.join(HERE, "checked.txt")  # the last check of the scene's games
CHECKED_MODEL = os.path.join(HERE, "checked-model.txt")  # and of the model's
CHUNK = 10  # seeds a process plays
CHECK_FIRST_SEED = 10001  # the check seeds (40 from here), never looked at while tuning

# The 2-degree player's target win rate: each chapter a step harder; inside a chapter a
# saw-tooth of five levels (an easy one after each hard one) and the chapter's last level
# the hardest of all. Chapter 1 is won every time.
CHAPTER_RATE = (1.00, 0.91, 0.87, 0.83, 0.79, 0.74)
SAW = (+0.06, 0.00, -0.03, -0.06, -0.10)
SLOPE = -0.02  # each five levels of a chapter a little harder than the five before
FINALE = -0.07
# What the stocks must hold beyond the target (see tune): the finale's distance below the four
# levels before it, the 3-degree player's least win rate, the least 2-degree win rate against the
# chapter's median, the longest stock against the 2-degree player's wins, the longest attempt.
FINALE_GAP = 0.15
LEAST_3DEG = 0.15
WALL_SHARE = 0.6
STOCK_OVER_P90 = 1.3
TUNE_MINUTES = 3.5
RISK_SAMPLES = 200  # draws of a check's games a stock's risk is estimated from
RISK_SLACK = 0.05  # how much more risk than the least one a stock may bring
RISK_FLOOR = 0.05  # a risk any stock may bring
# The 2-degree player's mean win rate of chapters 2 to 6 the shape leans to: the stocks' choices
# leave the campaign a narrow band, and the chapters share it out evenly.
CHAPTER_MEAN = (0.90, 0.86, 0.82, 0.78, 0.74)
CHECK_GAMES = 40  # the games of each level and player a check plays
CHECK_LEAST_3DEG = 0.10  # the check's least 3-degree win rate
ANNEAL_STEPS = 100000
ANNEAL_HEAT = 0.3
PERSON_SECONDS_A_THROW = 2.0
SAMPLE_SHOTS = 150  # the stock the scene games of --bot-time were played with
# The model's games take no time; their attempts are timed with the scene's seconds a throw
# (--bot-time) or, for a level without scene games, this.
MODEL_BOT_SECONDS = 2.5


def target(level):
    chapter, place = (level - 1) // 20, (level - 1) % 20
    if chapter == 0:
        return 1.0
    rate = CHAPTER_RATE[chapter] + SAW[place % 5] + SLOPE * (place // 5) + (FINALE if place == 19 else 0)
    return max(0.25, min(1.0, rate))


def extra(level):
    """The shots the level starts with beyond its table row, by the game's stock rule."""
    return mapcheck.game_rules(make_levels.DEFAULT_OUT)["extra"][level]


def scratch_assets(shots, levels=None):
    """A scratch asset folder: the shipped art and sounds, freshly written level files (of
    `levels`, by default the chapters' own)."""
    folder = tempfile.mkdtemp(prefix="bubblegrove-levels-")
    assets = os.path.join(HERE, "..", "..", "assets")
    for name in os.listdir(assets):
        if name != "MapData":
            os.symlink(os.path.abspath(os.path.join(assets, name)), os.path.join(folder, name))
    levels = levels or make_levels.all_levels()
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


def bot_seconds(frames_games, frames):
    """{level: the bot's seconds a throw} from scene games (their frames: the median game of each
    run of ten, against that run's median throws); a model game has no frames."""
    seconds = {}
    for (level, noise), played in frames_games.items():
        runs = frames.get((level, noise), [])
        if not runs or not any(runs):
            continue
        throws = [max(1, SAMPLE_SHOTS + extra(level) - left) if end == "won" else SAMPLE_SHOTS + extra(level)
                  for end, left, _ in played]
        seconds.setdefault(level, []).append(statistics.median(runs) / 60 / max(1, statistics.median(throws)))
    return {level: max(values) for level, values in seconds.items()}


def read_bot_seconds(path):
    """The bot's seconds a throw per level, from a file of scene games (see bot_seconds)."""
    if not path:
        return {}
    frames = {}
    games = read_games(path, frames)
    return bot_seconds(games, frames)


class Level:
    """One level's games played with a stock too large to run out, and what they say about a
    stock S: each player's win rate, the shots the 2-degree player's wins used, the clean
    player's median game and the 2-degree player's minutes per attempt."""

    def __init__(self, number, games, generous, seconds):
        self.number = number
        self.generous = generous + extra(number)
        self.needs = {noise: needed(games.get((number, noise), []), self.generous) for noise in NOISES}
        self.seconds = seconds if seconds is not None else MODEL_BOT_SECONDS

    def rate(self, noise, stock):
        return won_rate(self.needs[noise], stock)

    def p90(self, stock):
        used = [v - 1 for v in self.needs[2] if v <= stock]
        return percentile(used, 0.9) if used else 0

    def clean_median(self, stock):
        used = [v - 1 for v in self.needs[0] if v <= stock]
        return statistics.median(used) if used else 0

    def minutes(self, stock):
        throws = [min(stock, v) for v in self.needs[2]]  # a game lost with the stock throws it all
        return statistics.median(throws) * (self.seconds + PERSON_SECONDS_A_THROW) / 60 if throws else 0.0

    def risk(self, stock, draws, rng):
        """The chance that a check on `draws` new seeds of each player finds a goal of this level
        missed with this stock: the clean player losing two games or more (from its loss rate,
        counted with half a game more so that no loss seen is not taken for none possible), the
        stock more than STOCK_OVER_P90 times the 90th percentile of the 2-degree player's wins,
        the clean player's median game under a quarter of the stock (both from draws of the
        tuning games), or an attempt of more than TUNE_MINUTES."""
        clean = self.needs[0]
        lost = (sum(1 for v in clean if v > stock) + 0.5) / (len(clean) + 1)
        risk = 1 - (1 - lost) ** draws - draws * lost * (1 - lost) ** (draws - 1)
        noisy, missed = self.needs[2], 0
        for _ in range(RISK_SAMPLES if noisy else 0):
            used = [v - 1 for v in rng.choices(noisy, k=draws) if v <= stock]
            wins = [v - 1 for v in rng.choices(clean, k=draws) if v <= stock]
            spare = used and stock > STOCK_OVER_P90 * percentile(used, 0.9)
            if spare or (wins and 4 * statistics.median(wins) < stock):
                missed += 1
        risk += missed / RISK_SAMPLES if noisy else 0
        return risk + (1 if self.minutes(stock) > TUNE_MINUTES else 0)

    def allowed(self, rng, draws=40, floor=RISK_FLOOR, slack=RISK_SLACK):
        """The stocks whose risk (see risk) is within `slack` of the least one's (or under `floor`),
        and that least risk."""
        risks = {s: self.risk(s, draws, rng) for s in range(3, self.generous + 1) if self.rate(0, s) >= 0.9}
        if not risks:
            return [], 1.0
        least = min(risks.values())
        return sorted(s for s, r in risks.items() if r <= max(floor, least + slack)), least

    def stock_for(self, noise, rate, choices):
        """The stock among `choices` at which the player's win rate comes closest to `rate`."""
        return min(choices, key=lambda s: (abs(self.rate(noise, s) - rate), s))

    def at_least(self, noise, rate, choices, stock):
        """The least stock among `choices` from `stock` on at which the player wins at `rate`, or the largest."""
        more = [s for s in choices if s >= stock]
        for s in more:
            if self.rate(noise, s) >= rate:
                return s
        return more[-1] if more else stock


def place_stocks(levels, choices, aim):
    """Each level's stock among its choices: the 2-degree player's win rate nearest aim(n), the
    3-degree player's at least LEAST_3DEG; each chapter's finale won FINALE_GAP less often than
    each of the four before it; no level below WALL_SHARE of its chapter's median."""
    stocks = {}
    for n, lv in levels.items():
        if n not in choices:
            continue
        stock = lv.stock_for(2, aim(n), choices[n])
        if lv.rate(3, stock) < LEAST_3DEG:
            stock = lv.at_least(3, LEAST_3DEG, choices[n], stock)
        stocks[n] = stock
    for finale in range(40, 121, 20):
        if finale not in stocks:
            continue
        for n in range(finale - 4, finale):
            if n not in stocks:
                continue
            lv = levels[n]
            stocks[n] = lv.at_least(2, levels[finale].rate(2, stocks[finale]) + FINALE_GAP, choices[n], stocks[n])
            lower = [s for s in choices[finale] if s < stocks[finale]]
            while lv.rate(2, stocks[n]) < levels[finale].rate(2, stocks[finale]) + FINALE_GAP and lower:
                stocks[finale] = lower.pop()
    for chapter in range(2, 7):
        members = [n for n in range(chapter * 20 - 19, chapter * 20 + 1) if n in stocks]
        if not members:
            continue
        middle = statistics.median(levels[n].rate(2, stocks[n]) for n in members)
        for n in members:
            if levels[n].rate(2, stocks[n]) < WALL_SHARE * middle and n % 20:
                stocks[n] = levels[n].at_least(2, WALL_SHARE * middle, choices[n], stocks[n])
    return stocks


def chance_below(a, b, variance):
    """The chance that a measured a comes out at or below a measured b when they are expected
    at a and b with that variance of their difference (a normal approximation)."""
    if variance <= 0:
        return 0.0 if a > b else 1.0
    return 0.5 * math.erfc((a - b) / math.sqrt(2 * variance))


def shape_chances(twos, threes, games=CHECK_GAMES):
    """The number of the campaign's shape goals that a check of `games` new seeds a level and
    player is expected to find missed, from the win rates expected by level (binomial noise,
    normal approximation): each finale the hardest of its chapter's last five, each chapter's
    first five easier than its last five, no wall (a level under half its chapter's median),
    the 3-degree player winning every level at least CHECK_LEAST_3DEG, both curves falling by
    chapter and the pooled saw-tooth place by place."""
    def noise(rates):  # the variance of the mean of these levels' measured win rates
        return sum(p * (1 - p) for p in rates) / games / len(rates) ** 2 if rates else 0.0

    def mean(rates):
        return statistics.mean(rates) if rates else 0.0
    missed, means = 0.0, {2: [], 3: []}
    for chapter in range(2, 7):
        ns = [n for n in range(chapter * 20 - 19, chapter * 20 + 1) if n in twos]
        if len(ns) < 20:
            continue
        finale = ns[-1]
        held = 1.0
        for n in ns[-5:-1]:
            held *= 1 - chance_below(twos[n], twos[finale], noise([twos[n]]) + noise([twos[finale]]))
        missed += 1 - held
        first, last = [twos[n] for n in ns[:5]], [twos[n] for n in ns[-5:]]
        missed += chance_below(mean(first), mean(last), noise(first) + noise(last))
        middle = statistics.median(twos[n] for n in ns)
        missed += sum(chance_below(twos[n], middle / 2, noise([twos[n]])) for n in ns)
        missed += sum(chance_below(threes[n], CHECK_LEAST_3DEG, noise([threes[n]])) for n in ns)
        for noise_deg, rates in ((2, twos), (3, threes)):
            means[noise_deg].append([rates[n] for n in ns])
    for chapters in means.values():
        for a, b in zip(chapters, chapters[1:]):
            missed += chance_below(mean(a), mean(b), noise(a) + noise(b))
    places = [[twos[n] for n in twos if n > 20 and (n - 1) % 5 == k] for k in range(5)]
    if all(len(place) == 20 for place in places):
        for a, b in zip(places, places[1:]):
            missed += chance_below(mean(a), mean(b), noise(a) + noise(b))
    return missed


def tune(args):
    """Each level's stock from games played with a stock too large to run out (as many seeds as
    wanted; the clean player's may be more than the others'). A stock is a choice when the
    chance that a check on 40 new seeds finds one of the level's own goals missed with it (the
    clean player winning fewer than 39, more than STOCK_OVER_P90 times the 90th percentile of the
    2-degree player's wins, a walk-over for the clean player, an attempt longer than
    TUNE_MINUTES; see Level.risk) is within RISK_SLACK of the least such chance (or below
    RISK_FLOOR). Among its choices each level starts at the stock nearest its target (target(),
    the 3-degree player winning at least LEAST_3DEG), then the stocks change, one level at a
    time, while that lowers the number of goals a check on 40 new seeds is expected to find
    missed: the levels' own (their risks) and the campaign's shape (shape_chances: finales, first
    and last fives, no wall, the 3-degree player's least win rate, both curves falling by chapter,
    the saw-tooth), a little held to CHAPTER_MEAN and the targets. A level whose every stock is a
    risk is reported: its layout must change."""
    games = read_games(args.games)
    seconds = read_bot_seconds(args.bot_time)
    tuning = make_levels.read_tuning()
    rng = random.Random(1)
    numbers = sorted(level for level in {level for level, _ in games} if level > 20)
    levels = {n: Level(n, games, args.shots, seconds.get(n)) for n in numbers}
    choices = {}
    for n, lv in levels.items():
        allowed, least = lv.allowed(rng)
        if not allowed:
            print(f"level {n}: the clean player loses too often even with {lv.generous} shots", file=sys.stderr)
            continue
        if least > RISK_FLOOR:
            print(f"level {n}: every stock risks a missed goal on new seeds ({least:.0%} at best)", file=sys.stderr)
        choices[n] = allowed
    # The choices are bounded, so a level often cannot reach its target and the chapter's shape
    # may break: from the stocks nearest the targets, one level's stock at a time changes to
    # another of its choices while that lowers the cost (the goals a check is expected to find
    # missed, then a little the distance from the chapters' means and the targets).
    stocks = place_stocks(levels, choices, target)
    rates = {n: {s: (levels[n].rate(2, s), levels[n].rate(3, s)) for s in choices[n]} for n in stocks}
    risks = {n: {s: levels[n].risk(s, 40, random.Random(n)) for s in choices[n]} for n in stocks}

    def cost(trial):
        twos = {n: rates[n][trial[n]][0] for n in trial}
        threes = {n: rates[n][trial[n]][1] for n in trial}
        drift = sum(abs(statistics.mean(twos[n] for n in range(c * 20 - 19, c * 20 + 1)) - CHAPTER_MEAN[c - 2])
                    for c in range(2, 7) if all(n in twos for n in range(c * 20 - 19, c * 20 + 1)))
        return (shape_chances(twos, threes) + sum(risks[n][trial[n]] for n in trial) + 0.2 * drift
                + 0.02 * sum(abs(twos[n] - target(n)) for n in trial))

    best = cost(stocks)
    # First a cooling random walk (a move that costs more is taken now and then, less often as
    # it cools) so that a chain of levels can shift together, then the steepest single moves.
    walk, numbers_placed = random.Random(2), sorted(stocks)
    current = best
    for step in range(ANNEAL_STEPS):
        heat = ANNEAL_HEAT * (1 - step / ANNEAL_STEPS)
        n = walk.choice(numbers_placed)
        trial = dict(stocks)
        trial[n] = walk.choice(choices[n])
        value = cost(trial)
        if value <= current or (heat > 0 and walk.random() < math.exp((current - value) / heat)):
            stocks, current = trial, value
    best = current
    for _ in range(5000):
        move = None
        for n in stocks:
            for there in choices[n]:
                if there != stocks[n]:
                    trial = dict(stocks)
                    trial[n] = there
                    value = cost(trial)
                    if value < best - 1e-9 and (move is None or value < move[0]):
                        move = (value, n, there)
        if move is None:
            break
        best, n, stocks[n] = move[0], move[1], move[2]
    for n in numbers:
        if n not in stocks:
            continue
        lv, stock = levels[n], stocks[n]
        table = max(1, stock - extra(n))
        tuning[n] = (table, *tuning.get(n, (0, 1000, 2000, 3000))[1:])
        print(f"level {n}: target {target(n):.2f}, stock {stock} (of {choices[n][0]}-{choices[n][-1]}):"
              f" 2deg {lv.rate(2, stock):.2f} 3deg {lv.rate(3, stock):.2f} clean {lv.rate(0, stock):.3f}"
              f" {lv.minutes(stock):.1f} min, risk {lv.risk(stock, 40, rng):.2f}")
    for chapter in range(2, 7):
        ns = [n for n in range(chapter * 20 - 19, chapter * 20 + 1) if n in stocks]
        if ns:
            rates = [levels[n].rate(2, stocks[n]) for n in ns]
            least = statistics.mean(levels[n].rate(2, choices[n][0]) for n in ns)
            most = statistics.mean(levels[n].rate(2, choices[n][-1]) for n in ns)
            clumsy = statistics.mean(levels[n].rate(3, stocks[n]) for n in ns)
            print(f"chapter {chapter}: 2deg {statistics.mean(rates):.2f} (choices from {least:.2f} to {most:.2f}),"
                  f" first five {statistics.mean(rates[:5]):.2f}, last five {statistics.mean(rates[-5:]):.2f},"
                  f" 3deg {clumsy:.2f}")
    twos = {n: levels[n].rate(2, stocks[n]) for n in stocks}
    threes = {n: levels[n].rate(3, stocks[n]) for n in stocks}
    own = sum(risks[n][stocks[n]] for n in stocks)
    print(f"goals a check on 40 new seeds is expected to find missed: {own + shape_chances(twos, threes):.2f}"
          f" ({own:.2f} of the levels' own)")
    print("saw-tooth (2-degree, pooled): " + " ".join(
        f"{statistics.mean(levels[n].rate(2, stocks[n]) for n in stocks if (n - 1) % 5 == k):.0%}" for k in range(5)))
    write_tuning(tuning)


SEARCH_SEEDS = {0: 1000, 2: 300, 3: 100}  # the tuning seeds (from 1) a variant is played on
SEARCH_ROWS = ((0.2, 0.75), (0.1, 0.6), (0.08, 0.45), (0.3, 0.9), (0.5, 0.95))
SEARCH_RISK = 0.005  # risks this small count as none when variants are compared


def variants(recipe, tries, rng):
    """The recipe itself, then `tries` variants of it (see search)."""
    yield recipe
    for _ in range(tries):
        variant = dict(recipe, seed=rng.randrange(1, 100000))
        if rng.random() < 0.5:
            variant["squirrels"] = max(1, recipe["squirrels"] + rng.choice((-1, 1, 2, 3)))
            if variant.get("required"):
                variant["required"] = min(variant["required"], variant["squirrels"])
        if rng.random() < 0.4:
            variant["squirrel_rows"] = rng.choice(SEARCH_ROWS)
        if recipe.get("specials") and rng.random() < 0.3:
            token = rng.choice(sorted(recipe["specials"]))
            count = max(1, recipe["specials"][token] + rng.choice((-1, 1)))
            variant["specials"] = dict(recipe["specials"], **{token: count})
        yield variant


def try_recipe(args, levels, number, recipe, seconds):
    """(least risk, distance from the target, stock, 2-degree and 3-degree win rates) of a variant
    of level `number`'s recipe, or None when its layout cannot be written."""
    layout = dict(shapes.level(**recipe), number=number, chapter=levels[number - 1]["chapter"])
    trial = [layout if level["number"] == number else level for level in levels]
    try:
        assets = scratch_assets(args.shots, trial)
    except make_levels.LayoutError:
        return None
    try:
        games = {}
        for noise, seeds in SEARCH_SEEDS.items():
            for game in play_one(args.autoplay, assets, number, noise, 1, seeds, model=True):
                games.setdefault((number, noise), []).append(game[3:6])
    finally:
        shutil.rmtree(assets)
    lv = Level(number, games, args.shots, seconds)
    calm, least = lv.allowed(random.Random(number), floor=SEARCH_RISK, slack=SEARCH_RISK)
    if not calm:
        return None
    aim = args.target if args.target is not None else target(number)
    stock = min(calm, key=lambda s: (lv.rate(3, s) < LEAST_3DEG, abs(lv.rate(2, s) - aim)))
    return least, abs(lv.rate(2, stock) - aim), stock, lv.rate(2, stock), lv.rate(3, stock)


def search(args):
    levels = make_levels.all_levels()
    recipe = levels[args.level - 1].get("recipe")
    if recipe is None:
        print(f"measure.py: level {args.level} is drawn by hand, it has no recipe", file=sys.stderr)
        return 1
    seconds = read_bot_seconds(args.bot_time).get(args.level)
    trials = list(variants(recipe, args.tries, random.Random(args.level)))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda r: try_recipe(args, levels, args.level, r, seconds), trials))
    ranked = sorted((result, k) for k, result in enumerate(results) if result)
    ranked.sort(key=lambda item: (max(SEARCH_RISK, item[0][0]), item[0][1]))
    for (least, distance, stock, two, three), k in ranked[:args.show]:
        changed = {key: value for key, value in trials[k].items() if value != recipe[key]}
        print(f"level {args.level}{' (as it is)' if k == 0 else ''}: risk {least:.3f}, stock {stock}:"
              f" 2deg {two:.2f} (target off by {distance:.2f}) 3deg {three:.2f} {changed or ''}")
    return 0


def percentile(values, p):
    values = sorted(values)
    rank = max(1, min(len(values), math.ceil(p * len(values))))
    return values[rank - 1]


def read_measured(path=MEASURED):
    """The figures `record` wrote, as {level: {chapter, won and games of each player (clean, 2°, 3°,
    4°), their win rates, median shots left, target, minutes}}."""
    rows = {}
    with open(path) as source:
        for line in source:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            v = [int(x) for x in fields[:12]]
            extra = [int(x) for x in fields[12:15]] if len(fields) >= 16 else [0, 0, 0]
            rows[v[0]] = dict(chapter=v[1], clean=v[2] / v[3], deg2=v[4] / v[5], deg4=v[6] / v[7],
                              deg3=extra[0] / extra[1] if extra[1] else None,
                              won=(v[2], v[4], extra[0], v[6]), games=(v[3], v[5], extra[1], v[7]),
                              left=(v[8], v[9], extra[2], v[10]), target=v[11],
                              minutes=float(fields[15]) if len(fields) >= 16 else None)
    return rows


def round_down(value, step=50):
    return max(step, value // step * step)


def bonus(left):
    """What a victory with `left` shots left pays, by the game's own rule and score table."""
    return mapcheck.game_rules(make_levels.DEFAULT_OUT)["bonus"][left]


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


def attempt_minutes(generous_games, frames, stock, generous, seconds=None):
    """The 2-degree player's median attempt in minutes at a person's pace: its throws with the
    shipped stock, each taking the bot's time (the median game's frames over its throws, from
    the games played with `generous` shots; `seconds` for the model's games, which have no
    frames) plus PERSON_SECONDS_A_THROW."""
    throws = [generous - left if end == "won" else generous for end, left, _ in generous_games]
    if not throws:
        return 0.0
    if frames and any(frames):
        bot = statistics.median(frames) / 60 / max(1, statistics.median(throws))
    else:  # the model's games: the scene's seconds a throw
        bot = seconds if seconds is not None else MODEL_BOT_SECONDS
    shipped = [min(stock, t + 1) for t in throws]
    return statistics.median(shipped) * (bot + PERSON_SECONDS_A_THROW) / 60


def figures(games, tuning, frames=None, generous_games=None, generous=150, seconds=None):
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
                                      generous + extra(number), (seconds or {}).get(number))
        rows[number] = dict(stock=stock, by=by, wins=wins, rate=rate, left=left, minutes=minutes,
                            clean_used=stock - left[0] if wins[0] else stock)
    return rows


def goals(rows):
    """What the campaign promises, checked on measured figures; returns the broken promises."""
    problems = []
    for number, row in rows.items():
        if row["by"][0] and len(row["wins"][0]) < len(row["by"][0]) - len(row["by"][0]) // 40:
            problems.append(f"level {number}: the clean player wins {len(row['wins'][0])} of {len(row['by'][0])}")
        if number > 20 and row["by"][3] and row["rate"][3] < CHECK_LEAST_3DEG:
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
    if all(n in rows for n in range(21, 121)):
        places = sawtooth(rows)
        if any(b >= a for a, b in zip(places, places[1:])):
            problems.append("the pooled saw-tooth does not fall place by place: "
                            + ", ".join(f"{m:.0%}" for m in places))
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
    rows = figures(at_stock(generous_games, args.shots, tuning), tuning, frames, generous_games, args.shots,
                   read_bot_seconds(args.bot_time))
    problems = goals(rows)
    for problem in problems:
        print(f"measure.py: {problem}")
    print("saw-tooth (2-degree, pooled): " + " ".join(f"{r:.0%}" for r in sawtooth(rows)))
    print(f"{len(rows)} levels measured; {len(problems)} goals missed")
    model = not any(any(runs) for runs in frames.values())  # the model's games have no frames
    with open(CHECKED_MODEL if model else CHECKED, "w") as out:  # docs/LEVELS.md lists them
        out.write(f"# goals the check seeds show missed by the {'model' if model else 'scene'}'s games"
                  " (written by measure.py check)\n")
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
    rows_by = figures(games, tuning, frames, generous_games, args.shots, read_bot_seconds(args.bot_time))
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
    p.add_argument("--first-seed", type=int, default=1, help="the first seed (the check seeds start at 10001)")
    p.add_argument("--noises", default="0,2,3,4", help="the players' aim errors in degrees")
    where = p.add_mutually_exclusive_group()
    where.add_argument("--scene", action="store_true", help="the scene's games (the real game) instead of the model's")
    where.add_argument("--model", action="store_true", help="the model's games (the default)")
    t = sub.add_parser("tune")
    t.add_argument("games")
    t.add_argument("--shots", type=int, required=True)
    t.add_argument("--bot-time", help="scene games played with 150 shots: the bot's seconds a throw")
    r = sub.add_parser("record")
    r.add_argument("games", nargs="*", help="games played with the shipped stocks")
    r.add_argument("--generous", help="games played with --shots N, counted as with the shipped stocks")
    r.add_argument("--shots", type=int, default=150)
    r.add_argument("--stars-from", type=int, default=1, help="set the star scores of this level and later ones")
    r.add_argument("--bot-time", help="scene games played with 150 shots: the bot's seconds a throw")
    s = sub.add_parser("search")
    s.add_argument("--autoplay", required=True)
    s.add_argument("--level", type=int, required=True)
    s.add_argument("--tries", type=int, default=40)
    s.add_argument("--jobs", type=int, default=6)
    s.add_argument("--shots", type=int, default=150)
    s.add_argument("--target", type=float, help="the 2-degree player's win rate wanted (see target)")
    s.add_argument("--show", type=int, default=8)
    s.add_argument("--bot-time", help="scene games played with 150 shots: the bot's seconds a throw")
    c = sub.add_parser("check")
    c.add_argument("games", help="games played with --shots N on seeds the tuning did not use")
    c.add_argument("--shots", type=int, default=150)
    c.add_argument("--bot-time", help="scene games played with 150 shots: the bot's seconds a throw")
    args = parser.parse_args()
    return {"play": play, "tune": tune, "record": record, "check": check,
            "search": search}[args.command](args) or 0


if __name__ == "__main__":
    sys.exit(main())
