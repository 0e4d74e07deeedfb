#include "play/Game.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "level/GlobalData.h"
#include "play/Flight.h"
#include "play/Grid.h"
#include "play/Score.h"

namespace play {

namespace {
constexpr float R = Grid::R;
constexpr int MAX_FLIGHT_FRAMES = 2000;
constexpr int MAX_STEPS_BACK = 20000;
// A step back must go down through the field, or the search for a free cell might never end.
constexpr float MIN_STEP_BACK_Y = 0.001f;
// The puzzle board keeps to these columns.
constexpr int LAST_COLUMN = 9;
constexpr int EXTRA_SHOTS_FROM = 40;
constexpr int EXTRA_SHOTS = 15;
// Far more throws than any stock: a guard against a player that never ends a game.
constexpr int MAX_THROWS = 5000;
}  // namespace

int SeededRandom::Range(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high - 1)(engine_);
}

int LevelShots(int level, int tableShots) {
    return tableShots + (level >= EXTRA_SHOTS_FROM ? EXTRA_SHOTS : 0);
}

LevelSetup LoadLevelSetup(int level) {
    LevelSetup setup;
    setup.map.LoadData(level);
    if (auto r = GlobalData::LevelRequire.find(level); r != GlobalData::LevelRequire.end())
        setup.requiredSquirrels = r->second;
    if (auto t = GlobalData::StarTarget.find(level); t != GlobalData::StarTarget.end()) {
        setup.shots = LevelShots(level, t->second[0]);
        for (int i = 0; i < 3; ++i) setup.starScores[i] = t->second[i + 1];
    }
    return setup;
}

engine::Vec3 RestOrigin(const Field& field, const MapData& map, const Table& table) {
    int lowestRow = 0;
    for (const Field::Node& n : field.nodes())
        if (n.alive) lowestRow = std::min(lowestRow, n.y);
    // The board's scroll target: the lowest row on the bottom limit, a short field from the top.
    const float depth = -R * static_cast<float>(lowestRow);
    const float y = Walls::TopLimit - Walls::BotLimit <= depth
                        ? Walls::BotLimit - R * static_cast<float>(lowestRow)
                        : Walls::TopLimit;
    return {table.boardX + Grid::PuzzleDisplacement(map), y, 0};
}

FieldView ViewOf(const Field& field, engine::Vec3 origin) {
    FieldView view;
    view.origin = origin;
    view.lowest = origin.y;
    view.isStartWithLeft = field.isStartWithLeft();
    for (const Field::Node& n : field.nodes()) {
        if (!n.alive) continue;
        const engine::Vec3 centre = origin + Grid::CellCentre({n.x, n.y}, field.isStartWithLeft());
        view.contact.Add(centre, n.x, n.y, n.links.size());
        view.lowest = std::min(view.lowest, centre.y);
    }
    view.contact.Seal();
    return view;
}

Landing Fly(const FieldView& view, const Table& table, float degrees) {
    engine::Vec3 pos = table.slot;
    engine::Vec3 v = flight::Velocity(degrees, table.speedDivisor);
    for (int frame = 1; frame <= MAX_FLIGHT_FRAMES; ++frame) {
        if (!flight::Step(pos, v)) return {};
        if (pos.y < view.lowest - R) continue;
        if (!(pos.y > view.origin.y || view.contact.Meets(pos))) continue;
        engine::Vec3 back{v.x / 10, v.y / 10, 0};
        if (!(back.y >= MIN_STEP_BACK_Y)) back.y = R / 10;
        for (int i = 0; i < MAX_STEPS_BACK; ++i) {
            const engine::Vec3 local = pos - view.origin;
            int y = Grid::RowOf(local.y);
            const float p = local.x - Grid::RowShift(y, view.isStartWithLeft);
            const int x = std::clamp(Grid::RoundToEven(p / R), 0, LAST_COLUMN);
            y = std::min(y, 0);
            if (!view.contact.Taken(x, y)) return {.attached = true, .x = x, .y = y, .frames = frame};
            pos = pos - back;
            flight::Bounce(pos.x, back.x);
        }
        return {};
    }
    return {};
}

namespace {

class Game {
public:
    Game(const LevelSetup& level, std::uint32_t seed, const Table& table)
        : level_(level), table_(table), rng_(seed), field_(level.map.isStartWithLeft, false, 0) {
        shots_ = level.shots;
    }

    GameResult Play(Player& player) {
        LoadField();
        CreateWaiting();
        LoadNext();
        while (loaded_ != 0 && result_.throws < MAX_THROWS) {
            const engine::Vec3 origin = RestOrigin(field_, level_.map, table_);
            const TurnView view{.field = field_,
                                .origin = origin,
                                .loaded = loaded_,
                                .waiting = waiting_,
                                .shotsLeft = shots_,
                                .combo = combo_,
                                .squirrelsLeft = SquirrelsLeft(),
                                .table = table_};
            const Throw t = player.Choose(view);
            if (t.swapFirst && waiting_ != 0) std::swap(loaded_, waiting_);
            const int shot = loaded_;
            ++result_.throws;
            LoadNext();  // the next bubble is loaded while this one flies
            const Landing landing = Fly(ViewOf(field_, origin), table_, t.degrees);
            if (!landing.attached) continue;
            if (Resolve(shot, landing)) return Win();
        }
        result_.score = score_;
        result_.squirrels = squirrels_;
        return result_;
    }

private:
    int SquirrelsLeft() const {
        return level_.requiredSquirrels > 0 ? std::max(1, level_.requiredSquirrels - squirrels_) : 1 << 30;
    }

