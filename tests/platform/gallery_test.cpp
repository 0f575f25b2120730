// The gallery's save on the software renderer: file names, failures, the pictures folder.
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

// A call the file system refuses, and with what.
struct Refusal {
    long call;  // a system call's number
    int error;
};

// Runs `body` on a thread of its own on which the file system refuses those calls, as some
// file systems do (and so on every thread it starts: the gallery's writer among them). The
// rest of the test process is left as it was.
void whereTheFileSystemRefuses(const std::vector<Refusal>& refusals, const std::function<void()>& body) {
#if defined(__x86_64__)
    const unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned arch = AUDIT_ARCH_AARCH64;
#else
    ADD_FAILURE() << "no filter of system calls written for this machine";
    return;
#endif
    std::vector<sock_filter> f{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const Refusal& r : refusals) {
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(r.call), 0, 1));
        f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(r.error) & SECCOMP_RET_DATA)));
    }
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program{static_cast<unsigned short>(f.size()), f.data()};
    std::thread([&] {
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
            ADD_FAILURE() << "cannot have this thread's calls refused: " << std::strerror(errno);
            return;
        }
        body();
    }).join();
}

std::vector<Refusal> links(int error) {
    std::vector<Refusal> out{{__NR_linkat, error}};
#ifdef __NR_link
    out.push_back({__NR_link, error});
#endif
    return out;
}

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// A photo never takes the place of another file, whatever the folder refuses: links (as on
// file systems without them, for each reason given), also a rename that keeps what it would
// replace, or everything. The names from 1 up are taken by an older photo, a folder, a link
// to nowhere and a link to a photo elsewhere; each stays as it was, and the photo gets the
// next free number or, where nothing can be placed, is not written at all (an error names
// it) and leaves no part behind.
TEST(Gallery, APhotoNeverTakesThePlaceOfAnotherFileWhateverTheFolderRefuses) {
    std::vector<Refusal> everything = links(EPERM);
    everything.push_back({__NR_renameat2, EACCES});
#ifdef __NR_rename
    everything.push_back({__NR_rename, EACCES});
#endif
    everything.push_back({__NR_renameat, EACCES});
    std::vector<Refusal> noKeepingRename = links(EPERM);
    noKeepingRename.push_back({__NR_renameat2, EINVAL});
    struct Case {
        const char* what;
        std::vector<Refusal> refused;
        bool written;
    } cases[] = {
        {"nothing refused", {}, true},
        {"links not allowed", links(EPERM), true},
        {"links not supported", links(EOPNOTSUPP), true},
        {"too many links", links(EMLINK), true},
        {"links across devices", links(EXDEV), true},
        {"links not allowed, nor a rename that keeps a file", noKeepingRename, true},
        {"links denied", links(EACCES), false},
        {"nothing can be placed", everything, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> files, errors;
        fs::path album, elsewhere;
        int completions = 0;
        whereTheFileSystemRefuses(c.refused, [&] {
            Saving s;
            album = s.album();
            elsewhere = fs::path(s.w.dataDir()) / "elsewhere.png";
            fs::create_directories(album);
            std::ofstream(album / "Shot_1.png") << "an older photo";
            fs::create_directory(album / "Shot_2.png");
            fs::create_symlink("nowhere.png", album / "Shot_3.png");
            std::ofstream(elsewhere) << "a photo elsewhere";
            fs::create_symlink(elsewhere, album / "Shot_4.png");
            s.save("Shot");
            s.finish();
            files = filesIn(album);
            errors = s.errors();
            completions = s.completions;
            // What was there is as it was.
            EXPECT_TRUE(contentOf(album / "Shot_1.png") == "an older photo") << "the older photo was replaced";
            EXPECT_TRUE(fs::is_directory(album / "Shot_2.png"));
            EXPECT_TRUE(fs::is_empty(album / "Shot_2.png"));
            EXPECT_EQ(fs::read_symlink(album / "Shot_3.png"), "nowhere.png");
            EXPECT_FALSE(fs::exists(album / "nowhere.png"));
            EXPECT_EQ(fs::read_symlink(album / "Shot_4.png"), elsewhere);
            EXPECT_TRUE(contentOf(elsewhere) == "a photo elsewhere") << "the photo elsewhere was replaced";
            if (c.written) {
                EXPECT_TRUE(contentOf(album / "Shot_5.png").rfind("\x89PNG", 0) == 0) << "the new photo is no picture";
            }
        });
        std::vector<std::string> want{"Shot_1.png", "Shot_2.png", "Shot_3.png", "Shot_4.png"};
        if (c.written) want.push_back("Shot_5.png");
        EXPECT_EQ(files, want);  // and no part of a file
        EXPECT_EQ(completions, c.written ? 1 : 0);
        if (c.written) {
            EXPECT_TRUE(errors.empty()) << errors[0];
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(album.string()), std::string::npos) << errors[0];
        }
    }
}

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
