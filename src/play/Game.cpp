#include "play/Game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "level/GlobalData.h"
#include "play/Flight.h"
#include "play/FreeCell.h"
#include "play/Grid.h"
#include "play/Score.h"

namespace play {

namespace {
constexpr float R = Grid::R;
constexpr int MAX_FLIGHT_FRAMES = 2000;
#define PLAY_STOCK(name, value) inline constexpr int name = value;
#include "play/Stock.def"
#undef PLAY_STOCK
// Far more throws than any stock: a guard against a player that never ends a game.
constexpr int MAX_THROWS = 5000;
}  // namespace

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
    view.top = origin.y;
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

FieldView EndlessViewOf(const Field& field, engine::Vec3 origin, int topRow, float downPerFrame) {
    FieldView view;
    view.origin = origin;
    // The endless board's own bounds: nothing lower than the top wall, nothing higher than the
    // bottom wall, until a bubble says otherwise; an empty field is never met from above.
    view.lowest = Walls::TopWall;
    float highest = Walls::BotWall;
    bool any = false;
    view.isStartWithLeft = field.isStartWithLeft();
    view.limitColumns = false;
    view.maxRow = topRow;
    view.downPerFrame = downPerFrame;
    for (const Field::Node& n : field.nodes()) {
        if (!n.alive) continue;
        const engine::Vec3 centre = origin + Grid::CellCentre({n.x, n.y}, field.isStartWithLeft());
        view.contact.Add(centre, n.x, n.y, n.links.size());
        view.lowest = std::min(view.lowest, centre.y);
        highest = std::max(highest, centre.y);
        any = true;
    }
    view.top = any ? highest : std::numeric_limits<float>::infinity();
    view.contact.Seal();
    return view;
}

FieldView ViewOf(const TurnView& view) {
    if (!view.endless) return ViewOf(view.field, view.origin);
    return EndlessViewOf(view.field, view.origin, view.topRow, view.downPerFrame);
}

Flight Launch(const Table& table, float degrees) {
    return {.position = table.slot, .velocity = flight::Velocity(degrees, table.speedDivisor), .frame = 0};
}

namespace {
// Where the field sees a flight at `pos` in frame `frame`: a drifting field has come down
// meanwhile, so the bubble meets it higher up by the drift.
inline engine::Vec3 Seen(const FieldView& view, engine::Vec3 pos, int frame) {
    if (view.downPerFrame != 0) pos.y += view.downPerFrame * static_cast<float>(view.delayFrames + frame);
    return pos;
}

// The boards' contact test, over the view's plain field.
inline bool Touches(const FieldView& view, engine::Vec3 seen) {
    return MeetsField(seen, {.lowest = view.lowest, .top = view.top},
                      [&view](engine::Vec3 p) { return view.contact.Meets(p); });
}

// The board's step back along the path to a free cell, from where the bubble met the field.
Landing StepBack(const FieldView& view, engine::Vec3 pos, engine::Vec3 v, int frame) {
    // The flight's position in world units, seen in the board's frame beside the view's origin.
    struct WorldFrame {
        engine::Vec3 pos;
        engine::Vec3 origin;
        engine::Vec3 Local() const { return pos - origin; }
        engine::Vec3 World() const { return pos; }
        void MoveTo(engine::Vec3 world) { pos = world; }
    } at{pos, view.origin};
    const auto cell =
        FindFreeCell(at, v, view.isStartWithLeft, {.columns = view.limitColumns, .maxRow = view.maxRow},
                     [&](int x, int y) { return view.contact.Taken(x, y); });
    if (!cell) return {};
    return {.attached = true, .x = cell->x, .y = cell->y, .frames = frame};
}
}  // namespace

FlightFrame FlyFrame(const FieldView& view, Flight& f, Landing& landing) {
    if (++f.frame > MAX_FLIGHT_FRAMES) return FlightFrame::Lost;
    if (!flight::Step(f.position, f.velocity)) return FlightFrame::Lost;
    const engine::Vec3 seen = Seen(view, f.position, f.frame);
    if (!Touches(view, seen)) return FlightFrame::Flying;
    landing = StepBack(view, seen, f.velocity, f.frame);
    return landing.attached ? FlightFrame::Attached : FlightFrame::Lost;
}

Landing Fly(const FieldView& view, const Table& table, float degrees) {
    return Fly(view, table.slot, flight::Velocity(degrees, table.speedDivisor));
}

Landing Fly(const FieldView& view, engine::Vec3 from, engine::Vec3 velocity) {
    engine::Vec3 pos = from;
    engine::Vec3 v = velocity;
    for (int frame = 1; frame <= MAX_FLIGHT_FRAMES; ++frame) {
        if (!flight::Step(pos, v)) return {};
        const engine::Vec3 seen = Seen(view, pos, frame);
        if (Touches(view, seen)) return StepBack(view, seen, v, frame);
    }
    return {};
}

namespace {
const LevelSetup& EndlessLevel() {
    static const LevelSetup level;
    return level;
}
}  // namespace

Game::Game(const LevelSetup& level, std::uint32_t seed, const Table& table)
    : level_(level), table_(table), rng_(seed), field_(level.map.isStartWithLeft, false, 0) {
    shots_ = level.shots;
}

Game::Game(const EndlessSetup& endless, std::uint32_t seed, const Table& table)
    : level_(EndlessLevel()),
      table_(table),
      rng_(seed),
      field_(false, true, 0),
      endless_(true),
      endlessSetup_(endless) {
    shots_ = -1;  // the endless stock only counts down and never runs out
    colours_ = std::clamp(endless.colours, 1, endless::MAX_COLOURS);
    target_ = endless::StageTarget(0);
    drift_.moveBackTime = endless.moveBackTime;
}

void Game::SetUp(GameEvents& events) {
    started_ = true;
    if (endless_) {
        origin_ = {table_.boardX + Grid::R / 2, endless::START_HEIGHT, 0};
        for (int r = 0; r < endless::START_ROWS; ++r) AddRow(false, events);
    } else {
        LoadField();
        origin_ = RestOrigin(field_, level_.map, table_);
    }
    CreateWaiting();
    LoadNext();
    EndOfTurn(events);
}

int SquirrelsToFree(bool endless, int required, int freed) {
    if (endless) return NO_SQUIRREL_WIN;  // endless squirrels are only counted
    return required > 0 ? std::max(1, required - freed) : NO_SQUIRREL_WIN;
}

int Game::SquirrelsLeft() const {
    return SquirrelsToFree(endless_, level_.requiredSquirrels, squirrels_);
}

void Game::LoadField() {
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

void Game::AddRow(bool specials, GameEvents& events) {
    // The new row holds the others: the field is copied to hang from it, its dead nodes dropped
    // so that a long game stays as fast as a short one.
    Field next(false, true, rowCount_);
    std::vector<int> index(field_.nodes().size(), -1);
    for (std::size_t i = 0; i < field_.nodes().size(); ++i) {
        const Field::Node& n = field_.nodes()[i];
        if (!n.alive) continue;
        Field::Node copy = n;
        copy.links = {};
        index[i] = next.AddNode(copy);
    }
    for (std::size_t i = 0; i < field_.nodes().size(); ++i) {
        if (index[i] < 0) continue;
        const Field::Node& n = field_.nodes()[i];
        for (const int l : n.links)
            if (index[l] >= 0) next.LinkTo(index[i], index[l]);
        // A delay's origin moves with its node; a dropped one is no origin any more.
        next.nodes()[index[i]].root = n.root >= 0 ? index[n.root] : -1;
    }
    for (int x = 0; x < endless::COLUMNS; ++x)
        next.Place(x, rowCount_, endless::DrawCell(rng_, colours_, specials, endlessSetup_.rates));
    field_ = std::move(next);
    events.push_back({.kind = GameEvent::Kind::RowAdded, .y = rowCount_, .count = endless::COLUMNS});
    ++rowCount_;
}

/// A colour of the field, drawn as the board does (a random bubble until it has a colour).
int Game::DrawColour() {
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

void Game::CreateWaiting() {
    if (shots_ == 0) return;
    const int colour = DrawColour();
    if (colour == -1) {
        waiting_ = 0;
        return;
    }
    waiting_ = colour;
    --shots_;
}

void Game::LoadNext() {
    loaded_ = waiting_;
    waiting_ = 0;
    if (loaded_ != 0) CreateWaiting();
}

bool Game::OnField(int id) const {
    return std::any_of(field_.nodes().begin(), field_.nodes().end(),
                       [id](const Field::Node& n) { return n.alive && n.id == id; });
}

bool Game::Recolour(int& queued) {
    if (queued == 0 || queued == kind::RAINBOW || queued == kind::BOMB || OnField(queued)) return false;
    const int colour = DrawColour();
    if (colour == -1) return false;
    queued = colour;
    return true;
}

bool Game::Ready() const {
    return started_ && !ended_ && !flying_ && loaded_ != 0 && reload_ == 0;
}

TurnView Game::View() const {
    TurnView view{.field = field_,
                  .origin = endless_ ? origin_ : RestOrigin(field_, level_.map, table_),
                  .loaded = loaded_,
                  .waiting = waiting_,
                  .shotsLeft = shots_,
                  .combo = combo_,
                  .squirrelsLeft = SquirrelsLeft(),
                  .table = table_};
    if (endless_) {
        view.endless = true;
        view.topRow = rowCount_ - 1;
        float lowest = Walls::TopWall;
        for (const Field::Node& n : field_.nodes())
            if (n.alive) lowest = std::min(lowest, origin_.y + Grid::CellCentre({n.x, n.y}, false).y);
        view.downPerFrame = drift::DownPerFrame(drift_, lowest);
    }
    return view;
}

void Game::StartThrow(const Throw& t, GameEvents& events) {
    if (t.swapFirst && waiting_ != 0) std::swap(loaded_, waiting_);
    shot_ = loaded_;
    ++result_.throws;
    events.push_back({.kind = GameEvent::Kind::Thrown,
                      .id = shot_,
                      .count = t.swapFirst && waiting_ != 0 ? 1 : 0,
                      .degrees = t.degrees});
    LoadNext();  // the next bubble is loaded while this one flies
    if (!endless_) {
        origin_ = RestOrigin(field_, level_.map, table_);
        view_ = ViewOf(field_, origin_);
    }
    flight_ = Launch(table_, t.degrees);
    flying_ = true;
    reload_ = endless_ ? endlessSetup_.reloadFrames : 0;
}

void Game::StepFlight(GameEvents& events) {
    // The endless field moves under the flight: it is met where it stands this frame.
    if (endless_) view_ = EndlessViewOf(field_, origin_, rowCount_ - 1, 0);
    Landing landing;
    const FlightFrame frame = FlyFrame(view_, flight_, landing);
    if (frame == FlightFrame::Flying) return;
    flying_ = false;
    if (frame == FlightFrame::Lost) {
        events.push_back({.kind = GameEvent::Kind::ShotLost, .id = shot_});
        return;
    }
    events.push_back({.kind = GameEvent::Kind::Attached, .x = landing.x, .y = landing.y, .id = shot_});
    if (Resolve(shot_, landing, events)) Win(events);
}

void Game::Drift(GameEvents& events) {
    float lowest = Walls::TopWall, highest = Walls::BotWall;
    for (const Field::Node& n : field_.nodes()) {
        if (!n.alive) continue;
        const float y = origin_.y + Grid::CellCentre({n.x, n.y}, false).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // A row as soon as the top row has come below the screen's top edge.
    if (highest < Walls::TopWall) AddRow(true, events);
    const drift::Frame frame = drift::Advance(drift_, lowest, endlessSetup_.frameSeconds);
    origin_.y += frame.rise;
    if (frame.lost) Lose(events);
}

void Game::Step(const Input& input, GameEvents& events) {
    if (ended_) return;
    ++result_.frames;
    if (!started_) {
        SetUp(events);
        return;
    }
    if (endless_) {
        // The queue is filled again every frame: an empty field has no colour to give, and
        // the rows that come bring colours back.
        if (waiting_ == 0) CreateWaiting();
        if (loaded_ == 0 && waiting_ != 0) LoadNext();
    }
    if (input.throwNow && Ready()) StartThrow(input.aim, events);
    if (endless_) {
        if (reload_ > 0) --reload_;
        Drift(events);
        if (ended_) return;
    }
    if (!flying_) return;
    StepFlight(events);
    if (!ended_ && !flying_) EndOfTurn(events);
}

void Game::EndOfTurn(GameEvents& events) {
    // A game with nothing left to throw is lost; so is one that never ends.
    if (endless_) {
        if (loaded_ == 0 && waiting_ == 0) Lose(events);
    } else if (loaded_ == 0 || result_.throws >= MAX_THROWS) {
        Lose(events);
    }
}

bool Game::Resolve(int shot, const Landing& landing, GameEvents& events) {
    // An endless colour group counts the combo up to its cap; a bomb always counts on.
    const bool capped = endless_ && shot != kind::BOMB && combo_ >= endless::COMBO_CAP;
    const Field::Outcome o =
        field_.Resolve(landing.x, landing.y, shot, capped ? combo_ - 1 : combo_, SquirrelsLeft());
    score_ = score::AddToScore(score_, o.points);
    squirrels_ += o.squirrelsFreed;
    result_.score = score_;
    result_.squirrels = squirrels_;
    if (o.burst > 0) events.push_back({.kind = GameEvent::Kind::Burst, .count = o.burst, .points = o.points});
    if (o.fell > 0) events.push_back({.kind = GameEvent::Kind::Fell, .count = o.fell});
    if (o.squirrelsFreed > 0)
        events.push_back({.kind = GameEvent::Kind::SquirrelFreed, .count = o.squirrelsFreed});
    // A colour group counts, and so does a bomb (and an endless wildcard that joins a pair).
    if (o.match) {
        if (!capped) ++combo_;
        events.push_back({.kind = GameEvent::Kind::Combo, .count = combo_});
        if (score::EarnsRewardShot(combo_) && loaded_ != 0) {
            loaded_ = rng_.Range(0, 2) == 1 ? kind::BOMB : kind::RAINBOW;
            events.push_back({.kind = GameEvent::Kind::RewardShot, .id = loaded_});
        }
    } else if (kind::IsColour(shot)) {
        combo_ = 0;
        events.push_back({.kind = GameEvent::Kind::ComboBroken});
    }
    for (int b = 0; b < o.blanksBurst; ++b) {
        shots_ = std::max(0, shots_ - 1);
        if (shots_ == 0) waiting_ = 0;  // the deduction takes the waiting bubble
    }
    if (o.blanksBurst > 0) events.push_back({.kind = GameEvent::Kind::ShotDeducted, .count = o.blanksBurst});
    if (o.won && !endless_) return true;
    int recoloured = 0;
    for (Field::Node& n : field_.nodes()) {
        if (!n.alive || !n.changing) continue;
        const int colour = DrawColour();
        if (colour > 0) {
            n.id = colour;
            ++recoloured;
        }
    }
    if (o.burst > 0) {
        recoloured += Recolour(waiting_) ? 1 : 0;
        recoloured += Recolour(loaded_) ? 1 : 0;
    }
    if (recoloured > 0) events.push_back({.kind = GameEvent::Kind::Recoloured, .count = recoloured});
    if (endless_ && score_ >= target_) {
        // The stage is won; the next one starts at once with a higher target.
        ++result_.stages;
        ++stage_;
        target_ = endless::StageTarget(score_);
        if (endless::StageAddsColour(stage_, GlobalData::LEVELUP_RATE))
            colours_ = endless::OneColourMore(colours_);
        events.push_back({.kind = GameEvent::Kind::StageWon, .count = result_.stages, .points = target_});
    }
    return false;
}

void Game::Win(GameEvents& events) {
    // Freeing the last squirrel drops the whole field; each bubble pays as it leaves.
    score_ = score::AddToScore(score_, 1LL * field_.LiveCount() * score::POINTS_PER_BUBBLE);
    // The queued bubbles go back into the stock, and every shot left pays the bonus.
    const int left = shots_ + (loaded_ != 0 ? 1 : 0) + (waiting_ != 0 ? 1 : 0);
    result_.won = true;
    result_.shotsLeft = left;
    const long long bonus = score::VictoryBonus(left, GlobalData::PointReward);
    score_ = score::AddToScore(score_, bonus);
    result_.score = score_;
    result_.squirrels = squirrels_;
    result_.stars = score::StarsFor(score_, level_.starScores[1], level_.starScores[2]);
    ended_ = true;
    events.push_back({.kind = GameEvent::Kind::Won, .count = left, .points = static_cast<int>(bonus)});
}

void Game::Lose(GameEvents& events) {
    result_.score = score_;
    result_.squirrels = squirrels_;
    ended_ = true;
    events.push_back({.kind = GameEvent::Kind::Lost});
}

GameResult PlayLevel(const LevelSetup& level, Player& player, std::uint32_t seed, const Table& table) {
    Game game(level, seed, table);
    GameEvents events;
    while (!game.Ended()) {
        Input input;
        if (game.Ready()) input = {.throwNow = true, .aim = player.Choose(game.View())};
        events.clear();
        game.Step(input, events);
    }
    return game.Result();
}

GameResult PlayEndless(Player& player, std::uint32_t seed, int frames, const EndlessSetup& setup,
                       const Table& table) {
    Game game(setup, seed, table);
    GameEvents events;
    for (int f = 0; f < frames && !game.Ended(); ++f) {
        Input input;
        if (game.Ready()) input = {.throwNow = true, .aim = player.Choose(game.View())};
        events.clear();
        game.Step(input, events);
    }
    return game.Result();
}

}  // namespace play
