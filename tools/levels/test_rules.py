"""The rule tables read as the compiler reads them, or not at all; run by CTest as levels.rules."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rules  # noqa: E402


class RuleTableTest(unittest.TestCase):
    def test_entries_with_comments_strings_and_numbers_read_as_written(self):
        entries = rules.parse_table(
            [
                "// a comment line",
                "",
                'PLAY_COLOURS(COLOURS, 10, "roygbpkcnw")',
                "PLAY_WALL(LeftWall, -2.24)  // the left wall",
                'PLAY_KIND(RAINBOW, 19, "")',
                'PLAY_MODIFIER(SQUIRREL, 1, "*")',
                'PLAY_KIND(ODD, 21, "a, (b)")',
                "  PLAY_SCORE (POINTS_PER_BUBBLE, 10)",
            ]
        )
        self.assertEqual(
            entries,
            [
                ("PLAY_COLOURS", ["COLOURS", 10, "roygbpkcnw"]),
                ("PLAY_WALL", ["LeftWall", -2.24]),
                ("PLAY_KIND", ["RAINBOW", 19, ""]),
                ("PLAY_MODIFIER", ["SQUIRREL", 1, "*"]),
                ("PLAY_KIND", ["ODD", 21, "a, (b)"]),
                ("PLAY_SCORE", ["POINTS_PER_BUBBLE", 10]),
            ],
        )

    def test_a_line_it_cannot_read_is_an_error_naming_the_line(self):
        bad = [
            "PLAY_REWARD(7, 130,",  # an entry over two lines
            "PLAY_WALL(RADIUS, 0.425f)",  # a C++ float literal
            "PLAY_SCORE(POINTS_PER_BUBBLE, 5 * 2)",  # an expression
            "PLAY_STOCK(EXTRA_SHOTS, )",  # an empty argument
            "PLAY_STOCK()",
            "#define PLAY_STOCK(name, value)",
            "PLAY_STOCK(EXTRA_SHOTS, 15) /* a block comment */",
        ]
        for line in bad:
            with self.subTest(line=line):
                with self.assertRaisesRegex(ValueError, r"Stock\.def line 2: "):
                    rules.parse_table(["// fine", line], "Stock.def")

    def test_reward_rows_stand_at_their_numbers_and_a_gap_is_an_error(self):
        entries = rules.parse_table(["PLAY_REWARD(1, 0, 10)", "PLAY_SCORE(X, 3)", "PLAY_REWARD(0, 0, 5)"])
        constants, rows = rules.score_table(entries)
        self.assertEqual(constants, {"X": 3})
        self.assertEqual(rows, [(0, 0, 5), (1, 0, 10)])
        for table in (["PLAY_REWARD(0, 0, 5)", "PLAY_REWARD(2, 0, 5)"], ["PLAY_REWARD(0, 0, 5)"] * 2):
            with self.subTest(table=table):
                with self.assertRaises(ValueError):
                    rules.score_table(rules.parse_table(table))

    def test_the_shipped_tables_read_whole(self):
        self.assertEqual([row[0] for row in rules.SCORE_RULES], list(range(rules.REWARD_CAP + 1)))
        self.assertEqual(len(rules.COLOUR_LETTERS), rules.COLOURS)
        for name in ("Kinds.def", "Score.def", "Stock.def"):
            with self.subTest(table=name):
                self.assertTrue(rules.read_table(name))


if __name__ == "__main__":
    unittest.main()
