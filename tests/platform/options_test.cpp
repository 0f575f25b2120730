// The command line and replay scripts: bad input gets a clear message, not a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <SDL.h>

#include "platform/app/app.h"
#include "platform/app/options.h"
#include "platform/app/replay.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/os/prefs.h"
#include "support/test_world.h"

namespace {
// Runs parseOptions as a command line would, with the program's name in front. The name goes in
// before the pointers are taken, because inserting moves the strings. The pointers in argv borrow
// from args, so args has to outlive the call.
AppOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "plimbo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}

namespace fs = std::filesystem;

// Runs a script on a world until it ends or fails; the failure's message, "" when it ended.
std::string runScript(TestWorld& w, const std::string& text, bool shotsSucceed = true) {
    Replay r = Replay::fromText(text, "r.replay");
    try {
        // The cap of 600 frames turns a script that never ends into a failed check below instead
        // of a hung test.
        for (int i = 0; i < 600 && !r.finished(); ++i) {
            // One frame is always beforeFrame, step, afterFrame. A ReplayError from any of the
            // three ends the run, and its text becomes the result.
            r.beforeFrame(w.world());
            w.step();
            // Stands in for the screenshot writer: no picture is made, and the answer alone
            // decides whether a shot step passes or fails.
            r.afterFrame(w.world(), [&](const std::string&) { return shotsSucceed; });
        }
    } catch (const ReplayError& e) {
        return e.what();
    }
    // Reached only when no step threw. A script cut off by the frame cap also returns "", so this
    // check is what tells it from one that ended.
    EXPECT_TRUE(r.finished()) << "the script did not end";
    return "";
}

// An object below the canvas, and a list scrolled so that its first entry is above its view
// (the view shows the lower half of its content, where the last entry is).
const char* kOffScreen = R"({ "objects": [ { "name": "Far", "components": [{ "type": "Canvas" }], "children": [
    { "name": "Below", "rect": { "anchor": [0.5, 0.5], "size": [100, 100] }, "position": [0, -5000],
      "components": [{ "type": "Image" }, { "type": "Button" }] },
    { "name": "List", "rect": { "anchor": [0.5, 0.5], "size": [400, 300] }, "position": [0, 0],
      "components": [{ "type": "Image" }, { "type": "ScrollView", "content": "Far/List/Content" }], "children": [
      { "name": "Content", "rect": { "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 600] }, "position": [0, 300],
        "children": [
        { "name": "First", "rect": { "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 100] }, "position": [0, 0],
          "components": [{ "type": "Image" }, { "type": "Button" }] },
        { "name": "Last", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [400, 100] }, "position": [0, 0],
          "components": [{ "type": "Image" }, { "type": "Button" }] } ] } ] } ] } ] })";

// A whole run of the program, as the command line starts it: exit code and what it printed.
struct ProgramRun {
    int code;
    // Only the error stream is captured; anything printed to standard output is not in here.
    std::string err;
};
// Calls runApp inside the test process, so a run shares the log, the preferences and SDL with the
// tests around it. As in parse, argv points into args, which stays alive and unchanged until
// runApp returns.
ProgramRun runProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "plimbo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    int code = runApp(int(argv.size()), argv.data());
    std::string err = ::testing::internal::GetCapturedStderr();
    // The log's file and echo and the open preferences belong to the whole process. They are reset
    // after the captured text is taken, so the next run or test does not go on using this run's
    // data folder.
    Log::setFile("");
    Log::setEcho(false);
    Prefs::close();
    return {code, err};
}
}  // namespace

