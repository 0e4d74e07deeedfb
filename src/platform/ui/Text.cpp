#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

struct Line {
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

/// The fitted lines with their sizes as drawn; an empty line keeps the height of a line of the
/// font.
std::vector<Line> LayOutLines(const FittedText& fitted, Graphics& graphics, int face, Vec2 stretch) {
    std::vector<Line> lines;
    for (const std::string& text : fitted.lines) {
        Line line;
        Vec2 size;
        if (!text.empty()) line.texture = graphics.Text(text, fitted.pixelSize, face);
        if (line.texture != 0)
            size = graphics.TextureSize(line.texture);
        else
            size = {0, graphics.MeasureText(" ", fitted.pixelSize, face).y};
        line.size = {size.x * stretch.x, size.y * stretch.y};
        lines.push_back(line);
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

const FittedText& Text::Fitted(Graphics& graphics, int pixelSize, Vec2 box) const {
    FitKey key{text, pixelSize, Face(), box, fit, smallestShare};
    if (!(key == fittedFor_) || fitted_.pixelSize == 0) {
        const int smallest = static_cast<int>(std::ceil(static_cast<float>(pixelSize) * smallestShare));
        fitted_ = FitText(graphics, text, pixelSize, smallest, Face(), box, fit);
        fittedFor_ = std::move(key);
    }
    return fitted_;
}

FittedText Text::LayOut(Graphics& graphics, float canvasScale) const {
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale));
    const RectTransform* rt = rectTransform();
    const Vec2 box = rt ? Vec2{rt->CanvasRect().w * canvasScale, rt->CanvasRect().h * canvasScale} : Vec2{};
    return Fitted(graphics, pixelSize, box);
}

Rect Text::CanvasTextRect(const FittedText& fitted) const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->CanvasRect() : Rect{};
    const float x = r.x + (r.w - fitted.size.x) * 0.5f * static_cast<float>(Column(alignment));
    const float top = r.y + r.h - (r.h - fitted.size.y) * 0.5f * static_cast<float>(Row(alignment));
    return {x, top - fitted.size.y, fitted.size.x, fitted.size.y};
}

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
    // The box in rasterised pixels, so that a text fits the same while a pop-up scales in.
    const Vec2 box{context.rect.w / stretch.x, context.rect.h / stretch.y};
    const FittedText& fitted = Fitted(context.graphics, pixelSize, box);
    const std::vector<Line> lines = LayOutLines(fitted, context.graphics, Face(), stretch);
    const float outlinePixels = static_cast<float>(fitted.pixelSize);

    float blockHeight = 0;
    for (const Line& line : lines) blockHeight += line.size.y;
    const Rect& r = context.rect;
    float y = r.y + (r.h - blockHeight) * 0.5f * static_cast<float>(Row(alignment));
    const float outlineOffset = std::max(1.0f, outlinePixels * 0.06f) * stretch.y;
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
