// The edition without adverts (the setting "adverts" off), as a family meets it on a fresh data
// folder: nothing is asked about adverts, Play is there at once, no ad network is ever
// started, no banner strip is kept and every item a video would unlock is open.
#include <gtest/gtest.h>

#include "decoration/Main_Decorate.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/os/prefs.h"
#include "platform/outside/ad_screen.h"
#include "platform/outside/ads.h"
#include "services/AdManager.h"
#include "support/test_world.h"

namespace {
// The lines the ads layer writes (requests, loads, shows: each names its network).
int adNetworkLines() {
    int n = 0;
    for (const auto& l : Log::lines())
        if (l.text.find("network") != std::string::npos || l.text.rfind("ads:", 0) == 0) ++n;
    return n;
}
}  // namespace

TEST(NoAdverts, TheSettingIsReadAsOnOnlyWhenItSaysSo) {
    TestWorld w;
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"", true}, {"on", true}, {"off", false}, {"Off", false}, {"no", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.value + "\"");
        Settings::set("adverts", c.value);
        EXPECT_EQ(advertsOn(), c.on);
    }
}

// A whole visit: the menu, the product selection with the slush picked, a cone made at its
// machine (its base choice asks for an interstitial), the decoration scene with its locked
// sauce and sticker used, and back to the menu.
TEST(NoAdverts, AWholePlayThroughAsksNothingStartsNoNetworkAndOpensEveryLock) {
    TestWorld w;
    Settings::set("adverts", "off");
    // A button that loads a scene a second after its press.
    auto tapTo = [&w](const std::string& button, const std::string& scene) {
        w.tap(button);
        w.advance(1.2);
        return w.scene() == scene ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << button << " led to " << w.scene();
    };
    Log::clear();
    w.load("Main_Page");
    w.step();
    EXPECT_TRUE(w.shown("Canvas/Play")) << "Play is there at once";
    EXPECT_FALSE(w.shown("Canvas/PrivacyMenu"));
    EXPECT_EQ(Log::count("consent: adverts are off in this edition; nothing to ask"), 1);
    w.advance(0.5);
    EXPECT_TRUE(w.shown("Canvas/Play"));

    ASSERT_TRUE(tapTo("Canvas/Play", "Selction"));
    w.tap("Canvas/Product6");
    EXPECT_TRUE(w.shown("Canvas/Product6/Tick")) << "the slush is picked without a video";
    ASSERT_TRUE(tapTo("Canvas/Product1", "Cone_Selection"));
    w.tap("Canvas/Cones/Cards/Base2");
    ASSERT_TRUE(tapTo("Canvas/Next", "ConeMachine_Play"));
    w.tap("Canvas/scrol_react1/Content/Row/Flavour3");
    w.advance(2.5);
    ASSERT_TRUE(w.shown("Canvas/Next"));
    ASSERT_TRUE(tapTo("Canvas/Next", "Decoration"));
    w.tap("Canvas/Buttons/Deck/Categories/Stickers");
    w.advance(0.2);
    w.tap("Canvas/Buttons/Deck/Grids/Stickers/Sticker12");
    EXPECT_EQ(Main_Decorate::sub_value, 12) << "the locked sticker is used";
    EXPECT_EQ(Prefs::getInt("Sticker12Stickers"), 0) << "nothing is stored: it is open, not unlocked";
    w.tap("Canvas/Buttons/Deck/OK");
    w.advance(0.2);
    ASSERT_TRUE(tapTo("Canvas/Buttons/Home", "Main_Page"));
    w.step();
    EXPECT_TRUE(w.shown("Canvas/Play"));
    EXPECT_FALSE(w.shown("Canvas/PrivacyMenu"));

    EXPECT_EQ(adNetworkLines(), 0);
    AdService& ads = AdService::of(w.world());
    EXPECT_FALSE(ads.primaryStarted());
    EXPECT_FALSE(ads.secondStarted());
    EXPECT_EQ(ads.stripBox().h, 0.0f);
    EXPECT_EQ(w.world().bottomInset(), 0.0f) << "no strip is kept for a banner";
    ASSERT_NE(AdManager::Instance.get(), nullptr);
    EXPECT_FALSE(AdManager::Instance->enabled());
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 0);

    // Even switched on, the ad manager of this edition starts nothing.
    AdManager::Instance->setEnabled(true);
    w.advance(3);
    EXPECT_EQ(Log::count("adverts are off in this edition"), 1);
    EXPECT_EQ(adNetworkLines(), 0);
    EXPECT_FALSE(ads.primaryStarted());
    EXPECT_EQ(w.world().bottomInset(), 0.0f);
}
