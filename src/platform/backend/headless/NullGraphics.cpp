#include "platform/backend/headless/NullGraphics.h"

namespace engine {

TextureId NullGraphics::Intern(const std::string& key, Vec2 size) {
    auto [it, added] = ids_.try_emplace(key, static_cast<TextureId>(sizes_.size()));
    if (added) sizes_.push_back(size);
    return it->second;
}

TextureId NullGraphics::Svg(std::string_view assetName, int widthPx, int heightPx) {
    std::string key = std::string(assetName) + "@" + std::to_string(widthPx) + "x" + std::to_string(heightPx);
    return Intern(key, {static_cast<float>(widthPx), static_cast<float>(heightPx)});
}

TextureId NullGraphics::Text(std::string_view utf8, int pixelSize, bool bold) {
    std::string key = "text:" + std::to_string(pixelSize) + (bold ? "b:" : ":") + std::string(utf8);
    return Intern(key, MeasureText(utf8, pixelSize, bold));
}

Vec2 NullGraphics::TextureSize(TextureId id) const { return id < sizes_.size() ? sizes_[id] : Vec2{}; }

Vec2 NullGraphics::MeasureText(std::string_view utf8, int pixelSize, bool) {
    return {0.6f * pixelSize * static_cast<float>(utf8.size()), 1.2f * pixelSize};
}

}  // namespace engine
