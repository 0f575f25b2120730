// The engine's mechanisms, on small fixture scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/gui/button.h"
#include "platform/gui/scroll_view.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/tween.h"
#include "platform/scene/world.h"
#include "probe.h"
#include "support/reused_address.h"
#include "support/test_world.h"

namespace {
// Events are compared as whole strings of the form name, colon, label, so "ping:p" does not match
// "ping:copied kid". A wrong label in a test makes an EXPECT_FALSE(has(...)) pass without proving
// anything.
bool has(const std::string& e) { return std::count(Probe::events.begin(), Probe::events.end(), e) > 0; }
int countOf(const std::string& e) { return int(std::count(Probe::events.begin(), Probe::events.end(), e)); }

// GoogleTest builds a new fixture object for each test, so the world is new each time, but
// Probe::events is static and outlives it. It is cleared before the scene is loaded, so what
// earlier tests recorded can't be counted here.
struct Engine : ::testing::Test {
    TestWorld w{fixtureAssets(), 540, 960};
    void SetUp() override {
        Probe::events.clear();
        w.load("One");
    }
    Probe* probe(const std::string& path) { return w.comp<Probe>(path); }
};

// One visible and one hidden object, each with its own label, so a recorded event tells which of
// the two it came from: "start:p" or "start:h".
const char* kProbes = R"({ "objects": [
  { "name": "P", "components": [{ "type": "Probe", "label": "p" }] },
  { "name": "Hidden", "active": false, "components": [{ "type": "Probe", "label": "h" }] }
]})";
}  // namespace

// Covers both sides of the frame boundary: the load request alone changes nothing, and the next
// step swaps the scenes. The test relies on both fixture scenes having a root object named "Blue".
TEST_F(Engine, SceneLoadTakesEffectAtTheNextFrameAndKeepsKeptObjects) {
    GameObject* kept = w.obj("Blue");
    w.world().keep(kept);
    Scenes::load("Two");
    EXPECT_EQ(w.scene(), "One");  // until the next frame the old scene still runs
    EXPECT_NE(w.find("Red"), nullptr);
    // Taken as a Ref before the step, because a raw pointer could not tell afterwards that the
    // object is gone.
    Ref<GameObject> oldRed = w.find("Red");
    w.step();
    EXPECT_EQ(w.scene(), "Two");
    EXPECT_EQ(Scenes::activeIndex(), 1);
    EXPECT_FALSE(oldRed);
    int blues = 0;
    // Each comparison adds 0 or 1, so this counts the roots with that name.
    for (auto* r : w.world().roots()) blues += r->name == "Blue";
    EXPECT_EQ(blues, 2);  // the kept one and the new scene's own
    EXPECT_TRUE(kept->isAlive());
    auto lines = Log::engineLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "scene \"Two\" loaded (build index 1)"), lines.end());
}

// Tries both ways of asking for a scene, by name and by build index. The exact error text is
// checked for the name only; for the index, only that the scene stays.
TEST_F(Engine, LoadingANameNotInTheBuildListLogsAnErrorAndChangesNothing) {
    Scenes::load("Decoration");
    w.step(3);
    EXPECT_EQ(w.scene(), "One");
    auto lines = Log::game();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "engine: scene \"Decoration\" is not in the build list; staying on \"One\""), lines.end());
    Scenes::load(7);
    w.step();
    EXPECT_EQ(w.scene(), "One");
}

TEST_F(Engine, DelayedCallsAndRoutinesDieWithTheirScene) {
    w.fixture(kProbes);
    Probe* p = probe("P");
    p->invoke("ping", 1.0f);
    p->startRoutine(p->steps(0.5f));
    EXPECT_TRUE(has("step0:p"));  // the first step ran at once
    Scenes::load("Two");
    // Two seconds is well past both the 1.0 s call and the 0.5 s routine wait, so missing events
    // mean they were dropped, not that they are still due.
    w.advance(2.0);
    EXPECT_FALSE(has("ping:p"));
    EXPECT_FALSE(has("step1:p"));
}

// The step counts rest on a frame of 1/60 s: after 59 steps about 0.983 s have passed and nothing
// is due, and the 60th reaches 1.0 s. The further 60 steps show that a delayed call does not
// repeat.
TEST_F(Engine, DelayedCallRunsOnceItsTimeHasCome) {
    w.fixture(kProbes);
    Probe* p = probe("P");
    p->invoke("ping", 1.0f);
    p->invoke("ping", 1.0f);  // two presses: two calls
    w.step(59);
    EXPECT_EQ(countOf("ping:p"), 0);
    w.step(1);
    EXPECT_EQ(countOf("ping:p"), 2);
    w.step(60);
    EXPECT_EQ(countOf("ping:p"), 2);
}

