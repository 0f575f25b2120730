// Frame cost of the adverts over the game, run by hand with the other figures (`make bench`):
//   AdFrame/<what>/<screen>   a frame of the main menu drawn with the software renderer, with
//                             nothing, the banner, an interstitial or a rewarded video (its
//                             animation running) of the shipped creatives over it
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/prefs.h"
#include "platform/outside/ad_screen.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "bench_support.h"

namespace {
const std::string kAssets = std::string(PLIMBO_SOURCE_DIR) + "/assets";

enum class What { Nothing, Banner, Interstitial, Video };

void adFrame(benchmark::State& state, What what, int width, int height) {
    Log::setEcho(false);
    World w(benchWorldOptions(kAssets, width, height));
    Settings::set("primary_ad_fill_rate", "1");
    Prefs::open("");
    w.scenes().readBuildList();
    AdService::of(w).useNetworks(std::make_unique<LocalAdNetwork>("primary", "primary_ad", 1),
                                 std::make_unique<LocalAdNetwork>("second", "secondary_ad", 2));
    Offscreen surface(width, height);
    Renderer renderer(surface.renderer(), w);
    w.scenes().loadNow("Main_Page");
    PrimaryAds::initialize("bench");
    std::shared_ptr<AdBanner> banner;
    std::shared_ptr<AdInterstitial> interstitial;
    if (what == What::Banner) (banner = AdBanner::create("unit", AdSize::Banner, AdPosition::Bottom))->load({});
    if (what == What::Interstitial) (interstitial = AdInterstitial::create("unit"))->load({});
    if (what == What::Video) AdRewardedVideo::shared().load({}, "unit");
    for (int i = 0; i < 120; ++i) w.step(1.0 / 60);  // loaded
    if (interstitial) interstitial->show();
    if (what == What::Video) AdRewardedVideo::shared().show();
    w.setRenderer(&renderer);
    for (int i = 0; i < 30; ++i) w.step(1.0 / 60);  // every picture rasterised, the animation's frames too
    for (auto _ : state) w.step(1.0 / 60);
    state.SetLabel(AdService::of(w).holdsTime() ? "game held" : "game running");
    w.setRenderer(nullptr);
}

const bool registered = [] {
    const std::pair<const char*, What> whats[] = {
        {"nothing", What::Nothing}, {"banner", What::Banner}, {"interstitial", What::Interstitial}, {"video", What::Video}};
    for (auto [name, what] : whats)
        for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
            std::string n = std::string("AdFrame/") + name + "/" + std::to_string(w) + "x" + std::to_string(h);
            benchmark::RegisterBenchmark(n.c_str(), [what, w, h](benchmark::State& st) { adFrame(st, what, w, h); })
                ->Unit(benchmark::kMicrosecond);
        }
    return true;
}();
}  // namespace
