// The picture area: a portrait game in a window of any shape draws in the largest portrait
// part of it, and a press lands on what is drawn under the finger.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/app/replay.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/outside/parental_gate.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "probe.h"
#include "support/frames.h"
#include "support/test_world.h"

namespace {
int countOf(const std::string& e) { return int(std::count(Probe::events.begin(), Probe::events.end(), e)); }

// A camera fitted to the 1080 x 1920 reference, a world box, and buttons in three corners
// of the canvas and at its centre.
const char* kScene = R"({ "objects": [
  { "name": "Cam", "position": [0, 0, -10], "components": [
      { "type": "Camera", "size": 9.6 },
      { "type": "CameraScreenResolution", "initialresx": 1080, "initialresy": 1920, "cam": "Cam" } ] },
  { "name": "Box", "position": [2, -3, 0], "components": [
      { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Probe", "label": "box" } ] },
  { "name": "UI", "components": [{ "type": "Canvas" }], "children": [
    { "name": "TopLeft", "rect": { "anchor": [0, 1], "size": [160, 160] }, "position": [100, -100],
      "components": [{ "type": "Image" }, { "type": "Button", "onClick": [{ "target": "Box", "component": "Probe", "method": "pick", "arg": 1 }] }] },
    { "name": "BottomRight", "rect": { "anchor": [1, 0], "size": [160, 160] }, "position": [-100, 100],
      "components": [{ "type": "Image" }, { "type": "Button", "onClick": [{ "target": "Box", "component": "Probe", "method": "pick", "arg": 2 }] }] },
    { "name": "Middle", "rect": { "anchor": [0.5, 0.5], "size": [100, 100] }, "position": [-200, 300],
      "components": [{ "type": "Image" }, { "type": "Button", "onClick": [{ "target": "Box", "component": "Probe", "method": "pick", "arg": 3 }] }] } ] }
]})";

struct Shape {
    int width, height;
    ScreenRect view;  // where the picture goes
    friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }
};

class PictureArea : public ::testing::TestWithParam<Shape> {};
}  // namespace

TEST_P(PictureArea, PressesLandOnWhatIsDrawnUnderTheFinger) {
    const Shape& s = GetParam();
    Probe::events.clear();
    TestWorld w{fixtureAssets(), s.width, s.height};
    w.world().setShapeRange(9.0f / 21.0f, 3.0f / 4.0f);
    w.load("One");
    for (auto* n : {"Main Camera", "Red", "Blue", "Canvas", "Burst"}) w.world().destroy(w.find(n));
    w.fixture(kScene);
    w.step();  // the fit
    EXPECT_EQ(w.world().view(), s.view);
    // The fit keeps the reference width inside the picture, and the canvas lies on the world:
    // a user-interface point 100 canvas units from the centre is one world unit from it.
    auto* cam = Camera::mainCamera();
    EXPECT_NEAR(cam->halfWidth(), 5.4f, 1e-3);
    Vec2 ui = w.screenOf("UI/Middle");
    Vec2 world = cam->worldToScreen({-2, 3, 0});
    EXPECT_NEAR(ui.x, world.x, 0.5f);
    EXPECT_NEAR(ui.y, world.y, 0.5f);
    // A tap on each button's centre reaches it; the corners stay inside the picture.
    int arg = 0;
    for (const char* b : {"UI/TopLeft", "UI/BottomRight", "UI/Middle"}) {
        ++arg;
        Vec2 at = w.screenOf(b);
        EXPECT_TRUE(s.view.contains(at)) << b;
        w.tapAt(at);
        EXPECT_EQ(countOf("pick:box:" + std::to_string(arg)), 1) << b;
    }
    w.tapAt(cam->worldToScreen({2, -3, 0}));
    EXPECT_EQ(countOf("down:box"), 1);
    // A press in a band beside the picture reaches nothing.
    std::vector<Vec2> bands;
    if (s.view.x > 0) bands.push_back({s.view.x / 2, s.view.centre().y});
    if (s.view.y > 0) bands.push_back({s.view.centre().x, s.view.y + s.view.h + s.view.y / 2});
    for (Vec2 p : bands) {
        EXPECT_EQ(InputSystem::of(w.world()).uiHit(p), nullptr);
        EXPECT_EQ(InputSystem::of(w.world()).worldHit(p), nullptr);
    }
}

