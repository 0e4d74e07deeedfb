#pragma once
// Art and text for the SDL backends: SVG assets rasterised by SDL2_image at the size asked
// for, text by SDL2_ttf in white (tinted when drawn). An id names what to draw; its pixels
// are made when a renderer first draws it, and textures not drawn for a while are freed, so
// only what is on screen stays in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Graphics.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlGraphics : public Graphics {
public:
    SdlGraphics();
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    TextureId Svg(std::string_view assetName, int widthPx, int heightPx) override;
    TextureId Text(std::string_view utf8, int pixelSize, bool bold) override;
    Vec2 TextureSize(TextureId id) const override;
    Vec2 MeasureText(std::string_view utf8, int pixelSize, bool bold) override;

    /// The texture of an id on a renderer, made on first use; nullptr for id 0, missing art or
    /// a failed rasterisation. Counts as drawn now.
    SDL_Texture* TextureFor(SDL_Renderer* renderer, TextureId id);
    /// Destroys every texture made for a renderer; call it before destroying the renderer.
    void ForgetRenderer(SDL_Renderer* renderer);
    /// Counts every texture of a frame as drawn now, also those the compositor left alone
    /// because they did not change.
    void MarkShown(const DisplayList& list);
    /// Frees the textures of text not shown for kTextSeconds and of art not shown for
    /// kArtSeconds (checked at most once a second). The backends call it after each frame.
    void Collect();
    /// Textures alive on all renderers (tests and diagnostics).
    int textureCount() const;

    static constexpr double kTextSeconds = 3;
    static constexpr double kArtSeconds = 20;

private:
    struct Entry {
        bool text = false;
        bool bold = false;
        bool failed = false;  // rasterisation failed once; logged, drawn as nothing
        std::string source;   // asset name or the text itself
        int width = 0;        // art: pixels; text: font size
        int height = 0;
        Vec2 size;
        std::uint64_t lastDrawnMs = 0;
        std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> textures;
    };
    struct ArtSize {
        int width, height;
        TextureId id;
    };
    struct Art {
        bool missing = false;
        std::vector<ArtSize> sizes;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <class V>
    using StringMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
    class Fonts;

    SDL_Surface* Rasterise(Entry& entry);
    void FreeTextures(Entry& entry);

    std::vector<Entry> entries_;
    StringMap<Art> art_;
    StringMap<TextureId> texts_;
    std::string key_;  // reused so that a lookup allocates nothing
    std::unique_ptr<Fonts> fonts_;
    std::uint64_t lastCollectMs_ = 0;
};

}  // namespace engine
