// Pointer input: what a press reaches, clicks, drags and trigger entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/world.h"
#include "probe.h"
#include "support/test_world.h"

namespace {
int countOf(const std::string& e) { return int(std::count(Probe::events.begin(), Probe::events.end(), e)); }

// A world box under a UI button, another box above the first, and a drop target.
const char* kScene = R"({ "objects": [
  { "name": "Low", "position": [0, 0, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 1 },
      { "type": "BoxCollider2D", "size": [2, 2] }, { "type": "Probe", "label": "low" } ] },
  { "name": "High", "position": [0.5, 0, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "blue", "sortingOrder": 5 },
      { "type": "BoxCollider2D", "size": [2, 2] }, { "type": "Probe", "label": "high" }, { "type": "Follow" } ] },
  { "name": "Target", "position": [0, -5, 0], "components": [
      { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true }, { "type": "Probe", "label": "target" } ] },
  { "name": "UI", "components": [{ "type": "Canvas" }], "children": [
    { "name": "Holder", "rect": { "anchor": [0.5, 0.5], "size": [400, 400] }, "position": [0, 600],
      "components": [{ "type": "Image", "color": "#ffffff" }, { "type": "Button",
        "onClick": [{ "target": "Low", "component": "Probe", "method": "pick", "arg": 1 }] }],
      "children": [
        { "name": "Inner", "rect": { "anchor": [0.5, 0.5], "size": [200, 200] },
          "components": [{ "type": "Image", "color": "#ff00ff" }, { "type": "Button",
            "onClick": [{ "target": "Low", "component": "Probe", "method": "pick", "arg": 2 }] }] } ] },
    { "name": "Cover", "rect": { "anchor": [0.5, 0.5], "size": [100, 100] }, "position": [0, 0],
      "components": [{ "type": "Image", "color": "#00000000" }] } ] }
]})";

struct Input : ::testing::Test {
    TestWorld w{fixtureAssets(), 540, 960};
    void SetUp() override {
        Probe::events.clear();
        w.load("One");
        for (auto* n : {"Red", "Blue", "Canvas", "Burst"}) w.world().destroy(w.find(n));
        w.fixture(kScene);
    }
    Vec2 worldToScreen(Vec3 p) { return Camera::mainCamera()->worldToScreen(p); }
};
}  // namespace

TEST_F(Input, UserInterfaceComesBeforeTheWorldAndTheTopmostWins) {
    // The transparent cover sits over both boxes: it catches the press.
    w.tapAt(worldToScreen({0, 0, 0}));
    EXPECT_EQ(countOf("down:low") + countOf("down:high"), 0);
    // Beside the cover, where both boxes overlap, the higher sorting order is pressed.
    w.tapAt(worldToScreen({0.9f, 0.9f, 0}));
    EXPECT_EQ(countOf("down:high"), 1);
    EXPECT_EQ(countOf("down:low"), 0);
    // Where only the low box is.
    w.tapAt(worldToScreen({-0.9f, 0.9f, 0}));
    EXPECT_EQ(countOf("down:low"), 1);
    EXPECT_EQ(countOf("up:low"), 1);
}

TEST_F(Input, ClicksGoToTheNearestEnabledButtonAndOnlyWhenReleasedOverIt) {
    w.tap("UI/Holder/Inner");
    EXPECT_EQ(countOf("pick:low:2"), 1);
    EXPECT_EQ(countOf("pick:low:1"), 0);
    // A disabled button passes the press on to its parent's button.
    w.comp<Button>("UI/Holder/Inner")->setEnabled(false);
    w.tap("UI/Holder/Inner");
    EXPECT_EQ(countOf("pick:low:1"), 1);
    EXPECT_EQ(countOf("pick:low:2"), 1);
    // Pressed on the button, released far away: no click.
    w.press("UI/Holder");
    w.moveTo({5, 5});
    w.release();
    EXPECT_EQ(countOf("pick:low:1"), 1);
}

TEST_F(Input, DragRunsEveryFrameWhileHeldAndTriggersEnterOncePerEntry) {
    Probe* high = w.comp<Probe>("High");
    Vec2 start = worldToScreen({1.2f, 0.5f, 0});
    w.pressAt(start);
    w.step(5);
    EXPECT_EQ(high->drags, 6);  // the press frame and five more: a drag step every frame while held, moved or not
    // Into the target, out again, in again, while held.
    w.moveTo(worldToScreen({0.5f, -5, 0}));
    w.step(3);
    w.moveTo(worldToScreen({0.5f, 4, 0}));
    w.moveTo(worldToScreen({0.5f, -5.2f, 0}));
    EXPECT_EQ(countOf("enter:target:High"), 2);
    w.release();
    int drags = high->drags;
    w.step(3);
    EXPECT_EQ(high->drags, drags);
}
