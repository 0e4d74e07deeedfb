/*
 * Redraws a display list with a temporary software renderer, encodes the picture as PNG in memory
 * and hands the bytes to SafeFile. The engine overload only looks up the last list, the graphics
 * and the screen size, then calls the other one. Failures after the size check meet at one log
 * line, and the cleanup below it runs on success and failure alike.
 */
#include "platform/backend/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/backend/sdl/SdlPainter.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/SafeFile.h"

namespace engine {

namespace {

// An SDL stream that collects what is written into a string: the PNG is encoded in memory and
// then written with every write and the close checked, which IMG_SavePNG does not do.
SDL_RWops* StringStream(std::string& bytes) {
    // The stream borrows the string, which must outlive it; closing frees the stream and leaves
    // the collected bytes.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return SDL_SetError("not seekable"); };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes; a smaller number would read as a
        // failed write.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

bool EncodePng(SDL_Surface* picture, std::string& png) {
    SDL_RWops* stream = StringStream(png);
    // The 1 makes SDL_image close the stream, so it is not freed here. An empty result counts as
    // failure even when the encoder reports success.
    return stream && IMG_SavePNG_RW(picture, stream, 1) == 0 && !png.empty();
}

}  // namespace

bool Screenshot::Write(const DisplayList& list, SdlGraphics& graphics, Vec2 size,
                       const std::filesystem::path& file) {
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot failed: empty screen");
        return false;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    bool written = false;
    std::string png, error;
    if (renderer) {
        SdlPainter(renderer, graphics).DrawAll(list, {0, 0, width, height});
        // SDL may batch draw commands, so they are flushed to the surface before its pixels are
        // encoded.
        SDL_RenderFlush(renderer);
        if (!EncodePng(picture, png))
            error = std::string("encoding the picture: ") + SDL_GetError();
        else
            written = SafeFile::Write(file, png, error);
    } else {
        error = SDL_GetError();
    }
    if (!written) Log::Error("Screenshot failed: " + file.string() + ": " + error);
    if (renderer) {
        // The graphics belong to the caller and outlive this renderer, so they are told to drop it
        // while it still exists. The surface goes last, as the renderer draws into it.
        graphics.ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(picture);
    return written;
}

bool Screenshot::Write(Engine& engine, const std::filesystem::path& file) {
    // The cast gives null for graphics of another kind, such as NullGraphics, which have no pixels
    // to draw.
    auto* graphics = dynamic_cast<SdlGraphics*>(&engine.backend().graphics());
    if (!graphics) {
        Log::Error("Screenshot failed: this engine does not rasterise (make it with screenshots on)");
        return false;
    }
    return Write(engine.lastDisplayList(), *graphics, engine.backend().ScreenSize(), file);
}

}  // namespace engine
