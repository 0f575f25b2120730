// Drawing a frame of each shipped scene at 1080 x 1920, headless, beside its floor (`make
// bench`):
//   DrawFrame/<scene>[/<state>]   one frame drawn by the renderer as the game draws it (labels
//                       as one picture, what holds still as one picture), the scene left alone
//                       (what moves by itself moves on between frames); its time the
//                       benchmark's. States: the decoration scene with the first product's
//                       treat, each of its grids open ("grid_<name>") and its eating view
//                       ("eating", with the turning flare), reached by the buttons a child
//                       taps;
//                       counters:
//                         floor_ms  the same frame drawn the plain way (every label as nine
//                                   copies), its calls made straight through SDL with
//                                   nothing else around them: what a bare program that
//                                   issues today's draw calls costs
//                         ratio     the game's time over the floor's, pair by pair (median)
//                         total_ratio   all the game's frames over all the floor's
//                         copies, floor_copies   the calls of each
//   SceneSwitch/<scene>/<art>   the frame that switches from the menu to the scene at 1080 x
//                       1920 (the load and its first frame drawn), its art read back from the
//                       cache folder ("folder": a later visit or a later start; the art of a
//                       scene left is let go) or rasterised ("rasterised": the first visit on
//                       a first start)
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench_support.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/os/prefs.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen.h"
#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"

namespace {
const std::string kAssets = std::string(PLIMBO_SOURCE_DIR) + "/assets";

// A state of a scene: the buttons tapped after it starts, one after the other.
struct SceneState {
    std::string scene, name;
    std::vector<std::string> taps;
};

void drawFrame(benchmark::State& state, const SceneState& at) {
    const std::string& scene = at.scene;
    Log::setEcho(false);
    WorldOptions o = benchWorldOptions(kAssets, 1080, 1920);
    World w(o);
    Prefs::open("");
    w.scenes().readBuildList();
    Offscreen gameCanvas(o.width, o.height), floorCanvas(o.width, o.height);
    Renderer game(gameCanvas.renderer(), w), plain(floorCanvas.renderer(), w);
    plain.useCaches(false);
    w.setRenderer(&game);
    _Selection::scene_value = 1;  // as the product selection and the base choice leave them
    Cone_Seelction::coneCube_value = 1;
    w.scenes().loadNow(scene);
    for (int i = 0; i < 3; ++i) w.step(1.0 / 60);
    for (const auto& path : at.taps) {
        GameObject* o = w.findPath(path);
        Button* b = o ? o->get<Button>() : nullptr;
        if (!b) {
            state.SkipWithError(("no button " + path).c_str());
            w.setRenderer(nullptr);
            return;
        }
        b->click();
        for (int i = 0; i < 90; ++i) w.step(1.0 / 60);  // its feedback is over
    }
    w.setRenderer(nullptr);
    game.draw();
    plain.draw();
    std::vector<double> ratios;
    double floorTotal = 0, gameTotal = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        w.step(1.0 / 60);  // what moves moves on, undrawn
        auto t0 = clock::now();
        game.draw();
        auto t1 = clock::now();
        plain.draw();  // the plain frame's calls, made again below by themselves
        auto t2 = clock::now();
        plain.lastFrameCalls().play(floorCanvas.renderer());
        auto t3 = clock::now();
        double g = std::chrono::duration<double>(t1 - t0).count(), f = std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(g);
        floorTotal += f;
        gameTotal += g;
        ratios.push_back(g / std::max(1e-9, f));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["floor_ms"] = floorTotal * 1000.0 / double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["total_ratio"] = floorTotal > 0 ? gameTotal / floorTotal : 0;
    state.counters["copies"] = double(game.lastFrameCalls().size());
    state.counters["floor_copies"] = double(plain.lastFrameCalls().size());
}

enum class Art { Folder, Rasterised };

void sceneSwitch(benchmark::State& state, const std::string& scene, Art art) {
    Log::setEcho(false);
    auto folder = std::filesystem::temp_directory_path() / ("plimbo-bench-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    PictureFolder::setDir(art == Art::Folder ? folder.string() : "");
    {
        WorldOptions o = benchWorldOptions(kAssets, 1080, 1920);
        World w(o);
        Prefs::open("");
        w.scenes().readBuildList();
        Offscreen canvas(o.width, o.height);
        Renderer renderer(canvas.renderer(), w);
        w.setRenderer(&renderer);
        const std::string from = w.scenes().buildList().front();
        w.scenes().loadNow(scene);  // the scene's art is made once (and kept in the folder)
        w.step(1.0 / 60);
        for (auto _ : state) {
            state.PauseTiming();
            w.scenes().loadNow(from);
            w.step(1.0 / 60);
            renderer.clearCache();
            Assets::clearCache();
            state.ResumeTiming();
            w.scenes().loadNow(scene);
            w.step(1.0 / 60);
        }
        w.setRenderer(nullptr);
    }
    PictureFolder::setDir("");
    std::filesystem::remove_all(folder);
}

std::vector<std::string> buildList() {
    std::ifstream in(kAssets + "/scenes/build.json");
    return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
}

std::vector<SceneState> sceneStates() {
    std::vector<SceneState> out;
    for (const auto& scene : buildList()) {
        out.push_back({scene, scene, {}});
        if (scene != "Decoration") continue;
        for (const char* grid : {"Sauce", "Sprinkles", "Fruit", "Candy", "Wafers", "Stickers"})
            out.push_back({scene, scene + "/grid_" + grid, {std::string("Canvas/Buttons/Deck/Categories/") + grid}});
        out.push_back({scene, scene + "/eating", {"Canvas/Buttons/Eat"}});
    }
    return out;
}

const bool registered = [] {
    for (const auto& at : sceneStates())
        benchmark::RegisterBenchmark(("DrawFrame/" + at.name).c_str(), [at](benchmark::State& s) { drawFrame(s, at); })
            ->UseManualTime()
            // Two seconds of the scene going on: a frame where nothing changed costs next to
            // nothing, so a bound in time would run the floor's frames without end.
            ->Iterations(120)
            ->Unit(benchmark::kMillisecond);
    for (const auto& scene : buildList())
        for (auto [art, name] : {std::pair{Art::Folder, "folder"}, {Art::Rasterised, "rasterised"}})
            benchmark::RegisterBenchmark(("SceneSwitch/" + scene + "/" + name).c_str(), [scene, art](benchmark::State& s) { sceneSwitch(s, scene, art); })
                ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace
