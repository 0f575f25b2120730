// Blended fills drawn by the canvas itself land byte for byte as SDL's software renderer fills
// them: every alpha from clear to opaque, rectangles cut to whole pixels (fractions, negative
// places, partly off the surface, smaller than a pixel), clipped, over layouts with and
// without alpha.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/soft_fill.h"

namespace {
SDL_Surface* gradient(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, format);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) =
                SDL_MapRGBA(s->format, Uint8(x * 4), Uint8(y * 5), Uint8((x * y) & 255), Uint8((x * 13 + y * 7) & 255));
    return s;
}

bool sameBytes(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4))
            return false;
    return true;
}

TEST(BlendedFills, AreFilledAsSdlFillsThem) {
    struct Case {
        const char* name;
        SDL_FRect at;
        SDL_Color c;
        bool clipped;
    };
    const Case cases[] = {
        {"dim", {0, 0, 61, 47}, {40, 20, 40, 204}, false},
        {"veil", {3.7f, 10.2f, 40.9f, 12.5f}, {40, 20, 40, 64}, false},
        {"clear", {5, 5, 20, 20}, {255, 0, 0, 0}, false},
        {"opaque", {5, 5, 20, 20}, {12, 200, 99, 255}, false},
        {"half", {-6.5f, -3.2f, 30, 30}, {255, 255, 255, 128}, false},
        {"off the edge", {50, 40, 30, 30}, {0, 0, 255, 77}, false},
        {"a sliver", {20.6f, 20.6f, 0.3f, 0.4f}, {255, 128, 0, 190}, false},
        {"clipped", {0, 0, 61, 47}, {90, 180, 30, 150}, true},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " " + c.name);
            SDL_Surface *own = gradient(format), *sdl = gradient(format);
            const SDL_Rect clip{11, 7, 23, 19};
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
            ASSERT_NE(r, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.c.r, c.c.g, c.c.b, c.c.a);
            if (c.clipped) SDL_RenderSetClipRect(r, &clip);
            SDL_RenderFillRectF(r, &c.at);
            SDL_RenderFlush(r);
            ASSERT_TRUE(soft_fill::blend(own, c.clipped ? &clip : nullptr, c.at, c.c));
            EXPECT_TRUE(sameBytes(own, sdl));
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(own);
            SDL_FreeSurface(sdl);
        }
    }
    // Layouts of other than whole bytes are left to SDL.
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB2101010);
    EXPECT_FALSE(soft_fill::blend(wide, nullptr, SDL_FRect{0, 0, 4, 4}, SDL_Color{1, 2, 3, 4}));
    SDL_FreeSurface(wide);
}
}  // namespace
