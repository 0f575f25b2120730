// Frame cost of the eating view and of the photo, run by hand with the other figures
// (`make bench`), drawn with the software renderer at 1080 x 1920:
//   EatingFrame/<bites>   a frame of the eating view (backdrop, turning flare, a cone with two
//                         scoops and its top) with 0 or 10000 bites taken out of the treat
//   ShippedEatingFrame/<bites>  the same in the shipped decoration scene, the first product's
//                         treat, after its eat button (with the friend at the table, munching
//                         at every bite)
//   ShippedAllGoneFrame   a frame of that view once the treat is all gone: the flare turning
//                         behind where it stood, the friend dancing, Restart and Selection
//                         pulsing
//   ShippedBite           one bite on that treat as a press hands it over: the bite placer's
//                         copy of the bite mark, then what is left measured and the friend told
//   ShippedBiteFrame      the frame after one such bite, which stamps it into the pictures
//   PhotoFrame/0          a frame of that view with nothing else happening
//   PhotoFrame/1          the frame at whose end the photo is captured (the encoding and the
//                         writing run on the gallery's worker and are not in the figure)
// Each is repeated; min, median and max are the figures to compare. bench/decoration_limits.sh
// runs these and checks the two limits (each frame at most twice its plain counterpart).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "decoration/EatScript.h"
#include "decoration/Eat_Mode.h"
#include "decoration/Friend_Taster.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/os/prefs.h"
#include "platform/outside/gallery.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"

namespace fs = std::filesystem;

