// Preparing the art of the scenes a scene leads to: which scenes (the graph the scene files
// and the components' declared loads give), that a prepared change of scene draws exactly
// what an unprepared one draws, and that what is held stays bounded and goes once no scene
// ahead draws it. Also the bound on the running scene's own pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/gui/image.h"
#include "platform/os/prefs.h"
#include "platform/outside/ad_network.h"
#include "platform/outside/ad_screen.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen.h"
#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_preparer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "services/AdManager.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/cache_folder.h"
#include "support/reused_address.h"
#include "support/frames.h"
#include "support/test_world.h"

namespace {

using Names = std::vector<std::string>;

// Where each scene of the build list leads: its Next, Home, Selection and product buttons.
struct Leads {
    const char* scene;
    Names to;
};
const Leads kGraph[] = {
    {"Main_Page", {"Selction"}},
    {"Selction", {"Cone_Selection", "Slush_Play", "Main_Page"}},
    {"Cone_Selection", {"ConeMachine_Play", "ConeCupe_Play", "CupMachine_Play", "CupCube_Play", "OtherCone_play", "Main_Page"}},
    {"ConeMachine_Play", {"Decoration", "Main_Page"}},
    {"ConeCupe_Play", {"Decoration", "Main_Page"}},
    {"CupMachine_Play", {"Decoration", "Main_Page"}},
    {"CupCube_Play", {"Decoration", "Main_Page"}},
    {"OtherCone_play", {"Decoration", "Main_Page"}},
    {"Slush_Play", {"Decoration", "Main_Page"}},
    {"Decoration", {"Main_Page", "Selction"}},
};

Names sorted(Names v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(SceneGraph, EveryShippedSceneLeadsWhereItsButtonsGo) {
    TestWorld t;
    for (const auto& row : kGraph) {
        SCOPED_TRACE(row.scene);
        EXPECT_EQ(sorted(t.world().scenes().leadsTo(row.scene)), sorted(row.to));
    }
    for (const auto& s : shippedBuildList())
        EXPECT_TRUE(std::any_of(std::begin(kGraph), std::end(kGraph), [&](const Leads& l) { return s == l.scene; })) << s << " has no row";
}

TEST(SceneGraph, LeadsOnlyToListedScenesAndNotToItself) {
    // The menu's Play leads to "Selction", which this build list does not hold.
    ScratchAssets assets({"Menu", "Other"});
    assets.scene("Menu", R"({"objects": [{"name": "M", "components": [{"type": "Main_Menu"}]}]})");
    assets.scene("Other", R"({"objects": [{"name": "S", "components": [{"type": "_Selection"}]}]})");
    TestWorld t{assets.dir()};
    EXPECT_TRUE(t.world().scenes().leadsTo("Menu").empty());
    EXPECT_TRUE(t.world().scenes().leadsTo("Missing").empty());  // no file: nothing, no throw
}

// A world that draws and prepares, at the game's full size.
struct Preparing {
    TestWorld t{shippedAssets(), 1080, 1920};
    Renderer& r;
    explicit Preparing(bool prepare = true) : r(t.drawFrames()) {
        agreedOnAnEarlierStart();
        r.prepareNextScenes(prepare);
    }
};

TEST(ScenePreparer, PreparesTheScenesTheRunningOneLeadsTo) {
    Preparing p;
    p.t.load("Selction");
    ScenePreparer* ahead = p.r.preparer();
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->targets(), p.t.world().scenes().leadsTo("Selction"));
    ahead->finish();
    for (const auto& s : ahead->targets()) EXPECT_FALSE(ahead->picturesOf(s).empty()) << s;
    EXPECT_TRUE(ahead->picturesOf("Decoration").empty());  // not one step away
    EXPECT_GT(ahead->madeSoFar(), 0);
}

// On a screen shorter than the scenes were made for (a banner's strip along the bottom) the
// objects that keep their place on screen are drawn smaller: the look ahead finds their
// pictures at the size the scene's first frame draws them.
TEST(ScenePreparer, FindsWhatKeepsItsPlaceOnScreenAtTheSizeItIsDrawn) {
    Preparing p;
    p.t.world().setInsets(0, 150);
    Cone_Seelction::coneCube_value = 1;
    p.t.load("Cone_Selection");
    ScenePreparer* ahead = p.r.preparer();
    ASSERT_NE(ahead, nullptr);
    ahead->finish();
    auto looked = ahead->picturesOf("CupCube_Play");
    p.t.load("CupCube_Play");
    int anchored = 0;
    for (const auto& drawn : Renderer::picturesOf(p.t.world())) {
        const std::string& name = drawn.key.sprite;
        if (name.rfind("tub_", 0) != 0 && name.rfind("scoop_", 0) != 0 && name != "counter_shelf") continue;  // on the shrinking shelf
        ++anchored;
        EXPECT_NE(std::find(looked.begin(), looked.end(), drawn.key), looked.end())
            << name << " drawn at " << drawn.key.w << "x" << drawn.key.h;
    }
    EXPECT_GT(anchored, 8);
    p.t.world().setInsets(0, 0);
}

// The game's own frames (not finish()) prepare for the view the screen shows: after the
// window is resized, insets come or a banner's strip is laid out, nothing found or held for
// the old view is taken for the new one. What they find for each scene ahead, and then hold,
// is what they find and hold when the game shows the new view from its start.
struct ViewChange {
    const char* name;
    int width = 1080, height = 1920;
    float insetTop = 0, insetBottom = 0;
    bool banner = false;
};
void PrintTo(const ViewChange& c, std::ostream* os) { *os << c.name; }
class PreparingOnAnotherView : public ::testing::TestWithParam<ViewChange> {};

struct Prepared {
    std::map<std::string, std::set<ScenePreparer::Key>> looked;  // per scene ahead
    std::set<ScenePreparer::Key> held;
    ScreenRect view{};
    float strip = 0;  // the banner's strip with its clearance
};

// The menu, then the selection (which leads back to the menu, whose first frame was drawn).
// Without `from`, the view changes while the selection plays, once its looks are made; with
// it, the screen is the one `from` ended on from the start (a banner's strip as an inset).
Prepared prepareAcrossAChangeOfView(const ViewChange& c, const Prepared* from, Prepared* before = nullptr) {
    Preparing p;
    World& w = p.t.world();
    auto network = std::make_unique<TestAdNetwork>("primary");
    TestAdNetwork* primary = network.get();
    AdService::of(w).useNetworks(std::move(network), nullptr);
    auto lookedAhead = [&](Prepared& out) {
        ScenePreparer* ahead = p.r.preparer();
        ASSERT_NE(ahead, nullptr);
        for (const auto& s : ahead->targets()) {
            auto keys = ahead->picturesOf(s);
            out.looked[s] = {keys.begin(), keys.end()};
        }
        out.view = w.view();
    };
    Prepared out;
    if (from) {
        w.setScreenSize(c.width, c.height);
        w.setInsets(c.insetTop, c.insetBottom + from->strip);
    }
    // As the consent panel does: a banner is asked for, and its strip kept from then on. On
    // the banner's row that happens while the selection plays, as the view's change.
    if (c.banner && !from) Prefs::setInt("agreedprivacy", 0);  // asked again: no ads until the change
    p.t.load("Main_Page");
    if (!c.banner || from) w.find("AdManager")->get<AdManager>()->setEnabled(true);
    p.t.step(3);
    p.t.load("Selction");
    p.t.step(ScenePreparer::kSettleFrames + 8);  // a look a frame
    if (before) lookedAhead(*before);
    // Everything asked for the old view made (and held as far as the bound allows), so that
    // what is held in the end does not hang on how far the thread beside had got.
    if (!p.r.preparer()) {
        ADD_FAILURE() << "nothing prepares";
        return {};
    }
    p.r.preparer()->finish();
    if (!from) {
        w.setScreenSize(c.width, c.height);
        w.setInsets(c.insetTop, c.insetBottom);
        if (c.banner) {
            w.find("AdManager")->get<AdManager>()->setEnabled(true);
            p.t.step();
            primary->fillAll();
            p.t.step();
            EXPECT_TRUE(AdService::of(w).bannerShown());
            out.strip = AdService::of(w).bottomInset();
        }
    }
    p.t.step(ScenePreparer::kSettleFrames + 8);
    lookedAhead(out);
    if (ScenePreparer* ahead = p.r.preparer()) {
        ahead->finish();  // waits for the pictures asked for by then
        auto held = ahead->heldKeys();
        out.held = {held.begin(), held.end()};
    }
    return out;
}

std::string nameOf(const ScenePreparer::Key& k) {
    return k.sprite + " " + std::to_string(k.w) + "x" + std::to_string(k.h);
}

TEST_P(PreparingOnAnotherView, PreparesWhatTheNewViewDraws) {
    const ViewChange c = GetParam();
    Prepared old, changed = prepareAcrossAChangeOfView(c, nullptr, &old);
    Prepared fresh = prepareAcrossAChangeOfView(c, &changed);
    ASSERT_EQ(changed.view, fresh.view);
    ASSERT_NE(old.view, changed.view) << "the view did not change";
    ASSERT_FALSE(fresh.looked.empty());
    bool other = false;  // some scene ahead draws other pictures on the new view
    for (const auto& [scene, keys] : fresh.looked) {
        SCOPED_TRACE(scene);
        other = other || old.looked[scene] != keys;
        for (const auto& k : changed.looked[scene]) EXPECT_TRUE(keys.count(k)) << nameOf(k) << " is looked for on the old view only";
        for (const auto& k : keys) EXPECT_TRUE(changed.looked[scene].count(k)) << nameOf(k) << " is not looked for";
    }
    EXPECT_TRUE(other) << "every scene ahead draws as before: this change of view tells nothing";
    // What is held is what the new view looks for, whether the view changed or was so from the
    // start. Which of those the bound leaves room for hangs on the order the threads beside
    // finish in, so the two need not hold the same ones.
    std::set<ScenePreparer::Key> wantedNow;
    for (const auto& [scene, keys] : fresh.looked) wantedNow.insert(keys.begin(), keys.end());
    EXPECT_FALSE(fresh.held.empty());
    EXPECT_FALSE(changed.held.empty());
    for (const auto& k : changed.held) EXPECT_TRUE(wantedNow.count(k)) << nameOf(k) << " is held from the old view";
    for (const auto& k : fresh.held) EXPECT_TRUE(wantedNow.count(k)) << nameOf(k) << " is held but not looked for";
}

INSTANTIATE_TEST_SUITE_P(Views, PreparingOnAnotherView,
                         ::testing::Values(ViewChange{"WindowResized", 1200, 1920}, ViewChange{"Insets", 1080, 1920, 90, 120},
                                           ViewChange{"BannerStrip", 1080, 1920, 0, 0, true}),
                         [](const ::testing::TestParamInfo<ViewChange>& i) { return std::string(i.param.name); });

// What a scene ahead hides in its file and shows once the child's choice is known (the cup
// chosen here, shown by the cup station's start) is made ahead too, at the size it is drawn,
// into the cache folder only: nothing is held in memory for it, and without a folder it is
// left for the change of scene.
TEST(ScenePreparer, MakesWhatASceneAheadHidesIntoTheCacheFolderOnly) {
    std::vector<ScenePreparer::Picture> chosen;  // what the station draws of the cup chosen
    {
        Preparing p(false);
        Cone_Seelction::coneCube_value = 3;  // (a new world begins with none chosen)
        p.t.load("CupCube_Play");
        p.t.step(1);  // its start shows the cup
        for (auto& drawn : Renderer::picturesOf(p.t.world()))
            if (drawn.key.sprite.rfind("cup_", 0) == 0) chosen.push_back(drawn);
    }
    ASSERT_EQ(chosen.size(), 2u);  // the cup and its back
    for (bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "with a cache folder" : "without one");
        std::optional<CacheFolder> cache;
        if (folder) cache.emplace("hidden-ahead");
        Preparing p;
        p.t.load("Cone_Selection");
        ScenePreparer* ahead = p.r.preparer();
        ASSERT_NE(ahead, nullptr);
        ASSERT_EQ(ahead->inFolder(), folder);
        ahead->finish();
        auto shown = ahead->picturesOf("CupCube_Play"), hidden = ahead->hiddenPicturesOf("CupCube_Play");
        auto heldKeys = ahead->heldKeys();
        for (const auto& c : chosen) {
            SCOPED_TRACE(c.key.sprite + " " + std::to_string(c.key.w) + "x" + std::to_string(c.key.h));
            EXPECT_EQ(std::count(shown.begin(), shown.end(), c.key), 0) << "the file shows it";
            EXPECT_EQ(std::count(heldKeys.begin(), heldKeys.end(), c.key), 0) << "held in memory";
            if (!folder) continue;
            EXPECT_EQ(std::count(hidden.begin(), hidden.end(), c.key), 1);
            // Made already: making sure of it adds nothing to the folder.
            std::size_t files = cache->files().size();
            EXPECT_TRUE(PictureRaster::keepInFolder({c.path, c.key.w, c.key.h}));
            EXPECT_EQ(cache->files().size(), files) << "not made ahead";
        }
        if (folder) {
            EXPECT_EQ(ahead->heldBytes(), 0u);
        } else {
            EXPECT_TRUE(hidden.empty());
            EXPECT_LE(ahead->heldBytes(), PictureStore::kAheadBytes);
        }
    }
}

