/*
 * Plays the game without a display, in three ways: a bot on the real game screen, a soak that
 * throws at random there, and the bot on the plain play model with no scene. On the game screen a
 * loop steps the engine one frame, reads the state from GameplayController::instance and, when a
 * throw is possible, queues a click that the engine gets as mouse input on the next frame. Nothing
 * is thrown by calling the game directly, so presses take the path of a player's. The mode and
 * level are set in GlobalData before the scene loads.
 */
#include "GameRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ShotPlanner.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/backend/EngineFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/Bot.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameScenes.h"

namespace {

using engine::Ref;
using engine::Vec3;

// A throw that has not left the cat's hands this many frames after the release failed.
constexpr int THROW_TIMEOUT_FRAMES = 90;
// After the win the records are written some seconds later; after a loss the menu opens.
constexpr int WIN_RECORD_TIMEOUT_FRAMES = 60 * 20;
// A loss has no record to wait for, so one second is enough.
constexpr int LOSS_SETTLE_FRAMES = 60;
// The waiting bubble is thrown first only when it does clearly better.
using play::bot::SWAP_GAIN;
using play::bot::TOP_CHOICE_WEIGHTS;
constexpr double FRAMES_PER_SECOND = 60;
// The early sample of memory and object counts is taken at this frame; endless games add a late
// one at their end.
constexpr long long FOOTPRINT_FRAME = 1000;
// The stage menu's Next button is pressed for this long before the bot goes on without it.
constexpr int STAGE_MENU_TIMEOUT_FRAMES = 60 * 10;

/// A press and release of the mouse at a screen point, fed to the engine's input each frame.
class ClickScript {
public:
    // Holds one click at a time: a new one replaces it even before its release. Callers therefore
    // give a coming frame and wait, through nextClickFrame_, until the release has passed.
    void Click(long long frame, engine::Vec2 at) {
        pressFrame_ = frame;
        at_ = at;
        // The same touch as replay lines; headless, screen points are the design's.
        char line[96];
        // A click on frame 100 at (240, 400) adds "100 down 240.000 400.000" and "101 up 240.000
        // 400.000".
        std::snprintf(line, sizeof line, "%lld down %.3f %.3f\n%lld up %.3f %.3f\n", frame, at.x, at.y,
                      frame + 1, at.x, at.y);
        replay_ += line;
    }
    const std::string& replay() const { return replay_; }
    // Must be called for each frame: a press or release whose exact frame is missed is not made up
    // later.
    void Apply(engine::InputState& input, long long frame) {
        if (frame == pressFrame_) {
            input.MouseMove(at_);
            input.MouseButton(0, true);
        } else if (frame == pressFrame_ + 1) {
            input.MouseMove(at_);
            input.MouseButton(0, false);
        }
    }

private:
    // Frames count up from 0, so neither -10 nor the -9 of its release ever matches before the
    // first click.
    long long pressFrame_ = -10;
    engine::Vec2 at_;
    std::string replay_;
};

// The screen point at the middle of a UI element, as a finger would press it.
engine::Vec2 UiCentre(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    // Without a RectTransform the point falls back to the zero vector.
    if (!rect) return {};
    const engine::Rect r = rect->ScaledCanvasRect();
    return engine::Canvas::CanvasToScreen(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2},
                                          engine::Canvas::CurrentScreenSize());
}

