// Frame cost of the station scenes and the decoration scene, run by hand with the other figures (`make bench`):
//   StationFrame/<scene>/idle/<screen>      a frame of the scene at rest, drawn with the
//                                           software renderer at 1080 x 1920 or 540 x 960,
//                                           or not drawn at all ("undrawn": the game's own
//                                           work and the engine's frame steps alone)
//   StationFrame/<scene>/pouring/<screen>   the same while the child keeps pouring: a
//                                           flavour is pressed every 2.5 s, so the stream,
//                                           the growing filling (or cup layers) and, at the
//                                           slush machine, the bubbling tweens are all in
//                                           the measured frames
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/os/prefs.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "bench_support.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"

namespace {
const std::string kAssets = std::string(PLIMBO_SOURCE_DIR) + "/assets";

void stationFrame(benchmark::State& state, const std::string& scene, int product, bool pouring, int width, int height, bool draw) {
    Log::setEcho(false);
    World w(benchWorldOptions(kAssets, width, height));
    Prefs::open("");
    w.scenes().readBuildList();
    _Selection::scene_value = product;  // as the product selection and the base choice leave them
    Cone_Seelction::coneCube_value = 2;
    Offscreen surface(width, height);
    Renderer renderer(surface.renderer(), w);
    w.setRenderer(&renderer);
    w.scenes().loadNow(scene);
    w.step(1.0 / 60);  // the first frame rasterises the art
    if (!draw) w.setRenderer(nullptr);
    long long frame = 0;
    int flavour = 0;
    for (auto _ : state) {
        if (pouring && frame++ % 150 == 0) {
            std::string path = "Canvas/scrol_react1/Content/Row/Flavour" + std::to_string(flavour++ % 8 + 1);
            if (GameObject* b = w.findPath(path)) b->get<Button>()->click();
        }
        w.step(1.0 / 60);
    }
    if (draw) state.SetLabel(std::to_string(renderer.spritesDrawn()) + " pictures drawn");
    w.setRenderer(nullptr);
}

struct Station {
    const char* scene;
    int product;
};
const Station kStations[] = {{"Cone_Selection", 1}, {"ConeMachine_Play", 1}, {"CupMachine_Play", 3}, {"Slush_Play", 6},
                             {"Decoration", 2}};

struct Screen {
    const char* name;
    int width, height;
    bool draw;
};
const Screen kScreens[] = {{"1080x1920", 1080, 1920, true}, {"540x960", 540, 960, true}, {"undrawn", 1080, 1920, false}};

const bool registered = [] {
    for (const Screen& sc : kScreens)
        for (const Station& s : kStations)
            for (bool pouring : {false, true}) {
                if (pouring && (std::string(s.scene) == "Cone_Selection" || std::string(s.scene) == "Decoration")) continue;
                std::string name = std::string("StationFrame/") + s.scene + (pouring ? "/pouring/" : "/idle/") + sc.name;
                benchmark::RegisterBenchmark(name.c_str(), [s, sc, pouring](benchmark::State& st) {
                    stationFrame(st, s.scene, s.product, pouring, sc.width, sc.height, sc.draw);
                })->Unit(benchmark::kMicrosecond);
            }
    return true;
}();
}  // namespace
