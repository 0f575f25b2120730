// The floor the game's whole-process figures are measured against (bench/measure.py): a bare
// SDL program doing the least the game must do, started the same way. Modes:
//   first-frame W H   start video and sound, open a window (or the offscreen canvas under
//                     SDL_VIDEODRIVER=offscreen), clear it, show it once, quit; prints
//                     "first frame N ms" (from main to the frame shown)
//   idle W H          a window shown once, then waiting for events until closed: what a
//                     window costs when nothing is drawn
// In both, a close request (or SIGTERM) ends the program at once.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: plimbo_floor first-frame|idle W H\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    std::string mode = argv[1];
    int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
    if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 255, 233, 243, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::printf("first frame %.2f ms\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    std::fflush(stdout);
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
