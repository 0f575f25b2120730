// Tweens set up in scene data and started from code.
#include <gtest/gtest.h>

#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace {
// Three idle tweens, set up afresh for each test: A and B answer to the id "bob", C to "other".
// They are linear and last one second, so an expected value is the target times the seconds
// played, less any delay.
struct Tweening : ::testing::Test {
    TestWorld w{fixtureAssets(), 540, 960};
    void SetUp() override {
        w.load("One");
        w.fixture(R"({ "objects": [
          { "name": "A", "components": [{ "type": "Tween", "id": "bob", "kind": "move", "to": [0, 2, 0], "time": 1, "ease": "linear" }] },
          { "name": "B", "components": [{ "type": "Tween", "id": "bob", "kind": "scale", "to": [2, 2, 1], "time": 1, "delay": 0.5, "ease": "linear" }] },
          { "name": "C", "components": [{ "type": "Tween", "id": "other", "kind": "move", "to": [3, 0, 0], "time": 1, "ease": "linear",
                                            "loops": -1, "loopType": "pingpong" }] } ] })");
    }
    GameObject* o(const char* n) { return w.find(n); }
};
}  // namespace

// Half a second takes A half of its 2 units, to y = 1, just as B's 0.5 delay runs out.
TEST_F(Tweening, PlayByIdStartsOnlyTweensWaitingToPlay) {
    Tweens::play("bob");
    w.advance(0.5);
    EXPECT_NEAR(o("A")->localPosition.y, 1.0f, 0.05f);
    EXPECT_NEAR(o("B")->localScale.x, 1.0f, 0.01f);  // still in its delay
    EXPECT_EQ(o("C")->localPosition.x, 0.0f);        // another id
    // Asking again every frame must not restart a running tween.
    for (int i = 0; i < 15; ++i) {
        // Fifteen steps come to about 0.25 s, so A moves from 1.0 to 1.5. A restart on any of
        // these calls would leave it near 0.
        Tweens::play("bob");
        w.step();
    }
    EXPECT_NEAR(o("A")->localPosition.y, 1.5f, 0.05f);
    // This brings the total to 1.75 s, past B's end at 0.5 + 1 = 1.5 s, so both sit exactly on
    // their targets.
    w.advance(1.0);
    EXPECT_FLOAT_EQ(o("A")->localPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(o("B")->localScale.x, 2.0f);
    Tweens::play("bob");  // finished ones stay finished
    w.step();
    EXPECT_FLOAT_EQ(o("A")->localPosition.y, 2.0f);
}

TEST_F(Tweening, RewindAllPutsEveryTweenBackToItsStartAndPaused) {
    Tweens::play("bob");
    Tweens::play("other");
    w.advance(0.75);
    Tweens::rewindAll();
    EXPECT_EQ(o("A")->localPosition, Vec3(0, 0, 0));
    EXPECT_EQ(o("C")->localPosition, Vec3(0, 0, 0));
    w.advance(0.5);
    EXPECT_EQ(o("A")->localPosition, Vec3(0, 0, 0));  // paused until played again
    // A rewound tween counts as waiting again, unlike a finished one, and runs from its start:
    // 0.25 s of 2 units per second gives 0.5.
    Tweens::play("bob");
    w.advance(0.25);
    EXPECT_NEAR(o("A")->localPosition.y, 0.5f, 0.05f);
}

TEST_F(Tweening, PingPongLoopsGoBackAndForth) {
    Tweens::play("other");
    // C reaches 3 after one second and turns, so at 1.5 s it is halfway home and at 2 s back at 0.
    w.advance(1.5);
    EXPECT_NEAR(o("C")->localPosition.x, 1.5f, 0.06f);  // on the way back
    w.advance(0.5);
    EXPECT_NEAR(o("C")->localPosition.x, 0.0f, 0.06f);
}

TEST_F(Tweening, ScaleToTakesNamedArgumentsAndKeepsZ) {
    GameObject* a = o("A");
    // The tween starts from the scale the object has now, and z is not among the arguments, so 0.7
    // must survive.
    a->localScale = {0, 0, 0.7f};
    Tweens::scaleTo(a, {{"x", 1.5f}, {"y", 0.8f}, {"islocal", true}, {"easetype", EaseType::linear}, {"time", 2.0f}});
    w.advance(1.0);
    EXPECT_NEAR(a->localScale.x, 0.75f, 0.02f);  // linear: halfway at half time
    EXPECT_NEAR(a->localScale.y, 0.4f, 0.02f);
    w.advance(1.1);
    EXPECT_FLOAT_EQ(a->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(a->localScale.y, 0.8f);
    EXPECT_FLOAT_EQ(a->localScale.z, 0.7f);
    EXPECT_EQ(int(EaseType::linear), 21);
    // An argument name that scaleTo does not know throws instead of being ignored.
    EXPECT_THROW(Tweens::scaleTo(a, {{"speed", 1.0f}}), std::invalid_argument);
}
