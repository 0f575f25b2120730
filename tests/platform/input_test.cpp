// Pointer input: what a press reaches, clicks, drags and trigger entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/gui/button.h"
#include "platform/gui/scroll_view.h"
#include "platform/outside/ad_screen.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "probe.h"
#include "support/reused_address.h"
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

// The fixture scene with only the objects above in it.
void loadScene(TestWorld& w) {
    Probe::events.clear();
    w.load("One");
    for (auto* n : {"Red", "Blue", "Canvas", "Burst"}) w.world().destroy(w.find(n));
    w.fixture(kScene);
}

struct Input : ::testing::Test {
    TestWorld w{fixtureAssets(), 540, 960};
    void SetUp() override { loadScene(w); }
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

// A press on a button and a release where it was pressed: what happened in between decides,
// as it stands at the release, not as the press found it.
TEST(InputRelease, AClickIsJudgedByWhatLiesUnderTheReleaseThenNotUnderThePress) {
    struct Case {
        const char* meanwhile;
        std::function<void(TestWorld&)> change;
        int clicks;
    } cases[] = {
        {"nothing", [](TestWorld&) {}, 1},
        {"the button moves out from under the finger", [](TestWorld& w) { w.obj("UI/Holder/Inner")->localPosition.x += 300; }, 0},
        {"it moves away and back",
         [](TestWorld& w) {
             w.obj("UI/Holder/Inner")->localPosition.x += 300;
             w.step(2);
             w.obj("UI/Holder/Inner")->localPosition.x -= 300;
         },
         1},
        {"a cover slides over it", [](TestWorld& w) { w.obj("UI/Cover")->localPosition = w.obj("UI/Holder")->localPosition; }, 0},
        {"it is disabled", [](TestWorld& w) { w.comp<Button>("UI/Holder/Inner")->setEnabled(false); }, 0},
        {"it is hidden", [](TestWorld& w) { w.obj("UI/Holder/Inner")->setActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        TestWorld w{fixtureAssets(), 540, 960};
        loadScene(w);
        w.press("UI/Holder/Inner");
        w.step();
        c.change(w);
        w.step();
        w.release();  // where it was pressed: the pointer has not moved
        EXPECT_EQ(countOf("pick:low:2"), c.clicks);
        EXPECT_EQ(countOf("pick:low:1"), 0);  // the button around it was not the one pressed
    }
}

// A second press before any release (the first one's release never came) is a press of its
// own, on what lies under it, also with an overlay in the world that does not take it.
TEST_F(Input, ASecondPressBeforeAReleaseGoesToWhatLiesUnderIt) {
    AdService::of(w.world());
    ASSERT_NE(w.world().overlay(), nullptr);
    w.press("UI/Holder/Inner");
    ScreenRect holder = w.screenBox("UI/Holder");
    w.pressAt({holder.x + holder.w / 2, holder.y + 10});  // in the holder, above the inner button
    w.release();
    EXPECT_EQ(countOf("pick:low:1"), 1);
    EXPECT_EQ(countOf("pick:low:2"), 0);
    w.press("UI/Holder/Inner");
    w.pressAt(worldToScreen({-0.9f, 0.9f, 0}));  // then on the low box in the world
    w.release();
    EXPECT_EQ(countOf("down:low"), 1);
    EXPECT_EQ(countOf("up:low"), 1);
    EXPECT_EQ(countOf("pick:low:2"), 0);
}

namespace {
// A sprite button on a user-interface knob inside a button (it reaches the world through a
// collider as large as the view): released off the interface, it shows a shade beside the
// knob, inside the button around it.
const char* kKnobInButton = R"({ "objects": [
  { "name": "Shower", "components": [{ "type": "Main_Menu", "playbutton": "Pad/Holder/Shade" }] },
  { "name": "Pad", "components": [{ "type": "Canvas", "sortOrder": 5 }], "children": [
    { "name": "Holder", "rect": { "anchor": [0.5, 0.5], "size": [300, 300] }, "position": [0, -500], "components": [
        { "type": "Image" }, { "type": "Button", "onClick": [{ "target": "Low", "component": "Probe", "method": "pick", "arg": 3 }] } ],
      "children": [
        { "name": "Knob", "rect": { "anchor": [0.5, 0.5], "size": [100, 100] }, "components": [
            { "type": "Image" }, { "type": "BoxCollider2D", "size": [2000, 2000] },
            { "type": "SpriteButton", "onClick": [{ "target": "Shower", "component": "Main_Menu", "method": "playbuttonOn" }] } ] },
        { "name": "Shade", "active": false, "rect": { "anchor": [0.5, 0.5], "size": [100, 100] }, "position": [300, 0],
          "components": [{ "type": "Image" }] } ] } ] } ] })";
}  // namespace

// What a release reaches is kept while it is handled, but not past a component that acted on
// it: the button around is judged by what lies there once the sprite button has acted.
TEST_F(Input, AButtonIsJudgedByWhatLiesUnderTheReleaseAfterASpriteButtonInsideItActed) {
    w.fixture(kKnobInButton);
    GameObject* shade = w.obj("Pad/Holder/Shade");
    shade->setActive(true);
    Vec2 beside = w.screenOf("Pad/Holder/Shade");
    shade->setActive(false);
    w.step();
    w.press("Pad/Holder/Knob");
    w.moveTo(beside);  // off the interface: the sprite button's release lands on it
    w.release();
    EXPECT_TRUE(shade->activeSelf());
    EXPECT_EQ(countOf("pick:low:3"), 1);  // the shade it showed lies in the button, under the release
}

