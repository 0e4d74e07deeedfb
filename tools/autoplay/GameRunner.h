#pragma once
// Plays one puzzle level through the real game, headless: waits until the field is at rest
// and a bubble is loaded, lets the planner choose, and throws with a mouse press and release
// at the aim point, as a player's finger would.
#include <cstdint>
#include <string>
#include <vector>

struct RunOptions {
    int level = 1;
    /// Plays an endless game instead of a level: stage after stage until it is lost or
    /// frameLimit frames have passed.
    bool endless = false;
    std::uint32_t seed = 1;
    /// Aim error in degrees, drawn uniformly from ±noise; with noise the bot also picks among
    /// its three best moves.
    float noiseDegrees = 0;
    float stepDegrees = 0.5f;
    bool verbose = false;
    /// Frames after which a game that has not ended counts as stuck (an endless game simply
    /// stops there).
    long long frameLimit = 60LL * 60 * 15;
};

struct RunResult {
    enum class End { Won, Lost, Stuck };
    End end = End::Stuck;
    int score = 0;
    int stars = 0;
    int shotsLeft = 0;  ///< shots not used when the level was won
    int shotsThrown = 0;
    int swaps = 0;
    long long frames = 0;
    /// Throws that attached somewhere else than the planner foresaw.
    int mispredicted = 0;
    std::string note;  ///< what went wrong, for a stuck game
    /// The game's touches as a replay file for the game's --replay (a won or lost game).
    std::string replay;
    /// Endless: the stages completed and the game seconds each one took.
    int stages = 0;
    std::vector<double> stageSeconds;
    /// Endless: what the game holds at frame 1000 and at the end (scene objects, bubbles on
    /// the board, resident memory in KiB), to see that nothing grows over a long game.
    struct Footprint {
        long long frame = 0;
        int objects = 0;
        int boardBubbles = 0;
        long residentKiB = 0;
    };
    Footprint early, late;
};

RunResult PlayLevel(const RunOptions& options);
/// The same level played on the model alone (play::PlayLevel with play::bot::Bot): no scene,
/// no frames; its own random draws, so its games differ from the scene's at the same seed.
RunResult PlayModelLevel(const RunOptions& options);
/// An endless game on the model alone (play::Game with play::bot::Bot), frame by frame for
/// frameLimit frames or until it is lost: no scene, so no footprint.
RunResult PlayModelEndless(const RunOptions& options);

/// A soak: plays the level again and again for `frames` frames, throwing at random angles as
/// soon as a bubble is loaded (the field need not be at rest) and tapping the swap area now and
/// then; each ended game plays its end sequence before the level restarts.
struct SoakResult {
    int games = 0;     ///< games that ended (won or lost)
    int throws = 0;    ///< throws that left the cat's hands
    std::string note;  ///< what went wrong, if anything
};
SoakResult SoakLevel(int level, std::uint32_t seed, long long frames);
