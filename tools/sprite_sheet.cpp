// Renders sprites the way the game rasterises them (SDL_image's SVG reader) onto one sheet,
// with a checker background, so that art can be checked by eye.
//   sprite_sheet OUT.png SCALE FILE.svg [FILE.svg ...]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Sizes each SVG from its own width and height attributes, rasterises it at the given scale, then
// packs the pictures left to right in rows. Placement is worked out before drawing because the
// sheet's size depends on it. The surfaces and their rectangles sit in two vectors matched by
// index, so both must keep argument order.
static bool svgSize(const char* path, float& w, float& h) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buf[4096];
    // Reads one byte less than the buffer holds, leaving room for the terminator that strstr
    // needs; only these first 4095 bytes are searched.
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* svg = std::strstr(buf, "<svg");
    if (!svg) return false;
    // The leading space stops a match inside a longer name such as stroke-width.
    const char* ws = std::strstr(svg, " width=\"");
    const char* hs = std::strstr(svg, " height=\"");
    if (!ws || !hs) return false;
    w = std::strtof(ws + 8, nullptr);
    h = std::strtof(hs + 9, nullptr);
    return w > 0 && h > 0;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: sprite_sheet OUT.png SCALE FILE.svg...\n");
        return 2;
    }
    float scale = std::strtof(argv[2], nullptr);
    std::vector<SDL_Surface*> pics;
    for (int i = 3; i < argc; ++i) {
        float w = 0, h = 0;
        if (!svgSize(argv[i], w, h)) {
            std::fprintf(stderr, "%s: no width and height on the svg element\n", argv[i]);
            return 1;
        }
        SDL_RWops* rw = SDL_RWFromFile(argv[i], "rb");
        // The casts drop fractions: a width of 33 at scale 1.5 gives 49 pixels.
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, int(w * scale), int(h * scale)) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            return 1;
        }
        pics.push_back(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(s);
    }
    const int pad = 12, maxW = 2000;
    int x = pad, y = pad, rowH = 0, sheetW = 0;
    std::vector<SDL_Rect> at;
    for (auto* p : pics) {
        // With 900-pixel pictures, x goes 12, 924, 1836, and the third wraps since 1836 + 900 + 12
        // exceeds 2000. The x > pad test lets an overwide picture stay first in its row.
        if (x + p->w + pad > maxW && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at.push_back({x, y, p->w, p->h});
        x += p->w + pad;
        rowH = std::max(rowH, p->h);
        // x already includes the padding after the picture, which becomes the right margin.
        sheetW = std::max(sheetW, x);
    }
    int sheetH = y + rowH + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    for (int cy = 0; cy < sheetH; cy += 16)
        for (int cx = 0; cx < sheetW; cx += 16) {
            SDL_Rect r{cx, cy, 16, 16};
            bool dark = ((cx / 16) + (cy / 16)) % 2;
            SDL_FillRect(sheet, &r, dark ? SDL_MapRGBA(sheet->format, 200, 200, 200, 255) : SDL_MapRGBA(sheet->format, 240, 240, 240, 255));
        }
    for (size_t i = 0; i < pics.size(); ++i) {
        SDL_SetSurfaceBlendMode(pics[i], SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(pics[i], nullptr, sheet, &at[i]);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    return 0;
}
