#include "platform/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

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
    std::istringstream in(text);
    WindowPlacement p;
    std::string word, extra;
    if (!(in >> p.x >> p.y >> p.width >> p.height)) return std::nullopt;
    if (in >> word) {
        if (word != "fullscreen" || (in >> extra)) return std::nullopt;
        p.fullscreen = true;
    }
    auto sane = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    if (!sane(p.width) || !sane(p.height)) return std::nullopt;
    if (std::abs(p.x) > kMaxSide * 4 || std::abs(p.y) > kMaxSide * 4) return std::nullopt;
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str());
}

bool WindowPlacement::Save(const std::filesystem::path& path) const {
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << ToText() << '\n';
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

bool WindowPlacement::IsReachableOn(const std::vector<Area>& screens) const {
    // The top strip, where the title bar is grabbed, must overlap a screen by a good piece.
    constexpr int kGrip = 48;
    for (const Area& s : screens) {
        const int left = std::max(x, s.x), right = std::min(x + width, s.x + s.width);
        const int top = std::max(y, s.y), bottom = std::min(y + kGrip, s.y + s.height);
        if (right - left >= kGrip && bottom - top >= kGrip / 2) return true;
    }
    return false;
}

}  // namespace engine
