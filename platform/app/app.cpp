#include "platform/app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/app/folders.h"
#include "platform/app/frame_loop.h"
#include "platform/app/options.h"
#include "platform/app/replay.h"
#include "platform/app/window.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/main_loop.h"
#include "platform/os/prefs.h"
#include "platform/os/storage.h"
#include "platform/outside/links.h"
#include "platform/render/picture_folder.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace {
using Clock = std::chrono::steady_clock;

// The settings from the assets, and the replay script when one is asked for. Either one
// unreadable ends the run: the message on standard error, and the exit code.
std::optional<int> readSettings(const AppOptions& opt, const std::string& assets, std::optional<Replay>& replay) {
    try {
        Settings::load(assets);
        if (!opt.replay.empty()) replay = Replay::fromFile(opt.replay);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plimbo: %s\n", e.what());
        return 2;
    }
    return std::nullopt;
}

WorldOptions worldOptions(const AppOptions& opt, const Folders& folders) {
    WorldOptions wo;
    wo.assetsDir = folders.assets();
    wo.dataDir = folders.data();
    if (!opt.dataDir.empty()) wo.picturesDir = opt.dataDir + "/Pictures";
    wo.width = opt.width;
    wo.height = opt.height;
    if (opt.headless) wo.seed = 1;
    return wo;
}

// The first scene (--scene, else the first of the build list), loaded before the window
// opens so that its art can be rasterised on other threads while the graphics driver starts.
// A scene that is not in the build list, or cannot be read, ends the run.
std::optional<int> loadFirstScene(World& world, const AppOptions& opt) {
    try {
        world.scenes().readBuildList();
        std::string first = opt.scene.empty() ? (world.scenes().buildList().empty() ? "" : world.scenes().buildList()[0]) : opt.scene;
        if (world.scenes().buildIndex(first) < 0) {
            std::string names;
            for (const auto& n : world.scenes().buildList()) names += (names.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "plimbo: no scene \"%s\" in the build list; the scenes are: %s\n", first.c_str(), names.c_str());
            return 2;
        }
        world.scenes().loadNow(first);  // so that a replay's first step already sees it
    } catch (const std::exception& e) {  // SceneError names the file, object and field
        std::fprintf(stderr, "plimbo: %s\n", e.what());
        return 2;
    }
    return std::nullopt;
}

// The window goes from the screen at once; the scene, the art and the sound system are taken
// down behind it, as the run's parts go in the reverse of their making.
void closeRun(Window& window, World& world) {
    window.hide();
    world.setRenderer(nullptr);
}

// Everything a run opens, in the order it opens it; whichever way the run ends, it closes in
// the reverse order. It lies in runApp's own frame, and so does everything the frames use: in
// the browser the frames go on after the calls that started them have left (MainLoop::run
// never returns there), and only runApp's frame is certain to stay as it is.
struct Run {
    AppOptions opt;
    Folders folders;
    std::optional<Replay> replay;
    Devices devices;
    Window window;  // taken down after the world
    std::optional<World> world;
    Renderer::Prepared ahead;  // the first scene's art, rasterised beside while the window opens
    DrawTarget target;         // a headless canvas goes before the world
    std::optional<Renderer> renderer;
    std::optional<FrameLoop> frames;
};
}  // namespace

int runApp(int argc, char** argv) {
    auto started = Clock::now();
    MainLoop::holdMemoryLoosely();
    Run run;
    const AppOptions& opt = run.opt;
    if (std::optional<int> done = readOptions(argc, argv, run.opt)) return *done;
    Devices::chooseDrivers(opt);
    Log::setEcho(true);  // every line goes to standard error
    if (std::optional<int> failed = run.folders.open(opt, argv[0])) return *failed;
    Links::setHeadless(opt.headless);
    if (std::optional<int> failed = readSettings(opt, run.folders.assets(), run.replay)) return *failed;
    if (std::optional<int> failed = run.devices.start(opt)) return *failed;

    World& world = run.world.emplace(worldOptions(opt, run.folders));
    Prefs::open(run.folders.data());
    if (std::optional<int> failed = loadFirstScene(world, opt)) return *failed;
    // Pictures rasterised once are kept in the user's cache folder for later starts.
    if (std::string cache = Storage::cacheFolder(); !cache.empty()) PictureFolder::setDir(cache + "/pictures");
    // Found now, rasterised beside while the window opens and the first frame is built
    // (waited for on every way out).
    run.ahead = Renderer::prepareAhead(world);
    if (std::optional<int> failed = openDrawTarget(opt, run.folders.assets(), run.window, run.target)) return *failed;

    Renderer& renderer = run.renderer.emplace(run.target.renderer, world);
    startRenderer(renderer, world, run.target.renderer, opt, std::move(run.ahead));
    FrameLoop& frames = run.frames.emplace(opt, world, renderer, run.target.renderer, run.window.sdl(),
                                           run.replay ? &*run.replay : nullptr, started);
    int code = frames.run();
    closeRun(run.window, world);
    return code;
}
