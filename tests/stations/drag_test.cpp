// The three drag controllers on a small fixture: a block to drag, with a camera.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/core/log.h"
#include "platform/os/cursor.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "shell/GameManager.h"
#include "stations/DragBase.h"
#include "support/station.h"
#include "support/test_world.h"

namespace {

// One draggable block at (1, 2) with the given controller, plus whatever `extra` adds.
std::string blockScene(const std::string& controller, const std::string& tag = "", const std::string& extra = "") {
    // The text is spliced into raw JSON: `tag` goes between the quotes and `extra` right after the
    // block's closing brace. A non-empty `extra` must therefore start with a comma, as `kPlayers`
    // does, or the scene will not parse.
    return R"({ "objects": [
      { "name": "Main Camera", "position": [0, 0, -10], "components": [{ "type": "Camera", "size": 9.6 }] },
      { "name": "Block", "tag": ")" + tag + R"(", "position": [1, 2, 0], "components": [
          { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 5 },
          { "type": "BoxCollider2D", "size": [2, 2] },
          { "type": ")" + controller + R"(", "screenPoint": [0, 0, 10] } ] })" +
           extra + R"( ] })";
}

// Looks the camera up on each call, so a scene with a camera has to be loaded before this is used.
Vec2 screenAt(Vec3 world) { return Camera::mainCamera()->worldToScreen(world); }

// A tolerance of a thousandth of a unit absorbs the rounding of going from world to screen and
// back.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// One row per controller. `returnsHome` says whether letting go puts the block back where it was
// pressed or leaves it where it was dropped.
struct Case {
    const char* controller;
    bool returnsHome;
};
// GoogleTest finds this by argument-dependent lookup and prints the controller's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.controller; }
const Case kControllers[] = {{"Drag1", true}, {"Drag", true}, {"static_Drag", false}};

class EachController : public ::testing::TestWithParam<Case> {};

TEST_P(EachController, PressAndReleaseWithoutMovingEndsWhereItStarted) {
    TestWorld w(fixtureAssets());
    w.fixture(blockScene(GetParam().controller));
    GameObject* block = w.obj("Block");
    // Off the centre, so a lost offset would show.
    w.pressAt(screenAt({1.6f, 2.7f, 0}));
    // Several frames with the finger held still: a controller that shifted the block a little on
    // each held frame would have moved it by the release.
    w.step(3);
    w.release();
    expectNear(block->position(), {1, 2, 0});
}

TEST_P(EachController, OffCentreGrabKeepsTheGrabPointUnderTheFinger) {
    TestWorld w(fixtureAssets());
    w.fixture(blockScene(GetParam().controller));
    GameObject* block = w.obj("Block");
    w.pressAt(screenAt({1.5f, 1.6f, 0}));  // 0.5 right of and 0.4 below the centre
    // The finger is at (1.5, 1.6) and the centre at (1, 2), so the grab offset is (-0.5, +0.4).
    // With the finger at (-1, -2) the centre must be at (-1.5, -1.6), and with it at (3.5, 0.6) at
    // (3, 1).
    w.moveTo(screenAt({-1.0f, -2.0f, 0}));
    expectNear(block->position(), {-1.5f, -1.6f, 0});  // no jump to the finger
    w.moveTo(screenAt({3.5f, 0.6f, 0}));
    expectNear(block->position(), {3.0f, 1.0f, 0});
    // The saved position is still the one from the press, (1, 2), after two moves: dragging must
    // not overwrite it, because the release takes the block back to it.
    EXPECT_NEAR(GameManager::Instance().is_old_position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(GameManager::Instance().is_old_position.y, 2.0f, 1e-3f);
    w.release();
    if (GetParam().returnsHome)
        expectNear(block->position(), {1, 2, 0});
    else
        expectNear(block->position(), {3.0f, 1.0f, 0});
}

TEST_P(EachController, RaisesItsThreeNotificationsWithTheCursorHiddenOnlyAtThePress) {
    TestWorld w(fixtureAssets());
    w.fixture(blockScene(GetParam().controller));
    auto* drag = w.obj("Block")->get<DragBase>();
    // Fatal, because the subscriptions below go through this pointer.
    ASSERT_NE(drag, nullptr);
    int downs = 0, moves = 0, ups = 0, dropped = 0;
    // Each flag starts as the opposite of what is expected, so a handler that never ran fails the
    // check instead of passing by its initial value.
    bool cursorAtDown = true, cursorAtMove = false, cursorAtUp = false;
    drag->ActionDownEvent.subscribe([&] { ++downs; cursorAtDown = Cursor::visible(); });
    drag->ActionMoveEvent.subscribe([&] { ++moves; cursorAtMove = Cursor::visible(); });
    drag->ActionUpEvent.subscribe([&] { ++ups; cursorAtUp = Cursor::visible(); });
    // A fourth handler is added and removed at once by the number that `subscribe` returned. It
    // must stay silent through both releases below while the other handler of the same event still
    // runs.
    int gone = drag->ActionUpEvent.subscribe([&] { ++dropped; });
    drag->ActionUpEvent.unsubscribe(gone);

    w.pressAt(screenAt({1, 2, 0}));
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(cursorAtDown);
    // Counted from here, so move notifications already raised by the press itself do not help to
    // reach the two expected from the moves.
    int before = moves;
    w.moveTo(screenAt({2, 2, 0}));
    w.moveTo(screenAt({3, 2, 0}));
    EXPECT_GE(moves - before, 2);  // one a frame while held
    EXPECT_TRUE(cursorAtMove);
    EXPECT_EQ(ups, 0);
    w.release();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(cursorAtUp);
    int afterRelease = moves;
    w.step(3);
    EXPECT_EQ(moves, afterRelease);  // no drag steps once let go
    // The position is read again because it depends on the controller: the returning ones have the
    // block back at (1, 2), while static_Drag has left it at (3, 2). The tap has to hit it in
    // either case.
    w.tapAt(screenAt(w.obj("Block")->position()));
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(Cursor::visible());
}

// The controller names double as test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(DragControllers, EachController, ::testing::ValuesIn(kControllers),
                         [](const auto& info) { return std::string(info.param.controller); });

