#pragma once
// Where the desktop window was: its position and size in screen points, kept in the data folder
// between runs so the game opens where the player left it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowPlacement {
    /// The corner of the window's frame (its title bar and borders included): what a window
    /// manager places a new window by, so a window made there opens where it was left.
    int x = 0, y = 0;
    /// The window's own area, without the frame.
    int width = 0, height = 0;
    /// Left in fullscreen: the next run opens fullscreen, and x, y, width and height are the
    /// window it comes back to when fullscreen is left.
    bool fullscreen = false;

    /// What the window manager draws around the window's area (SDL_GetWindowBordersSize).
    struct Frame {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    /// The placement of a window whose own area is at (areaX, areaY), width x height, in a frame.
    static WindowPlacement OfArea(int areaX, int areaY, int width, int height, const Frame& frame);
    /// Where the window's own area lies when the frame's corner is at (x, y).
    int AreaX(const Frame& frame) const { return x + frame.left; }
    int AreaY(const Frame& frame) const { return y + frame.top; }

    /// The file's text, one line: "x y width height", then " fullscreen" when the window was
    /// left in fullscreen. Files of the first versions kept the window's own area's corner in x
    /// and y; they read the same (the window opens once a title bar higher). A version that
    /// knows no "fullscreen" ignores such a file whole and opens a centred window, so the file
    /// says it only when fullscreen.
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
