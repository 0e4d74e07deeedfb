#pragma once
// A game on the model alone, without a scene: the field, the shot queue and its draws, the
// flight, the rules of each landing, the score and the end, a frame of the rules at a time
// (`Game::Step`, which reports what it did as events, play/Events.h). A puzzle level or an
// endless game with its rows and drift. Glides and exit animations are not played and points
// are paid at once, so a game takes milliseconds; the level editor and the level tools use it to
// judge a level, and the bot plays it (play/Bot.h). It plays the game's rules, but its random
// draws are its own: a seed gives the same model game every time, not the same game as the
// scene with that seed.
#include <cstdint>
#include <vector>

#include "level/MapData.h"
#include "platform/core/Math.h"
#include "play/Contact.h"
#include "play/Drift.h"
#include "play/Endless.h"
#include "play/Events.h"
#include "play/Field.h"
#include "play/Flight.h"
#include "play/Random.h"

namespace play {

/// Where the field and the cat stand on the game screen. The game screen's scene takes its
/// values from the constants here (scenes/GameSceneValues.h).
struct Table {
    static constexpr engine::Vec3 SLOT{0, -2.1f, 0};
    static constexpr int SPEED_DIVISOR = 5;
    static constexpr float BOARD_X = Walls::LeftWall;
    static constexpr float AIM_BOTTOM = -1.55f;