// Starts with a comma because it follows the block in the object list. PlayerB sits under an
// untagged parent to show that the search reaches children, and Other carries a different tag to
// show that a tag alone is not enough.
const char* kPlayers = R"(,
      { "name": "PlayerA", "tag": "Player", "position": [-3, -3, 0], "components": [{ "type": "SpriteRenderer", "sprite": "blue" }] },
      { "name": "Shelf", "position": [3, -3, 0], "children": [
          { "name": "PlayerB", "tag": "Player", "components": [{ "type": "SpriteRenderer", "sprite": "blue" }] } ] },
      { "name": "Other", "tag": "Finish", "position": [0, -5, 0], "components": [{ "type": "SpriteRenderer", "sprite": "blue" }] })";

TEST(Drag, ReleaseRemovesEveryPlayerObjectAndPutsTheUntaggedObjectBack) {
    TestWorld w(fixtureAssets());
    w.fixture(blockScene("Drag", "", kPlayers));
    w.pressAt(screenAt({1, 2, 0}));
    w.moveTo(screenAt({-2, 5, 0}));
    EXPECT_NE(w.find("PlayerA"), nullptr);  // nothing goes before the release
    w.release();
    EXPECT_EQ(w.find("PlayerA"), nullptr);
    EXPECT_EQ(w.find("Shelf/PlayerB"), nullptr);
    // Only the tagged child goes: its parent stays, and so does the object with another tag.
    EXPECT_NE(w.find("Shelf"), nullptr);
    EXPECT_NE(w.find("Other"), nullptr);
    // Fatal, since the next line dereferences the result.
    ASSERT_NE(w.find("Block"), nullptr);
    expectNear(w.find("Block")->position(), {1, 2, 0});
}

TEST(Drag, ReleaseRemovesTheDraggedObjectTooWhenItIsAPlayer) {
    TestWorld w(fixtureAssets());
    // The block carries the Player tag itself this time, so the release that clears the players
    // also takes the object being dragged. It is looked up by name afterwards, not through a
    // pointer kept from before.
    w.fixture(blockScene("Drag", "Player", kPlayers));
    w.pressAt(screenAt({1, 2, 0}));
    w.moveTo(screenAt({2, 2, 0}));
    w.release();
    EXPECT_EQ(w.find("Block"), nullptr);
    EXPECT_EQ(w.find("PlayerA"), nullptr);
}

TEST(Drag, OtherControllersLeavePlayerObjectsAlone) {
    for (const char* c : {"Drag1", "static_Drag"}) {
        TestWorld w(fixtureAssets());
        // Same scene as the removal test above, with the block tagged too, so the controller is
        // the only difference.
        w.fixture(blockScene(c, "Player", kPlayers));
        w.pressAt(screenAt({1, 2, 0}));
        w.release();
        EXPECT_NE(w.find("Block"), nullptr) << c;
        EXPECT_NE(w.find("PlayerA"), nullptr) << c;
    }
}

TEST(static_Drag, LogsMouseOncePerRelease) {
    TestWorld w(fixtureAssets());
    w.fixture(blockScene("static_Drag"));
    w.pressAt(screenAt({1, 2, 0}));
    w.moveTo(screenAt({2, 1, 0}));
    w.moveTo(screenAt({2.5f, 1, 0}));
    // Neither the press nor the moves may write the line; it belongs to the release.
    EXPECT_EQ(Log::count("mouse"), 0);
    w.release();
    EXPECT_EQ(Log::count("mouse"), 1);
    // The press lands on the block only because static_Drag does not send it home: grabbed at its
    // centre, it was dropped with its centre at (2.5, 1).
    w.pressAt(screenAt({2.5f, 1, 0}));  // where it was left
    w.release();
    EXPECT_EQ(Log::count("mouse"), 2);
    // Idle frames after the release would raise the count if the line were written per frame.
    w.step(5);
    EXPECT_EQ(Log::count("mouse"), 2);
}

