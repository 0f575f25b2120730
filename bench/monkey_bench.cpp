// Resident memory over a long seeded monkey run through the whole game, drawn as a headless
// run draws (540x960, the art prepared ahead as in play): taps on shown objects and
// anywhere, drags, pauses, from the menu on. The figure is the resident size after 3,000
// and after 30,000 events; what lies between is what grows beyond the bounded caches.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench/bench_support.h"
#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/os/main_loop.h"
#include "platform/os/prefs.h"
#include "platform/outside/links.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

#ifndef PLIMBO_SOURCE_DIR
#define PLIMBO_SOURCE_DIR "."
#endif

namespace {

// Heap in use (what the program holds) and the heap's size (what it holds on to).
double heapInUseMiB() { return double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1024.0 * 1024.0); }

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void MonkeyMemory(benchmark::State& state) {
    const std::string assets = PLIMBO_SOURCE_DIR "/assets";
    auto home = std::filesystem::temp_directory_path() / ("plimbo-monkey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    Links::setHeadless(true);  // the links it finds open nothing
    MainLoop::holdMemoryLoosely();  // as the game does
    for (auto _ : state) {
        WorldOptions o = benchWorldOptions(assets, 540, 960);
        o.dataDir = (home / "data").string();
        o.picturesDir = (home / "pictures").string();
        World w(o);
        Prefs::open(o.dataDir);
        Offscreen canvas(540, 960);
        Renderer renderer(canvas.renderer(), w);
        renderer.prepareNextScenes(true);
        w.setRenderer(&renderer);
        w.scenes().readBuildList();
        w.scenes().loadNow("Main_Page");
        std::mt19937 rng(20261224);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) w.step(1.0 / 60.0);
        };
        auto anywhere = [&] { return Vec2{float(rng() % 540), float(rng() % 960)}; };
        auto somewhere = [&] {
            std::vector<GameObject*> shown;
            for (auto* g : w.allObjects())
                if (g->activeInHierarchy()) shown.push_back(g);
            if (shown.empty() || rng() % 3 == 0) return anywhere();
            try {
                return Replay::screenPoint(w, shown[rng() % shown.size()]->path(), "monkey");
            } catch (const ReplayError&) {
                return anywhere();
            }
        };
        int events = 30000;
        if (const char* n = std::getenv("PLIMBO_MONKEY_EVENTS")) events = std::max(3000, std::atoi(n));
        for (int event = 1; event <= events; ++event) {
            unsigned kind = rng() % 100;
            Vec2 p = somewhere();
            w.pointerMove(p);
            w.pointerDown(p);
            if (kind < 60) {  // a tap
                frames(1);
            } else if (kind < 90) {  // a drag
                Vec2 to = somewhere();
                for (int f = 1; f <= 6; ++f) {
                    w.pointerMove(p + (to - p) * (float(f) / 6.0f));
                    frames(1);
                }
            } else {  // a long press, then a pause
                frames(20);
            }
            w.pointerUp(w.pointer());
            frames(1 + int(rng() % 3));
            if (event == 3000) {
                state.counters["rss_3000_MiB"] = residentMiB();
                state.counters["log_lines_3000"] = double(Log::lines().size());
                state.counters["heap_3000_MiB"] = heapInUseMiB();
            }
        }
        state.counters["rss_" + std::to_string(events) + "_MiB"] = residentMiB();
        state.counters["log_lines_end"] = double(Log::lines().size());
        state.counters["heap_end_MiB"] = heapInUseMiB();
        state.counters["texture_MiB"] = double(renderer.textureBytes()) / (1024.0 * 1024.0);
        w.setRenderer(nullptr);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(MonkeyMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
