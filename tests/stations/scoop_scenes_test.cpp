// What the three scoop scenes share, checked on each (the camera fit, the sound switch and
// Home are in the tables of every scene): the burst, the hidden hand and Next, and eight
// flavour sources that a finger can reach on every screen shape.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/audio.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/camera.h"
#include "support/station.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "support/test_world.h"

using namespace station;

namespace {

class EachScoopScene : public ::testing::TestWithParam<const char*> {};

TEST_P(EachScoopScene, HasTheBurstAndTheHiddenHandAndNext) {
    TestWorld w;
    Cone_Seelction::coneCube_value = 1;
    w.load(GetParam());
    ASSERT_NE(w.comp<ParticleEffect>("hit"), nullptr);
    auto* hand = w.comp<Image>("Canvas/hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->enabled());
    EXPECT_FALSE(hand->raycastTarget);  // never in the way of a press
    EXPECT_FALSE(w.shown("Canvas/Next"));
    w.advance(1.0);
    EXPECT_FALSE(w.shown("Canvas/Next"));  // nothing lands by itself
}

TEST_P(EachScoopScene, EveryFlavourCanBePickedByAFingerOnEveryScreenShape) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1080, 1920}, Size{1536, 2048}, Size{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        TestWorld w(shippedAssets(), s.w, s.h);
        Cone_Seelction::coneCube_value = 1;
        w.load(GetParam());
        w.step(2);  // the camera fit runs every frame
        std::set<int> picked;
        for (MOuse_Down* source : w.world().findAll<MOuse_Down>()) {
            GameObject* o = source->gameObject();
            int f = source->scope_value;
            ASSERT_TRUE(source->objectsprite);
            EXPECT_EQ(source->objectsprite->name, "scoop_" + std::to_string(f)) << o->path();
            // A touch target of at least 120 reference px (1.2 world units) each way.
            float x0, y0, x1, y1;
            o->get<Collider2D>()->bounds(x0, y0, x1, y1);
            EXPECT_GE(x1 - x0, 1.2f) << o->path();
            EXPECT_GE(y1 - y0, 1.2f) << o->path();
            Vec2 at = Camera::mainCamera()->worldToScreen(o->position());
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, s.w);
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, s.h);
            EXPECT_EQ(InputSystem::of(w.world()).uiHit(at), nullptr) << o->path() << " is under a button";
            w.tapAt(at);
            EXPECT_EQ(MOuse_Down::scope_value1, f) << "a tap on " << o->path();
            picked.insert(MOuse_Down::scope_value1);
        }
        EXPECT_EQ(picked, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

TEST_P(EachScoopScene, HomeAndSoundSitInTheTopCornersAndAreBigEnough) {
    for (auto [sw, sh] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1080, 2400}}) {
        TestWorld w(shippedAssets(), sw, sh);
        w.load(GetParam());
        for (const char* b : {"Canvas/Home", "Canvas/Sound/On"}) {
            Vec2 at = w.screenOf(b);
            EXPECT_LT(at.y, sh * 0.12f) << b << " at " << sw << "x" << sh;
            ASSERT_NE(InputSystem::of(w.world()).uiHit(at), nullptr) << b;
            EXPECT_NE(InputSystem::of(w.world()).uiHit(at)->get<Button>(), nullptr) << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScoopScenes, EachScoopScene, ::testing::Values("ConeCupe_Play", "CupCube_Play", "OtherCone_play"));

}  // namespace