// The timeline with a wait of 0.5 s: chain at 0, step0 at 0.5, step1 at 1.0, step2 at 1.5. After
// the last step neither the outer nor the inner routine is counted any more.
TEST_F(Engine, RoutineStepsFollowTheirWaitsAndCanStartAnother) {
    w.fixture(kProbes);
    Probe* p = probe("P");
    p->startRoutine(p->chain(0.5f));
    EXPECT_TRUE(has("chain:p"));
    EXPECT_FALSE(has("step0:p"));
    w.advance(0.5);
    EXPECT_TRUE(has("step0:p"));  // started by the first routine, in that same frame
    EXPECT_FALSE(has("step1:p"));
    w.advance(0.5);
    EXPECT_TRUE(has("step1:p"));
    w.advance(0.5);
    EXPECT_TRUE(has("step2:p"));
    EXPECT_EQ(p->routineCount(), 0);
    // Starting a routine by name reports through its return value whether the name was known.
    EXPECT_TRUE(p->startRoutine("steps", 0.25f));
    EXPECT_FALSE(p->startRoutine("nope", 1.0f));
}

// Awake runs inside setActive itself, while start waits for the next frame. Code that shows an
// object must therefore not count on its start having run by the time setActive returns.
TEST_F(Engine, StartRunsOnceWhenAHiddenObjectIsFirstShown) {
    w.fixture(kProbes);
    EXPECT_TRUE(has("start:p"));
    EXPECT_FALSE(has("awake:h"));
    GameObject* h = w.find("Hidden");
    h->setActive(true);
    EXPECT_TRUE(has("awake:h"));  // creation step at once
    EXPECT_FALSE(has("start:h"));
    Probe* hp = h->get<Probe>();
    w.step();
    EXPECT_TRUE(has("start:h"));
    EXPECT_EQ(hp->updates, 1);  // start came before the first update
    // Hiding and showing again must repeat neither event. The step after it matters: a wrongly
    // repeated start would only appear once a frame has run.
    h->setActive(false);
    h->setActive(true);
    w.step();
    EXPECT_EQ(countOf("start:h"), 1);
    EXPECT_EQ(countOf("awake:h"), 1);
}

TEST_F(Engine, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesReadEmpty) {
    w.fixture(kProbes);
    GameObject* p = w.find("P");
    Ref<GameObject> ref(p);
    Ref<Probe> cref(p->get<Probe>());
    // Left pending on purpose: it falls due after 0.1 s, and the 0.5 s advance at the end shows
    // that it went with its object.
    p->get<Probe>()->invoke("ping", 0.1f);
    w.world().destroy(p);
    EXPECT_TRUE(ref);                          // still there in this frame ...
    EXPECT_EQ(Objects::find("P"), nullptr);   // ... but no longer found
    // From this step on, only the two Refs are read, never the raw pointer p.
    w.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_TRUE(ref == nullptr);
    w.advance(0.5);
    EXPECT_FALSE(has("ping:p"));
}

// A box marked for destruction is given a child, destroyed too, so the frame's list has the
// box before its child: the child goes with the box, and the box leaves a puff behind as it
// goes, made where the child was (the allocator hands the child's memory out again). The
// list's entry for the child is not taken for the puff, which stays.
TEST_F(Engine, AnObjectMadeWhileTheFrameDestroysWhereADestroyedOneWasIsNotDestroyedForIt) {
    int reused = 0;
    for (int i = 0; i < kReuseTries && reused < 3; ++i) {
        GameObject* box = w.world().createObject("Box");
        box->add<Puffer>();
        w.world().destroy(box);
        GameObject* child = w.world().createObject("Child", box);
        w.world().destroy(child);
        const void* childAt = child;
        Puffer::made.reset();
        w.step();
        ASSERT_EQ(w.find("Box"), nullptr);
        ASSERT_EQ(w.find("Box/Child"), nullptr);
        bool same = Puffer::madeAt == childAt;
        reused += same;
        GameObject* puff = Puffer::made.get();
        EXPECT_NE(puff, nullptr) << "try " << i << (same ? ": the puff was made where the child was" : "");
        if (puff) w.world().destroy(puff);
        w.step();
    }
    ASSERT_GT(reused, 0) << neverReused("puff", "child");
}

