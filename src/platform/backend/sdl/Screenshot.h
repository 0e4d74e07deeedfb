#pragma once
// Pictures of a frame: a display list drawn offscreen by SDL's software renderer and written
// as a PNG. Needs no display (SDL_VIDEODRIVER=dummy will do).
#include <filesystem>

#include "platform/core/Math.h"
#include "platform/render/DisplayList.h"

namespace engine {

class Engine;
class SdlGraphics;

class Screenshot {
public:
    /// Draws the list onto a size.x x size.y RGBA picture and writes it to a PNG file.
    /// Failures are logged ("Screenshot failed: ...") and give false.
    static bool Write(const DisplayList& list, SdlGraphics& graphics, Vec2 size,
                      const std::filesystem::path& file);

    /// The engine's last frame at its screen size. The engine must rasterise for real: a
    /// window, or a headless engine made with EngineOptions::screenshot.
    static bool Write(Engine& engine, const std::filesystem::path& file);
};

}  // namespace engine
