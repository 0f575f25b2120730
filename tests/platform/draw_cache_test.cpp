// The drawing caches change what is drawn by no more than rounding: every scene of the build
// list drawn with them and without them, and with its pictures read back from the cache folder.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/offscreen.h"
#include "platform/picture_raster.h"
#include "platform/renderer.h"
#include "platform/text_cache.h"
#include "platform/world.h"
#include "support/frames.h"
#include "support/test_world.h"

namespace {
class EverySceneDrawn : public ::testing::TestWithParam<std::string> {};

// A label composed once with its outline lands where its nine copies land. Blending the nine
// one by one on the screen rounds to whole colour values at each step (by up to half a unit
// each), the composed picture rounds once: at the edges of the letters the two differ by up
// to this much in a channel (5 is seen), nowhere else.
constexpr int kTextRounding = 6;

TEST_P(EverySceneDrawn, LooksTheSameWithTheCachesAndWithout) {
    const int w = 540, h = 960;
    auto folder = std::filesystem::temp_directory_path() / ("plimbo-scene-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    PictureRaster::setCacheDir(folder.string());
    {
        TestWorld tw{shippedAssets(), w, h};
        Offscreen withCanvas(w, h), plainCanvas(w, h), laterCanvas(w, h);
        Renderer with(withCanvas.renderer(), tw.world()), plain(plainCanvas.renderer(), tw.world());
        Renderer later(laterCanvas.renderer(), tw.world());  // a later start: its pictures from the cache folder
        plain.useCaches(false);
        tw.world().setRenderer(&with);
        tw.load(GetParam());
        tw.step(3);
        tw.world().setRenderer(nullptr);
        // All draw the same moment of the scene.
        with.draw();
        plain.draw();
        later.draw();
        Frame a = readFrame(with), b = readFrame(plain);
        ASSERT_EQ(a.w, w);
        FrameDifference d = compareFrames(a, b);
        EXPECT_LE(d.largest, kTextRounding) << d.pixels << " pixels differ";
        // Only text edges may round differently: a small part of the screen.
        EXPECT_LT(d.pixels, w * h / 50);
        EXPECT_FALSE(std::filesystem::is_empty(folder));
        FrameDifference fromFolder = compareFrames(a, readFrame(later));
        EXPECT_EQ(fromFolder.pixels, 0);
    }
    PictureRaster::setCacheDir("");
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(BuildList, EverySceneDrawn, ::testing::ValuesIn(shippedBuildList()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });
}  // namespace

// A label that keeps changing (a counter) leaves a bounded number of pictures behind; the
// ones drawn lately stay.
TEST(TextCache, KeepsABoundedNumberOfLabels) {
    Offscreen canvas(64, 64);
    TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
    ASSERT_NE(f, nullptr);
    {
        TextCache cache(canvas.renderer());
        for (int i = 0; i < 3 * int(TextCache::kKept); ++i) {
            const auto* l = cache.get(f, std::to_string(i), 12, false, 0xffffffffu, 0x000000ffu, 2);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->pad, 2);
            cache.get(f, "score", 12, false, 0xffffffffu, 0, 0);  // drawn every frame
            cache.endFrame();
            EXPECT_LE(cache.size(), TextCache::kKept + 3);
        }
        const auto* kept = cache.get(f, "score", 12, false, 0xffffffffu, 0, 0);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->pad, 0);
    }
    TTF_CloseFont(f);
}

// A window at rest draws nothing: once the burst of the fixture is over, no frame is drawn
// again, yet the frame can still be read; a moving object is drawn every frame; a window
// event asks for one frame.
TEST(Resting, AStillSceneIsNotDrawnAgainAMovingOneIsDrawnEveryFrame) {
    const int w = 270, h = 480;
    TestWorld tw{fixtureAssets(), w, h};
    Offscreen canvas(w, h), plainCanvas(w, h);
    Renderer r(canvas.renderer(), tw.world()), plain(plainCanvas.renderer(), tw.world());
    r.restWhenStill(true);
    tw.world().setRenderer(&r);
    tw.load("One");
    tw.advance(2.0);  // the burst is over
    long long drawn = r.framesDrawn();
    tw.step(30);
    EXPECT_EQ(r.framesDrawn(), drawn);
    EXPECT_FALSE(r.drewLastFrame());
    plain.draw();
    FrameDifference still = compareFrames(readFrame(r), readFrame(plain));
    EXPECT_EQ(still.pixels, 0);

    r.redrawNext();
    tw.step();
    EXPECT_EQ(r.framesDrawn(), drawn + 1);
    EXPECT_TRUE(r.drewLastFrame());

    tw.fixture(R"({ "objects": [{ "name": "Spinner", "position": [0, -3, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "red" },
        { "type": "Tween", "kind": "rotate", "to": [0, 0, 360], "time": 2, "loops": -1, "loopType": "loop",
          "ease": "linear", "autoPlay": true } ] }] })");
    drawn = r.framesDrawn();
    for (int i = 0; i < 30; ++i) {
        tw.step();
        EXPECT_TRUE(r.drewLastFrame()) << "frame " << i;
        plain.draw();  // sees the same frames
    }
    EXPECT_EQ(r.framesDrawn(), drawn + 30);
    FrameDifference moving = compareFrames(readFrame(r), readFrame(plain));
    EXPECT_EQ(moving.pixels, 0);
    tw.world().setRenderer(nullptr);
}
