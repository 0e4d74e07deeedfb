/*
 * Checks a made level against the rules it must meet before play and returns its faults as a list.
 * CheckLevel builds the map once and walks its entries, gathering the colours shown, the squirrels
 * held and whether a random bubble occurs. The checks of the goal, the queue and the random
 * bubbles after the loop rest on those totals, so they must stay behind it. ColourOf decodes a
 * kind code, and KnownKind builds on it, so a new coloured code has to be taught to ColourOf
 * first.
 */
#include "play/LevelRules.h"

#include <algorithm>
#include <set>

#include "play/Flight.h"
#include "play/Grid.h"
#include "play/Kinds.h"

namespace play {

namespace {
constexpr int WIDTH = MapData::LEVEL_FILE_WIDTH;

// The file's line and cell of a map entry (the inverse of MapData::LoadGrid).
void FileCell(const MapData& map, const MapData::Entry& e, int& row, int& cell) {
    // Map rows run from 0 at the top downwards into negatives, file rows upwards from 0 at the
    // bottom: with MapSizeY 11, y 0 gives row 10 and y -10 gives row 0.
    row = e.y + map.MapSizeY - 1;
    // A step in x moves two file cells, and the line runs against x, so x 0 lands on the last cell
    // or the one before it, depending on the row's displacement.
    cell = WIDTH - 1 - 2 * e.x - (map.CheckLeftDisplacement(e.y) ? 0 : 1);
}
}  // namespace

int ColourOf(int code) {
    if (kind::IsColour(code)) return code;
    if (code > kind::CHANGING_BASE && code <= kind::CHANGING_BASE + kind::COLOURS)
        return code - kind::CHANGING_BASE;
    // A modified colour is packed as colour times CODE_FACTOR plus modifier, so division gives
    // back the colour and the remainder the modifier. Both must be valid, or the code counts as
    // colourless.
    const int id = code / kind::CODE_FACTOR;
    const int modifier = code % kind::CODE_FACTOR;
    if (code > kind::CODE_FACTOR && kind::IsColour(id) &&
        (modifier == kind::SQUIRREL || modifier == kind::BLANK || modifier == kind::FROZEN))
        return id;
    return 0;
}

bool KnownKind(int code) {
    return ColourOf(code) != 0 || code == kind::IRON || code == kind::THUNDER || code == kind::ANCHOR ||
           code == kind::PLASMA || code == kind::RANDOM_COLOUR || code == kind::RAINBOW || code == kind::BOMB;
}

bool InsideWalls(const MapData& map, int x, int y) {
    constexpr float R = Grid::R;
    constexpr float SLACK = 1e-4f;
    // A row of eleven is flush with the left wall and overhangs the right one by half a bubble.
    const float centre =
        Walls::LeftWall + Grid::PuzzleDisplacement(map) + Grid::CellCentre({x, y}, map.isStartWithLeft).x;
    // Both bounds are inclusive, and the slack keeps a bubble exactly on one of them from failing
    // through float rounding.
    return centre >= Walls::LeftWall + R / 2 - SLACK && centre <= Walls::RightWall + R / 2 + SLACK;
}

std::vector<LevelProblem> CheckLevel(const MadeLevel& level) {
    using K = LevelProblem::Kind;
    std::vector<LevelProblem> problems;
    const MapData map = level.Map();
    if (map.BubbleData.empty()) problems.push_back({K::NoBubble, "The field has no bubble"});
    int squirrels = 0;
    std::set<int> colours;
    bool random = false;
    for (const MapData::Entry& e : map.BubbleData) {
        int row = 0, cell = 0;
        FileCell(map, e, row, cell);
        if (!KnownKind(e.kind)) {
            problems.push_back(
                {K::UnknownKind, "Unknown bubble code " + std::to_string(e.kind), {e.kind}, row, cell});
            // An unknown code gets this one report and adds nothing to the totals, nor is its
            // place tested.
            continue;
        }
        if (const int c = ColourOf(e.kind)) colours.insert(c);
        if (e.kind > kind::CODE_FACTOR && e.kind < kind::CHANGING_BASE &&
            e.kind % kind::CODE_FACTOR == kind::SQUIRREL)
            ++squirrels;
        random = random || e.kind == kind::RANDOM_COLOUR;
        if (!InsideWalls(map, e.x, e.y))
            problems.push_back({K::OutsideWalls, "A bubble lies outside the walls", {}, row, cell});
    }
    if (random && std::none_of(map.BubbleData.begin(), map.BubbleData.end(),
                               [](const MapData::Entry& e) { return kind::IsColour(e.kind); }))
        problems.push_back({K::RandomWithoutColour, "Random bubbles need a plain colour to draw from"});
    // A goal of 5 with 3 squirrels on the field is reported with the figures 5 and 3, in the order
    // the text names them.
    if (level.requiredSquirrels > squirrels)
        problems.push_back({K::TooFewSquirrels,
                            std::to_string(level.requiredSquirrels) + " squirrels to free, the field holds " +
                                std::to_string(squirrels),
                            {level.requiredSquirrels, squirrels}});
    if (level.requiredSquirrels < 1)
        problems.push_back({K::NoSquirrelGoal, "Set at least one squirrel to free"});
    for (const int v : level.preBubbles)
        if (v != 0 && !colours.contains(v)) {
            problems.push_back(
                {K::QueueColourMissing, "Queue colour " + std::to_string(v) + " is not on the field", {v}});
            // Only the first missing queue colour is reported.
            break;
        }
    const int* s = level.starScores;
    if (!(s[0] > 0 && s[0] < s[1] && s[1] < s[2]))
        problems.push_back({K::StarsNotRising, "Star scores must rise: one < two < three"});
    if (level.shots < 1) problems.push_back({K::NoShots, "The level needs at least one shot"});
    return problems;
}

}  // namespace play