// The game itself reads its shapes from its settings: the menu's Play answers a tap on every
// window shape.
TEST_P(PictureArea, TheMenusPlayAnswersOnEveryWindowShape) {
    const Shape& s = GetParam();
    TestWorld w{shippedAssets(), s.width, s.height};
    EXPECT_EQ(w.world().view(), s.view);
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    w.step();
    w.tap("Canvas/Play");
    w.advance(1.1);
    EXPECT_EQ(w.scene(), "Selction");
}

// The dim behind the consent panel, the rating panel and the grown-ups' question darkens the
// whole window, the bands beside the picture as much as the picture's own edge.
TEST_P(PictureArea, TheDimBehindAPanelCoversTheWholeWindow) {
    const Shape& s = GetParam();
    if (s.view == ScreenRect{0, 0, float(s.width), float(s.height)}) return;  // no bands
    auto brightness = [](const Frame& f, int x, int y) {
        SDL_Color c = f.at(x, y);
        return int(c.r) + c.g + c.b;
    };
    // A pixel in a band and one just inside the picture's edge beside it.
    int bx = s.view.x > 0 ? int(s.view.x / 2) : s.width / 2, by = s.view.x > 0 ? s.height / 2 : int(s.view.y / 2);
    int px = s.view.x > 0 ? int(s.view.x) + 2 : bx, py = s.view.x > 0 ? by : int(s.view.y) + 2;
    const std::vector<std::pair<const char*, std::function<void(TestWorld&)>>> panels = {
        {"consent", [](TestWorld&) {}},
        {"rating", [](TestWorld& w) { w.obj("Canvas/rateus")->setActive(true); }},
        {"grown-ups' question", [](TestWorld&) { ASSERT_TRUE(ParentalGate::ask("a link", [] {})); }},
    };
    for (const auto& [name, open] : panels) {
        SCOPED_TRACE(name);
        TestWorld w{shippedAssets(), s.width, s.height};
        if (std::string(name) != "consent") agreedOnAnEarlierStart();
        Offscreen canvas(s.width, s.height);
        Renderer r(canvas.renderer(), w.world());
        w.load("Main_Page");
        w.step(2);
        r.draw();
        Frame bright = readFrame(r);
        if (std::string(name) == "consent") {
            ASSERT_TRUE(w.shown("Canvas/PrivacyMenu"));
            // The menu as it is without the panel, to compare with.
            w.obj("Canvas/PrivacyMenu")->setActive(false);
            w.step(1);
            r.draw();
            bright = readFrame(r);
            w.obj("Canvas/PrivacyMenu")->setActive(true);
        } else {
            open(w);
        }
        w.step(2);
        r.draw();
        Frame dim = readFrame(r);
        ASSERT_FALSE(dim.px.empty());
        int band = brightness(dim, bx, by), edge = brightness(dim, px, py);
        EXPECT_LT(band, brightness(bright, bx, by) * 3 / 4) << "the band beside the picture stays bright";
        EXPECT_LT(band, edge + 60) << "the band " << band << " is brighter than the dimmed picture " << edge;
    }
}

