/*
 * Fits a finished display list to a screen that lacks the design shape. Render clips the items not
 * marked wholeWindow to the play area and drops those left with nothing to show, then puts a row
 * of backdrop tiles at the start of the list, beneath everything. Clipping comes first because the
 * tiles must reach past the play area.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/EngineContext.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Graphics.h"
#include "platform/render/PlayArea.h"

namespace engine {

namespace {

bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

void Letterbox::Render(DisplayList& list) {
    const Vec2 screen = EngineContext::Current().backend().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || PlayArea::FillsScreen(screen)) return;
    const Rect area = PlayArea::Of(screen);

    // Everything drawn so far keeps to the play area; an item wholly outside it goes.
    std::erase_if(list.items, [&area](DrawItem& item) {
        if (item.wholeWindow) return false;
        item.clip = Empty(item.clip) ? area : Intersect(item.clip, area);
        Rect reach = item.destination;
        if (item.rotation != 0) {  // turned, a rectangle reaches out to its half diagonal
            const float grow = std::hypot(reach.w, reach.h) / 2 - std::min(reach.w, reach.h) / 2;
            reach = {reach.x - grow, reach.y - grow, reach.w + 2 * grow, reach.h + 2 * grow};
        }
        // An empty clip means no clip to whoever draws the list, so an item whose clip came out
        // empty must go, or it would show unclipped.
        return Empty(item.clip) || Empty(Intersect(reach, item.clip));
    });

    const float tileH = screen.y;
    const float tileW = std::round(tileH * PlayArea::kDesignSize.x / PlayArea::kDesignSize.y);
    const TextureId texture =
        graphics_.Svg(backdrop, static_cast<int>(tileW), static_cast<int>(std::round(tileH)));
    if (texture == 0) return;
    // A 1600 x 800 screen has 480 pixel tiles and a reach of ceil(560 / 480) = 2: five tiles from
    // x = -400 to 2000. On a tall screen the reach is 0, one tile.
    const int reach = static_cast<int>(std::ceil((screen.x / 2 - tileW / 2) / tileW));
    const float left = std::round(screen.x / 2 - tileW / 2);
    std::vector<DrawItem> tiles;
    for (int i = -reach; i <= reach; ++i)
        tiles.push_back({.texture = texture,
                         .destination = {left + static_cast<float>(i) * tileW, 0, tileW, tileH},
                         .flipX = i % 2 != 0});
    list.items.insert(list.items.begin(), tiles.begin(), tiles.end());
}

}  // namespace engine
