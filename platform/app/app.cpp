#include "platform/app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/app/replay.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/icon.h"
#include "platform/os/main_loop.h"
#include "platform/os/prefs.h"
#include "platform/os/storage.h"
#include "platform/outside/links.h"
#include "platform/render/offscreen.h"
#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace fs = std::filesystem;

namespace {
// Below this a window shows too little of the game to play it.
constexpr int kMinWindowWidth = 300, kMinWindowHeight = 240;
}  // namespace

std::string usageText() {
    return "usage: plimbo [options]\n"
           "  --scene NAME        start on this scene (default: the first of the build list)\n"
           "  --size WxH          window or canvas size in pixels (default 540x960)\n"
           "  --headless          no window and no sound device (sounds that start are recorded,\n"
           "                      not played), a fixed time step of 1/60 s (the same run on every\n"
           "                      machine)\n"
           "  --real-time         headless frames kept to 60 a second of the clock on the wall\n"
           "                      (the same fixed step), so that work beside them has the time\n"
           "                      it has in a window\n"
           "  --no-preparing      make no art of the next scenes ahead (to compare with)\n"
           "  --frames N          quit after N frames\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --screenshot FILE   write the last frame as PNG when quitting\n"
           "  --data-dir DIR      where preferences, photos and the log go\n"
           "                      (default: $XDG_DATA_HOME/plimbo, photos in the pictures folder)\n"
           "  --replay FILE       drive the game from a script, one step a line:\n"
           "                        wait SECONDS | tap TARGET | press TARGET | move TARGET | release\n"
           "                        drag TARGET to TARGET over SECONDS | shot FILE | quit\n"
           "                        expect scene NAME | expect shown TARGET | expect hidden TARGET\n"
           "                        expect log TEXT (logged since the last step that is not a wait\n"
           "                        or an expect)\n"
           "                      TARGET is an object path as in the scene files (e.g. Canvas/Play),\n"
           "                      which must be on the screen to be tapped, or x,y in canvas pixels;\n"
           "                      SECONDS from 0 to 3600\n"
           "  --assets DIR        the game's assets folder (default: ./assets, else next to the program)\n"
           "  --describe          list every component with its fields, methods and slots\n"
           "  --help              this text\n";
}

AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    auto need = [&](int& i) -> std::string {
        if (i + 1 >= argc || !*argv[i + 1]) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    auto integer = [](const std::string& s, const char* what) {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(s.c_str(), &end, 10);
        if (s.empty() || !end || *end || v <= 0 || errno == ERANGE) throw std::invalid_argument(std::string(what) + " must be a whole number above 0, not \"" + s + "\"");
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--describe") o.describe = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--real-time") o.realTime = true;
        else if (a == "--no-preparing") o.prepareAhead = false;
        else if (a == "--scene") o.scene = need(i);
        else if (a == "--size") {
            std::string v = need(i);
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size must look like 540x960, not \"" + v + "\"");
            long long w = integer(v.substr(0, x), "--size width"), h = integer(v.substr(x + 1), "--size height");
            if (w > 8192 || h > 8192) throw std::invalid_argument("--size is at most 8192x8192");
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--frames") o.frames = integer(need(i), "--frames");
        else if (a == "--seconds") {
            std::string v = need(i);
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            if (v.empty() || !end || *end || !(s > 0) || !(s <= 1e7))
                throw std::invalid_argument("--seconds must be a number above 0 and at most 10000000, not \"" + v + "\"");
            o.seconds = s;
        } else if (a == "--screenshot") o.screenshot = need(i);
        else if (a == "--data-dir") o.dataDir = need(i);
        else if (a == "--replay") o.replay = need(i);
        else if (a == "--assets") o.assetsDir = need(i);
        else throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    return o;
}

namespace {
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/plimbo";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/plimbo";
    return "plimbo-data";
}

std::string findAssets(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    if (fs::exists("assets/scenes/build.json")) return "assets";
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::path(argv0);
    for (fs::path d = exe.parent_path(); !d.empty() && d != d.root_path(); d = d.parent_path()) {
        if (fs::exists(d / "assets/scenes/build.json")) return (d / "assets").string();
        if (fs::exists(d / "share/plimbo/assets/scenes/build.json")) return (d / "share/plimbo/assets").string();
    }
    return "assets";
}

// Why preferences, photos and the log cannot go to dir, which is made when missing ("" when
// they can).
std::string unusableFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        if (fs::exists(dir)) return "is not a folder";
        return "cannot be made" + (ec ? ": " + ec.message() : std::string());
    }
    std::string probe = dir + "/.plimbo-write-test-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::string("cannot be written: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

// The log file of this copy of the game in dir. A copy holds a lock on its log while it runs
// (lockFd, closed by the caller at the end); a second copy started beside it takes the next
// free name (plimbo-2.log, ...) so that two runs never write into one file.
std::string ownLogFile(const std::string& dir, int& lockFd) {
    for (int n = 1; n <= 16; ++n) {
        std::string name = n == 1 ? "plimbo" : "plimbo-" + std::to_string(n);
        std::string lock = dir + "/" + name + ".log.lock";
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) break;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lockFd = fd;
            return dir + "/" + name + ".log";
        }
        ::close(fd);
    }
    return dir + "/plimbo-" + std::to_string(::getpid()) + ".log";
}

