/*
 * Gives out ids for art and text, and makes SDL textures of them only when they are to be drawn.
 * Svg and Text record the request in entries_ and return its index; TextureFor rasterises that
 * entry for each renderer, and TurnedTextureFor keeps rotated copies made from the result.
 * Textures are freed by age, by byte limits or in a sweep, while entries stay, so an id outlives
 * its pixels. TextureFor and MarkShown stamp entries with frame_ and Collect advances it, so
 * Collect belongs after a frame's drawing and marking.
 */
#include "platform/backend/sdl/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"

namespace engine {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The display face (Debian's fonts-comfortaa) at its Debian path, else where fontconfig has it;
// without it titles fall back to DejaVu Sans Bold.
constexpr const char* kDisplayFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kDisplayPattern = "Comfortaa:bold";

// The file fontconfig picks for `pattern`, when it is that family (fc-match answers every
// pattern with something); empty without fc-match or the font.
std::string FontconfigFile(const char* pattern, const char* family) {
    // The pattern reaches the shell between single quotes, so it must not contain one itself.
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string file;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) file += buffer;
    pclose(pipe);
    while (!file.empty() && (file.back() == '\n' || file.back() == '\r')) file.pop_back();
    std::error_code error;
    // The family is looked for in the path, case included: Comfortaa-Bold.ttf passes, while a
    // substitute such as DejaVuSans.ttf is refused.
    if (file.find(family) == std::string::npos || !std::filesystem::is_regular_file(file, error)) return {};
    return file;
}

// Looks for the font once per process and keeps the answer, so a font installed later is seen only
// after a restart.
const std::string& DisplayFontPath() {
    static const std::string path = [] {
        std::error_code error;
        if (std::filesystem::is_regular_file(kDisplayFont, error)) return std::string(kDisplayFont);
        std::string found = FontconfigFile(kDisplayPattern, "Comfortaa");
        return found.empty() ? std::string(kDisplayFont) : found;  // the known path names it in the log
    }();
    return path;
}
constexpr int kMaxOpenFonts = 8;

void AppendNumber(std::string& out, int value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Whether an ARGB8888 surface has no pixel with alpha below 255.
bool AllOpaque(SDL_Surface* surface) {
    // A surface that cannot be locked counts as not opaque: blending draws opaque pixels correctly
    // too, only with more work.
    if (SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// Whether a screen's layout is 32 bits a pixel with no alpha, the window's: opaque art in it
// is a copy of rows, and the painter's own blits of runs write that layout.
bool Is32BitScreen(const SDL_Surface* screen) {
    const std::uint32_t format = screen->format->format;
    return SDL_BITSPERPIXEL(format) == 24 && SDL_BYTESPERPIXEL(format) == 4 &&
           !SDL_ISPIXELFORMAT_ALPHA(format);
}

// The runs of an ARGB8888 surface: per row, the stretches of opaque and of partly transparent
// pixels, leaving out the wholly transparent ones.
SdlGraphics::Runs RunsOfSurface(SDL_Surface* surface) {
    SdlGraphics::Runs out;
    // Start and length are 16 bits wide, so a surface wider than 65535 gives no runs. Callers
    // recognise this, or a failed lock, by an empty rows.
    if (surface->w > 0xFFFF || SDL_LockSurface(surface) != 0) return out;
    out.rows.reserve(static_cast<std::size_t>(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        // rows[y] is the index of the row's first run and rows[y + 1] is where its runs end. With
        // alphas 0, 255, 255, 128, 0 in the first row and a wholly transparent second row, the
        // runs are {1, 2, opaque} and {3, 1, not opaque}, and rows becomes 0, 2, 2.
        out.rows.push_back(static_cast<std::uint32_t>(out.runs.size()));
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w;) {
            const Uint32 alpha = row[x] >> 24;
            if (alpha == 0) {
                ++x;
                continue;
            }
            const bool opaque = alpha == 0xFF;
            int end = x + 1;
            while (end < surface->w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 0xFF) == opaque) ++end;
            out.runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), opaque});
            x = end;
        }
    }
    out.rows.push_back(static_cast<std::uint32_t>(out.runs.size()));
    SDL_UnlockSurface(surface);
    return out;
}

// Has to equal what TextureFor added for the texture, or artBytes_ would drift as textures come
// and go.
std::size_t TextureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