// The decoration panel's grids are hidden until a tap opens one: what they draw is made while
// the scene plays, at the size each grid's first frame draws it, so that the frame opening a
// grid rasterises none of its pictures (it reads back what the cache folder has).
TEST(ScenePreparer, MakesWhatTheRunningSceneHidesBeforeATapShowsIt) {
    CacheFolder cache("grids-ahead");
    Preparing p;
    p.t.load("Decoration");
    p.t.step(ScenePreparer::kSettleFrames + 1);
    ScenePreparer* ahead = p.r.preparer();
    ASSERT_NE(ahead, nullptr);
    ahead->finish();
    for (std::string grid : {"Sauce", "Sprinkles", "Fruit", "Candy", "Wafers", "Stickers"}) {
        SCOPED_TRACE(grid);
        // The start of the cache folder's file names of the grid's pictures (their text's
        // hash and length), whatever their size.
        std::map<std::string, std::string> pictures;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (auto* img = o->get<Image>(); img && img->sprite) {
                std::ifstream in(img->sprite->path, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                std::string file = std::filesystem::path(PictureFolder::entryFor("", text, 1, 1).file).filename().string();
                pictures[file.substr(0, file.size() - std::string("-1x1.rgba").size())] = img->sprite->name;
            }
            for (GameObject* c : o->children()) walk(c);
        };
        walk(p.t.obj("Canvas/Buttons/Deck/Grids/" + grid));
        ASSERT_FALSE(pictures.empty());
        std::set<std::string> before;
        for (const auto& f : cache.files()) before.insert(f.filename().string());
        p.t.tap("Canvas/Buttons/Deck/Categories/" + grid);
        p.t.step(1);
        ASSERT_TRUE(p.t.shown("Canvas/Buttons/Deck/Grids/" + grid));
        std::string made;
        for (const auto& f : cache.files()) {
            std::string name = f.filename().string();
            if (before.count(name)) continue;
            if (auto it = pictures.find(name.substr(0, name.rfind('-'))); it != pictures.end()) made += " " + it->second + " " + name;
        }
        EXPECT_EQ(made, "") << "the grid's pictures rasterised as it opened";
        p.t.tap("Canvas/Buttons/Deck/OK");
        p.t.step(2);
    }
}

// On a first start the banner's strip comes once the grown-up has answered the consent panel,
// and with it a band along the bottom of the menu, which shows the backdrop's band picture:
// that picture is made into the cache folder while the panel is up, with what the menu hides,
// so the frame the strip arrives in reads it back instead of rasterising it.
TEST(ScenePreparer, MakesTheBandPicturesNoBandShowsYet) {
    CacheFolder cache("bands-ahead");
    Preparing p;
    World& w = p.t.world();
    auto network = std::make_unique<TestAdNetwork>("primary");
    AdService::of(w).useNetworks(std::move(network), nullptr);
    Prefs::setInt("agreedprivacy", 0);  // a first start: no ads until the answer
    p.t.load("Main_Page");
    p.t.step(ScenePreparer::kSettleFrames + 1);
    ASSERT_EQ(w.view().h, float(w.screenHeight())) << "a band shows before the strip";
    ScenePreparer* ahead = p.r.preparer();
    ASSERT_NE(ahead, nullptr);
    ahead->finish();
    Sprite band = w.find("Background")->get<SpriteRenderer>()->band;
    ASSERT_NE(band, nullptr);
    std::ifstream in(band->path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string file = std::filesystem::path(PictureFolder::entryFor("", text, 1, 1).file).filename().string();
    const std::string prefix = file.substr(0, file.size() - std::string("1x1.rgba").size());
    auto bandFiles = [&] {
        std::set<std::string> out;
        for (const auto& f : cache.files())
            if (f.filename().string().rfind(prefix, 0) == 0) out.insert(f.filename().string());
        return out;
    };
    const std::set<std::string> before = bandFiles();
    EXPECT_FALSE(before.empty()) << "the band picture is not made ahead";
    w.find("AdManager")->get<AdManager>()->setEnabled(true);  // as the answer does
    p.t.step(2);
    ASSERT_GT(AdService::of(w).bottomInset(), 0);
    ASSERT_LT(w.view().h, float(w.screenHeight())) << "no band along the bottom";
    EXPECT_EQ(bandFiles(), before) << "the band picture was made as the strip came";
}

// The picture area changing while a scene plays (the banner's strip kept once the consent
// panel is answered) lays the whole scene out anew at once: its pictures are found and made
// together at their new sizes, as a scene's first frame's are, none on the spot (the mascot,
// which keeps its place on screen and is drawn smaller, not first from a size bucket as if it
// were shrinking and then again at rest). One that goes on changing is not.
TEST(RendererPictures, AnotherPictureAreaMakesThePicturesTogetherAtTheirNewSizes) {
    Preparing p;
    World& w = p.t.world();
    AdService::of(w).useNetworks(std::make_unique<TestAdNetwork>("primary"), nullptr);
    Prefs::setInt("agreedprivacy", 0);  // a first start: no ads until the answer
    p.t.load("Main_Page");
    p.t.step(3);
    const ScreenRect whole = w.view();
    const long long made = p.r.picturesMadeOnTheSpot();
    w.find("AdManager")->get<AdManager>()->setEnabled(true);  // as the answer does
    p.t.step(3);
    ASSERT_NE(w.view(), whole) << "the banner's strip did not change the picture area";
    EXPECT_EQ(p.r.picturesMadeOnTheSpot(), made);
    // A picture area that goes on changing (a window's edge dragged) is not laid out anew at
    // every frame: only at the first change, the rest drawn from size buckets until it rests.
    auto batches = [] {
        int n = 0;
        for (const std::string& l : Log::engineLines()) n += l.find("pictures rasterised in") != std::string::npos;
        return n;
    };
    const int before = batches();
    for (int i = 1; i <= 6; ++i) {
        w.setScreenSize(1080 - 24 * i, 1920);
        p.t.step(1);
    }
    EXPECT_LE(batches() - before, 1);
    w.setScreenSize(1080, 1920);
}

// The camera's fit to the screen, taken as a scene settles, is shared by the scenes ahead; a
// close-up the game takes afterwards on the same screen (the eating view) is not: the scenes
// the eating view leads to are still looked for as their first frames draw them, not at the
// close-up's scale (which made pictures of the largest size there is).
TEST(ScenePreparer, AClosingInOfTheGamesCameraIsNoFitOfTheScreen) {
    CacheFolder cache("close-up");
    Preparing p;
    p.t.load("Main_Page");  // the banner's strip kept from here on, as in play
    p.t.world().find("AdManager")->get<AdManager>()->setEnabled(true);
    p.t.step(3);
    ASSERT_GT(AdService::of(p.t.world()).bottomInset(), 0);
    _Selection::scene_value = 4;
    Cone_Seelction::coneCube_value = 3;
    p.t.load("Decoration");
    p.t.step(ScenePreparer::kSettleFrames + 8);
    ScenePreparer* ahead = p.r.preparer();
    ASSERT_NE(ahead, nullptr);
    const float decorating = Camera::mainCamera()->size;
    p.t.tap("Canvas/Buttons/Eat");
    ASSERT_TRUE(p.t.shown("EatView/DepthMask"));
    ASSERT_LT(Camera::mainCamera()->size, decorating * 0.6f) << "the eating view no longer closes in";
    p.t.step(ScenePreparer::kSettleFrames + 8);
    ahead->finish();
    std::map<std::string, std::vector<ScenePreparer::Key>> looked;
    for (std::string scene : {"Main_Page", "Selction"}) looked[scene] = ahead->picturesOf(scene);
    for (const auto& [scene, keys] : looked) {
        SCOPED_TRACE(scene);
        ASSERT_FALSE(keys.empty());
        p.t.load(scene);
        int found = 0;
        for (const auto& drawn : Renderer::picturesOf(p.t.world())) {
            if (drawn.key.sprite.rfind("bg_", 0) != 0) continue;  // the backdrops: the largest pictures
            ++found;
            EXPECT_NE(std::find(keys.begin(), keys.end(), drawn.key), keys.end()) << nameOf(drawn.key) << " is not looked for";
        }
        EXPECT_GT(found, 0);
        for (const auto& k : keys) EXPECT_LT(k.w, PictureStore::kMaxRaster) << nameOf(k);
    }
}

// A change of scene with its art made ahead, against the same change without: the same
// pixels, exactly. In memory (no cache folder) and through the cache folder.
struct Switch {
    const char* from;
    const char* to;
    bool folder;
};
class PreparedSwitch : public ::testing::TestWithParam<Switch> {};

Frame switchOnce(const Switch& s, bool prepare, long long* madeAhead) {
    Preparing p(prepare);
    p.t.load(s.from);
    p.t.step(3);
    std::size_t held = 0;
    ScenePreparer* ahead = p.r.preparer();
    if (ahead) {
        ahead->finish();
        *madeAhead = ahead->madeSoFar();
        held = ahead->heldCount();
        EXPECT_EQ(held == 0, s.folder) << "held in memory only without a folder";
    }
    p.t.load(s.to);
    if (ahead && !s.folder) {
        EXPECT_LT(ahead->heldCount(), held) << "the switch took what was made ahead";
    }
    p.t.step(3);
    return readFrame(p.r);
}

TEST_P(PreparedSwitch, DrawsWhatAnUnpreparedSwitchDraws) {
    const Switch s = GetParam();
    auto folder = std::filesystem::temp_directory_path() / ("plimbo-prepared-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    if (s.folder) PictureFolder::setDir(folder.string());
    long long made = 0, none = 0;
    Frame prepared = switchOnce(s, true, &made);
    if (s.folder) {
        EXPECT_FALSE(std::filesystem::is_empty(folder));
        std::filesystem::remove_all(folder);  // the unprepared switch rasterises anew
    }
    Frame plain = switchOnce(s, false, &none);
    PictureFolder::setDir("");
    std::filesystem::remove_all(folder);
    EXPECT_GT(made, 0);
    ASSERT_EQ(prepared.w, 1080);
    EXPECT_EQ(compareFrames(prepared, plain).pixels, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, PreparedSwitch,
                         ::testing::Values(Switch{"Main_Page", "Selction", false}, Switch{"CupCube_Play", "Decoration", false},
                                           Switch{"Selction", "Cone_Selection", true}, Switch{"Decoration", "Main_Page", true}),
                         [](const ::testing::TestParamInfo<Switch>& i) {
                             return std::string(i.param.from) + "_to_" + i.param.to + (i.param.folder ? "_folder" : "_memory");
                         });

TEST(ScenePreparer, HoldsABoundedAmountAndLetsGoWhatNoSceneAheadDraws) {
    Preparing p;
    p.t.load("Cone_Selection");  // six scenes ahead, more art than the bound
    ScenePreparer* ahead = p.r.preparer();
    ASSERT_NE(ahead, nullptr);
    ahead->finish();
    EXPECT_GT(ahead->heldBytes(), 0u);
    EXPECT_LE(ahead->heldBytes(), PictureStore::kAheadBytes);
    p.t.load("Decoration");  // ahead: the menu and the selection only
    ahead->finish();
    EXPECT_LE(ahead->heldBytes(), PictureStore::kAheadBytes);
    Names ahead2 = ahead->targets();
    for (const auto& k : ahead->heldKeys()) {
        bool drawnAhead = std::any_of(ahead2.begin(), ahead2.end(), [&](const std::string& s) {
            auto list = ahead->picturesOf(s);
            return std::find(list.begin(), list.end(), k) != list.end();
        });
        EXPECT_TRUE(drawnAhead) << k.sprite << " is held but no scene ahead draws it";
    }
    p.r.prepareNextScenes(false);  // and off again: nothing held
    EXPECT_EQ(p.r.preparer(), nullptr);
}

TEST(RendererPictures, ThoseNotDrawnLatelyGoOverTheBoundAndTheFrameStays) {
    Preparing p(false);
    p.t.load("Cone_Selection");  // nothing moves there
    p.t.step(2);
    const unsigned long long own = p.r.textureBytes();
    const Frame before = readFrame(p.r);
    // Two more full-screen pictures, drawn behind the scene's backdrop, then hidden.
    p.t.fixture(R"({"objects": [
        {"name": "ExtraA", "components": [{"type": "SpriteRenderer", "sprite": "bg_select", "sortingOrder": -200}]},
        {"name": "ExtraB", "components": [{"type": "SpriteRenderer", "sprite": "bg_base", "sortingOrder": -201}]}]})");
    p.t.step(1);
    // Over the bound, what only the scene's start drew (not drawn since) may go at once.
    ASSERT_GT(p.r.textureBytes(), PictureStore::kTextureBytes);
    p.t.obj("ExtraA")->setActive(false);
    p.t.obj("ExtraB")->setActive(false);
    p.t.step(int(PictureStore::kStaleDraws) + 31);
    const unsigned long long settled = p.r.textureBytes();
    EXPECT_LE(settled, own);  // the extra pictures went
    EXPECT_EQ(compareFrames(before, readFrame(p.r)).pixels, 0);
    p.t.step(int(PictureStore::kStaleDraws) + 31);
    EXPECT_EQ(p.r.textureBytes(), settled);  // what the scene draws stays
}

// A sprite made where a destroyed one was is drawn as any sprite new to the scene: on its
// first frame from its size bucket (it has not held still yet), then at its own size; it is
// not taken for the one that went, nor does it take over that one's size bucket.
TEST(RendererPictures, ASpriteMadeWhereADestroyedOneWasIsDrawnAsANewOne) {
    TestWorld t(fixtureAssets(), 270, 480);
    Renderer& r = t.drawFrames();
    t.load("Eat");
    t.step(2);
    // The size of the picture the last frame drew for the sticker (100 x 100 pixels on the
    // screen, about its centre), 0 x 0 when none.
    auto drawnFrom = [&](Vec2 centre) {
        for (const auto& op : r.lastFrameCalls().ops()) {
            if (op.kind != DrawList::Op::Copy || std::abs(op.dst.w - 100) > 0.5f) continue;
            if (std::abs(op.dst.x + op.dst.w / 2 - centre.x) > 1 || std::abs(op.dst.y + op.dst.h / 2 - centre.y) > 1) continue;
            int w = 0, h = 0;
            SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h);
            return std::pair{w, h};
        }
        return std::pair{0, 0};
    };
    const Vec3 at{2, 3, 0};
    const Vec2 centre = Camera::mainCamera()->worldToScreen(at);
    const int bucket = PictureStore::bucketed(100);
    ASSERT_NE(bucket, 100);
    const void* gone = nullptr;
    int reused = 0;
    for (int i = 0; i < kReuseTries && reused < 3; ++i) {
        handBackFreedMemory();
        GameObject* sticker = t.world().createObject("Sticker");
        sticker->localPosition = at;
        sticker->localScale = {4, 4, 1};
        auto* sr = sticker->add<SpriteRenderer>();
        sr->sprite = Assets::sprite("red");
        sr->sortingOrder = 5;
        bool same = sr == gone;
        reused += same;
        gone = sr;
        SCOPED_TRACE("sticker " + std::to_string(i) + (same ? ", made where the last one was" : ""));
        t.step();
        EXPECT_EQ(drawnFrom(centre), (std::pair{bucket, bucket})) << "its first frame";
        t.step();
        EXPECT_EQ(drawnFrom(centre), (std::pair{100, 100})) << "held still";
        Objects::destroy(sticker);
        t.step();
    }
    ASSERT_GT(reused, 0) << neverReused("new sticker's sprite", "last sticker's");
}