// Runs its function when the scope is left, however it is left.
template <class F>
struct OnExit {
    F f;
    ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;
}  // namespace

int runApp(int argc, char** argv) {
    auto t0 = std::chrono::steady_clock::now();
    MainLoop::holdMemoryLoosely();
    AppOptions opt;
    try {
        opt = parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "plimbo: %s\n\n%s", e.what(), usageText().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opt.describe) {
        std::fputs(Registry::describeAll().c_str(), stdout);
        return 0;
    }
    if (opt.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Log::setEcho(true);  // every line goes to standard error
    std::string assets = findAssets(opt.assetsDir, argv[0]);
    std::string dataDir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    if (std::string why = unusableFolder(dataDir); !why.empty()) {
        if (!opt.dataDir.empty()) {
            std::fprintf(stderr, "plimbo: the data folder %s %s\n", dataDir.c_str(), why.c_str());
            return 2;
        }
        // The usual folder cannot be used: the child plays on, and nothing is saved.
        Log::error("engine: the data folder " + dataDir + " " + why + "; nothing is saved in this run");
        dataDir.clear();
    }
    int logLock = -1;
    OnExit releaseLog{[&] {
        if (logLock >= 0) ::close(logLock);
    }};
    if (!dataDir.empty()) {
        std::string logFile = ownLogFile(dataDir, logLock);
        Log::setFile(logFile);
        if (fs::path(logFile).filename() != "plimbo.log")
            Log::engine("another copy of the game is running; this one logs to " + fs::path(logFile).filename().string());
    }
    Links::setHeadless(opt.headless);

    std::optional<Replay> replay;
    try {
        Settings::load(assets);
        if (!opt.replay.empty()) replay = Replay::fromFile(opt.replay);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plimbo: %s\n", e.what());
        return 2;
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The desktop matches the window to the installed desktop entry (and its icon) by this.
    setenv("SDL_VIDEO_X11_WMCLASS", "org.plimbo.icecream", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.plimbo.icecream", 0);
    // Headless runs draw with the software renderer into a plain surface: no window and no
    // video driver to start, so a run is quick and the same on every machine.
    if (SDL_Init(opt.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) != 0) {
        std::fprintf(stderr, "plimbo: cannot start the video system: %s\n", SDL_GetError());
        return 2;
    }
    // Every way out of here closes what was opened, in the reverse order.
    OnExit closeSdl{[] {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }};
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    // A headless run plays no sound: the clips that start are recorded all the same, and no
    // audio thread has to be waited for at the end.
    if (!opt.headless) Audio::open();
    OnExit closeAudio{[] { Audio::close(); }};

    int code = 0;
    SDL_Window* win = nullptr;
    SDL_Renderer* sdlr = nullptr;
    OnExit closeWindow{[&] {
        if (!win) return;  // a headless canvas goes with its block
        if (sdlr) SDL_DestroyRenderer(sdlr);
        SDL_DestroyWindow(win);
    }};
    {
        WorldOptions wo;
        wo.assetsDir = assets;
        wo.dataDir = dataDir;
        if (!opt.dataDir.empty()) wo.picturesDir = opt.dataDir + "/Pictures";
        wo.width = opt.width;
        wo.height = opt.height;
        if (opt.headless) wo.seed = 1;
        World world(wo);
        Prefs::open(dataDir);
        // The first scene loads before the window opens, so that its art can be rasterised
        // on other threads while the graphics driver starts.
        std::string first;
        try {
            world.scenes().readBuildList();
            first = opt.scene.empty() ? (world.scenes().buildList().empty() ? "" : world.scenes().buildList()[0]) : opt.scene;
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
        // Pictures rasterised once are kept in the user's cache folder for later starts.
        if (std::string cache = Storage::cacheFolder(); !cache.empty()) PictureFolder::setDir(cache + "/pictures");
        // Found now, rasterised beside while the window opens and the first frame is built
        // (waited for on every way out).
        Renderer::Prepared ahead = Renderer::prepareAhead(world);
        // The window's icon is drawn beside too, while the graphics driver starts.
        SDL_Surface* icon = nullptr;
        OnExit freeIcon{[&] {
            if (icon) SDL_FreeSurface(icon);
        }};
        std::optional<Beside> iconing;
        if (!opt.headless) iconing.emplace([&] { icon = Icon::render(assets + "/sprites/mascot.svg", 256); });
        std::unique_ptr<Offscreen> canvas;
        if (opt.headless) {
            canvas = std::make_unique<Offscreen>(opt.width, opt.height);
            sdlr = canvas->renderer();
        } else {
            win = SDL_CreateWindow("Plimbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!win) {
                std::fprintf(stderr, "plimbo: cannot open a window: %s\n", SDL_GetError());
                return 2;
            }
            SDL_SetWindowMinimumSize(win, kMinWindowWidth, kMinWindowHeight);
            // Without a graphics device OpenGL would draw on the processor too, after some
            // 80 ms of starting and with its shaders compiled at the first frame: SDL's own
            // software renderer then draws straight into the window (the way a headless
            // canvas is drawn). SDL_RENDER_DRIVER, where it is set, still chooses.
            bool software = MainLoop::noGraphicsDevice() && !std::getenv("SDL_RENDER_DRIVER");
            if (software) {
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, not an OpenGL texture
            } else {
                sdlr = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            }
            if (!sdlr) sdlr = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
            if (software) Log::engine("no graphics device: drawing in software");
            iconing->join();
            if (icon) SDL_SetWindowIcon(win, icon);
        }
        if (!sdlr) {
            std::fprintf(stderr, "plimbo: cannot draw: %s\n", SDL_GetError());
            return 2;
        }

        Renderer renderer(sdlr, world);
        auto sizeFromRenderer = [&] {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdlr, &w, &h);
            if (w > 0 && h > 0) world.setScreenSize(w, h);
        };
        sizeFromRenderer();
        renderer.adopt(std::move(ahead));  // unless the screen came out another size
        SDL_RendererInfo info{};
        bool vsync = SDL_GetRendererInfo(sdlr, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        world.setRenderer(&renderer);
        renderer.restWhenStill(!opt.headless);
        renderer.prepareNextScenes(opt.prepareAhead);  // the scenes this one leads to, while it plays
        renderer.keepFrames(!opt.headless);
        int winW = opt.width, winH = opt.height;
        auto toCanvas = [&](int x, int y) {
            if (win) SDL_GetWindowSize(win, &winW, &winH);
            return Vec2{float(x) * float(world.screenWidth()) / float(std::max(1, winW)),
                        float(y) * float(world.screenHeight()) / float(std::max(1, winH))};
        };
        auto saveShot = [&](const std::string& path) { return renderer.savePng(path); };
        bool firstFrame = true;
        auto last = std::chrono::steady_clock::now();
        MainLoop::run([&] {
            try {
                bool running = true;
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    switch (e.type) {
                        case SDL_QUIT: running = false; break;
                        case SDL_WINDOWEVENT:
                            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) sizeFromRenderer();
                            renderer.redrawNext();  // uncovered, shown again, resized: draw it anew
                            break;
                        case SDL_MOUSEBUTTONDOWN:
                            if (e.button.button == SDL_BUTTON_LEFT) world.pointerDown(toCanvas(e.button.x, e.button.y));
                            break;
                        case SDL_MOUSEBUTTONUP:
                            if (e.button.button == SDL_BUTTON_LEFT) world.pointerUp(toCanvas(e.button.x, e.button.y));
                            break;
                        case SDL_MOUSEMOTION: world.pointerMove(toCanvas(e.motion.x, e.motion.y)); break;
                        case SDL_KEYDOWN:
                            if (e.key.keysym.sym == SDLK_ESCAPE && !opt.headless && MainLoop::mayQuit()) running = false;
                            break;
                        default: break;
                    }
                }
                if (!running) return false;
                if (replay) replay->beforeFrame(world);
                double dt = 1.0 / 60.0;
                if (!opt.headless) {
                    auto now = std::chrono::steady_clock::now();
                    dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1.0 / 240.0, 1.0 / 15.0);
                    last = now;
                }
                world.step(dt);
                if (replay) replay->afterFrame(world, saveShot);
                bool quitNow = (opt.frames > 0 && world.frame() >= opt.frames) || (opt.seconds > 0 && world.clock() + 1e-9 >= opt.seconds) ||
                               (replay && (replay->quitRequested() || (opt.headless && replay->finished())));
                if (quitNow && !opt.screenshot.empty()) {
                    if (!renderer.savePng(opt.screenshot)) {
                        std::fprintf(stderr, "plimbo: could not write %s\n", opt.screenshot.c_str());
                        code = 1;
                    }
                }
                // A window whose picture holds still is not drawn again (nor shown again); the
                // world still steps every frame, so every timing stays as it is.
                if (renderer.drewLastFrame())
                    SDL_RenderPresent(sdlr);
                else if (!opt.headless)
                    MainLoop::notShown();  // no vsync waits for it: the loop keeps the pace
                if (firstFrame) {
                    firstFrame = false;
                    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "first frame drawn %.1f ms after start", ms);
                    Log::engine(buf);
                }
                return !quitNow;
            } catch (const SceneError& e) {
                std::fprintf(stderr, "plimbo: %s\n", e.what());
                code = 2;
            } catch (const ReplayError& e) {
                std::fprintf(stderr, "plimbo: %s\n", e.what());
                code = 1;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "plimbo: unexpected error: %s\n", e.what());
                code = 1;
            }
            return false;
        }, (opt.headless && !opt.realTime) || vsync);
        // The window goes from the screen at once; the scene, the art and the sound system are
        // taken down behind it.
        if (win) SDL_HideWindow(win);
        world.setRenderer(nullptr);
    }
    return code;
}
