// Cut-outs and turned sprites as the software renderer draws them, read back pixel by pixel.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/renderer.h"
#include "platform/world.h"
#include "support/test_world.h"
#include "decoration/EatScript.h"

namespace {

struct Px {
    int r, g, b;
};

Px pixelAt(TestWorld& w, Vec3 world) {
    int fw = 0, fh = 0;
    auto px = w.pixels(fw, fh);
    Vec2 s = Camera::mainCamera()->worldToScreen(world);
    std::size_t i = (std::size_t(s.y) * std::size_t(fw) + std::size_t(s.x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}
bool red(Px p) { return p.r > 240 && p.g < 20 && p.b < 20; }
bool blue(Px p) { return p.b > 240 && p.r < 20 && p.g < 20; }

// Red pixels along a row and a column through a screen point.
std::pair<int, int> redExtent(TestWorld& w, Vec2 at) {
    int fw = 0, fh = 0;
    auto px = w.pixels(fw, fh);
    auto isRed = [&](int x, int y) {
        std::size_t i = (std::size_t(y) * std::size_t(fw) + std::size_t(x)) * 4;
        return px[i] > 200 && px[i + 1] < 60 && px[i + 2] < 60;
    };
    int across = 0, down = 0;
    for (int x = 0; x < fw; ++x) across += isRed(x, int(at.y));
    for (int y = 0; y < fh; ++y) down += isRed(int(at.x), y);
    return {across, down};
}

}  // namespace

TEST(CutOutDrawing, ABiteShowsWhatIsBehindTheTreatAndClosesWhenTheBiteGoes) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Eat");
    w.step();
    ASSERT_TRUE(red(pixelAt(w, {0, -1, 0})));
    w.comp<EatScript>("Treat")->fsScript.AddMask(0, -1);
    w.step();
    // The bite is a disc one unit across: the blue backdrop behind the treat shows inside it,
    // neither the camera's white nor the bite's own black.
    EXPECT_TRUE(blue(pixelAt(w, {0, -1, 0})));
    EXPECT_TRUE(blue(pixelAt(w, {0.3f, -1.2f, 0})));
    EXPECT_TRUE(red(pixelAt(w, {0.7f, -1, 0})));
    EXPECT_TRUE(red(pixelAt(w, {0, -1.7f, 0})));
    EXPECT_TRUE(red(pixelAt(w, {-1.5f, 0.5f, 0})));
    // A second bite beside the first; both holes stay.
    w.comp<EatScript>("Treat")->fsScript.AddMask(-1.2f, -1);
    w.step(2);
    EXPECT_TRUE(blue(pixelAt(w, {0, -1, 0})));
    EXPECT_TRUE(blue(pixelAt(w, {-1.2f, -1, 0})));
    EXPECT_TRUE(red(pixelAt(w, {-0.6f, -1, 0})));
    // Bites only cut the sorting orders they name: the backdrop at -10 has no hole.
    for (GameObject* o : w.world().roots())
        if (o->name == "DepthMask") o->setPosition({3.5f, 5, 0});  // moving a bite keeps its hole on the treat
    w.comp<EatScript>("Treat")->fsScript.AddMask(1.5f, -0.3f);
    w.step();
    EXPECT_TRUE(blue(pixelAt(w, {1.5f, -0.3f, 0})));
    EXPECT_TRUE(blue(pixelAt(w, {0, -1, 0})));
    // Destroying the bites closes their holes.
    for (GameObject* o : w.world().roots())
        if (o->name == "DepthMask") Objects::destroy(o);
    w.step(2);
    EXPECT_TRUE(red(pixelAt(w, {0, -1, 0})));
    EXPECT_TRUE(red(pixelAt(w, {-1.2f, -1, 0})));
    EXPECT_TRUE(red(pixelAt(w, {1.5f, -0.3f, 0})));
}

TEST(TurnDrawing, ATurnAboutXOrYForeshortensTheSpriteAndATurnAboutZDoesNot) {
    struct Case {
        Vec3 axis;
        float degrees;
        float across, down;  // drawn size against the unturned one
    };
    const Case cases[] = {
        {{0, 0, 1}, 0, 1, 1},   {{0, 1, 0}, 60, 0.5f, 1}, {{1, 0, 0}, 60, 1, 0.5f},
        {{0, 0, 1}, 90, 1, 1},  {{0, 1, 0}, 180, 1, 1},   {{0, 1, 0}, -75, 0.2588f, 1},
    };
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Eat");
    GameObject* flare = w.obj("Flare");
    flare->getByClassName("RotateFlareHolder")->setEnabled(false);
    w.obj("Treat")->setActive(false);  // only the flare is red
    Vec2 centre = Camera::mainCamera()->worldToScreen(flare->position());
    flare->localRotation = Quat{};
    w.step();
    auto [w0, h0] = redExtent(w, centre);
    ASSERT_GT(w0, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.axis.x) + std::to_string(c.axis.y) + std::to_string(c.axis.z) + " " + std::to_string(c.degrees));
        flare->localRotation = Quat{};
        flare->rotateLocal(c.axis, c.degrees);
        w.step();
        auto [across, down] = redExtent(w, centre);
        EXPECT_NEAR(across, w0 * c.across, 2.5);
        EXPECT_NEAR(down, h0 * c.down, 2.5);
    }
}
