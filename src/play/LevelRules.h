#pragma once
// What is wrong with a made level before it is played: the rules the level tools check the
// campaign's levels by, for one level and its table rows, with the cell each one is about.
#include <string>
#include <vector>

#include "level/MadeLevel.h"

namespace play {

struct LevelProblem {
    enum class Kind {
        NoBubble,      ///< the field is empty
        UnknownKind,   ///< a code no bubble has
        OutsideWalls,  ///< a bubble beyond the side walls (the wall rule)
        RandomWithoutColour,
        TooFewSquirrels,  ///< more squirrels to free than the field holds
        NoSquirrelGoal,   ///< no squirrel to free
        QueueColourMissing,
        StarsNotRising,
        NoShots,
    };
    Kind kind;
    std::string text;          ///< in English, for the level tools and the logs
    std::vector<int> figures;  ///< the numbers in the text, in turn, for saying it in another language
    int row = -1;              ///< the file line's row (0: the lowest) of a cell's problem, else -1
    int cell = -1;
};

/// Every problem of the level, in the order of the list above; none for a playable level.
std::vector<LevelProblem> CheckLevel(const MadeLevel& level);

/// Whether a code is a kind that a level file may hold.
bool KnownKind(int code);
/// The colour (1 to kind::COLOURS) a cell of this kind code shows, else 0.
int ColourOf(int code);

/// Whether the cell (row `row` of the file, cell `cell` of the line) lies inside the walls for
/// the level's field as it stands.
bool InsideWalls(const MapData& map, int x, int y);

}  // namespace play