TEST_F(Engine, CopiesOfTemplatesCarryComponentsAndChildren) {
    w.fixture(R"({ "objects": [
      { "name": "Tmpl", "active": false, "scale": 0.5, "components": [{ "type": "Probe", "label": "t" }],
        "children": [{ "name": "Kid", "components": [{ "type": "SpriteRenderer", "sprite": "red" }] }] } ] })");
    // The position passed in becomes the copy's own, while the scale comes from the template,
    // where the single number 0.5 stands for all three axes.
    GameObject* copy = Objects::instantiate(w.find("Tmpl"), {1, 2, 0});
    EXPECT_EQ(copy->name, "Tmpl");
    EXPECT_EQ(copy->position(), Vec3(1, 2, 0));
    EXPECT_EQ(copy->localScale, Vec3(0.5f, 0.5f, 0.5f));
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_NE(copy->child(0)->get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy->get<Probe>()->label, "t");
    EXPECT_FALSE(copy->activeSelf());  // a copy of a hidden template is hidden too
    EXPECT_EQ(copy->parent(), nullptr);
}

TEST_F(Engine, DisablingAComponentSendsOnDisableAndEnablingItOnEnable) {
    w.fixture(kProbes);
    Probe* p = probe("P");
    // Loading may already have raised an enable event, so the later check is for one more than
    // this count, not for a fixed number.
    int enables = countOf("enable:p");
    p->setEnabled(false);
    EXPECT_EQ(countOf("disable:p"), 1);
    p->setEnabled(false);  // already off: nothing more
    EXPECT_EQ(countOf("disable:p"), 1);
    p->setEnabled(true);
    EXPECT_EQ(countOf("enable:p"), enables + 1);
}

// The two ScrollViews cover both cases: the one on Tmpl refers to a child inside the copied tree,
// the one on Inner to an object outside it.
TEST_F(Engine, ACopyPointsIntoItselfWhereTheOriginalPointedIntoItself) {
    w.fixture(R"({ "objects": [
      { "name": "Outside" },
      { "name": "Tmpl", "components": [{ "type": "ScrollView", "content": "Tmpl/Content" }], "children": [
          { "name": "Content" },
          { "name": "Inner", "components": [{ "type": "ScrollView", "content": "Outside" }] } ] } ] })");
    GameObject* original = w.obj("Tmpl");
    GameObject* copy = Objects::instantiate(original, {1, 0, 0});
    ASSERT_NE(copy, original);
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->get<ScrollView>()->content.get(), copy->child(0));
    // Redirecting the copy's reference must not change the original's.
    EXPECT_EQ(original->get<ScrollView>()->content.get(), original->child(0));
    // A reference to something outside the copy still points there.
    EXPECT_EQ(copy->child(1)->get<ScrollView>()->content.get(), w.obj("Outside"));
}

TEST_F(Engine, PathsInASceneBeingLoadedMeanItsOwnObjectsFirst) {
    // "Blue" is already in the world (scene One); the new scene has a "Blue" of its own.
    GameObject* older = w.obj("Blue");
    auto doc = nlohmann::json::parse(R"({ "objects": [
      { "name": "Blue" },
      { "name": "Viewer", "components": [{ "type": "ScrollView", "content": "Blue" }] } ] })");
    int handle = w.world().nextSceneHandle();
    auto made = w.world().scenes().instantiateJson(doc, "second", handle);
    ASSERT_EQ(made.size(), 2u);
    // The two objects are told apart by name, so the test does not depend on the order in which
    // they are returned.
    GameObject* viewer = made[1]->name == "Viewer" ? made[1] : made[0];
    GameObject* own = made[0]->name == "Blue" ? made[0] : made[1];
    EXPECT_EQ(viewer->get<ScrollView>()->content.get(), own);
    EXPECT_NE(viewer->get<ScrollView>()->content.get(), older);
}