namespace {
// A strip that scrolls sideways: the first button is in view, the far one is clipped away
// until the strip is scrolled. Each button picks on the sink when clicked.
const char* kStrip = R"({ "objects": [
  { "name": "Sink", "components": [{ "type": "Probe", "label": "sink" }] },
  { "name": "Strip", "components": [{ "type": "Canvas" }], "children": [
    { "name": "View", "rect": { "anchor": [0.5, 0.5], "size": [400, 200] }, "position": [0, -600], "components": [
        { "type": "Image", "color": "#ffffff" },
        { "type": "ScrollView", "content": "Strip/View/Content", "horizontal": true, "vertical": false, "clip": true } ],
      "children": [
        { "name": "Content", "rect": { "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [1200, 200] }, "children": [
          { "name": "First", "rect": { "anchor": [0, 0.5], "size": [150, 150] }, "position": [100, 0], "components": [
              { "type": "Image", "color": "#ff0000" },
              { "type": "Button", "onClick": [{ "target": "Sink", "component": "Probe", "method": "pick", "arg": 1 }] } ] },
          { "name": "Far", "rect": { "anchor": [0, 0.5], "size": [150, 150] }, "position": [900, 0], "components": [
              { "type": "Image", "color": "#0000ff" },
              { "type": "Button", "onClick": [{ "target": "Sink", "component": "Probe", "method": "pick", "arg": 2 }] } ] } ] } ] } ] }
]})";
}  // namespace

TEST_F(Input, AScrollIsNoClickAndAButtonScrolledOutOfItsViewTakesNoPress) {
    w.fixture(kStrip);
    GameObject* content = w.obj("Strip/View/Content");
    // The far button lies outside the view: a tap where it is drawn (clipped) reaches nothing.
    w.tap("Strip/View/Content/Far");
    EXPECT_EQ(countOf("pick:sink:2"), 0);
    w.tap("Strip/View/Content/First");
    EXPECT_EQ(countOf("pick:sink:1"), 1);
    // Press on the first button and drag the strip a little; the button travels under the
    // finger and the release is over it, but a scroll is not a click.
    float before = content->localPosition.x;
    Vec2 a = w.screenOf("Strip/View/Content/First");
    w.pressAt(a);
    for (int i = 1; i <= 5; ++i) w.moveTo(a + Vec2{-8.0f * float(i), 0});
    w.release();
    EXPECT_LT(content->localPosition.x, before - 40);
    EXPECT_EQ(countOf("pick:sink:1"), 1);
    // A long drag on the strip brings the far button into the view.
    Vec2 b = w.screenOf("Strip/View") + Vec2{80, 0};
    w.pressAt(b);
    for (int i = 1; i <= 10; ++i) w.moveTo(b + Vec2{-25.0f * float(i), 0});
    w.release();
    // Scrolled into the view, the far button takes presses again.
    w.tap("Strip/View/Content/Far");
    EXPECT_EQ(countOf("pick:sink:2"), 1);
}

namespace {
// A trigger box with a solid circle on the same object, and a visitor with a solid box.
const char* kTriggers = R"({ "objects": [
  { "name": "Gate", "position": [0, -5, 0], "components": [
      { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
      { "type": "CircleCollider2D", "radius": 0.5 }, { "type": "Probe", "label": "gate" } ] },
  { "name": "Visitor", "position": [6, -5, 0], "components": [
      { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Probe", "label": "visitor" } ] }
]})";
}  // namespace

TEST_F(Input, ATriggerEntryReachesBothObjectsAndNeverTheTriggersOwnObject) {
    w.fixture(kTriggers);
    w.step(2);
    EXPECT_EQ(countOf("enter:gate:Gate"), 0);  // its own circle sits inside its own trigger
    w.obj("Visitor")->setPosition({0.5f, -5, 0});
    w.step();
    EXPECT_EQ(countOf("enter:gate:Visitor"), 1);
    EXPECT_EQ(countOf("enter:visitor:Gate"), 1);
    w.step(3);  // staying inside is one entry
    EXPECT_EQ(countOf("enter:gate:Visitor"), 1);
    EXPECT_EQ(countOf("enter:gate:Gate"), 0);
}

// A guest drops into the gate, which takes it (destroyed at the end of that frame, after the
// contact was recorded), and the next frame a new guest is made in the same place: the new
// collider, at the old one's address as the allocator hands it out again, is a new contact
// and its entry is raised.
TEST_F(Input, ANewColliderMadeWhereADestroyedOneWasEntersTheTriggerAgain) {
    w.fixture(kTriggers);
    w.obj("Gate")->add<Swallow>();
    w.step();
    const void* gone = nullptr;  // the last guest's collider
    int reused = 0;
    for (int i = 0; i < kReuseTries && reused < 3; ++i) {
        handBackFreedMemory();
        GameObject* guest = w.world().createObject("Guest");
        guest->setPosition({0.5f, -5, 0});
        auto* box = guest->add<BoxCollider2D>();
        box->size = {1, 1};
        bool same = box == gone;
        reused += same;
        gone = box;
        Ref<GameObject> alive(guest);
        int before = countOf("enter:gate:Guest");
        w.step();
        EXPECT_EQ(countOf("enter:gate:Guest"), before + 1) << "guest " << i << (same ? ", made where the last one was" : "");
        ASSERT_FALSE(alive) << "the gate did not take guest " << i;
    }
    ASSERT_GT(reused, 0) << neverReused("new guest's collider", "last guest's");
}
