// The camera button on a fixture scene: the buttons' timing, the camera sound, the saved
// file and the completion lines, across a reload of the scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "decoration/CaptureGalleryScreenshot.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/outside/gallery.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> photos(const TestWorld& w) {
    std::vector<fs::path> out;
    fs::path album = fs::path(w.dataDir()) / "Pictures" / "Tovari";
    if (!fs::exists(album)) return out;
    for (auto& e : fs::directory_iterator(album)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Lets the saves in flight finish and their completions arrive.
void settle(TestWorld& w) {
    Gallery::waitIdle();
    w.step(2);
}

struct Rgba {
    int r, g, b;
};
Rgba at(SDL_Surface* s, int x, int y) {
    Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r, g, b};
}
bool isBlue(Rgba c) { return c.b > 200 && c.r < 60 && c.g < 60; }

}  // namespace

TEST(Photo, TheButtonsAreHiddenWhenTheFrameIsTakenAndBackAfterAThirdOfASecond) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Photo");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        Audio::clearPlayed();
        w.tap("Canvas/Camera");  // time 0: the frame of the click
        EXPECT_FALSE(w.shown("Canvas/Home"));
        EXPECT_FALSE(w.shown("Canvas/Next"));
        EXPECT_TRUE(w.shown("Canvas/Camera"));  // not listed: stays
        w.step(11);
        EXPECT_EQ(Audio::playCount("beep"), 0);
        EXPECT_EQ(Gallery::pending(), 0);
        w.step();  // 0.2 s: the camera sound and the capture, buttons still hidden
        EXPECT_EQ(Audio::playCount("beep"), 1);
        EXPECT_FALSE(w.shown("Canvas/Home"));
        w.step(8);  // 0.333 s
        EXPECT_FALSE(w.shown("Canvas/Home"));
        w.step();  // 0.35 s
        EXPECT_TRUE(w.shown("Canvas/Home"));
        EXPECT_TRUE(w.shown("Canvas/Next"));
        settle(w);
        EXPECT_EQ(Log::count("Screenshot finished saving"), press);
        EXPECT_EQ(photos(w).size(), std::size_t(press));
    }
    EXPECT_EQ(Log::count("Finished saving Image"), 0);
}

TEST(Photo, AfterAReloadTheNewSceneTakesThePhotoAndEachCompletionIsLoggedOnce) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Photo");
    CaptureGalleryScreenshot* first = w.comp<CaptureGalleryScreenshot>("Photo");
    EXPECT_EQ(CaptureGalleryScreenshot::insatance.get(), first);
    for (int visit = 1; visit <= 2; ++visit) {
        Scenes::load("Photo");
        w.step();
        CaptureGalleryScreenshot* now = w.comp<CaptureGalleryScreenshot>("Photo");
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(CaptureGalleryScreenshot::insatance.get(), now) << "visit " << visit;
    }
    Log::clear();
    w.tap("Canvas/Camera");
    w.advance(0.4);
    settle(w);
    EXPECT_EQ(Log::count("Screenshot finished saving"), 1);
    EXPECT_EQ(photos(w).size(), 1u);
}

TEST(Photo, TheSavedFileIsTheFrameAtTheScreensSizeWithoutTheListedButtons) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Photo");
    // Where the buttons are on the screen, while they show.
    Vec2 home = w.screenOf("Canvas/Home"), next = w.screenOf("Canvas/Next"), camera = w.screenOf("Canvas/Camera");
    Vec2 treat{135, 240 - 2 * 480 / 19.2f};
    w.tap("Canvas/Camera");
    w.step(12);  // the frame of the capture, as drawn
    int fw = 0, fh = 0;
    std::vector<unsigned char> captured = w.pixels(fw, fh);
    w.advance(0.3);
    settle(w);
    auto files = photos(w);
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Tovari \d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_1\.png)"))) << name;
    SDL_Surface* loaded = IMG_Load(files[0].string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 270);
    ASSERT_EQ(s->h, 480);
    int differing = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const unsigned char* f = &captured[(std::size_t(y) * std::size_t(fw) + std::size_t(x)) * 4];
            Rgba p = at(s, x, y);
            differing += p.r != f[0] || p.g != f[1] || p.b != f[2];
        }
    EXPECT_EQ(differing, 0);  // the photo is that frame
    Rgba bg = at(s, int(home.x), int(home.y));
    EXPECT_EQ(bg.r, 0xff);  // the camera's background, #ffe9f3
    EXPECT_EQ(bg.g, 0xe9);
    EXPECT_EQ(bg.b, 0xf3);
    EXPECT_FALSE(isBlue(at(s, int(next.x), int(next.y))));
    EXPECT_TRUE(isBlue(at(s, int(camera.x), int(camera.y))));  // not listed, so in the photo
    Rgba red = at(s, int(treat.x), int(treat.y));
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 20);
    SDL_FreeSurface(s);
    // The screen has the buttons back.
    auto frame = w.pixels(fw, fh);
    std::size_t i = (std::size_t(home.y) * std::size_t(fw) + std::size_t(home.x)) * 4;
    EXPECT_TRUE(frame[i + 2] > 200 && frame[i] < 60);
}

TEST(Photo, TwoPhotosInOneSecondAreTwoFiles) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Photo");
    w.tap("Canvas/Camera");
    w.step(3);
    w.tap("Canvas/Camera");  // the camera button is not listed, so it can be pressed again
    w.advance(0.5);
    settle(w);
    EXPECT_EQ(photos(w).size(), 2u);
    EXPECT_EQ(Log::count("Screenshot finished saving"), 2);
}

TEST(Photo, ASecondPressWhileTheButtonsAreHiddenTakesAPhotoThatShowsThemOnceTheFirstBringsThemBack) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Photo");
    Vec2 home = w.screenOf("Canvas/Home");
    w.tap("Canvas/Camera");  // time 0
    w.step(10);
    w.tap("Canvas/Camera");  // 0.2 s: the second press, in the frame of the first capture
    EXPECT_FALSE(w.shown("Canvas/Home"));
    w.step(9);  // 0.35 s: back, 0.35 s after the first press
    EXPECT_TRUE(w.shown("Canvas/Home"));
    w.step(3);  // 0.4 s: the second capture
    EXPECT_TRUE(w.shown("Canvas/Home"));
    w.step(9);  // 0.55 s: the second press's own return changes nothing
    EXPECT_TRUE(w.shown("Canvas/Home"));
    settle(w);
    auto files = photos(w);
    ASSERT_EQ(files.size(), 2u);
    bool homeShown[2];
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* loaded = IMG_Load(files[std::size_t(i)].string().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        homeShown[i] = isBlue(at(s, int(home.x), int(home.y)));
        SDL_FreeSurface(s);
    }
    EXPECT_FALSE(homeShown[0]);
    EXPECT_TRUE(homeShown[1]);
}
