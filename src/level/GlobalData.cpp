#include "level/GlobalData.h"

#include "level/MyUtilities.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace {
constexpr std::string_view AIM_DATA = "MapData/config_aim_data";
constexpr std::string_view STAR_EVALUATE_DATA = "MapData/config_star_evaluate_data";
constexpr std::string_view PRE_FIVE_BUBBLE_DATA = "MapData/pre_five_bubble_data";
constexpr std::string_view SCORE_RULES_DATA = "MapData/ScoreRulesData";
// Counts, thresholds and points out of a table go into sums (the score, the star bar): a value
// outside 0 to TABLE_VALUE_MAX is bad data, read as the nearest end of that range.
class SaneValues {
public:
    explicit SaneValues(std::string_view table) : table_(table) {}
    ~SaneValues() {
        if (outside_ > 0)
            engine::Log::Write(std::string(table_) + ": " + std::to_string(outside_) +
                               " values outside 0 to " + std::to_string(GlobalData::TABLE_VALUE_MAX) +
                               " are read as the nearest end");
    }
    SaneValues(const SaneValues&) = delete;
    SaneValues& operator=(const SaneValues&) = delete;

    int operator()(int value) {
        if (value >= 0 && value <= GlobalData::TABLE_VALUE_MAX) return value;
        ++outside_;
        return std::clamp(value, 0, GlobalData::TABLE_VALUE_MAX);
    }

private:
    std::string_view table_;
    int outside_ = 0;
};

}  // namespace

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;

    // The key of a table entry is the row's position among the non-empty lines plus 1;
    // column 0 is not read.
    const IntGrid aim = MyUtilities::ParseFile(AIM_DATA, 6);
    SaneValues saneAim(AIM_DATA);
    for (int i = 0; i < aim.rows(); ++i) LevelRequire[i + 1] = saneAim(aim.at(i, 2));

    const IntGrid stars = MyUtilities::ParseFile(STAR_EVALUATE_DATA, 5);
    SaneValues saneStars(STAR_EVALUATE_DATA);
    for (int i = 0; i < stars.rows(); ++i)
        StarTarget[i + 1] = {saneStars(stars.at(i, 1)), saneStars(stars.at(i, 2)), saneStars(stars.at(i, 3)),
                             saneStars(stars.at(i, 4))};

    const IntGrid pre = MyUtilities::ParseFile(PRE_FIVE_BUBBLE_DATA, 6);
    for (int i = 0; i < pre.rows(); ++i)
        PreBubble[i + 1] = {pre.at(i, 1), pre.at(i, 2), pre.at(i, 3), pre.at(i, 4), pre.at(i, 5)};

    // A missing or empty score rules table keeps the zeros, so score look-ups still find rows.
    IntGrid rules = MyUtilities::ParseFile(SCORE_RULES_DATA, POINT_REWARD_COLUMNS);
    SaneValues saneRules(SCORE_RULES_DATA);
    for (int r = 0; r < rules.rows(); ++r)
        for (int c = 1; c < rules.cols(); ++c) rules.at(r, c) = saneRules(rules.at(r, c));
    if (!rules.empty()) PointReward = std::move(rules);

    DataLoaded = true;
}

void GlobalData::ResetForTests() {
    LevelRequire.clear();
    StarTarget.clear();
    PreBubble.clear();
    PointReward = IntGrid(POINT_REWARD_ROWS, POINT_REWARD_COLUMNS);
    DataLoaded = false;
    gameMode = GameMode::PUZZLE_MODE;
    Level = START_LEVEL;
    POSITION_STAR_EFFECT = engine::Vec3{0, 0, 0};
    COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
    timescale = START_TIMESCALE;
    time_star_scale = START_TIME_STAR_SCALE;
    time_explostion = START_TIME_EXPLOSTION;
}
