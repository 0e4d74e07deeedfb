#include "level/GlobalData.h"

#include "level/MyUtilities.h"

namespace {
constexpr std::string_view AIM_DATA = "MapData/config_aim_data";
constexpr std::string_view STAR_EVALUATE_DATA = "MapData/config_star_evaluate_data";
constexpr std::string_view PRE_FIVE_BUBBLE_DATA = "MapData/pre_five_bubble_data";
constexpr std::string_view SCORE_RULES_DATA = "MapData/ScoreRulesData";
}  // namespace

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;

    // The key of a table entry is the row's position among the non-empty lines plus 1;
    // column 0 is not read.
    const IntGrid aim = MyUtilities::ParseFile(AIM_DATA, 6);
    for (int i = 0; i < aim.rows(); ++i) LevelRequire[i + 1] = aim.at(i, 2);

    const IntGrid stars = MyUtilities::ParseFile(STAR_EVALUATE_DATA, 5);
    for (int i = 0; i < stars.rows(); ++i)
        StarTarget[i + 1] = {stars.at(i, 1), stars.at(i, 2), stars.at(i, 3), stars.at(i, 4)};

    const IntGrid pre = MyUtilities::ParseFile(PRE_FIVE_BUBBLE_DATA, 6);
    for (int i = 0; i < pre.rows(); ++i)
        PreBubble[i + 1] = {pre.at(i, 1), pre.at(i, 2), pre.at(i, 3), pre.at(i, 4), pre.at(i, 5)};

    // A missing or empty score rules table keeps the zeros, so score look-ups still find rows.
    IntGrid rules = MyUtilities::ParseFile(SCORE_RULES_DATA, POINT_REWARD_COLUMNS);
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
