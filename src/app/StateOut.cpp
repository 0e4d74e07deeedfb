/*
 * Builds one JSON snapshot of the game from its live objects, so an automated test can check what
 * is on screen and where to press. GameStateJson looks through the active scene and hands sections
 * to the Write helpers, which all append to the same JsonWriter, so output order is call order.
 * The writer places the commas; balanced brackets and one value after each key are up to the
 * callers. The game keys get neutral values when there is no game screen, while the endless, map
 * and home sections appear only when they apply.
 */
#include "app/StateOut.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "board/BubbleBoardEndless.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Translation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/GoalBanner.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoseSummary.h"
#include "scenes/SaveNotice.h"
#include "scenes/SelectLevel.h"
#include "scenes/ShotsWarning.h"
#include "scenes/TipCard.h"

using namespace engine;

namespace {

// One flag replaces a stack of nesting levels: fresh_ is true when the next item needs no comma,
// which is at the start, after an opening bracket or after a key. Writing {, a key a with 1, a key
// b with 2 and } gives {"a":1,"b":2}.
class JsonWriter {
public:
    // The key is written unescaped, so it must hold no quotes, backslashes or control characters.
    JsonWriter& Key(const char* key) {
        Separate();
        out_ << '"' << key << "\":";
        fresh_ = true;
        return *this;
    }
    JsonWriter& Value(long long v) { return Raw(std::to_string(v)); }
    JsonWriter& Value(int v) { return Raw(std::to_string(v)); }
    JsonWriter& Value(bool v) { return Raw(v ? "true" : "false"); }
    // Keeps six significant digits: 123.4567 comes out as 123.457. JSON has no NaN or infinity, so
    // those become 0 instead of making the whole text unreadable.
    JsonWriter& Value(float v) {
        std::ostringstream s;
        s.precision(6);
        s << (std::isfinite(v) ? v : 0.0f);
        return Raw(s.str());
    }
    // Needs a real std::string. A bare literal would pick the bool overload, since pointer to bool
    // is a standard conversion and wins, so callers wrap their literals.
    JsonWriter& Value(const std::string& v) {
        std::string escaped = "\"";
        for (char c : v) {
            if (c == '"' || c == '\\') escaped += '\\';
            // Control characters are dropped, not escaped. The unsigned cast keeps the UTF-8 bytes
            // from 0x80 up, which would be negative in a signed char and get lost here.
            if (static_cast<unsigned char>(c) < 0x20) continue;
            escaped += c;
        }
        return Raw(escaped + "\"");
    }
    JsonWriter& Null() { return Raw("null"); }
    JsonWriter& Open(char bracket) {
        Separate();
        out_ << bracket;
        fresh_ = true;
        return *this;
    }
    // A closed container counts as a finished item, even an empty one, so whatever follows it gets
    // its comma.
    JsonWriter& Close(char bracket) {
        out_ << bracket;
        fresh_ = false;
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    JsonWriter& Raw(const std::string& text) {
        Separate();
        out_ << text;
        fresh_ = false;
        return *this;
    }
    void Separate() {
        if (!fresh_) out_ << ',';
        fresh_ = true;
    }
    std::ostringstream out_;
    bool fresh_ = true;
};

int KindCode(const Bubble& b) {
    return BubbleKind::Code(b.ID, b.special);
}

// An empty slot gives null for both keys, so a reader can tell no bubble from one at 0, 0.
void WriteBubble(JsonWriter& json, const char* key, const char* positionKey, const Ref<Bubble>& bubble) {
    json.Key(key);
    if (bubble)
        json.Value(KindCode(*bubble));
    else
        json.Null();
    json.Key(positionKey);
    if (bubble) {
        Vec3 p = bubble->transform().position();
        json.Open('[').Value(p.x).Value(p.y).Close(']');
    } else {
        json.Null();
    }
}

// Without a board or a list the array is empty. Null entries are skipped, so an index in the
// output need not match the one in the list.
void WriteBoard(JsonWriter& json, GameplayController& game) {
    json.Key("board").Open('[');
    if (game._bubbleBoard) {
        if (auto* list = game._bubbleBoard->getBubbleList()) {
            for (const Ref<Bubble>& b : *list) {
                if (!b) continue;
                json.Open('{');
                json.Key("x").Value(b->_positionX).Key("y").Value(b->_positionY);
                json.Key("id")
                    .Value(b->ID)
                    .Key("special")
                    .Value(b->special)
                    .Key("frozen")
                    .Value(b->isFreezed);
                json.Close('}');
            }
        }
    }
    json.Close(']');
}

/// x, y, w, h of an element in design pixels from the top left of the 480 x 800 screen, as a
/// replay clicks.
void WriteScreenRect(JsonWriter& json, const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    Rect r = rect ? rect->ScaledCanvasRect() : Rect{};
    // The part of the canvas wider than the design is split evenly between both sides. At a canvas
    // width of 600, left is (600 - 480) / 2 = 60, so an element at canvas x 100 is reported at 40.
    const float left = (Canvas::CanvasSize(Canvas::CurrentScreenSize()).x - Canvas::kDesignWidth) / 2;
    // Canvas y grows upwards and the output downwards, so the top edge is taken from the height: y
    // 100 with h 50 gives 800 - 150 = 650.
    json.Key("x").Value(r.x - left).Key("y").Value(Canvas::kDesignHeight - (r.y + r.h));
    json.Key("w").Value(r.w).Key("h").Value(r.h);
}

// Names read through C are static members, shared by all instances; the others belong to this map.
// The icon and dialogPlay objects are always written and stay empty when there is nothing to point
// at.
void WriteMap(JsonWriter& json, const LevelSelectController& map) {
    using C = LevelSelectController;
    json.Key("map").Open('{');
    json.Key("finishedSetup").Value(C::FinishedSetup).Key("btnCounter").Value(BranchPairSetup::BtnCounter);
    json.Key("dialogShown").Value(map.dialogShown());
    json.Key("queuedLevel").Value(C::QueuedLevel).Key("queuedStar").Value(C::QueuedStar);
    json.Key("lastVisit").Value(C::LastVisit).Key("newUnlockedLevel").Value(C::NewUnlockedLevel);
    json.Key("iconMoving").Value(!map.FinishedMoveSquirrelIcon);
    json.Key("icon").Open('{');
    if (map.SquirrelIcon) {
        // The icon's tip, the point it marks.
        const auto* rect = map.SquirrelIcon->GetComponent<RectTransform>();
        const Rect r = rect ? rect->ScaledCanvasRect() : Rect{};
        const float left = (Canvas::CanvasSize(Canvas::CurrentScreenSize()).x - Canvas::kDesignWidth) / 2;
        // The pivot is a fraction of the rectangle: x 200, w 40 and pivot 0.5 give 220, before the
        // side margin is taken off.
        const Vec2 pivot = rect ? rect->pivot : Vec2{};
        json.Key("x")
            .Value(r.x + r.w * pivot.x - left)
            .Key("y")
            .Value(Canvas::kDesignHeight - (r.y + r.h * pivot.y));
    }
    json.Close('}');
    json.Key("contentY").Value(map.rt ? map.rt->anchoredPosition.y : 0.0f);
    json.Key("buttons").Open('[');
    if (map.mapLoader)
        for (const Ref<Button>& button : map.mapLoader->ButtonList) {
            const SelectLevel* level = button ? button->gameObject().GetComponent<SelectLevel>() : nullptr;
            if (!level) continue;
            int stars = 0;
            // A star can keep its own active flag inside a hidden container, so the container is
            // tested first and the count stays 0 while it is hidden.
            if (level->StarContainer && level->StarContainer->activeSelf())
                for (const auto& star : level->Stars) stars += star && star->activeSelf() ? 1 : 0;
            json.Open('{').Key("level").Value(level->ID).Key("interactable").Value(button->interactable);
            json.Key("stars").Value(stars);
            WriteScreenRect(json, button->gameObject());
            json.Close('}');
        }
    json.Close(']');
    // The dialog's Play button, where a finger presses it (empty while the dialog is closed).
    json.Key("dialogPlay").Open('{');
    if (map.dialogShown() && map.PlayButton) WriteScreenRect(json, map.PlayButton->gameObject());
    json.Close('}').Close('}');
}

void WriteHome(JsonWriter& json, Scene& scene) {
    json.Key("home").Open('{').Key("buttons").Open('[');
    for (Button* button : scene.FindObjectsOfType<Button>(false)) {
        json.Open('{').Key("name").Value(button->gameObject().name);
        WriteScreenRect(json, button->gameObject());
        json.Close('}');
    }
    json.Close(']').Close('}');
}

// The endless run: the stage and its target, the danger timer and the field's extent.
void WriteEndless(JsonWriter& json, GameplayController* game) {
    // Null without a game or when the board is of another type. The fallbacks below then apply:
    // the timer reads DANGER_TIME, the counts and positions 0.
    const BubbleBoardEndless* board =
        game ? dynamic_cast<const BubbleBoardEndless*>(game->_bubbleBoard.Get()) : nullptr;
    json.Key("stage").Value(GlobalData::GetCurrentLevel());
    json.Key("targetScore").Value(game ? game->EndlessTargetScore : 0);
    json.Key("lastScore").Value(game ? game->EndlessLastScore : 0);
    json.Key("dangerTimer").Value(board ? board->dangerTimer : BubbleBoardEndless::DANGER_TIME);
    json.Key("onWarning").Value(board && board->onWarning);
    json.Key("bubbleTypes").Value(board ? board->bubbleTypes : 0);
    json.Key("rowCount").Value(board ? board->_currentRowCount : 0);
    json.Key("highestBubblePos").Value(board ? board->highestBubblePos : 0.0f);
    json.Key("lowestBubblePos").Value(board ? board->lowestBubblePos : 0.0f);
    json.Key("endlessHighScore").Value(Utilities::PlayerPrefs::GetInt(ProgressKeys::ENDLESS_HIGH_SCORE));
}

/// The game screen's notices: the goal banner, a special bubble's card, the low-shots warning
/// and the lose menu's line.
void WriteGuides(JsonWriter& json, Scene& scene) {
    // A notice that is hidden or not in this scene reads as false or an empty string, never as a
    // missing key.
    const GoalBanner* banner = scene.FindObjectOfType<GoalBanner>(true);
    json.Key("goalBanner").Value(banner && banner->showing());
    json.Key("goalChapter").Value(banner && banner->showing() ? banner->chapter() : std::string());
    const TipCard* card = scene.FindObjectOfType<TipCard>(true);
    const BubbleTips::Tip* tip = card ? card->showing() : nullptr;
    json.Key("tipCard").Value(tip ? std::string(tip->id) : std::string());
    const ShotsWarning* warning = scene.FindObjectOfType<ShotsWarning>(true);
    json.Key("lowShots").Value(warning && warning->warning());
    const LoseSummary* lose = scene.FindObjectOfType<LoseSummary>(true);
    // The menu object can exist while inactive and its label may hold text even then, so the hint
    // counts only while the menu is active.
    const bool loseShown = lose && lose->gameObject().activeSelf() && lose->txtHint;
    json.Key("loseHint").Value(loseShown ? lose->txtHint->text : std::string());
}

// What the screen says: every shown UI text and world text, in the order they were made.
void WriteTexts(JsonWriter& json, Engine& engine) {
    json.Key("texts").Open('[');
    engine.ForEachRunningComponent([&json](Component& component) {
        const std::string* shown = nullptr;
        if (!component.isActiveAndEnabled()) return;
        if (auto* text = dynamic_cast<Text*>(&component)) shown = &text->text;
        if (auto* mesh = dynamic_cast<TextMesh*>(&component)) shown = &mesh->text;
        if (!shown || shown->empty()) return;
        // Works on a copy, so the text on screen keeps its line breaks. Each becomes a space
        // because JsonWriter would drop it: "Level" above "5" gives "Level 5", not "Level5".
        std::string line = *shown;
        std::replace(line.begin(), line.end(), '\n', ' ');
        json.Value(line);
    });
    json.Close(']');
}

}  // namespace

std::string GameStateJson(Engine& engine) {
    JsonWriter json;
    json.Open('{');
    json.Key("frame").Value(static_cast<long long>(engine.time().frameCount));
    json.Key("scene").Value(engine.ActiveScene().name());
    json.Key("language").Value(Translation::Current());
    WriteTexts(json, engine);
    std::string notice = SaveNotice::Showing();
    std::replace(notice.begin(), notice.end(), '\n', ' ');
    json.Key("saveNotice").Value(notice);
    bool endless = GlobalData::gameMode == GlobalData::GameMode::ENDLESS_MODE;
    json.Key("mode").Value(std::string(endless ? "endless" : "puzzle"));
    json.Key("level").Value(GlobalData::GetCurrentLevel());

    GameplayController* game = engine.ActiveScene().FindObjectOfType<GameplayController>(true);
    if (game) {
        json.Key("score").Value(game->CurrentScore);
        json.Key("shotsLeft").Value(game->ShotsShown());
        json.Key("squirrels").Value(game->CurrentSquirrel);
        json.Key("requiredSquirrels").Value(game->RequiredSquirrel);
        json.Key("combo").Value(game->ComboCount);
        json.Key("gameStarted").Value(game->gameStarted);
        json.Key("gameEnded").Value(game->gameEnded);
        json.Key("paused").Value(game->gamePaused);
        json.Key("result").Value(game->ResultText());
        json.Key("levelMissing").Value(game->LevelMissing());
        json.Key("stars").Value(game->StarsEarned());
        WriteGuides(json, engine.ActiveScene());
        WriteBubble(json, "loaded", "loadedPosition", game->_loadedBubble);
        WriteBubble(json, "waiting", "waitingPosition", game->_waitingBubble);
    } else {
        // The same keys as in the branch above, so a reader finds them on every screen. A key
        // added there needs its counterpart here.
        json.Key("score").Value(0).Key("shotsLeft").Value(0).Key("squirrels").Value(0);
        json.Key("requiredSquirrels").Value(0).Key("combo").Value(0);
        json.Key("gameStarted").Value(false).Key("gameEnded").Value(false).Key("paused").Value(false);
        json.Key("result").Value(std::string("playing")).Key("levelMissing").Value(false);
        json.Key("stars").Value(0);
        WriteGuides(json, engine.ActiveScene());
        json.Key("loaded")
            .Null()
            .Key("loadedPosition")
            .Null()
            .Key("waiting")
            .Null()
            .Key("waitingPosition")
            .Null();
    }
    Camera* camera = Camera::main();
    json.Key("cameraY").Value(camera ? camera->transform().position().y : 0.0f);
    bool hasBoard = game && game->_bubbleBoard;
    json.Key("boardY").Value(hasBoard ? game->_bubbleBoard->transform().position().y : 0.0f);
    json.Key("flying").Value(game ? static_cast<int>(game->_flyingBubbles.size()) : 0);
    // The mode is global and can be endless while game is null; WriteEndless copes with that.
    if (endless) WriteEndless(json, game);
    if (game) {
        WriteBoard(json, *game);
    } else {
        json.Key("board").Open('[').Close(']');
    }
    // These two sections depend on their controller being in the scene, so a reader must expect
    // the keys to be absent.
    if (auto* map = engine.ActiveScene().FindObjectOfType<LevelSelectController>(true)) WriteMap(json, *map);
    if (engine.ActiveScene().FindObjectOfType<HomeScene>(true)) WriteHome(json, engine.ActiveScene());
    json.Close('}');
    return json.str();
}