// The bands beside the picture show a backdrop sprite's band picture where it names one (the
// backdrop without its props) and the sprite itself where it does not; the picture always
// shows the sprite. A red wall with a blue band picture, and a red floor without one.
TEST(PictureArea, TheBandsShowABackdropsBandPictureInsteadOfItsProps) {
    ScratchAssets assets({"Bands"});
    std::ofstream(assets.dir() + "/settings.json") << R"({ "tallest_screen": "9:21", "widest_screen": "3:4" })";
    assets.scene("Bands", R"({ "objects": [
      { "name": "Cam", "position": [0, 0, -10], "components": [
          { "type": "Camera", "size": 9.6, "background": "#000000" },
          { "type": "CameraScreenResolution", "initialresx": 1080, "initialresy": 1920, "cam": "Cam" } ] },
      { "name": "Wall", "position": [0, 5, 0], "scale": [12, 10, 1], "components": [
          { "type": "SpriteRenderer", "sprite": "red", "band": "blue", "backdrop": true } ] },
      { "name": "Floor", "position": [0, -5, 0], "scale": [12, 10, 1], "components": [
          { "type": "SpriteRenderer", "sprite": "red", "backdrop": true } ] } ] })");
    TestWorld w{assets.dir(), 960, 540};
    w.load("Bands");
    Offscreen canvas(960, 540);
    Renderer r(canvas.renderer(), w.world());
    w.step(2);
    r.draw();
    Frame f = readFrame(r);
    ASSERT_FALSE(f.px.empty());
    ScreenRect v = w.world().view();
    ASSERT_GT(v.x, 20);  // bands left and right
    auto isRed = [](SDL_Color c) { return c.r > 2 * c.b + 40; };
    auto isBlue = [](SDL_Color c) { return c.b > 2 * c.r + 40; };
    int top = int(v.y + v.h / 4), foot = int(v.y + v.h * 3 / 4);
    for (int x : {int(v.x) - 10, int(v.x + v.w) + 10}) {
        EXPECT_TRUE(isBlue(f.at(x, top))) << "the wall's band at x " << x;
        EXPECT_TRUE(isRed(f.at(x, foot))) << "the floor, mirrored, at x " << x;
    }
    EXPECT_TRUE(isRed(f.at(int(v.x) + 10, top)));  // the picture shows the wall itself
    EXPECT_TRUE(isRed(f.at(int(v.x + v.w) - 10, top)));
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapes, PictureArea,
    ::testing::Values(Shape{960, 540, {278, 0, 405, 540}},       // landscape: bands left and right
                      Shape{800, 800, {100, 0, 600, 800}},       // square
                      Shape{1200, 300, {488, 0, 225, 300}},      // very wide
                      Shape{360, 1000, {0, 80, 360, 840}},       // taller than the tallest phone
                      Shape{1080, 1920, {0, 0, 1080, 1920}},     // the reference phone
                      Shape{1080, 2400, {0, 0, 1080, 2400}},     // a tall phone
                      Shape{1536, 2048, {0, 0, 1536, 2048}}),    // a tablet
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST(PictureArea, KeepsClearOfTheInsetsAndFollowsAResize) {
    TestWorld w{fixtureAssets(), 1080, 1920};
    EXPECT_EQ(w.world().view(), (ScreenRect{0, 0, 1080, 1920}));  // no shapes set: the whole screen
    w.world().setShapeRange(9.0f / 21.0f, 3.0f / 4.0f);
    w.world().setInsets(0, 160);  // a banner along the bottom
    EXPECT_EQ(w.world().view(), (ScreenRect{0, 0, 1080, 1760}));
    w.world().setScreenSize(1600, 1000);
    EXPECT_EQ(w.world().view(), (ScreenRect{485, 0, 630, 840}));
    w.world().setInsets(0, 0);
    EXPECT_EQ(w.world().view(), (ScreenRect{425, 0, 750, 1000}));
}

TEST(PictureArea, ABadShapeInTheSettingsNamesTheFileAndTheField) {
    auto dir = std::filesystem::temp_directory_path() / ("plimbo-shape-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* bad : {"tall", "9:0", "0:21", ":21", "9:", "9:21:3", "-9:21"}) {
        std::ofstream(dir / "settings.json") << R"({ "tallest_screen": ")" << bad << R"(" })";
        try {
            Settings::load(dir.string());
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("settings.json: field \"tallest_screen\""), std::string::npos) << m;
        }
    }
    std::filesystem::remove_all(dir);
    Settings::load(fixtureAssets());
}