// With no main camera the world's x and y are returned unchanged.
engine::Vec2 ToScreen(Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

// A headless engine on the game screen of `level` in `mode`, its mouse driven by `clicks`.
// The bot never looks at the world's pixels (`drawWorld` false); the soak draws them, so that
// the sanitizers see the drawing too.
std::unique_ptr<engine::Engine> StartGameScreen(GlobalData::GameMode mode, int level, std::uint32_t seed,
                                                ClickScript& clicks, bool drawWorld) {
    // Set before LoadScene below, so that the scene starts in this mode and on this level.
    GlobalData::gameMode = mode;
    GlobalData::SetCurrentLevel(level);
    auto engine = engine::CreateEngine({.headless = true, .seed = seed});
    if (!engine) return nullptr;
    if (auto* render = engine->GetService<engine::RenderService>()) render->drawWorld = drawWorld;
    RegisterGameScenes(*engine);
    // The script keeps a reference to clicks, which must stay alive for as long as the engine is
    // stepped.
    engine->SetInputScript(
        [&clicks](engine::InputState& input, long long frame) { clicks.Apply(input, frame); });
    engine->LoadScene("GameScene");
    return engine;
}

// One bot game on the real screen. A throw passes through three states: clicked (pendingThrow_),
// seen in flight (released_) and landed, when Track compares its cell with planned_ and allows the
// next one.
class Game {
public:
    // Spreads neighbouring seeds apart, wrapping at 32 bits: seed 0 gives 17 and seed 1 gives
    // 2654435778. This generator serves only the bot's aim error and choice; the engine gets the
    // plain seed.
    explicit Game(const RunOptions& options) : options_(options), rng_(options.seed * 2654435761u + 17) {}

    RunResult Play() {
        engine_ = options_.endless
                      ? StartGameScreen(GlobalData::GameMode::ENDLESS_MODE, 1, options_.seed, clicks_, false)
                      : StartGameScreen(GlobalData::GameMode::PUZZLE_MODE, options_.level, options_.seed,
                                        clicks_, false);
        if (!engine_) return Stuck("the headless engine could not be made");

        while (Frame() < options_.frameLimit) {
            engine_->Step();
            GameplayController* ctrl = GameplayController::instance;
            // There may be no controller yet on the first frames; the frame limit still counts
            // them.
            if (!ctrl) continue;
            if (Frame() == FOOTPRINT_FRAME) result_.early = Footprint(*ctrl);
            // gameEnded has gone back to false after a won stage, so the menu's button was
            // answered.
            if (stageEndFrame_ >= 0 && !ctrl->gameEnded) Continued();
            // In an endless game a win only ends a stage; a loss falls through to Finish.
            if (options_.endless && ctrl->gameEnded && ctrl->ResultText() == "won") {
                NextStage(*ctrl);
                continue;
            }
            if (ctrl->gameEnded) return Finish(*ctrl);
            // Runs before ReadyToThrow, so that a landing clears pendingThrow_ and the next throw
            // can follow in the same frame.
            Track(*ctrl);
            if (ReadyToThrow(*ctrl)) Throw(*ctrl);
        }
        // An endless game that reaches the limit has not failed, so it is reported apart from a
        // level that would not end.
        if (options_.endless) return StillPlaying();
        return Stuck("the level had not ended after " + std::to_string(options_.frameLimit) + " frames");
    }

private:
    long long Frame() const { return engine_->time().frameCount; }

    RunResult Stuck(const std::string& why) {
        result_.end = RunResult::End::Stuck;
        result_.note = why;
        // Frame() needs an engine, and this is also called when none could be made.
        result_.frames = engine_ ? Frame() : 0;
        return result_;
    }

    // A stage is won: note its time, then press the stage menu's Next button once it is up.
    void NextStage(GameplayController& ctrl) {
        // Entered once per stage, although NextStage is called on each frame of the menu:
        // stageEndFrame_ stays set until play goes on.
        if (stageEndFrame_ < 0) {
            stageEndFrame_ = Frame();
            ++result_.stages;
            // A stage from frame 600 to frame 2400 took 30 seconds.
            result_.stageSeconds.push_back(static_cast<double>(Frame() - stageStartFrame_) /
                                           FRAMES_PER_SECOND);
            Log("STAGE %d at frame %lld: score %d\n", result_.stages, Frame(), ctrl.CurrentScore);
        }
        engine::GameObject* menu =
            ctrl.gameSceneController ? ctrl.gameSceneController->EndMenuObject(GameMenus::EndMenu::EndlessWin)
                                     : nullptr;
        // The menu grows as it opens; a click before its full size could miss the button.
        const bool menuUp = menu && menu->activeInHierarchy() && menu->transform().localScale.x >= 1;
        if (!menuUp || Frame() < nextClickFrame_) return;
        const engine::Transform* next = menu->transform().Find("Panel");
        next = next ? next->Find("NextButton") : nullptr;
        if (next && Frame() - stageEndFrame_ < STAGE_MENU_TIMEOUT_FRAMES) {
            clicks_.Click(Frame() + 1, UiCentre(next->gameObject()));
            // The press is at +1 and the release at +2, so a repeated click cannot cut this one
            // short.
            nextClickFrame_ = Frame() + 3;
            return;
        }
        // The button never answered: go on as it would have.
        if (auto* menus = dynamic_cast<GameSceneController*>(ctrl.gameSceneController.Get()))
            menus->NextLevel();
        Continued();
    }

    // The stage menu has closed and play goes on.
    void Continued() {
        // -1 means that no stage menu is open. A throw still pending from the old stage is
        // forgotten, as its landing will not be seen.
        stageEndFrame_ = -1;
        stageStartFrame_ = Frame();
        pendingThrow_ = false;
    }

    RunResult::Footprint Footprint(GameplayController& ctrl) const {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            long size = 0;
            // The second number in statm is the resident size in pages; with pages of 4096 bytes,
            // 1000 of them are 4000 KiB. A file that cannot be opened or read gives 0.
            if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2) pages = 0;
            std::fclose(statm);
        }
        const IBubbleBoard* board = ctrl._bubbleBoard.Get();
        return {.frame = Frame(),
                .objects = engine_->ActiveScene().objectCount(),
                .boardBubbles = board ? static_cast<int>(board->_bubbleList.size()) : 0,
                .residentKiB = pages * (::sysconf(_SC_PAGESIZE) / 1024)};
    }

    RunResult StillPlaying() {
        if (GameplayController* ctrl = GameplayController::instance) result_.late = Footprint(*ctrl);
        // The end is Stuck here too; the note is what tells a game cut off by the limit from one
        // that hangs.
        result_.end = RunResult::End::Stuck;
        result_.note = "still playing";
        result_.frames = Frame();
        if (GameplayController* ctrl = GameplayController::instance) {
            result_.score = ctrl->CurrentScore;
            if (ctrl->gameEnded && ctrl->ResultText() == "won") result_.note = "at a stage menu";
        }
        return result_;
    }

    // Play is running, the field is at rest and nothing is on its way: the board as it is now
    // is the board the throw will meet.
    bool ReadyToThrow(const GameplayController& ctrl) const {
        // One throw at a time: while one is pending, or a click is not yet released, nothing new
        // is started.
        if (!ctrl.gameStarted || ctrl.gamePaused || pendingThrow_ || Frame() < nextClickFrame_) return false;
        if (!ctrl._loadedBubble || ctrl._loadedBubble->isMoving) return false;
        if (ctrl._waitingBubble && ctrl._waitingBubble->isMoving) return false;
        // Bubbles still flying, bursting or falling would change the board after the shot had been
        // planned.
        if (!ctrl._flyingBubbles.empty() || !ctrl.KillList.empty() || !ctrl.DropList.empty() ||
            ctrl.reduceShoot > 0)
            return false;
        const IBubbleBoard* board = ctrl._bubbleBoard.Get();
        // The endless field never rests: it is thrown at as it comes down.
        const bool moving = board && board->needUpdateMoving && !options_.endless;
        if (!board || board->needUpdateBoard || moving || !board->_nextProcessList.empty()) return false;
        // The hit ripple pushes bubbles aside for a moment, and the contact test sees them there.
        return std::none_of(board->_bubbleList.begin(), board->_bubbleList.end(),
                            [](const Ref<Bubble>& b) { return b && b->AnimStarted(); });
    }

    // Follows the thrown bubble until the board takes it, and compares its cell with the plan.
    void Track(const GameplayController& ctrl) {
        if (!pendingThrow_) return;
        // There is no bubble left to follow, so the throw is dropped without being counted.
        if (!thrown_) {
            pendingThrow_ = false;
            return;
        }
        const bool flying = std::find(ctrl._flyingBubbles.begin(), ctrl._flyingBubbles.end(), thrown_) !=
                            ctrl._flyingBubbles.end();
        if (flying) {
            if (!released_) {
                // Logged only on the first frame of flight, while the velocity is still that of
                // the release.
                const Vec3 at = thrown_->transform().position();
                Log("  released at (%.4f, %.4f) with (%.5f, %.5f)\n", at.x, at.y, thrown_->velocity.x,
                    thrown_->velocity.y);
            }
            released_ = true;
            return;
        }
        if (!released_) {
            // Pressed at frame 500, the throw is given up at frame 591; clearing pendingThrow_
            // lets the bot try again.
            if (Frame() - throwFrame_ > THROW_TIMEOUT_FRAMES) {
                Log("frame %lld: the throw never left the cat's hands\n", Frame());
                pendingThrow_ = false;
            }
            return;
        }
        // It was in flight and no longer is, so it has landed and its cell is final.
        pendingThrow_ = false;
        ++result_.shotsThrown;
        const bool asPlanned = thrown_->_positionX == planned_.x && thrown_->_positionY == planned_.y;
        // planned_ was computed from the aim really used, error included, so this counts
        // differences between the planner and the game.
        if (!asPlanned) ++result_.mispredicted;
        Log("  landed in (%d, %d)%s; score %d, squirrels %d/%d, shots %d\n", thrown_->_positionX,
            thrown_->_positionY,
            asPlanned ? "" : (options_.noiseDegrees > 0 ? " (aim error)" : " NOT AS PLANNED"),
            ctrl.CurrentScore, ctrl.CurrentSquirrel, ctrl.RequiredSquirrel, ctrl.ShotsShown());
    }

    // Takes a list with the best move first, which must not be empty, and returns a reference into
    // it. Without aim error the best is chosen; with it, one of the first three is drawn by
    // weight, or one of two if there are only two.
    const ShotPlanner::Move& Choose(const std::vector<ShotPlanner::Move>& moves) {
        if (options_.noiseDegrees <= 0 || moves.size() == 1) return moves.front();
        const std::size_t n = std::min<std::size_t>(3, moves.size());
        std::discrete_distribution<std::size_t> pick(TOP_CHOICE_WEIGHTS, TOP_CHOICE_WEIGHTS + n);
        return moves[pick(rng_)];
    }

    void Throw(GameplayController& ctrl) {
        // Made at the first throw, when a controller exists to build it from, and then kept for
        // the whole game.
        if (!planner_) planner_ = std::make_unique<ShotPlanner>(ctrl, options_.stepDegrees);
        std::vector<ShotPlanner::Move> loaded = planner_->Rank(ctrl._loadedBubble->ID);
        // One swap per shot: without the flag two kinds of nearly equal value could be exchanged
        // back and forth for ever. Equal kinds are not worth ranking twice.
        if (!swappedThisShot_ && ctrl._waitingBubble && ctrl._waitingBubble->ID != ctrl._loadedBubble->ID) {
            const std::vector<ShotPlanner::Move> waiting = planner_->Rank(ctrl._waitingBubble->ID);
            // The waiting bubble goes first if the loaded one reaches nothing, or if its best move
            // is better by more than SWAP_GAIN.
            if (!waiting.empty() &&
                (loaded.empty() || waiting.front().value > loaded.front().value + SWAP_GAIN)) {
                // No throw follows now; once the field is ready again, the new loaded bubble is
                // ranked from the start.
                Swap(ctrl);
                return;
            }
        }
        if (loaded.empty()) {
            // Nothing reachable: throw straight up and let the game decide.
            Log("frame %lld: no landing found for kind %d\n", Frame(), ctrl._loadedBubble->ID);
            ShotPlanner::Aim up;
            // If even this aim is refused nothing is clicked, and the next ready frame tries
            // again.
            if (!planner_->AimAt(90, up)) return;
            loaded.push_back({.aim = up, .landing = planner_->Fly(up)});
        }
        const ShotPlanner::Move& move = Choose(loaded);
        ShotPlanner::Aim aim = move.aim;
        if (options_.noiseDegrees > 0) {
            std::uniform_real_distribution<float> error(-options_.noiseDegrees, options_.noiseDegrees);
            ShotPlanner::Aim shaken;
            // A shaken angle that cannot be aimed at is dropped and the exact aim is used.
            if (planner_->AimAt(aim.angle + error(rng_), shaken)) aim = shaken;
        }
        // Flown again after the shaking, so that the expected cell is that of the shot really
        // made.
        planned_ = planner_->Fly(aim);
        const Vec3 from = ctrl._loadedBubble->transform().position();
        // The value and the burst, fall and squirrel counts belong to the chosen move before any
        // aim error; the angle and cell are those of the real shot.
        Log("frame %lld: from (%.4f, %.4f) kind %d at %.2f deg -> (%d, %d), value %.0f, burst %d fall %d "
            "squirrels %d%s\n",
            Frame(), from.x, from.y, ctrl._loadedBubble->ID, aim.angle, planned_.x, planned_.y, move.value,
            move.outcome.burst, move.outcome.fell, move.outcome.squirrelsFreed,
            move.outcome.won ? " WIN" : "");
        thrown_ = ctrl._loadedBubble;
        released_ = false;
        pendingThrow_ = true;
        swappedThisShot_ = false;
        // Decided at frame 500, the press is at 501, the release at 502, and no other click comes
        // before 503.
        throwFrame_ = Frame() + 1;
        clicks_.Click(throwFrame_, ToScreen(aim.point));
        nextClickFrame_ = throwFrame_ + 2;
    }

    void Swap(GameplayController& ctrl) {
        if (!ctrl.swapBubbleArea) return;
        Log("frame %lld: swap kind %d for kind %d\n", Frame(), ctrl._loadedBubble->ID,
            ctrl._waitingBubble->ID);
        ++result_.swaps;
        // Stays set until the next throw, which keeps that shot from being swapped again.
        swappedThisShot_ = true;
        clicks_.Click(Frame() + 1, ToScreen(ctrl.swapBubbleArea->transform().position()));
        nextClickFrame_ = Frame() + 3;
    }

    RunResult Finish(GameplayController& ctrl) {
        const bool won = ctrl.ResultText() == "won";
        result_.end = won ? RunResult::End::Won : RunResult::End::Lost;
        // Read on the frame the game ended, before the wait below steps the game on.
        result_.shotsLeft = won ? ctrl.ShotsShown() : 0;
        const long long endFrame = Frame();
        if (options_.endless) result_.late = Footprint(ctrl);
        // A win stops waiting as soon as its stars appear, for at most 1200 frames; a loss always
        // runs its 60. The score is read afterwards, so it includes what was added meanwhile.
        const long long wait = won ? WIN_RECORD_TIMEOUT_FRAMES : LOSS_SETTLE_FRAMES;
        while (Frame() - endFrame < wait && !(won && ctrl.StarsEarned() > 0)) engine_->Step();
        result_.score = ctrl.CurrentScore;
        result_.stars = ctrl.StarsEarned();
        result_.frames = Frame();
        result_.replay = clicks_.replay();
        // Zero stars after a win means the wait ran out, so the result says so instead of passing
        // for a poor win.
        if (won && result_.stars == 0) result_.note = "won, but the stars were never recorded";
        Log("%s at frame %lld: score %d, stars %d, shots left %d\n", won ? "WON" : "LOST", endFrame,
            result_.score, result_.stars, result_.shotsLeft);
        return result_;
    }

    template <class... Args>
    void Log(const char* format, Args... args) const {
        // The arguments go to fprintf as they are: their types must match the format, and a
        // std::string needs c_str().
        if (options_.verbose) std::fprintf(stderr, format, args...);
    }

    RunOptions options_;
    std::mt19937 rng_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ShotPlanner> planner_;
    ClickScript clicks_;
    RunResult result_;
    Ref<Bubble> thrown_;
    ShotPlanner::Landing planned_;
    bool pendingThrow_ = false;
    long long stageStartFrame_ = 0;
    // -1 while a stage is being played, otherwise the frame on which it was won.
    long long stageEndFrame_ = -1;
    bool released_ = false;
    bool swappedThisShot_ = false;
    long long throwFrame_ = 0;
    // No new click or throw is begun before this frame.
    long long nextClickFrame_ = 0;
};

