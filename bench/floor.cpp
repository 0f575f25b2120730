// The floor the game's whole-process figures are measured against (bench/measure.py): a bare
// SDL program doing the least the game must do, started the same way. Modes:
//   first-frame W H   start video and sound, open a window (or the offscreen canvas under
//                     SDL_VIDEODRIVER=offscreen), clear it, show it once, quit; prints
//                     "first frame N ms" (from main to the frame shown)
//   idle W H          a window shown once, then waiting for events until closed: what a
//                     window costs when nothing is drawn
//   surface W H       what a headless run of the game draws with: no video driver, SDL's
//                     software renderer on a surface in memory; cleared, shown once, quit
//   pictures W H LIST as surface, after rasterising the pictures LIST names (a line each:
//                     "WIDTH HEIGHT PATH", an SVG file) at those sizes with SDL_image, on as
//                     many threads as the cores the process may use: what a first start's
//                     first frame must rasterise at the least
// In all, a close request (or SIGTERM) ends the program at once.
#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
struct Picture {
    int w = 0, h = 0;
    std::string path;
};

// Rasterises every picture once, each on whichever thread comes to it first.
bool rasterise(const char* listFile) {
    std::vector<Picture> list;
    std::ifstream in(listFile);
    for (Picture p; in >> p.w >> p.h && std::getline(in >> std::ws, p.path);) list.push_back(p);
    if (list.empty()) return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    unsigned threads = sched_getaffinity(0, sizeof set, &set) == 0 ? unsigned(CPU_COUNT(&set)) : 1u;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t i; (i = next++) < list.size();) {
            SDL_RWops* rw = SDL_RWFromFile(list[i].path.c_str(), "rb");
            SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, list[i].w, list[i].h) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!s) ok = false;
            SDL_FreeSurface(s);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < threads && k < list.size(); ++k) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return ok;
}

// The first frame: cleared and shown once, and the time from main to then printed.
void firstFrame(SDL_Renderer* r, std::chrono::steady_clock::time_point t0) {
    SDL_SetRenderDrawColor(r, 255, 233, 243, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::printf("first frame %.2f ms\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    std::fflush(stdout);
}

// The headless game's canvas: a surface and the software renderer drawing on it.
int surfaceFrame(int w, int h, std::chrono::steady_clock::time_point t0, const char* pictures) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    if (pictures && !rasterise(pictures)) {
        std::fprintf(stderr, "plimbo_floor: cannot rasterise the pictures of %s\n", pictures);
        return 1;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) return 1;
    firstFrame(r, t0);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    SDL_Quit();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 4 || (mode == "pictures" && argc < 5)) {
        std::fprintf(stderr, "usage: plimbo_floor first-frame|idle|surface W H, plimbo_floor pictures W H LIST\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (mode == "surface" || mode == "pictures") return surfaceFrame(w, h, t0, mode == "pictures" ? argv[4] : nullptr);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
    if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    firstFrame(r, t0);
    if (mode == "idle") {
        SDL_Event e;
        while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
            }
        }
        SDL_HideWindow(win);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
