#include "platform/backend/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/SdlGraphics.h"

namespace engine {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(Clamp01(value) * 255));
}

// How far (in pixels) art may differ from its drawn size and still be drawn at its own size:
// art is rasterised at sizes rounded to a few pixels, and the SVG loader keeps the art's shape,
// so it may come out a pixel or three short. Stretching would gain nothing and cost a scaled blit.
int OwnSizeSlack(const PixelRect& destination) {
    return std::max(destination.w, destination.h) >= 40 ? 4 : 2;
}

// A pixel with alpha over the screen's, each colour channel as SDL's blitter for this layout
// blends it ((s * a >> 8) + (d * (255 - a) >> 8)), so that art by runs and art drawn by SDL look
// the same; the screen's unused byte is left as it was.
inline Uint32 Blend(Uint32 source, Uint32 screen) {
    const Uint32 alpha = source >> 24, rest = 255 - alpha;
    Uint32 out = screen & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const Uint32 s = (source >> shift) & 0xFF, d = (screen >> shift) & 0xFF;
        out |= ((s * alpha >> 8) + (d * rest >> 8)) << shift;
    }
    return out;
}

// The same with a colour and alpha to multiply by, as SDL's blitter for a tinted or faded
// picture blends it: modulate, premultiply, then over the screen, each step divided by 255.
inline Uint32 BlendTinted(Uint32 source, Uint32 screen, const PixelItem& item) {
    const Uint32 alpha = ((source >> 24) * item.a) / 255, rest = 255 - alpha;
    const Uint32 mods[3] = {item.b, item.g, item.r};
    Uint32 out = screen & 0xFF000000u;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        Uint32 s = (((source >> shift) & 0xFF) * mods[channel]) / 255;
        if (alpha < 255) s = (s * alpha) / 255;
        const Uint32 d = (screen >> shift) & 0xFF;
        out |= (s + (rest * d) / 255) << shift;
    }
    return out;
}

// The largest stretched part kept stretched (about a button at the phone size).
constexpr int kMaxKeptStretchPixels = 128 * 128;

int TextureWidth(SDL_Texture* texture) {
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
}

int TextureHeight(SDL_Texture* texture) {
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &h);
    return h;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SdlGraphics& graphics)
    : renderer_(renderer), graphics_(graphics) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) screen_ = graphics_.ScreenOf(renderer);
}

void SdlPainter::ComputeBounds(const std::vector<PixelItem>& items, std::vector<PixelRect>& bounds) {
    bounds.clear();
    bounds.reserve(items.size());
    for (const PixelItem& item : items) bounds.push_back(ItemBounds(item));
}