TEST(Options, GoodValuesAreReadAndBadOnesAreNamed) {
    // "Selction" comes back just as it was given: parsing does not compare scene names with the
    // build list. An unknown scene is refused later, when the program runs.
    AppOptions o = parse({"--headless", "--size", "1080x2400", "--frames", "30", "--scene", "Selction", "--seconds", "1.5"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.scene, "Selction");
    EXPECT_DOUBLE_EQ(o.seconds, 1.5);
    // Neither option was on this command line, so these are the defaults, and --headless does not
    // change them. The next parse turns both round.
    EXPECT_FALSE(o.realTime);
    EXPECT_TRUE(o.prepareAhead);
    AppOptions measured = parse({"--headless", "--real-time", "--no-preparing"});
    EXPECT_TRUE(measured.realTime);
    EXPECT_FALSE(measured.prepareAhead);
    // Each entry breaks one option in one way. "0x960" is read as width 0 and height 960, not as a
    // hexadecimal number, so the message is about the width; "540x-1" gets past the width and
    // fails on the height. The twenty nines are more than 64 bits can hold, and "1e300" is a
    // finite double that is still refused.
    struct Bad {
        std::vector<std::string> args;
        // A part of the message, enough to show which option was at fault; the rest of the wording
        // is free to change.
        const char* says;
    } bad[] = {
        {{"--size", "big"}, "--size must look like 540x960"},
        {{"--size", "0x960"}, "--size width"},
        {{"--size", "540x-1"}, "--size height"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--replay"}, "--replay needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--replay", ""}, "--replay needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e300"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (auto& b : bad) {
        SCOPED_TRACE(b.says);
        // Only std::invalid_argument counts as a proper refusal. Another kind of exception escapes
        // the handler and fails the whole test.
        try {
            parse(b.args);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
    EXPECT_NE(usageText().find("--replay FILE"), std::string::npos);
}

TEST(ReplayScript, BadLinesAndMissingTargetsNameTheLine) {
    // A step with its value missing is refused while the text is read, before there is a world to
    // run it on.
    EXPECT_THROW(Replay::fromText("wait\n", "r"), ReplayError);
    try {
        // Comments and blank lines count as lines: the comment is 1, the blank 2, the wait 3, so
        // the unknown step is reported at 4.
        Replay::fromText("# comment\n\nwait 1\njump Canvas/Play\n", "r.replay");
        ADD_FAILURE();
    } catch (const ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find("r.replay:4"), std::string::npos) << e.what();
    }
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    // The text reads without error although Canvas/Nothing does not exist: targets are looked up
    // when their step runs. The first frame stands outside the try, so a failure to tap Go is not
    // mistaken for the expected one.
    Replay r = Replay::fromText("tap Canvas/Panel/Go\nwait 0.1\ntap Canvas/Nothing\n", "r.replay");
    r.beforeFrame(w.world());
    w.step();
    try {
        for (int i = 0; i < 30; ++i) {
            r.beforeFrame(w.world());
            w.step();
        }
        ADD_FAILURE() << "a missing target was tapped";
    } catch (const ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find("r.replay:3: no object \"Canvas/Nothing\""), std::string::npos) << e.what();
    }
    // Go is not switched off itself, only its parent is. A tap on it must still be refused, and in
    // the very first beforeFrame.
    w.find("Canvas/Panel")->setActive(false);
    Replay hidden = Replay::fromText("tap Canvas/Panel/Go\n", "h.replay");
    EXPECT_THROW(hidden.beforeFrame(w.world()), ReplayError);
}

// Everything here is refused by fromText alone, so no world is needed. The longest wait is one
// hour, with the limit included: 3600 reads and 3601 does not.
TEST(ReplayScript, NumbersMustBeFiniteAndSensibleAndQuotesClosed) {
    struct Case {
        std::string line;
        const char* says;
    } cases[] = {
        {"wait inf", "expected: wait SECONDS"},
        {"wait 1e300", "expected: wait SECONDS"},
        {"wait nan", "expected: wait SECONDS"},
        {"wait -1", "expected: wait SECONDS"},
        {"wait 3601", "expected: wait SECONDS"},
        {"drag A to B over inf", "expected: drag TARGET to TARGET over SECONDS"},
        {"drag A to B over 1e300", "expected: drag TARGET to TARGET over SECONDS"},
        {"tap inf,5", "x,y must be numbers"},
        {"press 5,nan", "x,y must be numbers"},
        {"drag 1,1 to 1e300,1 over 1", "x,y must be numbers"},
        {"expect log \"never closed", "a quote is not closed"},
        {"tap \"Canvas/Play", "a quote is not closed"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            // A good line goes first, so the error has to carry number 2; a reader that reported 1
            // for everything would fail.
            Replay::fromText("wait 1\n" + c.line + "\n", "r.replay");
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind("r.replay:2: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    // Good times and points still read.
    EXPECT_NO_THROW(Replay::fromText("wait 0\nwait 3600\nwait 0.25\ntap -2000,99999\ndrag 1,1 to 2,2 over 0.5\nexpect log \"a \\\"b\\\"\"\n"));
}

TEST(ReplayScript, AHugeUnknownLineIsQuotedOnceAndShort) {
    // 1 << 20 is 1,048,576 characters. The first line is one huge word, the second a short unknown
    // word with a huge rest, so both the step's name and the line quoted after it have to be cut
    // to keep the message under 400.
    for (std::string line : {std::string(1 << 20, 'x'), "jump " + std::string(1 << 20, 'y')}) {
        try {
            Replay::fromText(line + "\n", "big.replay");
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            std::string what = e.what();
            EXPECT_LT(what.size(), 400u);
            EXPECT_NE(what.find("big.replay:1: unknown step"), std::string::npos) << what;
        }
    }
}

TEST(ReplayScript, ChecksFailOnMissingObjectsOldLinesAndTargetsOffTheScreen) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    // Added beside scene One, so paths under Canvas and under Far both resolve. Measured from the
    // centre of List, the view spans -150 to 150 and Content -150 to 450. First lies at 350 to
    // 450, above the view, and Last at -150 to -50, inside it.
    w.fixture(kOffScreen);
    struct Case {
        std::string script;
        std::string says;  // "" : the script runs to its end
    } cases[] = {
        {"expect hidden Canvas/Nothing\n", "r.replay:1: no object \"Canvas/Nothing\""},
        {"expect shown Canvas/Nothing\n", "r.replay:1: no object \"Canvas/Nothing\""},
        {"expect shown Canvas/Panel/Go\n", ""},
        {"tap Far/Below\n", "r.replay:1: object \"Far/Below\" is off the screen"},
        {"press Far/Below\n", "r.replay:1: object \"Far/Below\" is off the screen"},
        {"drag Far/Below to Canvas/Panel/Go over 0.1\n", "r.replay:1: object \"Far/Below\" is off the screen"},
        {"tap Far/List/Content/First\n", "r.replay:1: object \"Far/List/Content/First\" is scrolled out of its view \"Far/List\""},
        {"tap Far/List/Content/Last\nwait 0.1\n", ""},
        {"tap 10,10\ntap -500,-500\ntap 99999,5\n", ""},  // points may be anywhere
        {"wait 0.1\nshot /tmp/x.png\nwait 0.1\n", "r.replay:2: could not write screenshot /tmp/x.png"},
    };
    // The cases share one world and run in this order, so what one script does to the scene is
    // still there for the next.
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Screenshots are made to fail in every case, which matters only to the script with a shot
        // step.
        std::string got = runScript(w, c.script, false);
        if (c.says.empty())
            EXPECT_EQ(got, "");
        else
            EXPECT_NE(got.find(c.says), std::string::npos) << got;
    }
}

TEST(ReplayScript, ExpectLogLooksOnlyAtLinesSinceTheStepBefore) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    Log::info("before the script");
    EXPECT_EQ(runScript(w, "expect log before the script\n"), "");  // no step before: the whole run
    Log::info("old news");
    EXPECT_EQ(runScript(w, "tap 5,5\nwait 0.1\nexpect log old news\n").find("r.replay:3: the game did not log \"old news\""), 0u);
    // Lines logged while the step before and the waits after it ran are seen, more than once.
    Replay r = Replay::fromText("tap 5,5\nwait 0.2\nexpect log fresh\nexpect log fresh\ntap 6,6\nexpect log fresh\n", "r.replay");
    std::string failure;
    try {
        for (int i = 0; i < 60 && !r.finished(); ++i) {
            r.beforeFrame(w.world());
            if (i == 3) Log::info("fresh");  // during the wait
            w.step();
        }
    } catch (const ReplayError& e) {
        failure = e.what();
    }
    EXPECT_EQ(failure.find("r.replay:6: the game did not log \"fresh\""), 0u) << failure;
}

TEST(Program, BadOptionsFoldersAndFailedStepsEndWithAMessageAndACode) {
    // The process id keeps test programs running at the same time out of each other's folders;
    // what an earlier run with the same id left is removed first.
    fs::path tmp = fs::temp_directory_path() / ("plimbo-program-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "replays");
    // Writes a small file and gives its path. The stream is a temporary that closes at the end of
    // its statement, so the text is on disk before the path is used.
    auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(tmp / name) << text;
        return (tmp / name).string();
    };
    // Only a path so far: the folder does not exist when the first case starts, and that case must
    // still end with code 0.
    std::string data = (tmp / "data").string();
    std::string notAFolder = file("plain-file", "x");
    std::string quote = file("quote.replay", "expect log \"open\n");
    std::string shot = file("shot.replay", "wait 0.05\nshot " + (tmp / "missing" / "x.png").string() + "\n");
    std::string good = file("good.replay", "wait 0.05\nexpect scene One\n");
    std::string raw = file("raw.replay", "wait 0.05\n\x1b]0;title\x07 \x1b[2J\xff\xc2\x9b\n");  // terminal controls, broken UTF-8
    std::vector<std::string> base{"--headless", "--assets", fixtureAssets(), "--scene", "One"};
    struct Case {
        std::vector<std::string> args;
        // 0 for a run that ended well, 1 for one that started but could not write a picture, 2 for
        // an option, replay, folder or scene refused.
        int code;
        std::string says;
    } cases[] = {
        {{"--data-dir", data, "--replay", good}, 0, ""},
        {{"--data-dir", data, "--replay", (tmp / "replays").string()}, 2, "replays: is a folder, not a replay"},
        {{"--data-dir", data, "--replay", (tmp / "none.replay").string()}, 2, "cannot open the replay"},
        {{"--data-dir", data, "--replay", quote}, 2, "quote.replay:1: a quote is not closed"},
        {{"--data-dir", data, "--replay", raw}, 2, "raw.replay:2: unknown step \"\\x1b]0;title\\x07\": \\x1b]0;title\\x07 \\x1b[2J\\xff\\u009b"},
        {{"--data-dir", data, "--replay", shot}, 1, "shot.replay:2: could not write screenshot"},
        {{"--data-dir", data, "--frames", "2", "--screenshot", (tmp / "missing" / "y.png").string()}, 1, "could not write"},
        {{"--data-dir", notAFolder, "--frames", "1"}, 2, "plain-file is not a folder"},
        {{"--data-dir", notAFolder + "/below", "--frames", "1"}, 2, "below cannot be made"},
        {{"--data-dir", "/proc", "--frames", "1"}, 2, "the data folder /proc cannot be written"},
        {{"--data-dir", data, "--scene", ""}, 2, "--scene needs a value"},
        {{"--data-dir", data, "--scene", "Nowhere"}, 2, "no scene \"Nowhere\" in the build list; the scenes are: One, Two"},
    };
    // Without --data-dir an unusable usual folder does not stop the game: it runs saving nothing.
    std::string home = file("home-is-a-file", "x");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may change or free the text that getenv's pointer refers to.
    // After that the pointer is only asked whether the variable was set at all.
    std::string oldXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ProgramRun usual = runProgram({"--headless", "--assets", fixtureAssets(), "--scene", "One", "--frames", "2"});
    // Put back before the cases run. A variable that was not set is removed again, not left empty.
    if (xdg)
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(usual.code, 0) << usual.err;
    EXPECT_NE(usual.err.find("home-is-a-file/plimbo cannot be made"), std::string::npos) << usual.err;
    EXPECT_NE(usual.err.find("nothing is saved in this run"), std::string::npos) << usual.err;
    for (auto& c : cases) {
        std::vector<std::string> args = base;
        // The case's options follow the base ones, so its own --scene comes after "--scene One"
        // and is the one that takes effect.
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ProgramRun run = runProgram(args);
        EXPECT_EQ(run.code, c.code) << run.err;
        // Whichever way it ended, the sound, the window and SDL are closed.
        EXPECT_FALSE(Audio::available());
        // With 0 SDL_WasInit reports every subsystem that is running, so a result of 0 means none
        // is.
        EXPECT_EQ(SDL_WasInit(0), 0u);
        if (!c.says.empty()) {
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        }
        // What reaches the terminal has no control byte but the line ends.
        for (char ch : run.err) EXPECT_TRUE(ch == '\n' || (unsigned char)ch >= 0x20) << "byte " << int((unsigned char)ch) << " in " << run.err;
    }
    fs::remove_all(tmp);
}

// A second copy started while another runs on the same data folder keeps a log of its own.
TEST(Program, ASecondCopyWritesItsOwnLog) {
    fs::path data = fs::temp_directory_path() / ("plimbo-two-copies-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // flock belongs to the opened file, not to the process. When runApp opens the same lock file
    // again it meets this lock, though it runs in the same process, and that lets one test play
    // both copies. The lock lasts until the descriptor is closed.
    int first = ::open((data / "plimbo.log.lock").c_str(), O_RDWR | O_CREAT, 0600);  // the running copy
    ASSERT_GE(first, 0);
    // LOCK_NB makes a lock held elsewhere fail the test at once instead of blocking it.
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    ProgramRun second = runProgram({"--headless", "--assets", fixtureAssets(), "--scene", "One", "--frames", "2", "--data-dir", data.string()});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.err.find("another copy of the game is running; this one logs to plimbo-2.log"), std::string::npos) << second.err;
    std::ifstream own(data / "plimbo-2.log");
    std::string text((std::istreambuf_iterator<char>(own)), {});
    EXPECT_NE(text.find("first frame drawn"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(data / "plimbo.log"));  // the first copy's file is left alone
    ::close(first);
    // With the first copy gone, the next run takes the usual name again.
    ProgramRun third = runProgram({"--headless", "--assets", fixtureAssets(), "--scene", "One", "--frames", "2", "--data-dir", data.string()});
    EXPECT_EQ(third.code, 0) << third.err;
    EXPECT_EQ(third.err.find("another copy"), std::string::npos) << third.err;
    // The file was shown to be absent after the second run, so it can only have come from the
    // third.
    EXPECT_TRUE(fs::exists(data / "plimbo.log"));
    fs::remove_all(data);
}
