/*
 * Asks the page about the state of the browser's storage, and tells it to save, through
 * Module.bubblegroveStorage; without Emscripten the answers are no and saving does nothing.
 */
#include "platform/resources/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// Module.bubblegroveStorage is set up by the page (web/game.js) before main() runs.
bool BrowserStorage::HeldByAnotherTab() {
    return EM_ASM_INT(return Module["bubblegroveStorage"] && Module["bubblegroveStorage"]["inUse"] ? 1
                                                                                                   : 0;) != 0;
}

bool BrowserStorage::Blocked() {
    return EM_ASM_INT(
               return Module["bubblegroveStorage"] && Module["bubblegroveStorage"]["blocked"] ? 1 : 0;) != 0;
}

void BrowserStorage::Persist() {
    // Nothing is returned from persist(), so the caller does not learn whether the copy succeeded.
    EM_ASM(if (Module["bubblegroveStorage"]) Module["bubblegroveStorage"]["persist"](););
}
#else
bool BrowserStorage::HeldByAnotherTab() {
    return false;
}

bool BrowserStorage::Blocked() {
    return false;
}

void BrowserStorage::Persist() {}
#endif

}  // namespace engine
