#pragma once
// The score rules: what a burst or fallen bubble, a combo, a fall and a victory's spare shots
// pay. The numbers live in play/Score.def; the reward table is the one the game loads
// (GlobalData::PointReward, written from the same file).
#include "level/GlobalData.h"
#include "level/IntGrid.h"

namespace play::score {

#define PLAY_SCORE(name, value) inline constexpr int name = value;
#define PLAY_REWARD(row, combo, fall)
#include "play/Score.def"
#undef PLAY_SCORE
#undef PLAY_REWARD

/// The reward table's rows are counts 0 to REWARD_CAP; larger counts are paid from the last.
inline constexpr int REWARD_CAP = GlobalData::POINT_REWARD_CAP;
inline constexpr int COMBO_COLUMN = GlobalData::POINT_REWARD_COMBO_COLUMN;
inline constexpr int FALL_COLUMN = GlobalData::POINT_REWARD_FALL_COLUMN;

/// The bonus of a combo of `combo` shots in a row.
long long ComboReward(int combo, const IntGrid& table);
/// The bonus of `fallen` bubbles falling at once (besides their POINTS_PER_BUBBLE each).
long long FallReward(int fallen, const IntGrid& table);
/// What each shot left pays at a victory.
int VictoryBonusEach(int shotsLeft, const IntGrid& table);
/// What a victory's `shotsLeft` shots pay together.
long long VictoryBonus(int shotsLeft, const IntGrid& table);
/// `score` plus `points`, held to the range of an int instead of overflowing.
int AddToScore(int score, long long points);
/// The stars of a won level: one for the win, two and three at the level's star scores.
constexpr int StarsFor(int score, int twoStars, int threeStars) {
    return score >= threeStars ? 3 : score >= twoStars ? 2 : 1;
}
/// True when a combo of `combo` turns the loaded bubble into a reward shot.
constexpr bool EarnsRewardShot(int combo) {
    return combo >= 1 && combo % REWARD_SHOT_EVERY == 0;
}

}  // namespace play::score
