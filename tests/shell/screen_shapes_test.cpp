// Every scene a child plays through, on the reference phone, a tall phone and a tablet, played
// to where its Next shows: each control lies inside the picture, clear of the other controls
// and of the scene's own art; the art stays on the screen and below the shop's awning (or the
// base choice's bunting), which the backdrop draws at the top. One row per scene.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics2d/collider2d.h"
#include "platform/scene/camera.h"
#include "support/station.h"

using namespace station;

namespace {

struct Shapes {
    const char* scene;
    int product;
    std::vector<std::string> controls;  // what a finger presses
    std::vector<std::string> art;       // what the child looks at
    std::function<void(TestWorld&)> play = nullptr;  // brings up Next (and what it shows)
    // The backdrop sprite whose top band is the awning or bunting, and how far down its
    // picture that band reaches (a fraction of its height); none: no band to keep clear of.
    const char* band = nullptr;
    float bandDepth = 0;
    // A machine and what stands on its tray ({} for none): the two keep together.
    std::pair<const char*, const char*> standsOn = {};
};
void PrintTo(const Shapes& s, std::ostream* os) { *os << s.scene << " " << s.product; }

std::string str(const ScreenRect& r) {
    std::ostringstream o;
    o << "[" << r.x << ", " << r.y << " " << r.w << " x " << r.h << "]";
    return o.str();
}

// A few pixels of a picture's transparent edge may meet another's.
bool overlap(ScreenRect a, ScreenRect b) {
    const float slack = 6;
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}
bool inside(ScreenRect a, ScreenRect v) {
    return a.x >= v.x - 1 && a.y >= v.y - 1 && a.x + a.w <= v.x + v.w + 1 && a.y + a.h <= v.y + v.h + 1;
}

// The kitchen's awning: the top 195 of the 660 reference pixels of its wall top.
constexpr float kAwning = 195.0f / 660.0f;
// The base choice's bunting: down to 345 of the 1920 reference pixels of its backdrop.
constexpr float kBunting = 345.0f / 1920.0f;

const std::vector<std::string> kCorners = {"Canvas/Home", "Canvas/Sound/On"};
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<std::string> numbered(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int k = 1; k <= n; ++k) v.push_back(prefix + std::to_string(k));
    return v;
}

void pourTo(TestWorld& w, std::vector<int> flavours) {
    for (int f : flavours) {
        tapFlavour(w, f);
        w.advance(2.5);
    }
}

Shapes basePanel(int product, const std::string& panel, int cards) {
    return {"Cone_Selection", product, with(with(kCorners, {"Canvas/Next"}), numbered(panel + "/Cards/Base", cards)),
            {panel + "/Title"}, [panel](TestWorld& w) { w.tap(panel + "/Cards/Base1"); }, "Background", kBunting};
}

const Shapes kScenes[] = {
    {"Main_Page", 0, {"Canvas/Play", "Canvas/Rate", "Canvas/More", "Canvas/Sound/On"}, {"Mascot", "Canvas/Title"}},
    {"Selction", 0, with(kCorners, numbered("Canvas/Product", 6)), {"Mascot", "Canvas/Heading"}},
    basePanel(1, "Canvas/Cones", 4),
    basePanel(3, "Canvas/Cups", 4),
    basePanel(5, "Canvas/Waffles", 3),
    {"ConeMachine_Play", 1, with(kCorners, {"Canvas/Next", "Canvas/scrol_react1"}), {"Machine", "Canvas/Cone"},
     [](TestWorld& w) { pourTo(w, {1}); }, "Background/Decor", kAwning, {"Machine", "Canvas/Cone"}},
    {"CupMachine_Play", 3, with(kCorners, {"Canvas/Next", "Canvas/scrol_react1"}), {"Machine", "Cup/Cup1"},
     [](TestWorld& w) { pourTo(w, {1, 2, 3}); }, "Background/Decor", kAwning, {"Machine", "Cup/Cup1"}},
    {"Slush_Play", 6, with(kCorners, {"Canvas/Next", "Canvas/scrol_react1", "Canvas/SlushDone/SlushButton"}),
     {"Machine", "Canvas/Glass"},
     [](TestWorld& w) {
         pourTo(w, {1});
         w.tap("Canvas/SlushDone/SlushButton");
     },
     "Background/Decor", kAwning, {"Machine", "Canvas/Glass"}},
    {"ConeCupe_Play", 2, with(kCorners, {"Canvas/Next"}), {"Cone", "Cone/Scoop", "Counter/Shelf", "Counter/Tub1", "Counter/Tub8"},
     [](TestWorld& w) { w.dragTo("Scoops/Scoop4", "Cone/Scoop"); }, "Background/Decor", kAwning},
    {"CupCube_Play", 4, with(kCorners, {"Canvas/Next"}), {"Cup/Cup1", "Cup/Spot3", "Counter/Shelf", "Counter/Tub1", "Counter/Tub8"},
     [](TestWorld& w) {
         for (int f : {1, 2, 3}) w.dragTo("Scoops/Scoop" + std::to_string(f), "Cup");
     },
     "Background/Decor", kAwning},
    {"OtherCone_play", 5, with(kCorners, {"Canvas/Next"}),
     {"Dispenser", "Cone", "Cone/Scoop", "Stand", "Counter/Shelf1", "Counter/Shelf2"},
     [](TestWorld& w) {
         w.tap("Counter/Tub2");
         Vec2 mouth = w.comp<Collider2D>("Dispenser")->center();
         w.drag("Cone", Camera::mainCamera()->worldToScreen({mouth.x, mouth.y - 1.5f, 0}));
     },
     "Background/Decor", kAwning},
};

