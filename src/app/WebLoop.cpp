#include "app/WebLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "app/ReplayInput.h"
#include "app/StateOut.h"
#include "persistence/PlayerPrefs.h"
#include "platform/engine/Engine.h"

namespace {

struct BrowserGame {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<ReplayInput> replay;
    long long framesLeft = -1;
    bool ended = false;
    std::string state;
};

BrowserGame& Game() {
    static BrowserGame game;
    return game;
}

// The last frame, a quit (Escape on the home screen) or the page going away: what the game has
// not saved yet is saved, and the page is told (it offers to start again).
void End() {
    BrowserGame& game = Game();
    if (game.ended) return;
    game.ended = true;
    emscripten_cancel_main_loop();
    game.engine->NotifyApplicationQuit();
    Utilities::PlayerPrefs::Flush();
    EM_ASM(if (Module["onGameEnded"]) Module["onGameEnded"](););
}

void Frame() {
    BrowserGame& game = Game();
    if (game.ended) return;
    if (game.framesLeft == 0 || game.engine->quitRequested()) {
        End();
        return;
    }
    game.engine->Step();
    if (game.framesLeft > 0 && --game.framesLeft == 0) End();
}

}  // namespace

extern "C" {

/// The game's state as --state-out writes it (JSON), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* bubblegrove_state() {
    BrowserGame& game = Game();
    game.state = game.engine ? GameStateJson(*game.engine) : std::string("{}");
    return game.state.c_str();
}

/// The page is hidden (another tab or app, a closed tab): the browser stops calling for frames,
/// so one step runs now, in which the game sees the window hidden and pauses, and the save is
/// written (the page then copies it to the browser's storage).
EMSCRIPTEN_KEEPALIVE void bubblegrove_page_hidden() {
    BrowserGame& game = Game();
    if (!game.engine || game.ended) return;
    game.engine->Step();
    if (game.framesLeft > 0 && --game.framesLeft == 0) {
        End();
        return;
    }
    Utilities::PlayerPrefs::Flush();
}

}  // extern "C"

void RunInBrowser(std::unique_ptr<engine::Engine> engine, std::unique_ptr<ReplayInput> replay,
                  long long frames) {
    BrowserGame& game = Game();
    game.engine = std::move(engine);
    game.replay = std::move(replay);
    game.framesLeft = frames;
    emscripten_set_main_loop(Frame, 0, false);
    EM_ASM(if (Module["onGameStarted"]) Module["onGameStarted"](););
}

#endif
