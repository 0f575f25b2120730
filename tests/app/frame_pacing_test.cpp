// A window's frames keep to the clock on the wall: where presents return at once though the
// renderer says the display paces them, the loop waits out each 60th of a second itself, and
// the game's time is the player's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <functional>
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
// display's next refresh (`refresh`, zero: the present returns at once); the first
// `shownFrames` frames are shown, the rest are not (a window at rest presents nothing).
struct Display {
    const char* name;
    microseconds work;
    microseconds refresh;
    int shownFrames;
    microseconds refreshLater;  // from frame 60 on (-1: as before), e.g. a window hidden
    bool pacerWaits;            // whether the pacer adds waits of its own (from frame 60 on)
};

void PrintTo(const Display& d, std::ostream* os) { *os << d.name; }

// Runs frames through the pacer as the display treats them; the clock's seconds at frame
// `from` and at the end, and what the pacer slept from then on.
struct Paced {
    double from = 0, end = 0, slept = 0;
};
Paced pace(StillClock& clock, int frames, int from, const std::function<void(int)>& frame) {
    FramePacer pacer(clock);
    Paced p;
    for (int i = 0; i < frames; ++i) {
        if (i == from) p.from = clock.seconds();
        frame(i);
        double before = clock.sleptSeconds();
        pacer.frameEnds();
        if (i >= from) p.slept += clock.sleptSeconds() - before;
    }
    p.end = clock.seconds();
    return p;
}

class PacedBy : public ::testing::TestWithParam<Display> {};

TEST_P(PacedBy, SixtyFramesASecondOfTheClock) {
    const Display& d = GetParam();
    StillClock clock;
    const int frames = 240, from = 60;
    Paced p = pace(clock, frames, from, [&](int i) {
        clock.spend(d.work);
        auto refresh = i >= 60 && d.refreshLater.count() >= 0 ? d.refreshLater : d.refresh;
        if (i < d.shownFrames && refresh.count() > 0) clock.toNextRefresh(refresh);
    });
    EXPECT_NEAR((frames - from) / (p.end - p.from), 60.0, 0.6) << d.name << ": frames a second";
    if (d.pacerWaits)
        EXPECT_GT(p.slept, 0.25 * (frames - from) / 60.0) << d.name << ": the pacer waited";
    else
        EXPECT_EQ(p.slept, 0.0) << d.name << ": the display paced these frames already";
}

constexpr microseconds kAtOnce{0}, kNoChange{-1};
INSTANTIATE_TEST_SUITE_P(
    Displays, PacedBy,
    ::testing::Values(
        // A software window: presents return at once, whatever the renderer says.
        Display{"presents at once", microseconds(400), kAtOnce, 240, kNoChange, true},
        Display{"presents at once, slow frames", microseconds(11000), kAtOnce, 240, kNoChange, true},
        Display{"a display at 60 a second", microseconds(3000), microseconds(16667), 240, kNoChange, false},
        // A faster display is kept to the same pace.
        Display{"a display at 120 a second", microseconds(3000), microseconds(8333), 240, kNoChange, true},
        // A window at rest shows nothing: no present holds its frames back.
        Display{"a display, the window at rest", microseconds(500), microseconds(16667), 20, kNoChange, true},
        // A hidden window's presents stop waiting for the display.
        Display{"a display, then presents at once", microseconds(500), microseconds(16667), 240, kAtOnce, true}),
    [](const ::testing::TestParamInfo<Display>& i) {
        std::string n;
        for (const char* c = i.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

// A frame held up (a busy machine) is not made up for by hurried frames after it, and sleeps
// that run long are taken from the next waits.
TEST(FramePacer, AfterAHeldUpFrameAndLongSleepsThePaceGoesOn) {
    StillClock clock;
    std::vector<double> ends;
    pace(clock, 80, 0, [&](int i) {
        ends.push_back(clock.seconds());
        clock.spend(i == 30 ? microseconds(200000) : microseconds(500));
    });
    for (int i = 32; i < 80; ++i) EXPECT_NEAR(ends[i] - ends[i - 1], 1 / 60.0, 1e-4) << "frame " << i;

    // Every sleep runs 3 ms long: still 60 frames a second.
    class LateWaker final : public FrameClock {
    public:
        StillClock& c;
        explicit LateWaker(StillClock& c) : c(c) {}
        Time now() override { return c.now(); }
        void sleepFor(Duration d) override { c.sleepFor(d + std::chrono::milliseconds(3)); }
    } late(clock);
    FramePacer pacer(late);
    double t0 = clock.seconds();
    for (int i = 0; i < 121; ++i) {
        clock.spend(microseconds(500));
        pacer.frameEnds();
    }
    EXPECT_NEAR(clock.seconds() - t0, 2.0, 0.01) << "120 frames after the first";
}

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
