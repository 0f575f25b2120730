// Engine figures, run by hand: `make bench` (or ./build/plimbo_bench).
//   Frame/N        one frame of engine work (life steps, input, updates, timers, tweens,
//                  triggers, draw list) for N moving sprites, no drawing
//   FrameDrawn/N   the same plus drawing with the software renderer at 540 x 960
//   SceneLoad      loading a shipped scene with its art cached / uncached (rasterised again)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/prefs.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace {
const std::string kAssets = std::string(PLIMBO_SOURCE_DIR) + "/assets";
const std::string kFixtures = std::string(PLIMBO_SOURCE_DIR) + "/tests/fixtures/assets";

nlohmann::json spriteField(int n) {
    nlohmann::json objs = nlohmann::json::array();
    objs.push_back({{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}, {"size", 9.6}}}}});
    for (int i = 0; i < n; ++i) {
        float x = float(i % 100) / 100.0f * 10.0f - 5.0f, y = float(i / 100) / 100.0f * 18.0f - 9.0f;
        objs.push_back({{"name", "S" + std::to_string(i)},
                        {"position", {x, y, 0}},
                        {"scale", 0.3},
                        {"components",
                         {{{"type", "SpriteRenderer"}, {"sprite", i % 2 ? "red" : "blue"}, {"sortingOrder", i % 7}},
                          {{"type", "Tween"}, {"id", "spin"}, {"kind", "rotate"}, {"to", {0, 0, 360}}, {"time", 2}, {"loops", -1},
                           {"loopType", "loop"}, {"ease", "linear"}, {"autoPlay", true}}}}});
    }
    return {{"objects", objs}};
}

void frame(benchmark::State& state, bool draw) {
    Settings::load(kFixtures);
    WorldOptions o;
    o.assetsDir = kFixtures;
    o.seed = 1;
    World w(o);
    w.scenes().instantiateJson(spriteField(int(state.range(0))), "bench", 1);
    Offscreen canvas(540, 960);
    Renderer renderer(canvas.renderer(), w);
    if (draw) w.setRenderer(&renderer);
    w.step(1.0 / 60);
    for (auto _ : state) w.step(1.0 / 60);
    state.SetComplexityN(state.range(0));
    w.setRenderer(nullptr);
}

void Frame(benchmark::State& s) { frame(s, false); }
void FrameDrawn(benchmark::State& s) { frame(s, true); }
BENCHMARK(Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(FrameDrawn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The heaviest shipped scene that exists, loaded and drawn once.
void sceneLoad(benchmark::State& state, bool cached) {
    Settings::load(kAssets);
    WorldOptions o;
    o.assetsDir = kAssets;
    o.seed = 1;
    World w(o);
    Prefs::open("");
    w.scenes().readBuildList();
    Offscreen canvas(1080, 1920);
    Renderer renderer(canvas.renderer(), w);
    w.setRenderer(&renderer);
    std::string name = w.scenes().buildList().empty() ? "" : w.scenes().buildList()[0];
    if (const char* n = std::getenv("PLIMBO_BENCH_SCENE")) name = n;
    if (name.empty()) {
        state.SkipWithError("no scenes");
        return;
    }
    w.scenes().loadNow(name);
    w.step(1.0 / 60);
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            renderer.clearCache();
            Assets::clearCache();
            w.scenes().clearCache();
            state.ResumeTiming();
        }
        w.scenes().loadNow(name);
        w.step(1.0 / 60);  // the first frame draws, rasterising what is not cached
    }
    state.SetLabel(name);
    w.setRenderer(nullptr);
}
void SceneLoadCached(benchmark::State& s) { sceneLoad(s, true); }
void SceneLoadUncached(benchmark::State& s) { sceneLoad(s, false); }
BENCHMARK(SceneLoadCached)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLoadUncached)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    Log::setEcho(false);  // figures only
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
