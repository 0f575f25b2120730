// Resident memory over a long seeded monkey run through the whole game, drawn as a headless
// run draws (540x960, the art prepared ahead as in play): taps on shown objects and
// anywhere, drags, pauses, from the menu on. The figure is the resident size after 3,000
// and after 30,000 events; what lies between is what grows beyond the bounded caches. The
// same monkey over minutes of play: MonkeyMemoryOverTime (bench/memory_plateau.sh).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// A seeded monkey playing the whole game from the menu on, drawn as a headless run draws
// (540x960, the art prepared ahead as in play).
struct Monkey {
    std::filesystem::path home = std::filesystem::temp_directory_path() / ("plimbo-monkey-" + std::to_string(::getpid()));
    WorldOptions o;
    std::optional<World> w;
    std::optional<Offscreen> canvas;
    std::optional<Renderer> renderer;
    std::mt19937 rng{20261224};
    int loads = 0;  // changes of scene
    std::string scene = "Main_Page";

    explicit Monkey(const std::string& assets) {
        std::filesystem::create_directories(home);
        Links::setHeadless(true);       // the links it finds open nothing
        MainLoop::holdMemoryLoosely();  // as the game does
        o = benchWorldOptions(assets, 540, 960);
        o.dataDir = (home / "data").string();
        o.picturesDir = (home / "pictures").string();
        w.emplace(o);
        Prefs::open(o.dataDir);
        canvas.emplace(540, 960);
        renderer.emplace(canvas->renderer(), *w);
        renderer->prepareNextScenes(true);
        w->setRenderer(&*renderer);
        w->scenes().readBuildList();
        w->scenes().loadNow("Main_Page");
    }
    ~Monkey() {
        w->setRenderer(nullptr);
        renderer.reset();
        w.reset();
        Prefs::close();
        std::filesystem::remove_all(home);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w->step(1.0 / 60.0);
    }
    Vec2 anywhere() { return Vec2{float(rng() % 540), float(rng() % 960)}; }
    Vec2 somewhere() {
        std::vector<GameObject*> shown;
        for (auto* g : w->allObjects())
            if (g->activeInHierarchy()) shown.push_back(g);
        if (shown.empty() || rng() % 3 == 0) return anywhere();
        try {
            return Replay::screenPoint(*w, shown[rng() % shown.size()]->path(), "monkey");
        } catch (const ReplayError&) {
            return anywhere();
        }
    }
    // A tap, a drag, or a long press and a pause.
    void event() {
        unsigned kind = rng() % 100;
        Vec2 p = somewhere();
        w->pointerMove(p);
        w->pointerDown(p);
        if (kind < 60) {
            frames(1);
        } else if (kind < 90) {
            Vec2 to = somewhere();
            for (int f = 1; f <= 6; ++f) {
                w->pointerMove(p + (to - p) * (float(f) / 6.0f));
                frames(1);
            }
        } else {
            frames(20);
        }
        w->pointerUp(w->pointer());
        frames(1 + int(rng() % 3));
        if (w->scenes().activeName() != scene) {
            scene = w->scenes().activeName();
            ++loads;
        }
    }
};

void MonkeyMemory(benchmark::State& state) {
    for (auto _ : state) {
        Monkey m(PLIMBO_SOURCE_DIR "/assets");
        int events = 30000;
        if (const char* n = std::getenv("PLIMBO_MONKEY_EVENTS")) events = std::max(3000, std::atoi(n));
        for (int event = 1; event <= events; ++event) {
            m.event();
            if (event == 3000) {
                state.counters["rss_3000_MiB"] = residentMiB();
                state.counters["log_lines_3000"] = double(Log::lines().size());
                state.counters["heap_3000_MiB"] = heapInUseMiB();
            }
        }
        state.counters["rss_" + std::to_string(events) + "_MiB"] = residentMiB();
        state.counters["log_lines_end"] = double(Log::lines().size());
        state.counters["heap_end_MiB"] = heapInUseMiB();
        state.counters["texture_MiB"] = double(m.renderer->textureBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(MonkeyMemory)->Iterations(1)->Unit(benchmark::kSecond);

// Resident memory after 1, 5 and 15 minutes of monkey play, as fast as the machine plays
// it (PLIMBO_MONKEY_MINUTES plays longer), and every minute on standard error with the minutes
// of the game's clock played: what is bounded levels off after the first scenes. Long, so
// only with bench/memory_plateau.sh (or --benchmark_filter=MonkeyMemoryOverTime).
void MonkeyMemoryOverTime(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Monkey m(PLIMBO_SOURCE_DIR "/assets");
        Log::setEcho(false);  // the lines are counted, not read
        int minutes = 15;
        if (const char* n = std::getenv("PLIMBO_MONKEY_MINUTES")) minutes = std::max(1, std::atoi(n));
        long events = 0;
        auto start = Clock::now();
        for (int minute = 1; minute <= minutes; ++minute) {
            while (Clock::now() - start < std::chrono::minutes(minute)) {
                m.event();
                ++events;
            }
            double rss = residentMiB();
            std::fprintf(stderr, "minute %d: %ld events, %.1f minutes of play, %d scene loads, resident %.1f MiB, heap %.1f MiB, log %.2f MiB in %zu lines\n",
                         minute, events, m.w->clock() / 60.0, m.loads, rss, heapInUseMiB(), double(Log::keptBytes()) / (1024.0 * 1024.0),
                         Log::lines().size());
            if (minute == 1 || minute == 5 || minute == 15 || minute == minutes) state.counters["rss_" + std::to_string(minute) + "min_MiB"] = rss;
        }
        state.counters["events"] = double(events);
        state.counters["log_end_MiB"] = double(Log::keptBytes()) / (1024.0 * 1024.0);
    }
}
// Registered only for runs that ask for it by name: `make bench` stays short.
[[maybe_unused]] const bool kOverTime = [] {
    if (std::getenv("PLIMBO_MONKEY_MINUTES")) benchmark::RegisterBenchmark("MonkeyMemoryOverTime", MonkeyMemoryOverTime)->Iterations(1)->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
