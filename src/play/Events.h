#pragma once
// What a step of the model's game did, as plain records (play::Game::Step): the views and the
// tools turn them into animations, sounds and figures; the game's own state already holds the
// result.
#include <vector>

namespace play {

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
