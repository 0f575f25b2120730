// What a child taps first answers: the machines, the cone and the cup wobble with a sound of
// their own; a Next that has come up gently pulses; a scene left alone shows where to start.
// One row per scene.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/gui/image.h"
#include "platform/scene/canvas.h"
#include "platform/scene/rect_transform.h"
#include "stations/DragBase.h"
#include "stations/Idle_Hint.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/station.h"
#include "support/test_world.h"

using station::canvasPointOf;
using station::fingertipOf;

namespace {
struct Row {
    const char* scene;
    int product;
    const char* toy;  // an object that answers a tap
    const char* sound;
    const char* moves = nullptr;  // what wobbles, when not the toy itself
    friend void PrintTo(const Row& r, std::ostream* os) { *os << r.scene << " " << r.toy; }
};
class EachStation : public ::testing::TestWithParam<Row> {};
}  // namespace

TEST_P(EachStation, TheToyWobblesWithItsSoundAndComesBackToRest) {
    const Row& r = GetParam();
    TestWorld w;
    _Selection::scene_value = r.product;
    Cone_Seelction::coneCube_value = 1;
    w.load(r.scene);
    GameObject* toy = w.obj(r.moves ? r.moves : r.toy);
    Vec3 rest = toy->localScale;
    int before = Audio::playCount(r.sound);
    w.press(r.toy);
    w.step();
    EXPECT_LT(toy->localScale.x, rest.x);  // squashed while held
    EXPECT_EQ(Audio::playCount(r.sound), before + 1);
    w.release();
    w.advance(1.0);
    EXPECT_EQ(toy->localScale, rest);
    EXPECT_EQ(w.scene(), r.scene);  // a toy, not a way out
}

// The window changes shape while the toy still wobbles from a tap: it comes to rest at the
// size the new layout gives it, not at the size it had before.
TEST_P(EachStation, ATapWobbleThroughAResizeRestsAtTheNewLayoutsSize) {
    const Row& r = GetParam();
    const char* moving = r.moves ? r.moves : r.toy;
    auto open = [&](TestWorld& w) {
        _Selection::scene_value = r.product;
        Cone_Seelction::coneCube_value = 1;
        w.load(r.scene);
        w.step(2);
    };
    Vec3 wide;
    {
        TestWorld ref(shippedAssets(), 1920, 1080);
        open(ref);
        wide = ref.obj(moving)->localScale;
    }
    TestWorld w;
    open(w);
    GameObject* toy = w.obj(moving);
    w.press(r.toy);
    w.step();
    w.release();
    w.step(3);
    w.world().setScreenSize(1920, 1080);
    w.advance(1.0);
    EXPECT_NEAR(toy->localScale.x, wide.x, 1e-4f);
    EXPECT_NEAR(toy->localScale.y, wide.y, 1e-4f);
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
                         ::testing::Values(Row{"ConeMachine_Play", 1, "Machine", "sparkle"}, Row{"ConeCupe_Play", 2, "Cone", "sparkle"},
                                           Row{"CupMachine_Play", 3, "Machine", "sparkle"}, Row{"CupCube_Play", 4, "Cup", "sparkle"},
                                           Row{"Slush_Play", 6, "Machine", "sparkle"},
                                           Row{"ConeMachine_Play", 1, "Canvas/Cone/Back", "sparkle", "Canvas/Cone"},
                                           Row{"CupMachine_Play", 3, "Cup", "sparkle"},
                                           Row{"Slush_Play", 6, "Canvas/Glass/Front", "sparkle", "Canvas/Glass"},
                                           Row{"ConeMachine_Play", 1, "Background/Decor/Picture", "btn_bell"},
                                           Row{"OtherCone_play", 5, "Background/Decor/Picture", "btn_bell"},
                                           Row{"OtherCone_play", 5, "Dispenser/Body", "sparkle", "Dispenser"},
                                           Row{"OtherCone_play", 5, "Cone", "sparkle"}),
                         [](const auto& info) {
                             std::string toy = info.param.toy;
                             return std::string(info.param.scene) + "_" + toy.substr(toy.rfind('/') + 1);
                         });

