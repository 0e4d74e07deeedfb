#pragma once
// The browser build keeps the data folder in the browser's own storage (IndexedDB): the page
// loads it before the game starts and copies it back after each save. On the desktop these
// calls answer "no" and do nothing.
namespace engine {

class BrowserStorage {
public:
    /// Another tab of the game holds the save (the page asked the browser for a lock on it and
    /// did not get it): this one plays on and saves nothing.
    static bool HeldByAnotherTab();
    /// The browser keeps no data for the page (private browsing, blocked or failing storage).
    static bool Blocked();
    /// Copies the data folder to the browser's storage; call after the save was written.
    static void Persist();
};

}  // namespace engine
