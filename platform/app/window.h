// Where a run draws: SDL with its picture and font libraries and the sound device, then the
// game's window or, headless, a canvas in memory.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/app/options.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Window;
class World;

// SDL, SDL_image and SDL_ttf, and the sound device of a run in a window: started before the
// window opens, closed in the reverse order once it is gone.
class Devices {
public:
    Devices() = default;
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // A headless run has SDL start no video driver and no sound device (set before anything
    // else starts).
    static void chooseDrivers(const AppOptions& opt);
    // Starts them. When the video system cannot start, the run ends: the message on standard
    // error, and the exit code.
    std::optional<int> start(const AppOptions& opt);

private:
    bool started_ = false;
};

// The game's window and the renderer that draws into it (neither in a headless run); taken
// down after the world.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens it at the options' size, with the mascot as its icon (drawn beside while the
    // graphics driver starts) and the best renderer it can have. A window that cannot open
    // ends the run: the message, and the exit code.
    std::optional<int> open(const AppOptions& opt, const std::string& assets);
    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }  // null when none could be made
    // Off the screen at once, while the rest is taken down behind it.
    void hide();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// What the frames are drawn with: the window's renderer, or a headless run's canvas.
struct DrawTarget {
    std::unique_ptr<Offscreen> canvas;  // headless only; it goes before the world
    SDL_Renderer* renderer = nullptr;
};

// Opens the window (kept by window) or the headless canvas. With nothing to draw with the
// run ends: the message, and the exit code.
std::optional<int> openDrawTarget(const AppOptions& opt, const std::string& assets, Window& window, DrawTarget& target);

// Gives the world the size of what the renderer draws into (a window's pixels, which may be
// more than its size in points).
void sizeWorldToScreen(World& world, SDL_Renderer* renderer);

// The renderer takes over the world's drawing: the world gets the size it draws into, the
// art found ahead is taken in (unless the screen came out another size), a window's still
// frames are not drawn again, and the scenes this one leads to are prepared while it plays.
void startRenderer(Renderer& renderer, World& world, SDL_Renderer* drawTo, const AppOptions& opt, Renderer::Prepared ahead);
