// svgpreview: render SVG files with SDL2_image's loader (the same one the game
// uses) and compose them into one contact-sheet PNG.
//
//   svgpreview [-s SIZE] [-c COLS] [-g GAP] [-b checker|dark|light|none|RRGGBB] -o OUT.png FILE...
//
// SIZE is the box each file is fitted into (default 128). SIZE 0 renders every
// file at its own size (1 design px = 1 pixel). Files that fail to load are
// logged and shown as a red cell so a sheet is always produced; the exit code
// is then 1.
// Needs no window: set SDL_VIDEODRIVER=dummy when running headless.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
    int size = 128;
    int cols = 8;
    int gap = 8;
    std::string background = "checker";
    std::string output;
    std::vector<std::string> files;
    bool help = false;
};

void usage(std::FILE* out) {
    std::fputs(
        "usage: svgpreview [-s SIZE] [-c COLS] [-g GAP] [-b checker|dark|light|none|RRGGBB] -o OUT.png "
        "FILE...\n"
        "  Renders each SVG FILE with SDL2_image, as the game does, onto one contact-sheet PNG.\n"
        "  -s SIZE  the box each file is fitted into, in pixels (default 128; 0: each at its own size)\n"
        "  -c COLS  files a row (default 8)\n"
        "  -g GAP   pixels between the cells (default 8)\n"
        "  -b BG    the sheet's background (default checker; none: transparent)\n"
        "  -o OUT   the PNG to write\n"
        "  Exit status 1 when a file does not load (it shows as a red cell), 2 for a bad command line.\n",
        out);
}

// Reads a whole decimal number from minValue to 8192. end == text catches a text without digits,
// *end one with something after them. out is written only on success, so a default survives a bad
// value.
bool parseInt(const char* text, int minValue, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < minValue || v > 8192) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Prints the reason itself when it returns false; main adds the usage text.
bool parseArgs(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and moves it on, so the loop skips the value it hands out.
        // Returns null, with i unchanged, when the option is the last argument.
        auto needValue = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "svgpreview: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "-s" || a == "-c" || a == "-g") {
            const char* v = needValue(a.c_str());
            if (!v) {
                return false;
            }
            int* target = a == "-s" ? &opt.size : a == "-c" ? &opt.cols : &opt.gap;
            // Columns start at 1 because main divides by them. Size 0 has a meaning of its own,
            // and gap 0 puts the cells edge to edge.
            int minValue = a == "-c" ? 1 : 0;
            if (!parseInt(v, minValue, *target)) {
                std::fprintf(stderr, "svgpreview: bad value '%s' for %s\n", v, a.c_str());
                return false;
            }
        } else if (a == "-b") {
            const char* v = needValue("-b");
            if (!v) {
                return false;
            }
            // Stored as typed; fillBackground works out what it means.
            opt.background = v;
        } else if (a == "-o") {
            const char* v = needValue("-o");
            if (!v) {
                return false;
            }
            opt.output = v;
        } else if (a == "-h" || a == "--help") {
            opt.help = true;
            // Leaves before the check for an output and files, so main has to test help before it
            // uses either.
            return true;
        } else {
            // Files keep the order of the command line, which is also the order of the cells.
            opt.files.push_back(a);
        }
    }
    if (opt.output.empty() || opt.files.empty()) {
        std::fprintf(stderr, "svgpreview: need -o OUT.png and at least one SVG file\n");
        return false;
    }
    return true;
}

// Returns a surface that the caller must free, or null after printing the reason.
SDL_Surface* loadSvg(const std::string& path, int size) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        std::fprintf(stderr, "svgpreview: cannot open %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    // With a size, the drawing is scaled to fit the box and keeps its shape, so the surface can be
    // narrower or lower than the cell; main centres it. A size of 0 by 0 leaves the drawing at its
    // own size. The loader does not close the stream, so that is done here whether or not it
    // succeeded.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "svgpreview: cannot rasterise %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // Brings each picture to the pixel format of the sheet, alpha included.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) {
        std::fprintf(stderr, "svgpreview: cannot convert %s: %s\n", path.c_str(), SDL_GetError());
    }
    return conv;
}

