// The camera fit: the visible width of the reference screen is kept on every screen shape.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "shell/CameraScreenResolution.h"
#include "support/test_world.h"

namespace {
std::string fitScene(bool maintainWidth) {
    return std::string(R"({ "objects": [ { "name": "Cam", "position": [0, 0, -10], "components": [
        { "type": "Camera", "size": 5 },
        { "type": "CameraScreenResolution", "maintainWidth": )") +
           (maintainWidth ? "true" : "false") + R"(, "initialresy": 9, "initialresx": 16, "cam": "Cam" } ] } ] })";
}
}  // namespace

struct FitCase {
    int width, height;
    float size;
    const char* logged;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};
class CameraFit : public ::testing::TestWithParam<FitCase> {};

// A 16 by 9 reference with a saved size of 5 shows a half-width of 8.889 everywhere.
TEST_P(CameraFit, KeepsTheReferenceWidth) {
    const auto& c = GetParam();
    TestWorld w{fixtureAssets(), c.width, c.height};
    w.load("One");
    Log::clear();
    w.fixture(fitScene(true));
    auto* cam = w.comp<Camera>("Cam");
    EXPECT_NEAR(cam->size, c.size, 1e-3);
    EXPECT_NEAR(cam->halfWidth(), 8.889f, 1e-3);
    auto* fit = w.comp<CameraScreenResolution>("Cam");
    EXPECT_NEAR(fit->defaultWidth, 8.889f, 1e-3);
    EXPECT_NEAR(fit->currentaspect, 16.0f / 9.0f, 1e-5);
    EXPECT_EQ(Log::game(), std::vector<std::string>{c.logged});  // the screen's aspect, as a plain number
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, CameraFit,
                         ::testing::Values(FitCase{1600, 900, 5.0f, "1.77778"}, FitCase{1200, 900, 6.667f, "1.33333"},
                                           FitCase{1800, 900, 4.444f, "2"}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST(CameraFit, WithMaintainWidthOffTheSavedSizeStays) {
    for (int width : {1600, 1200, 1800}) {
        TestWorld w{fixtureAssets(), width, 900};
        w.load("One");
        w.fixture(fitScene(false));
        w.step(3);
        EXPECT_FLOAT_EQ(w.comp<Camera>("Cam")->size, 5.0f) << width;
    }
}

TEST(CameraFit, FollowsAResizeAtTheNextFrameAndStopsWhenSwitchedOff) {
    TestWorld w{fixtureAssets(), 1600, 900};
    w.load("One");
    w.fixture(fitScene(true));
    auto* cam = w.comp<Camera>("Cam");
    w.world().setScreenSize(1200, 900);  // the window turned squarer
    w.step();
    EXPECT_NEAR(cam->size, 6.667f, 1e-3);
    w.comp<CameraScreenResolution>("Cam")->maintainWidth = false;
    w.world().setScreenSize(1800, 900);
    w.step();
    EXPECT_NEAR(cam->size, 6.667f, 1e-3);  // left at its last fitted size
}

// Every scene of the build list fits its main camera ("Main Camera", 10 units in front) to
// the portrait reference: the width of 10.8 units stays on a wider and on a taller screen.
class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, FitsItsMainCameraToTheReferenceWidth) {
    for (auto [width, height] : {std::pair{1080, 1920}, {1536, 2048}, {1080, 2400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestWorld w{shippedAssets(), width, height};
        w.load(GetParam());
        auto* fit = w.world().findFirst<CameraScreenResolution>();
        ASSERT_NE(fit, nullptr);
        ASSERT_TRUE(fit->cam);
        EXPECT_EQ(fit->cam.get(), Camera::mainCamera());
        EXPECT_EQ(fit->cam->gameObject()->name, "Main Camera");
        EXPECT_EQ(fit->cam->gameObject()->position().z, -10);
        EXPECT_FLOAT_EQ(fit->initialresx, 1080);
        EXPECT_FLOAT_EQ(fit->initialresy, 1920);
        EXPECT_NEAR(Camera::mainCamera()->halfWidth(), 5.4f, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(BuildList, EveryScene, ::testing::ValuesIn(shippedBuildList()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });
