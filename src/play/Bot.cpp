/*
 * Turns the view of a turn into a throw by trying many aims on the model. Choose passes the sweep
 * from Aims to Rank, where Fly gives one landing per aim, RunsOf groups neighbouring landings, and
 * Land with Value scores each cell reached. Aims and landings share one index, which is how a run
 * leads back to its angle. Only Bot keeps state between turns: the cached sweep and the random
 * generator.
 */
#include "play/Bot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "play/Flight.h"

namespace play::bot {

double Value(const Field::Outcome& o, int y) {
    double value = 0;
    if (o.won) value += 1e7;
    value += o.squirrelsFreed * 1e5;
    value += (o.burst + o.fell) * 100.0 + o.points;
    value -= o.blanksBurst * 1500.0;
    // A landing that bursts nothing starts at -200 and gains 250 per like neighbour: one neighbour
    // gives +50, none leaves -200.
    if (o.burst == 0) value += o.sameColourNeighbours * 250.0 - 200;
    value -= o.squirrelCover * 60.0;
    value += y * 20.0;  // a low landing lengthens the field towards the cat
    return value;
}

double RunBonus(int runLength) {
    return std::min(runLength, 6) * 5.0;
}

std::vector<float> Aims(const Table& table, float step) {
    std::vector<float> aims;
    // With a step of zero or less the loop below would never reach 180.
    if (step <= 0) return aims;
    // A ray counts when it crosses the aiming area's lower edge between the side walls.
    const float rise = table.aimBottom - table.slot.y;
    for (float a = step; a < 180; a += step) {
        constexpr float kPi = 3.1415927f;
        const float c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
        if (s <= 0) continue;
        const float x = table.slot.x + c * rise / s;
        if (x > Walls::LeftWall && x < Walls::RightWall) aims.push_back(a);
    }
    return aims;
}

AimRuns RunsOf(const std::vector<Landing>& landings) {
    AimRuns runs;
    for (std::size_t i = 0; i < landings.size();) {
        std::size_t j = i;
        while (j < landings.size() && landings[j].attached == landings[i].attached &&
               landings[j].x == landings[i].x && landings[j].y == landings[i].y)
            ++j;
        if (landings[i].attached) {
            const std::pair<int, int> cell{landings[i].x, landings[i].y};
            const int length = static_cast<int>(j - i);
            runs.aims[cell] += length;
            auto it = runs.longest.find(cell);
            // Only a strictly longer run replaces the stored one, so the first of equal runs
            // stays. Landings A A B A A A give cell A five aims in all and the longest run {3, 3}.
            if (it == runs.longest.end() || it->second.second < length)
                runs.longest[cell] = {static_cast<int>(i), length};
        }
        i = j;
    }
    return runs;
}

std::vector<Move> Rank(const TurnView& view, int shotId, const std::vector<float>& degrees) {
    std::vector<Move> moves;
    const FieldView field = ViewOf(view);
    std::vector<Landing> landings;
    landings.reserve(degrees.size());
    for (const float d : degrees) landings.push_back(Fly(field, view.table, d));

    const AimRuns runs = RunsOf(landings);
    for (const auto& [cell, run] : runs.longest) {
        // A run {3, 3} picks index 4, with an aim at the same cell on either side.
        const int middle = run.first + run.second / 2;
        Move move{.degrees = degrees[middle], .landing = landings[middle]};
        move.outcome = view.field.Land(cell.first, cell.second, shotId, view.combo, view.squirrelsLeft);
        move.value = Value(move.outcome, cell.second) + RunBonus(run.second);
        moves.push_back(move);
    }
    // Equal values keep the map's order, by x and then y, so the ranking is repeatable.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.value > b.value; });
    return moves;
}

Throw Bot::Choose(const TurnView& view) {
    // The sweep is worked out on the first turn and reused, so one bot must stay with one table
    // layout.
    if (aims_.empty()) aims_ = Aims(view.table, options_.stepDegrees);
    std::vector<Move> moves = Rank(view, view.loaded, aims_);
    Throw t;
    if (view.waiting != 0 && view.waiting != view.loaded) {
        std::vector<Move> other = Rank(view, view.waiting, aims_);
        if (!other.empty() && (moves.empty() || other.front().value > moves.front().value + SWAP_GAIN)) {
            moves = std::move(other);
            t.swapFirst = true;
        }
    }
    if (moves.empty()) return t;  // nothing reachable: straight up
    std::size_t pick = 0;
    if (options_.noiseDegrees > 0 && moves.size() > 1) {
        const std::size_t n = std::min<std::size_t>(3, moves.size());
        // With just two moves the weights 0.5 and 0.3 are scaled to chances of 0.625 and 0.375.
        std::discrete_distribution<std::size_t> choose(TOP_CHOICE_WEIGHTS, TOP_CHOICE_WEIGHTS + n);
        pick = choose(rng_);
    }
    t.degrees = moves[pick].degrees;
    if (options_.noiseDegrees > 0) {
        std::uniform_real_distribution<float> error(-options_.noiseDegrees, options_.noiseDegrees);
        // The clamp keeps a noisy aim near the edge of the sweep pointing upwards.
        t.degrees = std::clamp(t.degrees + error(rng_), 1.0f, 179.0f);
    }
    return t;
}

}  // namespace play::bot
