// The pace of a window's frames: 60 a second by the clock. A renderer may say that the display
// paces its presents and still return from every present at once (a window drawn in
// software does), so the pacer does not go by what it says: it times each frame, present
// included, and waits what is left of the frame's 60th of a second. A present that waited
// for a 60 Hz display leaves nothing to wait for.
#pragma once
#include <chrono>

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

    explicit FramePacer(FrameClock& clock = FrameClock::current());
    // Called as each frame ends: waits until its 60th of a second is over. The frames keep
    // to the clock over time (a sleep that ran long is taken from the next wait); after a
    // frame held up for longer than a period, the pace starts again from there, with no
    // hurried frames to catch up.
    void frameEnds();

private:
    FrameClock& clock_;
    FrameClock::Time due_{};
    bool started_ = false;
};