// Frames an ended game keeps running (its victory or defeat sequence) before the restart.
constexpr int SOAK_END_FRAMES = 360;
// A throw every few frames at most, as a player tapping quickly would.
constexpr int SOAK_THROW_GAP_FRAMES = 4;
constexpr double SOAK_SWAP_CHANCE = 0.1;
// No game ends and no bubble leaves for this long: the game no longer answers.
constexpr long long SOAK_IDLE_LIMIT_FRAMES = 60LL * 60 * 5;

// Keeps one level running with random throws and swaps, starting it again after each end. It
// judges only whether the game still moves on, not how well it is played.
class Soak {
public:
    Soak(int level, std::uint32_t seed) : level_(level), seed_(seed), rng_(seed * 2246822519u + 3) {}

    SoakResult Run(long long frames) {
        // The world is drawn here, unlike in the bot's games.
        engine_ = StartGameScreen(GlobalData::GameMode::PUZZLE_MODE, level_, seed_, clicks_, true);
        if (!engine_) return Failed("the headless engine could not be made");
        long long lastProgress = 0;
        while (engine_->time().frameCount < frames) {
            engine_->Step();
            const long long frame = engine_->time().frameCount;
            GameplayController* ctrl = GameplayController::instance;
            if (!ctrl) continue;
            if (ctrl->gameEnded) {
                // Remembers the first frame of the end; the game then runs on for 360 frames
                // before it counts as finished.
                if (endFrame_ < 0) endFrame_ = frame;
                if (frame - endFrame_ < SOAK_END_FRAMES) continue;
                ++result_.games;
                lastProgress = frame;
                Restart();
                continue;
            }
            if (ThrowIfLoaded(*ctrl, frame)) lastProgress = frame;
            // Progress is a finished game or a bubble that left the hands. A click alone does not
            // count, so a game that ignores its input is caught after five minutes of game time.
            if (frame - lastProgress > SOAK_IDLE_LIMIT_FRAMES)
                return Failed("nothing happened for " + std::to_string(SOAK_IDLE_LIMIT_FRAMES) +
                              " frames at frame " + std::to_string(frame));
        }
        return result_;
    }

private:
    SoakResult Failed(std::string why) {
        result_.note = std::move(why);
        return result_;
    }

