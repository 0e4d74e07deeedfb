#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

struct Line {
    std::string_view text;
    TextureId texture = 0;
    Vec2 size;  ///< screen pixels as drawn
};

// TextAlign lists its rows top to bottom, each left to right.
/// 0 left, 1 centre, 2 right.
int Column(TextAlign a) {
    return static_cast<int>(a) % 3;
}
/// 0 upper, 1 middle, 2 lower.
int Row(TextAlign a) {
    return static_cast<int>(a) / 3;
}

/// The text's lines (split at '\n') with their sizes as drawn; an empty line keeps the height
/// of a line of the font.
std::vector<Line> LayOutLines(const std::string& text, Graphics& graphics, int pixelSize, int face,
                              Vec2 stretch) {
    std::vector<Line> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Line line{std::string_view(text).substr(start, end - start)};
        Vec2 size;
        if (!line.text.empty()) line.texture = graphics.Text(line.text, pixelSize, face);
        if (line.texture != 0)
            size = graphics.TextureSize(line.texture);
        else
            size = {0, graphics.MeasureText(" ", pixelSize, face).y};
        line.size = {size.x * stretch.x, size.y * stretch.y};
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

/// One line's items: with an outline, four copies offset diagonally in the edge colour go
/// first, then the glyphs in their own colour.
void EmitLine(DisplayList& list, DrawItem item, Color main, const Color* edge, float outlineOffset) {
    const Rect dest = item.destination;
    if (edge) {
        item.color = *edge;
        for (Vec2 d : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
            item.destination = {dest.x + d.x * outlineOffset, dest.y + d.y * outlineOffset, dest.w, dest.h};
            list.items.push_back(item);
        }
        item.destination = dest;
    }
    item.color = main;
    list.items.push_back(item);
}

}  // namespace

void Text::EmitUi(UiContext& context) const {
    float sx = std::abs(context.scale.x), sy = std::abs(context.scale.y);
    if (text.empty() || fontSize <= 0 || sx <= 0 || sy <= 0) return;
    Color main = DrawColor(context);
    if (main.a <= 0) return;
    const float raster = RasterScale(sy);
    const int pixelSize =
        static_cast<int>(std::lround(fontSize * Canvas::Scale(context.screenSize) * raster));
    if (pixelSize < 1) return;
    const Vec2 stretch{sx / raster, sy / raster};  // from the rasterised size to the drawn size
    const std::vector<Line> lines = LayOutLines(text, context.graphics, pixelSize, Face(), stretch);

    float blockHeight = 0;
    for (const Line& line : lines) blockHeight += line.size.y;
    const Rect& r = context.rect;
    float y = r.y + (r.h - blockHeight) * 0.5f * static_cast<float>(Row(alignment));
    const float outlineOffset = std::max(1.0f, static_cast<float>(pixelSize) * 0.06f) * stretch.y;
    Color edge = outlineColor;
    edge.a *= main.a;
    const Color* outlined = outline && edge.a > 0 ? &edge : nullptr;
    for (const Line& line : lines) {
        if (line.texture != 0) {
            float x = r.x + (r.w - line.size.x) * 0.5f * static_cast<float>(Column(alignment));
            // Whole pixels keep the glyphs sharp.
            Rect dest{std::round(x), std::round(y), line.size.x, line.size.y};
            EmitLine(context.list, {.texture = line.texture, .destination = dest, .clip = context.clip}, main,
                     outlined, outlineOffset);
        }
        y += line.size.y;
    }
}

}  // namespace engine
