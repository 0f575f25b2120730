// The three lock components of reward-locked items on a fixture shelf: the overlay and icon
// they build, the locked and unlocked looks, the stored unlock under the item's name and its
// parent's, and the icon's scale by scene.
#include <gtest/gtest.h>

#include "decoration/Main_Decorate.h"
#include "decoration/RewardLock.h"
#include "decoration/RewardLockRemover.h"
#include "services/AdManager.h"
#include "lock_support.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/ad_network.h"
#include "platform/outside/ad_screen.h"
#include "platform/scene/rect_transform.h"
#include "shell/_Selection.h"
#include "support/station.h"

using namespace locks;

namespace {
struct Locks : ::testing::TestWithParam<Kind> {
    StandInAssets assets{{"Decoration", "Kitchen"}};
    TestWorld w{assets.dir()};
    TestAdNetwork* primary = nullptr;
    void SetUp() override {
        // The ad manager of the run, started on networks that answer when told to.
        auto p = std::make_unique<TestAdNetwork>("primary");
        primary = p.get();
        AdService::of(w.world()).useNetworks(std::move(p), std::make_unique<TestAdNetwork>("second", std::vector<std::string>{"rewardedVideo"}));
        w.load("Kitchen");
        w.fixture(R"({ "objects": [{ "name": "AdManager", "components": [{ "type": "AdManager" }] }] })");
        ASSERT_TRUE(AdManager::Instance);
    }
    void visit(const std::string& scene, const std::string& shelf = "Shelf") {
        w.load(scene);
        w.fixture(shelfJson(shelf));
    }
    RewardLock* lock(const Kind& k) { return w.comp<RewardLock>(k.item); }
    AdService& ads() { return AdService::of(w.world()); }
    // A rewarded video ready to show when the item is pressed.
    void videoReady() {
        primary->fillAll();
        w.step();
        ASSERT_TRUE(AdRewardedVideo::shared().isLoaded());
    }
    void closeVideo() {
        ASSERT_TRUE(ads().closeOffered());
        w.tapAt(ads().closeBox().centre());
        w.step();
        EXPECT_EQ(ads().showing(), AdService::Showing::Nothing);
    }
};
}  // namespace

TEST_P(Locks, FirstVisitBuildsTheOverlayAndIconAndKeepsTheItemsOwnActionOff) {
    const Kind& k = GetParam();
    visit("Decoration");
    GameObject* item = w.obj(k.item);
    ASSERT_EQ(item->childCount(), k.overlay + 1);  // the overlay is the item's last child
    GameObject* overlay = overlayOf(w, k);
    ASSERT_EQ(overlay->childCount(), 1);
    GameObject* icon = iconOf(w, k);
    EXPECT_EQ(icon->name, "Image");
    auto* iconImage = icon->get<Image>();
    ASSERT_TRUE(iconImage->sprite);
    EXPECT_EQ(iconImage->sprite->name, "icon");
    EXPECT_EQ(icon->get<RectTransform>()->size(), (Vec2{iconImage->sprite->width, iconImage->sprite->height}));
    expectBadgeOnTheCorner(item, icon, k.scaleInDecoration);
    EXPECT_EQ(lookOf(w, k), kLocked);
    EXPECT_FALSE(lock(k)->unlocked());

    auto* overlayImage = overlay->get<Image>();
    if (k.overlay == 0 || std::string(k.component) == "RewardFinalRemover") {
        // A made overlay: an invisible copy of the item, as large as it, catching its presses.
        EXPECT_EQ(overlay->name, "Image");
        EXPECT_EQ(overlayImage->sprite, item->get<Image>()->sprite);
        EXPECT_EQ(overlay->get<RectTransform>()->size(), item->get<RectTransform>()->size());
        EXPECT_EQ(overlayImage->color, (Color{1, 1, 1, 0}));
    } else {
        // The scene's own overlay keeps its look.
        EXPECT_EQ(overlay->name, "Veil");
        EXPECT_EQ(overlayImage->color.a, 0x66 / 255.0f);
    }
    // A press on the item asks the ad manager for a video for it, with the overlay's index,
    // instead of running the item's own action.
    Log::clear();
    w.tap(k.item);
    EXPECT_TRUE(w.shown(k.target));
    EXPECT_EQ(AdManager::Instance->CallerObj.get(), item);
    EXPECT_EQ(AdManager::Instance->CallerObjid, k.overlay);
    EXPECT_EQ(Log::count("rewarded vedio Called ostrel"), 1);  // none loaded: the second network was asked
    EXPECT_EQ(lookOf(w, k), kLocked);
}

