/*
 * Checks that a closure posted from a second thread waits until the test steps the world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/test_world.h"

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsAtTheNextFrameOnTheMainThread) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    std::thread::id ran;
    std::atomic<bool> posted{false};
    std::thread t([&] {
        w.world().post([&] { ran = std::this_thread::get_id(); });
        posted = true;
    });
    t.join();
    ASSERT_TRUE(posted);
    // A default id stands for no thread: the closure has not run.
    EXPECT_EQ(ran, std::thread::id());
    w.step();
    EXPECT_EQ(ran, std::this_thread::get_id());
}