// Open fonts by size and weight, the least recently used closed past kMaxOpenFonts.
class SdlGraphics::Fonts {
public:
    ~Fonts() {
        for (Open& f : open_) TTF_CloseFont(f.font);
    }

    // Looks among the open fonts, then opens the face at this size. The pointer stays owned here
    // and a later call may close it, so use it at once and do not keep it.
    TTF_Font* Get(int size, int face) {
        face = std::clamp(face, 0, 2);
        for (Open& f : open_)
            if (f.size == size && f.face == face) {
                f.lastUse = ++clock_;
                return f.font;
            }
        // One failure marks the face missing at all sizes, so it is logged once and not tried
        // again; sizes already open are still found above. The display face retries as bold, so
        // the recursion goes one step deep.
        if (missing_[face]) return face == Graphics::FACE_DISPLAY ? Get(size, Graphics::FACE_BOLD) : nullptr;
        const std::string path = PathOf(face);
        TTF_Font* font = nullptr;
        // The font's bytes are read once through the file layer and stay while any size of it is
        // open: SDL_ttf reads from them as it draws.
        if (bytes_[face].empty()) {
            FileRead read = SafeFile::Read(path, SafeFile::MAX_ASSET_SIZE);
            if (read.status == ReadStatus::Ok)
                bytes_[face] = std::move(read.contents);
            else if (read.status != ReadStatus::Missing)
                Log::Write("Cannot read the font: " + read.error);
        }
        // The 1 lets SDL_ttf close the stream with the font; the bytes stay in bytes_ and must not
        // change while a font is open.
        if (!bytes_[face].empty())
            font = TTF_OpenFontRW(
                SDL_RWFromConstMem(bytes_[face].data(), static_cast<int>(bytes_[face].size())), 1, size);
        if (!font) {
            Log::Write(std::string("Missing font: ") + path +
                       (face == Graphics::FACE_DISPLAY ? " (titles use DejaVu Sans Bold)" : ""));
            missing_[face] = true;
            return face == Graphics::FACE_DISPLAY ? Get(size, Graphics::FACE_BOLD) : nullptr;
        }
        // Closing one before adding one keeps at most eight open. The clock only grows, so the
        // smallest lastUse is the font unused for longest.
        if (static_cast<int>(open_.size()) >= kMaxOpenFonts) {
            auto oldest = std::min_element(open_.begin(), open_.end(), [](const Open& a, const Open& b) {
                return a.lastUse < b.lastUse;
            });
            TTF_CloseFont(oldest->font);
            open_.erase(oldest);
        }
        open_.push_back({size, face, font, ++clock_});
        return font;
    }

private:
    static std::string PathOf(int face) {
        if (face == Graphics::FACE_DISPLAY) return DisplayFontPath();
        return face == Graphics::FACE_BOLD ? kBoldFont : kRegularFont;
    }

    struct Open {
        int size;
        int face;
        TTF_Font* font;
        std::uint64_t lastUse;
    };
    std::vector<Open> open_;
    std::uint64_t clock_ = 0;
    bool missing_[3] = {false, false, false};
    std::string bytes_[3];  // each face's file; ~Fonts closes the fonts before they go
};

std::string SdlGraphics::FontFile(int face) {
    if (face == Graphics::FACE_DISPLAY) return DisplayFontPath();
    return face == Graphics::FACE_BOLD ? kBoldFont : kRegularFont;
}

// Entry 0 is a blank that is never handed out, so id 0 can mean no texture.
SdlGraphics::SdlGraphics() : entries_(1), fonts_(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
}

// The fonts must be closed before TTF_Quit. Renderers whose textures are still held must be alive
// here; ForgetRenderer drops those of one that goes earlier.
SdlGraphics::~SdlGraphics() {
    while (!turned_.empty()) FreeTurned(turned_.begin());
    for (Entry& e : entries_) FreeTextures(e);
    fonts_.reset();
    TTF_Quit();
}