TEST_P(Locks, AVideoWatchedToTheEndUnlocksTheItemOnTheSpotAndForLaterVisits) {
    const Kind& k = GetParam();
    visit("Decoration");
    videoReady();
    w.tap(k.item);
    ASSERT_EQ(ads().showing(), AdService::Showing::RewardedVideo);
    w.advance(7.0);  // the test network's video lasts 6 s
    EXPECT_EQ(lookOf(w, k), kUnlocked);
    EXPECT_EQ(Prefs::getInt(AdManager::unlockKey(w.obj(k.item))), 1);
    closeVideo();
    w.advance(0.5);  // past the moment after the close in which presses reach nothing
    w.tap(k.item);  // used at once
    EXPECT_FALSE(w.shown(k.target));
    visit("Kitchen");
    EXPECT_EQ(lookOf(w, k), kUnlocked);
}

TEST_P(Locks, AVideoClosedBeforeItsEndLeavesTheItemLocked) {
    const Kind& k = GetParam();
    visit("Decoration");
    videoReady();
    w.tap(k.item);
    w.advance(2.0);
    closeVideo();
    EXPECT_EQ(lookOf(w, k), kLocked);
    EXPECT_FALSE(Prefs::has(AdManager::unlockKey(w.obj(k.item))));
    w.tap(k.item);
    EXPECT_TRUE(w.shown(k.target));
}

TEST_P(Locks, AnItemFoundUnlockedOnALaterVisitWorksAndShowsNoLock) {
    const Kind& k = GetParam();
    visit("Kitchen");
    EXPECT_EQ(lookOf(w, k), kLocked);
    Prefs::setInt(AdManager::unlockKey(w.obj(k.item)), 1);
    visit("Kitchen");
    EXPECT_EQ(lookOf(w, k), kUnlocked);
    EXPECT_TRUE(lock(k)->unlocked());
    // Clicks on what is left of the lock do nothing; the item's own action runs.
    lock(k)->myFunctionForOnClickEvent();
    w.tap(k.item);
    EXPECT_FALSE(w.shown(k.target));
}

TEST_P(Locks, OnlyTheValueOneUnlocks) {
    const Kind& k = GetParam();
    for (int v : {0, 2, -1}) {
        Prefs::setInt(std::string(k.item).substr(std::string(k.item).rfind('/') + 1) + "Shelf", v);
        visit("Kitchen");
        EXPECT_EQ(lookOf(w, k), kLocked) << v;
    }
}

TEST_P(Locks, TheBadgeSizeDependsOnTheSceneAndTheItem) {
    const Kind& k = GetParam();
    visit("Decoration");
    expectBadgeOnTheCorner(w.obj(k.item), iconOf(w, k), k.scaleInDecoration);
    float inDecoration = iconOf(w, k)->localScale.x;
    visit("Kitchen");
    expectBadgeOnTheCorner(w.obj(k.item), iconOf(w, k), k.scaleElsewhere);
    // asked for larger elsewhere, it is at least as large there (up to the item's share)
    if (k.scaleElsewhere > k.scaleInDecoration) {
        EXPECT_GT(iconOf(w, k)->localScale.x, inDecoration);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLock, Locks, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.component); });

