#pragma once
// Art and text for the SDL backends: SVG assets rasterised by SDL2_image at the size asked
// for, text by SDL2_ttf in white (tinted when drawn). An id names what to draw; its pixels
// are made when a renderer first draws it, and textures not drawn for a while are freed, as
// are those the first frame after a scene switch does not draw, so only what is on screen stays
// in memory. Their bytes are capped too: past the cap the least recently drawn go first.
#include <cstdint>
#include <functional>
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
    TextureId Text(std::string_view utf8, int pixelSize, int face) override;
    Vec2 TextureSize(TextureId id) const override;
    Vec2 MeasureText(std::string_view utf8, int pixelSize, int face) override;
    void SceneSwitched() override { sweepPending_ = true; }
    bool Prepares() const override { return static_cast<bool>(preparer_); }
    void Prepare(const DisplayList& list) override {
        if (preparer_) preparer_(list);
    }
    /// What Prepare runs: the window's, through its renderer; none by default.
    void SetPreparer(std::function<void(const DisplayList&)> preparer) { preparer_ = std::move(preparer); }
    /// The font file a face (Graphics::FACE_*) is drawn from.
    static std::string FontFile(int face);

    /// The texture of an id on a renderer, made on first use; nullptr for id 0, missing art or
    /// a failed rasterisation. Counts as drawn now.
    SDL_Texture* TextureFor(SDL_Renderer* renderer, TextureId id);
    /// Whether every pixel of the id's texture is opaque (known once it was made; false before).
    /// Opaque art is kept in the pixel format of the renderer's screen (SetScreenFormat) and
    /// without blending, so that drawing it whole is a plain copy of rows.
    bool IsOpaque(TextureId id) const { return id < entries_.size() && entries_[id].opaque; }
    /// The surface a software renderer draws on (the window's, or a benchmark's). Opaque art made
    /// for that renderer takes its pixel format when that is a 32-bit layout without alpha; other
    /// art keeps, with its pixels, their runs (below), which the painter copies straight onto that
    /// surface. Without it, and for any other renderer, art stays ARGB8888 and SDL draws it all.
    void SetScreen(SDL_Renderer* renderer, SDL_Surface* screen);
    /// The surface given to SetScreen for a renderer, when it has that 32-bit layout; else nullptr.
    SDL_Surface* ScreenOf(SDL_Renderer* renderer) const;
    /// A row's stretch of pixels that are all opaque, or all partly transparent (the pixels
    /// between stretches are wholly transparent).
    struct Run {
        std::uint16_t x = 0, length = 0;
        bool opaque = false;
    };
    /// The runs of an id's ARGB texture, row by row: row y's runs are runs[rows[y]] up to
    /// runs[rows[y + 1]]. Empty where the texture has none (opaque art, not yet made).
    struct Runs {
        std::vector<std::uint32_t> rows;
        std::vector<Run> runs;
    };
    const Runs* RunsOf(TextureId id) const {
        return id < entries_.size() && !entries_[id].runs.rows.empty() ? &entries_[id].runs : nullptr;
    }
    /// A texture turned and flipped once and kept, for a software renderer (which would turn it
    /// pixel by pixel on every draw). Drawing `texture` unturned at (x + offsetX, y + offsetY),
    /// width x height, shows what drawing the id's texture at (x, y), w x h turned by `degrees`
    /// about its centre shows.
    struct Turned {
        SDL_Texture* texture = nullptr;
        int offsetX = 0, offsetY = 0, width = 0, height = 0;
        const Runs* runs = nullptr;  // on a renderer with a screen: the turned image's runs
    };
    /// The turned image of an id drawn w x h, made on first use (SDL's own turn, so it looks the
    /// same); nullptr where it cannot be made. Kept while drawn, within turnedBytesLimit().
    const Turned* TurnedTextureFor(SDL_Renderer* renderer, TextureId id, int w, int h, float degrees,
                                   int flip);
    /// The most bytes of turned images kept; the least recently drawn go first.
    void SetTurnedBytesLimit(std::size_t bytes);
    /// The limit for a screen: twice its bytes, at least kDefaultTurnedBytes. The cat's idle clip
    /// needs about 0.35 MiB at 480 x 800 and 5.7 MiB at 1080 x 1920, its throw about as much
    /// again; at once the screen's bytes, the cache turned parts over and over at 1080 x 1920.
    static std::size_t TurnedBytesLimitFor(int width, int height) {
        const std::size_t twice = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 8;
        return twice > kDefaultTurnedBytes ? twice : kDefaultTurnedBytes;
    }
    std::size_t turnedBytesLimit() const { return turnedLimit_; }
    std::size_t turnedBytes() const { return turnedBytes_; }
    /// Destroys every texture made for a renderer; call it before destroying the renderer.
    void ForgetRenderer(SDL_Renderer* renderer);
    /// Counts every texture of a frame as drawn now, also those the compositor left alone
    /// because they did not change.
    void MarkShown(const DisplayList& list);
    /// Ends a frame: after a scene switch frees every texture the frame did not show; then
    /// frees the textures of text not shown for kTextSeconds and of art not shown for
    /// kArtSeconds (checked at most once a second). The backends call it after each frame.
    void Collect();
    /// The most bytes of art and text textures kept. A texture shown in the frame being drawn
    /// never goes, so a frame that needs more than this still draws (the cap then waits).
    void SetArtBytesLimit(std::size_t bytes);
    /// The limit for a screen: four times its bytes, at least kDefaultArtBytes. A level holds
    /// about its background (the screen's bytes) and as much again in bubbles, cat and HUD.
    static std::size_t ArtBytesLimitFor(int width, int height) {
        const std::size_t four = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 16;
        return four > kDefaultArtBytes ? four : kDefaultArtBytes;
    }
    std::size_t artBytesLimit() const { return artLimit_; }
    std::size_t artBytes() const { return artBytes_; }
    /// Textures alive on all renderers (tests and diagnostics).
    int textureCount() const;

    static constexpr double kTextSeconds = 3;
    static constexpr double kArtSeconds = 20;
    static constexpr std::size_t kDefaultTurnedBytes = std::size_t{8} << 20;
    static constexpr std::size_t kDefaultArtBytes = std::size_t{16} << 20;

