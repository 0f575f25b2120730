// The strip planner on any SVG text. A picture the game draws in strips must come out as the
// whole picture does, but for the anti-aliasing of edges moved by a strip's place: at most one
// pixel in 250 differs, none by more than kEdgeLevels once weighted by its alpha (the shipped
// art keeps to 12 levels, tests/platform/svg_strips_test.cpp; a slanted edge between strongly
// different colours, white on black, differs by up to about 40 along its length, even in a
// plain quadrilateral). A shape missing, moved or sized otherwise shows as far larger
// differences. Every picture must come out the size told before it was drawn.
// The first two bytes choose the size asked for (320 to 575 pixels a side), the rest is the
// picture's file.
#include <SDL.h>
#include <SDL_image.h>
#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/render/picture_raster.h"
#include "platform/render/svg_strips.h"

namespace {
constexpr int kEdgeLevels = 96;

[[noreturn]] void finding(const char* what, int w, int h) {
    std::fprintf(stderr, "strips: %s (asked %dx%d)\n", what, w, h);
    std::abort();
}

// Pixels that differ, and the largest difference of a channel weighted by alpha.
std::pair<long long, int> difference(SDL_Surface* a, SDL_Surface* b) {
    long long pixels = 0;
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* p = static_cast<const unsigned char*>(a->pixels) + std::size_t(y) * std::size_t(a->pitch);
        const auto* q = static_cast<const unsigned char*>(b->pixels) + std::size_t(y) * std::size_t(b->pitch);
        for (int x = 0; x < a->w; ++x, p += 4, q += 4) {
            int most = std::abs(int(p[3]) - int(q[3]));
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(p[c]) * p[3] / 255 - int(q[c]) * q[3] / 255));
            pixels += most > 0;
            largest = std::max(largest, most);
        }
    }
    return {pixels, largest};
}

// Whether the file dashes a stroke and writes a number of a million or more (or one with an
// exponent, which may be as large): the loader then dashes along billions of units, for
// minutes and gigabytes (its own limit; the shipped art dashes short strokes only). Such
// files are not drawn here.
bool dashesFarOut(const std::string& svg) {
    if (svg.find("dasharray") == std::string::npos) return false;
    for (std::size_t i = 0; i < svg.size(); ++i)
        if (svg[i] >= '0' && svg[i] <= '9' && (i == 0 || !(svg[i - 1] >= '0' && svg[i - 1] <= '9'))) {
            std::size_t j = i;
            while (j < svg.size() && ((svg[j] >= '0' && svg[j] <= '9') || svg[j] == '.')) ++j;
            if (j < svg.size() && (svg[j] == 'e' || svg[j] == 'E')) return true;  // any exponent: might be far
            if (j - i > 6) return true;
        }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || dashesFarOut(fuzz::text(data + 2, size - 2))) return 0;
    const int w = 320 + data[0], h = 320 + data[1];
    std::string path = fuzz::scratch() + "/picture.svg";
    fuzz::write(path, data + 2, size - 2);
    // The whole picture first. The image loader leaves a little behind for a file it cannot
    // read a size from (its own leak, not the game's): such a file is not looked at for leaks.
    __lsan_disable();
    SDL_RWops* rw = SDL_RWFromConstMem(data + 2, int(size - 2));
    SDL_Surface* whole = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (whole) __lsan_enable();
    std::vector<std::pair<int, int>> told;
    // As the game draws it (in strips where they are planned), nothing kept.
    SDL_Surface* made = PictureRaster::rasteriseAll({{path, w, h}}, 1, false, [&](const std::vector<std::pair<int, int>>& s) { told = s; })[0];
    if (!whole) __lsan_enable();
    if (made && !told.empty() && told[0].first > 0 && (made->w != told[0].first || made->h != told[0].second))
        finding("came out another size than told", w, h);
    if (made && !whole) finding("drawn where the whole picture is not", w, h);
    if (whole && !made) finding("not drawn where the whole picture is", w, h);
    // Drawn whole, it is the loader's own drawing: only strips are compared (the loader reads
    // memory it never wrote for some broken files, and then draws them differently each time).
    SvgStrips::Plan plan;
    if (made && whole && SvgStrips::plan(fuzz::text(data + 2, size - 2), w, h, plan)) {
        if (made->w != whole->w || made->h != whole->h) finding("another size than the whole picture", w, h);
        if (made->format->format != SDL_PIXELFORMAT_RGBA32 || whole->format->format != SDL_PIXELFORMAT_RGBA32) finding("not RGBA", w, h);
        auto [pixels, largest] = difference(made, whole);
        if (pixels > (long long)whole->w * whole->h / 250 || largest > kEdgeLevels) {
            std::fprintf(stderr, "strips: %lld pixels differ, by up to %d\n", pixels, largest);
            finding("drawn otherwise than the whole picture", w, h);
        }
    }
    if (made) SDL_FreeSurface(made);
    if (whole) SDL_FreeSurface(whole);
    SDL_TLSCleanup();  // the image loader's error message for this thread
    Log::clear();
    return 0;
}