    void Restart() {
        endFrame_ = -1;
        // The planner was built from the controller of the scene now being replaced, so the next
        // throw has to make a new one.
        planner_.reset();
        engine_->LoadScene("GameScene");
    }

    // Returns whether an earlier throw was seen to leave the hands, not whether a new one was
    // clicked.
    bool ThrowIfLoaded(GameplayController& ctrl, long long frame) {
        if (!ctrl.gameStarted || ctrl.gamePaused || frame < nextClickFrame_) return false;
        const bool leftHands = thrown_ && std::find(ctrl._flyingBubbles.begin(), ctrl._flyingBubbles.end(),
                                                    thrown_) != ctrl._flyingBubbles.end();
        if (leftHands) {
            ++result_.throws;
            // Forgotten once it has been seen flying, so that one throw is counted once.
            thrown_ = nullptr;
        }
        if (!ctrl._loadedBubble || ctrl._loadedBubble->isMoving) return leftHands;
        std::uniform_real_distribution<double> chance(0, 1);
        // A swap takes the place of the throw; the next click may come three frames later.
        if (ctrl.swapBubbleArea && chance(rng_) < SOAK_SWAP_CHANCE) {
            clicks_.Click(frame + 1, ToScreen(ctrl.swapBubbleArea->transform().position()));
            nextClickFrame_ = frame + 3;
            return leftHands;
        }
        if (!planner_) planner_ = std::make_unique<ShotPlanner>(ctrl, 0.5f);
        std::uniform_real_distribution<float> angle(0, 180);
        ShotPlanner::Aim aim;
        // An angle that cannot be aimed at is skipped, and the next frame draws another.
        if (!planner_->AimAt(angle(rng_), aim)) return leftHands;
        thrown_ = ctrl._loadedBubble;
        clicks_.Click(frame + 1, ToScreen(aim.point));
        // The release is at +2, so a gap of four frames leaves each click whole.
        nextClickFrame_ = frame + SOAK_THROW_GAP_FRAMES;
        return leftHands;
    }

