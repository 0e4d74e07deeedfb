#pragma once
// A level a player made: one file that holds the level's grid in the game's own level format and
// the level's rows of the game tables (squirrels to free, shots and star scores, the pre-set
// queue), so that it can be kept, played and shared as it stands.
//
//   bubblegrove-level	1
//   config_aim_data	0	0	<squirrels>	0	0	0
//   config_star_evaluate_data	0	<shots>	<one star>	<two stars>	<three stars>
//   pre_five_bubble_data	0	<five values>
//   config_level_data
//   <the grid: one line a row, 21 tab-separated cells, the lowest row first, as in MapData/>
//
// Each table line is the level's row of that table, key column included (0, not read).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "level/IntGrid.h"
#include "level/MapData.h"

struct MadeLevel {
    /// The largest file read, the most rows a field may have.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr int MAX_ROWS = 200;
    static constexpr int FORMAT_VERSION = 1;
    /// A made level's stock is as its table says: no extra shots from the level's place.
    static constexpr int MAX_SHOTS = 999;

    IntGrid grid{0, MapData::LEVEL_FILE_WIDTH};  ///< the level file's lines, lowest row first
    int shots = 30;
    int requiredSquirrels = 1;
    int starScores[3] = {1000, 2000, 3000};
    int preBubbles[5] = {};

    /// The file's text.
    std::string Format() const;
    /// The level's map record, as the board reads it.
    MapData Map() const;
    /// A short stable name of the contents (its records are kept under it).
    std::string Fingerprint() const;

    bool operator==(const MadeLevel&) const;

    /// Reads a level file's text; on a fault the level is empty and `error` says what is wrong
    /// and where ("line 7: ...").
    static struct MadeLevelParse Parse(std::string_view text);

    /// The level a game screen is playing instead of a campaign level (none: the campaign's).
    static std::optional<MadeLevel> playing;
    /// Its name on the game screen's labels.
    static inline std::string playingName;
};

struct MadeLevelParse {
    std::optional<MadeLevel> level;
    std::string error;
};
