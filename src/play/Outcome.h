#pragma once
// How a level stands at its end: won, lost or still in play, and what a puzzle victory has
// settled (the bonus each shot left in stock pays, whether the records are written, the stars).
#include <string_view>

namespace play {

struct Outcome {
    enum class Result { Playing, Won, Lost };
    Result result = Result::Playing;
    /// The puzzle level has no file or no bubble: it is reported, and play never begins.
    bool levelMissing = false;
    /// A puzzle victory's points for each shot left in stock, settled as its sequence begins.
    int victoryBonusEach = 0;
    /// A puzzle victory's records: written at the end of its sequence, or at a quit before that.
    bool recordsWritten = false;
    /// The stars a puzzle victory earned once its records were written, else 0.
    int starsEarned = 0;

    /// "playing", "won" or "lost".
    constexpr std::string_view ResultText() const {
        switch (result) {
            case Result::Won:
                return "won";
            case Result::Lost:
                return "lost";
            case Result::Playing:
                break;
        }
        return "playing";
    }
};

}  // namespace play
