#include "platform/scene/routine.h"

#include "platform/scene/clock.h"

bool Routine::resumeIfDue(double now, long long frame) {
    if (done()) return false;
    auto& p = h_.promise();
    if (frame <= p.suspendedFrame) return true;  // never twice in the frame it waited in
    if (now + 1e-6 < p.wakeAt) return true;
    Handle h = h_;  // the owner's list may move this Routine while the step runs
    h.resume();
    if (p.error) {
        auto e = p.error;
        p.error = nullptr;
        std::rethrow_exception(e);
    }
    return !h.done();
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeAt = Time::now() + seconds;
    p.suspendedFrame = Time::frame();
}
