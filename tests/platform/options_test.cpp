// The command line and replay scripts: bad input gets a clear message, not a crash.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"
#include "platform/replay.h"
#include "support/test_world.h"

namespace {
AppOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "plimbo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}
}  // namespace

TEST(Options, GoodValuesAreReadAndBadOnesAreNamed) {
    AppOptions o = parse({"--headless", "--size", "1080x2400", "--frames", "30", "--scene", "Selction", "--seconds", "1.5"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2400);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.scene, "Selction");
    EXPECT_DOUBLE_EQ(o.seconds, 1.5);
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--size", "big"}, "--size must look like 540x960"},
        {{"--size", "0x960"}, "--size width"},
        {{"--size", "540x-1"}, "--size height"},
        {{"--frames", "ten"}, "--frames"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--replay"}, "--replay needs a value"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (auto& b : bad) {
        SCOPED_TRACE(b.says);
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
    EXPECT_THROW(Replay::fromText("wait\n", "r"), ReplayError);
    try {
        Replay::fromText("# comment\n\nwait 1\njump Canvas/Play\n", "r.replay");
        ADD_FAILURE();
    } catch (const ReplayError& e) {
        EXPECT_NE(std::string(e.what()).find("r.replay:4"), std::string::npos) << e.what();
    }
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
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
    w.find("Canvas/Panel")->setActive(false);
    Replay hidden = Replay::fromText("tap Canvas/Panel/Go\n", "h.replay");
    EXPECT_THROW(hidden.beforeFrame(w.world()), ReplayError);
}