void SdlPainter::SetClip(PixelRect clip) {
    if (clip == clip_) return;
    clip_ = clip;
    const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlPainter::Fill(Color clearColor, PixelRect area) {
    SetClip(area);
    const Color& c = clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlPainter::DrawAll(const DisplayList& list, PixelRect screen) {
    std::vector<PixelItem> items;
    ToPixels(list, items);
    DrawAll(items, list.clearColor, screen);
}

void SdlPainter::DrawAll(const std::vector<PixelItem>& items, Color clearColor, PixelRect screen) {
    Fill(clearColor, screen);
    for (const PixelItem& item : items) DrawItem(item, screen);
}

void SdlPainter::DrawArea(const std::vector<PixelItem>& items, Color clearColor,
                          const std::vector<PixelRect>& bounds, PixelRect area) {
    // Whatever lies under the topmost item that paints the whole area opaquely (the background
    // art, mostly) would be painted over: start there, without clearing.
    std::size_t first = items.size();
    while (first > 0 && !(bounds[first - 1].Intersects(area) && Covers(items[first - 1], area))) --first;
    if (first == 0)
        Fill(clearColor, area);
    else
        --first;
    for (std::size_t i = first; i < items.size(); ++i)
        if (bounds[i].Intersects(area)) DrawItem(items[i], area);
}

bool SdlPainter::Covers(const PixelItem& item, PixelRect area) {
    if (item.texture == 0 || item.rotation != 0 || item.flipX || item.flipY || item.a != 255 ||
        !item.source.Empty())
        return false;
    if (!item.clip.Empty() && PixelRect::Intersection(item.clip, area) != area) return false;
    SDL_Texture* texture = graphics_.TextureFor(renderer_, item.texture);
    if (!texture || !graphics_.IsOpaque(item.texture)) return false;
    const SDL_Rect t = TargetOf(item, texture);
    return PixelRect::Intersection({t.x, t.y, t.w, t.h}, area) == area;
}

SDL_Rect SdlPainter::TargetOf(const PixelItem& item, SDL_Texture* texture) {
    const PixelRect& d = item.destination;
    int textureW = 0, textureH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    const int slack = OwnSizeSlack(d);
    if (item.source.Empty() && std::abs(d.w - textureW) <= slack && std::abs(d.h - textureH) <= slack)
        return {d.x + (d.w - textureW) / 2, d.y + (d.h - textureH) / 2, textureW, textureH};
    return {d.x, d.y, d.w, d.h};
}

bool SdlPainter::Stretched(const PixelItem& item, SDL_Texture* texture, const SDL_Rect& target) const {
    // On the window's screen a small stretched part with transparent pixels is kept stretched
    // too, as a turned one is (a stretch by SDL costs a pass through a temporary picture on every
    // draw). Large ones are left to SDL: a part that grows and shrinks would fill the cache with
    // big images used once.
    return screen_ && item.source.Empty() && item.rotation == 0 && !item.flipX && !item.flipY &&
           target.w * target.h <= kMaxKeptStretchPixels && graphics_.RunsOf(item.texture) &&
           !(target.w == TextureWidth(texture) && target.h == TextureHeight(texture));
}

const SdlGraphics::Turned* SdlPainter::KeptTurnFor(const PixelItem& item, SDL_Texture* texture,
                                                   const SDL_Rect& target) {
    if (!software_ || !item.source.Empty()) return nullptr;
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (item.rotation == 0 && flip == 0 && !Stretched(item, texture, target)) return nullptr;
    return graphics_.TurnedTextureFor(renderer_, item.texture, target.w, target.h, item.rotation, flip);
}

void SdlPainter::Prepare(const std::vector<PixelItem>& items) {
    if (!software_) return;
    for (const PixelItem& item : items) {
        // Within three quarters of the cache, so that preparing never pushes out what is drawn.
        if (graphics_.turnedBytes() >= graphics_.turnedBytesLimit() / 4 * 3) return;
        if (item.texture == 0 || (item.rotation == 0 && !item.flipX && !item.flipY && !screen_)) continue;
        SDL_Texture* texture = graphics_.TextureFor(renderer_, item.texture);
        if (texture) KeptTurnFor(item, texture, TargetOf(item, texture));
    }
}

void SdlPainter::DrawItem(const PixelItem& item, PixelRect area) {
    const PixelRect clip = item.clip.Empty() ? area : PixelRect::Intersection(area, item.clip);
    if (clip.Empty()) return;
    const PixelRect& d = item.destination;
    if (item.texture == 0) {
        SetClip(clip);
        SDL_SetRenderDrawBlendMode(renderer_, item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, item.r, item.g, item.b, item.a);
        const SDL_Rect rect{d.x, d.y, d.w, d.h};
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    SDL_Texture* texture = graphics_.TextureFor(renderer_, item.texture);
    if (!texture) return;
    SetClip(clip);

    const bool whole = item.source.Empty();
    const SDL_Rect source{item.source.x, item.source.y, item.source.w, item.source.h};
    // Drawn at the texture's own size where it is about the size asked for: sharp, and the
    // software renderer's plain blit instead of a stretch.
    SDL_Rect target = TargetOf(item, texture);

    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    if (item.rotation != 0 || flip != 0 || Stretched(item, texture, target)) {
        // The software renderer turns a texture pixel by pixel on every draw; its turned images
        // are kept instead, so a turned part costs a plain blit.
        if (const SdlGraphics::Turned* turned = KeptTurnFor(item, texture, target)) {
            texture = turned->texture;
            target = {target.x + turned->offsetX, target.y + turned->offsetY, turned->width, turned->height};
            if (screen_ && BlitRuns(item, texture, turned->runs, target, clip)) return;
            SDL_SetTextureColorMod(texture, item.r, item.g, item.b);
            SDL_SetTextureAlphaMod(texture, item.a);
            SDL_RenderCopy(renderer_, texture, nullptr, &target);
            return;
        }
        SDL_SetTextureColorMod(texture, item.r, item.g, item.b);
        SDL_SetTextureAlphaMod(texture, item.a);
        // Turned, even opaque art leaves corners: blended, as all turned art.
        const bool opaque = graphics_.IsOpaque(item.texture);
        if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyEx(renderer_, texture, whole ? nullptr : &source, &target, item.rotation, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return;
    }
    if (screen_ && whole && BlitRuns(item, texture, graphics_.RunsOf(item.texture), target, clip)) return;
    SDL_SetTextureColorMod(texture, item.r, item.g, item.b);
    SDL_SetTextureAlphaMod(texture, item.a);
    // Opaque art is kept without blending (a copy); faded or added, it blends like the rest.
    const SDL_BlendMode kept = graphics_.IsOpaque(item.texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SDL_BlendMode mode = item.additive ? SDL_BLENDMODE_ADD : item.a != 255 ? SDL_BLENDMODE_BLEND : kept;
    if (mode != kept) SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopy(renderer_, texture, whole ? nullptr : &source, &target);
    if (mode != kept) SDL_SetTextureBlendMode(texture, kept);
}

bool SdlPainter::BlitRuns(const PixelItem& item, SDL_Texture* texture, const SdlGraphics::Runs* runs,
                          const SDL_Rect& target, PixelRect clip) {
    if (item.additive) return false;
    if (!runs || SDL_GetRenderTarget(renderer_)) return false;
    int textureW = 0, textureH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    if (target.w != textureW || target.h != textureH || static_cast<int>(runs->rows.size()) != textureH + 1)
        return false;
    const PixelRect area =
        PixelRect::Intersection(PixelRect::Intersection(clip, {target.x, target.y, target.w, target.h}),
                                {0, 0, screen_->w, screen_->h});
    if (area.Empty()) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // What the renderer still holds (fills, SDL's blits) lands first.
    SDL_RenderFlush(renderer_);
    const int left = area.x - target.x, right = left + area.w;
    const bool tinted = (item.r & item.g & item.b & item.a) != 255;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int row = y - target.y;
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + row * pitch);
        auto* destination =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen_->pixels) + y * screen_->pitch) + target.x;
        for (std::uint32_t r = runs->rows[row]; r < runs->rows[row + 1]; ++r) {
            const SdlGraphics::Run& run = runs->runs[r];
            const int from = std::max<int>(run.x, left), to = std::min<int>(run.x + run.length, right);
            if (from >= to) continue;
            if (tinted) {
                for (int x = from; x < to; ++x) destination[x] = BlendTinted(source[x], destination[x], item);
            } else if (run.opaque) {
                std::memcpy(destination + from, source + from, static_cast<std::size_t>(to - from) * 4);
            } else {
                for (int x = from; x < to; ++x) destination[x] = Blend(source[x], destination[x]);
            }
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace engine
