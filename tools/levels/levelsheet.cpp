// levelsheet: scales PNG screenshots down and lays them out row by row on one sheet.
//
//   levelsheet [-w WIDTH] [-c COLS] [-g GAP] -o OUT.png FILE...
//
// Each picture is scaled (linear filtering) to WIDTH pixels wide, keeping its shape. A file
// that cannot be read is logged and left as an empty cell; the exit code is then 1.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
    int width = 80;
    int cols = 20;
    int gap = 4;
    std::string output;
    std::vector<std::string> files;
};

const char* const USAGE =
    "usage: levelsheet [-w WIDTH] [-c COLS] [-g GAP] -o OUT.png FILE...\n"
    "  Scales each PNG FILE to WIDTH pixels wide (default 80) and lays them out COLS a row\n"
    "  (default 20) with GAP pixels between them (default 4) on one PNG sheet.\n";

// Accepts a whole decimal number from low to 4096. Empty text and trailing characters such as
// "12px" are refused, and a number too large for long comes back as LONG_MAX, which the upper
// limit catches before the cast to int. On failure out keeps its value.
bool ParseInt(const char* text, int& out, int low) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > 4096) return false;
    out = static_cast<int>(v);
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that ends the line without a value fails this test and is refused by the dash
        // branch below.
        if ((a == "-w" || a == "-c" || a == "-g" || a == "-o") && i + 1 < argc) {
            // The gap may be 0, but width and columns start at 1: main divides by the column count
            // and LoadScaled needs a width.
            const char* v = argv[++i];
            if (a == "-o")
                o.output = v;
            else if (!ParseInt(v, a == "-w" ? o.width : a == "-c" ? o.cols : o.gap, a == "-g" ? 0 : 1))
                return false;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            o.files.push_back(a);
        }
    }
    return !o.output.empty() && !o.files.empty();
}

// Returns a new surface that the caller must free, or null on failure. The surfaces in between are
// freed here on each path.
SDL_Surface* LoadScaled(const std::string& path, int width) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        std::fprintf(stderr, "levelsheet: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // SDL_SoftStretchLinear wants both surfaces in the same 32-bit format, so the picture is
    // converted first, whatever the PNG held.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return nullptr;
    // A 400x200 picture at width 80 becomes 40 high. The minimum of 1 keeps a very flat picture
    // from ending up with no rows.
    const int height = std::max(1, rgb->h * width / rgb->w);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (scaled && SDL_SoftStretchLinear(rgb, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(rgb);
    return scaled;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // No SDL subsystem is asked for, so the tool runs without a display.
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "levelsheet: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Surface*> cells;
    int cellHeight = 0;
    bool failed = false;
    for (const std::string& file : o.files) {
        // A failed file still adds a null entry, since the index in this list decides the place on
        // the sheet.
        cells.push_back(LoadScaled(file, o.width));
        if (cells.back())
            cellHeight = std::max(cellHeight, cells.back()->h);
        else
            failed = true;
    }
    const int n = static_cast<int>(cells.size());
    const int cols = std::min(o.cols, n);
    // Rounds up: 45 files in 20 columns give 64 / 20 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    // There is a gap on the outer edges too, hence one more than the columns: 20 * 80 + 21 * 4 =
    // 1684.
    const int sheetW = cols * o.width + (cols + 1) * o.gap;
    const int sheetH = rows * std::max(cellHeight, 1) + (rows + 1) * o.gap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 24, SDL_PIXELFORMAT_RGB24);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 44, 52));
    for (int i = 0; i < n; ++i) {
        if (!cells[i]) continue;
        // All rows are as high as the tallest picture, and a shorter one sits at the top of its
        // cell. Width and height stay 0 because a plain blit takes its size from the source.
        SDL_Rect at{o.gap + (i % cols) * (o.width + o.gap), o.gap + (i / cols) * (cellHeight + o.gap), 0, 0};
        SDL_BlitSurface(cells[i], nullptr, sheet, &at);
        SDL_FreeSurface(cells[i]);
    }
    if (IMG_SavePNG(sheet, o.output.c_str()) != 0) {
        std::fprintf(stderr, "levelsheet: cannot write %s: %s\n", o.output.c_str(), IMG_GetError());
        failed = true;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return failed ? 1 : 0;
}
