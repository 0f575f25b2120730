/*
 * Brings a renderer's output and SDL surfaces into one tightly packed RGBA form, so that they can
 * be compared pixel by pixel.
 */
#include "support/frames.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/renderer.h"

Frame readFrame(const Renderer& r) {
    Frame f;
    if (!r.readPixels(f.px, f.w, f.h)) f = {};
    return f;
}

Frame frameOf(const SDL_Surface* s, bool weighted) {
    Frame f;
    if (!s) return f;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return f;
    f.w = c->w;
    f.h = c->h;
    f.px.resize(std::size_t(f.w) * std::size_t(f.h) * 4);
    for (int y = 0; y < f.h; ++y) {
        // SDL may pad its rows, so the source advances by pitch while the target advances by width
        // times four.
        const unsigned char* row = static_cast<const unsigned char*>(c->pixels) + std::size_t(y) * std::size_t(c->pitch);
        unsigned char* to = &f.px[std::size_t(y) * std::size_t(f.w) * 4];
        for (int x = 0; x < f.w * 4; x += 4) {
            int a = row[x + 3];
            // Integer division rounds down: 200 at alpha 128 becomes 100.
            for (int k = 0; k < 3; ++k) to[x + k] = weighted ? (unsigned char)(row[x + k] * a / 255) : row[x + k];
            to[x + 3] = (unsigned char)a;
        }
    }
    SDL_FreeSurface(c);
    return f;
}

FrameDifference compareFrames(const Frame& a, const Frame& b) {
    FrameDifference d;
    // Frames of different shape differ in all pixels of both: 2x2 against 3x1 reports 4 + 3 = 7.
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) return {a.w * a.h + b.w * b.h, 255};
    for (std::size_t i = 0; i < a.px.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a.px[i + c]) - int(b.px[i + c])));
        if (most) ++d.pixels;
        d.largest = std::max(d.largest, most);
    }
    return d;
}
