/*
 * Builds a World over an assets folder and a data folder and drives it by hand in frames of 1/60
 * s. Pointer input rests on three primitives, pressAt, moveTo and release, which each pass the
 * pointer to the world and then run one frame; taps, drags and the gate's answers are made of
 * these, after paths are turned into screen points. The log, play records, opened links, settings
 * and preferences belong to the whole process, so constructing a second TestWorld also clears the
 * records of the first.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/replay.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/prefs.h"
#include "platform/outside/ad_network.h"
#include "platform/outside/ad_screen.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"

namespace fs = std::filesystem;

std::string sourceDir() { return PLIMBO_SOURCE_DIR; }
std::string shippedAssets() { return sourceDir() + "/assets"; }
std::string fixtureAssets() { return sourceDir() + "/tests/fixtures/assets"; }

// Writes to the preferences open at the moment, so a TestWorld must be alive: its constructor
// opens them and its destructor closes them.
void agreedOnAnEarlierStart() { Prefs::setInt("agreedprivacy", 1); }

std::vector<std::string> shippedBuildList() {
    std::ifstream in(shippedAssets() + "/scenes/build.json");
    // A missing file or a missing "scenes" key throws here rather than giving an empty list.
    return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

ScratchAssets::ScratchAssets(const std::vector<std::string>& buildList) {
    static int n = 0;
    fs::path dir = fs::temp_directory_path() / ("plimbo-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    // A folder left by an earlier process with the same id has to go first, as the copy fails on
    // files that already exist.
    fs::remove_all(dir);
    fs::copy(fixtureAssets(), dir, fs::copy_options::recursive);
    nlohmann::json list{{"scenes", buildList}};
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // world reads it.
    std::ofstream(dir / "scenes/build.json") << list.dump();
    dir_ = dir.string();
}

ScratchAssets::~ScratchAssets() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string ScratchAssets::scene(const std::string& name, const std::string& text) const {
    std::string path = dir_ + "/scenes/" + name + ".json";
    std::ofstream(path) << text;
    return path;
}

TestWorld::TestWorld(const std::string& assets, int width, int height, const std::string& dataDir) {
    if (dataDir.empty()) {
        static int n = 0;
        auto base = fs::temp_directory_path() / ("plimbo-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(base);
        fs::create_directories(base);
        dataDir_ = base.string();
        // Only a folder made here is removed at the end; one passed in stays, so a later TestWorld
        // can start from its data.
        ownDataDir_ = true;
    } else {
        dataDir_ = dataDir;
    }
    Log::setEcho(false);
    Log::clear();
    Audio::clearPlayed();
    Audio::setListenerVolume(1.0f);
    Links::clearOpened();
    Links::setHeadless(true);
    Settings::load(assets);
    WorldOptions o;
    o.assetsDir = assets;
    o.dataDir = dataDir_;
    o.picturesDir = dataDir_ + "/Pictures";
    o.width = width;
    o.height = height;
    o.seed = 1;
    world_ = std::make_unique<World>(o);
    // Ad networks that never answer unless a test tells them to (a test may put its own in).
    AdService::of(*world_).useNetworks(std::make_unique<TestAdNetwork>("primary"),
                                       std::make_unique<TestAdNetwork>("second", std::vector<std::string>{"rewardedVideo"}));
    Prefs::open(dataDir_);
    world_->scenes().readBuildList();
}

TestWorld::~TestWorld() {
    // The world lets go of the renderer before either is destroyed, and the canvas goes last
    // because the renderer was built on it.
    if (renderer_) world_->setRenderer(nullptr);
    world_.reset();
    renderer_.reset();
    canvas_.reset();
    Prefs::close();
    if (ownDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

Renderer& TestWorld::drawFrames() {
    // Made once, at the screen size of the first call; later calls return the same renderer.
    if (!renderer_) {
        canvas_ = std::make_unique<Offscreen>(world_->screenWidth(), world_->screenHeight());
        renderer_ = std::make_unique<Renderer>(canvas_->renderer(), *world_);
        world_->setRenderer(renderer_.get());
    }
    return *renderer_;
}

std::vector<unsigned char> TestWorld::pixels(int& w, int& h) const {
    std::vector<unsigned char> px;
    w = h = 0;
    if (renderer_) renderer_->readPixels(px, w, h);
    return px;
}

void TestWorld::load(const std::string& scene) {
    // A request only queues the load, and the step carries it out. On failure the assertion leaves
    // this function only, so the calling test runs on.
    ASSERT_TRUE(world_->scenes().requestLoad(scene)) << scene;
    step();
}

void TestWorld::fixture(const std::string& text) {
    auto doc = nlohmann::json::parse(text);
    world_->scenes().instantiateJson(doc, "fixture", world_->scenes().activeHandle());
    step();
}

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) world_->step(1.0 / 60.0);
}

// Rounds to the nearest frame: 0.99 s gives 59.9, cut to 59 frames, and 0.005 s gives 0.8, so none
// runs.
void TestWorld::advance(double seconds) { step(int(seconds * 60.0 + 0.5)); }
std::string TestWorld::scene() const { return world_->scenes().activeName(); }

GameObject* TestWorld::find(const std::string& path) const { return world_->findPath(path); }

GameObject* TestWorld::obj(const std::string& path) const {
    GameObject* o = world_->findPath(path);
    // The failure is recorded but the call still returns null, so callers have to check.
    EXPECT_NE(o, nullptr) << "no object " << path << " in scene " << scene();
    return o;
}

bool TestWorld::shown(const std::string& path) const {
    GameObject* o = obj(path);
    return o && o->activeInHierarchy();
}

Vec2 TestWorld::screenOf(const std::string& path) const { return Replay::screenPoint(*world_, path, "test"); }

ScreenRect TestWorld::screenBox(const std::string& path) const {
    GameObject* o = obj(path);
    if (!o) return {};
    Vec2 a, b;  // two opposite corners on the screen
    if (auto* rt = o->get<RectTransform>(); rt && rt->canvas()) {
        Rect r = rt->canvasRect();
        a = rt->canvas()->canvasToScreen({r.x, r.y + r.h});
        b = rt->canvas()->canvasToScreen({r.x + r.w, r.y});
    } else if (auto* sr = o->get<SpriteRenderer>(); sr && sr->sprite && Camera::mainCamera()) {
        Vec3 c = o->position(), s = o->lossyScale();
        // Half sizes at 100 pixels to a world unit: 256 pixels at scale 1.5 give 1.92. A mirrored
        // sprite's negative scale counts as positive.
        float hw = sr->sprite->width / 200.0f * std::abs(s.x), hh = sr->sprite->height / 200.0f * std::abs(s.y);
        a = Camera::mainCamera()->worldToScreen({c.x - hw, c.y + hh, c.z});
        b = Camera::mainCamera()->worldToScreen({c.x + hw, c.y - hh, c.z});
    } else {
        ADD_FAILURE() << path << " draws nothing to measure";
        return {};
    }
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TestWorld::tapAt(Vec2 p) {
    pressAt(p);
    release();
}
void TestWorld::tap(const std::string& path) { tapAt(screenOf(path)); }
void TestWorld::press(const std::string& path) { pressAt(screenOf(path)); }

void TestWorld::pressAt(Vec2 p) {
    world_->pointerMove(p);
    world_->pointerDown(p);
    step();
}

void TestWorld::moveTo(Vec2 p) {
    world_->pointerMove(p);
    step();
}

void TestWorld::release() {
    // Lifts where the pointer last was, so a drag ends at its last moveTo.
    world_->pointerUp(world_->pointer());
    step();
}

void TestWorld::drag(const std::string& from, Vec2 to, int frames, bool hold) {
    Vec2 a = screenOf(from);
    pressAt(a);
    // With 20 frames the pointer moves 5% of the way each time and the last move lands exactly on
    // the target; press and release make it 22 frames.
    for (int i = 1; i <= frames; ++i) moveTo(a + (to - a) * (float(i) / float(frames)));
    if (!hold) release();
}

void TestWorld::dragTo(const std::string& from, const std::string& to, int frames, bool hold) {
    // The target's point is taken before the press, so it stays fixed even if that object moves
    // during the drag.
    drag(from, screenOf(to), frames, hold);
}

void TestWorld::answerGate(bool right) {
    int n = ParentalGate::answer();
    ASSERT_TRUE(ParentalGate::showing() && n > 0) << "no question of the grown-ups' gate on screen";
    // A wrong answer is one off: 41 becomes 42, but 99 goes down to 98 to avoid a third digit.
    if (!right) n = n == 99 ? 98 : n + 1;
    // Digits go in from the left: 42 taps Key4, then Key2, two frames each.
    for (char d : std::to_string(n)) tap(std::string("ParentalGate/Panel/Key") + d);
    tap("ParentalGate/Panel/KeyOK");
}