TEST(LockKeys, TheKeyIsTheItemsNameThenItsParentsAndOnlyTheSameNamesShareIt) {
    StandInAssets assets{{"Kitchen"}};
    TestWorld w{assets.dir()};
    w.load("Kitchen");
    w.fixture(shelfJson("Shelf"));
    EXPECT_EQ(AdManager::unlockKey(w.obj("Canvas/Shelf/Plain")), "PlainShelf");
    // Another shelf of the same name holds items with the same keys: one unlock opens both.
    Prefs::setInt("PlainShelf", 1);
    w.load("Kitchen");
    w.fixture(shelfJson("Shelf"));
    w.fixture(shelfJson("Shelf"));
    int unlocked = 0, locked = 0;
    for (auto* o : w.world().allObjects())
        if (auto* l = o->get<RewardLock>()) (l->unlocked() ? unlocked : locked) += 1;
    EXPECT_EQ(unlocked, 2);  // both "Plain" items
    EXPECT_EQ(locked, 4);
    // Under a parent of another name the same item stays locked.
    w.fixture(shelfJson("Drawer"));
    EXPECT_FALSE(w.comp<RewardLock>("Canvas/Drawer/Plain")->unlocked());
}

TEST(LockLayout, AnItemWithoutTheChildrenItsLockNeedsIsLoggedAndLeftUsable) {
    StandInAssets assets{{"Kitchen"}};
    TestWorld w{assets.dir()};
    w.load("Kitchen");
    w.fixture(R"({ "objects": [ { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
        { "name": "Target", "rect": { "anchor": [0.5, 1], "size": [80, 80] }, "components": [{ "type": "Image" }, { "type": "Close_Panel", "panel": "Canvas/Target" }] },
        { "name": "Bare", "rect": { "anchor": [0.5, 0.5], "size": [200, 200] }, "components": [
            { "type": "Image", "sprite": "card" },
            { "type": "Button", "onClick": [{ "target": "Canvas/Target", "component": "Close_Panel", "method": "Close_Fun" }] },
            { "type": "RewardFinal" } ] } ] } ] })");
    EXPECT_EQ(errorsMentioning("Canvas/Bare"), 1);
    EXPECT_TRUE(w.comp<Button>("Canvas/Bare")->enabled());
    w.tap("Canvas/Bare");
    EXPECT_FALSE(w.shown("Canvas/Target"));
}

TEST(LockIcon, WithoutTheIconSpriteTheIconKeepsItsMadeLookAndTheLockStillHolds) {
    TestWorld w{fixtureAssets()};
    w.load("One");
    w.fixture(R"({ "objects": [ { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
        { "name": "Item", "rect": { "anchor": [0.5, 0.5], "size": [200, 200] }, "components": [
            { "type": "Image", "sprite": "red" }, { "type": "Button" }, { "type": "RewardLockRemover" } ] } ] } ] })");
    GameObject* icon = w.obj("Canvas/Item")->child(0)->child(0);
    EXPECT_FALSE(icon->get<Image>()->sprite);
    EXPECT_EQ(icon->get<RectTransform>()->size(), (Vec2{100, 100}));
    EXPECT_EQ(errorsMentioning("icon"), 1);
    EXPECT_FALSE(w.comp<Button>("Canvas/Item")->enabled());
    // No ad manager in this run (the scene was started on its own): a press only logs.
    w.tap("Canvas/Item");
    EXPECT_EQ(errorsMentioning("no ad manager"), 1);
    EXPECT_FALSE(w.comp<Button>("Canvas/Item")->enabled());
}

