/*
 * Turns each display list into pixel items, compares it with the list last drawn and repaints only
 * the rectangles that differ. A finished list becomes the one on screen by swapping buffers.
 * Prepare uses a buffer of its own, so it leaves that comparison alone.
 */
#include "platform/backend/sdl/SdlCompositor.h"

#include <SDL.h>

#include <utility>

#include "platform/backend/sdl/SdlPainter.h"

namespace engine {

const std::vector<PixelRect>& SdlCompositor::Draw(const DisplayList& list, SDL_Renderer* renderer,
                                                  SdlGraphics& graphics, PixelRect screen, bool all) {
    ToPixels(list, next_);
    areas_.clear();
    if (all || !hasShown_ || list.clearColor != shownClear_)
        areas_.push_back(screen);
    else
        areas_ = ChangedRects(shown_, next_, {static_cast<float>(screen.w), static_cast<float>(screen.h)});
    // Nothing changed, so shown_ already matches next_ and needs no swap. The returned reference
    // holds until the next Draw.
    if (areas_.empty()) return areas_;

    SdlPainter painter(renderer, graphics);
    SdlPainter::ComputeBounds(next_, bounds_);
    for (const PixelRect& area : areas_) painter.DrawArea(next_, list.clearColor, bounds_, area);
    // The software renderer batches; run its commands before the caller shows them.
    SDL_RenderFlush(renderer);
    shownClear_ = list.clearColor;
    hasShown_ = true;
    std::swap(shown_, next_);
    return areas_;
}

void SdlCompositor::Prepare(const DisplayList& list, SDL_Renderer* renderer, SdlGraphics& graphics) {
    ToPixels(list, prepared_);
    SdlPainter(renderer, graphics).Prepare(prepared_);
}

}  // namespace engine