    engine::Vec3 slot = SLOT;          ///< the loaded bubble's slot, where throws start
    int speedDivisor = SPEED_DIVISOR;  ///< a throw moves a unit / speedDivisor a frame
    float boardX = BOARD_X;            ///< the boards' x before their sideways offset
    float aimBottom = AIM_BOTTOM;      ///< the aiming area's lower edge: a throw points above it
};

/// A level as the rules need it.
struct LevelSetup {
    MapData map;
    int shots = 0;              ///< the stock, extra shots included
    int requiredSquirrels = 0;  ///< squirrels to free (0: clear the field)
    int starScores[3] = {};     ///< the scores of one, two and three stars
};

/// The shots a level's table row gives: levels from 40 on start with 15 more (play/Stock.def).
int LevelShots(int level, int tableShots);
/// What a landing is told of the squirrels still to free for a win (`Field::Resolve`): at least
/// one while the level asks for any; NO_SQUIRREL_WIN in endless and on a level that asks for
/// none, where freeing squirrels never wins.
inline constexpr int NO_SQUIRREL_WIN = 1 << 30;
int SquirrelsToFree(bool endless, int required, int freed);
/// Level `level` from the game's files and tables (GlobalData::LoadLevelData must have run).
LevelSetup LoadLevelSetup(int level);

/// The endless game's own numbers; the defaults are the shipped board's.
struct EndlessSetup {
    int colours = endless::START_COLOURS;
    endless::Rates rates;
    float frameSeconds = 1.0f / 60;  ///< the drift's clock
    /// Frames from a throw until the next one can leave: the waiting bubble's hop into the
    /// cat's hands (0.3 s) and the throw's swing (0.1 s).
    int reloadFrames = 24;
    float moveBackTime = 0;  ///< a move-back at the start (the board template's value)
};

/// What a player sees before a throw.
struct TurnView {
    const Field& field;
    engine::Vec3 origin;  ///< the board's origin in world units (cell centres are relative to it)
    int loaded = 0;
    int waiting = 0;  ///< 0 when no bubble waits
    int shotsLeft = 0;
    int combo = 0;
    int squirrelsLeft = 0;
    const Table& table;
    bool endless = false;
    int topRow = 0;          ///< the endless field's newest row, which holds the others
    float downPerFrame = 0;  ///< how far the endless field comes down each frame from now
};

struct Throw {
    float degrees = 90;
    bool swapFirst = false;  ///< throw the waiting bubble instead (when one waits)
};

class Player {
public:
    virtual ~Player() = default;
    virtual Throw Choose(const TurnView& view) = 0;
};

struct GameResult {
    bool won = false;
    int shotsLeft = 0;  ///< at the win, before the bonus
    int score = 0;
    int throws = 0;
    int squirrels = 0;
    int stars = 0;   ///< of a win
    int stages = 0;  ///< endless stages completed
    int frames = 0;  ///< frames of the rules played
};

/// The field as a throw meets it, worked out once for many trial throws.
struct FieldView {
    ContactField contact;
    engine::Vec3 origin;
    float lowest = 0;  ///< the lowest bubble's centre (a flight above it - R is tested)
    float top = 0;     ///< a flight above this height attaches at once
    bool isStartWithLeft = false;
    bool limitColumns = true;  ///< the puzzle board keeps to columns 0 to 9
    int maxRow = 0;            ///< the highest row a shot may take
    float downPerFrame = 0;    ///< the field comes down this much each frame of the flight
    int delayFrames = 0;       ///< frames the field drifts before the flight's first frame
};
/// The puzzle board's field as a throw meets it.
FieldView ViewOf(const Field& field, engine::Vec3 origin);
/// The endless board's: no column limit, up to the newest row, nothing above the top bubble.
FieldView EndlessViewOf(const Field& field, engine::Vec3 origin, int topRow, float downPerFrame);
/// The field of a turn, puzzle or endless.
FieldView ViewOf(const TurnView& view);

/// Where a throw attaches: the board's cell, or none when it is lost below the field.
struct Landing {
    bool attached = false;
    int x = 0;
    int y = 0;
    int frames = 0;
};

/// A throw in flight.
struct Flight {
    engine::Vec3 position;
    engine::Vec3 velocity;
    int frame = 0;
};
/// The flight of a throw at `degrees` from the slot, before its first frame.
Flight Launch(const Table& table, float degrees);
/// One frame of a flight against a field, with the board's step back to a free cell when it
/// meets it. Attached: `landing` holds the cell; Lost: below the bottom line or no free cell.
enum class FlightFrame { Flying, Attached, Lost };
FlightFrame FlyFrame(const FieldView& view, Flight& flight, Landing& landing);
/// The throw's whole flight from the slot at `degrees` and the board's step back to a free cell.
Landing Fly(const FieldView& view, const Table& table, float degrees);
/// The same from `from` with a per-frame `velocity` (the scene's player flies from where the
/// loaded bubble stands).
Landing Fly(const FieldView& view, engine::Vec3 from, engine::Vec3 velocity);

/// The board's origin at rest for a field (the puzzle board's scroll target).
engine::Vec3 RestOrigin(const Field& field, const MapData& map, const Table& table);

/// One frame's input: a throw, or nothing.
struct Input {
    bool throwNow = false;  ///< taken only when the game `Ready()` for it
    Throw aim;
};

/// A game of the rules, a frame at a time. The first step sets the level up; each later step
/// takes a throw when the game is ready for one, flies the bubble in flight, attaches it and
/// plays the landing; an endless game also drifts, adds rows and wins stages. Points are paid as
/// the rules pay them, not when the exit animations end.
class Game {
public:
    /// A puzzle level; `level` must outlive the game.
    Game(const LevelSetup& level, std::uint32_t seed, const Table& table = {});
    /// An endless game.
    Game(const EndlessSetup& endless, std::uint32_t seed, const Table& table = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Step(const Input& input, GameEvents& events);

    /// A bubble is loaded, none is in flight and the game goes on: the player may throw.
    bool Ready() const;
    bool Ended() const { return ended_; }
    bool endless() const { return endless_; }
    /// The turn as the player sees it (while Ready).
    TurnView View() const;
    const GameResult& Result() const { return result_; }
    const Field& field() const { return field_; }
    /// The board's origin (endless: as it drifts).
    engine::Vec3 origin() const { return origin_; }

private:
    void SetUp(GameEvents& events);
    void LoadField();
    void AddRow(bool specials, GameEvents& events);
    int SquirrelsLeft() const;
    int DrawColour();
    void CreateWaiting();
    void LoadNext();
    bool OnField(int id) const;
    bool Recolour(int& queued);
    void StartThrow(const Throw& t, GameEvents& events);
    void StepFlight(GameEvents& events);
    void Drift(GameEvents& events);
    /// Plays a landing; true when it wins the level.
    bool Resolve(int shot, const Landing& landing, GameEvents& events);
    void Win(GameEvents& events);
    void Lose(GameEvents& events);
    void EndOfTurn(GameEvents& events);

    const LevelSetup& level_;
    Table table_;
    SeededRandom rng_;
    Field field_;
    GameResult result_;
    bool endless_ = false;
    bool started_ = false;
    bool ended_ = false;
    int shots_ = 0;
    int loaded_ = 0;
    int waiting_ = 0;
    int combo_ = 0;
    int score_ = 0;
    int squirrels_ = 0;
    engine::Vec3 origin_;
    // The throw in flight.
    bool flying_ = false;
    int shot_ = 0;
    Flight flight_;
    FieldView view_;
    // Endless.
    EndlessSetup endlessSetup_;
    int colours_ = 0;
    int rowCount_ = 0;
    int stage_ = 1;
    int target_ = 0;
    int reload_ = 0;
    drift::State drift_;
};

/// Plays one level to its end.
GameResult PlayLevel(const LevelSetup& level, Player& player, std::uint32_t seed, const Table& table = {});
/// Plays an endless game for `frames` frames or until it is lost.
GameResult PlayEndless(Player& player, std::uint32_t seed, int frames, const EndlessSetup& setup = {},
                       const Table& table = {});

}  // namespace play