TEST(LockBuild, AnItemHiddenAtTheStartIsBuiltWhenItIsFirstShown) {
    StandInAssets assets{{"Decoration"}};
    TestWorld w{assets.dir()};
    w.load("Decoration");
    std::string shelf = shelfJson();
    // The shelf starts hidden, as a grid that opens later does.
    shelf.replace(shelf.find(R"("name": "Shelf", )"), 17, R"("name": "Shelf", "active": false, )");
    w.fixture(shelf);
    for (const Kind& k : kKinds) EXPECT_EQ(iconOf(w, k), nullptr) << k.component;
    w.obj("Canvas/Shelf")->setActive(true);
    w.step();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.component);
        ASSERT_NE(iconOf(w, k), nullptr);
        EXPECT_EQ(lookOf(w, k), kLocked);
    }
}

TEST(ShippedLocks, TheSlushCardOfTheProductSelectionIsLockedWithItsBadgeOnTheCorner) {
    TestWorld w;
    w.load("Selction");
    GameObject* slush = w.obj("Canvas/Product6/Slush");
    ASSERT_NE(slush->get<RewardLockRemover>(), nullptr);
    EXPECT_EQ(AdManager::unlockKey(slush), "SlushProduct6");
    GameObject* icon = slush->child(0)->child(0);
    expectBadgeOnTheCorner(slush, icon, 2.0f);
    EXPECT_FALSE(slush->get<Button>()->enabled());
    w.tap("Canvas/Product6");
    EXPECT_FALSE(w.shown("Canvas/Product6/Tick"));  // not picked while locked
}

TEST(ShippedLocks, WithAdvertsOffTheSlushCardIsOpenOnAFirstVisit) {
    TestWorld w;
    Settings::set("adverts", "off");
    w.load("Selction");
    GameObject* slush = w.obj("Canvas/Product6/Slush");
    EXPECT_TRUE(slush->get<Button>()->enabled());
    EXPECT_FALSE(slush->child(0)->child(0)->get<Image>()->enabled());  // no lock shown
    w.tap("Canvas/Product6");
    EXPECT_TRUE(w.shown("Canvas/Product6/Tick"));
    EXPECT_EQ(Prefs::getInt("SlushProduct6"), 0);
}

// The locked items of the shipped decoration scene, each in its own grid, with the ad manager
// of the run started on networks that answer when told to.
namespace {
struct ShippedLock {
    Kind kind;            // target unused: the item's own action is checked by `used`
    const char* grid;     // the category that opens the item's grid
    const char* key;      // its unlock key
    bool (*used)(TestWorld&);  // whether the item's own action ran
};
void PrintTo(const ShippedLock& s, std::ostream* os) { *os << s.key; }
const std::string kGrids = "Canvas/Buttons/Deck/Grids/";
bool sauceFive(TestWorld& w) { return station::spriteOf(w, "Treats/Treat1/Sauce") == "sauce_5"; }
bool sprinklesSix(TestWorld& w) { return station::spriteOf(w, "Treats/Treat1/Sprinkles") == "sprinkles_6"; }
bool stickerEleven(TestWorld&) { return Main_Decorate::sub_value == 11; }
bool stickerTwelve(TestWorld&) { return Main_Decorate::sub_value == 12; }
const ShippedLock kShipped[] = {
    {{"RewardLockRemover", "Canvas/Buttons/Deck/Grids/Sauce/Look5", 0, 1, 2, nullptr}, "Sauce", "Look5Sauce", sauceFive},
    {{"RewardFinalRemover", "Canvas/Buttons/Deck/Grids/Sprinkles/Look6", 1, 2, 2, nullptr}, "Sprinkles", "Look6Sprinkles",
     sprinklesSix},
    {{"RewardFinal", "Canvas/Buttons/Deck/Grids/Stickers/Sticker11", 1, 1, 1, nullptr}, "Stickers", "Sticker11Stickers",
     stickerEleven},
    {{"RewardLockRemover", "Canvas/Buttons/Deck/Grids/Stickers/Sticker12", 0, 1, 2, nullptr}, "Stickers",
     "Sticker12Stickers", stickerTwelve},
};

struct DecorationLocks : ::testing::TestWithParam<ShippedLock> {
    TestWorld w;
    TestAdNetwork* primary = nullptr;
    void SetUp() override {
        auto p = std::make_unique<TestAdNetwork>("primary");
        primary = p.get();
        AdService::of(w.world()).useNetworks(std::move(p), std::make_unique<TestAdNetwork>("second", std::vector<std::string>{"rewardedVideo"}));
        _Selection::scene_value = 1;
        w.load("Decoration");
        w.fixture(R"({ "objects": [{ "name": "AdManager", "components": [{ "type": "AdManager" }] }] })");
        ASSERT_TRUE(AdManager::Instance);
    }
    // Enters the scene and opens the item's grid, where its lock is built.
    void visit() {
        w.load("Decoration");
        w.tap("Canvas/Buttons/Deck/Categories/" + std::string(GetParam().grid));
        ASSERT_TRUE(w.shown(kGrids + GetParam().grid));
    }
    AdService& ads() { return AdService::of(w.world()); }
};
}  // namespace

