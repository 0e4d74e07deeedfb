#pragma once
// Files handed between the browser build and the player's own device: a download of a file the
// game made, and a file the player picks with the browser's file chooser. On the desktop these
// calls answer "no" and do nothing (files are exchanged through the data folder there).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BrowserFiles {
public:
    /// Whether this build trades files through the browser.
    static bool Available();
    /// Offers `contents` to the player as a download named `fileName`; false on the desktop.
    static bool Download(const std::string& fileName, std::string_view contents);
    /// Opens the browser's file chooser for one file of the type `accept` (".level"); the choice
    /// arrives later, through TakeChosen(). A file larger than `maxBytes` is not read. False on
    /// the desktop.
    static bool Choose(const std::string& accept, std::uintmax_t maxBytes);

    struct Chosen {
        std::string name;      ///< the name the player's file had (as the browser gives it)
        std::string contents;  ///< its bytes, when it could be read whole within the bound
        std::string error;     ///< why it was not read, otherwise empty
    };
    /// The file the player picked since the last call, once it has been read.
    static std::optional<Chosen> TakeChosen();
};

}  // namespace engine
