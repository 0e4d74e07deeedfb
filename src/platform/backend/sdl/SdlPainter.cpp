#include "platform/backend/sdl/SdlPainter.h"

#include <SDL.h>

#include <cmath>

#include "platform/backend/sdl/SdlGraphics.h"

namespace engine {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(Clamp01(value) * 255));
}

PixelRect ClipOf(const engine::DrawItem& item, PixelRect area) {
    const Rect& c = item.clip;
    if (c.w <= 0 || c.h <= 0) return area;
    const int l = static_cast<int>(std::floor(c.x)), t = static_cast<int>(std::floor(c.y));
    const int r = static_cast<int>(std::ceil(c.x + c.w)), b = static_cast<int>(std::ceil(c.y + c.h));
    return PixelRect::Intersection(area, {l, t, r - l, b - t});
}

// Whole pixels, so that a moving item keeps its size and its edges do not shimmer.
SDL_Rect Snap(float x, float y, float w, float h) {
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    return {left, top, static_cast<int>(std::lround(x + w)) - left,
            static_cast<int>(std::lround(y + h)) - top};
}

}  // namespace

void SdlPainter::ComputeBounds(const DisplayList& list, std::vector<PixelRect>& bounds) {
    bounds.clear();
    bounds.reserve(list.items.size());
    for (const engine::DrawItem& item : list.items) bounds.push_back(ItemBounds(item));
}

void SdlPainter::SetClip(PixelRect clip) {
    if (clip == clip_) return;
    clip_ = clip;
    const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlPainter::Fill(const DisplayList& list, PixelRect area) {
    SetClip(area);
    const Color& c = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlPainter::DrawAll(const DisplayList& list, PixelRect screen) {
    Fill(list, screen);
    for (const engine::DrawItem& item : list.items) DrawItem(item, screen);
}

void SdlPainter::DrawArea(const DisplayList& list, const std::vector<PixelRect>& bounds, PixelRect area) {
    Fill(list, area);
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (bounds[i].Intersects(area)) DrawItem(list.items[i], area);
}

void SdlPainter::DrawItem(const engine::DrawItem& item, PixelRect area) {
    const PixelRect clip = ClipOf(item, area);
    if (clip.Empty()) return;
    const Color& c = item.color;
    const Rect& d = item.destination;
    if (item.texture == 0) {
        SetClip(clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        const SDL_Rect rect = Snap(d.x, d.y, d.w, d.h);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    SDL_Texture* texture = graphics_.TextureFor(renderer_, item.texture);
    if (!texture) return;
    SetClip(clip);
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));

    const Rect& s = item.source;
    const bool whole = s.w <= 0 || s.h <= 0;
    const SDL_Rect source{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w),
                          static_cast<int>(s.h)};
    // Art is rasterised at the drawn size rounded a little; drawing it at its own size keeps it
    // sharp (and the software renderer's blit fast) where stretching would gain nothing.
    SDL_Rect target = Snap(d.x, d.y, d.w, d.h);
    const Vec2 size = graphics_.TextureSize(item.texture);
    if (whole && std::fabs(d.w - size.x) <= 2.5f && std::fabs(d.h - size.y) <= 2.5f)
        target = Snap(d.x + (d.w - size.x) / 2, d.y + (d.h - size.y) / 2, size.x, size.y);
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (item.rotation == 0 && flip == 0)
        SDL_RenderCopy(renderer_, texture, whole ? nullptr : &source, &target);
    else
        SDL_RenderCopyEx(renderer_, texture, whole ? nullptr : &source, &target, item.rotation, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
}

}  // namespace engine
