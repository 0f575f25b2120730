// The gallery's save on the software renderer: file names, failures, the pictures folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/app/replay.h"
#include "platform/core/log.h"
#include "platform/os/photo_files.h"
#include "platform/outside/gallery.h"
#include "probe.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct Saving {
    TestWorld w;
    Probe* owner = nullptr;
    int completions = 0;
    int subscription = 0;
    bool offMainThread = false;
    explicit Saving(int width = 120, int height = 200) : w(fixtureAssets(), width, height) {
        w.drawFrames();
        w.load("One");
        owner = w.world().createObject("Saver")->add<Probe>();
        subscription = Gallery::screenshotSaved().subscribe([this, main = std::this_thread::get_id()] {
            ++completions;
            offMainThread = offMainThread || std::this_thread::get_id() != main;
        });
    }
    ~Saving() { Gallery::screenshotSaved().unsubscribe(subscription); }
    void save(const std::string& name, bool callback = true) { owner->startRoutine(Gallery::saveScreenshot(name, "Album", callback)); }
    void finish() {
        w.step();  // the end of the frame captures
        Gallery::waitIdle();
        w.step();  // the completions come back
    }
    fs::path album() const { return fs::path(w.dataDir()) / "Pictures" / "Album"; }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (auto& l : Log::lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

}  // namespace

TEST(Gallery, SavesOfOneNameGetRunningNumbersAndEachRaisesItsEventOnce) {
    Saving s;
    s.save("Shot 2026-01-02_03-04-05");
    s.save("Shot 2026-01-02_03-04-05");
    s.save("Quiet", false);
    s.finish();
    EXPECT_EQ(filesIn(s.album()),
              (std::vector<std::string>{"Quiet_1.png", "Shot 2026-01-02_03-04-05_1.png", "Shot 2026-01-02_03-04-05_2.png"}));
    EXPECT_EQ(s.completions, 2);  // the quiet one asked for none
    EXPECT_FALSE(s.offMainThread);
    EXPECT_EQ(s.owner->routineCount(), 0);  // each save routine ended with its file
    s.w.step(5);
    EXPECT_EQ(s.completions, 2);
    // A later save of the same name finds the next free number, also in a later run.
    Saving again;
    fs::create_directories(again.album());
    std::ofstream(again.album() / "Shot_1.png") << "an older photo";
    again.save("Shot");
    again.finish();
    EXPECT_EQ(filesIn(again.album()), (std::vector<std::string>{"Shot_1.png", "Shot_2.png"}));
    EXPECT_EQ(fs::file_size(again.album() / "Shot_1.png"), 14u);
}

// Replays run faster than the clock, so on a loaded machine a photo's worker can still be
// writing when the script looks for its news; the script waits for it rather than fail.
TEST(Gallery, AReplayLookingForAPhotosNewsWaitsForThePhotoInFlight) {
    Saving s(1080, 1920);  // a full-size photo takes far longer to encode than a frame
    auto play = [&](const std::string& text) {
        Replay r = Replay::fromText(text, "r.replay");
        for (int i = 0; i < 5 && !r.finished(); ++i) {
            r.beforeFrame(s.w.world());
            s.w.step();
        }
        return r.finished();
    };
    // The game says so when a photo is written, as the decoration scene's camera does.
    int said = Gallery::screenshotSaved().subscribe([] { Log::info("photo written"); });
    s.save("Slow");
    s.w.step();  // captured: the worker encodes it now
    ASSERT_GT(Gallery::pending(), 0);
    EXPECT_TRUE(play("expect log \"photo written\"\n"));
    EXPECT_EQ(s.completions, 1);
    // Something never said still fails, photo in flight or not.
    s.save("Another");
    s.w.step();
    EXPECT_THROW(play("expect log \"never said\"\n"), ReplayError);
    EXPECT_THROW(play("expect log \"never said\"\n"), ReplayError);
    Gallery::waitIdle();
    Gallery::screenshotSaved().unsubscribe(said);
}

TEST(Gallery, AFolderThatCannotBeMadeLogsItsPathWritesNothingAndTheGameGoesOn) {
    Saving s;
    // A file where the pictures folder should be: no album can be made under it.
    std::ofstream(fs::path(s.w.dataDir()) / "Pictures") << "not a folder";
    s.save("Shot");
    s.finish();
    auto errors = s.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((s.album()).string()), std::string::npos) << errors[0];
    EXPECT_EQ(s.completions, 0);
    EXPECT_EQ(fs::file_size(fs::path(s.w.dataDir()) / "Pictures"), 12u);
    s.w.step(10);
    EXPECT_EQ(s.owner->routineCount(), 0);
}

TEST(Gallery, AFullDiskLeavesNoPartOfTheFile) {
    Saving s;
    fs::create_directories(s.album());
    // Files of this process may not grow past 16 bytes (less than any PNG): the write fails as
    // on a full disk.
    auto old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    rlimit small = was;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    s.save("Shot");
    s.w.step();
    Gallery::waitIdle();
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, old);
    s.w.step();
    EXPECT_TRUE(filesIn(s.album()).empty()) << filesIn(s.album())[0];
    auto errors = s.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(s.album().string()), std::string::npos) << errors[0];
    EXPECT_EQ(s.completions, 0);
}

TEST(Gallery, WithoutADrawnFrameThereIsNoPhotoAndAnError) {
    TestWorld w(fixtureAssets(), 120, 200);
    w.load("One");
    auto* owner = w.world().createObject("Saver")->add<Probe>();
    owner->startRoutine(Gallery::saveScreenshot("Shot", "Album", true));
    w.step(3);
    Gallery::waitIdle();
    EXPECT_EQ(Log::count("gallery: no drawn frame to save as a photo in " + (fs::path(w.dataDir()) / "Pictures" / "Album").string()), 1);
    EXPECT_FALSE(fs::exists(fs::path(w.dataDir()) / "Pictures" / "Album"));
}

TEST(Gallery, ThePicturesFolderComesFromTheUserDirsFileElseHomePictures) {
    auto base = fs::temp_directory_path() / ("plimbo-xdg-" + std::to_string(::getpid()));
    fs::create_directories(base / "config");
    std::string home = (base / "home").string();
    struct Case {
        const char* file;  // nullptr: no user-dirs file
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, home + "/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", home + "/Pictures"},  // turned off: the usual place
        {"XDG_PICTURES_DIR=relative\n", home + "/Pictures"},
    };
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string keptConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    for (const Case& c : cases) {
        fs::remove(base / "config" / "user-dirs.dirs");
        if (c.file) std::ofstream(base / "config" / "user-dirs.dirs") << c.file;
        EXPECT_EQ(PhotoFiles::picturesFolder(), c.expected) << (c.file ? c.file : "no file");
    }
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(base);
}
