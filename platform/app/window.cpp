#include "platform/app/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/os/icon.h"
#include "platform/os/main_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace {
// Below this a window shows too little of the game to play it.
constexpr int kMinWindowWidth = 300, kMinWindowHeight = 240;
}  // namespace

void Devices::chooseDrivers(const AppOptions& opt) {
    if (opt.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
}

std::optional<int> Devices::start(const AppOptions& opt) {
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
    started_ = true;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    // A headless run plays no sound: the clips that start are recorded all the same, and no
    // audio thread has to be waited for at the end.
    if (!opt.headless) Audio::open();
    return std::nullopt;
}

Devices::~Devices() {
    if (!started_) return;
    Audio::close();
    TTF_Quit();
    IMG_Quit();
    // Ending SDL's sound system waits for its thread that watches for sound devices coming and
    // going, which looks every tenth of a second (ALSA's): the closed window would keep the
    // player waiting that long. The device is closed and nothing is left to keep, so that one
    // part ends with the process instead; the rest of SDL ends here.
    if (Uint32 rest = SDL_WasInit(0) & ~Uint32(SDL_INIT_AUDIO); SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(rest);
    else
        SDL_Quit();
}

std::optional<int> Window::open(const AppOptions& opt, const std::string& assets) {
    // The icon is drawn beside while the graphics driver starts (and waited for on every way
    // out, before it is freed); the window keeps a copy of it.
    SDL_Surface* icon = nullptr;
    struct FreeIcon {
        SDL_Surface*& s;
        ~FreeIcon() {
            if (s) SDL_FreeSurface(s);
        }
    } freeIcon{icon};
    Beside iconing([&] { icon = Icon::render(assets + "/sprites/mascot.svg", 256); });
    window_ = SDL_CreateWindow("Plimbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width, opt.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "plimbo: cannot open a window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    // Without a graphics device OpenGL would draw on the processor too, after some 80 ms of
    // starting and with its shaders compiled at the first frame: SDL's own software renderer
    // then draws straight into the window (the way a headless canvas is drawn).
    // SDL_RENDER_DRIVER, where it is set, still chooses.
    bool software = MainLoop::noGraphicsDevice() && !std::getenv("SDL_RENDER_DRIVER");
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, not an OpenGL texture
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (software) Log::engine("no graphics device: drawing in software");
    iconing.join();
    if (icon) SDL_SetWindowIcon(window_, icon);
    return std::nullopt;
}

void Window::hide() {
    if (window_) SDL_HideWindow(window_);
}

Window::~Window() {
    if (!window_) return;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::optional<int> openDrawTarget(const AppOptions& opt, const std::string& assets, Window& window, DrawTarget& target) {
    if (opt.headless) {
        target.canvas = std::make_unique<Offscreen>(opt.width, opt.height);
        target.renderer = target.canvas->renderer();
    } else {
        if (std::optional<int> failed = window.open(opt, assets)) return failed;
        target.renderer = window.renderer();
    }
    if (!target.renderer) {
        std::fprintf(stderr, "plimbo: cannot draw: %s\n", SDL_GetError());
        return 2;
    }
    return std::nullopt;
}

void sizeWorldToScreen(World& world, SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w > 0 && h > 0) world.setScreenSize(w, h);
}

void startRenderer(Renderer& renderer, World& world, SDL_Renderer* drawTo, const AppOptions& opt, Renderer::Prepared ahead) {
    sizeWorldToScreen(world, drawTo);
    renderer.adopt(std::move(ahead));
    world.setRenderer(&renderer);
    renderer.restWhenStill(!opt.headless);
    renderer.prepareNextScenes(opt.prepareAhead);
    renderer.keepFrames(!opt.headless);
}
