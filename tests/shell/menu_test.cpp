// The main menu on the shipped "Main_Page": Play, Rate, More, the Play switch for the consent
// panel, and the button animation loop.
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/tween.h"
#include "shell/Main_Menu.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace {
struct Menu : ::testing::Test {
    StandInAssets assets{{}};
    TestWorld w{assets.dir()};
    void SetUp() override {
        agreedOnAnEarlierStart();
        w.load("Main_Page");
    }
    ParticleEffect* hit() { return w.comp<ParticleEffect>("hit"); }
};
}  // namespace

TEST_F(Menu, PlayShowsFeedbackAtPlayAndLoadsTheSelectionOneSecondLater) {
    Audio::clearPlayed();
    w.tap("Canvas/Play");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    EXPECT_EQ(hit()->playCount(), 1);
    Vec3 at = hit()->lastPlayPosition(), play = w.obj("Canvas/Play")->position();
    EXPECT_NEAR(at.x, play.x, 1e-3);
    EXPECT_NEAR(at.y, play.y, 1e-3);
    w.advance(0.95);
    EXPECT_EQ(w.scene(), "Main_Page");
    w.advance(0.1);
    EXPECT_EQ(w.scene(), "Selction");
}

TEST_F(Menu, PlayPressedTwiceLoadsOnceAtTheFirstPressTime) {
    Audio::clearPlayed();
    w.tap("Canvas/Play");
    w.advance(0.5);
    w.tap("Canvas/Play");
    EXPECT_EQ(buttonSoundsPlayed(), 2);
    EXPECT_EQ(hit()->playCount(), 2);
    // One second after the first press, not the second.
    w.advance(0.5);
    EXPECT_EQ(w.scene(), "Selction");
    // The second call died with the menu: no second load, and nothing went wrong.
    w.advance(2.0);
    EXPECT_EQ(timesLoaded("Selction"), 1);
    EXPECT_EQ(w.scene(), "Selction");
    EXPECT_EQ(errorsMentioning(""), 0);
}

TEST_F(Menu, RateShowsTheRatingPanelAtOnceAndItsCloseButtonHidesItSilently) {
    ASSERT_FALSE(w.shown("Canvas/rateus"));
    Audio::clearPlayed();
    w.tap("Canvas/Rate");
    EXPECT_TRUE(w.shown("Canvas/rateus"));
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    Vec3 at = hit()->lastPlayPosition(), rate = w.obj("Canvas/Rate")->position();
    EXPECT_NEAR(at.x, rate.x, 1e-3);
    EXPECT_NEAR(at.y, rate.y, 1e-3);
    // The panel covers the menu: Play under it does not react.
    w.tapAt(w.screenOf("Canvas/Play"));
    w.advance(1.5);
    EXPECT_EQ(w.scene(), "Main_Page");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    w.tap("Canvas/rateus/Panel/Close");
    EXPECT_FALSE(w.shown("Canvas/rateus"));
    EXPECT_EQ(buttonSoundsPlayed(), 1);  // the rating panel's buttons play no button sound
}

TEST_F(Menu, MoreOpensTheLinkOneSecondLaterAndTheMenuKeepsRunning) {
    Links::clearOpened();
    Audio::clearPlayed();
    w.tap("Canvas/More");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    Vec3 at = hit()->lastPlayPosition(), more = w.obj("Canvas/More")->position();
    EXPECT_NEAR(at.x, more.x, 1e-3);
    w.advance(0.9);
    EXPECT_FALSE(ParentalGate::showing());
    w.advance(0.2);
    EXPECT_TRUE(Links::opened().empty()) << "before the grown-ups' gate";
    w.answerGate(true);
    ASSERT_EQ(Links::opened().size(), 1u);
    EXPECT_EQ(Links::opened()[0], Settings::get("more_games_link"));
    EXPECT_EQ(w.scene(), "Main_Page");
    // Its animation loop goes on: only the loop's own routine is left.
    EXPECT_EQ(w.comp<Main_Menu>("Menu")->routineCount(), 1);
    w.advance(7.0);
    EXPECT_EQ(w.comp<Main_Menu>("Menu")->routineCount(), 1);
    EXPECT_EQ(Links::opened().size(), 1u);
}

TEST_F(Menu, PlayIsShownFromTheStartAndCanBeHiddenAndShownAgain) {
    EXPECT_TRUE(w.shown("Canvas/Play"));
    auto* menu = w.comp<Main_Menu>("Menu");
    menu->playbuttonOf();
    EXPECT_FALSE(w.shown("Canvas/Play"));
    menu->playbuttonOn();
    EXPECT_TRUE(w.shown("Canvas/Play"));
}