TEST_P(DecorationLocks, LockedOnAFirstVisitWithTheIconOfItsKind) {
    const ShippedLock& s = GetParam();
    visit();
    GameObject* item = w.obj(s.kind.item);
    ASSERT_NE(item->get<RewardLock>(), nullptr);
    EXPECT_EQ(AdManager::unlockKey(item), s.key);
    ASSERT_EQ(item->childCount(), s.kind.overlay + 1);
    EXPECT_EQ(lookOf(w, s.kind), kLocked);
    expectBadgeOnTheCorner(item, iconOf(w, s.kind), s.kind.scaleInDecoration);
    w.tap(s.kind.item);
    EXPECT_FALSE(s.used(w));
    EXPECT_EQ(AdManager::Instance->CallerObj.get(), item);
    EXPECT_EQ(AdManager::Instance->CallerObjid, s.kind.overlay);
}

TEST_P(DecorationLocks, AFinishedVideoUnlocksItForUseAtOnceAndOnLaterVisits) {
    const ShippedLock& s = GetParam();
    visit();
    primary->fillAll();
    w.step();
    w.tap(s.kind.item);
    ASSERT_EQ(ads().showing(), AdService::Showing::RewardedVideo);
    w.advance(7.0);  // the test network's video lasts 6 s
    EXPECT_EQ(lookOf(w, s.kind), kUnlocked);
    EXPECT_EQ(Prefs::getInt(s.key), 1);
    ASSERT_TRUE(ads().closeOffered());
    w.tapAt(ads().closeBox().centre());
    w.advance(0.5);  // past the moment after the close in which presses reach nothing
    w.tap(s.kind.item);
    EXPECT_TRUE(s.used(w));
    visit();
    EXPECT_EQ(lookOf(w, s.kind), kUnlocked);
}

TEST_P(DecorationLocks, AnItemUnlockedBeforeTheVisitIsUsable) {
    const ShippedLock& s = GetParam();
    Prefs::setInt(s.key, 1);
    visit();
    EXPECT_EQ(lookOf(w, s.kind), kUnlocked);
    EXPECT_TRUE(w.comp<RewardLock>(s.kind.item)->unlocked());
    w.tap(s.kind.item);
    EXPECT_TRUE(s.used(w));
}

// Without adverts there is no video to watch: on a fresh data folder the item is open at its
// first visit, and nothing is stored for it.
TEST_P(DecorationLocks, WithAdvertsOffItIsOpenOnAFirstVisit) {
    const ShippedLock& s = GetParam();
    Settings::set("adverts", "off");
    visit();
    EXPECT_EQ(lookOf(w, s.kind), kUnlocked);
    EXPECT_TRUE(w.comp<RewardLock>(s.kind.item)->unlocked());
    w.tap(s.kind.item);
    EXPECT_TRUE(s.used(w));
    EXPECT_EQ(Prefs::getInt(s.key), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedDecoration, DecorationLocks, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return std::string(info.param.key); });
