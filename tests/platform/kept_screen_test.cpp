// Frames drawn onto a screen that keeps its pixels (only where they changed, or under what
// moves) are, pixel for pixel, the frames drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/kept_screen.h"
#include "platform/render/offscreen.h"
#include "support/frames.h"

namespace {
// A picture with a gradient and, unless opaque, alpha that varies over it.
SDL_Texture* picture(SDL_Renderer* r, int w, int h, int seed, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, Uint8(x * 5 + seed * 40), Uint8(y * 3 + seed * 70), Uint8((x ^ y) * 7),
                                                      opaque ? 255 : Uint8((x * 13 + y * 29 + seed) % 256));
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// What one frame of the little scene holds.
struct Shot {
    std::string what;
    float moverX = 60, moverY = 50, moverSize = 30;
    float propX = 20;        // a prop under the mover
    bool mover = true;
    bool dim = false;        // a see-through fill over everything
    double turn = 0;         // the mover turned
    bool labelMoves = false; // the label above the mover moves with it
    float labelX = 70;       // where the label stands otherwise
};

Frame frameOfSurface(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    return frameOf(Offscreen::surfaceOf(r));
}
}  // namespace

TEST(KeptScreen, DrawsEachFrameAsAWholeDrawWould) {
    const int w = 200, h = 160;
    Offscreen kept(w, h), whole(w, h);
    ASSERT_TRUE(kept.ok() && whole.ok());
    // The same pictures in both renderers.
    struct Art {
        SDL_Texture *backdrop, *prop, *mover, *label;
    };
    auto artFor = [&](SDL_Renderer* r) {
        return Art{picture(r, w, h, 1, true), picture(r, 50, 40, 2, false), picture(r, 30, 30, 3, false), picture(r, 60, 16, 4, false)};
    };
    Art ka = artFor(kept.renderer()), wa = artFor(whole.renderer());
    auto build = [&](DrawList& l, SDL_Renderer* r, const Art& a, const Shot& s) {
        l.clear();
        SDL_SetRenderDrawColor(r, 250, 240, 245, 255);
        l.clearScreen(r);
        l.copy(r, a.backdrop, nullptr, SDL_FRect{0, 0, float(w), float(h)});
        l.copy(r, a.prop, nullptr, SDL_FRect{s.propX, 30, 50, 40});
        l.copy(r, a.prop, nullptr, SDL_FRect{120, 100, 50, 40});
        if (s.mover) {
            SDL_FRect at{s.moverX, s.moverY, s.moverSize, s.moverSize};
            if (s.turn != 0)
                l.copyEx(r, a.mover, nullptr, at, s.turn, nullptr, 0);
            else
                l.copy(r, a.mover, nullptr, at);
        }
        l.copy(r, a.label, nullptr, SDL_FRect{s.labelMoves ? s.moverX : s.labelX, s.labelMoves ? s.moverY - 18 : 4.0f, 60, 16});
        if (s.dim) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 120);
            l.fill(r, SDL_FRect{0, 0, float(w), float(h)});
        }
    };
    std::vector<Shot> shots;
    Shot s;
    shots.push_back({"first"});
    shots.push_back({"the same again"});
    for (int i = 1; i <= 6; ++i) {  // small steps: drawn in part
        s = Shot{"small step " + std::to_string(i)};
        s.moverX = 60.0f + 3 * i;
        shots.push_back(s);
    }
    s.what = "a jump across the screen";
    s.moverX = 150, s.moverY = 120;
    shots.push_back(s);
    for (int i = 1; i <= 4; ++i) {  // growing large: under it is kept aside, in a larger part
        s.what = "growing " + std::to_string(i);
        s.moverX = 150 - 30.0f * i, s.moverY = 120 - 25.0f * i, s.moverSize = 30 + 35.0f * i;
        shots.push_back(s);
    }
    for (int i = 1; i <= 3; ++i) {
        s.what = "turning " + std::to_string(i);
        s.turn = 25.0 * i;
        shots.push_back(s);
    }
    s.what = "the prop under it moves";
    s.propX = 35;
    shots.push_back(s);
    s.what = "held after the prop moved";
    shots.push_back(s);
    s.what = "shrunk, the label moving with it";
    s.turn = 0, s.moverSize = 20, s.moverX = 10, s.moverY = 130, s.labelMoves = true;
    shots.push_back(s);
    for (int i = 1; i <= 3; ++i) {
        s.what = "label and mover stepping " + std::to_string(i);
        s.moverX = 10.0f + 4 * i;
        shots.push_back(s);
    }
    s.labelMoves = false;
    for (int i = 1; i <= 3; ++i) {  // two changes far apart: each drawn again in its own part
        s.what = "label and mover apart " + std::to_string(i);
        s.moverX = 30.0f + 3 * i, s.moverY = 120;
        s.labelX = 120.0f - 2 * i;
        shots.push_back(s);
    }
    s.what = "half off the screen";
    s.moverX = 185, s.moverY = -10, s.moverSize = 40;
    shots.push_back(s);
    s.what = "dimmed";
    s.dim = true;
    shots.push_back(s);
    s.what = "dimmed, moving";
    s.moverX = 100;
    shots.push_back(s);
    s.what = "dim gone";
    s.dim = false;
    shots.push_back(s);
    s.what = "mover gone";
    s.mover = false;
    shots.push_back(s);
    s.what = "mover back";
    s.mover = true, s.moverX = 40, s.moverY = 60, s.labelMoves = false;
    shots.push_back(s);

    KeptScreen screen(kept.renderer());
    DrawList lists[2], plain;
    int at = 0;
    std::size_t largestKept = 0;
    for (const Shot& shot : shots) {
        DrawList &now = lists[at], &last = lists[1 - at];
        build(now, kept.renderer(), ka, shot);
        screen.draw(now, last);
        build(plain, whole.renderer(), wa, shot);
        plain.play(whole.renderer());
        FrameDifference d = compareFrames(frameOfSurface(kept.renderer()), frameOfSurface(whole.renderer()));
        EXPECT_EQ(d.pixels, 0) << shot.what;
        if (!shot.dim && shot.moverSize <= 40) largestKept = std::max(largestKept, screen.keptBytes());
        at = 1 - at;
    }
    // Each way of drawing was taken, and what was kept aside under a small mover and the label
    // was a small part of the screen, though the two lie far apart.
    EXPECT_GT(screen.inPart(), 3);
    EXPECT_GT(screen.putBack(), 3);
    EXPECT_GT(largestKept, 0u);
    EXPECT_LT(largestKept, std::size_t(w) * h * 4 / 4);

    // Kept within a budget: what moves over more than it allows is drawn whole, as it is.
    {
        const std::size_t budget = 24 * 1024;
        KeptScreen small(kept.renderer());
        small.setBudget(budget);
        DrawList twoLists[2];
        int k = 0;
        std::size_t most = 0;
        for (const Shot& shot : shots) {
            build(twoLists[k], kept.renderer(), ka, shot);
            small.draw(twoLists[k], twoLists[1 - k]);
            build(plain, whole.renderer(), wa, shot);
            plain.play(whole.renderer());
            EXPECT_EQ(compareFrames(frameOfSurface(kept.renderer()), frameOfSurface(whole.renderer())).pixels, 0) << "within the budget, " << shot.what;
            EXPECT_LE(small.keptBytes(), budget) << shot.what;
            most = std::max(most, small.keptBytes());
            k = 1 - k;
        }
        EXPECT_GT(most, 0u);  // what fits is still kept
    }

    // A screen drawn otherwise meanwhile (or made anew) is drawn whole after clear().
    SDL_SetRenderDrawColor(kept.renderer(), 0, 255, 0, 255);
    SDL_RenderClear(kept.renderer());
    screen.clear();
    DrawList &now = lists[at], &last = lists[1 - at];
    build(now, kept.renderer(), ka, shots.back());
    screen.draw(now, last);
    EXPECT_EQ(compareFrames(frameOfSurface(kept.renderer()), frameOfSurface(whole.renderer())).pixels, 0);
    for (const Art& a : {ka, wa})
        for (SDL_Texture* t : {a.backdrop, a.prop, a.mover, a.label}) SDL_DestroyTexture(t);
}

