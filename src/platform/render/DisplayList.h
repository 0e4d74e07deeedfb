#pragma once
// What one frame draws: the world and the UI as a flat list of textured quads in screen pixels.
// Items draw in list order, later ones over earlier ones. The window backend compares a list
// with the previous frame's (see DisplayDiff.h), so an unchanged item must compare equal.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

using TextureId = std::uint32_t;  ///< 0 is no texture (a plain coloured rectangle)

struct DrawItem {
    TextureId texture = 0;
    Rect source;         ///< texture pixels; an empty rectangle means the whole texture
    Rect destination;    ///< screen pixels, origin at the top left
    float rotation = 0;  ///< degrees, clockwise on screen, about the destination's centre
    Color color;         ///< tint and alpha
    Rect clip;           ///< screen pixels; an empty rectangle means no clip
    bool flipX = false;  ///< mirrors the texture left to right (the rectangle stays as it is)
    bool flipY = false;
    bool additive = false;  ///< added onto what is under it (a light), not blended over it
    /// Drawn over the whole window, beside the play area too (a dialog's dimming): the
    /// letterbox neither clips nor drops it.
    bool wholeWindow = false;
    bool operator==(const DrawItem&) const = default;
};

struct DisplayList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawItem> items;
    void Clear() { items.clear(); }
};

}  // namespace engine
