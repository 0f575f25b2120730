// Cut-outs and turned sprites as the software renderer draws them, read back pixel by pixel.
#include <gtest/gtest.h>

#include "platform/core/assets.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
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

// A sprite scaled unevenly, taller than its picture's shape (a sauce stretched down a tall
// swirl), is bitten like any other: the hole where the bite is, the sprite whole and at its
// full height around it.
TEST(CutOutDrawing, ASpriteStretchedTallerThanItsShapeIsBittenWhole) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.load("Eat");
    GameObject* treat = w.obj("Treat");
    treat->localScale = {2, 6, 1};
    w.step();
    ASSERT_TRUE(red(pixelAt(w, {0, 1.6f, 0})));
    w.comp<EatScript>("Treat")->fsScript.AddMask(0, -1);
    w.step(2);
    EXPECT_TRUE(blue(pixelAt(w, {0, -1, 0})));  // the hole
    EXPECT_TRUE(red(pixelAt(w, {0, 1.6f, 0})));  // near the top
    EXPECT_TRUE(red(pixelAt(w, {0, -3.6f, 0})));  // near the foot
    EXPECT_TRUE(red(pixelAt(w, {0.8f, -1, 0})));  // beside the hole
    EXPECT_TRUE(blue(pixelAt(w, {1.3f, -1, 0})));  // beyond the sprite's side
}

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
    // Hidden, the bite closes; shown again, it opens.
    GameObject* first = nullptr;
    for (GameObject* o : w.world().roots())
        if (o->name == "DepthMask") first = o;
    ASSERT_NE(first, nullptr);
    first->setActive(false);
    w.step();
    EXPECT_TRUE(red(pixelAt(w, {0, -1, 0})));
    first->setActive(true);
    w.step();
    EXPECT_TRUE(blue(pixelAt(w, {0, -1, 0})));
    // A second bite beside the first; both holes stay.
    w.comp<EatScript>("Treat")->fsScript.AddMask(-1.2f, -1);
    w.step(2);
    EXPECT_TRUE(blue(pixelAt(w, {0, -1, 0})));
    EXPECT_TRUE(blue(pixelAt(w, {-1.2f, -1, 0})));
    EXPECT_TRUE(red(pixelAt(w, {-0.6f, -1, 0})));
    // A sticker put on the treat after the bites is bitten where they are, and stays whole
    // where the treat is.
    GameObject* sticker = w.world().createObject("Sticker");
    sticker->localPosition = {-0.6f, -1, 0};
    sticker->localScale = {2, 1, 1};
    auto* sr = sticker->add<SpriteRenderer>();
    sr->sprite = Assets::sprite("red");
    sr->sortingOrder = 5;
    w.step();
    EXPECT_TRUE(blue(pixelAt(w, {-1.2f, -1, 0})));
    EXPECT_TRUE(red(pixelAt(w, {-0.6f, -1, 0})));
    Objects::destroy(sticker);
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

TEST(TurnDrawing, ASceneRotationIsDegreesAboutZOrThreeAnglesAndTurnsWhatIsDrawn) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.drawFrames();
    w.fixture(R"({ "objects": [
      { "name": "Main Camera", "position": [0, 0, -10], "components": [{ "type": "Camera", "size": 9.6 }] },
      { "name": "Flat", "position": [-2.5, 4, 0], "scale": [4, 1], "rotation": 90,
        "components": [{ "type": "SpriteRenderer", "sprite": "red" }] },
      { "name": "Tilted", "position": [2.5, -4, 0], "scale": 2, "rotation": [0, 60, 0],
        "components": [{ "type": "SpriteRenderer", "sprite": "red" }] } ] })");
    Vec3 x = w.obj("Flat")->localRotation.rotate({1, 0, 0});
    EXPECT_NEAR(x.x, 0, 1e-5);
    EXPECT_NEAR(x.y, 1, 1e-5);
    // A bar four units wide, one high, stood on end.
    auto [across, down] = redExtent(w, Camera::mainCamera()->worldToScreen({-2.5f, 4, 0}));
    float ppu = 480 / 19.2f;
    EXPECT_NEAR(across, 1 * ppu, 2.5);
    EXPECT_NEAR(down, 4 * ppu, 2.5);
    // Two units square, turned 60 degrees about y: half as wide.
    auto [tw, th] = redExtent(w, Camera::mainCamera()->worldToScreen({2.5f, -4, 0}));
    EXPECT_NEAR(tw, 1 * ppu, 2.5);
    EXPECT_NEAR(th, 2 * ppu, 2.5);
}

TEST(TurnDrawing, ABigSpriteTurnedAboutYIsDrawnFromItsOwnPictureOnABigScreen) {
    // Green left half, red right half, a yellow band along the bottom; nine units (900 px)
    // across on a 1080 x 1920 screen, turned 40 degrees about y: 689 px across.
    TestWorld w(fixtureAssets(), 1080, 1920);
    w.drawFrames();
    w.fixture(R"({ "objects": [
      { "name": "Main Camera", "position": [0, 0, -10], "components": [{ "type": "Camera", "size": 9.6, "background": "#ffffff" }] },
      { "name": "Big", "scale": 9, "rotation": [0, 40, 0], "components": [{ "type": "SpriteRenderer", "sprite": "stripes" }] } ] })");
    // The flare's turns after one frame and after 0.7 s first: a picture of this size so
    // turned about three axes once broke the software renderer's drawing of two big triangles.
    GameObject* big = w.obj("Big");
    Quat straight = big->localRotation;
    for (float k : {1.0f, 42.0f}) {
        big->localRotation = {};
        big->rotateLocal({0, 1, 0}, -1.0f * k);
        big->rotateLocal({1, 0, 0}, -0.5f * k);
        big->rotateLocal({0, 0, 1}, -0.2f * k);
        w.step();
    }
    big->localRotation = straight;
    w.step();
    int fw = 0, fh = 0;
    auto px = w.pixels(fw, fh);
    auto at = [&](float dx, float dy) {
        std::size_t i = (std::size_t(960 + dy) * std::size_t(fw) + std::size_t(540 + dx)) * 4;
        return Px{px[i], px[i + 1], px[i + 2]};
    };
    float half = 450 * std::cos(40 * 3.14159265f / 180);
    Px left = at(-half / 2, -100), right = at(half / 2, -100), bottom = at(0, 430), beyond = at(half + 20, 0);
    EXPECT_TRUE(left.g > 240 && left.r < 20) << left.r << "," << left.g << "," << left.b;
    EXPECT_TRUE(red(right)) << right.r << "," << right.g << "," << right.b;
    EXPECT_TRUE(bottom.r > 240 && bottom.g > 240 && bottom.b < 20);
    EXPECT_TRUE(beyond.r > 240 && beyond.g > 240 && beyond.b > 240);  // foreshortened: white beside it
    EXPECT_TRUE(red(at(half - 10, 0)));
}
