#pragma once
// Draws display lists with an SDL renderer: the window's compositor, the accelerated window
// and offscreen screenshots share it.
#include <vector>

#include "platform/render/DisplayDiff.h"
#include "platform/render/DisplayList.h"

struct SDL_Renderer;

namespace engine {

class SdlGraphics;

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlGraphics& graphics) : renderer_(renderer), graphics_(graphics) {}

    /// Clears the screen and draws every item.
    void DrawAll(const DisplayList& list, PixelRect screen);
    /// Redraws one area: its background and, in order, the items that reach into it, all
    /// clipped to the area.
    void DrawArea(const DisplayList& list, const std::vector<PixelRect>& bounds, PixelRect area);
    /// The bounds of every item of a list (ItemBounds), computed once for several areas.
    static void ComputeBounds(const DisplayList& list, std::vector<PixelRect>& bounds);

private:
    void Fill(const DisplayList& list, PixelRect area);
    void DrawItem(const engine::DrawItem& item, PixelRect area);
    void SetClip(PixelRect clip);

    SDL_Renderer* renderer_;
    SdlGraphics& graphics_;
    PixelRect clip_{-1, -1, -1, -1};  // what the renderer has now; starts as none of them
};

}  // namespace engine
