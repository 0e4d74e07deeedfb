/*
 * Gives each distinct request an id without drawing: Svg and Text spell their parameters into
 * key_, then Intern finds that key or appends its size. The key must therefore be complete before
 * Intern runs.
 */
#include "platform/backend/headless/NullGraphics.h"

#include <charconv>

namespace engine {

namespace {
void AppendNumber(std::string& out, int value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
}  // namespace

TextureId NullGraphics::Intern(Vec2 size) {
    auto found = ids_.find(std::string_view(key_));
    if (found != ids_.end()) return found->second;
    // The id is the index into sizes_, whose first entry is preset, so new ids begin at 1 and 0
    // stays free for empty text.
    const auto id = static_cast<TextureId>(sizes_.size());
    ids_.emplace(key_, id);
    sizes_.push_back(size);
    return id;
}

TextureId NullGraphics::Svg(std::string_view assetName, int widthPx, int heightPx) {
    key_.assign(assetName);
    key_ += '@';
    AppendNumber(key_, widthPx);
    key_ += 'x';
    AppendNumber(key_, heightPx);
    return Intern({static_cast<float>(widthPx), static_cast<float>(heightPx)});
}

TextureId NullGraphics::Text(std::string_view utf8, int pixelSize, int face) {
    if (utf8.empty()) return 0;
    key_.assign("text:");
    AppendNumber(key_, pixelSize);
    key_ += face == FACE_DISPLAY ? "d:" : face ? "b:" : ":";
    key_ += utf8;
    return Intern(MeasureText(utf8, pixelSize, face));
}

Vec2 NullGraphics::TextureSize(TextureId id) const {
    return id < sizes_.size() ? sizes_[id] : Vec2{};
}

Vec2 NullGraphics::MeasureText(std::string_view utf8, int pixelSize, int) {
    // Counts bytes, not characters: 5 bytes at size 20 measure 60 by 24.
    return {0.6f * pixelSize * static_cast<float>(utf8.size()), 1.2f * pixelSize};
}

}  // namespace engine
