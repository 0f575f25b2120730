#include "platform/os/frame_pacer.h"

#include <thread>

namespace {
class SteadyClock final : public FrameClock {
public:
    Time now() override { return std::chrono::steady_clock::now(); }
    void sleepFor(Duration d) override { std::this_thread::sleep_for(d); }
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
