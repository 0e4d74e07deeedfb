#pragma once
// What a step of the rules reads and what it reports, as plain values. A board reads the play
// state and reports what its step did; whoever keeps the play (the game screen's controller)
// applies each report the moment it arrives, so the order of a frame is the order of the rules.
// The bubbles themselves are handed over by the board (board/BoardObserver.h): no scene object
// travels in here. The model's own game (play::Game::Step, play/Game.h) reports its steps as
// GameEvents, below.
#include <variant>
#include <vector>

namespace play {

/// The play state a board step reads, as it stands when it is asked for.
struct PlayState {
    bool gameStarted = false;
    bool gameEnded = false;
    /// The pause menu is open, or an endless stage has been completed.
    bool gamePaused = false;
    /// The score of the level; in endless mode of the whole run.
    int CurrentScore = 0;
    /// Endless: the score that completes the current stage.
    int EndlessTargetScore = 0;
    int ComboCount = 0;
};

namespace event {

/// The combo counter becomes `count` (a group burst, or a bomb went off); a count that earns a
/// reward shot makes the loaded bubble one.
struct ComboSet {
    int count = 0;
};
/// A shot made no group: the combo counter is back to 0.
struct ComboBroken {};
/// Points for a group at the present combo count (`drop` false), or for `size` bubbles that fell.
struct Reward {
    bool drop = false;
    int size = 0;
};
/// A squirrel's bubble burst or fell.
struct SquirrelFreed {};
/// World y of the lowest attached bubble, after the field was measured.
struct LowestBubble {
    float y = 0;
};
/// Bubbles left the field: the queued bubbles' colours must be looked at again.
struct QueueToRecheck {};
/// The field moved or may have: the aim guide must be worked out again.
struct FieldMoved {};
/// The level (or the endless stage) is won.
struct Won {};
/// The level is lost.
struct Lost {};

}  // namespace event

using Event =
    std::variant<event::ComboSet, event::ComboBroken, event::Reward, event::SquirrelFreed,
                 event::LowestBubble, event::QueueToRecheck, event::FieldMoved, event::Won, event::Lost>;

/// What a step of the model's game did (play::Game::Step): the tools and the bot's runs read
/// them; the game's own state already holds the result.
struct GameEvent {
    enum class Kind {
        RowAdded,       ///< a new endless row `y` (count: its bubbles)
        Thrown,         ///< kind `id` thrown at `degrees` (count 1 when the waiting bubble went first)
        ShotLost,       ///< a throw went below the field
        Attached,       ///< kind `id` attached in cell (x, y)
        Burst,          ///< count bubbles burst (points: all the landing paid)
        Fell,           ///< count bubbles fell
        SquirrelFreed,  ///< count squirrels freed
        Combo,          ///< the combo count is now `count`
        ComboBroken,    ///< a colour shot made no group: the combo count is 0
        RewardShot,     ///< the loaded bubble became kind `id`
        ShotDeducted,   ///< count blank bubbles each took a shot
        Recoloured,     ///< count changing or queued bubbles took a new colour
        StageWon,       ///< endless stage `count` completed; the next target is `points`
        Won,            ///< the level is won (points: the victory bonus)
        Lost,           ///< the level or the endless game is lost
    };
    Kind kind;
    int x = 0;
    int y = 0;
    int id = 0;
    int count = 0;
    int points = 0;
    float degrees = 0;
};

using GameEvents = std::vector<GameEvent>;

}  // namespace play
