#pragma once
// Where the desktop window was: its position and size in screen points, kept in the data folder
// between runs so the game opens where the player left it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;

    /// The text of the file: "x y width height" on one line.
    std::string ToText() const;
    /// A placement from that text; nothing for anything else (a damaged file is ignored).
    /// Fields after the fourth, as a later version may write, are passed over.
    static std::optional<WindowPlacement> FromText(const std::string& text);

    /// The placement kept at path, if the file holds one. A file that cannot be one (a FIFO, a
    /// device, a huge file) is ignored with a log line.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& path);
    /// Keeps the placement at path (written whole, then moved into place, never through a
    /// link); false, with a log line, on failure.
    bool Save(const std::filesystem::path& path) const;

    struct Area {
        int x, y, width, height;
    };
    /// Whether a usable part of the window (its title strip at least) is on one of the screens,
    /// so a window remembered on a screen that is gone does not open out of reach.
    bool IsReachableOn(const std::vector<Area>& screens) const;
    /// The placement with its size cut to the screen it opens on (the one that holds most of its
    /// title strip): a size remembered from a bigger screen, or a damaged one, must not make a
    /// window larger than the screen.
    WindowPlacement FittedTo(const std::vector<Area>& screens) const;

    /// The file's name in the data folder.
    static constexpr const char* kFileName = "window.txt";
    /// Sizes outside this range are not a window a player left.
    static constexpr int kMinSide = 120;
    static constexpr int kMaxSide = 16384;
};

}  // namespace engine
