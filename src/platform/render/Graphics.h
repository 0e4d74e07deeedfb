#pragma once
// Rasterised art and text as texture ids. Each backend provides one; the headless backend
// measures without rasterising unless a screenshot is asked for.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/DisplayList.h"

namespace engine {

/// Ids are stable: the same arguments give the same id for the graphics' lifetime, so a
/// renderer may keep one. Pixels are made when an id is drawn and freed when it is not drawn
/// for a while; the id stays valid.
class Graphics {
public:
    virtual ~Graphics() = default;
    /// The SVG asset (a path under the asset folder, e.g. "art/bubble_1.svg") rasterised at
    /// width x height pixels; cached by name and size. A missing file logs once and gives 0.
    virtual TextureId Svg(std::string_view assetName, int widthPx, int heightPx) = 0;
    /// Font faces: a bool "bold" reads as the first two.
    static constexpr int FACE_REGULAR = 0;
    static constexpr int FACE_BOLD = 1;
    /// The display face for titles and numbers (Comfortaa Bold; DejaVu Sans Bold without it).
    static constexpr int FACE_DISPLAY = 2;

    /// One line of UTF-8 text in white (DejaVu Sans, or the display face), cached. pixelSize
    /// is the font size in pixels (a line is about 1.17 times that tall). Tint it with the draw
    /// item's colour. Empty text gives 0.
    virtual TextureId Text(std::string_view utf8, int pixelSize, int face) = 0;
    virtual Vec2 TextureSize(TextureId id) const = 0;
    virtual Vec2 MeasureText(std::string_view utf8, int pixelSize, int face) = 0;
    /// A scene is going: pixels that the next frame (the next scene's first) does not draw may
    /// go then rather than after their idle time. What survives the switch is drawn, so it stays.
    virtual void SceneSwitched() {}
    /// Whether Prepare does anything (the window's software renderer keeps turned images).
    virtual bool Prepares() const { return false; }
    /// A frame that may be drawn soon, such as a pose of an animation about to play: what
    /// drawing it would make (turned images) is made now, so that playing it makes none.
    virtual void Prepare(const DisplayList& /*list*/) {}
};

}  // namespace engine
