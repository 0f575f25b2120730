#include "platform/os/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace {
class SteadyClock final : public FrameClock {
public:
    Time now() override { return std::chrono::steady_clock::now(); }
    void sleepFor(Duration d) override { std::this_thread::sleep_for(d); }
};

SteadyClock g_steady;
FrameClock* g_clock = &g_steady;

// A display paces at 120 frames a second or fewer; shown frames quicker than this were not
// held back by it.
constexpr auto kDisplayFrameAtLeast = std::chrono::microseconds(7500);
}  // namespace

FrameClock& FrameClock::current() { return *g_clock; }
void FrameClock::use(FrameClock* clock) { g_clock = clock ? clock : &g_steady; }

FramePacer::FramePacer(FrameClock& clock) : clock_(clock) {}

void FramePacer::frameBegins() { start_ = clock_.now(); }

bool FramePacer::displayPaces() const {
    if (count_ < kSamples) return false;
    FrameClock::Duration sorted[kSamples];
    std::copy(std::begin(samples_), std::end(samples_), sorted);
    std::nth_element(sorted, sorted + kSamples / 2, sorted + kSamples);
    return sorted[kSamples / 2] >= kDisplayFrameAtLeast;
}

void FramePacer::frameEnds(bool shown) {
    auto spent = clock_.now() - start_;
    if (shown) samples_[count_++ % kSamples] = spent;
    // A frame that showed nothing new had no present to wait for.
    if (shown && displayPaces()) return;
    if (spent < kPeriod) clock_.sleepFor(kPeriod - spent);
}
