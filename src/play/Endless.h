#pragma once
// The endless field's rows as a plain rule: ten rows of plain colours to start, then a row on
// top whenever the highest row has come below the screen's top; each cell takes a colour of the
// ones in use and, once the start rows are made, may be a special kind. The draws come from the
// injected random source in the board's order: the colour, then the specials one by one, each
// only when the ones before it missed. The endless board (BubbleBoardEndless) and the model's
// endless game (play/Game.h) both make their rows here; the drift is play/Drift.h.
#include <cstdint>
#include <limits>

#include "level/GlobalData.h"
#include "play/Kinds.h"
#include "play/Random.h"

namespace play::endless {

/// Colours in use at the start, and never more than this.
inline constexpr int START_COLOURS = 4;
inline constexpr int MAX_COLOURS = 9;
inline constexpr int COLUMNS = 10;
/// Rows made while the board loads, plain colours only.
inline constexpr int START_ROWS = 10;
/// Where row 0 hangs when the board has loaded.
inline constexpr float START_HEIGHT = 3;
/// A colour group raises the combo count up to this and no further (a bomb still does).
inline constexpr int COMBO_CAP = 15;

/// One generated cell in `rate` is that special kind (0: never).
struct Rates {
    int thunder = 300;
    int plasma = 500;
    int changing = 100;
    int iron = 100;
    int squirrel = 200;
};

/// The kind of a generated cell of colour `colour`: the colour itself while the start rows are
/// made (`specials` false), else the first special whose draw hits, in the order of `Rates`.
inline int DrawKind(RandomSource& random, int colour, bool specials, const Rates& rates) {
    if (!specials) return colour;
    auto hit = [&random](int rate) { return rate > 0 && random.Range(0, rate) == 0; };
    if (hit(rates.thunder)) return kind::THUNDER;
    if (hit(rates.plasma)) return kind::PLASMA;
    if (hit(rates.changing)) return kind::CHANGING_BASE + colour;
    if (hit(rates.iron)) return kind::IRON;
    if (hit(rates.squirrel)) return kind::Code(colour, kind::SQUIRREL);
    return colour;
}

/// One generated cell: a colour from 1 to `colours`, then its kind.
inline int DrawCell(RandomSource& random, int colours, bool specials, const Rates& rates) {
    const int colour = random.Range(1, colours + 1);
    return DrawKind(random, colour, specials, rates);
}

/// The score that completes the stage begun at `startScore` (0 for the first stage, then the
/// score at which the stage before was won): GlobalData::ENDLESS_TARGET_EACHLEVEL more. A
/// score near the top of the range keeps the largest target rather than wrapping round.
constexpr int StageTarget(int startScore) {
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    const std::int64_t target = static_cast<std::int64_t>(startScore) + GlobalData::ENDLESS_TARGET_EACHLEVEL;
    return static_cast<int>(target < most ? target : most);
}

/// A new stage adds a colour to the rows when its number is above 1 and a multiple of
/// `levelUpRate` (GlobalData::LEVELUP_RATE).
constexpr bool StageAddsColour(int stage, int levelUpRate) {
    return stage > 1 && levelUpRate > 0 && stage % levelUpRate == 0;
}
/// The colours in use once one is added: one more, never more than MAX_COLOURS.
constexpr int OneColourMore(int colours) {
    return colours + 1 < MAX_COLOURS ? colours + 1 : MAX_COLOURS;
}

}  // namespace play::endless