TEST(RendererPictures, BackdropArtBeyondThePictureIsMadeOnlyWhereAScreenShowsIt) {
    // The extra sky and floor of the backdrops lie beyond the picture of a 9:16 screen (where
    // no pixel of them shows, so no picture of them is made) and inside a taller one's.
    struct Row {
        const char* scene;
        Names beyond;  // at 9:16
    };
    const Row rows[] = {
        {"Cone_Selection", {"bg_base_top"}},
        {"CupCube_Play", {"bg_kitchen_top", "bg_kitchen_foot"}},
        {"Decoration", {"bg_decorate_top", "bg_decorate_foot"}},
    };
    auto asked = [](int w, int h, const char* scene) {
        TestWorld t{shippedAssets(), w, h};
        t.load(scene);
        t.step(2);
        Names names;
        for (const auto& p : Renderer::picturesOf(t.world())) names.push_back(p.key.sprite);
        return names;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        Names usual = asked(540, 960, row.scene), tall = asked(540, 1260, row.scene);
        for (const auto& name : row.beyond) {
            EXPECT_EQ(std::count(usual.begin(), usual.end(), name), 0) << name << " is made on a 9:16 screen";
            EXPECT_EQ(std::count(tall.begin(), tall.end(), name), 1) << name << " is not made on a 9:21 screen";
        }
        // The rest of the backdrop is the same on both.
        for (const auto& name : usual) EXPECT_EQ(std::count(tall.begin(), tall.end(), name), 1) << name;
    }
}

TEST(RendererPictures, BandsCutFromTheBackdropLookAsTheWholeBackdropDrawnThere) {
    // A tall screen: the backdrop shows mirrored in bands above and below the picture, drawn
    // from the rows that land there with the caches on, from the whole picture without.
    const int w = 540, h = 1700;
    TestWorld t{shippedAssets(), w, h};
    Offscreen cutCanvas(w, h), wholeCanvas(w, h);
    Renderer cut(cutCanvas.renderer(), t.world()), whole(wholeCanvas.renderer(), t.world());
    whole.useCaches(false);
    t.load("Cone_Selection");
    t.step(2);
    cut.draw();
    whole.draw();
    Frame a = readFrame(cut), b = readFrame(whole);
    ScreenRect v = t.world().view();
    ASSERT_GT(v.y, 10.0f) << "no band above the picture";
    int differ = 0;
    for (int y = 0; y < h; ++y) {
        if (y >= int(v.y) && y < int(v.y + v.h)) continue;  // only the bands
        for (int x = 0; x < w; ++x) {
            SDL_Color p = a.at(x, y), q = b.at(x, y);
            differ += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    }
    EXPECT_EQ(differ, 0);
}

}  // namespace
