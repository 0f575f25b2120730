// How many threads share a burst of work (the pictures rasterised at once): one for each core
// the process may run on but the main thread's, however many the machine has.
#include <gtest/gtest.h>

#include <sched.h>

#include <vector>

#include "platform/os/main_loop.h"

namespace {
// Runs the process on `cores` of the cores it may use now, and back on all of them after.
struct OnCores {
    cpu_set_t all;
    bool ok = false;
    explicit OnCores(int cores) {
        CPU_ZERO(&all);
        if (sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) < cores) return;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int c = 0, n = 0; c < CPU_SETSIZE && n < cores; ++c)
            if (CPU_ISSET(c, &all)) CPU_SET(c, &some), ++n;
        ok = sched_setaffinity(0, sizeof some, &some) == 0;
    }
    ~OnCores() { sched_setaffinity(0, sizeof all, &all); }
};

TEST(MainLoop, HelperThreadsFollowTheCoresTheProcessMayUse) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int cores = CPU_COUNT(&all);
    ASSERT_GE(cores, 2) << "this test needs two cores to choose from";
    for (int n : {1, 2, cores}) {
        SCOPED_TRACE(std::to_string(n) + " of " + std::to_string(cores) + " cores");
        OnCores on(n);
        ASSERT_TRUE(on.ok) << "cannot set the process's cores";
        EXPECT_EQ(MainLoop::helperThreads(), unsigned(n - 1));
    }
}
}  // namespace
