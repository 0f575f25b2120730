// A headless world for tests: loads a shipped scene or a fixture, steps the clock by hand,
// presses, drags and releases on objects by path or at points, and reads objects, logs and
// preferences (kept in a temporary data folder). Each TestWorld is a fresh run of the game,
// with ad networks that stay silent unless a test puts its own in (AdService::useNetworks).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

class GameObject;
class Offscreen;
class Renderer;

std::string sourceDir();
std::string shippedAssets();   // the game's assets folder
std::string fixtureAssets();   // tests/fixtures/assets
// The scenes of the game's build list, read from the file (usable before any world exists,
// as in the rows of a table of tests).
std::vector<std::string> shippedBuildList();

// A player who agreed on the consent panel at an earlier start: the main menu asks nothing and
// shows Play. Call it on a TestWorld's data folder before loading "Main_Page".
void agreedOnAnEarlierStart();

// A copy of the fixture assets in a temporary folder whose build list is given, for tests
// that need scene files of their own (damaged ones among them). Removed again at the end.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::vector<std::string>& buildList);
    ~ScratchAssets();
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;
    const std::string& dir() const { return dir_; }
    // Writes scenes/NAME.json; returns its path.
    std::string scene(const std::string& name, const std::string& text) const;

private:
    std::string dir_;
};

class TestWorld {
public:
    explicit TestWorld(const std::string& assetsDir = shippedAssets(), int width = 1080, int height = 1920,
                       const std::string& dataDir = "");
    ~TestWorld();

    World& world() { return *world_; }
    // Draws every frame from now on with the software renderer at the world's screen size,
    // as a headless run does (photos need a drawn frame). Returns the renderer.
    Renderer& drawFrames();
    // The last drawn frame, RGBA, row by row from the top.
    std::vector<unsigned char> pixels(int& w, int& h) const;
    const std::string& dataDir() const { return dataDir_; }

    // Loads a scene of the build list now and runs its first frame.
    void load(const std::string& scene);
    // Instantiates a fixture (JSON text of a scene) into the current scene and runs a frame.
    void fixture(const std::string& jsonText);

    void step(int frames = 1);
    void advance(double seconds);  // whole frames of 1/60 s
    std::string scene() const;

    GameObject* obj(const std::string& path) const;  // fails the test when missing
    GameObject* find(const std::string& path) const;  // nullptr when missing
    bool shown(const std::string& path) const;
    template <class T>
    T* comp(const std::string& path) const {
        auto* o = obj(path);
        return o ? o->get<T>() : nullptr;
    }

    Vec2 screenOf(const std::string& path) const;
    // Where an object draws on the screen, in pixels from the top left: a user-interface
    // object's rectangle, or a world sprite's picture at its scale.
    ScreenRect screenBox(const std::string& path) const;
    void tap(const std::string& path);  // press and release over two frames
    void tapAt(Vec2 screen);
    void press(const std::string& path);
    void pressAt(Vec2 screen);
    void moveTo(Vec2 screen);
    void release();
    // Drag from an object to a point (or object) over a number of frames; release at the end
    // unless hold is true.
    void drag(const std::string& from, Vec2 to, int frames = 20, bool hold = false);
    void dragTo(const std::string& from, const std::string& to, int frames = 20, bool hold = false);

    // Types a number on the grown-ups' gate's pad and presses OK: the number it asks (right),
    // or one next to it (wrong). Fails the test when no question is up.
    void answerGate(bool right = true);

private:
    std::unique_ptr<Offscreen> canvas_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<World> world_;
    std::string dataDir_;
    bool ownDataDir_ = false;
};