class EveryScreenShape : public ::testing::TestWithParam<Shapes> {};

TEST_P(EveryScreenShape, ControlsStayOnScreenAndOffTheArt) {
    const Shapes& c = GetParam();
    for (auto [width, height] : {std::pair{1080, 1920}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        agreedOnAnEarlierStart();
        TestWorld w(shippedAssets(), width, height);
        openStation(w, c.scene, c.product, 1);
        w.step(2);  // the camera fit and the anchors run every frame
        if (c.play) {
            c.play(w);
            w.advance(1.0);  // the wobbles and pours have settled
            ASSERT_TRUE(w.shown("Canvas/Next"));
        }
        ScreenRect view = w.world().view();
        float bandFoot = 0;
        if (c.band) {
            ScreenRect b = w.screenBox(c.band);
            bandFoot = b.y + b.h * c.bandDepth;
        }
        std::vector<ScreenRect> controls;
        for (const std::string& p : c.controls) {
            controls.push_back(w.screenBox(p));
            EXPECT_TRUE(inside(controls.back(), view)) << p << " " << str(controls.back()) << " leaves the screen";
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(controls[i], controls[j])) << c.controls[i] << " " << str(controls[i]) << " meets "
                                                                << c.controls[j] << " " << str(controls[j]);
        for (const std::string& a : c.art) {
            ScreenRect art = w.screenBox(a);
            EXPECT_TRUE(inside(art, view)) << a << " " << str(art) << " leaves the screen";
            if (c.band) {
                EXPECT_GE(art.y, bandFoot - 2) << a << " " << str(art) << " reaches into the band above";
            }
            for (std::size_t i = 0; i < controls.size(); ++i)
                EXPECT_FALSE(overlap(art, controls[i])) << c.controls[i] << " " << str(controls[i]) << " lies on " << a << " "
                                                        << str(art);
        }
        if (c.band && c.play) {
            ScreenRect next = w.screenBox("Canvas/Next");
            EXPECT_GE(next.y, bandFoot - 2) << "Next " << str(next) << " reaches into the band above";
        }
    }
}

// What stands under a machine's spout stays where it is on the reference phone, in machine
// heights from the machine's foot, in every window: tall, a tablet, landscape, square, wide.
TEST_P(EveryScreenShape, WhatStandsOnAMachineStaysOnItsTray) {
    const Shapes& c = GetParam();
    if (!c.standsOn.first) return;
    float onPhone = 0, sizeOnPhone = 0;
    for (auto [width, height] : {std::pair{1080, 1920}, {1080, 2400}, {1536, 2048}, {960, 540}, {800, 800}, {1200, 300}, {360, 1000}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        agreedOnAnEarlierStart();
        TestWorld w(shippedAssets(), width, height);
        openStation(w, c.scene, c.product, 1);
        w.step(2);
        ScreenRect machine = w.screenBox(c.standsOn.first), held = w.screenBox(c.standsOn.second);
        ASSERT_GT(machine.h, 0);
        float top = (held.y - (machine.y + machine.h)) / machine.h;  // its top below the machine's foot
        EXPECT_NEAR((held.x + held.w / 2 - machine.x - machine.w / 2) / machine.h, 0, 0.01f) << "off the spout";
        float size = held.h / machine.h;
        if (width == 1080 && height == 1920) {
            onPhone = top;
            sizeOnPhone = size;
        } else {
            EXPECT_NEAR(top, onPhone, 0.01f) << c.standsOn.second << " " << str(held) << " leaves the tray of " << str(machine);
            EXPECT_NEAR(size, sizeOnPhone, 0.01f) << c.standsOn.second << " grows or shrinks apart from its machine";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScreenShape, ::testing::ValuesIn(kScenes), [](const auto& info) {
    return std::string(info.param.scene) + "_" + std::to_string(info.param.product);
});

}  // namespace
