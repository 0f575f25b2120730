// What a child taps first answers: the machines, the cone and the cup wobble with a sound of
// their own; a Next that has come up gently pulses. One row per scene.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/test_world.h"

namespace {
struct Row {
    const char* scene;
    int product;
    const char* toy;  // a world object that answers a tap
    friend void PrintTo(const Row& r, std::ostream* os) { *os << r.scene; }
};
class EachStation : public ::testing::TestWithParam<Row> {};
}  // namespace

TEST_P(EachStation, TheToyWobblesWithItsSoundAndComesBackToRest) {
    const Row& r = GetParam();
    TestWorld w;
    _Selection::scene_value = r.product;
    Cone_Seelction::coneCube_value = 1;
    w.load(r.scene);
    GameObject* toy = w.obj(r.toy);
    Vec3 rest = toy->localScale;
    int before = Audio::playCount("sparkle");
    w.press(r.toy);
    w.step();
    EXPECT_LT(toy->localScale.x, rest.x);  // squashed while held
    EXPECT_EQ(Audio::playCount("sparkle"), before + 1);
    w.release();
    w.advance(1.0);
    EXPECT_EQ(toy->localScale, rest);
    EXPECT_EQ(w.scene(), r.scene);  // a toy, not a way out
}

TEST_P(EachStation, AShownNextPulses) {
    const Row& r = GetParam();
    TestWorld w;
    _Selection::scene_value = r.product;
    w.load(r.scene);
    GameObject* next = w.obj("Canvas/Next");
    ASSERT_FALSE(next->activeSelf());
    next->setActive(true);
    float largest = 1, smallest = 10;
    for (int i = 0; i < 90; ++i) {
        w.step();
        largest = std::max(largest, next->localScale.x);
        smallest = std::min(smallest, next->localScale.x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LT(smallest, 1.02f);  // back down: a pulse, not a growth
}

INSTANTIATE_TEST_SUITE_P(Stations, EachStation,
                         ::testing::Values(Row{"ConeMachine_Play", 1, "Machine"}, Row{"ConeCupe_Play", 2, "Cone"},
                                           Row{"CupMachine_Play", 3, "Machine"}, Row{"CupCube_Play", 4, "Cup"},
                                           Row{"Slush_Play", 6, "Machine"}),
                         [](const auto& info) { return std::string(info.param.scene); });
