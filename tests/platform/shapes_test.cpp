// Rounded panels as SDL's software renderer draws them: an opaque one is drawn in pieces
// (corner fans, side strips, a middle) that leave no pixel inside the outline uncovered and
// none outside it touched, wherever the panel lands between whole pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/shapes.h"

namespace {
constexpr int kW = 160, kH = 120;
const SDL_Color kBack{20, 40, 200, 255};

Uint32 at(const SDL_Surface* s, int x, int y) { return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4); }

// How far the pixel's square lies inside the rounded rectangle (negative: outside), over its
// four corners: at worst, or at best.
float inside(float px, float py, float x, float y, float w, float h, float rad, bool best = false) {
    float worst = best ? -1e9f : 1e9f;
    for (float cx : {px, px + 1})
        for (float cy : {py, py + 1}) {
            float qx = std::max(std::abs(cx - (x + w / 2)) - (w / 2 - rad), 0.0f);
            float qy = std::max(std::abs(cy - (y + h / 2)) - (h / 2 - rad), 0.0f);
            float d = rad - std::sqrt(qx * qx + qy * qy);
            d = std::min(d, std::min({cx - x, x + w - cx, cy - y, y + h - cy}));
            worst = best ? std::max(worst, d) : std::min(worst, d);
        }
    return worst;
}

TEST(RoundedPanels, CoverTheirInsideOnceAndNothingOutside) {
    struct Case {
        float x, y, w, h, rad;
    };
    const Case cases[] = {
        {10, 10, 100, 80, 20},          // on whole pixels
        {10.5f, 7.25f, 96.3f, 71.7f, 13.4f},
        {3.9f, 2.1f, 150.2f, 110.6f, 47.9f},
        {20.33f, 30.66f, 60.2f, 60.2f, 30.1f},  // a disc: the strips and the middle are empty
        {7.7f, 40.4f, 140.1f, 22.9f, 11.45f},   // a pill
        {50.1f, 20.9f, 31.3f, 70.6f, 2.2f},     // nearly square corners
    };
    {
        for (const Case& c : cases) {
            SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
                         std::to_string(c.w) + "x" + std::to_string(c.h) + " r " + std::to_string(c.rad));
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(s, nullptr) << SDL_GetError();
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
            ASSERT_NE(r, nullptr) << SDL_GetError();
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, kBack.r, kBack.g, kBack.b, kBack.a);
            SDL_RenderClear(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            shapes::roundRect(r, c.x, c.y, c.w, c.h, c.rad, Color{1, 1, 1, 1});
            SDL_RenderFlush(r);
            SDL_BlendMode after = SDL_BLENDMODE_NONE;
            SDL_GetRenderDrawBlendMode(r, &after);
            EXPECT_EQ(after, SDL_BLENDMODE_BLEND) << "the renderer's blend mode is left as it was";
            const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
            const Uint32 back = SDL_MapRGBA(s->format, kBack.r, kBack.g, kBack.b, kBack.a);
            int wrongIn = 0, wrongOut = 0;
            std::string first;
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px) {
                    float d = inside(float(px), float(py), c.x, c.y, c.w, c.h, c.rad);
                    if (d > 1.5f && at(s, px, py) != white) {
                        if (!wrongIn++) first = "inside at " + std::to_string(px) + "," + std::to_string(py);
                    } else if (inside(float(px), float(py), c.x, c.y, c.w, c.h, c.rad, true) < -1.5f && at(s, px, py) != back) {
                        if (!wrongOut++) first = "outside at " + std::to_string(px) + "," + std::to_string(py);
                    }
                }
            EXPECT_EQ(wrongIn, 0) << first;
            EXPECT_EQ(wrongOut, 0) << first;
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(s);
        }
    }
}
}  // namespace