// The loop's steps, seen from the tweens: every frame, note which ids were started and
// whether every tween was rewound. A probe tween that is always running shows the rewinds.
TEST_F(Menu, AnimationLoopRewindsAndPlaysOnItsTimeTableCycleAfterCycle) {
    double t0 = w.world().time();  // the loop started in the scene's first frame
    w.fixture(R"({ "objects": [ { "name": "Probe", "components": [
        { "type": "Tween", "id": "probe", "kind": "move", "to": [1, 0, 0], "time": 100, "autoPlay": true } ] } ] })");
    auto* probe = w.comp<Tween>("Probe");
    ASSERT_EQ(probe->state.phase, TweenState::Phase::Running);

    std::vector<Tween*> tweens;
    for (auto* o : w.world().allObjects())
        if (auto* t = o->get<Tween>(); t && t != probe) tweens.push_back(t);
    std::map<std::string, int> perId;
    for (auto* t : tweens) ++perId[t->state.id];
    EXPECT_EQ(perId["hair_move"], 2);  // the mascot and Play
    EXPECT_EQ(perId["sound_move"], 1);
    EXPECT_EQ(perId["rate_move"], 2);  // Rate and More

    std::map<std::string, std::vector<double>> events;  // "rewind" or an id -> times in the cycle
    std::map<Tween*, TweenState::Phase> before;
    for (auto* t : tweens) before[t] = t->state.phase;
    while (w.world().time() - t0 < 15.5) {
        w.step();
        double at = w.world().time() - t0;
        if (probe->state.phase == TweenState::Phase::Waiting) {
            events["rewind"].push_back(at);
            probe->state.start();
        }
        std::map<std::string, bool> started;
        for (auto* t : tweens) {
            if (before[t] == TweenState::Phase::Waiting && t->state.phase != TweenState::Phase::Waiting) started[t->state.id] = true;
            before[t] = t->state.phase;
        }
        for (auto& [id, yes] : started) events[id].push_back(at);
    }
    auto expectTimes = [&](const std::string& what, std::vector<double> want) {
        SCOPED_TRACE(what);
        ASSERT_EQ(events[what].size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(events[what][i], want[i], 0.5 / 60);  // to the frame
    };
    // 0 s: rewind; 1 s: rewind, hair_move; 3 s: rewind; 5 s: rewind, sound_move, rate_move;
    // 7 s: rate_move and at once the next cycle, whose 0 s step rewinds again.
    expectTimes("rewind", {1, 3, 5, 7, 8, 10, 12, 14, 15});
    expectTimes("hair_move", {1, 8, 15});
    expectTimes("sound_move", {5, 12});
    expectTimes("rate_move", {5, 12});
    // One routine the whole time: the loop goes on in the routine that started it.
    EXPECT_EQ(w.comp<Main_Menu>("Menu")->routineCount(), 1);
}

TEST_F(Menu, EveryTweenIsBackAtRestAfterARewind) {
    struct Rest {
        std::string path;
        Vec3 scale, position, euler;
    };
    std::vector<Rest> rest;
    for (const char* p : {"Mascot", "Canvas/Play", "Canvas/Rate", "Canvas/More", "Canvas/Sound"}) {
        GameObject* o = w.obj(p);
        rest.push_back({p, o->localScale, o->localPosition, o->localRotation.toEuler()});
    }
    // 5.15 s: sound_move and rate_move are mid-way; 6.9 s: just before the cycle ends; 7.05 s:
    // the next cycle has rewound; 3.05 s of that cycle: after the rewind that follows hair_move.
    bool movedSomething = false;
    for (double until : {5.15, 6.9, 7.05, 10.05}) {
        w.advance(until - w.world().time());
        for (auto& r : rest) {
            GameObject* o = w.obj(r.path);
            bool atRest = std::abs(o->localScale.x - r.scale.x) < 1e-3 && std::abs(o->localPosition.y - r.position.y) < 1e-2 &&
                          std::abs(o->localRotation.toEuler().z - r.euler.z) < 1e-2;
            if (until == 5.15) {
                movedSomething = movedSomething || !atRest;
            } else {
                EXPECT_TRUE(atRest) << r.path << " at " << until << " s";
            }
        }
    }
    EXPECT_TRUE(movedSomething) << "the tweens played at 5 s should move the buttons";
}