namespace {
const std::string kAssets = std::string(PLIMBO_SOURCE_DIR) + "/assets";

nlohmann::json eatingView() {
    using nlohmann::json;
    auto sprite = [](const char* name, const char* art, json pos, double scale, int order) {
        return json{{"name", name}, {"position", pos}, {"scale", scale},
                    {"components", {{{"type", "SpriteRenderer"}, {"sprite", art}, {"sortingOrder", order}}}}};
    };
    json treat = sprite("Treat", "cone_back_1", {0, -1.5, 0}, 1.6, 1);
    treat["components"].push_back({{"type", "BoxCollider2D"}, {"size", {2.6, 3.8}}});
    treat["components"].push_back({{"type", "EatScript"}});
    json flare = sprite("Flare", "particle_sparkle", {0, 0, 0}, 12, -5);
    flare["components"].push_back({{"type", "RotateFlareHolder"}});
    return {{"objects",
             {{{"name", "Main Camera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}, {"size", 9.6}}}}},
              sprite("Back", "bg_kitchen", {0, 0, 0}, 1, -10), flare, treat,
              sprite("Scoop", "scoop_1", {0, 0.6, 0}, 1.5, 2), sprite("Scoop2", "scoop_2", {0.2, 1.6, 0}, 1.3, 3),
              sprite("Top", "cone_top_1", {0, 0.2, 0}, 1.6, 4),
              {{"name", "DepthMask"}, {"position", {30, 30, 0}}, {"scale", 0.55},
               {"components", {{{"type", "CutOut"}, {"sprite", "scoop_3"}, {"backSortingOrder", 1}, {"frontSortingOrder", 10}}}}},
              {{"name", "eatingsound"}, {"components", {{{"type", "AudioSource"}}}}}}}};
}

struct View {
    fs::path pictures = fs::temp_directory_path() / ("plimbo-bench-photos-" + std::to_string(::getpid()));
    std::unique_ptr<World> world;
    std::unique_ptr<Offscreen> surface;
    std::unique_ptr<Renderer> renderer;
    bool ready = false;
    // shipped: the decoration scene of the game, switched to eating; else the view above.
    explicit View(int bites, bool shipped = false) {
        Log::setEcho(false);
        Settings::load(kAssets);
        WorldOptions o;
        o.assetsDir = kAssets;
        o.picturesDir = pictures.string();
        o.seed = 1;
        o.width = 1080;
        o.height = 1920;
        world = std::make_unique<World>(o);
        Prefs::open("");
        surface = std::make_unique<Offscreen>(1080, 1920);
        renderer = std::make_unique<Renderer>(surface->renderer(), *world);
        world->setRenderer(renderer.get());
        EatScript* eat = nullptr;
        if (shipped) {
            world->scenes().readBuildList();
            if (world->scenes().buildIndex("Decoration") < 0) return;
            _Selection::scene_value = 1;  // as the product selection and the base choice leave them
            Cone_Seelction::coneCube_value = 1;
            world->scenes().loadNow("Decoration");
            world->step(1.0 / 60);
            GameObject* button = world->findPath("Canvas/Buttons/Eat");
            if (Button* b = button ? button->get<Button>() : nullptr) b->click();
            world->step(1.0 / 60);
            eat = world->findFirst<EatScript>();
        } else {
            world->scenes().instantiateJson(eatingView(), "eating view", 1);
            world->step(1.0 / 60);
            eat = world->findPath("Treat")->get<EatScript>();
        }
        if (!eat) return;
        ready = true;
        for (int i = 0; i < bites; ++i) {
            eat->fsScript.AddMask(float(Random::value() * 4.8 - 2.4), float(Random::value() * -1.9));
            if (i % 100 == 99) world->step(1.0 / 60);  // as taps come: a few bites a frame
        }
        world->step(1.0 / 60);
        Log::clear();
        Audio::clearPlayed();
    }
    ~View() {
        Gallery::waitIdle();
        world->setRenderer(nullptr);
        world.reset();
        std::error_code ec;
        fs::remove_all(pictures, ec);
    }
};

void eatingFrame(benchmark::State& state, bool shipped) {
    View v(int(state.range(0)), shipped);
    if (!v.ready) {
        state.SkipWithError("no eating view with an EatScript in the shipped decoration scene");
        return;
    }
    // In the shipped scene the friend munches all the time, a bite every third of a second.
    Friend_Taster* f = shipped ? v.world->findFirst<Friend_Taster>() : nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (f && frame++ % 20 == 0) f->munch({0, -1, 0}, "swirl_1", false);
        v.world->step(1.0 / 60);
    }
    state.SetLabel(std::to_string(v.renderer->spritesDrawn()) + " pictures drawn, " + std::to_string(v.renderer->cutOutsStamped()) +
                   " bites stamped");
    if (const char* shot = std::getenv("PLIMBO_BENCH_SHOT"))  // to look at the view
        v.renderer->savePng(std::string(shot) + (shipped ? "-shipped-" : "-") + std::to_string(state.range(0)) + ".png");
}

void EatingFrame(benchmark::State& state) { eatingFrame(state, false); }
void ShippedEatingFrame(benchmark::State& state) { eatingFrame(state, true); }

void PhotoFrame(benchmark::State& state) {
    View v(0);
    Component* taker = v.world->findPath("Treat")->get<EatScript>();
    bool photo = state.range(0) == 1;
    for (auto _ : state) {
        if (photo) taker->startRoutine(Gallery::saveScreenshot("Bench", "Bench", false));
        v.world->step(1.0 / 60);
        state.PauseTiming();
        Gallery::waitIdle();  // the worker is not part of the frame
        v.world->step(1.0 / 60);
        state.ResumeTiming();
    }
}

// Points on the shipped treat's edible part, from one fixed sequence.
Vec2 onTheTreat(const Eat_Mode& m) {
    float x0, y0, x1, y1;
    m.edibleBounds(x0, y0, x1, y1);
    return {x0 + float(Random::value()) * (x1 - x0), y0 + float(Random::value()) * (y1 - y0)};
}

// The shipped eating view with its bite placer and its eating view; false (the benchmark
// skipped) when the scene has none.
bool shippedEating(benchmark::State& state, View& v, EatScript*& eat, Eat_Mode*& m) {
    eat = v.world->findFirst<EatScript>();
    m = v.world->findFirst<Eat_Mode>();
    if (eat && m && m->eating()) return true;
    state.SkipWithError("no eating view in the shipped decoration scene");
    return false;
}

// Twenty bites a repetition, on a fresh view each time: enough to time, too few to finish it.
void ShippedBite(benchmark::State& state) {
    while (state.KeepRunningBatch(20)) {
        state.PauseTiming();
        View v(0, true);
        EatScript* eat;
        Eat_Mode* m;
        if (!shippedEating(state, v, eat, m)) return;
        std::vector<Vec2> at;
        for (int i = 0; i < 20; ++i) at.push_back(onTheTreat(*m));
        state.ResumeTiming();
        for (Vec2 p : at) {
            eat->fsScript.AddMask(p.x, p.y);
            m->bitten(p.x, p.y);
        }
        state.PauseTiming();
        if (m->allGone()) state.SkipWithError("the treat was finished: the figure would be of nothing left");
        state.ResumeTiming();
    }
}

void ShippedBiteFrame(benchmark::State& state) {
    View v(0, true);
    EatScript* eat;
    Eat_Mode* m;
    if (!shippedEating(state, v, eat, m)) return;
    for (auto _ : state) {
        state.PauseTiming();
        Vec2 p = onTheTreat(*m);
        eat->fsScript.AddMask(p.x, p.y);  // a bite placed, outside the figure
        state.ResumeTiming();
        v.world->step(1.0 / 60);
    }
}

void ShippedAllGoneFrame(benchmark::State& state) {
    View v(0, true);
    EatScript* eat;
    Eat_Mode* m;
    if (!shippedEating(state, v, eat, m)) return;
    float x0, y0, x1, y1;
    m->edibleBounds(x0, y0, x1, y1);
    int bites = 0;
    for (float y = y0; y <= y1 && !m->allGone(); y += 0.1f)
        for (float x = x0; x <= x1 && !m->allGone(); x += 0.1f) {
            eat->fsScript.AddMask(x, y);
            m->bitten(x, y);
            if (++bites % 3 == 0) v.world->step(1.0 / 60);  // as taps come: a few bites a frame
        }
    if (!m->allGone()) {
        state.SkipWithError("biting all over did not finish the treat");
        return;
    }
    for (int i = 0; i < 120; ++i) v.world->step(1.0 / 60);  // the crumbs fall, the last bites are stamped
    for (auto _ : state) v.world->step(1.0 / 60);
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(EatingFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(ShippedEatingFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(ShippedAllGoneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(ShippedBite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(ShippedBiteFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
BENCHMARK(PhotoFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(5)->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
}  // namespace
