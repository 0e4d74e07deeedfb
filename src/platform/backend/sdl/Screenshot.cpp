#include "platform/backend/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

bool Screenshot::Write(const DisplayList& list, SdlGraphics& graphics, Vec2 size,
                       const std::filesystem::path& file) {
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (width <= 0 || height <= 0) {
        Log::Write("Screenshot failed: empty screen");
        return false;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    bool written = false;
    if (renderer) {
        SdlPainter(renderer, graphics).DrawAll(list, {0, 0, width, height});
        SDL_RenderFlush(renderer);
        written = IMG_SavePNG(picture, file.string().c_str()) == 0;
    }
    if (!written) Log::Write("Screenshot failed: " + file.string() + ": " + SDL_GetError());
    if (renderer) {
        graphics.ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(picture);
    return written;
}

bool Screenshot::Write(Engine& engine, const std::filesystem::path& file) {
    auto* graphics = dynamic_cast<SdlGraphics*>(&engine.backend().graphics());
    if (!graphics) {
        Log::Write("Screenshot failed: this engine does not rasterise (make it with screenshots on)");
        return false;
    }
    return Write(engine.lastDisplayList(), *graphics, engine.backend().ScreenSize(), file);
}

}  // namespace engine
