/*
 * Works out bonuses from the reward table, whose last row is REWARD_CAP, and adds points to a
 * score. Combos and falls beyond that row earn a fixed amount for each extra one, while spare
 * shots keep the last row's rate.
 */
#include "play/Score.h"

#include <algorithm>
#include <limits>

namespace play::score {

namespace {
long long Reward(const IntGrid& table, int row, int column) {
    return table.valueOr(row, column, 0);
}
}  // namespace

long long ComboReward(int combo, const IntGrid& table) {
    if (combo <= REWARD_CAP) return Reward(table, combo, COMBO_COLUMN);
    return Reward(table, REWARD_CAP, COMBO_COLUMN) + 1LL * (combo - REWARD_CAP) * POINTS_PER_EXTRA_COMBO;
}

long long FallReward(int fallen, const IntGrid& table) {
    // The table holds a price per bubble here, not a total: 3 fallen at 20 each pay 60.
    if (fallen <= REWARD_CAP) return fallen * Reward(table, fallen, FALL_COLUMN);
    return REWARD_CAP * Reward(table, REWARD_CAP, FALL_COLUMN) +
           1LL * (fallen - REWARD_CAP) * POINTS_PER_EXTRA_FALL;
}

int VictoryBonusEach(int shotsLeft, const IntGrid& table) {
    // The clamp picks the row only; VictoryBonus still multiplies by the full number of shots.
    return static_cast<int>(Reward(table, std::clamp(shotsLeft, 0, REWARD_CAP), VICTORY_BONUS_COLUMN));
}

long long VictoryBonus(int shotsLeft, const IntGrid& table) {
    return 1LL * shotsLeft * VictoryBonusEach(shotsLeft, table);
}

int AddToScore(int score, long long points) {
    // Adding in the wider type first lets the clamp see the true sum: 2147483000 plus 1000 becomes
    // 2147483647.
    const long long sum = static_cast<long long>(score) + points;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace play::score
