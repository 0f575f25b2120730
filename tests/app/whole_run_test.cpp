// Whole runs of the game's program as a process of its own: asked to end by a signal at any
// step, under a file-size limit, and tidying what an earlier run left half-written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/program.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("plimbo-whole-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~Scratch() { fs::remove_all(dir); }
    std::string data() const { return (dir / "data").string(); }
    std::string log() const { return fileText((dir / "data" / "plimbo.log").string()); }
    std::vector<std::pair<std::string, std::string>> env() const { return {{"XDG_CACHE_HOME", (dir / "cache").string()}}; }
};

// Waits until what() holds (a file appears, a pipe has a reader); false after 60 s.
template <class F>
bool waitFor(F what) {
    for (int i = 0; i < 3000; ++i) {
        if (what()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
}  // namespace

// SIGTERM, SIGINT and SIGHUP end the game while it plays (as a window's close does) and
// while its start is stuck on a file that never answers (a replay read from a pipe that no
// one writes to): the saved preferences stay as they were and the log says why it ended.
TEST(WholeRun, ASignalEndsTheGameWhileItPlaysAndWhileItStarts) {
    struct Case {
        const char* when;
        int sig;
        bool stuck;        // the start never gets past reading its replay
        int code;          // how it ends
        const char* says;  // in its log file
    } cases[] = {
        {"playing", SIGTERM, false, 0, "engine: ended by SIGTERM"},
        {"playing", SIGINT, false, 0, "engine: ended by SIGINT"},
        {"playing", SIGHUP, false, 0, "engine: ended by SIGHUP"},
        {"stuck starting", SIGTERM, true, 128 + SIGTERM, "of SIGTERM; it ends here"},
        {"stuck starting", SIGINT, true, 128 + SIGINT, "of SIGINT; it ends here"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.when) + ", " + strsignal(c.sig));
        Scratch s;
        const std::string saved = R"({"agreedprivacy": 1, "StarParent": 1})";
        std::ofstream(s.dir / "data" / "prefs.json") << saved;
        std::ofstream(s.dir / "data" / "prefs.backup.json") << saved;
        std::vector<std::string> args{"--headless", "--real-time", "--seconds", "600", "--data-dir", s.data()};
        fs::path pipe = s.dir / "replay";
        if (c.stuck) {
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
            args.insert(args.end(), {"--replay", pipe.string()});
        }
        Program p;
        ASSERT_TRUE(p.start(args, 0, s.env())) << p.why();
        int writer = -1;
        if (c.stuck)  // the program opens the pipe; it then waits for lines that never come
            ASSERT_TRUE(waitFor([&] { return (writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; })) << p.err();
        else
            ASSERT_TRUE(waitFor([&] { return s.log().find("first frame drawn") != std::string::npos; })) << p.err();
        p.signal(c.sig);
        bool ended = p.waitEnd(60);
        if (writer >= 0) ::close(writer);
        ASSERT_TRUE(ended) << "still running 60 s after the signal\n" << p.err();
        ASSERT_TRUE(p.exited()) << "ended by signal " << p.killedBy() << "\n" << p.err();
        EXPECT_EQ(p.code(), c.code) << p.err();
        EXPECT_NE(s.log().find(c.says), std::string::npos) << s.log();
        EXPECT_EQ(nlohmann::json::parse(fileText((s.dir / "data" / "prefs.json").string())), nlohmann::json::parse(saved));
    }
}

// A file-size limit (ulimit -f) smaller than a photo: the photo fails as on a full disk, with
// nothing left of it; the log files stay within the limit; the game plays on to its end.
TEST(WholeRun, AFileSizeLimitFailsThePhotoAndBoundsTheLogButNeverEndsTheGame) {
    Scratch s;
    const long limit = 400;  // less than a photo, and less than the log of this run
    std::ofstream(s.dir / "photo.replay") << "wait 0.5\ntap Canvas/Buttons/Camera\nwait 2.5\ntap Canvas/Buttons/Camera\nwait 2.5\n";
    Program p;
    ASSERT_TRUE(p.start({"--headless", "--scene", "Decoration", "--data-dir", s.data(), "--replay", (s.dir / "photo.replay").string()},
                        limit, s.env()))
        << p.why();
    ASSERT_TRUE(p.waitEnd(120)) << p.err();
    ASSERT_TRUE(p.exited()) << "ended by signal " << p.killedBy() << "\n" << p.err();
    EXPECT_EQ(p.code(), 0) << p.err();
    std::string err = p.err();
    EXPECT_NE(err.find("File too large"), std::string::npos) << err;  // the photo's failure, logged
    EXPECT_EQ(err.find("Screenshot finished saving"), std::string::npos);
    fs::path album = s.dir / "data" / "Pictures" / "Tovari";
    std::error_code ec;
    for (auto it = fs::directory_iterator(album, ec); !ec && it != fs::directory_iterator(); ++it) ADD_FAILURE() << "left behind: " << it->path();
    bool rotated = false;
    for (auto& e : fs::directory_iterator(s.dir / "data"))
        if (e.path().filename().string().rfind("plimbo.log", 0) == 0 && e.path().extension() != ".lock") {
            EXPECT_LE(fs::file_size(e.path()), std::uintmax_t(limit)) << e.path();
            rotated |= e.path().extension() == ".1";
        }
    EXPECT_TRUE(rotated) << "the log never reached the limit: this run shows nothing of it";
}

// Photos cut short by an earlier run (the program ended while writing one) are removed at the
// next start; files of other names, and those of a copy still writing, stay.
TEST(WholeRun, TheStartRemovesPhotosLeftHalfWrittenByAnEndedRun) {
    Scratch s;
    fs::path album = s.dir / "data" / "Pictures" / "Tovari";
    fs::create_directories(album);
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = ".Tovari 2027-01-01_09-30-00." + std::to_string(gone) + "-1.part";
    const std::string alive = ".Tovari 2027-01-01_09-30-01." + std::to_string(::getpid()) + "-1.part";
    for (const std::string& f : {dead, alive, std::string(".notes.part"), std::string("Tovari 2027-01-01_09-29-00_1.png")})
        std::ofstream(album / f) << "half";
    Program p;
    ASSERT_TRUE(p.start({"--headless", "--frames", "3", "--data-dir", s.data()}, 0, s.env())) << p.why();
    ASSERT_TRUE(p.waitEnd(60)) << p.err();
    EXPECT_EQ(p.code(), 0) << p.err();
    EXPECT_FALSE(fs::exists(album / dead));
    for (const std::string& f : {alive, std::string(".notes.part"), std::string("Tovari 2027-01-01_09-29-00_1.png")})
        EXPECT_TRUE(fs::exists(album / f)) << f;
    EXPECT_NE(s.log().find("photos: removed " + (album / dead).string()), std::string::npos) << s.log();
}
