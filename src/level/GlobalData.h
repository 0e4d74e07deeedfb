#pragma once
// The game's static tables, the current level and mode, and shared timings. These
// outlive scene changes; they are the one place this state lives.
#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "level/IntGrid.h"
#include "platform/core/Math.h"

class GlobalData {
    // Start values of the statics that the game changes, shared by their initialisers and by
    // ResetForTests.
    static constexpr std::int32_t START_LEVEL = 118;
    static constexpr float START_TIMESCALE = 0.5f;
    static constexpr float START_TIME_STAR_SCALE = 0.3f;
    static constexpr float START_TIME_EXPLOSTION = 0.6f;

public:
    enum class GameMode : std::int32_t { PUZZLE_MODE = 0, ENDLESS_MODE = 1 };

    /// Rows of the score rules table that the game looks up (combo and fall counts 0 to 14).
    /// The largest count, threshold or point value a table may hold; larger ones, and negative
    /// ones, are read as the nearest end of 0 to this.
    static constexpr std::int32_t TABLE_VALUE_MAX = 100'000'000;
    static constexpr int POINT_REWARD_ROWS = 15;
    static constexpr int POINT_REWARD_COLUMNS = 3;
    /// The last row looked up: larger counts are paid from this row.
    static constexpr int POINT_REWARD_CAP = POINT_REWARD_ROWS - 1;
    static constexpr int POINT_REWARD_COMBO_COLUMN = 1;
    static constexpr int POINT_REWARD_FALL_COLUMN = 2;

    static constexpr std::int32_t ENDLESS_TARGET_EACHLEVEL = 200000;
    static constexpr std::int32_t LEVELUP_RATE = 6;
    /// Level → squirrels to free.
    static inline std::map<std::int32_t, std::int32_t> LevelRequire;
    /// Level → (shots, one-star score, two-star score, three-star score).
    static inline std::map<std::int32_t, std::array<std::int32_t, 4>> StarTarget;
    /// Level → the five values of the pre-set bubbles table.
    static inline std::map<std::int32_t, std::array<std::int32_t, 5>> PreBubble;
    /// Row r: column 1 the bonus for a combo count of r, column 2 the points per bubble of a
    /// fall of r bubbles. Zeros until the score rules table is read, and when it is missing.
    static inline IntGrid PointReward{POINT_REWARD_ROWS, POINT_REWARD_COLUMNS};
    static inline bool DataLoaded = false;
    static inline GameMode gameMode = GameMode::PUZZLE_MODE;
    static constexpr std::string_view STATE_CAT_STAND = "state1";
    static constexpr std::string_view STATE_CAT_THROW = "state2";
    static constexpr std::string_view STATE_CAT_WIN = "state3";
    static constexpr std::string_view STATE_CAT_LOSE = "state4";
    static inline engine::Vec3 POSITION_STAR_EFFECT{0, 0, 0};
    static constexpr std::string_view TEXT_LEVEL = "Level : ";
    static inline std::int32_t COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
    static inline float timescale = START_TIMESCALE;              // seconds of a menu pop-up scaling
    static inline float time_star_scale = START_TIME_STAR_SCALE;  // seconds of a star's pop-up scaling
    static inline float time_explostion = START_TIME_EXPLOSTION;  // seconds a burst effect stays

    /// Reads the four table files, once per run; later calls do nothing. A missing table is
    /// logged and leaves its map empty (PointReward keeps its zeros).
    static void LoadLevelData();

    static std::int32_t GetCurrentLevel() { return Level; }
    static void SetCurrentLevel(std::int32_t lvl) { Level = lvl; }

    /// Puts every static back to its value at start. For tests, which share one process.
    static void ResetForTests();

private:
    static inline std::int32_t Level = START_LEVEL;
};