// A call that lands nowhere it may draw (beyond its clip, or outside the part being drawn) is
// left out: the software renderer would turn or scale its whole picture first, for nothing.
// What is drawn stays what SDL draws making every call.
TEST(KeptScreen, CallsThatLandNowhereAreLeftOut) {
    const int w = 200, h = 160;
    Offscreen listed(w, h), direct(w, h);
    ASSERT_TRUE(listed.ok() && direct.ok());
    SDL_Texture* lt = picture(listed.renderer(), 40, 60, 5, false);
    SDL_Texture* dt = picture(direct.renderer(), 40, 60, 5, false);
    const SDL_Rect view{0, 0, 160, 160};  // the picture area; the band right of it is clipped off
    const SDL_Rect part{0, 0, 60, 60};
    struct Row {
        const char* what;
        int kind;  // 0 copy, 1 turned copy, 2 fill, 3 call with bounds, 4 call of unknown bounds
        SDL_FRect at;
        double turn;
        bool inPart;  // drawn only inside `part`
        bool made;
    };
    const std::vector<Row> rows = {
        {"a turned copy far beyond its clip", 1, {900, -700, 40, 60}, 20, false, false},
        {"a turned copy just beyond its clip", 1, {200, 40, 40, 60}, 20, false, false},
        {"a turned copy whose corner reaches into its clip", 1, {150, 40, 40, 60}, 30, false, true},
        {"a copy beyond its clip", 0, {170, 10, 40, 60}, 0, false, false},
        {"a copy inside its clip", 0, {10, 10, 40, 60}, 0, false, true},
        {"a fill beyond its clip", 2, {165, 0, 30, 160}, 0, false, false},
        {"a turned copy outside the part drawn", 1, {100, 90, 40, 60}, 15, true, false},
        {"a turned copy meeting the part drawn", 1, {50, 40, 40, 60}, 15, true, true},
        {"a call with bounds outside the part drawn", 3, {100, 100, 20, 20}, 0, true, false},
        {"a call with bounds in the part drawn", 3, {10, 10, 20, 20}, 0, true, true},
        {"a call of unknown bounds", 4, {100, 100, 20, 20}, 0, true, true},
    };
    for (const Row& row : rows) {
        int called = 0;
        auto drawInto = [&](SDL_Renderer* r, SDL_Texture* t, DrawList* list) {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, 250, 240, 245, 255);
            if (list)
                list->clearScreen(r);
            else
                SDL_RenderClear(r);
            SDL_RenderSetClipRect(r, row.inPart && !list ? &part : &view);
            SDL_SetRenderDrawColor(r, 20, 90, 200, 150);
            auto draws = [&called, r] {
                ++called;
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                SDL_FRect dot{100, 100, 20, 20};
                SDL_RenderFillRectF(r, &dot);
            };
            switch (row.kind) {
                case 0: list ? list->copy(r, t, nullptr, row.at) : void(SDL_RenderCopyF(r, t, nullptr, &row.at)); break;
                case 1: list ? list->copyEx(r, t, nullptr, row.at, row.turn, nullptr, 0)
                             : void(SDL_RenderCopyExF(r, t, nullptr, &row.at, row.turn, nullptr, SDL_FLIP_NONE));
                    break;
                case 2: list ? list->fill(r, row.at) : void(SDL_RenderFillRectF(r, &row.at)); break;
                case 3: list ? list->call(draws, row.at, {1}) : draws(); break;
                case 4: list ? list->call(draws) : draws(); break;
            }
            SDL_RenderSetClipRect(r, nullptr);
        };
        DrawList list;
        drawInto(listed.renderer(), lt, &list);
        list.play(listed.renderer(), 0, row.inPart ? &part : nullptr);
        called = 0;
        list.play(listed.renderer(), 0, row.inPart ? &part : nullptr);
        EXPECT_EQ(list.madeByLastPlay(), row.made ? 2u : 1u) << row.what;  // the clear is always made
        EXPECT_EQ(called, (row.kind >= 3 && row.made) ? 1 : 0) << row.what;
        // Made by SDL call by call (a call's drawing inside the part only, where a part is drawn).
        drawInto(direct.renderer(), dt, nullptr);
        EXPECT_EQ(compareFrames(frameOfSurface(listed.renderer()), frameOfSurface(direct.renderer())).pixels, 0) << row.what;
    }
    SDL_DestroyTexture(lt);
    SDL_DestroyTexture(dt);
}
