/*
 * Turns a window's place into one line of text and back, and checks a remembered place against the
 * screens present now. Load reads the file and passes its text to FromText, which gives nothing
 * unless the numbers are in range; Save writes what ToText makes. FittedTo and IsReachableOn
 * change nothing in the placement they are called on, and both judge it by a strip along its top
 * edge.
 */
#include "platform/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/resources/SafeFile.h"

namespace engine {

// Undone by AreaX and AreaY with the same frame: an area at (110, 130) in a frame with left 10 and
// top 30 gives the corner (100, 100).
WindowPlacement WindowPlacement::OfArea(int areaX, int areaY, int width, int height, const Frame& frame) {
    return {.x = areaX - frame.left, .y = areaY - frame.top, .width = width, .height = height};
}

std::string WindowPlacement::ToText() const {
    std::ostringstream out;
    out << x << ' ' << y << ' ' << width << ' ' << height;
    if (fullscreen) out << " fullscreen";
    return out.str();
}

std::optional<WindowPlacement> WindowPlacement::FromText(const std::string& text) {
    // The first line only: what follows a line end is no part of the place.
    std::istringstream in(text.substr(0, text.find('\n')));
    WindowPlacement p;
    std::string word, extra;
    if (!(in >> p.x >> p.y >> p.width >> p.height)) return std::nullopt;
    if (in >> word) {
        if (word != "fullscreen" || (in >> extra)) return std::nullopt;
        p.fullscreen = true;
    }
    auto sane = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    if (!sane(p.width) || !sane(p.height)) return std::nullopt;
    // Negative corners are valid, as a screen can lie left of or above the main one; the limit is
    // 65536 points either way.
    if (std::abs(p.x) > kMaxSide * 4 || std::abs(p.y) > kMaxSide * 4) return std::nullopt;
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& path) {
    const FileRead read = SafeFile::Read(path, SafeFile::MAX_RECORD_SIZE);
    // A file that is not there gives nothing without a log line, unlike a failed read.
    if (read.status == ReadStatus::Missing) return std::nullopt;
    if (read.status != ReadStatus::Ok) {
        Log::Write("Ignoring the window's place: " + read.error);
        return std::nullopt;
    }
    std::optional<WindowPlacement> placement = FromText(read.contents);
    if (!placement) Log::Write("Ignoring the damaged window place file " + path.string());
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& path) const {
    std::string error;
    if (SafeFile::Replace(path, ToText() + "\n", error, 0644)) return true;
    Log::Write("Cannot keep the window's place: " + error);
    return false;
}

WindowPlacement WindowPlacement::FittedTo(const std::vector<Area>& screens) const {
    // The screen that holds the window's corner is the one it opens on; for a corner off every
    // screen, the one that holds the most of its title strip.
    const Area* best = nullptr;
    // Starting below zero lets the first screen win even with no overlap, so best stays null only
    // when the list is empty.
    long bestShare = -1;
    for (const Area& s : screens) {
        if (x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height) {
            best = &s;
            break;
        }
        // Without the floor at 0, a screen missed in both directions would multiply two negative
        // gaps into a positive share.
        const long across = std::max(0, std::min(x + width, s.x + s.width) - std::max(x, s.x));
        const long down = std::max(0, std::min(y + kMinSide, s.y + s.height) - std::max(y, s.y));
        if (across * down > bestShare) bestShare = across * down, best = &s;
    }
    WindowPlacement fitted = *this;
    if (!best) return fitted;
    // The inner min and max keep the bounds in order, as std::clamp requires. On a screen 1920
    // wide they are 120 and 1920, so a width of 3000 becomes 1920.
    fitted.width = std::clamp(width, std::min(kMinSide, best->width), std::max(kMinSide, best->width));
    fitted.height = std::clamp(height, std::min(kMinSide, best->height), std::max(kMinSide, best->height));
    return fitted;
}

bool WindowPlacement::IsReachableOn(const std::vector<Area>& screens) const {
    // The top strip, where the title bar is grabbed, must overlap a screen by a good piece.
    constexpr int kGrip = 48;
    for (const Area& s : screens) {
        const int left = std::max(x, s.x), right = std::min(x + width, s.x + s.width);
        const int top = std::max(y, s.y), bottom = std::min(y + kGrip, s.y + s.height);
        // One screen must hold 48 by 24 points of the strip; pieces on two screens are not added
        // up.
        if (right - left >= kGrip && bottom - top >= kGrip / 2) return true;
    }
    return false;
}

}  // namespace engine
