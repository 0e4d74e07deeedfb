#pragma once
// The check of a level: the bot's three players (clean, 2 and 4 degrees of aim error) play it
// over many seeds on the model, and the figures and proposals come out the way the level tools
// (tools/levels/measure.py) set the campaign's: win rates and shots at the level's own stock, a
// stock proposed from games with shots to spare, and star scores at that stock. A
// BackgroundCheck runs it on worker threads while the game's frames go on.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "play/Game.h"

namespace play {

struct CheckOptions {
    int seeds = 40;
    std::uint32_t firstSeed = 1;
    int generousShots = 150;  ///< the stock of the games the proposals come from
    double targetRate = 1.0;  ///< the 2-degree player's win rate the proposed stock aims at
    int threads = 2;
};

inline constexpr std::array<float, 3> CHECK_NOISE = {0, 2, 4};

struct PlayerFigures {
    int wins = 0;
    int games = 0;
    int medianShotsUsed = 0;  ///< of the wins
    int medianShotsLeft = 0;  ///< of the wins
};

struct CheckReport {
    std::array<PlayerFigures, 3> players;  ///< at the level's own stock, in CHECK_NOISE order
    bool unwinnable = false;               ///< the clean player never wins, even with shots to spare
    int proposedShots = 0;                 ///< 0 when nothing could be proposed
    std::array<int, 3> proposedStars{};
};

/// One game's end as the tools record it.
struct CheckGame {
    bool won = false;
    int shotsLeft = 0;
    int score = 0;
};

/// The tools' proposals from games played with `stock` shots (CHECK_NOISE order): the stock
/// ("tune") and the star scores at that stock ("record" of games converted to it).
int ProposeShots(const std::array<std::vector<CheckGame>, 3>& games, int stock, double targetRate);
std::array<int, 3> ProposeStars(const std::array<std::vector<CheckGame>, 3>& games, int stock, int shots);

/// Runs the whole check on the calling thread; `done` counts the games played.
CheckReport RunCheck(const LevelSetup& level, const CheckOptions& options, std::atomic<int>* done = nullptr,
                     const std::atomic<bool>* cancel = nullptr);

/// The games a check plays.
int CheckGames(const CheckOptions& options);

class BackgroundCheck {
public:
    BackgroundCheck(LevelSetup level, CheckOptions options);
    ~BackgroundCheck();  ///< stops early and waits for the workers
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

    float Progress() const;  ///< 0 to 1
    bool Done() const { return finished_.load(); }
    /// The report once Done().
    const CheckReport& Report() const { return report_; }

private:
    std::atomic<int> done_{0};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    int total_ = 1;
    CheckReport report_;
    std::thread thread_;
};

}  // namespace play
