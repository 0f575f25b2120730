#include "platform/os/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace {
class SteadyClock final : public FrameClock {
public:
    Time now() override { return std::chrono::steady_clock::now(); }
    // A close request ends the wait at once (the window then goes without waiting for the
    // rest of the frame); the events are looked at a few times a frame.
    void sleepFor(Duration d) override {
        const Time until = now() + d;
        for (Time t = now(); t < until; t = now()) {
            SDL_PumpEvents();
            if (SDL_HasEvent(SDL_QUIT)) return;
            std::this_thread::sleep_for(std::min<Duration>(until - t, std::chrono::milliseconds(4)));
        }
    }
};

SteadyClock g_steady;
FrameClock* g_clock = &g_steady;
}  // namespace

FrameClock& FrameClock::current() { return *g_clock; }
void FrameClock::use(FrameClock* clock) { g_clock = clock ? clock : &g_steady; }

FramePacer::FramePacer(FrameClock& clock) : clock_(clock) {}

void FramePacer::frameEnds() {
    auto now = clock_.now();
    if (!started_ || now - due_ >= kPeriod) {
        // The first frame, or one held up: the pace goes on from its start.
        due_ = now;
        started_ = true;
        return;
    }
    due_ += kPeriod;
    if (now < due_) clock_.sleepFor(due_ - now);
}
