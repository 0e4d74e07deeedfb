"""The tuner's count of the shape goals a check is expected to miss; run by CTest as levels.measure."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import measure  # noqa: E402


def campaign(finale=0.30, bonus=0.10, chapter_step=0.05, three_below=0.10):
    """Win rates by level of a campaign that keeps its shape with wide margins: chapters falling
    by `chapter_step`, a saw-tooth of five falling 4 points a place, the first five `bonus`
    easier, the finale `finale` below the chapter's top."""
    twos = {}
    for chapter in range(2, 7):
        top = 0.93 - (chapter - 2) * chapter_step
        for place in range(20):
            rate = top - 0.04 * (place % 5) + (bonus if place < 5 else 0.0)
            twos[chapter * 20 - 19 + place] = min(0.99, top - finale if place == 19 else rate)
    return twos, {n: rate - three_below for n, rate in twos.items()}


class ShapeChancesTest(unittest.TestCase):
    def test_chance_below_follows_the_gap_and_the_noise(self):
        cases = [  # a, b, variance, least, most
            (0.90, 0.50, 0.001, 0.0, 1e-6),
            (0.50, 0.50, 0.004, 0.5, 0.5),
            (0.50, 0.90, 0.001, 1 - 1e-6, 1.0),
            (0.80, 0.77, 0.0004, 0.05, 0.10),  # three points with two points of noise
            (0.80, 0.70, 0.0, 0.0, 0.0),
            (0.70, 0.70, 0.0, 1.0, 1.0),
        ]
        for a, b, variance, least, most in cases:
            with self.subTest(a=a, b=b, variance=variance):
                chance = measure.chance_below(a, b, variance)
                self.assertGreaterEqual(chance, least)
                self.assertLessEqual(chance, most)

    def test_a_campaign_with_wide_margins_is_expected_to_keep_most_of_its_shape(self):
        # What is left is the noise of 40 games: a finale 30 points under its chapter's top
        # still comes out above one of the four before it now and then, or under half the median.
        twos, threes = campaign()
        self.assertLess(measure.shape_chances(twos, threes), 1.0)

    def test_each_broken_part_of_the_shape_costs_goals(self):
        base = measure.shape_chances(*campaign())
        broken = {
            "finales as easy as the levels before them": campaign(finale=0.05),
            "first fives harder than the rest": campaign(bonus=-0.05),
            "chapters level with each other": campaign(chapter_step=0.0),
            "a 3-degree player who wins nothing": campaign(three_below=0.60),
        }
        for what, (twos, threes) in broken.items():
            with self.subTest(what):
                self.assertGreater(measure.shape_chances(twos, threes) - base, 2.0)

    def test_a_chapter_that_is_not_played_is_not_counted(self):
        twos, threes = campaign()
        whole = measure.shape_chances(twos, threes)
        for n in range(101, 121):
            del twos[n], threes[n]
        self.assertLess(measure.shape_chances(twos, threes), whole)


if __name__ == "__main__":
    unittest.main()
