"""The level checker refuses bad level data, and the tuning judges stocks and the campaign's
shape soundly; run by CTest as levels.checker."""
import os
import random
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
import mapcheck  # noqa: E402
import drawings  # noqa: E402
import measure  # noqa: E402
import variety  # noqa: E402

LEVELS = make_levels.all_levels()
FILES = make_levels.build(LEVELS, make_levels.read_tuning())


def line(cells):
    """A level-file line from {file column: kind}."""
    row = [0] * 21
    for column, kind in cells.items():
        row[column] = kind
    return row


class CheckerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="bubblegrove-levelcheck-")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def fresh(self):
        """The folder holding the shipped files again."""
        shutil.rmtree(self.folder)
        make_levels.write_folder(FILES, self.folder)

    def test_the_shipped_levels_check_out(self):
        self.fresh()
        self.assertEqual(mapcheck.check_folder(self.folder, 120), [])

    def test_bad_data_is_refused_with_its_reason(self):
        aim = [list(r) for r in FILES["config_aim_data.txt"]]
        pre = [list(r) for r in FILES["pre_five_bubble_data.txt"]]
        stars = FILES["config_star_evaluate_data.txt"]
        level5 = FILES["config_level_data_5.txt"]
        field5 = {v for r in level5 for v in r if 1 <= v <= 10}
        missing_colour = next(c for c in range(1, 11) if c not in field5)
        cases = [
            # (what, file, rows, the problem's text)
            ("unknown kind code", "config_level_data_5.txt",
             [line({19: 1, 17: 16})] + level5[1:], "Unknown bubble code 16"),
            ("more squirrels required than the field holds", "config_aim_data.txt",
             aim[:4] + [[5, 0, 9, 0, 0, 0]] + aim[5:], "9 squirrels to free, the field holds 3"),
            ("a queue colour the field lacks", "pre_five_bubble_data.txt",
             pre[:4] + [[5, missing_colour, 0, 0, 0, 0]] + pre[5:],
             f"Queue colour {missing_colour} is not on the field"),
            # The first line starts at the left (its rightmost bubble at column 18), so row 0
            # is unshifted; with no bubble in column 10 of an unshifted row nor in column 0 of
            # a shifted one the board moves half a bubble left, and column 0 of the unshifted
            # rows is centred off the field.
            ("a bubble outside the walls", "config_level_data_5.txt",
             [line({18: 1, 16: 2}), line({17: 3}), line({20: 101, 2: 2})], "lies outside the walls"),
            ("a table row missing", "config_star_evaluate_data.txt", stars[:119],
             "119 rows, expected one for each of the 120 levels"),
            ("no level file", "config_level_data_120.txt", None, "no level file"),
            ("a cell that is not a number", "config_level_data_5.txt",
             [line({19: 1, 17: "q"})] + level5[1:], "line 1: cell 18 is not a number"),
            ("a short line", "config_level_data_5.txt", [[0] * 20] + level5[1:], "line 1: 20 cells, expected 21"),
            ("the score table cut short", "ScoreRulesData.txt", FILES["ScoreRulesData.txt"][:10], "needs 15 rows"),
            ("star scores that do not rise", "config_star_evaluate_data.txt",
             stars[:6] + [(7, 25, 3000, 2000, 4000)] + stars[7:], "Star scores must rise"),
        ]
        for what, name, rows, problem in cases:
            with self.subTest(what):
                self.fresh()
                if rows is None:
                    os.remove(os.path.join(self.folder, name))
                else:
                    make_levels.write_table(os.path.join(self.folder, name), rows)
                found = mapcheck.check_folder(self.folder, 120)
                self.assertTrue(any(problem in p for p in found), found)

    def test_bad_layouts_are_refused(self):
        full = [" 1 1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 1 1 1"]
        cases = [
            ("unknown token", [" 1 1 1 1 1 1 1 1 1 q"] + full[1:], "unknown token q"),
            ("palette colour missing", [" 1 1 1 1 1 1 1 1 1 4"] + full[1:], "has no colour 4"),
            ("short row", [" 1 1 1"] + full[1:], "3 cells, expected 10"),
            ("unshifted lowest row without its leftmost bubble", full[:1] + [". 1 1 1 1 1 1 1 1 1 1"],
             "needs its leftmost cell"),
        ]
        for what, rows, problem in cases:
            with self.subTest(what):
                with self.assertRaises(make_levels.LayoutError) as caught:
                    make_levels.level_lines(rows, "rgb")
                self.assertIn(problem, str(caught.exception))

    def test_a_shifted_lowest_row_marks_the_pattern_anywhere(self):
        lines = make_levels.level_lines([" 1 1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 1 1 1", " . . . 2 . . . . . ."], "rgb")
        left, entries = mapcheck.entries(lines)
        self.assertFalse(left)
        self.assertIn((3, -2, 4), entries)


