// Drawing through the whole layer, read back from the software renderer.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/gui/text.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace {
struct Pixels {
    std::vector<unsigned char> px;
    int w = 0, h = 0;
    SDL_Color at(int x, int y) const {
        const unsigned char* p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

Pixels draw(int width, int height, const std::function<void(TestWorld&)>& before = {}) {
    Offscreen canvas(width, height);
    Pixels out;
    {
        TestWorld w{fixtureAssets(), width, height};
        Renderer renderer(canvas.renderer(), w.world());
        w.world().setRenderer(&renderer);
        w.load("One");
        if (before) before(w);
        w.step();
        renderer.readPixels(out.px, out.w, out.h);
        w.world().setRenderer(nullptr);
    }
    return out;
}
}  // namespace

TEST(Render, SpritesUserInterfaceAndTextLandWhereTheSceneSaysOnAnyScreenSize) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Pixels p = draw(w, h);
        ASSERT_EQ(p.w, w);
        // "Red" sits at world (-2, 3), two units wide; "Blue" at (2, 3). The fixture camera
        // has no width fit, so it keeps its height: 19.2 units.
        int cy = int(float(h) / 2 - 3 * (float(h) / 19.2f));
        SDL_Color red = p.at(int(w / 2 - 2 * (float(h) / 19.2f)), cy);
        EXPECT_GT(red.r, 240);
        EXPECT_LT(red.g, 20);
        SDL_Color blue = p.at(int(w / 2 + 2 * (float(h) / 19.2f)), cy);
        EXPECT_GT(blue.b, 240);
        EXPECT_LT(blue.r, 20);
        // The panel (light blue, mostly opaque) fills the bottom 400 canvas units.
        SDL_Color panel = p.at(10, h - 5);
        EXPECT_GT(panel.b, 200);
        EXPECT_LT(panel.r, 220);
        // The button's label: white text pixels inside the blue button.
        int white = 0;
        float k = float(w) / 1080.0f;
        for (int y = int(h - 275 * k); y < int(h - 125 * k); ++y)
            for (int x = int(w / 2 - 75 * k); x < int(w / 2 + 75 * k); ++x)
                if (auto c = p.at(x, y); c.r > 200 && c.g > 200 && c.b > 200) ++white;
        EXPECT_GT(white, 50);
    }
}

TEST(Render, TextChangesWhatIsDrawn) {
    Pixels a = draw(540, 960);
    Pixels b = draw(540, 960, [](TestWorld& w) { w.comp<Text>("Canvas/Panel/Go")->text = ""; });
    EXPECT_NE(a.px, b.px);
}

// A picture drawn far larger than any screen (a scale out of all proportion) is rasterised at
// a bounded size, also once it holds still, and only its part on the screen is drawn, rather
// than asking for gigabytes that are not there (which ends in "cannot draw" at best). Turned
// the other way round (a negative scale), it still fills the screen.
TEST(Render, APictureFarLargerThanTheScreenIsDrawnFromABoundedRaster) {
    for (float sx : {5000.0f, -5000.0f}) {
        SCOPED_TRACE(sx);
        Pixels p = draw(540, 960, [sx](TestWorld& w) {
            w.obj("Red")->localScale = {sx, 5000, 1};
            w.step(2);  // grown, then holding still at that size
        });
        for (auto [x, y] : {std::pair{10, 10}, std::pair{530, 10}, std::pair{270, 120}}) {
            SDL_Color c = p.at(x, y);
            EXPECT_GT(c.r, 240) << x << "," << y;
            EXPECT_LT(c.g, 20) << x << "," << y;
        }
        auto errors = Log::game();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}
