// The log and the play record: safe from any thread, bounded, and readable by the tests.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "support/test_world.h"

TEST(LogLines, ManyThreadsLogAtOnceWhileTheMainThreadReads) {
    Log::setEcho(false);
    Log::clear();
    const int threads = 6, each = 2000;
    std::atomic<bool> done{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < each; ++i) (i % 2 ? Log::info : Log::engine)("t" + std::to_string(t) + " line " + std::to_string(i));
        });
    std::thread reader([&] {
        while (!done) {
            (void)Log::game();
            (void)Log::count("t0 line 1");
            (void)Log::lines();
        }
    });
    for (auto& w : writers) w.join();
    done = true;
    reader.join();
    auto lines = Log::lines();
    ASSERT_EQ(lines.size(), std::size_t(threads * each));
    std::set<std::string> seen;
    for (auto& l : lines) seen.insert(l.text);
    EXPECT_EQ(seen.size(), lines.size());  // every line whole and once
    EXPECT_EQ(Log::game().size(), std::size_t(threads * each / 2));
    EXPECT_EQ(Log::engineLines().size(), std::size_t(threads * each / 2));
    Log::clear();
}

TEST(LogLines, CountingFromAMarkSeesOnlyLaterLinesEvenPastTheTrim) {
    Log::setEcho(false);
    Log::clear();
    Log::info("early");
    std::uint64_t mark = Log::mark();
    EXPECT_EQ(Log::count("early", mark), 0);
    EXPECT_EQ(Log::count("early"), 1);
    Log::info("late");
    Log::engine("late");  // the engine's own lines are not the game's
    EXPECT_EQ(Log::count("late", mark), 1);
    // Past the kept number of lines the oldest go; a mark still counts from where it was.
    for (int i = 0; i < 200001; ++i) Log::info("filler");
    std::uint64_t later = Log::mark();
    Log::info("late");
    EXPECT_EQ(Log::count("late", later), 1);
    EXPECT_EQ(Log::count("late", mark), 1);  // the first "late" went with the trim
    EXPECT_LE(Log::lines().size(), 200000u);
    Log::clear();
    EXPECT_EQ(Log::count("late", later), 0);
}

TEST(PlayRecord, KeepsTheNewestEntriesOnly) {
    TestWorld w{fixtureAssets()};
    AudioClip beep = Assets::clip("beep"), boop = Assets::clip("boop");
    Audio::clearPlayed();
    const std::size_t n = Audio::kPlayRecordSize;
    for (std::size_t i = 0; i < 3 * n; ++i) Audio::playChunk(beep, 1, false, -1, "old", nullptr);
    for (std::size_t i = 0; i < n / 2; ++i) Audio::playChunk(boop, 1, false, -1, "new", nullptr);
    ASSERT_EQ(Audio::played().size(), n);
    EXPECT_EQ(Audio::playCount("boop"), int(n / 2));
    EXPECT_EQ(Audio::playCount("beep"), int(n - n / 2));
    EXPECT_EQ(Audio::played().front().clip, "beep");
    EXPECT_EQ(Audio::played().back().source, "new");
}