namespace {
struct HintRow {
    const char* scene;
    int product;
    const char* from;
    const char* to;
    friend void PrintTo(const HintRow& r, std::ostream* os) { *os << r.scene; }
};
class EachStationLeftAlone : public ::testing::TestWithParam<HintRow> {};
class EachDragStationLeftAlone : public ::testing::TestWithParam<HintRow> {};

}  // namespace

TEST_P(EachStationLeftAlone, ShowsTheHandGoingFromWhereToStartToWhereItGoes) {
    const HintRow& r = GetParam();
    TestWorld w;
    _Selection::scene_value = r.product;
    Cone_Seelction::coneCube_value = 1;
    w.load(r.scene);
    auto* hint = w.comp<Idle_Hint>("Canvas/Hint");
    auto* picture = w.comp<Image>("Canvas/Hint");
    EXPECT_FALSE(picture->raycastTarget);  // never in the way of a finger
    w.advance(hint->delay - 0.5);
    EXPECT_FALSE(picture->enabled());
    w.advance(0.5);
    EXPECT_TRUE(picture->enabled());
    Vec2 a = fingertipOf(w), from = canvasPointOf(w, r.from);
    EXPECT_NEAR(a.x, from.x, 25);
    EXPECT_NEAR(a.y, from.y, 25);
    w.advance(hint->sweep);
    Vec2 b = fingertipOf(w), to = canvasPointOf(w, r.to);
    EXPECT_NEAR(b.x, to.x, 25);
    EXPECT_NEAR(b.y, to.y, 25);
    // A touch anywhere puts it away; left alone again, it comes back.
    w.tapAt(w.screenOf("Canvas/Home") + Vec2{0, 400});
    EXPECT_FALSE(picture->enabled());
    w.advance(hint->delay + 0.1);
    EXPECT_TRUE(picture->enabled());
    // With Next up the treat is made: no more hints.
    w.obj("Canvas/Next")->setActive(true);
    w.step();
    EXPECT_FALSE(picture->enabled());
    w.advance(hint->delay * 2);
    EXPECT_FALSE(picture->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Stations, EachStationLeftAlone,
    ::testing::Values(HintRow{"ConeMachine_Play", 1, "Canvas/scrol_react1/Content/Row/Flavour1", "Machine"},
                      HintRow{"ConeCupe_Play", 2, "Scoops/Scoop1", "Cone"},
                      HintRow{"CupMachine_Play", 3, "Canvas/scrol_react1/Content/Row/Flavour1", "Machine"},
                      HintRow{"CupCube_Play", 4, "Scoops/Scoop1", "Cup"},
                      HintRow{"OtherCone_play", 5, "Counter/Tub1", "Counter/Tub1"},
                      HintRow{"Slush_Play", 6, "Canvas/scrol_react1/Content/Row/Flavour1", "Machine"}),
    [](const auto& info) { return std::string(info.param.scene); });

// At the stations a finger carries things, every other round shows the tap way: the hand
// comes down on where to start, then on where it goes. Once something is picked by a tap,
// the hand soon taps where it goes. One row per drag station (the waffle cone after a tub).
TEST_P(EachDragStationLeftAlone, ShowsTheTapWayTooAndThenTheTargetOfWhatWasPicked) {
    const HintRow& r = GetParam();
    TestWorld w;
    _Selection::scene_value = r.product;
    Cone_Seelction::coneCube_value = 1;
    w.load(r.scene);
    if (std::string(r.scene) == "OtherCone_play") w.tap("Counter/Tub2");
    auto* hint = w.comp<Idle_Hint>("Canvas/Hint");
    GameObject* hand = w.obj("Canvas/Hint");
    const float rest = hand->localScale.x, round = hint->sweep + hint->rest;
    auto expectTapAt = [&](const char* where) {
        Vec2 a = fingertipOf(w), p = canvasPointOf(w, where);
        EXPECT_NEAR(a.x, p.x, 25) << where;
        EXPECT_NEAR(a.y, p.y, 25) << where;
        EXPECT_LT(hand->localScale.x, rest * 0.9f) << "the finger comes down on " << where;
    };
    w.advance(hint->delay + round + 0.45 * round / 2);  // the second round, its first tap
    ASSERT_TRUE(w.comp<Image>("Canvas/Hint")->enabled());
    expectTapAt(r.from);
    w.advance(round / 2);
    expectTapAt(r.to);
    w.advance(round / 2 - 0.1);  // a sweep again: the hand at full size
    EXPECT_FLOAT_EQ(hand->localScale.x, rest);

    w.tap(r.from);  // picked
    ASSERT_NE(DragBase::picked(), nullptr);
    w.advance(hint->delay * 0.5 + 0.45 * round / 2);
    ASSERT_TRUE(w.comp<Image>("Canvas/Hint")->enabled());
    expectTapAt(r.to);
    w.advance(round / 2);
    expectTapAt(r.to);  // only there
}

INSTANTIATE_TEST_SUITE_P(Stations, EachDragStationLeftAlone,
                         ::testing::Values(HintRow{"ConeCupe_Play", 2, "Scoops/Scoop1", "Cone"},
                                           HintRow{"CupCube_Play", 4, "Scoops/Scoop1", "Cup"},
                                           HintRow{"OtherCone_play", 5, "Cone", "Dispenser/Window"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The flavour strip scrolled on so that the first flavour is out of its window: the hand
// starts from a flavour the child can see, inside the strip.
TEST(EachStationLeftAlone, AStripScrolledOnStartsTheHandAtAFlavourInSight) {
    for (auto [scene, product] : {std::pair{"ConeMachine_Play", 1}, {"CupMachine_Play", 3}, {"Slush_Play", 6}}) {
        SCOPED_TRACE(scene);
        TestWorld w;
        _Selection::scene_value = product;
        Cone_Seelction::coneCube_value = 1;
        w.load(scene);
        const std::string row = "Canvas/scrol_react1/Content/Row/Flavour";
        w.dragTo(row + "5", row + "1", 20);
        auto* strip = w.comp<RectTransform>("Canvas/scrol_react1");
        ASSERT_FALSE(strip->canvasRect().contains(canvasPointOf(w, row + "1")));
        auto* hint = w.comp<Idle_Hint>("Canvas/Hint");
        w.advance(hint->delay + 0.05);
        ASSERT_TRUE(w.comp<Image>("Canvas/Hint")->enabled());
        Vec2 a = fingertipOf(w);
        EXPECT_TRUE(strip->canvasRect().contains(a)) << a.x << ", " << a.y;
        float nearest = 1e9f;
        for (int n = 2; n <= 8; ++n) {
            Vec2 f = canvasPointOf(w, row + std::to_string(n));
            nearest = std::min(nearest, std::hypot(a.x - f.x, a.y - f.y));
        }
        EXPECT_LT(nearest, 25.0f);  // on a flavour
    }
}

// At the waffle cone, once a tub is tapped the hand shows the next step: the cone to the
// dispenser that holds the scoop.
TEST(EachStationLeftAlone, TheWaffleConeShowsTheConeGoingToTheFilledDispenser) {
    TestWorld w;
    _Selection::scene_value = 5;
    Cone_Seelction::coneCube_value = 1;
    w.load("OtherCone_play");
    w.tap("Counter/Tub2");
    auto* hint = w.comp<Idle_Hint>("Canvas/Hint");
    w.advance(hint->delay + 0.05);
    ASSERT_TRUE(w.comp<Image>("Canvas/Hint")->enabled());
    Vec2 a = fingertipOf(w), cone = canvasPointOf(w, "Cone");
    EXPECT_NEAR(a.x, cone.x, 25);
    EXPECT_NEAR(a.y, cone.y, 25);
    w.advance(hint->sweep);
    Vec2 b = fingertipOf(w), window = canvasPointOf(w, "Dispenser/Window");
    EXPECT_NEAR(b.x, window.x, 25);
    EXPECT_NEAR(b.y, window.y, 25);
}