    int level_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ShotPlanner> planner_;
    ClickScript clicks_;
    SoakResult result_;
    Ref<Bubble> thrown_;
    long long endFrame_ = -1;
    long long nextClickFrame_ = 0;
};

}  // namespace

SoakResult SoakLevel(int level, std::uint32_t seed, long long frames) {
    Soak soak(level, seed);
    return soak.Run(frames);
}

RunResult PlayLevel(const RunOptions& options) {
    Game game(options);
    return game.Play();
}

// Plays on the rules alone, with no engine or scene, so it leaves the result's frames, swaps and
// mispredictions at their defaults.
RunResult PlayModelLevel(const RunOptions& options) {
    GlobalData::LoadLevelData();
    const play::LevelSetup setup = play::LoadLevelSetup(options.level);
    play::bot::Bot bot(
        {.stepDegrees = options.stepDegrees, .noiseDegrees = options.noiseDegrees, .seed = options.seed});
    const play::GameResult game = play::PlayLevel(setup, bot, options.seed);
    RunResult r;
    r.end = game.won ? RunResult::End::Won : RunResult::End::Lost;
    r.score = game.score;
    // A lost game reports no stars, whatever the model counted.
    r.stars = game.won ? game.stars : 0;
    r.shotsLeft = game.shotsLeft;
    r.shotsThrown = game.throws;
    return r;
}

