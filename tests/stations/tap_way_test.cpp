// Every drag station can be played by taps alone: tap a scoop (or the waffle cone), then its
// target, and it travels there and lands as a dragged one does. One row per station; each
// plays the station the drag way and the tap way, in fresh runs, and compares what the two
// leave behind: the log, the landings, the slots, the treat and Next.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "stations/DragBase.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "support/station.h"
#include "support/test_world.h"

using namespace station;

namespace {

struct Move {
    const char* first;    // tapped before (a tub that loads the dispenser), or null
    const char* carried;  // what the finger drags, or taps first
    const char* target;   // where it is dragged to, or tapped next
};
struct Row {
    const char* scene;
    int product;
    std::vector<Move> moves;
    std::vector<const char*> shows;  // the objects whose sprites make the treat
    friend void PrintTo(const Row& r, std::ostream* os) { *os << r.scene; }
};

// What a played station leaves behind.
struct Outcome {
    std::vector<std::string> log;
    std::vector<std::string> sprites;
    int landings = 0, bursts = 0, flavour = 0;
    int cup[3] = {0, 0, 0};
    bool next = false, hand = false, leaves = false;
    std::vector<Vec3> homes;  // where each carried object is afterwards
};

enum class Way { Drag, Tap };

Outcome play(const Row& r, Way way) {
    Station s(r.scene, r.product, 1);
    TestWorld& w = s.w;
    std::vector<Vec3> starts;
    for (const Move& m : r.moves) {
        if (m.first) w.tap(m.first);
        starts.push_back(w.obj(m.carried)->position());
        if (way == Way::Drag) {
            w.dragTo(m.carried, m.target, 20);
        } else {
            w.tap(m.carried);
            EXPECT_EQ(DragBase::picked(), w.obj(m.carried)->get<DragBase>());
            w.tap(m.target);
            EXPECT_EQ(DragBase::picked(), nullptr);
            w.advance(1.0);
            EXPECT_FALSE(w.obj(m.carried)->get<DragBase>()->carrying());
        }
        w.step(2);
    }
    Outcome o;
    o.log = Log::game();
    for (const char* p : r.shows) o.sprites.push_back(s.sprite(p));
    o.landings = landingSounds();
    o.bursts = burst(w)->playCount();
    o.flavour = MOuse_Down::scope_value1;
    o.cup[0] = Scope_Adjustcup::cupcube1;
    o.cup[1] = Scope_Adjustcup::cupcube2;
    o.cup[2] = Scope_Adjustcup::cupcube3;
    o.next = w.shown("Canvas/Next");
    o.hand = handShown(w);
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        Vec3 now = w.obj(r.moves[i].carried)->position();
        EXPECT_NEAR(now.x, starts[i].x, 1e-3f) << r.moves[i].carried << " is back where it was";
        EXPECT_NEAR(now.y, starts[i].y, 1e-3f) << r.moves[i].carried << " is back where it was";
    }
    if (o.next) {
        w.tap("Canvas/Next");
        w.advance(1.1);
        o.leaves = s.asked("Decoration");
    }
    return o;
}

class EachDragStation : public ::testing::TestWithParam<Row> {};

TEST_P(EachDragStation, TheTapWayCompletesItExactlyAsTheDragWayDoes) {
    const Row& r = GetParam();
    Outcome dragged = play(r, Way::Drag);
    Outcome tapped = play(r, Way::Tap);
    EXPECT_TRUE(dragged.next);  // the drag way makes the treat
    EXPECT_EQ(tapped.next, dragged.next);
    EXPECT_TRUE(tapped.leaves);  // and its Next leads on
    EXPECT_TRUE(dragged.leaves);
    EXPECT_EQ(tapped.log, dragged.log);
    EXPECT_EQ(tapped.sprites, dragged.sprites);
    EXPECT_EQ(tapped.landings, dragged.landings);
    EXPECT_EQ(tapped.landings, int(r.moves.size()));
    EXPECT_EQ(tapped.bursts, dragged.bursts);
    EXPECT_EQ(tapped.flavour, dragged.flavour);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tapped.cup[i], dragged.cup[i]);
    EXPECT_FALSE(tapped.hand);
    EXPECT_FALSE(dragged.hand);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, EachDragStation,
    ::testing::Values(Row{"ConeCupe_Play", 2, {{nullptr, "Scoops/Scoop3", "Cone"}}, {"Cone/Scoop"}},
                      Row{"CupCube_Play", 4,
                          {{nullptr, "Scoops/Scoop2", "Cup"}, {nullptr, "Scoops/Scoop5", "Cup"}, {nullptr, "Scoops/Scoop7", "Cup"}},
                          {"Cup/Spot1", "Cup/Spot2", "Cup/Spot3"}},
                      Row{"OtherCone_play", 5, {{"Counter/Tub4", "Cone", "Dispenser/Body"}}, {"Cone/Scoop", "Dispenser/Window"}}),
    [](const auto& info) { return std::string(info.param.scene); });

// A tapped scoop is marked as the one that will go: it keeps its held look and rocks, until
// the next press: on another scoop, which is then the one, or anywhere else, which lets it be.
TEST(TapWay, APickedScoopIsMarkedUntilTheNextPressElsewhere) {
    Station s("ConeCupe_Play", 2, 1);
    TestWorld& w = s.w;
    GameObject* three = w.obj("Scoops/Scoop3");
    const Quat rest = three->localRotation;
    w.tap("Scoops/Scoop3");
    w.advance(0.3);
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop3"), "scoop_held_3");
    EXPECT_NE(three->localRotation.z, rest.z);  // rocking
    EXPECT_FALSE(handShown(w));  // the hand is for a scoop under a finger

    w.tap("Scoops/Scoop5");  // another one: the mark goes over
    w.advance(0.3);
    EXPECT_EQ(DragBase::picked(), w.obj("Scoops/Scoop5")->get<DragBase>());
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop3"), "scoop_3");
    EXPECT_EQ(three->localRotation.z, rest.z);
    EXPECT_EQ(MOuse_Down::scope_value1, 5);

    w.tapAt(w.screenOf("Canvas/Home") + Vec2{0, 500});  // the wall: nothing is carried
    w.advance(1.0);
    EXPECT_EQ(DragBase::picked(), nullptr);
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop5"), "scoop_5");
    w.tap("Cone");
    w.advance(1.0);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");  // nothing was waiting for the cone
    EXPECT_FALSE(w.shown("Canvas/Next"));
    EXPECT_EQ(landingSounds(), 0);
}

// At the waffle cone a tub dragged onto the cone does what its order asks: the tub's flavour
// goes into the dispenser, and the cone goes under it, takes the scoop and comes back.
TEST(TapWay, ATubDraggedOntoTheWaffleConeSendsTheConeToTheDispenser) {
    Station s("OtherCone_play", 5, 1);
    TestWorld& w = s.w;
    Vec3 stand = w.obj("Cone")->position();
    w.dragTo("Counter/Tub4", "Cone", 15);
    EXPECT_TRUE(w.obj("Cone")->get<DragBase>()->carrying());
    w.advance(1.0);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_4");
    EXPECT_TRUE(w.shown("Canvas/Next"));
    EXPECT_EQ(landingSounds(), 1);
    expectAt(w.obj("Cone"), stand);
    // let go anywhere else, the tub only picks its flavour
    w.dragTo("Counter/Tub2", "Counter/Tub3", 10);
    w.advance(1.0);
    EXPECT_EQ(MOuse_Down::scope_value1, 2);
    EXPECT_EQ(landingSounds(), 1);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_4");
}

}  // namespace