// Only registers the art; its file is read when TextureFor first needs it. One name at 32x32 and
// at 64x64 gets two ids, and the same size again gets the same id. A file not found is remembered,
// so it is logged once and gives 0 from then on.
TextureId SdlGraphics::Svg(std::string_view assetName, int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return 0;
    auto found = art_.find(assetName);
    if (found == art_.end()) {
        Art art;
        std::error_code error;  // a looping link must not throw
        if (!std::filesystem::is_regular_file(Resources::AssetPath(assetName), error)) {
            Log::Write("Missing art: " + std::string(assetName));
            art.missing = true;
        }
        found = art_.emplace(std::string(assetName), std::move(art)).first;
    }
    Art& art = found->second;
    if (art.missing) return 0;
    for (const ArtSize& s : art.sizes)
        if (s.width == widthPx && s.height == heightPx) return s.id;

    Entry entry;
    entry.source = found->first;
    entry.width = widthPx;
    entry.height = heightPx;
    entry.size = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
    // The id is the index that the entry is about to take. Entries are only appended, so an id
    // stays valid for the life of this object.
    const auto id = static_cast<TextureId>(entries_.size());
    entries_.push_back(std::move(entry));
    art.sizes.push_back({widthPx, heightPx, id});
    return id;
}

// The cache key is size, face tag, then text: Play at 24 pixels is 24:Play in regular, 24b:Play in
// bold and 24d:Play in the display face. Colour is not part of it, as glyphs are rasterised white.
// Text that cannot be measured gets 0 and no entry, so a later call tries again.
TextureId SdlGraphics::Text(std::string_view utf8, int pixelSize, int face) {
    if (utf8.empty() || pixelSize <= 0) return 0;
    key_.clear();
    AppendNumber(key_, pixelSize);
    key_ += face == FACE_DISPLAY ? "d:" : face ? "b:" : ":";
    key_ += utf8;
    if (auto found = texts_.find(std::string_view(key_)); found != texts_.end()) return found->second;

    int w = 0, h = 0;
    TTF_Font* font = fonts_->Get(pixelSize, face);
    // SDL_ttf needs a terminated string, which a string_view does not promise, so it gets the tail
    // of key_: in 24b:Play the text starts at 8 - 4 = 4.
    if (!font || TTF_SizeUTF8(font, key_.c_str() + (key_.size() - utf8.size()), &w, &h) != 0 || w <= 0)
        return 0;
    Entry entry;
    entry.text = true;
    entry.face = face;
    entry.source = std::string(utf8);
    // For text, width holds the font size that Rasterise asks for; the picture's own width is in
    // size.
    entry.width = pixelSize;
    entry.size = {static_cast<float>(w), static_cast<float>(h)};
    const auto id = static_cast<TextureId>(entries_.size());
    entries_.push_back(std::move(entry));
    texts_.emplace(key_, id);
    return id;
}

Vec2 SdlGraphics::TextureSize(TextureId id) const {
    return id < entries_.size() ? entries_[id].size : Vec2{};
}

// Measures through Text, so drawing the same string reuses the entry made here. Empty text has no
// width but keeps its font's line height. Without an id the size is estimated from the byte count:
// five bytes at 20 pixels give 60 by 24.
Vec2 SdlGraphics::MeasureText(std::string_view utf8, int pixelSize, int face) {
    if (pixelSize <= 0) return {};
    if (utf8.empty()) {
        TTF_Font* font = fonts_->Get(pixelSize, face);
        return {0, font ? static_cast<float>(TTF_FontHeight(font)) : 1.2f * pixelSize};
    }
    if (TextureId id = Text(utf8, pixelSize, face)) return entries_[id].size;
    return {0.6f * pixelSize * static_cast<float>(utf8.size()), 1.2f * pixelSize};
}

// Gives a new surface that the caller must free, or null after logging the reason and marking the
// entry failed, which stops TextureFor from trying again at each draw.
SDL_Surface* SdlGraphics::Rasterise(Entry& entry) {
    SDL_Surface* surface = nullptr;
    std::string why;
    if (entry.text) {
        if (TTF_Font* font = fonts_->Get(entry.width, entry.face))
            surface = TTF_RenderUTF8_Blended(font, entry.source.c_str(), SDL_Color{255, 255, 255, 255});
    } else {
        // The stream reads straight from read.contents, so read must live until the picture is
        // loaded. The SVG loader leaves the stream open, hence the close below.
        const FileRead read = SafeFile::Read(Resources::AssetPath(entry.source), SafeFile::MAX_ASSET_SIZE);
        if (read.status != ReadStatus::Ok) {
            why = read.error;
        } else if (SDL_RWops* file =
                       SDL_RWFromConstMem(read.contents.data(), static_cast<int>(read.contents.size()))) {
            surface = IMG_LoadSizedSVG_RW(file, entry.width, entry.height);
            SDL_RWclose(file);
        }
    }
    if (!surface) {
        if (why.empty()) why = SDL_GetError();
        Log::Write("Cannot draw " + std::string(entry.text ? "text \"" : "art ") + entry.source +
                   (entry.text ? "\": " : ": ") + why);
        entry.failed = true;
    }
    return surface;
}

