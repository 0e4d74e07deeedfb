#pragma once
// The bot's judgement and a bot that plays model games (play/Game.h): for each shot it flies
// every aim across the aiming area on the model, scores each distinct landing cell on a copy of
// the field, aims at the middle of the widest run of aims reaching the best cell, and swaps
// first when the waiting bubble does clearly better. The scene's player (tools/autoplay) judges
// its landings with the same Value.
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "play/Field.h"
#include "play/Game.h"

namespace play::bot {

/// How good a landing in row `y` is: a win first, then squirrels freed, bubbles burst and
/// fallen and their points, minus blank bubbles burst, plus making a pair, minus the bubbles
/// still hanging under the squirrels.
double Value(const Field::Outcome& o, int y);
/// The bonus of a landing reached by a run of `runLength` neighbouring aims: a wide target
/// forgives aiming errors.
double RunBonus(int runLength);
/// A swap must gain this much over the loaded bubble's best landing.
inline constexpr double SWAP_GAIN = 50;
/// A noisy player picks among the three best moves with these weights.
inline constexpr double TOP_CHOICE_WEIGHTS[] = {0.5, 0.3, 0.2};

struct Move {
    float degrees = 90;
    Landing landing;
    Field::Outcome outcome;
    double value = 0;
};

/// Runs of neighbouring aims that land in the same cell: for each cell reached, the longest run
/// (its first aim's index and its length; the middle of it forgives the most error) and how
/// many aims reach the cell in all.
struct AimRuns {
    std::map<std::pair<int, int>, std::pair<int, int>> longest;
    std::map<std::pair<int, int>, int> aims;
};
AimRuns RunsOf(const std::vector<Landing>& landings);

/// The distinct landings of a shot of kind `shotId` over the aims `degrees`, best first.
std::vector<Move> Rank(const TurnView& view, int shotId, const std::vector<float>& degrees);

/// The aims of the sweep: every `step` degrees that points into the aiming area.
std::vector<float> Aims(const Table& table, float step);

class Bot : public Player {
public:
    struct Options {
        float stepDegrees = 0.5f;
        float noiseDegrees = 0;  ///< a uniform aim error of ± this, and a pick among the best three
        std::uint32_t seed = 1;
    };
    explicit Bot(Options options) : options_(options), rng_(options.seed * 2654435761u + 17) {}
    Throw Choose(const TurnView& view) override;

private:
    Options options_;
    std::mt19937 rng_;
    std::vector<float> aims_;
};

}  // namespace play::bot
