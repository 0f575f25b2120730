// The pace of a window's frames. A renderer may say that the display paces its presents and
// still return from every present at once (a window drawn in software does): the pacer does
// not go by what it says but by how long the shown frames take, and keeps the frames to 60 a
// second by the clock whenever the display does not hold them back itself.
#pragma once
#include <chrono>
#include <cstddef>

// The clock frames are timed and paced by: the steady clock and a sleep, or a test's own
// clock, whose sleeps only move its time on.
class FrameClock {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    virtual ~FrameClock() = default;
    virtual Time now() = 0;
    virtual void sleepFor(Duration d) = 0;

    // The clock of the run (the steady clock unless a test put its own in).
    static FrameClock& current();
    // Puts a clock in (null: the steady clock again).
    static void use(FrameClock* clock);
};

class FramePacer {
public:
    static constexpr std::chrono::microseconds kPeriod{16667};  // 60 frames a second
    // The shown frames whose times tell whether the display holds them back.
    static constexpr std::size_t kSamples = 8;

    explicit FramePacer(FrameClock& clock = FrameClock::current());
    // Called as a frame begins, and as it ends (shown: it was presented). Waits what is left
    // of the frame's 60th of a second unless the display paced it.
    void frameBegins();
    void frameEnds(bool shown);
    // True while the latest shown frames took as long as the display's frames do: the
    // presents wait for the display, and the pacer adds no waits of its own to them.
    bool displayPaces() const;

private:
    FrameClock& clock_;
    FrameClock::Time start_{};
    FrameClock::Duration samples_[kSamples]{};
    std::size_t count_ = 0;  // shown frames timed so far
};
