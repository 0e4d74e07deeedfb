#pragma once
// Draws display lists with an SDL renderer: the window's compositor, the accelerated window
// and offscreen screenshots share it. It draws from the items' pixel forms (DisplayDiff.h), so
// what the compositor compares is exactly what lands on the screen.
#include <vector>

#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/core/Math.h"
#include "platform/render/DisplayDiff.h"
#include "platform/render/DisplayList.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlGraphics& graphics);

    /// Clears the screen and draws every item.
    void DrawAll(const DisplayList& list, PixelRect screen);
    void DrawAll(const std::vector<PixelItem>& items, Color clearColor, PixelRect screen);
    /// Redraws one area: its background and, in order, the items that reach into it, all
    /// clipped to the area.
    void DrawArea(const std::vector<PixelItem>& items, Color clearColor, const std::vector<PixelRect>& bounds,
                  PixelRect area);
    /// The bounds of every item (ItemBounds), computed once for several areas.
    static void ComputeBounds(const std::vector<PixelItem>& items, std::vector<PixelRect>& bounds);
    /// Makes, without drawing, the kept turned or stretched images that drawing these items
    /// would make (on a software renderer; nothing elsewhere).
    void Prepare(const std::vector<PixelItem>& items);

private:
    void Fill(Color clearColor, PixelRect area);
    void DrawItem(const PixelItem& item, PixelRect area);
    /// Where the item's texture lands unturned: at its own size where that is about the size asked.
    static SDL_Rect TargetOf(const PixelItem& item, SDL_Texture* texture);
    /// The kept turned (or stretched) image an item is drawn from, made on first use; nullptr
    /// where the item is drawn from its own texture or SDL turns it.
    /// A small part with transparent pixels drawn stretched on the window's screen: kept
    /// stretched, as a turned one is.
    bool Stretched(const PixelItem& item, SDL_Texture* texture, const SDL_Rect& target) const;
    const SdlGraphics::Turned* KeptTurnFor(const PixelItem& item, SDL_Texture* texture,
                                           const SDL_Rect& target);
    /// The item paints every pixel of the area opaquely, so nothing below it there shows.
    bool Covers(const PixelItem& item, PixelRect area);
    void SetClip(PixelRect clip);
    /// Draws art with transparent parts, unscaled, onto the renderer's screen by its runs: opaque
    /// stretches copied, partly transparent ones blended, tinted or faded ones modulated, each as
    /// SDL's blitters do it, and wholly transparent pixels skipped. False where that does not
    /// apply (added light, a scaled draw); SDL then draws it.
    bool BlitRuns(const PixelItem& item, SDL_Texture* texture, const SdlGraphics::Runs* runs,
                  const SDL_Rect& target, PixelRect clip);

    SDL_Renderer* renderer_;
    SdlGraphics& graphics_;
    bool software_ = false;           // turned art comes from the graphics' cache
    SDL_Surface* screen_ = nullptr;   // the software renderer's surface, where art blits by runs
    PixelRect clip_{-1, -1, -1, -1};  // what the renderer has now; starts as none of them
};

}  // namespace engine