void fillBackground(SDL_Surface* sheet, const std::string& bg) {
    const SDL_PixelFormat* f = sheet->format;
    if (bg == "none") {
        // A fill writes the pixels as given and does not blend, so the sheet really becomes
        // transparent.
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(f, 0, 0, 0, 0));
        return;
    }
    if (bg == "checker") {
        const Uint32 a = SDL_MapRGBA(f, 200, 200, 200, 255);
        const Uint32 b = SDL_MapRGBA(f, 240, 240, 240, 255);
        const int tile = 12;
        // Tiles that reach past the right or lower edge are clipped by the fill.
        for (int y = 0; y < sheet->h; y += tile) {
            for (int x = 0; x < sheet->w; x += tile) {
                SDL_Rect r{x, y, tile, tile};
                // Tiles alternate with the sum of their column and row: the corner tile has sum 0
                // and gets the lighter b, the one to its right has sum 1 and gets a.
                SDL_FillRect(sheet, &r, ((x / tile + y / tile) % 2) ? a : b);
            }
        }
        return;
    }
    // These are the dark values; they also stay in force for a text that is neither a known name
    // nor six characters long.
    Uint8 r = 40, g = 44, b = 52;
    if (bg == "light") {
        r = 250, g = 250, b = 250;
    } else if (bg != "dark") {
        unsigned long v = std::strtoul(bg.c_str(), nullptr, 16);
        if (bg.size() != 6) {
            std::fprintf(stderr, "svgpreview: unknown background '%s', using dark\n", bg.c_str());
        } else {
            // The casts keep the low eight bits of each shift: FF8000 gives 255, 128 and 0.
            r = static_cast<Uint8>(v >> 16), g = static_cast<Uint8>(v >> 8), b = static_cast<Uint8>(v);
        }
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(f, r, g, b, 255));
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        usage(stderr);
        return 2;
    }
    if (opt.help) {
        usage(stdout);
        return 0;
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "svgpreview: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    // One entry for each file, null for a failed one, so the index still gives the cell.
    std::vector<SDL_Surface*> images;
    // With a size given, each cell is that square box. With size 0 the cell starts at 1x1 and
    // grows in the loop to the widest and the highest picture, so the sheet can only be laid out
    // after all files are loaded.
    int cellW = std::max(opt.size, 1);
    int cellH = std::max(opt.size, 1);
    int failed = 0;
    for (const auto& file : opt.files) {
        SDL_Surface* s = loadSvg(file, opt.size);
        if (!s) {
            ++failed;
        } else if (opt.size == 0) {
            cellW = std::max(cellW, s->w);
            cellH = std::max(cellH, s->h);
        }
        images.push_back(s);
    }

    const int count = static_cast<int>(images.size());
    const int cols = std::min(opt.cols, count);
    // Rounds up: 10 files in 8 columns give 17 / 8 = 2 rows.
    const int rows = (count + cols - 1) / cols;
    // Gaps also run along the outer edges, one more than the columns: 8 * 128 + 9 * 8 = 1096 with
    // the defaults.
    const int sheetW = cols * cellW + (cols + 1) * opt.gap;
    const int sheetH = rows * cellH + (rows + 1) * opt.gap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "svgpreview: cannot create %dx%d sheet: %s\n", sheetW, sheetH, SDL_GetError());
        return 1;
    }
    fillBackground(sheet, opt.background);

    for (int i = 0; i < count; ++i) {
        // With the defaults, file 9 goes to column 1 of row 1, at 8 + 136 = 144 both across and
        // down.
        const int cx = opt.gap + (i % cols) * (cellW + opt.gap);
        const int cy = opt.gap + (i / cols) * (cellH + opt.gap);
        SDL_Surface* s = images[static_cast<size_t>(i)];
        if (!s) {
            SDL_Rect r{cx, cy, cellW, cellH};
            SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, 220, 30, 30, 255));
            continue;
        }
        // Centres the picture in its cell: one of 128x64 in a 128 box starts 32 pixels lower.
        SDL_Rect dst{cx + (cellW - s->w) / 2, cy + (cellH - s->h) / 2, s->w, s->h};
        // On a transparent sheet the art's own alpha is copied, not blended onto black.
        SDL_SetSurfaceBlendMode(s, opt.background == "none" ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, sheet, &dst);
        // Each picture is drawn once, so it is freed right after its blit.
        SDL_FreeSurface(s);
    }

    int rc = 0;
    if (IMG_SavePNG(sheet, opt.output.c_str()) != 0) {
        std::fprintf(stderr, "svgpreview: cannot write %s: %s\n", opt.output.c_str(), IMG_GetError());
        rc = 1;
    } else {
        std::printf("svgpreview: wrote %s (%d files, %d failed)\n", opt.output.c_str(), count, failed);
        // The sheet has been written in this case, but a file that failed still makes the status
        // 1.
        rc = failed > 0 ? 1 : 0;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
