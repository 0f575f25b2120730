// A monkey on every scene of the build list: seeded random taps, presses, drags, releases and
// pauses, on buttons and objects, anywhere on the canvas and far off it, with the frame clock
// stepped by hand. Nothing may crash, hang, trip a sanitizer or log an error. A failure prints
// the scene and the seed; run it again with PLIMBO_MONKEY_SEED=SEED and the same test name.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace {

// Events in all, spread over the scenes of the build list.
constexpr int kEventsInAll = 100000;

// A station that ends by asking for a scene the game has no file for yet (a part still to be
// made) logs that it stays where it is; a scene file that exists but is not listed is an error.
bool notMadeYet(const std::string& line) {
    static const std::string before = "engine: scene \"", after = "\" is not in the build list";
    if (line.rfind(before, 0) != 0) return false;
    auto end = line.find(after, before.size());
    if (end == std::string::npos) return false;
    std::string name = line.substr(before.size(), end - before.size());
    return !std::filesystem::exists(shippedAssets() + "/scenes/" + name + ".json");
}

// The monkey's world is never drawn (that would take minutes), so a photo taken there has no
// frame to save, and the gallery says so; in the game every frame is drawn.
bool undrawnPhoto(const std::string& line) { return line.rfind("gallery: no drawn frame to save", 0) == 0; }

// The ad manager comes with the main menu; a scene the monkey starts on its own has none, so a
// press on a locked item there can only log that no video can be asked for.
bool noAdManager(const std::string& line) {
    return line.starts_with("lock on \"") && line.ends_with("\": no ad manager to ask for a video");
}

// The canvas the monkey plays on: PLIMBO_MONKEY_SIZE=WxH (a phone, a tablet, a landscape
// window), else the game's reference size. Its events in all: PLIMBO_MONKEY_EVENTS.
void monkeySize(int& w, int& h) {
    w = 1080;
    h = 1920;
    if (const char* s = std::getenv("PLIMBO_MONKEY_SIZE")) {
        int a = 0, b = 0;
        if (std::sscanf(s, "%dx%d", &a, &b) == 2 && a > 0 && b > 0 && a <= 8192 && b <= 8192) {
            w = a;
            h = b;
        }
    }
}

int eventsInAll() {
    const char* n = std::getenv("PLIMBO_MONKEY_EVENTS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : kEventsInAll;
}

unsigned seedFor(const std::string& scene) {
    if (const char* s = std::getenv("PLIMBO_MONKEY_SEED")) return unsigned(std::strtoul(s, nullptr, 10));
    return unsigned(std::hash<std::string>{}(scene) & 0x7fffffff);
}

// Fails the run when one frame (or one event) takes far too long: a hang.
class Watchdog {
public:
    explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    void tick() { ++ticks_; }

private:
    void watch() {
        long long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            long long now = ticks_;
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(60)) {
                std::fprintf(stderr, "monkey: no progress for 60 s (a hang) on %s\n", what_.c_str());
                std::abort();
            }
        }
    }
    std::string what_;
    std::atomic<long long> ticks_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class Monkey : public ::testing::TestWithParam<std::string> {};

TEST_P(Monkey, RandomPointerEventsNeitherCrashNorLogAnError) {
    const std::string scene = GetParam();
    const unsigned seed = seedFor(scene);
    const std::string replay = "scene " + scene + ", seed " + std::to_string(seed) +
                               " (again: PLIMBO_MONKEY_SEED=" + std::to_string(seed) + " plimbo_tests --gtest_filter=*Monkey*/" +
                               scene + ")";
    std::fprintf(stderr, "monkey: %s\n", replay.c_str());
    const int events = (eventsInAll() + int(shippedBuildList().size()) - 1) / int(shippedBuildList().size());

    int width, height;
    monkeySize(width, height);
    TestWorld t{shippedAssets(), width, height};
    t.load("Main_Page");  // a run begins on the menu, where the persistent players and the ad manager come from
    t.load(scene);
    ASSERT_EQ(t.scene(), scene);
    World& w = t.world();
    std::mt19937 rng(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    const float W = float(w.screenWidth()), H = float(w.screenHeight());

    // Somewhere to put a finger: an object shown now, on the canvas, just off it or far off.
    auto somewhere = [&]() -> Vec2 {
        int kind = int(rng() % 10);
        if (kind < 4) {
            auto all = w.allObjects();
            std::vector<GameObject*> shown;
            for (auto* o : all)
                if (o->activeInHierarchy()) shown.push_back(o);
            if (!shown.empty()) {
                try {
                    return Replay::screenPoint(w, shown[rng() % shown.size()]->path(), "monkey");
                } catch (const ReplayError&) {
                }
            }
        }
        if (kind < 8) return {uniform(0, W), uniform(0, H)};
        if (kind < 9) return {uniform(-0.5f * W, 1.5f * W), uniform(-0.5f * H, 1.5f * H)};
        return {uniform(-1e6f, 1e6f), uniform(-1e6f, 1e6f)};
    };

    Watchdog dog(replay);
    std::set<std::string> visited;
    std::string at = t.scene();  // every change of scene goes where the scene's art was prepared for
    for (int i = 0; i < events; ++i) {
        bool held = w.pointerHeld();
        int kind = int(rng() % 100);
        if (!held && kind < 35) {  // a tap
            Vec2 p = somewhere();
            w.pointerMove(p);
            w.pointerDown(p);
            t.step();
            w.pointerUp(p);
        } else if (!held && kind < 55) {  // a press, held for the events that follow
            Vec2 p = somewhere();
            w.pointerMove(p);
            w.pointerDown(p);
        } else if (kind < 80) {  // a move: a drag when the finger is down
            Vec2 from = w.pointer(), to = chance(50) ? somewhere() : from + Vec2{uniform(-200, 200), uniform(-200, 200)};
            int frames = 1 + int(rng() % 8);
            for (int f = 1; f < frames; ++f) {
                w.pointerMove(from + (to - from) * (float(f) / float(frames)));
                t.step();
            }
            w.pointerMove(to);
        } else if (held && kind < 95) {  // a release, where the finger is or elsewhere
            w.pointerUp(chance(80) ? w.pointer() : somewhere());
        } else {  // a pause: timed routines, tweens and scene loads run on
            t.step(int(rng() % 90));
        }
        t.step();
        dog.tick();
        for (const LogLine& line : Log::lines())
            ASSERT_FALSE(line.level == LogLevel::Error && !notMadeYet(line.text) && !undrawnPhoto(line.text) &&
                         !noAdManager(line.text))
                << "event " << i << " logged an error: " << line.text << "\n" << replay;
        Log::clear();  // each event's lines are looked at once
        ASSERT_FALSE(t.scene().empty()) << "event " << i << " left no scene loaded\n" << replay;
        if (t.scene() != at) {
            auto leads = w.scenes().leadsTo(at);
            ASSERT_NE(std::find(leads.begin(), leads.end(), t.scene()), leads.end())
                << "event " << i << " went from " << at << " to " << t.scene() << ", which " << at << " does not lead to\n" << replay;
            at = t.scene();
        }
        visited.insert(t.scene());
    }
    if (w.pointerHeld()) w.pointerUp(w.pointer());
    t.step(2);
    std::string seen;
    for (auto& v : visited) seen += " " + v;
    std::fprintf(stderr, "monkey: %d events over %lld frames; scenes reached:%s\n", events, w.frame(), seen.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Monkey, ::testing::ValuesIn(shippedBuildList()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