// Steps the model itself instead of calling play::PlayLevel, because it has to note the frame on
// which each stage is won and stop at the frame limit.
RunResult PlayModelEndless(const RunOptions& options) {
    GlobalData::LoadLevelData();
    play::bot::Bot bot(
        {.stepDegrees = options.stepDegrees, .noiseDegrees = options.noiseDegrees, .seed = options.seed});
    play::Game game(play::EndlessSetup{}, options.seed);
    play::GameEvents events;
    RunResult r;
    long long stageStart = 0;
    for (long long frame = 1; frame <= options.frameLimit && !game.Ended(); ++frame) {
        play::Input input;
        // The bot is asked for an aim only when the game can take a throw; on other frames the
        // empty input just lets time pass.
        if (game.Ready()) input = {.throwNow = true, .aim = bot.Choose(game.View())};
        // Events are gathered per step; left in place, an old StageWon would be counted again on
        // each later frame.
        events.clear();
        game.Step(input, events);
        for (const play::GameEvent& e : events)
            if (e.kind == play::GameEvent::Kind::StageWon) {
                // A stage won at frame 1800 after a start at 0 gives 30 seconds, and the next one
                // is measured from 1800.
                r.stageSeconds.push_back(static_cast<double>(frame - stageStart) / FRAMES_PER_SECOND);
                stageStart = frame;
            }
    }
    const play::GameResult& result = game.Result();
    // A game that has not ended was stopped by the limit, which the note "still playing" tells
    // apart from a hang.
    r.end = game.Ended() ? RunResult::End::Lost : RunResult::End::Stuck;
    r.note = game.Ended() ? "" : "still playing";
    r.score = result.score;
    r.stages = result.stages;
    r.shotsThrown = result.throws;
    r.frames = result.frames;
    return r;
}