SDL_Texture* SdlGraphics::TextureFor(SDL_Renderer* renderer, TextureId id) {
    if (id == 0 || id >= entries_.size()) return nullptr;
    Entry& entry = entries_[id];
    // Stamped before anything is made: TrimArt skips entries of the current frame, so the call
    // below cannot free this entry's own textures and runs.
    entry.lastDrawnMs = SDL_GetTicks64();
    entry.lastFrame = frame_;
    for (auto& [owner, texture] : entry.textures)
        if (owner == renderer) return texture;
    // Tested after the search, so a texture already made for this renderer is still given when
    // making one for another has failed.
    if (entry.failed) return nullptr;

    // The surface goes as soon as it is a texture: one copy of the pixels is enough, and
    // another renderer (a screenshot) rasterises again.
    SDL_Surface* surface = Rasterise(entry);
    if (!surface) return nullptr;
    // In the window surface's own layout (and the screenshot's), so that a blit is a straight
    // alpha copy instead of a channel swap per pixel.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) {
            Log::Write("Cannot convert " + entry.source + ": " + SDL_GetError());
            entry.failed = true;
            return nullptr;
        }
    }
    entry.opaque = !entry.text && AllOpaque(surface);
    SDL_Surface* screen = ScreenOf(renderer);
    if (entry.opaque && screen && screen->format->format != surface->format->format) {
        // In the screen's own format a blit with no blending is a copy of rows; an opaque ARGB
        // picture would still be blended, or masked, pixel by pixel.
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, screen->format->format, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    // Four bytes a pixel holds for both formats possible here, as ScreenOf gives only screens with
    // 32 bits a pixel.
    const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    TrimArt(bytes);
    SDL_Texture* texture = nullptr;
    if (screen && !entry.opaque) {
        // Art with transparent parts, and text, the painter blits itself by runs: a streaming
        // texture hands it the pixels.
        if (entry.runs.rows.empty()) entry.runs = RunsOfSurface(surface);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    surface->w, surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    // Reached for opaque art, for a renderer without a usable screen, and when the streaming
    // texture could not be made or filled.
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Write("Cannot make a texture of " + entry.source + ": " + SDL_GetError());
        entry.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.textures.emplace_back(renderer, texture);
    artBytes_ += bytes;
    return texture;
}

// Drops the entry's textures for all renderers but keeps the entry; TextureFor can make them, and
// the runs, again.
void SdlGraphics::FreeTextures(Entry& entry) {
    for (auto& [owner, texture] : entry.textures) {
        artBytes_ -= TextureBytes(texture);
        SDL_DestroyTexture(texture);
    }
    entry.textures.clear();
    entry.runs = {};
}

// Frees whole entries, longest undrawn first, until room more bytes fit: with 90 held, a limit of
// 100 and room for 20, it goes on until 80 or less remain. Entries stamped in this frame are
// spared, as it may still use their textures, so a frame that needs more than the limit exceeds
// it.
void SdlGraphics::TrimArt(std::size_t room) {
    while (artBytes_ + room > artLimit_) {
        Entry* oldest = nullptr;
        for (Entry& e : entries_)
            if (!e.textures.empty() && e.lastFrame != frame_ && (!oldest || e.lastFrame < oldest->lastFrame))
                oldest = &e;
        if (!oldest) return;
        FreeTextures(*oldest);
    }
}

void SdlGraphics::SetArtBytesLimit(std::size_t bytes) {
    artLimit_ = bytes;
    TrimArt(0);
}

// Frees what the current frame has not stamped. A turned image goes by the stamp of its source
// entry, as its own record holds no frame number.
void SdlGraphics::FreeUnshown() {
    for (auto it = turned_.begin(); it != turned_.end();) {
        auto next = std::next(it);
        if (entries_[it->first.id].lastFrame != frame_) FreeTurned(it);
        it = next;
    }
    for (Entry& entry : entries_)
        if (!entry.textures.empty() && entry.lastFrame != frame_) FreeTextures(entry);
#ifdef __GLIBC__
    // Large pixel buffers freed to the C library stay in the process unless it is asked to give
    // them back; a scene switch is the moment when most of them go.
    malloc_trim(0);
#endif
}

std::size_t SdlGraphics::TurnedKeyHash::operator()(const TurnedKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.renderer);
    for (int v : {static_cast<int>(k.id), k.w, k.h, k.centidegrees, k.flip})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

// Keeps one image for each renderer, id, size, angle and flip, so the turn is paid for once. The
// pointer leads into turned_ and holds until that image is freed, which a later call may do to
// make room.
const SdlGraphics::Turned* SdlGraphics::TurnedTextureFor(SDL_Renderer* renderer, TextureId id, int w, int h,
                                                         float degrees, int flip) {
    if (w <= 0 || h <= 0) return nullptr;
    // Angles are kept to a hundredth of a degree: 45.004 rounds to 4500 and shares the image of
    // 45.
    const TurnedKey key{renderer, id, w, h, static_cast<int>(std::lround(degrees * 100)), flip};
    auto found = turned_.find(key);
    if (found == turned_.end()) {
        SDL_Texture* source = TextureFor(renderer, id);
        if (!source) return nullptr;
        TurnedEntry entry;
        entry.turned = MakeTurned(renderer, source, w, h, degrees, flip, &entry.runs);
        if (!entry.turned.texture) return nullptr;
        entry.bytes =
            static_cast<std::size_t>(entry.turned.width) * static_cast<std::size_t>(entry.turned.height) * 4;
        TrimTurned(entry.bytes);
        turnedBytes_ += entry.bytes;
        found = turned_.emplace(key, std::move(entry)).first;
        // Set only now, because the move into the map gave the runs their final address; map nodes
        // stay put when others are added.
        if (!found->second.runs.rows.empty()) found->second.turned.runs = &found->second.runs;
    }
    found->second.lastDrawn = ++turnedClock_;
    found->second.lastDrawnMs = SDL_GetTicks64();
    return &found->second.turned;
}

SdlGraphics::Turned SdlGraphics::MakeTurned(SDL_Renderer* renderer, SDL_Texture* source, int w, int h,
                                            float degrees, int flip, Runs* runs) {
    // Room for the turned rectangle and SDL's rounding; the turn is drawn by SDL itself into a
    // cleared target with no blending, which copies its colour and alpha as they are.
    const double radians = degrees * kDegToRad;
    // The upright box around the turned rectangle, plus 4: 100 by 50 at 30 degrees needs 111.6 by
    // 93.3, so the target is 116 by 98 and the offsets below are 8 and 24.
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const int width = static_cast<int>(std::ceil(w * c + h * s)) + 4;
    const int height = static_cast<int>(std::ceil(w * s + h * c)) + 4;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return {};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target) != 0) {
        SDL_DestroyTexture(target);
        return {};
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const int offsetX = (width - w) / 2, offsetY = (height - h) / 2;
    const SDL_Rect at{offsetX, offsetY, w, h};
    // Neutral modulation keeps a tint left on the source out of the stored image. Unlike the blend
    // mode it is not put back afterwards.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_BlendMode sourceMode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &sourceMode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopyEx(renderer, source, nullptr, &at, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    // On a screen the painter blits itself, the turned image becomes a streaming texture with
    // its runs, read back once from the target.
    SDL_Texture* streaming = nullptr;
    if (ScreenOf(renderer) && !previous)
        if (SDL_Surface* pixels =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
            // This reads the current target, so it must come before the previous one is restored.
            // If a step fails, streaming stays null and the target texture itself is kept, without
            // runs.
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                     pixels->pitch) == 0) {
                streaming = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                              width, height);
                if (streaming && SDL_UpdateTexture(streaming, nullptr, pixels->pixels, pixels->pitch) == 0) {
                    *runs = RunsOfSurface(pixels);
                } else if (streaming) {
                    SDL_DestroyTexture(streaming);
                    streaming = nullptr;
                }
            }
            SDL_FreeSurface(pixels);
        }
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(source, sourceMode);
    if (streaming) {
        SDL_DestroyTexture(target);
        target = streaming;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    // The negative offsets lead from the unturned rectangle's corner to the image's: in the 30
    // degree case, 8 pixels left and 24 up.
    return {target, -offsetX, -offsetY, width, height};
}

