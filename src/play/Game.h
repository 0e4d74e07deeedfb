#pragma once
// A whole puzzle level played on the model alone, without a scene: the field, the shot queue
// and its draws, the flight, the rules of each landing, the score and the end. Frames, glides
// and exit animations are not played, so a game takes milliseconds; the level editor and the
// level tools use it to judge a level, and the bot plays it (play/Bot.h). It plays the game's
// rules, but its random draws are its own: a seed gives the same model game every time, not the
// same game as the scene with that seed.
#include <cstdint>
#include <random>
#include <vector>

#include "level/MapData.h"
#include "platform/core/Math.h"
#include "play/Contact.h"
#include "play/Field.h"

namespace play {

/// The injected random source of the rules: an integer in [low, high).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int low, int high) = 0;
};

/// A seeded source for model games.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int Range(int low, int high) override;

private:
    std::mt19937 engine_;
};

/// Where the field and the cat stand on the game screen.
struct Table {
    engine::Vec3 slot{0, -2.1f, 0};  ///< the loaded bubble's slot, where throws start
    int speedDivisor = 5;            ///< a throw moves a unit / speedDivisor a frame
    float boardX = -2.24f;           ///< the puzzle board's x before the level's sideways offset
    float aimBottom = -1.55f;        ///< the aiming area's lower edge: a throw points above it
};

/// A level as the rules need it.
struct LevelSetup {
    MapData map;
    int shots = 0;              ///< the stock, extra shots included
    int requiredSquirrels = 0;  ///< squirrels to free (0: clear the field)
    int starScores[3] = {};     ///< the scores of one, two and three stars
};

/// The shots a level's table row gives: levels from 40 on start with 15 more.
int LevelShots(int level, int tableShots);
/// Level `level` from the game's files and tables (GlobalData::LoadLevelData must have run).
LevelSetup LoadLevelSetup(int level);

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
    int stars = 0;  ///< of a win
};

/// The field as a throw meets it, worked out once for many trial throws.
struct FieldView {
    ContactField contact;
    engine::Vec3 origin;
    float lowest = 0;  ///< the lowest bubble's centre (the origin's height on an empty field)
    bool isStartWithLeft = false;
};
FieldView ViewOf(const Field& field, engine::Vec3 origin);

/// Where a throw attaches: the board's cell, or none when it is lost below the field.
struct Landing {
    bool attached = false;
    int x = 0;
    int y = 0;
    int frames = 0;
};
/// The throw's flight from the slot at `degrees` and the board's step back to a free cell.
Landing Fly(const FieldView& view, const Table& table, float degrees);

/// The board's origin at rest for a field (the puzzle board's scroll target).
engine::Vec3 RestOrigin(const Field& field, const MapData& map, const Table& table);

/// Plays one level to its end.
GameResult PlayLevel(const LevelSetup& level, Player& player, std::uint32_t seed, const Table& table = {});

}  // namespace play