TEST(DragControllers, PuttingBackWritesNothingToTheLog) {
    for (const char* c : {"Drag1", "Drag"}) {
        TestWorld w(fixtureAssets());
        w.fixture(blockScene(c));
        w.pressAt(screenAt({1, 2, 0}));
        w.moveTo(screenAt({2, 1, 0}));
        w.release();
        // The message after `<<` is evaluated only when the check fails, which means the log has
        // at least one line, so `front()` is never called on an empty log.
        EXPECT_TRUE(Log::game().empty()) << c << ": " << Log::game().front();
    }
}

TEST(Drag1, TheLatestPressDecidesWhereAReleaseReturnsTo) {
    // One saved position for the whole game: a press on a second object replaces the first's.
    TestWorld w(fixtureAssets());
    // The second block is smaller and far enough from the first that each press can hit only one
    // of them.
    w.fixture(blockScene("Drag1", "", R"(,
      { "name": "Second", "position": [-3, -3, 0], "components": [
          { "type": "SpriteRenderer", "sprite": "blue" },
          { "type": "BoxCollider2D", "size": [1, 1] },
          { "type": "Drag1" } ] })"));
    w.pressAt(screenAt({-3, -3, 0}));
    w.release();
    EXPECT_NEAR(GameManager::Instance().is_old_position.x, -3.0f, 1e-3f);
    w.pressAt(screenAt({1, 2, 0}));
    EXPECT_NEAR(GameManager::Instance().is_old_position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(GameManager::Instance().is_old_position.y, 2.0f, 1e-3f);
    w.release();
    // The shared slot now holds the first block's (1, 2), yet the second stays at its own place: a
    // release moves only the object that was being dragged.
    expectNear(w.obj("Second")->position(), {-3, -3, 0});
}

// A window that changes shape while a child holds a scoop or the waffle cone: let go, it goes
// back to its place in the new layout (its size there too), not to where it was on the
// screen before. One row per held thing of the shipped stations.
struct HeldThroughAResize {
    const char* scene;
    int product;
    // Path of the object to drag, looked up in both the reference world and the resized one.
    const char* held;
};
void PrintTo(const HeldThroughAResize& c, std::ostream* os) { *os << c.scene << " " << c.held; }

class HeldThroughResize : public ::testing::TestWithParam<HeldThroughAResize> {};

TEST_P(HeldThroughResize, GoesBackToItsPlaceInTheNewLayout) {
    const auto& c = GetParam();
    const int kFromW = 1080, kFromH = 1920, kToW = 1920, kToH = 1080;
    Vec3 restPos, restScale;
    {
        // The expected values come from a world opened in the final size from the start, not from
        // fixed numbers. The inner scope ends this world before the second is built, so only the
        // copied vectors are kept.
        TestWorld ref(shippedAssets(), kToW, kToH);
        station::openStation(ref, c.scene, c.product, 1);
        ref.step(3);
        restPos = ref.obj(c.held)->position();
        restScale = ref.obj(c.held)->lossyScale();
    }
    TestWorld w(shippedAssets(), kFromW, kFromH);
    station::openStation(w, c.scene, c.product, 1);
    w.step(3);
    GameObject* held = w.obj(c.held);
    Vec3 before = held->position();
    Vec2 at = w.screenOf(c.held);
    w.pressAt(at);
    // A small move makes sure a drag is under way when the size changes.
    w.moveTo({at.x + 40, at.y + 60});
    w.world().setScreenSize(kToW, kToH);
    w.step(3);
    // Read again after the resize, because pixel positions from the old 1080 by 1920 screen mean
    // something else on the 1920 by 1080 one.
    Vec2 nowAt = w.screenOf(c.held);
    w.moveTo({nowAt.x - 30, nowAt.y + 20});
    w.release();
    w.advance(1.0);  // any wobble of the release over
    // If both layouts had the object at the same height, going back to the old place would pass as
    // well. The gap asked for is fifty times the tolerance of the comparison below.
    ASSERT_GT(std::abs(restPos.y - before.y), 0.05f) << "the layouts must differ for this row to show anything";
    expectNear(held->position(), restPos);
    // World scale, parents included, so a size change made higher up in the hierarchy counts too.
    EXPECT_NEAR(held->lossyScale().x, restScale.x, 1e-3f);
    EXPECT_NEAR(held->lossyScale().y, restScale.y, 1e-3f);
}

// The row number is used in the test name because the object paths contain slashes, which test
// names may not have.
INSTANTIATE_TEST_SUITE_P(Stations, HeldThroughResize,
                         ::testing::Values(HeldThroughAResize{"ConeCupe_Play", 2, "Scoops/Scoop4"},
                                           HeldThroughAResize{"CupCube_Play", 4, "Scoops/Scoop2"},
                                           HeldThroughAResize{"OtherCone_play", 5, "Cone"}),
                         [](const auto& info) { return std::string(info.param.scene) + "_" + std::to_string(info.index); });

}  // namespace
