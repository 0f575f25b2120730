// A run of the shipped main menu with test ad networks behind the ads layer: every load stays
// pending until the test answers it (or the network is told to answer at once), and the ad
// manager is switched on by hand where the consent panel would do it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/os/prefs.h"
#include "platform/outside/ad_screen.h"
#include "services/AdManager.h"
#include "support/test_world.h"

struct AdRun {
    TestWorld w;
    TestAdNetwork* primary = nullptr;
    TestAdNetwork* second = nullptr;

    // agreed: what "agreedprivacy" holds; none: never written. dataDir: a folder that outlives
    // the run, for a later start of the game on it.
    explicit AdRun(std::optional<int> agreed = std::nullopt, int width = 1080, int height = 1920, const std::string& dataDir = "")
        : w(shippedAssets(), width, height, dataDir) {
        if (agreed) Prefs::setInt("agreedprivacy", *agreed);
        auto p = std::make_unique<TestAdNetwork>("primary");
        auto s = std::make_unique<TestAdNetwork>("second", std::vector<std::string>{"rewardedVideo"});
        primary = p.get();
        second = s.get();
        ads().useNetworks(std::move(p), std::move(s));
        w.load("Main_Page");
    }

    AdService& ads() { return AdService::of(w.world()); }
    AdManager* manager() const { return AdManager::Instance.get(); }

    // What the consent panel does once the answer is known.
    void startAds() {
        GameObject* o = w.world().find("AdManager");
        ASSERT_NE(o, nullptr);
        o->get<AdManager>()->setEnabled(true);
        w.step();
    }

    // The index of the last request of a format, or -1.
    static int last(const TestAdNetwork& n, AdFormat f) {
        auto r = n.requests();
        for (int i = int(r.size()) - 1; i >= 0; --i)
            if (r[std::size_t(i)].format == f) return i;
        return -1;
    }
    // Answers the last request of that format and lets the answer reach the game.
    void fill(TestAdNetwork& n, AdFormat f) {
        n.fill(std::size_t(last(n, f)));
        w.step();
    }
    void fail(TestAdNetwork& n, AdFormat f, const std::string& message = "No fill") {
        n.fail(std::size_t(last(n, f)), message);
        w.step();
    }

    void tapClose() {
        Vec2 p;
        ASSERT_TRUE(ads().point("close", p)) << "no close button on screen";
        w.tapAt(p);
    }
    // The interstitial's close button comes after a wait.
    void tapCloseWhenOffered() {
        for (int i = 0; i < 6 * 60 && !ads().closeOffered(); ++i) w.step();
        tapClose();
    }
    void playToTheEnd() {
        w.advance(ads().videoProgress() < 1 ? 16.0 : 0.1);
        w.step();
    }
};

// A locked item as the lock components lay it out: the item (button off) under a parent, its
// lock overlay at child `overlay` (a plain object before it when that is 1) with a button and
// an invisible image, and the lock icon as the overlay's only child.
inline std::string lockedItem(const std::string& item, const std::string& parent, int overlay) {
    std::string lead = overlay == 1 ? R"({ "name": "Look", "rect": {"size": [100, 100]}, "components": [{ "type": "Image" }] },)" : "";
    return R"({ "objects": [ { "name": "ItemCanvas", "components": [{ "type": "Canvas", "sortOrder": 5 }], "children": [
        { "name": ")" + parent + R"(", "rect": {"size": [300, 300]}, "children": [
          { "name": ")" + item + R"(", "rect": {"size": [200, 200]}, "components": [
              { "type": "Image" }, { "type": "Button", "enabled": false } ], "children": [ )" + lead + R"(
            { "name": "Image", "rect": {"size": [200, 200]}, "components": [
                { "type": "Image", "color": "#ffffff00" }, { "type": "Button" } ], "children": [
              { "name": "Image", "rect": {"size": [64, 64]}, "position": [50, -50], "components": [{ "type": "Image" }] } ] } ] } ] } ] } ] })";
}
