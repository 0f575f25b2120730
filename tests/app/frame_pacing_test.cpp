// A window's frames keep to the clock on the wall: where presents return at once though the
// renderer says the display paces them, the loop waits out each 60th of a second itself, and
// the game's time is the player's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/app/options.h"
#include "platform/app/window.h"
#include "platform/os/frame_pacer.h"
#include "platform/render/renderer.h"
#include "support/test_world.h"

namespace {
using std::chrono::duration;
using std::chrono::microseconds;

// A clock that stands still but for what the frames spend on it (a display holding a present
// back, say) and for the loop's sleeps, which it adds up.
class StillClock final : public FrameClock {
public:
    Time now() override { return t_; }
    void sleepFor(Duration d) override {
        t_ += d;
        slept_ += d;
    }
    void spend(Duration d) { t_ += d; }
    // To the next of a display's refreshes, as a present that waits for it.
    void toNextRefresh(Duration period) {
        auto since = (t_ - Time{}) % period;
        if (since != Duration::zero()) t_ += period - since;
    }
    double seconds() const { return duration<double>(t_ - Time{}).count(); }
    double sleptSeconds() const { return duration<double>(slept_).count(); }

private:
    Time t_{};
    Duration slept_{};
};

// Puts the clock in for a test, and takes it out again whatever happens.
struct UsingClock {
    explicit UsingClock(FrameClock& c) { FrameClock::use(&c); }
    ~UsingClock() { FrameClock::use(nullptr); }
};

// How a display treats the frames: each costs `work`, and a shown one then waits for the
// display's next refresh (`refresh`, zero: the present returns at once); `shown` says which
// frames present at all (a window at rest presents none).
struct Display {
    const char* name;
    microseconds work;
    microseconds refresh;
    int shownFrames;            // the first this many frames are shown, the rest are not
    microseconds refreshLater;  // from frame 60 on (-1: as before), e.g. a window hidden
    double framesPerSecond;     // what the frames should come to, once the pacer has seen them
    bool pacerWaitsLate;        // whether the pacer adds waits of its own then
};

// The frames are judged from here on: the pacer has seen a change at frame 60 by then.
constexpr int kJudgedFrom = 60 + int(FramePacer::kSamples) + 4;

void PrintTo(const Display& d, std::ostream* os) { *os << d.name; }

class PacedBy : public ::testing::TestWithParam<Display> {};

TEST_P(PacedBy, FramesKeepToTheClockAndTheDisplay) {
    const Display& d = GetParam();
    StillClock clock;
    FramePacer pacer(clock);
    const int frames = 240;
    double sleptLate = 0, lateFrom = 0;
    for (int i = 0; i < frames; ++i) {
        if (i == kJudgedFrom) lateFrom = clock.seconds();
        pacer.frameBegins();
        clock.spend(d.work);
        bool shown = i < d.shownFrames;
        auto refresh = i >= 60 && d.refreshLater.count() >= 0 ? d.refreshLater : d.refresh;
        if (shown && refresh.count() > 0) clock.toNextRefresh(refresh);
        double before = clock.sleptSeconds();
        pacer.frameEnds(shown);
        if (i >= kJudgedFrom) sleptLate += clock.sleptSeconds() - before;
    }
    EXPECT_NEAR((frames - kJudgedFrom) / (clock.seconds() - lateFrom), d.framesPerSecond, d.framesPerSecond * 0.02) << d.name;
    if (d.pacerWaitsLate)
        EXPECT_GT(sleptLate, 0.5) << d.name;
    else
        EXPECT_EQ(sleptLate, 0.0) << d.name << ": the display paced these frames already";
}

constexpr microseconds kAtOnce{0}, kNoChange{-1};
INSTANTIATE_TEST_SUITE_P(
    Displays, PacedBy,
    ::testing::Values(
        // A software window: presents return at once, whatever the renderer says.
        Display{"presents at once", microseconds(400), kAtOnce, 240, kNoChange, 60.0, true},
        Display{"a display at 60 a second", microseconds(3000), microseconds(16667), 240, kNoChange, 60.0, false},
        Display{"a display at 120 a second", microseconds(3000), microseconds(8333), 240, kNoChange, 120.0, false},
        // A window at rest shows nothing: no present holds its frames back.
        Display{"a display, the window at rest", microseconds(500), microseconds(16667), 20, kNoChange, 60.0, true},
        // A hidden window's presents stop waiting for the display.
        Display{"a display, then presents at once", microseconds(500), microseconds(16667), 240, kAtOnce, 60.0, true}),
    [](const ::testing::TestParamInfo<Display>& i) {
        std::string n;
        for (const char* c = i.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

// The game's own loop on every scene, drawn by the software renderer into a canvas (which
// says the display paces it and returns from every present at once): two seconds of the
// game take two seconds of the clock.
class SceneInAWindow : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneInAWindow, TwoSecondsOfGameTakeTwoSecondsOfClock) {
    TestWorld tw(shippedAssets(), 540, 960);
    tw.load(GetParam());
    Renderer& renderer = tw.drawFrames();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer.sdl(), &info), 0) << SDL_GetError();

    AppOptions opt;  // a window's run, not a headless one
    opt.width = 540;
    opt.height = 960;
    opt.prepareAhead = false;
    const double start = tw.world().clock();
    const long long startFrame = tw.world().frame();
    opt.seconds = start + 2.0;
    opt.frames = startFrame + 600;  // a loop that never waits would never see the time go by
    startRenderer(renderer, tw.world(), renderer.sdl(), opt, {});

    StillClock clock;
    UsingClock using_(clock);
    FrameLoop loop(opt, tw.world(), renderer, renderer.sdl(), nullptr, nullptr, FrameLoop::Clock::now());
    EXPECT_EQ(loop.run(), 0);

    double game = tw.world().clock() - start;
    long long frames = tw.world().frame() - startFrame;
    EXPECT_NEAR(game, 2.0, 0.1) << GetParam();
    EXPECT_NEAR(clock.seconds(), game, game * 0.05) << GetParam() << ": game time against the clock";
    EXPECT_NEAR(double(frames), 120.0, 6.0) << GetParam() << ": frames in two seconds";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneInAWindow, ::testing::ValuesIn(shippedBuildList()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
}  // namespace