    void LoadField() {
        const auto& entries = level_.map.BubbleData;
        const bool anyColour = std::any_of(entries.begin(), entries.end(),
                                           [](const MapData::Entry& e) { return kind::IsColour(e.kind); });
        const int n = static_cast<int>(entries.size());
        for (const MapData::Entry& e : entries) {
            int code = e.kind;
            if (code == kind::RANDOM_COLOUR) {
                if (!anyColour) continue;
                while (!kind::IsColour(code)) code = entries[rng_.Range(0, n)].kind;
            }
            field_.Place(e.x, e.y, code);
        }
    }

    /// A colour of the field, drawn as the board does (a random bubble until it has a colour).
    int DrawColour() {
        std::vector<int> live;
        bool anyColour = false;
        for (const Field::Node& n : field_.nodes()) {
            if (!n.alive) continue;
            live.push_back(n.id);
            anyColour = anyColour || kind::IsColour(n.id);
        }
        if (!anyColour) return -1;
        for (;;) {
            const int id = live[rng_.Range(0, static_cast<int>(live.size()))];
            if (kind::IsColour(id)) return id;
        }
    }

    void CreateWaiting() {
        if (shots_ == 0) return;
        const int colour = DrawColour();
        if (colour == -1) {
            waiting_ = 0;
            return;
        }
        waiting_ = colour;
        --shots_;
    }

    void LoadNext() {
        loaded_ = waiting_;
        waiting_ = 0;
        if (loaded_ != 0) CreateWaiting();
    }

    bool OnField(int id) const {
        return std::any_of(field_.nodes().begin(), field_.nodes().end(),
                           [id](const Field::Node& n) { return n.alive && n.id == id; });
    }

    void Recolour(int& queued) {
        if (queued == 0 || queued == kind::RAINBOW || queued == kind::BOMB || OnField(queued)) return;
        const int colour = DrawColour();
        if (colour != -1) queued = colour;
    }

    /// Plays a landing; true when it wins the level.
    bool Resolve(int shot, const Landing& landing) {
        const Field::Outcome o = field_.Resolve(landing.x, landing.y, shot, combo_, SquirrelsLeft());
        score_ = score::AddToScore(score_, o.points);
        squirrels_ += o.squirrelsFreed;
        const bool comboShot = (kind::IsColour(shot) && o.match) || shot == kind::BOMB;
        if (comboShot) {
            ++combo_;
            if (score::EarnsRewardShot(combo_) && loaded_ != 0)
                loaded_ = rng_.Range(0, 2) == 1 ? kind::BOMB : kind::RAINBOW;
        } else if (kind::IsColour(shot)) {
            combo_ = 0;
        }
        for (int b = 0; b < o.blanksBurst; ++b) {
            shots_ = std::max(0, shots_ - 1);
            if (shots_ == 0) waiting_ = 0;  // the deduction takes the waiting bubble
        }
        if (o.won) return true;
        for (Field::Node& n : field_.nodes()) {
            if (!n.alive || !n.changing) continue;
            const int colour = DrawColour();
            if (colour > 0) n.id = colour;
        }
        if (o.burst > 0) {
            Recolour(waiting_);
            Recolour(loaded_);
        }
        return false;
    }

    GameResult Win() {
        // Freeing the last squirrel drops the whole field; each bubble pays as it leaves.
        score_ = score::AddToScore(score_, 1LL * field_.LiveCount() * score::POINTS_PER_BUBBLE);
        // The queued bubbles go back into the stock, and every shot left pays the bonus.
        const int left = shots_ + (loaded_ != 0 ? 1 : 0) + (waiting_ != 0 ? 1 : 0);
        result_.won = true;
        result_.shotsLeft = left;
        score_ =
            score::AddToScore(score_, 1LL * left * score::VictoryBonusEach(left, GlobalData::PointReward));
        result_.score = score_;
        result_.squirrels = squirrels_;
        result_.stars = score::StarsFor(score_, level_.starScores[1], level_.starScores[2]);
        return result_;
    }

    const LevelSetup& level_;
    const Table& table_;
    SeededRandom rng_;
    Field field_;
    GameResult result_;
    int shots_ = 0;
    int loaded_ = 0;
    int waiting_ = 0;
    int combo_ = 0;
    int score_ = 0;
    int squirrels_ = 0;
};

}  // namespace

GameResult PlayLevel(const LevelSetup& level, Player& player, std::uint32_t seed, const Table& table) {
    Game game(level, seed, table);
    return game.Play(player);
}

}  // namespace play
