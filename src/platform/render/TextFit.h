#pragma once
// Fitting a text to its box: a label keeps to the box it was given, whatever its words (a
// longer translation, a bigger number), by breaking its lines at spaces or by getting smaller.
// How a text fits is a property of the component that shows it, never of the string.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Graphics;

enum class TextFit {
    Overflow,  ///< drawn at its size whatever the box
    Shrink,    ///< each line as written, smaller until the block fits the box
    Wrap,      ///< lines broken at spaces to the box's width, smaller until they fit its height
};

struct FittedText {
    int pixelSize = 0;               ///< the font size the lines are drawn at
    std::vector<std::string> lines;  ///< as drawn, top to bottom
    Vec2 size;                       ///< the block: its widest line and the lines' heights
    bool fits = true;                ///< false when the text overflows its box even at the smallest size
};

/// Lays a text (lines split at '\n') out for a box of `box` pixels at up to `pixelSize`. A side
/// of the box of 0 or less sets no limit that way. Shrinking stops at `smallestPixelSize`; a
/// text that overflows there is drawn at that size, and `fits` says so.
FittedText FitText(Graphics& graphics, std::string_view text, int pixelSize, int smallestPixelSize, int face,
                   Vec2 box, TextFit fit);

/// The smallest share of its size a text is made, so that it stays readable.
constexpr float kSmallestTextShare = 0.7f;

}  // namespace engine