// Art anchored to an edge keeps its distance to that edge as on the reference screen; art
// anchored to the middle stays where it is; a stage set to shrink does so on shorter screens.
TEST(ScreenAnchor, KeepsArtAtItsEdgeOnEveryHeight) {
    for (auto [width, height] : {std::pair{1080, 1920}, {1536, 2048}, {1080, 2400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestWorld w{fixtureAssets(), width, height};
        w.load("One");
        w.world().destroy(w.find("Main Camera"));
        w.fixture(R"({ "objects": [
          { "name": "Cam", "position": [0, 0, -10], "components": [
              { "type": "Camera", "size": 9.6 },
              { "type": "CameraScreenResolution", "initialresx": 1080, "initialresy": 1920, "cam": "Cam" } ] },
          { "name": "Awning", "position": [0, 8, 0], "components": [{ "type": "ScreenAnchor", "anchorY": 1 }] },
          { "name": "Shelf", "position": [0, -7, 0], "components": [{ "type": "ScreenAnchor", "anchorY": 0 }] },
          { "name": "Machine", "position": [0, 2, 0], "components": [{ "type": "ScreenAnchor" }] },
          { "name": "Stage", "position": [0, 2.7, 0], "scale": 0.8, "components": [{ "type": "ScreenAnchor", "shrink": 0.6, "pivotY": -1.8 }] } ] })");
        float top = Camera::mainCamera()->size;  // the camera sits at 0
        EXPECT_NEAR(w.obj("Awning")->position().y, top - 1.6f, 1e-3);
        EXPECT_NEAR(w.obj("Shelf")->position().y, -top + 2.6f, 1e-3);
        EXPECT_NEAR(w.obj("Machine")->position().y, 2.0f, 1e-3);
        // Shorter than the reference, the stage also shrinks about its pivot: 0.85 on a tablet.
        float k = 1.0f - 0.6f * (1.0f - std::min(1.0f, top / 9.6f));
        EXPECT_NEAR(w.obj("Stage")->localScale.x, 0.8f * k, 1e-4);
        EXPECT_NEAR(w.obj("Stage")->position().y, -1.8f + 4.5f * k, 1e-3);
        if (height == 2048) {
            EXPECT_NEAR(k, 0.85f, 1e-4);
        }
    }
}

// A camera anchored to the bottom on short screens and to the middle on tall ones: on the
// tablet its view keeps the reference's bottom edge (the world stands where it stood above the
// controls at the bottom), on a tall phone it stays centred; a press maps through the moved
// camera onto the world.
TEST(ScreenAnchor, ACameraCanKeepTheBottomEdgeOnShortScreensOnly) {
    struct Case {
        int width, height;
        float cameraY;
    } cases[] = {{1080, 1920, 0}, {1536, 2048, 7.2f - 9.6f}, {960, 540, 7.2f - 9.6f}, {1080, 2400, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Probe::events.clear();
        TestWorld w{fixtureAssets(), c.width, c.height};
        w.world().setShapeRange(9.0f / 21.0f, 3.0f / 4.0f);
        w.load("One");
        for (auto* n : {"Main Camera", "Red", "Blue", "Canvas", "Burst"}) w.world().destroy(w.find(n));
        w.fixture(R"({ "objects": [
          { "name": "Cam", "position": [0, 0, -10], "components": [
              { "type": "Camera", "size": 9.6 },
              { "type": "CameraScreenResolution", "initialresx": 1080, "initialresy": 1920, "cam": "Cam" },
              { "type": "ScreenAnchor", "anchorY": 1, "tallAnchorY": 0.5 } ] },
          { "name": "Box", "position": [2, -8, 0], "components": [
              { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Probe", "label": "box" } ] } ] })");
        w.step();
        Camera* cam = Camera::mainCamera();
        EXPECT_NEAR(cam->owner()->position().y, c.cameraY, 1e-3);
        if (cam->size < 9.6f) {
            EXPECT_NEAR(cam->owner()->position().y - cam->size, -9.6f, 1e-3);  // the bottom edge
        }
        w.tapAt(cam->worldToScreen({2, -8, 0}));
        EXPECT_EQ(countOf("down:box"), 1);
    }
}

// A replay's press on the advert may fall in the bands: the advert covers the whole window.
// An object of the scene must lie in the picture.
TEST(PictureArea, AReplayPressesTheAdvertInTheBandsButNoSceneObjectThere) {
    TestWorld w{fixtureAssets(), 960, 540};
    w.world().setShapeRange(9.0f / 21.0f, 3.0f / 4.0f);
    w.load("One");
    Vec2 band{900, 30}, picture{480, 270};
    EXPECT_NO_THROW(Replay::checkOnScreen(w.world(), "overlay:close", band, "here"));
    EXPECT_THROW(Replay::checkOnScreen(w.world(), "Canvas/Play", band, "here"), ReplayError);
    EXPECT_NO_THROW(Replay::checkOnScreen(w.world(), "Canvas/Play", picture, "here"));
}