// A copy's references into the copied tree point at the copy, whichever kind of field holds
// them; references out of the tree stay where they were.
TEST_F(Engine, ACopiedTweenAnimatesTheCopy) {
    // Three tweens cover three kinds of target: none given, a path inside the tree, and a path
    // outside it. The last has no autoPlay, so only its target is checked.
    w.fixture(R"({ "objects": [
      { "name": "Outside" },
      { "name": "Tmpl", "components": [
          { "type": "Tween", "kind": "move", "to": [5, 0], "time": 0.5, "ease": "linear", "autoPlay": true } ],
        "children": [
          { "name": "Kid", "components": [
              { "type": "Tween", "target": "Tmpl/Kid", "kind": "scale", "to": [3, 3, 1], "time": 0.5, "autoPlay": true },
              { "type": "Tween", "target": "Outside", "id": "out", "kind": "move", "to": [0, 7], "time": 0.5 } ] } ] } ] })");
    GameObject* tmpl = w.find("Tmpl");
    w.advance(1.0);  // the template has finished its own tweens
    // Put back to values the tweens would change. If a copied tween still drove the template, its
    // position would end at (5, 0, 0) and the child's scale at (3, 3, 1), and the last two checks
    // would fail.
    tmpl->localPosition = {};
    tmpl->child(0)->localScale = {1, 1, 1};
    GameObject* copy = Objects::instantiate(tmpl, {1, 1, 0});
    ASSERT_NE(copy, nullptr);
    auto tweens = copy->child(0)->getAll<Tween>();
    ASSERT_EQ(tweens.size(), 2u);
    // The tweens come in the order of the scene text: the scale tween first, then the one aimed at
    // "Outside".
    EXPECT_EQ(tweens[0]->state.target.get(), copy->child(0));
    EXPECT_EQ(tweens[1]->state.target.get(), w.find("Outside"));
    w.advance(1.0);
    // The copy began at (1, 1, 0), so reaching this point shows its own autoPlay ran, although the
    // template's tweens had already finished when it was copied.
    EXPECT_EQ(copy->localPosition, Vec3(5, 0, 0));
    EXPECT_EQ(copy->child(0)->localScale, Vec3(3, 3, 1));
    EXPECT_EQ(tmpl->localPosition, Vec3(0, 0, 0));  // the template stays as it was
    EXPECT_EQ(tmpl->child(0)->localScale, Vec3(1, 1, 1));
}

TEST_F(Engine, ACopiedButtonCallsTheCopysBindings) {
    w.fixture(R"({ "objects": [
      { "name": "Other", "components": [{ "type": "Probe", "label": "other" }] },
      { "name": "Tmpl", "components": [
          { "type": "Probe", "label": "t" },
          { "type": "Button", "onClick": [
              { "target": "Tmpl/Kid", "component": "Probe", "method": "ping" },
              { "target": "Other", "component": "Probe", "method": "pick", "arg": 3 },
              { "target": "Other", "component": "Probe", "method": "hold", "arg": "Tmpl/Kid" } ] },
          { "type": "Tween" } ],
        "children": [{ "name": "Kid", "components": [{ "type": "Probe", "label": "kid" }] }] } ] })");
    GameObject* tmpl = w.find("Tmpl");
    GameObject* copy = Objects::instantiate(tmpl, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    // The copied child starts with the same label as the original. Without a new one, both clicks
    // would record "ping:kid" and the test could not tell whose child was called.
    copy->child(0)->get<Probe>()->label = "copied kid";
    Probe::events.clear();
    copy->get<Button>()->click();
    // Comparing the whole list also checks the order of the calls and that nothing else was
    // recorded. The third binding, hold, adds no event; its effect is read from held below.
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"ping:copied kid", "pick:other:3"}));
    Probe* other = w.comp<Probe>("Other");
    EXPECT_EQ(other->held, copy->child(0));  // an object argument inside the copy: the copy's
    Probe::events.clear();
    tmpl->get<Button>()->click();
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"ping:kid", "pick:other:3"}));
    EXPECT_EQ(other->held, tmpl->child(0));  // the original's calls are its own still
}

// The component that prevents the copy sits on the child, so the refusal has to take the whole
// tree into account, not just the object passed in.
TEST_F(Engine, ATreeHoldingAComponentThatCannotBeCopiedIsNotCopied) {
    w.fixture(R"({ "objects": [
      { "name": "Tmpl", "components": [{ "type": "Probe", "label": "t" }, { "type": "CopiedByHook" }],
        "children": [{ "name": "Kid", "components": [{ "type": "Uncopyable" }] }] },
      { "name": "Hooked", "components": [{ "type": "CopiedByHook" }] } ] })");
    // Compared after the refused copy, to show that no partly built object is left among the
    // roots.
    std::size_t roots = w.world().roots().size();
    // Emptied so that the single line expected below can only come from the refused copy.
    Log::clear();
    EXPECT_EQ(Objects::instantiate(w.find("Tmpl"), {0, 0, 0}), nullptr);
    EXPECT_EQ(w.world().roots().size(), roots);
    auto lines = Log::game();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "engine: cannot copy \"Tmpl\": its component Uncopyable (on \"Tmpl/Kid\") cannot be copied");
    // A class with a copy hook is copied through it, and the copy has data of its own.
    GameObject* hooked = w.find("Hooked");
    *hooked->get<CopiedByHook>()->data = 42;
    GameObject* copy = Objects::instantiate(hooked, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->get<CopiedByHook>(), nullptr);
    // Equal values at different addresses: the hook copied the content instead of sharing the
    // pointer.
    EXPECT_EQ(*copy->get<CopiedByHook>()->data, 42);
    EXPECT_NE(copy->get<CopiedByHook>()->data.get(), hooked->get<CopiedByHook>()->data.get());
}