private:
    struct Entry {
        bool text = false;
        int face = FACE_REGULAR;
        bool failed = false;  // rasterisation failed once; logged, drawn as nothing
        bool opaque = false;  // no pixel lets what lies below show through
        std::string source;   // asset name or the text itself
        int width = 0;        // art: pixels; text: font size
        int height = 0;
        Vec2 size;
        std::uint64_t lastDrawnMs = 0;
        std::uint64_t lastFrame = 0;  // the frame count when last drawn or shown
        std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> textures;
        Runs runs;  // while a texture of it lives on a renderer with a screen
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

    struct TurnedKey {
        SDL_Renderer* renderer;
        TextureId id;
        int w, h;
        int centidegrees;
        int flip;
        bool operator==(const TurnedKey&) const = default;
    };
    struct TurnedKeyHash {
        std::size_t operator()(const TurnedKey& k) const;
    };
    struct TurnedEntry {
        Turned turned;
        Runs runs;
        std::size_t bytes = 0;
        std::uint64_t lastDrawn = 0;  // a count of draws, for least recently drawn
        std::uint64_t lastDrawnMs = 0;
    };

    SDL_Surface* Rasterise(Entry& entry);
    void FreeTextures(Entry& entry);
    Turned MakeTurned(SDL_Renderer* renderer, SDL_Texture* source, int w, int h, float degrees, int flip,
                      Runs* runs);
    void FreeTurned(std::unordered_map<TurnedKey, TurnedEntry, TurnedKeyHash>::iterator it);
    void TrimTurned(std::size_t room);
    void TrimArt(std::size_t room);
    void FreeUnshown();

    std::vector<Entry> entries_;
    StringMap<Art> art_;
    StringMap<TextureId> texts_;
    std::string key_;  // reused so that a lookup allocates nothing
    std::unique_ptr<Fonts> fonts_;
    std::uint64_t lastCollectMs_ = 0;
    std::unordered_map<TurnedKey, TurnedEntry, TurnedKeyHash> turned_;
    std::size_t turnedBytes_ = 0;
    std::size_t turnedLimit_ = kDefaultTurnedBytes;
    std::uint64_t turnedClock_ = 0;
    std::size_t artBytes_ = 0;
    std::size_t artLimit_ = kDefaultArtBytes;
    std::uint64_t frame_ = 1;
    bool sweepPending_ = false;
    std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> screens_;
    std::function<void(const DisplayList&)> preparer_;
};

}  // namespace engine
