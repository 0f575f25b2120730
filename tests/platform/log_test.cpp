// The log and the play record: safe from any thread, bounded, and readable by the tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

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
    // Past the kept size the oldest lines go; a mark still counts from where it was.
    for (std::size_t i = 0; i < Log::kKeepBytes / sizeof(LogLine); ++i) Log::info("filler");  // more than it keeps
    EXPECT_EQ(Log::count("early"), 0);
    std::uint64_t later = Log::mark();
    Log::info("late");
    EXPECT_EQ(Log::count("late", later), 1);
    EXPECT_EQ(Log::count("late", mark), 1);  // the first "late" went with the trim
    EXPECT_LE(Log::keptBytes(), Log::kKeepBytes);
    Log::clear();
    EXPECT_EQ(Log::count("late", later), 0);
}

// What the log keeps in memory is bounded by its size, whatever the lines: many short ones, a
// few long ones, one longer than all the rest together (kept alone, as the newest).
TEST(LogLines, TheLinesKeptAreBoundedBySize) {
    Log::setEcho(false);
    struct Case {
        std::size_t length, lines;
    } cases[] = {{10, 400000}, {5000, 2000}, {Log::kKeepBytes / 3, 10}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.length);
        Log::clear();
        for (std::size_t i = 0; i < c.lines; ++i) Log::info(std::to_string(i) + ":" + std::string(c.length, 'x'));
        EXPECT_LE(Log::keptBytes(), Log::kKeepBytes);
        auto lines = Log::lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text.substr(0, lines.back().text.find(':')), std::to_string(c.lines - 1));  // the newest stays
        EXPECT_GE(lines.size() * (c.length + 80), Log::kKeepBytes / 2);  // and the ring is used, not emptied
    }
    Log::clear();
    Log::info(std::string(Log::kKeepBytes * 2, 'y'));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].text.size(), Log::kKeepBytes * 2);
    Log::clear();
}

// The log file: past its limit it moves aside to NAME.1 and a new one starts, so the two stay
// within twice the limit and the newest line is in the file.
TEST(LogFile, MovesAsideAtItsLimit) {
    Log::setEcho(false);
    fs::path dir = fs::temp_directory_path() / ("plimbo-logfile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string file = (dir / "plimbo.log").string();
    Log::setFile(file);
    std::size_t written = 0;
    int n = 0;
    while (written < 3 * Log::kFileLimit) {
        std::string text = "line " + std::to_string(n++) + " " + std::string(200, 'z');
        Log::info(text);
        written += text.size();
    }
    Log::setFile("");
    EXPECT_LE(fs::file_size(file), Log::kFileLimit);
    EXPECT_LE(fs::file_size(file + ".1"), Log::kFileLimit);
    EXPECT_GE(fs::file_size(file + ".1"), Log::kFileLimit / 2);
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.rfind("info: line " + std::to_string(n - 1) + " ", 0), 0u) << last.substr(0, 40);
    fs::remove_all(dir);
    Log::clear();
}

// What goes to the terminal and the file: control bytes, C1 controls, marks that turn the
// direction of text and bytes that are not UTF-8 are shown as escapes; text stays.
TEST(LogLines, PrintableTextEscapesWhatATerminalWouldObey) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain text, ümlaut, 漢字, 🍦", "plain text, ümlaut, 漢字, 🍦"},
        {"a\x1b[2Jb\x07", "a\\x1b[2Jb\\x07"},
        {"two\nlines\r\t", "two\\nlines\\r\\t"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"del\x7f", "del\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},             // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xe6\xbc", "\\xe6\\xbc"},             // cut short
        {"\xc2\x9b" "31m", "\\u009b31m"},          // the C1 control sequence introducer
        {"\xe2\x80\xae" "evil", "\\u202eevil"},    // right-to-left override
        {"C:\\x41 and \\ alone", "C:\\\\x41 and \\ alone"},
    };
    for (auto& c : cases) EXPECT_EQ(Log::printable(c.in), c.out) << testing::PrintToString(c.in);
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
