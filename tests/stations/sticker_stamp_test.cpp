// The sticker stamp on a fixture: a treat to press and two sticker templates kept hidden
// under a parent that is off to one side.
#include <gtest/gtest.h>

#include <vector>

#include "decoration/Main_Decorate.h"
#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace {

// Each test builds a fresh world from this scene, sets the static `sub_value`, turns a world point
// into a screen point through the scene's camera, taps there and looks at what was added. The
// choice counts from one into the treat's list of templates: 1 gives Heart and 2 gives Star.
// Templates sit under Stickers, so an object of either name at the top level can only be a placed
// copy.
const char* kStampScene = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [{ "type": "Camera", "size": 9.6 }] },
  { "name": "Treat", "position": [0, 1, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "red" },
      { "type": "BoxCollider2D", "size": [4, 4] },
      { "type": "instans_script", "asset_instaniate": ["Stickers/Heart", "Stickers/Star"] } ] },
  { "name": "Stickers", "position": [4, -6, 0], "scale": 2, "children": [
      { "name": "Heart", "active": false, "components": [{ "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 30 }] },
      { "name": "Star", "active": false, "components": [{ "type": "SpriteRenderer", "sprite": "blue", "sortingOrder": 30 }] } ] }
] })";

// Walking only the roots leaves the templates out, and copies already marked for destruction are
// not counted as placed.
std::vector<GameObject*> topLevel(TestWorld& w, const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : w.world().roots())
        if (o->name == name && !o->destroyRequested()) out.push_back(o);
    return out;
}

// Needs a main camera, so call it only after the fixture is loaded.
Vec2 screenAt(Vec3 world) { return Camera::mainCamera()->worldToScreen(world); }

// The decoration panel's slot is not one a new test world clears.
class StickerStamp : public ::testing::Test {
protected:
    // Zero chooses no sticker, so a choice made here cannot leak into later tests.
    void TearDown() override { Main_Decorate::sub_value = 0; }
};

TEST_F(StickerStamp, EachPressPlacesTheChosenStickerAtThePressedPointAtAThirdOfItsSize) {
    TestWorld w(fixtureAssets());
    w.fixture(kStampScene);
    Main_Decorate::sub_value = 2;
    w.tapAt(screenAt({1.0f, 2.0f, 0}));
    auto stars = topLevel(w, "Star");
    ASSERT_EQ(stars.size(), 1u);
    GameObject* s = stars[0];
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(s->activeInHierarchy());
    // The parent stands at (4, -6) with scale 2, so a copy that kept that offset or scale would
    // miss the pressed point.
    EXPECT_NEAR(s->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(s->position().y, 2.0f, 1e-3f);
    EXPECT_EQ(s->position().z, 0.0f);
    EXPECT_EQ(s->localScale, Vec3(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(s->get<SpriteRenderer>()->sprite->name, "blue");
    EXPECT_EQ(w.obj("Stickers/Star")->localScale, Vec3(0.3f, 0.3f, 0.3f));  // the template takes the size
    EXPECT_TRUE(topLevel(w, "Heart").empty());

    w.tapAt(screenAt({-1.0f, 0.5f, 0}));
    // The choice is read at each press: the second tap still gives a Star, this change makes the
    // third a Heart.
    Main_Decorate::sub_value = 1;
    w.tapAt(screenAt({0.5f, -0.5f, 0}));
    EXPECT_EQ(topLevel(w, "Star").size(), 2u);
    auto hearts = topLevel(w, "Heart");
    ASSERT_EQ(hearts.size(), 1u);
    EXPECT_NEAR(hearts[0]->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(hearts[0]->position().y, -0.5f, 1e-3f);
    w.step(30);
    EXPECT_EQ(topLevel(w, "Star").size() + topLevel(w, "Heart").size(), 3u);  // copies stay
}

TEST_F(StickerStamp, PlacesNothingWhenNoStickerNamesATemplate) {
    // These are the values just outside the valid 1 and 2 for a list of two templates.
    for (int chosen : {0, 3}) {
        TestWorld w(fixtureAssets());
        w.fixture(kStampScene);
        Main_Decorate::sub_value = chosen;
        std::size_t before = w.world().allObjects().size();
        w.tapAt(screenAt({0, 1, 0}));
        EXPECT_EQ(w.world().allObjects().size(), before) << "sticker " << chosen;
        // A press that places a copy also shrinks its template, so an untouched scale shows that
        // nothing was begun.
        EXPECT_EQ(w.obj("Stickers/Heart")->localScale, Vec3(1, 1, 1));
        EXPECT_TRUE(Log::game().empty()) << Log::game().front();
    }
}

TEST_F(StickerStamp, APressBesideTheTreatPlacesNothing) {
    TestWorld w(fixtureAssets());
    w.fixture(kStampScene);
    Main_Decorate::sub_value = 1;
    std::size_t before = w.world().allObjects().size();
    // The collider spans x from -2 to 2 and y from -1 to 3, so this point misses it while the
    // choice itself is valid.
    w.tapAt(screenAt({-4.5f, 7.0f, 0}));
    EXPECT_EQ(w.world().allObjects().size(), before);
}

}  // namespace
