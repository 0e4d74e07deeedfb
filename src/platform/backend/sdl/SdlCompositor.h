#pragma once
// The software compositor: keeps what the screen shows (in pixel form) and redraws only the
// rectangles that a new display list changes. The window and the frame benchmarks share it.
#include <vector>

#include "platform/render/DisplayDiff.h"
#include "platform/render/DisplayList.h"

struct SDL_Renderer;

namespace engine {

class SdlGraphics;

class SdlCompositor {
public:
    /// Draws what changed from the last list drawn (everything when `all`, or when the clear
    /// colour changed) and gives the rectangles drawn, none when nothing changed. The renderer's
    /// commands are flushed; showing the rectangles is the caller's.
    const std::vector<PixelRect>& Draw(const DisplayList& list, SDL_Renderer* renderer, SdlGraphics& graphics,
                                       PixelRect screen, bool all);
    /// Makes the kept images that drawing the list would make, drawing nothing.
    void Prepare(const DisplayList& list, SDL_Renderer* renderer, SdlGraphics& graphics);
    /// The next Draw redraws the whole screen.
    void Forget() { shown_.clear(), hasShown_ = false; }

private:
    bool hasShown_ = false;
    Color shownClear_;
    std::vector<PixelItem> shown_;  // what the screen shows now
    std::vector<PixelItem> next_;   // the list being drawn
    std::vector<PixelItem> prepared_;
    std::vector<PixelRect> bounds_;
    std::vector<PixelRect> areas_;
};

}  // namespace engine
