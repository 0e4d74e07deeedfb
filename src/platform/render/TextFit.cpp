#include "platform/render/TextFit.h"

#include <algorithm>

#include "platform/render/Graphics.h"

namespace engine {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

float LineHeight(Graphics& graphics, int pixelSize, int face) {
    return graphics.MeasureText("", pixelSize, face).y;
}

float Width(Graphics& graphics, std::string_view line, int pixelSize, int face) {
    return line.empty() ? 0 : graphics.MeasureText(line, pixelSize, face).x;
}

/// Breaks a paragraph at spaces so that each line is at most `width` wide (a word wider than
/// that stays whole on its own line). Widths are summed from the words' own, so only the
/// finished lines are measured as lines.
void WrapParagraph(Graphics& graphics, std::string_view paragraph, int pixelSize, int face, float width,
                   std::vector<std::string>& out) {
    const float space =
        graphics.MeasureText("a a", pixelSize, face).x - graphics.MeasureText("aa", pixelSize, face).x;
    std::string line;
    float lineWidth = 0;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const float wordWidth = Width(graphics, word, pixelSize, face);
        if (!line.empty() && lineWidth + space + wordWidth > width) {
            out.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
        }
        if (!line.empty()) {
            line += ' ';
            lineWidth += space;
        }
        line += word;
        lineWidth += wordWidth;
    }
    out.push_back(std::move(line));
}

FittedText LayOut(Graphics& graphics, std::string_view text, int pixelSize, int face, Vec2 box, bool wrap) {
    FittedText laid;
    laid.pixelSize = pixelSize;
    for (std::string_view paragraph : SplitLines(text)) {
        if (wrap && box.x > 0 && Width(graphics, paragraph, pixelSize, face) > box.x)
            WrapParagraph(graphics, paragraph, pixelSize, face, box.x, laid.lines);
        else
            laid.lines.emplace_back(paragraph);
    }
    const float lineHeight = LineHeight(graphics, pixelSize, face);
    for (const std::string& line : laid.lines) {
        laid.size.x = std::max(laid.size.x, Width(graphics, line, pixelSize, face));
        laid.size.y +=
            line.empty() ? lineHeight : std::max(lineHeight, graphics.MeasureText(line, pixelSize, face).y);
    }
    // Half a pixel of slack: a line measured exactly as wide as its box fits it.
    laid.fits = (box.x <= 0 || laid.size.x <= box.x + 0.5f) && (box.y <= 0 || laid.size.y <= box.y + 0.5f);
    return laid;
}

}  // namespace

FittedText FitText(Graphics& graphics, std::string_view text, int pixelSize, int smallestPixelSize, int face,
                   Vec2 box, TextFit fit) {
    const bool wrap = fit == TextFit::Wrap;
    FittedText laid = LayOut(graphics, text, pixelSize, face, box, wrap);
    if (fit == TextFit::Overflow || laid.fits || laid.size.x <= 0) return laid;
    // The largest size that fits, between the smallest and the size asked for.
    int low = std::clamp(smallestPixelSize, 1, pixelSize), high = pixelSize - 1;
    FittedText best;
    while (low <= high) {
        const int middle = (low + high) / 2;
        FittedText tried = LayOut(graphics, text, middle, face, box, wrap);
        if (tried.fits) {
            best = std::move(tried);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (best.pixelSize > 0) return best;
    return LayOut(graphics, text, std::clamp(smallestPixelSize, 1, pixelSize), face, box, wrap);
}

}  // namespace engine