void SdlGraphics::FreeTurned(std::unordered_map<TurnedKey, TurnedEntry, TurnedKeyHash>::iterator it) {
    SDL_DestroyTexture(it->second.turned.texture);
    turnedBytes_ -= it->second.bytes;
    turned_.erase(it);
}

// Frees the least recently drawn images until room more bytes fit. It stops when none are left, so
// an image larger than the whole limit is still kept.
void SdlGraphics::TrimTurned(std::size_t room) {
    while (!turned_.empty() && turnedBytes_ + room > turnedLimit_) {
        auto oldest = turned_.begin();
        for (auto it = turned_.begin(); it != turned_.end(); ++it)
            if (it->second.lastDrawn < oldest->second.lastDrawn) oldest = it;
        FreeTurned(oldest);
    }
}

void SdlGraphics::SetTurnedBytesLimit(std::size_t bytes) {
    turnedLimit_ = bytes;
    TrimTurned(0);
}

// The surface is borrowed, not owned: call this again when the renderer gets another one, or with
// null before the surface goes.
void SdlGraphics::SetScreen(SDL_Renderer* renderer, SDL_Surface* screen) {
    std::erase_if(screens_, [renderer](const auto& f) { return f.first == renderer; });
    if (screen) screens_.emplace_back(renderer, screen);
}

