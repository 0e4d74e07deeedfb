#pragma once
// Rasterised art and text as texture ids. Each backend provides one; the headless backend
// measures without rasterising unless a screenshot is asked for.
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/DisplayList.h"

namespace engine {

class Graphics {
public:
    virtual ~Graphics() = default;
    /// The SVG asset (a path under the asset folder, e.g. "art/bubble_1.svg") rasterised at
    /// width x height pixels; cached by name and size. A missing file logs once and gives 0.
    virtual TextureId Svg(std::string_view assetName, int widthPx, int heightPx) = 0;
    /// One line of UTF-8 text in white at a pixel size (DejaVu Sans), cached. Tint it with
    /// the draw item's colour.
    virtual TextureId Text(std::string_view utf8, int pixelSize, bool bold) = 0;
    virtual Vec2 TextureSize(TextureId id) const = 0;
    virtual Vec2 MeasureText(std::string_view utf8, int pixelSize, bool bold) = 0;
};

}  // namespace engine