class VarietyTest(unittest.TestCase):
    """The near-copy check sees through a recolouring, and tells another picture apart."""

    def cells_of(self, number, palette=None, swap=None):
        level = next(level for level in LEVELS if level["number"] == number)
        rows = level["rows"]
        if swap:
            rows = [row.replace(swap[0], "@").replace(swap[1], swap[0]).replace("@", swap[1]) for row in rows]
        lines = make_levels.level_lines(rows, palette or level["palette"], level.get("textures"), number)
        return variety.cells(lines)

    def test_near_copies_are_caught(self):
        level = self.cells_of(41)
        cases = [
            ("the same level in other colours", self.cells_of(41, palette="rgbkp"), variety.LIMIT, None),
            ("the same cells with the figure's regions swapped", self.cells_of(41, swap=("x", "=")), variety.LIMIT,
             None),
            ("another picture", self.cells_of(42), None, variety.LIMIT),
        ]
        for what, other, at_least, at_most in cases:
            with self.subTest(what):
                share = variety.agreement(level, other)
                if at_least is not None:
                    self.assertGreaterEqual(share, at_least)
                if at_most is not None:
                    self.assertLessEqual(share, at_most)
        found = variety.near_copies({1: level, 2: self.cells_of(41, palette="rgbkp"), 3: self.cells_of(42)})
        self.assertEqual([(a, b) for a, b, _ in found], [(1, 2)])

    def test_drawn_pictures_hang_together(self):
        self.assertEqual(drawings.loose_cells([" + + + + + + + + + +", ". . . . . . . . . . .", " x . . . . . . . . .",
                                               "+ . . . . . . . . . ."]), [(2, 0)])
        for name, rows in drawings.DRAWINGS.items():
            with self.subTest(name):
                self.assertEqual(drawings.loose_cells(rows), [])
                self.assertEqual(len(rows), 12)


class TuningTest(unittest.TestCase):
    """A stock's risk on new seeds and the campaign's goals, on games made up to show them."""

    def games(self, level, clean, noisy):
        """Games played with a large stock, as measure.py reads them: each player's shots used."""
        generous = 150 + measure.extra(level)
        return {(level, 0): [("won", generous - used, 1000) for used in clean],
                (level, 2): [("won", generous - used, 1000) for used in noisy],
                (level, 3): [("won", generous - used, 1000) for used in noisy]}

    def test_a_stock_is_a_risk_below_the_clean_game_and_far_above_the_noisy_wins(self):
        level = measure.Level(30, self.games(30, [8 + k % 8 for k in range(400)], [10 + k % 16 for k in range(400)]),
                              150, 2.0)
        rng = random.Random(1)
        cases = [("shorter than most clean games", 12, 0.9, 1.01), ("just above the longest clean game", 17, 0, 0.05),
                 ("a dozen shots to spare", 40, 0.9, 1.01)]
        for what, stock, low, high in cases:
            with self.subTest(what):
                self.assertGreaterEqual(level.risk(stock, 40, rng), low)
                self.assertLessEqual(level.risk(stock, 40, rng), high)
        allowed, least = level.allowed(rng)
        self.assertLess(least, 0.05)
        self.assertTrue(allowed and allowed[0] >= 16 and allowed[-1] <= 32, allowed)

    def test_the_goals_see_a_finale_too_easy_and_a_saw_tooth_that_does_not_fall(self):
        def rows(rate):
            made = {}
            for n in range(1, 121):
                won = round(40 * rate(n))
                wins = [("won", 4, 1000)] * won  # 16 of a stock of 20 used
                by = wins + [("lost", 0, 0)] * (40 - won)
                clean = [("won", 10, 1000)] * 40
                made[n] = dict(stock=20, by={0: clean, 2: by, 3: by}, rate={0: 1.0, 2: won / 40, 3: won / 40},
                               wins={0: clean, 2: wins, 3: wins}, clean_used=10, minutes=1.0)
            return made

        def designed(n):
            chapter, place = (n - 1) // 20, (n - 1) % 20
            return 1.0 if chapter == 0 else 0.95 - 0.05 * chapter - 0.04 * (place % 5) - (0.2 if place == 19 else 0)

        self.assertEqual(measure.goals(rows(designed)), [])
        problems = measure.goals(rows(lambda n: designed(n) + (0.3 if n == 40 else 0) + (0.2 if n % 5 == 2 else 0)))
        self.assertIn("chapter 2: the finale is not the hardest of the last five", problems)
        self.assertTrue(any(p.startswith("the pooled saw-tooth does not fall") for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