SDL_Surface* SdlGraphics::ScreenOf(SDL_Renderer* renderer) const {
    for (const auto& [owner, screen] : screens_)
        if (owner == renderer) return Is32BitScreen(screen) ? screen : nullptr;
    return nullptr;
}

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// the pointers here dangling. Other renderers keep their textures, and the runs stay, since they
// depend on the pixels alone.
void SdlGraphics::ForgetRenderer(SDL_Renderer* renderer) {
    std::erase_if(screens_, [renderer](const auto& f) { return f.first == renderer; });
    for (auto it = turned_.begin(); it != turned_.end();) {
        auto next = std::next(it);
        if (it->first.renderer == renderer) FreeTurned(it);
        it = next;
    }
    for (Entry& entry : entries_) {
        auto& list = entry.textures;
        for (auto it = list.begin(); it != list.end();) {
            if (it->first == renderer) {
                artBytes_ -= TextureBytes(it->second);
                SDL_DestroyTexture(it->second);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Stamps what is on the screen even if it was not redrawn: when the compositor finds no change it
// draws nothing, TextureFor is not called, and without this the art in view would age and be
// freed.
void SdlGraphics::MarkShown(const DisplayList& list) {
    const std::uint64_t now = SDL_GetTicks64();
    for (const DrawItem& item : list.items)
        if (item.texture < entries_.size()) {
            entries_[item.texture].lastDrawnMs = now;
            entries_[item.texture].lastFrame = frame_;
        }
}

void SdlGraphics::Collect() {
    // The sweep comes before frame_ advances, while the stamps of the frame just drawn still
    // match; after the increment those entries would look unshown.
    if (sweepPending_) {
        sweepPending_ = false;
        FreeUnshown();
    }
    ++frame_;
    const std::uint64_t now = SDL_GetTicks64();
    // Ages are checked at most once a second, so an image may outlast its time by about that much.
    if (now - lastCollectMs_ < 1000) return;
    lastCollectMs_ = now;
    for (Entry& entry : entries_) {
        if (entry.textures.empty()) continue;
        const double keepMs = 1000 * (entry.text ? kTextSeconds : kArtSeconds);
        if (static_cast<double>(now - entry.lastDrawnMs) > keepMs) FreeTextures(entry);
    }
    for (auto it = turned_.begin(); it != turned_.end();) {
        auto next = std::next(it);
        if (static_cast<double>(now - it->second.lastDrawnMs) > 1000 * kArtSeconds) FreeTurned(it);
        it = next;
    }
}

// An entry counts once for each renderer that holds a texture of it.
int SdlGraphics::textureCount() const {
    int count = 0;
    for (const Entry& entry : entries_) count += static_cast<int>(entry.textures.size());
    return count + static_cast<int>(turned_.size());
}

}  // namespace engine
