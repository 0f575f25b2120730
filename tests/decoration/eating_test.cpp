// The eating view on a fixture scene: where a touch bites, what a bite leaves, the flare.
#include <gtest/gtest.h>

#include <cmath>

#include "decoration/EatScript.h"
#include "decoration/FinalScene.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/os/cursor.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "support/test_world.h"

namespace {

// Only root objects count, so a DepthMask that sits under a parent is left out. One already marked
// for destruction is skipped too, even if it is still listed among the roots.
std::vector<GameObject*> bites(TestWorld& w) {
    std::vector<GameObject*> out;
    for (GameObject* o : w.world().roots())
        if (o->name == "DepthMask" && !o->destroyRequested()) out.push_back(o);
    return out;
}

// The whole log of one touch, in order. The middle line appears only when the touch bites, so
// comparing the full list also catches extra or missing lines.
const std::vector<std::string> kBiteLines{"Rect Start", "In To The Rect Start", "Rect End"};
const std::vector<std::string> kMissLines{"Rect Start", "Rect End"};

}  // namespace

TEST(Eating, OnlyTouchesStrictlyInsideTheBiteAreaBite) {
    struct Case {
        float x, y;
        bool bites;
    };
    // The cases fit open bounds, -2.4 < x < 2.4 and -1.91 < y < 0: a point exactly on an edge
    // misses, while (2.39, -0.01) and (-2.39, -1.9), just inside two opposite corners, bite.
    const Case cases[] = {
        {0, -1, true},          {0, 0, false},           {0, -1.91f, false},      {2.4f, -1, false},
        {-2.4f, -1, false},     {2.39f, -0.01f, true},   {-2.39f, -1.9f, true},   {0, 0.5f, false},
        {0, -2.5f, false},      {3, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // A new world for each case, since the exact log and the counts below must come from one
        // touch alone.
        TestWorld w(fixtureAssets(), 270, 480);
        w.load("Eat");
        EXPECT_EQ(FinalScene::inBiteArea(c.x, c.y), c.bites);
        w.comp<EatScript>("Treat")->fsScript.AddMask(c.x, c.y);
        EXPECT_EQ(Log::game(), c.bites ? kBiteLines : kMissLines);
        EXPECT_EQ(Audio::playCount("beep"), c.bites ? 1 : 0);
        auto made = bites(w);
        // ASSERT rather than EXPECT: a wrong count leaves the test before made[0] could read an
        // empty vector.
        ASSERT_EQ(made.size(), c.bites ? 1u : 0u);
        if (c.bites) {
            EXPECT_EQ(made[0]->position(), Vec3(c.x, c.y, 0));
        }
    }
}

TEST(Eating, APressOnTheTreatBitesAtThePressedPointAtDepthZeroAndHidesThePointer) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.load("Eat");
    // Shown first, so that finding it hidden later proves the press did it.
    Cursor::setVisible(true);
    int raised = 0;
    auto* eat = w.comp<EatScript>("Treat");
    int sub = eat->ActionDownEvent.subscribe([&] { ++raised; });
    // The point goes to screen space here and the tap has to come back to world space, hence the
    // 0.05 tolerance on x and y.
    Vec2 at = Camera::mainCamera()->worldToScreen({0.5f, -1.0f, 0});
    w.tapAt(at);
    auto made = bites(w);
    ASSERT_EQ(made.size(), 1u);
    Vec3 p = made[0]->position();
    EXPECT_NEAR(p.x, 0.5f, 0.05f);
    EXPECT_NEAR(p.y, -1.0f, 0.05f);
    // The template sits at depth 8, turned, under a parent; the copy is at the top, flat, at 0.
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(made[0]->parent(), nullptr);
    // For a unit quaternion, w = 1 means no rotation at all.
    EXPECT_NEAR(made[0]->rotation().w, 1.0f, 1e-6f);
    EXPECT_TRUE(made[0]->activeInHierarchy());
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(raised, 1);
    eat->ActionDownEvent.unsubscribe(sub);
    // With the handler gone, raised stays at 1 while the bites go from one to two, so biting does
    // not depend on a subscriber.
    w.tapAt(Camera::mainCamera()->worldToScreen({0.5f, -0.5f, 0}));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(bites(w).size(), 2u);
    // A press on the treat outside the bite area (its top edge is at y = 1).
    Audio::clearPlayed();
    w.tapAt(Camera::mainCamera()->worldToScreen({0, 0.6f, 0}));
    EXPECT_EQ(bites(w).size(), 2u);
    EXPECT_EQ(Audio::playCount("beep"), 0);
    // The pointer's visibility is static state that outlives this world, so it is put back for
    // later tests.
    Cursor::setVisible(true);
}

TEST(Eating, TwoTouchesAtOnePointStackTwoBitesAndPlayTheMunchTwice) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.load("Eat");
    auto* eat = w.comp<EatScript>("Treat");
    eat->fsScript.AddMask(1, -1);
    eat->fsScript.AddMask(1, -1);
    auto made = bites(w);
    ASSERT_EQ(made.size(), 2u);
    // Exact equality: the second bite is neither shifted nor merged into the first.
    EXPECT_EQ(made[0]->position(), made[1]->position());
    EXPECT_EQ(Audio::playCount("beep"), 2);
    EXPECT_EQ(Log::count("In To The Rect Start"), 2);
}

TEST(Eating, TheFlareTurnsAboutItsOwnYThenXThenZ) {
    TestWorld w(fixtureAssets(), 270, 480);
    w.load("Eat");
    GameObject* flare = w.obj("Flare");
    // Starting from no rotation makes the result after the step equal to the turn itself.
    flare->localRotation = Quat{};
    w.world().step(0.5);
    // The same turns as matrices: about the object's own axes, so each one multiplies on the
    // right: R = Ry(-30) Rx(-15) Rz(-6).
    using M = std::array<std::array<double, 3>, 3>;
    auto mul = [](const M& a, const M& b) {
        // The braces zero the matrix, which the += below relies on.
        M r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
        return r;
    };
    auto rad = [](double d) { return d * 3.14159265358979 / 180.0; };
    double a = rad(-30), b = rad(-15), c = rad(-6);
    M ry{{{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}}};
    M rx{{{1, 0, 0}, {0, std::cos(b), -std::sin(b)}, {0, std::sin(b), std::cos(b)}}};
    M rz{{{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}}};
    M r = mul(mul(ry, rx), rz);
    Quat q = flare->localRotation;
    // Rotating unit axis i must give column i of R. Comparing vectors also avoids the sign
    // ambiguity of quaternions, where q and -q are the same rotation.
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 e{axis == 0 ? 1.f : 0.f, axis == 1 ? 1.f : 0.f, axis == 2 ? 1.f : 0.f};
        Vec3 got = q.rotate(e);
        EXPECT_NEAR(got.x, r[0][axis], 1e-5) << "axis " << axis;
        EXPECT_NEAR(got.y, r[1][axis], 1e-5) << "axis " << axis;
        EXPECT_NEAR(got.z, r[2][axis], 1e-5) << "axis " << axis;
    }
}
